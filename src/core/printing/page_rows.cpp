/*
 * Splits the grid's rows into pages: the caller passes one page's end as the next page's first row
 * until more is false.
 */
#include "core/printing/page_rows.h"

namespace brisowell {
namespace {

bool shown(double height) { return height > 0.0; } // also false for a height that is not a number

std::size_t nextShown(std::span<const double> heights, std::size_t from)
{
    while (from < heights.size() && !shown(heights[from]))
        ++from;
    return from;
}

} // namespace

PageRows NextPageRows(std::span<const double> rowHeights, std::size_t first, double available)
{
    PageRows page;
    page.first = nextShown(rowHeights, first < rowHeights.size() ? first : rowHeights.size());
    page.end = page.first;
    double used = 0.0;
    while (page.end < rowHeights.size()) {
        const double height = rowHeights[page.end];
        if (shown(height)) {
            // Heights 20, 0, 20, 20 with 50 available end the page before row 3, since 60 would
            // exceed 50; the first shown row skips this test.
            if (page.end != page.first && used + height > available)
                break;
            used += height;
        }
        ++page.end;
    }
    page.more = nextShown(rowHeights, page.end) < rowHeights.size();
    return page;
}

} // namespace brisowell
