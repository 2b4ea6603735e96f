#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace brisowell {
struct Catalog;
}

namespace brisowell::app {

// Message boxes and the beep, behind an interface so the windows can be tested without
// a modal box waiting for a click.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void beep() = 0;
    // Warning icon, application title.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // Critical icon: the text errorBoxText makes of a fault.
    virtual void errorBox(QWidget* parent, const QString& text) = 0;
    // Question icon, Yes and No with No as the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
};

// The real thing: QMessageBox, centred over the window it belongs to, and
// QApplication::beep.
class DialogMessages final : public UserMessages {
public:

    void beep() override;
    void warning(QWidget* parent, const QString& text) override;
    void errorBox(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
};

// The error box text: the lead line in the catalog's language ("Da ist folgender Fehler
// aufgetreten:"), the description and "in: " with the source.
QString errorBoxText(const Catalog& catalog, const QString& description, const QString& source);

// A fault caught as an exception, in the catalog's language; while none is loaded (the settings
// name a language the program does not have) in English, as what() holds it.
QString faultText(const std::exception& e, const Catalog& catalog);

// "Brisowell 2.0.25"
QString applicationTitle();

} // namespace brisowell::app
