#pragma once

#include "core/decoding/observation_table.h"
#include "core/printing/grid_page_range.h"
#include "core/printing/page_rows.h"

#include <QFont>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace brisowell::app {

// The grid as it goes on paper: its cells, which rows it shows, its sizes in twips and
// its font (with a point size).
struct PrintableGrid {
    std::vector<std::string> titles;           // one per column printed
    std::size_t rowCount = 0;
    // The cells of row r, one per column, made when the row is measured or drawn.
    std::function<std::vector<std::string>(std::size_t)> cells;
    std::vector<bool> rowShown;                // per row; a missing entry counts as shown
    std::vector<int> columnTwips;              // per column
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
