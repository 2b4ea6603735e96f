#include "cli/fetch_command.h"

#include <QCoreApplication>

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return brisowell::cli::RunFetchCommand(argc, argv, QCoreApplication::applicationDirPath().toStdString(),
                                           std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
