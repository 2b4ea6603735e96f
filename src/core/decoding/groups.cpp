#include "core/decoding/groups.h"

namespace brisowell {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isSectionMarker(std::string_view group) { return group == "333" || group == "444" || group == "555"; }

template <typename Visit>
void forEachGroup(std::string_view text, Visit visit)
{
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i == start)
            break;
        std::string_view group = text.substr(start, i - start);
        while (!group.empty() && group.back() == '=')
            group.remove_suffix(1);
        if (!visit(SectionGroup{group, start}))
            return;
    }
}

} // namespace

std::vector<SectionGroup> SectionGroups(std::string_view text)
{
    std::vector<SectionGroup> groups;
    forEachGroup(text, [&groups](const SectionGroup& g) {
        if (isSectionMarker(g.text))
            return false;
        if (!g.text.empty())
            groups.push_back(g);
        return true;
    });
    return groups;
}

std::string_view BeforeLaterSections(std::string_view text, std::size_t from)
{
    // Groups are runs of non-blanks; a group starting at or after from that is 444, 555 or
    // 222xx ends the text before it. Only the first three characters of a group are looked
    // at until one of them repeats a 2, 4 or 5.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < n && !isBlank(text[i]))
            ++i;
        if (start < from || i - start < 3)
            continue;
        const char c = text[start];
        if ((c != '2' && c != '4' && c != '5') || text[start + 1] != c || text[start + 2] != c)
            continue;
        std::string_view group = text.substr(start, i - start);
        while (!group.empty() && group.back() == '=')
            group.remove_suffix(1);
        if (group == "444" || group == "555" || (group.size() == 5 && c == '2'))
            return text.substr(0, start);
    }
    return text;
}

bool HasSlash(std::string_view valueCharacters) { return valueCharacters.find('/') != std::string_view::npos; }

bool IsDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace brisowell
