#include "core/common/text.h"

#include "core/common/error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace brisowell {

std::string_view trimLeadingBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimBlanks(std::string_view s)
{
    s = trimLeadingBlanks(s);
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view mid(std::string_view s, std::size_t position1, std::size_t length)
{
    if (position1 == 0 || position1 > s.size())
        return {};
    return s.substr(position1 - 1, length);
}

std::string readWholeFile(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw CoreError("Cannot read file " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CoreError("Cannot open file " + path + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw CoreError("Cannot read file " + path);
    return bytes;
}

} // namespace brisowell
