#include "core/decoding/section3.h"

#include "core/common/text.h"
#include "core/common/windows1252.h"
#include "core/decoding/numbers.h"

#include <optional>

namespace brisowell {
namespace {

// 1-based position of the first group with these leading characters: at the start of
// the text or after a blank.
std::optional<std::size_t> findGroup(std::string_view text, std::string_view lead)
{
    if (text.starts_with(lead))
        return 1;
    std::string pattern = " ";
    pattern.append(lead);
    const std::size_t at = findShort(text, pattern);
    if (at == std::string_view::npos)
        return std::nullopt;
    return at + 2;
}

} // namespace

void DecodeSection3(std::string_view text, int iw, const Catalog& catalog, Observation& row)
{
    if (const auto g = findGroup(text, "911")) {
        const std::string_view ff = mid(text, *g + 3, 2);
        row.ObsGust = (iw == 3 || iw == 4) ? NumberText(LeadingNumber(ff) / 2.0) : utf8FromWindows1252(ff);
    } else {
        row.ObsGust = "-";
    }

    if (const auto g = findGroup(text, "4")) {
        const double s = LeadingNumber(trimBlanks(mid(text, *g + 2, 3)));
        row.ObsSnowDepth = FormatTwoDigits(s);
        if (LeadingNumber(row.ObsSnowDepth) >= 900.0)
            row.ObsSnowDepth = "< 1"; // 997, 998, 999: less than 0.5 cm, patchy, not measurable
        else if (LeadingNumber(row.ObsSnowDepth) == 0.0)
            row.ObsSnowDepth = catalog.msgNotReported; // 4////: depth not measured
    } else {
        row.ObsSnowDepth = "-";
    }
}

} // namespace brisowell
