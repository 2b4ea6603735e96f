#include "cli/fetch_command.h"

#include <QCoreApplication>

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int status = brisowell::cli::RunFetchCommand(argc, argv, QCoreApplication::applicationDirPath().toStdString(),
                                                       std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    // The file is committed or discarded by now; nothing is left that needs an orderly end
    // of Qt's network thread (see RunFetchCommand).
    std::cout.flush();
    std::cerr.flush();
    ::_exit(status);
}
