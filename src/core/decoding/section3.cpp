#include "core/decoding/section3.h"

#include "core/common/text.h"
#include "core/common/windows1252.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/decoded_row.h"
#include "core/decoding/groups.h"
#include "core/decoding/numbers.h"

#include <optional>

namespace brisowell {
namespace {

bool isWholeGroup(std::string_view group) { return group.size() == 5; }

// The gust group 911ff; with ff 99 (99 units or more) the speed is the fff of the 00fff
// group after it.
std::optional<std::string_view> gustSpeed(const std::vector<SectionGroup>& groups)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string_view g = groups[i].text;
        if (!isWholeGroup(g) || !g.starts_with("911"))
            continue;
        const std::string_view ff = g.substr(3);
        if (ff == "99" && i + 1 < groups.size()) {
            const std::string_view next = groups[i + 1].text;
            if (isWholeGroup(next) && next.starts_with("00"))
                return next.substr(2);
        }
        return ff;
    }
    return std::nullopt;
}

// The snow group 4E'sss. Section-3 groups come in the order of their digits, and the
// radiation groups after 55SSS or 553SS reuse the digits 0 to 6, so a group starting with 4
// after a group 5 is no snow group.
std::optional<std::string_view> snowGroup(const std::vector<SectionGroup>& groups)
{
    for (const SectionGroup& group : groups) {
        const std::string_view g = group.text;
        if (g.front() == '5')
            return std::nullopt;
        if (isWholeGroup(g) && g.front() == '4')
            return g;
    }
    return std::nullopt;
}

} // namespace

void DecodeSection3(std::string_view text, int iw, const Catalog& catalog, DecodedRow& row)
{
    // Section 3 ends where section 4 or 5 begins.
    const std::vector<SectionGroup> groups = SectionGroups(text);

    if (const auto ff = gustSpeed(groups)) {
        if (HasSlash(*ff))
            row.set(ObsText::Gust, catalog.msgNotReported);
        else if (modMetFunc::SpeedInKnots(iw))
            row.makeNumber(ObsText::Gust, LeadingNumber(*ff) / 2.0);
        else
            row.make(ObsText::Gust, utf8FromWindows1252(*ff));
    } else {
        row.set(ObsText::Gust, "-");
    }

    if (const auto g = snowGroup(groups)) {
        const std::string_view sss = g->substr(2);
        const double s = LeadingNumber(sss);
        if (HasSlash(sss) || s == 0.0)
            row.set(ObsText::SnowDepth, catalog.msgNotReported); // 4////: not measured; 000 is no depth code
        else if (s == 998.0) // snow cover not continuous: no depth
            row.set(ObsText::SnowDepth, catalog.msgSnowNotContinuous);
        else if (s == 999.0) // measurement impossible or inaccurate: no depth
            row.set(ObsText::SnowDepth, catalog.msgSnowNotMeasurable);
        else if (s >= 900.0)
            row.set(ObsText::SnowDepth, "< 1"); // 997: less than 0.5 cm
        else
            row.make(ObsText::SnowDepth, FormatTwoDigits(s));
    } else {
        row.set(ObsText::SnowDepth, "-");
    }
}

} // namespace brisowell
