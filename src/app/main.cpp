/*
 * Starts the program: it sets the application's name and version, locates its files, fills the
 * shared ProgramState and hands it to the main window, whose startUp() decides whether the event
 * loop runs.
 */
#include "app/main_window/frm_main.h"
#include "core/build_info.h"
#include "core/shell/program_locations.h"
#include "core/shell/settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Brisowell");
    QApplication::setApplicationVersion(QString::fromStdString(brisowell::defaultBuildSettings().version));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Decodes the synoptic land-station reports (FM 12 SYNOP) of a bulletin file into a table and a map.\n"
        "Settings: brisowell.ini beside the program, or ~/.config/brisowell/brisowell.ini when installed.");
    parser.addHelpOption();
    parser.addVersionOption();
    // process() itself ends the program for help, version or an unknown option, so it comes before
    // any folder is created.
    parser.process(application);

    const brisowell::ProgramLocations where =
        brisowell::LocateProgramFiles(QCoreApplication::applicationFilePath().toStdString());
    // The per-user folders of an installed program may not exist yet.
    QDir().mkpath(QFileInfo(QString::fromStdString(where.settingsFile)).absolutePath());
    QDir().mkpath(QString::fromStdString(where.dataParent));

    // state and messages are declared before the window, which takes them by reference, so they
    // are destroyed after it.
    brisowell::app::ProgramState state;
    state.build = brisowell::defaultBuildSettings();
    state.programFolder = where.referenceFolder;
    state.settingsFile = where.settingsFile;
    state.dataParent = where.dataParent;

    brisowell::app::DialogMessages messages;
    brisowell::app::frmMain window(state, messages);
    window.show();
    // startUp() has already shown its error box when it returns false.
    if (!window.startUp())
        return 1;
    return application.exec();
}
