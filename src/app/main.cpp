#include "app/frm_main.h"
#include "core/build_info.h"
#include "core/shell/settings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brisowell");
    QApplication::setApplicationVersion(QString::fromStdString(brisowell::defaultBuildSettings().version));

    brisowell::app::ProgramState state;
    state.build = brisowell::defaultBuildSettings();
    state.programFolder = QCoreApplication::applicationDirPath().toStdString();
    state.settingsFile = brisowell::SettingsFilePath(QCoreApplication::applicationFilePath().toStdString());

    brisowell::app::DialogMessages messages;
    brisowell::app::frmMain window(state, messages);
    window.show();
    if (!window.startUp())
        return 1;
    return application.exec();
}
