#include "cli/fetch_command.h"
#include "core/shell/program_locations.h"

#include <QCoreApplication>

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The desktop program's settings and data folder, found as the desktop program beside
    // this tool finds them (beside it, or the per-user ones of an installed program).
    const brisowell::ProgramLocations where = brisowell::LocateProgramFiles(
        (QCoreApplication::applicationDirPath() + "/brisowell").toStdString());
    const int status = brisowell::cli::RunFetchCommand(argc, argv, where.settingsFile, where.dataParent, std::cout,
                                                       std::cerr, ::isatty(STDERR_FILENO) == 1);
    // The file is committed or discarded by now; nothing is left that needs an orderly end
    // of Qt's network thread (see RunFetchCommand).
    std::cout.flush();
    std::cerr.flush();
    ::_exit(status);
}
