#pragma once

#include <span>
#include <vector>

namespace brisowell {

// Sizes of the grid on paper, in device pixels: the screen's twips at the printer's
// resolution, times the zoom, and reduced further when the zoomed table is wider than the
// print rectangle, so every column fits. Text is scaled by the same factor.
struct PrintedGridSize {
    double scale = 1.0;                // printed size / true size of a twip
    std::vector<double> columnWidths;  // per column, 0 for a column of width 0
    double titleRowHeight = 0.0;
    double rowHeight = 0.0;            // a report row
};

PrintedGridSize MeasurePrintedGrid(std::span<const int> columnTwips, int titleRowTwips, int rowTwips,
                                   double dotsPerInchX, double dotsPerInchY, int zoomPercent,
                                   double printWidthPixels);

// The print qualities draft, low, medium and high (codes -1 to -4) as printer resolutions
// in dots per inch; any other code gives the draft resolution.
int QualityResolution(int qualityCode);

} // namespace brisowell
