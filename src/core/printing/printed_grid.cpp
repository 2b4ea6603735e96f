/*
 * Converts the grid's twips to printer pixels, using one scale for both directions so that cells
 * keep their proportions, and maps quality codes to resolutions.
 */
#include "core/printing/printed_grid.h"

#include <algorithm>
#include <cmath>

namespace brisowell {

PrintedGridSize MeasurePrintedGrid(std::span<const int> columnTwips, int titleRowTwips, int rowTwips,
                                   double dotsPerInchX, double dotsPerInchY, int zoomPercent,
                                   double printWidthPixels)
{
    // A zoom outside 1 to 100 is pulled to the nearer limit, so the print is never enlarged.
    const double zoom = std::clamp(zoomPercent, 1, 100) / 100.0;
    const double perTwipX = dotsPerInchX / 1440.0;
    double tableWidth = 0.0;
    for (const int twips : columnTwips)
        tableWidth += std::max(0, twips) * perTwipX * zoom;

    PrintedGridSize size;
    size.scale = zoom;
    // Two columns of 7200 twips at 300 dpi and full zoom need 3000 pixels; with 2400 to print on,
    // the scale becomes 0.8 and each column 1200 wide.
    if (tableWidth > printWidthPixels && tableWidth > 0.0)
        size.scale = zoom * std::max(0.0, printWidthPixels) / tableWidth;
    if (!std::isfinite(size.scale))
        size.scale = zoom;
    for (const int twips : columnTwips)
        size.columnWidths.push_back(std::max(0, twips) * perTwipX * size.scale);
    const double perTwipY = dotsPerInchY / 1440.0;
    size.titleRowHeight = std::max(0, titleRowTwips) * perTwipY * size.scale;
    size.rowHeight = std::max(0, rowTwips) * perTwipY * size.scale;
    return size;
}

int QualityResolution(int qualityCode)
{
    switch (qualityCode) {
    case -4: return 1200;
    case -3: return 600;
    case -2: return 300;
    default: return 150;
    }
}

} // namespace brisowell
