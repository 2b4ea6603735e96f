#include "core/common/round_half_even.h"
#include "core/map/zoom.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace brisowell;

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {5.4, 5}, {6.6, 7}, {-6.6, -7}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(RubberBand, StartRoundsTheLongitudeOnlyAndTheCornerBoth)
{
    EXPECT_EQ(BandStartAt(5.4, 52.3), (GeoPoint{5, 52.3}));
    EXPECT_EQ(BandStartAt(6.5, 52.5), (GeoPoint{6, 52.5}));
    EXPECT_EQ(BandCornerAt(12.7, 47.6), (GeoPoint{13, 48}));
    EXPECT_EQ(BandCornerAt(7.5, 46.5), (GeoPoint{8, 46}));
}

TEST(ZoomView, DragsOfAtLeastOneDegreeZoomToTheRoundedRectangle)
{
    struct Case {
        const char* name;
        GeoPoint press;
        GeoPoint release;
        std::optional<MapView> view;
    };
    const std::vector<Case> cases = {
        {"across Germany", {5.4, 52.3}, {12.7, 47.6}, MapView{5, 52, 13, 48}},
        {"start longitude rounds down", {5.4, 52.3}, {6.1, 50.0}, MapView{5, 52, 6, 50}},
        {"start longitude rounds up: too narrow", {5.6, 52.3}, {6.4, 50.0}, std::nullopt},
        {"too low", {5.0, 52.3}, {9.0, 51.4}, std::nullopt},
        {"exactly one degree of latitude", {5.0, 52.3}, {9.0, 51.3}, MapView{5, 52, 9, 51}},
        // Both latitudes round to 50 although the drag spans a whole degree: no empty view.
        {"latitudes round together", {5.0, 50.5}, {9.0, 49.5}, std::nullopt},
        {"leftward and upward", {12.7, 47.6}, {5.4, 52.3}, MapView{5, 52, 13, 48}},
        {"leftward", {12.7, 52.3}, {5.4, 47.6}, MapView{5, 52, 13, 48}},
        {"upward", {5.4, 47.6}, {12.7, 52.3}, MapView{5, 52, 13, 48}},
        {"beyond the full view", {15.2, 45.0}, {31.0, 30.2}, MapView{15, 45, 31, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoPoint start = BandStartAt(c.press.lon, c.press.lat);
        EXPECT_EQ(ZoomView(start, c.release.lon, c.release.lat), c.view);
    }
}

TEST(ZoomView, FarOffPositionsStayWithinTheViewFields)
{
    const auto view = ZoomView(BandStartAt(0, 0), 1e30, -1e30);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->ViewRight, 2147483647);
    EXPECT_EQ(view->ViewBottom, -2147483648);
}

} // namespace

namespace {

TEST(WheelZoomView, StepsAroundThePointerDownToOneDegree)
{
    struct Case {
        MapView view;
        GeoPoint pointer;
        int steps;
        MapView expected;
        const char* why;
    };
    const Case cases[] = {
        {kFullView, {6.5, 50}, 1, {-4, 58, 18, 42}, "four fifths of 27 x 20, around the centre"},
        {kFullView, {-7, 60}, 1, {-7, 60, 15, 44}, "the top-left corner stays where it is"},
        {kFullView, {20, 40}, 2, {2, 53, 20, 40}, "two steps at the bottom-right corner"},
        {{5, 52, 13, 48}, {9, 50}, -1, {4, 52, 14, 47}, "out: the extent grows by a quarter"},
        {{-4, 58, 18, 42}, {6.5, 50}, -1, kFullView, "out as far as the full view: the full view"},
        {kFullView, {6.5, 50}, -3, kFullView, "no further out than the full view"},
        {{8, 51, 9, 50}, {8.5, 50.5}, 1, {8, 51, 9, 50}, "one degree square: no deeper"},
        {{8, 52, 10, 50}, {8.2, 51.8}, 3, {8, 52, 9, 51}, "two degrees become one, pointer kept inside"},
        {{5, 52, 13, 48}, {9, 50}, 0, {5, 52, 13, 48}, "no step, no change"},
        {{5, 52, 13, 48}, {40, -10}, 1, {7, 51, 13, 48}, "a pointer beyond the view counts as at its edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WheelZoomView(c.view, c.pointer.lon, c.pointer.lat, c.steps), c.expected);
    }
}

TEST(WheelZoomView, ManyStepsEndAtOneDegreeSquareAroundThePointer)
{
    const MapView v = WheelZoomView(kFullView, 8.3, 49.6, 40);
    EXPECT_EQ(v.ViewRight - v.ViewLeft, 1);
    EXPECT_EQ(v.ViewTop - v.ViewBottom, 1);
    EXPECT_LE(v.ViewLeft, 8.3);
    EXPECT_GE(v.ViewRight, 8.3);
    EXPECT_LE(v.ViewBottom, 49.6);
    EXPECT_GE(v.ViewTop, 49.6);
    EXPECT_EQ(WheelZoomView(v, 8.3, 49.6, -40), kFullView);
}

} // namespace
