#include "cli/decode_command.h"
#include "core/shell/program_locations.h"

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
    const std::string referenceFolder = brisowell::ReferenceFolder(executablePath(argv[0]));
    return brisowell::cli::RunDecodeCommand(argc, argv, referenceFolder, std::cout, std::cerr);
}
