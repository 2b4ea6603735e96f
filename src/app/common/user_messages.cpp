/*
 * Makes the texts for error boxes and shows the modal boxes themselves. The three box methods of
 * DialogMessages pass an icon and buttons to showBox, which builds a CentredBox with the
 * application title and waits for the answer. faultText and errorBoxText show nothing: they return
 * strings in the language of the catalog they are given.
 */
#include "app/common/user_messages.h"

#include "core/build_info.h"
#include "core/presentation/catalog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace brisowell::app {

QString errorBoxText(const Catalog& catalog, const QString& description, const QString& source)
{
    return QString::fromStdString(catalog.captions.errorLead) + QStringLiteral("\r\n") + description
           + QStringLiteral("\r\nin: ") + source;
}

QString faultText(const std::exception& e, const Catalog& catalog)
{
    // An empty Described entry is taken to mean that no language is loaded; FaultText is then
    // passed over and what() used as it stands.
    const bool loaded = !catalog.faults.text[static_cast<std::size_t>(FaultKind::Described)].empty();
    return QString::fromStdString(loaded ? FaultText(e, catalog) : std::string(e.what()));
}

QString applicationTitle()
{
    return QStringLiteral("Brisowell ") + QString::fromStdString(defaultBuildSettings().version);
}

namespace {

// A box centred over the window it belongs to. The window system would place a box of a
// window shown only a moment ago (at start-up) at the screen's corner. The box finds its
// size only while it is being shown, so it is centred then.
class CentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // window() climbs from a button or list to its top-level window, so the box is centred
        // over the whole window. With that window hidden or absent, the screen's free area is used
        // instead.
        const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
        QRect frame = frameGeometry();
        if (window && window->isVisible())
            frame.moveCenter(window->frameGeometry().center());
        else if (const QScreen* shownOn = screen())
            frame.moveCenter(shownOn->availableGeometry().center());
        else
            return;
        move(frame.topLeft());
    }
};

QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    CentredBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() runs its own event loop until the box is closed, so timers and sockets of the program
    // go on working meanwhile. Only standard buttons are added, so the result can be cast back.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void DialogMessages::beep() { QApplication::beep(); }

void DialogMessages::warning(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Warning, applicationTitle(), text, QMessageBox::Ok);
}

void DialogMessages::errorBox(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
}

bool DialogMessages::askYesNo(QWidget* parent, const QString& text)
{
    // Escape and closing the box also count as No, so true needs a deliberate Yes.
    return showBox(parent, QMessageBox::Question, applicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace brisowell::app
