#include "core/decoding/section1.h"

#include "core/common/text.h"
#include "core/common/windows1252.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/numbers.h"

#include <cstdint>
#include <optional>

namespace brisowell {
namespace {

using namespace modMetFunc;

bool isKnots(int iw) { return iw == 3 || iw == 4; }

// 1-based position of the blank before the first group with this digit, searched from
// the blank after Nddff on.
std::optional<std::size_t> findGroup(std::string_view text, char digit)
{
    constexpr std::size_t kSearchStart = 17; // 0-based index of position 18
    if (text.size() <= kSearchStart)
        return std::nullopt;
    const char pattern[2] = {' ', digit};
    const std::size_t at = findShort(text, std::string_view(pattern, 2), kSearchStart);
    if (at == std::string_view::npos)
        return std::nullopt;
    return at + 1;
}

// Pressure from four digits in tenths of hPa with the thousands cut off.
double pressureFromDigits(std::string_view digits)
{
    double value = LeadingNumber(digits) / 10.0 + 1000.0;
    if (value > 1100.0)
        value -= 1000.0;
    return value;
}

void decodeWind(std::string_view text, int iw, const Catalog& catalog, Observation& row)
{
    const std::string_view ff = mid(text, 16, 2);
    row.ObsWindSpeed = utf8FromWindows1252(ff);
    const std::int64_t dd = WholeNumber(mid(text, 14, 2));
    // The direction is decided on the speed as reported, before any unit conversion.
    row.ObsWindDir = WindDirFromCode(catalog, dd, LeadingNumber(ff));
    row.ObsWindDirCode = static_cast<std::int16_t>(dd);
    if (isKnots(iw))
        row.ObsWindSpeed = NumberText(LeadingNumber(ff) / 2.0); // one knot counted as half a m/s
}

void decodePressure(std::string_view text, Observation& row)
{
    const auto p = findGroup(text, '4');
    if (!p) {
        row.ObsPressure = "-";
        return;
    }
    const double v = LeadingNumber(mid(text, *p + 2, 4));
    if (v <= 0.0) {
        row.ObsPressure.clear();
        return;
    }
    row.ObsPressure = NumberText(pressureFromDigits(mid(text, *p + 2, 4)));
    // a3 of 1, 2, 5, 7 or 8: a standard isobaric surface instead of sea-level pressure, so
    // the station pressure of group 3 is the more useful value.
    const std::int64_t a3 = WholeNumber(mid(text, *p + 2, 1));
    if (a3 == 1 || a3 == 2 || a3 == 5 || a3 == 7 || a3 == 8) {
        if (const auto q = findGroup(text, '3'))
            row.ObsPressure = NumberText(pressureFromDigits(mid(text, *q + 2, 4))) + " (Bergst.)";
    }
}

void decodeTendency(std::string_view text, const Catalog& catalog, Observation& row)
{
    const auto p = findGroup(text, '5');
    if (!p) {
        row.ObsTendency = "-";
        return;
    }
    const std::string_view a = mid(text, *p + 2, 1);
    const std::string symbol = TendencyFromCode(catalog, WholeNumber(a));
    if (a == "4")
        row.ObsTendency = symbol;
    else
        row.ObsTendency = symbol + " " + NumberText(LeadingNumber(mid(text, *p + 3, 3)) / 10.0);
}

void decodeWeather(std::string_view text, const Catalog& catalog, Observation& row)
{
    const auto p = findGroup(text, '7');
    if (!p) {
        row.ObsWeatherCode = 0;
        row.ObsWeather = (row.ObsIx == 3 || row.ObsIx == 6) ? catalog.msgNotReported : std::string("-");
        return;
    }
    const std::int64_t ww = WholeNumber(mid(text, *p + 2, 2));
    row.ObsWeather = WeatherFromCode(catalog, ww); // throws for a code outside 0..99
    row.ObsWeatherCode = static_cast<std::uint8_t>(ww);
}

} // namespace

void DecodeSection1(std::string_view text, int iw, const Catalog& catalog, Observation& row)
{
    row.ObsIx = static_cast<std::int16_t>(WholeNumber(mid(text, 8, 1)));
    row.ObsCloudBase = CloudBaseFromCode(catalog, mid(text, 9, 1));
    row.ObsVisibility = VisibilityFromCode(catalog, mid(text, 10, 2));

    const std::string_view n = mid(text, 13, 1);
    row.ObsCloudCover = CloudCoverFromCode(catalog, n);
    row.ObsCloudCoverCode = n == "/" ? 9 : static_cast<std::uint8_t>(WholeNumber(n));
    if (row.ObsCloudCover == catalog.CloudCoverText[0])
        row.ObsCloudBase = "-"; // no clouds, no cloud base

    decodeWind(text, iw, catalog, row);

    if (const auto p = findGroup(text, '1'))
        row.ObsTemp = NumberText(GroupTemperature(mid(text, *p + 1, 5)));
    else
        row.ObsTemp = "-";

    if (const auto p = findGroup(text, '2')) {
        row.ObsDewPoint = NumberText(GroupTemperature(mid(text, *p + 1, 5)));
        const double t = LeadingNumber(row.ObsTemp);
        const double td = LeadingNumber(row.ObsDewPoint);
        row.ObsHumidity = FormatWhole(RelativeHumidity(t, td));
    } else {
        row.ObsHumidity = "-";
        row.ObsDewPoint.clear();
    }

    decodePressure(text, row);
    decodeTendency(text, catalog, row);
    decodeWeather(text, catalog, row);
}

} // namespace brisowell
