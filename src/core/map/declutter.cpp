/*
 * Ranks plots by how many values their reports hold and keeps them greedily, so that no two kept
 * rectangles overlap. Candidates are sorted once, then tested in that order against the rectangles
 * kept so far, through a hash grid of 32-pixel cells and a separate list for rectangles that span
 * too many cells. The kept flags go by position in the incoming list, so the result has that
 * list's order whatever the priorities were.
 */
#include "core/map/declutter.h"

#include "core/common/text.h"
#include "core/common/numbers.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace brisowell {
namespace {

// The kept rectangles are filed by the cells of a coarse grid they touch, so each candidate
// is compared only with its neighbours.
constexpr double kCell = 32.0;
// A rectangle over more cells than this (far off the surface, or huge) is compared with all.
constexpr std::int64_t kMaxCells = 256;
// Coordinates are clamped to this before the conversion to an integer, which a huge value would
// overflow; cell numbers then run from -31250 to 31250.
constexpr double kCellLimit = 1e6;

std::int64_t cellOf(double v) { return static_cast<std::int64_t>(std::floor(std::clamp(v, -kCellLimit, kCellLimit) / kCell)); }

// The offset of 2^26 makes both cell numbers positive and the second stays below 2^28, so two
// different cells never share a key.
std::int64_t key(std::int64_t cx, std::int64_t cy) { return (cx + (1 << 26)) * (std::int64_t{1} << 28) + (cy + (1 << 26)); }

} // namespace

int ReportedValueCount(const Observation& row)
{
    // From the report's values; a row made of texts alone counts its number texts.
    const std::pair<Q, const std::string*> quantities[] = {
        {Q::AirTemperature, &row.ObsTemp},   {Q::DewpointTemperature, &row.ObsDewPoint},
        {Q::SeaLevelPressure, &row.ObsPressure}, {Q::WindSpeed, &row.ObsWindSpeed},
        {Q::GustPeriod, &row.ObsGust},       {Q::RelativeHumidity, &row.ObsHumidity},
        {Q::SnowDepth, &row.ObsSnowDepth},
    };
    int n = 0;
    for (const auto& [q, text] : quantities) {
        const Quantity& v = row.values[q];
        // The text is looked at only when the value is absent; a present value that was not
        // reported does not count, whatever its text says.
        if (v.present() ? v.reported() : IsWholeTextNumeric(*text))
            ++n;
    }
    if (row.ObsTendencyCode >= 0 && row.ObsTendencyCode <= 8)
        ++n;
    if (row.ObsCloudCoverCode <= 8)
        ++n;
    if (row.ObsWeatherCode >= 4)
        ++n;
    return n;
}

std::vector<StationPlot> Declutter(std::vector<StationPlot> plots, const ObservationTable& table)
{
    struct Candidate {
        int reported;
        double number;
        std::size_t index;
    };
    std::vector<Candidate> order;
    order.reserve(plots.size());
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const StationPlot& p = plots[i];
        // Rows count from 1, so the range is checked before 1 is subtracted to form the index.
        if (p.bounds.empty() || p.row < 1 || static_cast<std::size_t>(p.row) > table.rows.size())
            continue;
        const Observation& row = table.rows[static_cast<std::size_t>(p.row - 1)];
        double number = std::round(LeadingNumber(row.ObsStationNo));
        // A NaN would compare false both ways and break the strict ordering the sort requires.
        if (!std::isfinite(number))
            number = 0;
        order.push_back({ReportedValueCount(row), number, i});
    }
    std::stable_sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        if (a.reported != b.reported)
            return a.reported > b.reported;
        return a.number < b.number;
    });

    std::unordered_map<std::int64_t, std::vector<std::size_t>> grid;
    std::vector<std::size_t> wide; // kept rectangles over too many cells
    std::vector<bool> kept(plots.size(), false);
    auto overlapsKept = [&](const PixelRect& r) {
        // Wide rectangles are not filed in the grid, so a candidate of any size must be compared
        // with them here.
        for (std::size_t k : wide) {
            if (plots[k].bounds.overlaps(r))
                return true;
        }
        const std::int64_t x0 = cellOf(r.left), x1 = cellOf(r.right), y0 = cellOf(r.top), y1 = cellOf(r.bottom);
        // A rectangle from 0 to 600 both ways touches 19 x 19 = 361 cells, so going through the
        // plots costs less than looking up the cells.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            for (std::size_t k = 0; k < plots.size(); ++k) {
                if (kept[k] && plots[k].bounds.overlaps(r))
                    return true;
            }
            return false;
        }
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            for (std::int64_t cy = y0; cy <= y1; ++cy) {
                const auto found = grid.find(key(cx, cy));
                if (found == grid.end())
                    continue;
                // A neighbour filed under several cells may be tested more than once; the first
                // overlap ends the search.
                for (std::size_t k : found->second) {
                    if (plots[k].bounds.overlaps(r))
                        return true;
                }
            }
        }
        return false;
    };
    for (const Candidate& c : order) {
        const PixelRect& r = plots[c.index].bounds;
        if (overlapsKept(r))
            continue;
        kept[c.index] = true;
        const std::int64_t x0 = cellOf(r.left), x1 = cellOf(r.right), y0 = cellOf(r.top), y1 = cellOf(r.bottom);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            wide.push_back(c.index);
            continue;
        }
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                grid[key(cx, cy)].push_back(c.index);
        }
    }
    // Plots are moved out only now, because the search above still reads the bounds of those kept.
    std::vector<StationPlot> result;
    result.reserve(order.size());
    for (std::size_t i = 0; i < plots.size(); ++i) {
        if (kept[i])
            result.push_back(std::move(plots[i]));
    }
    return result;
}

} // namespace brisowell
