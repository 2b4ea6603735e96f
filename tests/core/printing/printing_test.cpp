/*
 * Checks the arithmetic and the texts behind a printed table: the heading line, the print area in
 * whole pixels, the split of rows into pages, the size of columns and rows, and the correction of
 * typed numbers. The functions are handed plain values and their results compared, so no printer
 * is needed and the tests share no state. Paging is the one part with an order of calls: the end
 * of one page is passed in as the start of the next until no shown row is left.
 */
#include "core/printing/grid_page_range.h"
#include "core/printing/number_box.h"
#include "core/printing/page_heading.h"
#include "core/printing/page_rows.h"
#include "core/printing/printed_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

using namespace brisowell;

TEST(PageHeading, BuildsTheCompleteLine)
{
    const DateTime obs = DateTime::FromParts(2008, 12, 1, 12, 0, 0);
    const DateTime printed = DateTime::FromParts(2008, 12, 2, 9, 15, 7);
    const std::string complete = CompletePrintTitle(PrintTitle("Deutschland", obs), "2.0.25", printed);
    EXPECT_EQ(PageHeading(complete, 1), "Wettermeldungen von Deutschland vom 01.12.2008 12:00, erstellt mit "
                                        "Brisowell 2.0.25, am 02.12.2008 09:15:07, Seite: 1");
    // Cutting off the length of the complete title leaves just what the page number adds, so this
    // also shows that the title in front keeps its length when the number has two digits.
    EXPECT_EQ(PageHeading(complete, 12).substr(complete.size()), ", Seite: 12");
    EXPECT_EQ(PrintTitle("Mitteleuropa", DateTime::FromParts(2024, 1, 5, 3, 0, 0)),
              "Wettermeldungen von Mitteleuropa vom 05.01.2024 03:00");
    // Names pass through as they are (UTF-8).
    EXPECT_EQ(PrintTitle("Rumänien", obs), "Wettermeldungen von Rumänien vom 01.12.2008 12:00");
}

TEST(GridPageRange, RoundsHalvesToEvenAndHoldsTheRange)
{
    struct Case {
        double in;
        std::int32_t out;
    };
    constexpr auto maxInt = std::numeric_limits<std::int32_t>::max();
    constexpr auto minInt = std::numeric_limits<std::int32_t>::min();
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2. Values outside the
    // 32-bit range, infinity among them, stop at its limits, and a NaN gives 0. In the last case
    // 2147483646.5 lies between an even and an odd number and goes down to the even one, without
    // touching the limit.
    const Case cases[] = {
        {0.5, 0},      {1.5, 2},      {2.5, 2},     {-0.5, 0},          {-1.5, -2},
        {2.4999, 2},   {2.5001, 3},   {-2.6, -3},   {1e20, maxInt},     {-1e20, minInt},
        {std::numeric_limits<double>::infinity(), maxInt}, {std::nan(""), 0}, {2147483646.5, 2147483646},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven32(c.in), c.out) << c.in;
}

TEST(GridPageRange, MarginsInDevicePixels)
{
    // A4 landscape at 600 dpi, margins 5/10/5/10 mm.
    const GridPageRange a4 = MakeGridPageRange(7016, 4961, 600, 600, PageMargins{});
    // 5 mm at 600 dpi are 5 * 600 / 25.4 = 118.11, so 118 pixels, and 10 mm are 236. The right
    // edge is 7016 - 118 = 6898 and the bottom edge 4961 - 236 = 4725.
    EXPECT_EQ(a4, (GridPageRange{0, 0, 118, 236, 6898, 4725, 0, 0, 7016, 4961}));

    // At 25.4 dpi a millimetre is a pixel, so the halves show: each value is rounded on its own,
    // right and bottom from the rounded page size.
    const GridPageRange halves = MakeGridPageRange(100.5, 50.5, 25.4, 25.4, PageMargins{2.5f, 3.5f, 0.5f, 1.5f});
    // The bottom edge shows the order of rounding: 50.5 becomes 50 and the margin 1.5 becomes 2,
    // which gives 48. Subtracting first and rounding once would give 49.
    EXPECT_EQ(halves, (GridPageRange{0, 0, 2, 4, 100, 48, 0, 0, 100, 50}));

    // x and y are converted each with its own resolution.
    const GridPageRange mixed = MakeGridPageRange(3300, 5100, 300, 600, PageMargins{});
    // At 300 dpi across, 5 mm are 59.06 pixels; at 600 dpi down, 10 mm are 236.22.
    EXPECT_EQ(mixed.printLeft, 59);
    EXPECT_EQ(mixed.printTop, 236);
    EXPECT_EQ(mixed.printRight, 3300 - 59);
    EXPECT_EQ(mixed.printBottom, 5100 - 236);
}

TEST(PageRows, CasesAtTheEdges)
{
    struct Case {
        const char* what;
        std::vector<double> heights;
        std::size_t first;
        double available;
        // First row, the row after the last one, and whether a shown row is left for a further
        // page.
        PageRows expected;
    };
    // A page holds at least one shown row if there is one, however little room it has; otherwise a
    // job would never get past a tall row. When no shown row is left, first and end both stand at
    // the row count and there is no further page.
    const Case cases[] = {
        {"rows that fit exactly", {10, 10, 10}, 0, 30, {0, 3, false}},
        {"one row too many", {10, 10, 10}, 0, 29, {0, 2, true}},
        {"second page", {10, 10, 10}, 2, 29, {2, 3, false}},
        {"hidden rows take no room", {10, 0, 0, 10, 10}, 0, 20, {0, 4, true}},
        {"leading hidden rows are skipped", {0, 0, 10}, 0, 5, {2, 3, false}},
        {"trailing hidden rows give no further page", {10, 0, 0}, 0, 10, {0, 3, false}},
        {"a row taller than the page still goes on one", {50, 10}, 0, 20, {0, 1, true}},
        {"no room at all: one row a page", {10, 10}, 0, -5, {0, 1, true}},
        {"empty table", {}, 0, 100, {0, 0, false}},
        {"only hidden rows", {0, 0}, 0, 100, {2, 2, false}},
        {"start beyond the end", {10, 10}, 7, 100, {2, 2, false}},
        {"a height that is not a number counts as hidden", {std::nan(""), 10}, 0, 100, {1, 2, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPageRows(c.heights, c.first, c.available), c.expected) << c.what;
}

TEST(PageRows, AJobPrintsEveryShownRowOnceAndCutsNone)
{
    // A long table with hidden rows here and there, paged as a print job pages it.
    std::vector<double> heights;
    // Rows 3, 10, 17 and so on are hidden, the others are 25 to 27 high. None is taller than the
    // page, so the sum of a page may never exceed the room here.
    for (int i = 0; i < 1000; ++i)
        heights.push_back(i % 7 == 3 ? 0.0 : 25.0 + (i % 3));
    const double available = 1054;
    std::vector<int> printed(heights.size(), 0);
    std::size_t next = 0;
    int pages = 0;
    for (bool more = true; more; ++pages) {
        // A page that did not advance would keep the loop going for ever. 1000 rows with at least
        // one row a page need no more than 1000 pages.
        ASSERT_LT(pages, 1000) << "the job does not end";
        const PageRows page = NextPageRows(heights, next, available);
        double used = 0;
        for (std::size_t r = page.first; r < page.end; ++r) {
            used += heights[r];
            printed[r] += heights[r] > 0 ? 1 : 0;
        }
        EXPECT_LE(used, available) << "page " << pages + 1;
        // The page is full: the next shown row would not have fitted.
        if (page.more) {
            // A page that reports more promises a shown row at or after its end, so this search
            // stops inside the vector.
            std::size_t following = page.end;
            while (heights[following] == 0)
                ++following;
            EXPECT_GT(used + heights[following], available) << "page " << pages + 1;
        }
        // The page may start later than asked, because hidden rows in front are skipped, but an
        // earlier start would print rows twice.
        EXPECT_GE(page.first, next);
        next = page.end;
        more = page.more;
    }
    for (std::size_t r = 0; r < heights.size(); ++r)
        EXPECT_EQ(printed[r], heights[r] > 0 ? 1 : 0) << "row " << r;
    EXPECT_EQ(next, heights.size());
}

TEST(PrintedGrid, ZoomAndFittingToTheWidth)
{
    const std::vector<int> twips = {2000, 996, 2424, 2472, 792, 840, 1548, 996, 972, 960, 800, 816}; // 15616
    // A twip is 1/1440 inch, so the 15616 twips of all columns take about 1626.7 pixels at 150
    // dpi.
    const double full = 15616 * 150 / 1440.0;

    // The arguments after the columns are title and row height in twips, the resolution across and
    // down, the zoom in percent and the width to fit. 1626.7 pixels fit into 2000, so the scale
    // stays 1, and a row is 240 * 300 / 1440 = 50 pixels high.
    const PrintedGridSize wide = MeasurePrintedGrid(twips, 650, 240, 150, 300, 100, 2000);
    EXPECT_DOUBLE_EQ(wide.scale, 1.0);
    EXPECT_DOUBLE_EQ(wide.columnWidths[0], 2000 * 150 / 1440.0);
    EXPECT_DOUBLE_EQ(wide.titleRowHeight, 650 * 300 / 1440.0); // rows along y
    EXPECT_DOUBLE_EQ(wide.rowHeight, 50.0);

    const PrintedGridSize half = MeasurePrintedGrid(twips, 650, 240, 150, 150, 50, 2000);
    EXPECT_DOUBLE_EQ(half.scale, 0.5);
    // 240 twips at 150 dpi are 25 pixels, halved by the zoom of 50 percent.
    EXPECT_DOUBLE_EQ(half.rowHeight, 12.5);

    // Wider than the print rectangle: everything shrinks until the columns fill its width.
    const PrintedGridSize narrow = MeasurePrintedGrid(twips, 650, 240, 150, 150, 100, full / 4);
    EXPECT_DOUBLE_EQ(narrow.scale, 0.25);
    EXPECT_NEAR(std::accumulate(narrow.columnWidths.begin(), narrow.columnWidths.end(), 0.0), full / 4, 1e-9);
    EXPECT_DOUBLE_EQ(narrow.rowHeight, 25.0 / 4);
    // A zoomed table that fits is not shrunk further.
    EXPECT_DOUBLE_EQ(MeasurePrintedGrid(twips, 650, 240, 150, 150, 25, full / 4).scale, 0.25);

    // Columns of width 0 stay 0; widths below 0 and a print width of 0 give no negative sizes.
    const std::vector<int> odd = {1440, 0, -500};
    // With no width to fill, the scale must still not turn a size negative.
    const PrintedGridSize none = MeasurePrintedGrid(odd, 650, 240, 96, 96, 100, 0);
    for (const double w : none.columnWidths)
        EXPECT_GE(w, 0.0);
    EXPECT_DOUBLE_EQ(none.columnWidths[1], 0.0);
    EXPECT_DOUBLE_EQ(MeasurePrintedGrid(odd, 650, 240, 96, 96, 100, 1000).columnWidths[0], 96.0);
}

TEST(PrintedGrid, QualityCodesGiveRisingResolutions)
{
    EXPECT_LT(QualityResolution(-1), QualityResolution(-2));
    EXPECT_LT(QualityResolution(-2), QualityResolution(-3));
    EXPECT_LT(QualityResolution(-3), QualityResolution(-4));
    // Codes outside -1 to -4 fall back to the resolution of -1, the lowest of the four.
    EXPECT_EQ(QualityResolution(0), QualityResolution(-1));
    EXPECT_EQ(QualityResolution(-99), QualityResolution(-1));
}

TEST(NumberBox, CorrectsOnEveryChange)
{
    struct Case {
        const char* text;
        int upper;
        const char* expectedText;
        int expectedValue;
    };
    // The limits 1 and upper are applied to the number as typed, before rounding: 0.9 is below 1,
    // so its text is replaced, though it would round to 1. A number within the limits keeps its
    // text, even with a blank or letters around it, and only the value is rounded, halves to even:
    // 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {
        {"25", 10, "10", 10},   {"0", 10, "1", 1},       {"", 10, "1", 1},        {"abc", 10, "1", 1},
        {"-3", 10, "1", 1},     {"10", 10, "10", 10},    {"3", 10, "3", 3},       {" 5", 10, " 5", 5},
        {"5x", 10, "5x", 5},    {"150", 100, "100", 100}, {"7", 100, "7", 7},     {"1e5", 100, "100", 100},
        {"2.5", 100, "2.5", 2}, {"3.5", 100, "3.5", 4},  {"0.9", 100, "1", 1},    {"100.4", 100, "100", 100},
    };
    for (const Case& c : cases) {
        const NumberBoxCorrection r = CorrectNumberBox(c.text, c.upper);
        EXPECT_EQ(r.text, c.expectedText) << '"' << c.text << '"';
        EXPECT_EQ(r.value, c.expectedValue) << '"' << c.text << '"';
    }
}
