/*
 * Turns page size, resolution and millimetre margins into the whole-pixel rectangle for printing a
 * grid page. Page edges are rounded first, and the right and bottom print edges are then measured
 * from them.
 */
#include "core/printing/grid_page_range.h"

#include <cmath>
#include <limits>

namespace brisowell {

// One inch is 25.4 mm: 5 mm at 600 dpi give 118.11 pixels.
double MillimetresToPixels(double millimetres, double dotsPerInch) { return millimetres * dotsPerInch / 25.4; }

GridPageRange MakeGridPageRange(double pageWidthPixels, double pageHeightPixels, double dotsPerInchX,
                                double dotsPerInchY, const PageMargins& margins)
{
    GridPageRange range;
    range.pageRight = RoundHalfEven32(pageWidthPixels);
    range.pageBottom = RoundHalfEven32(pageHeightPixels);
    range.printLeft = RoundHalfEven32(MillimetresToPixels(margins.LeftMargin, dotsPerInchX));
    range.printTop = RoundHalfEven32(MillimetresToPixels(margins.TopMargin, dotsPerInchY));
    // Needs pageRight from above. With 4960 and a 5 mm margin at 600 dpi, 4841.89 rounds to 4842.
    range.printRight = RoundHalfEven32(range.pageRight - MillimetresToPixels(margins.RightMargin, dotsPerInchX));
    range.printBottom = RoundHalfEven32(range.pageBottom - MillimetresToPixels(margins.BottomMargin, dotsPerInchY));
    return range;
}

} // namespace brisowell
