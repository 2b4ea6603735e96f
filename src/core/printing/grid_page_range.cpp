#include "core/printing/grid_page_range.h"

#include <cmath>
#include <limits>

namespace brisowell {

double MillimetresToPixels(double millimetres, double dotsPerInch) { return millimetres * dotsPerInch / 25.4; }

std::int32_t RoundHalfEven32(double pixels)
{
    if (std::isnan(pixels))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (pixels <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (pixels >= high)
        return std::numeric_limits<std::int32_t>::max();
    double whole = std::floor(pixels);
    const double rest = pixels - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int32_t>(whole);
}

GridPageRange MakeGridPageRange(double pageWidthPixels, double pageHeightPixels, double dotsPerInchX,
                                double dotsPerInchY, const PageMargins& margins)
{
    GridPageRange range;
    range.pageRight = RoundHalfEven32(pageWidthPixels);
    range.pageBottom = RoundHalfEven32(pageHeightPixels);
    range.printLeft = RoundHalfEven32(MillimetresToPixels(margins.LeftMargin, dotsPerInchX));
    range.printTop = RoundHalfEven32(MillimetresToPixels(margins.TopMargin, dotsPerInchY));
    range.printRight = RoundHalfEven32(range.pageRight - MillimetresToPixels(margins.RightMargin, dotsPerInchX));
    range.printBottom = RoundHalfEven32(range.pageBottom - MillimetresToPixels(margins.BottomMargin, dotsPerInchY));
    return range;
}

} // namespace brisowell
