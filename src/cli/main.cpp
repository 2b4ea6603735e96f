#include "cli/decode_command.h"

#include <filesystem>
#include <iostream>

namespace {

// The reference files are shipped beside the executable.
std::string executableFolder(const char* argv0)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.parent_path().string();
    return std::filesystem::absolute(argv0).parent_path().string();
}

} // namespace

int main(int argc, char** argv)
{
    return brisowell::cli::RunDecodeCommand(argc, argv, executableFolder(argv[0]), std::cout, std::cerr);
}
