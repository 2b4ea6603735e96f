#include "core/map/station_info.h"

#include "core/common/text.h"
#include "core/decoding/grid_columns.h"
#include "core/presentation/catalog.h"
#include "core/common/numbers.h"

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
    // Numbers from the report's values; "-" (absent) and the not-reported text as the
    // columns show them, never as a value of 0.
    const Quantity& t = row.values[Q::AirTemperature];
    const std::string tempText = t.reported() ? FormatOneDecimal(*t.value()) : row.ObsTemp;
    const Quantity& ff = row.values[Q::WindSpeed];
    // In m/s as the table shows it: a speed sent in knots counts half a metre per second.
    const std::string windText =
        ff.reported() ? NumberText(ff.unit == Unit::Knot ? *ff.value() / 2.0 : *ff.value()) : row.ObsWindSpeed;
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

namespace {

// A column title on one line: a break after a hyphen joins the word again ("Wind-" and
// "richtung"), any other break is a blank.
std::string oneLine(std::string_view title)
{
    std::string line;
    for (std::size_t k = 0; k < title.size(); ++k) {
        const char c = title[k];
        if (c == '\r' || c == '\n') {
            while (k + 1 < title.size() && (title[k + 1] == '\r' || title[k + 1] == '\n' || title[k + 1] == ' '))
                ++k;
            if (!line.empty() && line.back() != '-' && line.back() != ' ')
                line += ' ';
            continue;
        }
        if (c == ' ' && !line.empty() && line.back() == '-' && line.size() >= 2 && line[line.size() - 2] != ' ') {
            line.pop_back(); // "Wind- richtung": a word the title breaks over two lines
            continue;
        }
        line += c;
    }
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Empty and "-" (for a cell of two values "-, -") say the report has no such group; a
// not-reported value is worth a line.
bool hasValue(std::string_view cell) { return cell.find_first_not_of("-, ") != std::string_view::npos; }

} // namespace

std::string StationValueLines(const ObservationRows& rows, std::size_t i)
{
    const Catalog* catalog = rows.catalog();
    if (!catalog || i >= rows.size())
        return {};
    std::string text;
    const char* nl = "\r\n";
    auto line = [&](std::string_view title, std::string_view value) {
        text += nl + oneLine(title) + ": ";
        text += value;
    };
    if (const std::string_view td = rows.text(i, ObsText::DewPoint); hasValue(td))
        line(catalog->history.dewPoint, td);
    // The nine lines hold station, temperature, humidity, wind speed, visibility, snow depth
    // and elevation; of the grid's twelve columns clouds, weather, wind direction, gust and
    // pressure with its tendency add to them.
    constexpr std::size_t kAddedGridColumns[] = {2, 3, 5, 7, 9};
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        const GridColumn& column = kColumns[c];
        const bool added = c < static_cast<std::size_t>(kGridColumns)
                               ? std::find(std::begin(kAddedGridColumns), std::end(kAddedGridColumns), c)
                                     != std::end(kAddedGridColumns)
                               : column.group != ColumnGroup::StationNumber && column.group != ColumnGroup::Country
                                     && column.group != ColumnGroup::Position;
        if (!added)
            continue;
        const std::string cell = column.cell(rows, i);
        if (hasValue(cell))
            line(column.title(*catalog), cell);
    }
    return text;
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
