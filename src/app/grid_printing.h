#pragma once

#include "core/decoding/observation_table.h"
#include "core/printing/grid_page_range.h"
#include "core/printing/page_rows.h"

#include <QFont>

#include <array>
#include <span>
#include <vector>

class QPainter;

namespace brisowell::app {

// The grid as it goes on paper: its cells, which rows it shows, its sizes in twips and
// its font (with a point size).
struct PrintableGrid {
    GridRow titles;
    std::span<const GridRow> rows;
    std::vector<bool> rowShown;                // per row; a missing entry counts as shown
    std::array<int, kGridColumns> columnTwips{};
    int titleRowTwips = 0;                     // least heights
    int rowTwips = 0;
    QFont font;
};

// Draws one page of the grid into the print rectangle of `range`: the title row, then the
// rows from `firstRow` that fit whole below it, each as high as its tallest text (at
// least its designed height), every text clipped to its cell. Fixed cells (title row, station column) are
// grey as on screen; rows not shown are left out; the table is scaled by the zoom and
// further down when it is wider than the rectangle. Returns the rows of the page.
PageRows DrawGridPage(QPainter& painter, const GridPageRange& range, const PrintableGrid& grid,
                      std::size_t firstRow, int zoomPercent);

} // namespace brisowell::app
