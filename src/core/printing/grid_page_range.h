#pragma once

#include "core/common/round_half_even.h"

#include <cstdint>

namespace brisowell {

// Page margins in millimetres.
struct PageMargins {
    float LeftMargin = 5.0f;
    float TopMargin = 10.0f;
    float RightMargin = 5.0f;
    float BottomMargin = 10.0f;
};

// The rectangle handed to the grid with each page request, in printer device pixels with
// the origin at the top-left corner of the printable area.
struct GridPageRange {
    std::int32_t outputDevice = 0; // the device travels beside the record here; kept for its layout
    std::int32_t secondDevice = 0;
    std::int32_t printLeft = 0;
    std::int32_t printTop = 0;
    std::int32_t printRight = 0;
    std::int32_t printBottom = 0;
    std::int32_t pageLeft = 0;
    std::int32_t pageTop = 0;
    std::int32_t pageRight = 0;
    std::int32_t pageBottom = 0;

    bool operator==(const GridPageRange&) const = default;
};

// Millimetres to device pixels at `dotsPerInch`, unrounded.
double MillimetresToPixels(double millimetres, double dotsPerInch);

// The print rectangle of a page: the margins converted along x and y, the right and bottom
// ones measured from the page's right and bottom edge.
GridPageRange MakeGridPageRange(double pageWidthPixels, double pageHeightPixels, double dotsPerInchX,
                                double dotsPerInchY, const PageMargins& margins);

} // namespace brisowell
