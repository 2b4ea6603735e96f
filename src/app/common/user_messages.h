#pragma once

#include <QString>

class QWidget;

namespace brisowell::app {

// Message boxes and the beep, behind an interface so the windows can be tested without
// a modal box waiting for a click.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void beep() = 0;
    // Warning icon, application title.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // Critical icon: "Da ist folgender Fehler aufgetreten:", the description and its source.
    virtual void errorBox(QWidget* parent, const QString& description, const QString& source) = 0;
    // Question icon, Yes and No with No as the default; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
};

// The real thing: QMessageBox, centred over the window it belongs to, and
// QApplication::beep.
class DialogMessages final : public UserMessages {
public:

    void beep() override;
    void warning(QWidget* parent, const QString& text) override;
    void errorBox(QWidget* parent, const QString& description, const QString& source) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
};

// The error box text: the fixed lead line, the description and "in: " with the source.
QString errorBoxText(const QString& description, const QString& source);

// "Brisowell 2.0.25"
QString applicationTitle();

} // namespace brisowell::app
