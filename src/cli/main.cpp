#include "cli/bufr_worker.h"
#include "cli/decode_command.h"
#include "cli/output_formats.h"
#include "core/build_info.h"
#include "core/presentation/catalog.h"
#include "core/shell/program_locations.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// The running executable; its reference files are beside it or in the installed data folder.
std::string executablePath(const char* argv0)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.string();
    return std::filesystem::absolute(argv0).string();
}

} // namespace

int main(int argc, char** argv)
{
    using brisowell::cli::kBufrWorkerOption;
    if (argc == 2 && argv[1] == kBufrWorkerOption)
        return brisowell::cli::RunBufrWorker(0); // its standard input is the socket to the tool
    const std::string executable = executablePath(argv[0]);
    const std::string referenceFolder = brisowell::ReferenceFolder(executable);
    std::string language = "de"; // the options' default, for a run whose options cannot be read
    int code = brisowell::cli::RunDecodeCommand(argc, argv, referenceFolder, std::cout, std::cerr, &language,
                                                {executable, std::string(kBufrWorkerOption)});
    // The last bytes reach the file only when standard output is closed: check that too.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int flushError = errno;
    const bool closed = std::fclose(stdout) == 0;
    if ((!flushed || !closed) && code != brisowell::cli::kExitFault) {
        brisowell::Catalog catalog;
        brisowell::CatalogLoadForLanguage(catalog, language, brisowell::defaultBuildSettings());
        const int error = !flushed && flushError ? flushError : errno ? errno : EIO;
        const std::string message = brisowell::FormatMessage(
            catalog.tools.msgOutputNotWritten, {brisowell::SystemErrorText(error, catalog.faults)});
        std::fprintf(stderr, "brisowell-decode: %s\n", brisowell::cli::TerminalText(message).c_str());
        code = brisowell::cli::kExitFault;
    }
    return code;
}
