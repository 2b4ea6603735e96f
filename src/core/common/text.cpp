#include "core/common/text.h"

#include "core/common/error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

std::size_t findShort(std::string_view text, std::string_view pattern, std::size_t from)
{
    if (pattern.empty())
        return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < pattern.size())
        return std::string_view::npos;
    const char first = pattern.front();
    for (std::size_t i = from; i + pattern.size() <= text.size(); ++i)
        if (text[i] == first && text.compare(i, pattern.size(), pattern) == 0)
            return i;
    return std::string_view::npos;
}

std::string readWholeFile(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw CoreError("Cannot read file " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CoreError("Cannot open file " + path + ": " + std::strerror(errno));
    // One read of the whole size; the loop also copes with a file that grows meanwhile.
    std::string bytes;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw CoreError("Cannot read file " + path);
    return bytes;
}

} // namespace brisowell
