#include "core/decoding/grid_rows.h"

#include "core/common/text.h"
#include "core/decoding/code_tables.h"
#include "core/decoding/grid_columns.h"
#include "core/decoding/numbers.h"

#include <cmath>
#include <unordered_set>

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
    // One pass from the end: a row is superseded when its number was seen further down.
    std::vector<bool> visible(rows.size(), true);
    std::unordered_set<double> seen;
    seen.reserve(rows.size());
    for (std::size_t i = rows.size(); i-- > 0;) {
        const double number = std::round(LeadingNumber(rows.stationNo(i)));
        if (!seen.insert(number).second)
            visible[i] = false;
    }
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
