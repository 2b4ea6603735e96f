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
    // Most reports hold no 222, 444 or 555 at all: then no group can start with one.
    bool candidate = false;
    for (std::size_t i = from; i + 3 <= text.size() && !candidate; ++i) {
        const char c = text[i];
        candidate = (c == '2' || c == '4' || c == '5') && text[i + 1] == c && text[i + 2] == c;
    }
    if (!candidate)
        return text;
    std::size_t end = text.size();
    forEachGroup(text, [&end, from](const SectionGroup& g) {
        if (g.offset < from)
            return true;
        if (g.text == "444" || g.text == "555" || (g.text.size() == 5 && g.text.starts_with("222"))) {
            end = g.offset;
            return false;
        }
        return true;
    });
    return text.substr(0, end);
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
