#include "core/map/station_info.h"

#include "core/common/text.h"
#include "core/decoding/numbers.h"

#include <algorithm>
#include <cmath>

namespace brisowell {
namespace {

// Format "#0": a whole number of at least one digit, halves away from zero.
std::string wholeText(double v)
{
    const double r = std::round(v);
    return std::fabs(r) < 1e15 ? std::to_string(static_cast<long long>(r)) : NumberText(r);
}

std::string degreesText(float v, const char* positive, const char* negative)
{
    const float d = std::trunc(v);
    const float m = (v - d) * 60.0f;
    if (v < 0)
        return wholeText(std::fabs(d)) + " " + wholeText(std::fabs(m)) + " " + negative;
    return wholeText(d) + " " + wholeText(m) + " " + positive;
}

} // namespace

std::string LatText(float degrees) { return degreesText(degrees, "N", "S"); }
std::string LonText(float degrees) { return degreesText(degrees, "E", "W"); }

std::string StationInfoText(const Observation& row)
{
    // "-" (absent) and the not-reported text are shown as they are, never as a value of 0.
    const double temp = LeadingNumber(trimBlanks(row.ObsTemp));
    const std::string tempText = !IsWholeTextNumeric(row.ObsTemp) ? row.ObsTemp
                                 : std::fabs(temp) < 1e14          ? FormatOneDecimal(temp)
                                                                   : NumberText(temp);
    const std::string windText =
        IsWholeTextNumeric(row.ObsWindSpeed) ? NumberText(LeadingNumber(row.ObsWindSpeed)) : row.ObsWindSpeed;
    const char* nl = "\r\n";
    return nl + row.ObsStationName                                            //
           + nl + "WMO-Nr.: " + row.ObsStationNo                              //
           + nl + "Temp.: " + tempText + " °C."                               //
           + nl + "RelF.: " + row.ObsHumidity + "%"                           //
           + nl + "Druck: " + row.ObsPressure + " hPa"                        //
           + nl + "Wind: " + windText + " m/s" //
           + nl + "Sicht: " + row.ObsVisibility + " km"                       //
           + nl + "Schneehöhe: " + row.ObsSnowDepth + " cm"                   //
           + nl + "Höhe: " + row.ObsElevation + " m";
}

int StationAt(const ObservationTable& table, float x, float y)
{
    const std::size_t count = std::min(table.rows.size(), static_cast<std::size_t>(std::max(0, table.ObsCount)));
    int found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto [rowLon, rowLat] = table.rows.position(i);
        if (rowLat == kNoCoordinate)
            continue;
        const float lon = static_cast<float>(rowLon);
        const float lat = static_cast<float>(rowLat);
        const float west = lon - 0.2f;
        const float east = lon + 0.2f;
        const float south = lat - 0.1f;
        const float north = lat + 0.1f;
        if (west < x && x < east && south < y && y < north)
            found = static_cast<int>(i + 1);
    }
    return found;
}

std::string PositionInfoText(const ObservationTable& table, float x, float y)
{
    std::string text = LonText(x) + ", " + LatText(y);
    if (const int row = StationAt(table, x, y); row > 0)
        text += StationInfoText(table.rows[static_cast<std::size_t>(row - 1)]);
    return text;
}

} // namespace brisowell
