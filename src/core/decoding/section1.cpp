#include "core/decoding/section1.h"

#include "core/common/text.h"
#include "core/common/windows1252.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/decoded_row.h"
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

void decodeWind(std::string_view text, int iw, const Catalog& catalog, DecodedRow& row)
{
    const std::string_view dd = mid(text, 14, 2);
    std::string_view ff = mid(text, 16, 2);
    const std::int64_t ddCode = WholeNumber(dd);
    row.windDirCode = static_cast<std::int16_t>(ddCode);
    if (HasSlash(dd))
        row.set(ObsText::WindDir, catalog.msgNotReported);
    else if (!IsDigits(dd) || dd.size() != 2) // no direction group where it should stand
        row.set(ObsText::WindDir, "-");
    else if (HasSlash(ff) || !IsDigits(ff)) // dd alone: only 00 says calm
        row.set(ObsText::WindDir, WindDirFromCode(catalog, ddCode, 1.0));
    else // decided on the speed as reported, before any unit conversion
        row.set(ObsText::WindDir, WindDirFromCode(catalog, ddCode, LeadingNumber(ff)));

    if (ff == "99") {
        if (const auto fff = strongWind(text))
            ff = *fff;
    }
    if (HasSlash(ff))
        row.set(ObsText::WindSpeed, catalog.msgNotReported);
    else if (SpeedInKnots(iw))
        row.makeNumber(ObsText::WindSpeed, LeadingNumber(ff) / 2.0); // one knot counted as half a m/s
    else
        row.make(ObsText::WindSpeed, utf8FromWindows1252(ff));
}

// Group 1snTTT or 2snTdTdTd: the temperature, or nullopt (not reported) when sign or value
// hold a slash.
std::optional<double> groupTemperature(std::string_view group)
{
    if (HasSlash(mid(group, 2, 4)))
        return std::nullopt;
    return GroupTemperature(group);
}

void setTemperature(DecodedRow& row, ObsText column, std::optional<double> value, const Catalog& catalog)
{
    if (value)
        row.makeNumber(column, *value);
    else
        row.set(column, catalog.msgNotReported);
}

void decodeTemperatureAndHumidity(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog,
                                  DecodedRow& row)
{
    std::optional<double> t;
    if (const auto p = findGroup('1')) {
        t = groupTemperature(mid(text, *p + 1, 5));
        setTemperature(row, ObsText::Temp, t, catalog);
    } else {
        row.set(ObsText::Temp, "-");
    }

    row.set(ObsText::Humidity, "-");
    const auto p = findGroup('2');
    if (!p) {
        row.set(ObsText::DewPoint, {});
        return;
    }
    const std::string_view group = mid(text, *p + 1, 5);
    if (mid(group, 2, 1) == "9") {
        // 29UUU: the relative humidity itself, no dew point.
        row.set(ObsText::DewPoint, catalog.msgNotReported);
        const std::string_view uuu = mid(group, 3, 3);
        if (HasSlash(uuu))
            row.set(ObsText::Humidity, catalog.msgNotReported);
        else if (IsDigits(uuu) && LeadingNumber(uuu) <= 100.0)
            row.makeNumber(ObsText::Humidity, LeadingNumber(uuu));
        return;
    }
    const std::optional<double> dewPoint = groupTemperature(group);
    setTemperature(row, ObsText::DewPoint, dewPoint, catalog);
    if (t && dewPoint)
        row.makeNumber(ObsText::Humidity, static_cast<double>(RoundToWhole(RelativeHumidity(*t, *dewPoint))));
}

void decodePressure(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog, DecodedRow& row)
{
    const auto p = findGroup('4');
    if (!p) {
        row.set(ObsText::Pressure, "-");
        return;
    }
    const std::string_view digits = mid(text, *p + 2, 4);
    // a3 of 1, 2, 5, 7 or 8: 4a3hhh holds the height of a standard isobaric surface, not a
    // pressure; the station pressure of group 3 is shown instead.
    const std::int64_t a3 = WholeNumber(mid(digits, 1, 1));
    if (a3 == 1 || a3 == 2 || a3 == 5 || a3 == 7 || a3 == 8) {
        const auto q = findGroup('3');
        if (!q)
            row.set(ObsText::Pressure, "-");
        else if (HasSlash(mid(text, *q + 2, 4)))
            row.set(ObsText::Pressure, catalog.msgNotReported);
        else
            row.make(ObsText::Pressure, {NumberText(pressureFromDigits(mid(text, *q + 2, 4))), " (Bergst.)"});
        return;
    }
    if (HasSlash(digits)) {
        row.set(ObsText::Pressure, catalog.msgNotReported);
        return;
    }
    // 0000 is 1000.0 hPa; a cut group that reads as nothing is left empty.
    if (IsDigits(digits) || LeadingNumber(digits) > 0.0)
        row.makeNumber(ObsText::Pressure, pressureFromDigits(digits));
    else
        row.set(ObsText::Pressure, {});
}

void decodeTendency(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog, DecodedRow& row)
{
    const auto p = findGroup('5');
    const std::string_view a = p ? mid(text, *p + 2, 1) : std::string_view{};
    if (!p || HasSlash(a)) {
        row.set(ObsText::Tendency, p ? std::string_view(catalog.msgNotReported) : std::string_view("-"));
        row.tendencyCode = -1;
        return;
    }
    const std::int64_t code = WholeNumber(a);
    row.tendencyCode = static_cast<std::int16_t>(code);
    const std::string_view symbol = TendencyFromCode(catalog, code);
    const std::string_view ppp = mid(text, *p + 3, 3);
    if (a == "4") // steady: said in words, as "-" stands for an absent group
        row.set(ObsText::Tendency, catalog.msgLegendSteady);
    else if (HasSlash(ppp))
        row.make(ObsText::Tendency, {symbol, " ", catalog.msgNotReported});
    else
        row.make(ObsText::Tendency, {symbol, " ", NumberText(LeadingNumber(ppp) / 10.0)});
}

void decodeWeather(std::string_view text, const GroupStarts& findGroup, const Catalog& catalog, DecodedRow& row)
{
    row.weatherCode = 0;
    const auto p = findGroup('7');
    if (!p) {
        row.set(ObsText::Weather,
                (row.ix == 3 || row.ix == 6) ? std::string_view(catalog.msgNotReported) : std::string_view("-"));
        return;
    }
    const std::string_view wwText = mid(text, *p + 2, 2);
    if (HasSlash(wwText)) {
        row.set(ObsText::Weather, catalog.msgNotReported);
        return;
    }
    const std::int64_t ww = WholeNumber(wwText);
    // Automatic stations with ix 7 report wawa of table 4680, whose codes mean other things.
    row.set(ObsText::Weather, row.ix == 7 ? AutomaticWeatherFromCode(catalog, ww)
                                          : WeatherFromCode(catalog, ww)); // throws outside 0..99
    row.weatherCode = static_cast<std::uint8_t>(ww);
}

} // namespace

void DecodeSection1(std::string_view text, int iw, const Catalog& catalog, DecodedRow& row)
{
    // Groups of sections 2, 4 and 5 are never read as section-1 groups.
    text = BeforeLaterSections(text, kSearchStart);

    row.ix = static_cast<std::int16_t>(WholeNumber(mid(text, 8, 1)));
    row.set(ObsText::CloudBase, CloudBaseFromCode(catalog, mid(text, 9, 1)));
    row.set(ObsText::Visibility, VisibilityFromCode(catalog, mid(text, 10, 2)));

    const std::string_view n = mid(text, 13, 1);
    const std::string_view cover = CloudCoverFromCode(catalog, n);
    row.set(ObsText::CloudCover, cover);
    row.cloudCoverCode = n == "/" ? 9 : static_cast<std::uint8_t>(WholeNumber(n));
    if (cover == catalog.CloudCoverText[0])
        row.set(ObsText::CloudBase, "-"); // no clouds, no cloud base

    decodeWind(text, iw, catalog, row);
    const GroupStarts groups(text);
    decodeTemperatureAndHumidity(text, groups, catalog, row);
    decodePressure(text, groups, catalog, row);
    decodeTendency(text, groups, catalog, row);
    decodeWeather(text, groups, catalog, row);
}

} // namespace brisowell
