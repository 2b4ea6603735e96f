#include "core/decoding/grid_rows.h"

#include "core/common/text.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/grid_columns.h"
#include "core/common/numbers.h"
#include "core/reference/station_directory.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace brisowell {

std::string SpeedCell(const std::string& speedText)
{
    // "-" (absent) and the not-reported text are shown as they are, never as a speed of 0.
    if (!IsWholeTextNumeric(speedText))
        return speedText;
    const double v = LeadingNumber(trimBlanks(speedText));
    // A reported 0 is a calm, force 0, and says so like every other speed.
    return FormatWhole(v) + " / " + modMetFunc::BeaufortFromSpeed(v);
}

GridRow GridRowCells(const Observation& r)
{
    const ObservationRows one{r};
    GridRow cells;
    for (std::size_t c = 0; c < cells.size(); ++c)
        cells[c] = kColumns[c].cell(one, 0);
    return cells;
}

double StationNumberValue(std::string_view no)
{
    // Station numbers are mostly five digits: their value needs no general number reading.
    const std::int32_t n = no.size() == 5 ? FiveDigitStationNumber(no) : -1;
    if (n >= 0)
        return n;
    const double value = std::round(LeadingNumber(no));
    return std::isnan(value) ? -1.0 : value; // NaN would be no key for sorting or hashing
}

std::vector<bool> VisibleRows(const ObservationRows& rows)
{
    // The last row of every station number stays visible. Numbers are compared by value
    // ("10384" and " 10384" are one station), so the table's stations are sorted by that value
    // into groups; one pass over the rows then notes the last row of each group. Memory
    // follows the stations, not the rows: a file that selects its reports many times over
    // holds a few thousand stations and millions of rows.
    const std::size_t stations = rows.stationCount();
    std::vector<std::pair<double, std::uint32_t>> keyed(stations);
    for (std::uint32_t k = 0; k < stations; ++k) {
        keyed[k] = {StationNumberValue(rows.stationNoOfEntry(k)), k};
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> groupOf(stations);
    std::uint32_t groups = 0;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        if (k > 0 && keyed[k].first != keyed[k - 1].first)
            ++groups;
        groupOf[keyed[k].second] = groups;
    }
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> lastRow(stations == 0 ? 0 : groups + 1, kNone);
    for (std::size_t i = 0; i < rows.size(); ++i)
        lastRow[groupOf[rows.stationOf(i)]] = i;
    std::vector<bool> visible(rows.size(), false);
    for (const std::size_t row : lastRow)
        if (row != kNone)
            visible[row] = true;
    return visible;
}

void AppendClipRow(std::string& text, std::span<const std::string> cells, bool first)
{
    if (!first)
        text.append("\r\n");
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c)
            text.push_back('\t');
        text.append(cells[c]);
    }
}

std::string ClipTitle(std::string_view title, bool joinBrokenWords)
{
    // "Wind- richtung" is laid out for two lines in a narrow title cell; one line wants
    // "Windrichtung". A hyphen before an upper-case word ("Staub- Sandsturm") stays a word.
    std::string out;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] == '-' && i + 2 < title.size() && title[i + 1] == ' ' && i > 0 && title[i - 1] != ' ') {
            const auto next = static_cast<unsigned char>(title[i + 2]);
            const auto after = i + 3 < title.size() ? static_cast<unsigned char>(title[i + 3]) : 0;
            const bool umlaut = next == 0xC3 && (after == 0xA4 || after == 0xB6 || after == 0xBC); // ä ö ü
            if ((next >= 'a' && next <= 'z') || umlaut) {
                if (!joinBrokenWords)
                    out.push_back(' ');
                ++i;
                continue;
            }
        }
        out.push_back(title[i]);
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}


} // namespace brisowell
