#pragma once

// Reading the coded groups of a report section: blank-separated groups, slashes for
// elements that were not observed, and the markers of later sections.

#include <string_view>
#include <vector>

namespace brisowell {

// One group of a section text and the 0-based offset of its first character.
struct SectionGroup {
    std::string_view text; // the report's end mark "=" taken off
    std::size_t offset = 0;
};

// The blank-separated groups of a section text, in order, up to (not including) a marker
// group 333, 444 or 555 that starts a later section.
std::vector<SectionGroup> SectionGroups(std::string_view text);

// Section 1 without what follows it: the text before the first group, from offset `from`
// on, that starts section 2 (222Dsvs of coastal stations), 4 (444) or 5 (555). Section 3
// is split off before.
std::string_view BeforeLaterSections(std::string_view text, std::size_t from);

// True when the value characters of a group hold a slash: the element was not observed
// or not reported.
bool HasSlash(std::string_view valueCharacters);

// True for a non-empty text of the digits 0-9 only.
bool IsDigits(std::string_view text);

} // namespace brisowell
