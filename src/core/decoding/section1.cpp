#include "core/decoding/section1.h"

#include "core/common/text.h"
#include "core/common/windows1252.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/groups.h"
#include "core/decoding/numbers.h"

#include <cstdint>
#include <optional>

namespace brisowell {
namespace {

using namespace modMetFunc;

constexpr std::size_t kSearchStart = 17; // 0-based index of position 18, the blank after Nddff

// 1-based positions of the blank before the first group starting with each digit, searched
// from the blank after Nddff on; 0 where there is none. One pass finds them all.
class GroupStarts {
public:
    explicit GroupStarts(std::string_view text)
    {
        for (std::size_t i = kSearchStart; i + 1 < text.size(); ++i) {
            if (text[i] != ' ')
                continue;
            const char c = text[i + 1];
            if (c >= '0' && c <= '9' && m_at[c - '0'] == 0)
                m_at[c - '0'] = i + 1;
        }
    }
    std::optional<std::size_t> operator()(char digit) const
    {
        const std::size_t at = m_at[digit - '0'];
        return at == 0 ? std::nullopt : std::optional<std::size_t>(at);
    }

private:
    std::size_t m_at[10] = {};
};

// Pressure from four digits in tenths of hPa with the thousands cut off.
double pressureFromDigits(std::string_view digits)
{
    double value = LeadingNumber(digits) / 10.0 + 1000.0;
    if (value > 1100.0)
        value -= 1000.0;
    return value;
}

// The speed fff of the group 00fff that follows Nddff when ff is 99 (99 units or more);
// nullopt when that group is missing.
std::optional<std::string_view> strongWind(std::string_view text)
{
    const std::vector<SectionGroup> groups = SectionGroups(text.size() > kSearchStart ? text.substr(kSearchStart)
                                                                                      : std::string_view{});
    if (groups.empty() || groups.front().text.size() != 5 || !groups.front().text.starts_with("00"))
        return std::nullopt;
    return groups.front().text.substr(2);
}

void decodeWind(std::string_view text, int iw, const Catalog& catalog, Observation& row)
{
    const std::string_view dd = mid(text, 14, 2);
    std::string_view ff = mid(text, 16, 2);
    const std::int64_t ddCode = WholeNumber(dd);
    row.ObsWindDirCode = static_cast<std::int16_t>(ddCode);
    if (HasSlash(dd))
        row.ObsWindDir = catalog.msgNotReported;
    else if (HasSlash(ff))
        row.ObsWindDir = WindDirFromCode(catalog, ddCode, ddCode == 0 ? 0.0 : 1.0); // dd 00 is calm
    else // decided on the speed as reported, before any unit conversion
        row.ObsWindDir = WindDirFromCode(catalog, ddCode, LeadingNumber(ff));

    if (ff == "99") {
        if (const auto fff = strongWind(text))
            ff = *fff;
    }
    if (HasSlash(ff))
        row.ObsWindSpeed = catalog.msgNotReported;
    else if (SpeedInKnots(iw))
        row.ObsWindSpeed = NumberText(LeadingNumber(ff) / 2.0); // one knot counted as half a m/s
    else
        row.ObsWindSpeed = utf8FromWindows1252(ff);
}

// Group 1snTTT or 2snTdTdTd: the number text, or not reported when sign or value hold a slash.
std::string temperatureText(std::string_view group, const Catalog& catalog)
{
    if (HasSlash(mid(group, 2, 4)))
        return catalog.msgNotReported;
    return NumberText(GroupTemperature(group));
}

void decodeTemperatureAndHumidity(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog,
                                  Observation& row)
{
    std::optional<double> t;
    if (const auto p = findGroup('1')) {
        row.ObsTemp = temperatureText(mid(text, *p + 1, 5), catalog);
        if (row.ObsTemp != catalog.msgNotReported)
            t = GroupTemperature(mid(text, *p + 1, 5));
    } else {
        row.ObsTemp = "-";
    }

    row.ObsHumidity = "-";
    const auto p = findGroup('2');
    if (!p) {
        row.ObsDewPoint.clear();
        return;
    }
    const std::string_view group = mid(text, *p + 1, 5);
    if (mid(group, 2, 1) == "9") {
        // 29UUU: the relative humidity itself, no dew point.
        row.ObsDewPoint = catalog.msgNotReported;
        const std::string_view uuu = mid(group, 3, 3);
        if (HasSlash(uuu))
            row.ObsHumidity = catalog.msgNotReported;
        else if (IsDigits(uuu) && LeadingNumber(uuu) <= 100.0)
            row.ObsHumidity = NumberText(LeadingNumber(uuu));
        return;
    }
    row.ObsDewPoint = temperatureText(group, catalog);
    if (t && row.ObsDewPoint != catalog.msgNotReported)
        row.ObsHumidity = FormatWhole(RelativeHumidity(*t, GroupTemperature(group)));
}

void decodePressure(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog, Observation& row)
{
    const auto p = findGroup('4');
    if (!p) {
        row.ObsPressure = "-";
        return;
    }
    const std::string_view digits = mid(text, *p + 2, 4);
    // a3 of 1, 2, 5, 7 or 8: 4a3hhh holds the height of a standard isobaric surface, not a
    // pressure; the station pressure of group 3 is shown instead.
    const std::int64_t a3 = WholeNumber(mid(digits, 1, 1));
    if (a3 == 1 || a3 == 2 || a3 == 5 || a3 == 7 || a3 == 8) {
        const auto q = findGroup('3');
        if (!q)
            row.ObsPressure = "-";
        else if (HasSlash(mid(text, *q + 2, 4)))
            row.ObsPressure = catalog.msgNotReported;
        else
            row.ObsPressure = NumberText(pressureFromDigits(mid(text, *q + 2, 4))) + " (Bergst.)";
        return;
    }
    if (HasSlash(digits)) {
        row.ObsPressure = catalog.msgNotReported;
        return;
    }
    // 0000 is 1000.0 hPa; a cut group that reads as nothing is left empty.
    if (IsDigits(digits) || LeadingNumber(digits) > 0.0)
        row.ObsPressure = NumberText(pressureFromDigits(digits));
    else
        row.ObsPressure.clear();
}

void decodeTendency(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog, Observation& row)
{
    const auto p = findGroup('5');
    const std::string_view a = p ? mid(text, *p + 2, 1) : std::string_view{};
    if (!p || HasSlash(a)) {
        row.ObsTendency = p ? catalog.msgNotReported : std::string("-");
        row.ObsTendencyCode = -1;
        return;
    }
    const std::int64_t code = WholeNumber(a);
    row.ObsTendencyCode = static_cast<std::int16_t>(code);
    const std::string symbol = TendencyFromCode(catalog, code);
    const std::string_view ppp = mid(text, *p + 3, 3);
    if (a == "4")
        row.ObsTendency = symbol;
    else if (HasSlash(ppp))
        row.ObsTendency = symbol + " " + catalog.msgNotReported;
    else
        row.ObsTendency = symbol + " " + NumberText(LeadingNumber(ppp) / 10.0);
}

void decodeWeather(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog, Observation& row)
{
    row.ObsWeatherCode = 0;
    const auto p = findGroup('7');
    if (!p) {
        row.ObsWeather = (row.ObsIx == 3 || row.ObsIx == 6) ? catalog.msgNotReported : std::string("-");
        return;
    }
    const std::string_view wwText = mid(text, *p + 2, 2);
    if (HasSlash(wwText)) {
        row.ObsWeather = catalog.msgNotReported;
        return;
    }
    const std::int64_t ww = WholeNumber(wwText);
    row.ObsWeather = WeatherFromCode(catalog, ww); // throws for a code outside 0..99
    row.ObsWeatherCode = static_cast<std::uint8_t>(ww);
}

} // namespace

void DecodeSection1(std::string_view text, int iw, const Catalog& catalog, Observation& row)
{
    // Groups of sections 2, 4 and 5 are never read as section-1 groups.
    text = BeforeLaterSections(text, kSearchStart);

    row.ObsIx = static_cast<std::int16_t>(WholeNumber(mid(text, 8, 1)));
    row.ObsCloudBase = CloudBaseFromCode(catalog, mid(text, 9, 1));
    row.ObsVisibility = VisibilityFromCode(catalog, mid(text, 10, 2));

    const std::string_view n = mid(text, 13, 1);
    row.ObsCloudCover = CloudCoverFromCode(catalog, n);
    row.ObsCloudCoverCode = n == "/" ? 9 : static_cast<std::uint8_t>(WholeNumber(n));
    if (row.ObsCloudCover == catalog.CloudCoverText[0])
        row.ObsCloudBase = "-"; // no clouds, no cloud base

    decodeWind(text, iw, catalog, row);
    const GroupStarts groups(text);
    decodeTemperatureAndHumidity(text, groups, catalog, row);
    decodePressure(text, groups, catalog, row);
    decodeTendency(text, groups, catalog, row);
    decodeWeather(text, groups, catalog, row);
}

} // namespace brisowell
