#include "core/common/text.h"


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
    // The first two characters are compared inline: report texts are full of blanks, so a
    // pattern starting with one is rarely followed by its second character.
    const char first = pattern.front();
    const char second = pattern.size() > 1 ? pattern[1] : '\0';
    // The last start is text.size() - pattern.size(); written so, from near npos cannot
    // wrap the sum round to a start inside the text.
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t i = from; i <= last; ++i)
        if (text[i] == first && (pattern.size() == 1 || text[i + 1] == second)
            && text.compare(i, pattern.size(), pattern) == 0)
            return i;
    return std::string_view::npos;
}

} // namespace brisowell
