#include "core/decoding/grid_rows.h"

#include "core/common/text.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/grid_columns.h"
#include "core/decoding/numbers.h"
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
    std::string cell = FormatWhole(v);
    if (v > 0.0)
        cell += " / " + modMetFunc::BeaufortFromSpeed(v);
    return cell;
}

GridRow GridRowCells(const Observation& r)
{
    const ObservationRows one{r};
    GridRow cells;
    for (std::size_t c = 0; c < cells.size(); ++c)
        cells[c] = kColumns[c].cell(one, 0);
    return cells;
}

std::vector<bool> VisibleRows(const ObservationRows& rows)
{
    // The rows sorted by station number, then by position: the last row of every number is the
    // one that stays visible. One sort, no allocation per row.
    std::vector<std::pair<double, std::size_t>> keyed(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Station numbers are mostly five digits: their value needs no general number reading.
        const std::string_view no = rows.stationNo(i);
        const std::int32_t n = no.size() == 5 ? FiveDigitStationNumber(no) : -1;
        keyed[i] = {n >= 0 ? static_cast<double>(n) : std::round(LeadingNumber(no)), i};
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<bool> visible(rows.size(), false);
    for (std::size_t k = 0; k < keyed.size(); ++k)
        if (k + 1 == keyed.size() || keyed[k + 1].first != keyed[k].first)
            visible[keyed[k].second] = true;
    return visible;
}

void AppendClipRow(std::string& text, std::span<const std::string> cells, bool first)
{
    if (!first)
        text.push_back('\r');
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c)
            text.push_back('\t');
        text.append(cells[c]);
    }
}

std::string GridClipText(const GridRow& titles, const std::vector<GridRow>& rows)
{
    std::string text;
    AppendClipRow(text, titles, true);
    for (const GridRow& row : rows)
        AppendClipRow(text, row, false);
    return text;
}

} // namespace brisowell
