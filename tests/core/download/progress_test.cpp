#include "core/download/progress.h"

#include <gtest/gtest.h>

using namespace brisowell;

// The rate of the status text and of brisowell-fetch: kilobytes a second, two decimals.
TEST(Progress, RateText)
{
    EXPECT_EQ(RateText(TransferRate(20480, 4)), "5.00");
    EXPECT_EQ(RateText(TransferRate(100, 0)), "0.00") << "before a whole second has passed";
    EXPECT_EQ(RateText(12.345, ','), "12,35") << "the language's decimal separator";
    EXPECT_EQ(RateText(0.004), "0.00");
}

TEST(Progress, BarGeometry)
{
    struct Case {
        std::int64_t value, minimum, maximum;
        int width;
        bool drawn;
        int percent, barWidth;
    };
    // The bar fills the width less 2, so a width of 502 leaves 500: 1 percent is 5 and 50 percent
    // is 250. The width follows the rounded percentage, so 1.5 percent is drawn as 2 percent,
    // which is 10.
    const Case cases[] = {
        {100, 0, 10000, 502, true, 1, 5},    // 1 %
        {5000, 0, 10000, 502, true, 50, 250},
        {10000, 0, 10000, 502, true, 100, 500},
        {0, 0, 10000, 502, true, 0, 0},
        {50, 0, 10000, 502, true, 0, 0},     // 0.5 % rounds to the even 0
        {150, 0, 10000, 502, true, 2, 10},   // 1.5 % rounds to the even 2
        {10001, 0, 10000, 502, false, 0, 0}, // more than announced: nothing drawn
        {-1, 0, 10000, 502, false, 0, 0},
        {5, 0, 0, 502, false, 0, 0},         // no length announced
    };
    for (const auto& c : cases) {
        const auto bar = ProgressBarFor(c.value, c.minimum, c.maximum, c.width);
        ASSERT_EQ(bar.has_value(), c.drawn) << c.value;
        if (bar) {
            EXPECT_EQ(bar->percent, c.percent) << c.value;
            EXPECT_EQ(bar->barWidth, c.barWidth) << c.value;
        }
    }
}
