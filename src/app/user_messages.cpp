/*
 * Shows the program's messages as modal Qt boxes, with the program name and version as the title
 * unless the caller gives one.
 */
#include "app/user_messages.h"

#include "core/build_info.h"

#include <QApplication>
#include <QMessageBox>

namespace brisowell::app {

// The frame around description and source is fixed German text and does not come from the catalog.
QString errorBoxText(const QString& description, const QString& source)
{
    return QStringLiteral("Da ist folgender Fehler aufgetreten:\r\n") + description + QStringLiteral("\r\nin: ")
           + source;
}

QString applicationTitle()
{
    return QStringLiteral("Brisowell ") + QString::fromStdString(defaultBuildSettings().version);
}

void DialogMessages::beep() { QApplication::beep(); }

void DialogMessages::warning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, applicationTitle(), text);
}

void DialogMessages::warningTitled(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

void DialogMessages::errorBox(QWidget* parent, const QString& description, const QString& source)
{
    QMessageBox::critical(parent, applicationTitle(), errorBoxText(description, source));
}

bool DialogMessages::askYesNo(QWidget* parent, const QString& text)
{
    // No is the default button, so a hasty Enter does not confirm. Whatever result is not Yes
    // counts as a refusal.
    return QMessageBox::question(parent, applicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace brisowell::app
