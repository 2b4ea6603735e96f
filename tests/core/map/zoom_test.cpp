/*
 * Checks the arithmetic behind choosing a map section: half-even rounding, the rectangle spanned
 * by a drag, and zooming by wheel steps. A drag passes through two stages: BandStartAt turns the
 * press position into a start point, and ZoomView combines that with the raw release position into
 * a view or nothing. Wheel sequences feed each resulting view into the next call, so an error in
 * one step carries on into the following ones. Views are written as left, top, right, bottom in
 * degrees.
 */
#include "core/common/round_half_even.h"
#include "core/map/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace brisowell;

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {5.4, 5}, {6.6, 7}, {-6.6, -7}};
    // -0.5 may come back as negative zero; == treats that as equal to 0, so the sign of a zero
    // result is not pinned down.
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(RubberBand, StartRoundsTheLongitudeOnlyAndTheCornerBoth)
{
    EXPECT_EQ(BandStartAt(5.4, 52.3), (GeoPoint{5, 52.3}));
    // 6.5 and 52.5 are both halves: the longitude goes to the even 6, while the latitude must come
    // back unrounded.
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
    // The width counts from the rounded start longitude: 5.4 becomes 5, so a release at 6.1 spans
    // 1.1 degrees and passes, while 5.6 becomes 6 and leaves at most 0.4 at 6.4. The height counts
    // between unrounded latitudes: 52.3 to 51.4 is 0.9 and fails, although the rounded 52 and 51
    // lie a whole degree apart.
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
    // These positions exceed the range of a 32-bit integer; the rounded edges must stop at its
    // limits instead of overflowing.
    const auto view = ZoomView(BandStartAt(0, 0), 1e30, -1e30);
    // Ends the test here if there is no view, because the lines below dereference the optional.
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->ViewRight, 2147483647);
    EXPECT_EQ(view->ViewBottom, -2147483648);
}

} // namespace

namespace {

// Pointer positions on a surface times sequences of notches: after every notch the place that
// was under the pointer before it is under it again, whatever the limits did to the step.
TEST(WheelZoomView, ThePlaceUnderThePointerStaysUnderIt)
{
    struct Surface {
        double width;
        double height;
        bool proportional;
        const char* why;
    };
    const Surface surfaces[] = {
        {800, 600, true, "wider than the view: margins left and right"},
        {500, 700, true, "taller than the view: margins above and below"},
        {640, 480, false, "stretched to the surface"},
    };
    struct Pointer {
        double fx; // share of the surface's width and height
        double fy;
        const char* why;
    };
    const Pointer pointers[] = {
        {0.5, 0.5, "centre"},
        {0.0, 0.0, "top-left pixel"},
        {0.999, 0.999, "bottom-right pixel"},
        {0.002, 0.5, "at the left edge"},
        {0.5, 0.998, "at the bottom edge"},
        {0.03, 0.97, "in a corner, in the margin of a proportional view"},
        {0.31, 0.77, "off-centre"},
    };
    struct Sequence {
        std::vector<int> notches;
        const char* why;
    };
    // The row starting with 12 runs into the limits midway: twelve steps leave 20 x 0.8^12, about
    // 1.37 degrees of height, the next leaves 1.10, and the one after would give 0.88 but stops at
    // 1. Two steps out give 1.56, three in stop at 1 again, and twenty out end at 20.
    const Sequence sequences[] = {
        {{1, 1, 1, 1}, "four notches in"},
        {{4, -4}, "in and out again"},
        {{-1, -3}, "out of the full view: nothing to do"},
        {{2, -1, -1, -1, -1}, "out beyond the full view's size: the last step shrinks"},
        {{30}, "far in: the shorter side stops at one degree"},
        {{12, 1, 1, -2, 3, -20}, "deep in, to and fro, out to the full size"},
        {{1, -1, 1, 1, -1, 2, -3, 5}, "single notches both ways"},
    };
    for (const Surface& surface : surfaces) {
        for (const Pointer& pointer : pointers) {
            for (const Sequence& sequence : sequences) {
                SCOPED_TRACE(std::string(surface.why) + " / " + pointer.why + " / " + sequence.why);
                const double x = pointer.fx * surface.width;
                const double y = pointer.fy * surface.height;
                auto projection = [&surface](const MapView& v) {
                    return surface.proportional ? MapProjection::Proportional(v, surface.width, surface.height)
                                                : MapProjection(v, surface.width, surface.height);
                };
                MapView view = kFullView;
                for (int notches : sequence.notches) {
                    // Must be read from the view before the notch: taken from the new view, it
                    // would map back to x and y whatever the zoom did.
                    const GeoPoint at = projection(view).toMap(x, y);
                    view = WheelZoomView(view, at.lon, at.lat, notches);
                    const PixelPoint again = projection(view).toPixel(at);
                    EXPECT_NEAR(again.x, x, 0.01);
                    EXPECT_NEAR(again.y, y, 0.01);
                    const double spanX = std::fabs(view.ViewRight - view.ViewLeft);
                    const double spanY = std::fabs(view.ViewTop - view.ViewBottom);
                    EXPECT_GE(std::min(spanX, spanY), 1.0 - 1e-9);
                    // Only the extent is bounded by the full view's 27 x 20 degrees. The position
                    // is not: keeping the pointer's place fixed can push an edge past the full
                    // view, as the right edge 21.625 in StepsAndLimits shows.
                    EXPECT_LE(spanX, 27.0 + 1e-9);
                    EXPECT_LE(spanY, 20.0 + 1e-9);
                }
            }
        }
    }
}

TEST(WheelZoomView, StepsAndLimits)
{
    struct Case {
        MapView view;
        GeoPoint pointer;
        int steps;
        MapView expected;
        const char* why;
    };
    // A limit shortens the step for both axes alike. Four steps on a two-degree square would leave
    // 2 x 0.8^4 = 0.82 degrees, so the factor becomes 0.5 instead; the pointer at 8.2 lies 0.2
    // from the left edge and ends up 0.1 from it, giving 8.1 to 9.1.
    const Case cases[] = {
        {kFullView, {6.5, 50}, 1, {-4.3, 58, 17.3, 42}, "four fifths of 27 x 20, around the centre"},
        {kFullView, {-7, 60}, 1, {-7, 60, 14.6, 44}, "the top-left corner stays where it is"},
        {{5, 52, 13, 48}, {9, 50}, -1, {4, 52.5, 14, 47.5}, "out: the extent grows by a quarter"},
        {{-4.3, 58, 17.3, 42}, {6.5, 50}, -1, kFullView, "back out the way it came: the full view itself"},
        {{-4.3, 58, 17.3, 42}, {0, 50}, -2, {-5.375, 60, 21.625, 40}, "out no further than the full view's size"},
        {kFullView, {6.5, 50}, -3, kFullView, "no further out than the full view"},
        {{8, 51, 9, 50}, {8.5, 50.5}, 1, {8, 51, 9, 50}, "one degree square: no deeper"},
        {{8, 52, 10, 50}, {8.2, 51.8}, 4, {8.1, 51.9, 9.1, 50.9}, "two degrees become one, about the pointer"},
        {{5, 52, 13, 48}, {9, 50}, 0, {5, 52, 13, 48}, "no step, no change"},
        {{13, 48, 5, 52}, {9, 50}, 1, {12.2, 48.4, 5.8, 51.6}, "a mirrored view stays mirrored"},
        {{5, 52, 13, 48}, {std::nan(""), 50}, 1, {5.8, 51.6, 12.2, 48.4}, "no pointer: about the centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const MapView v = WheelZoomView(c.view, c.pointer.lon, c.pointer.lat, c.steps);
        EXPECT_NEAR(v.ViewLeft, c.expected.ViewLeft, 1e-9);
        EXPECT_NEAR(v.ViewTop, c.expected.ViewTop, 1e-9);
        EXPECT_NEAR(v.ViewRight, c.expected.ViewRight, 1e-9);
        EXPECT_NEAR(v.ViewBottom, c.expected.ViewBottom, 1e-9);
    }
}

TEST(WheelZoomView, AsManyStepsOutAsInGiveTheFullViewBack)
{
    // Thirteen is the deepest count the one-degree limit leaves alone: 20 x 0.8^13 is about 1.10,
    // one more step would be 0.88.
    for (int steps : {1, 4, 9, 13}) {
        SCOPED_TRACE(steps);
        const MapView in = WheelZoomView(kFullView, 6.3667, 54.1333, steps);
        // Compared with == and not within a tolerance, so rounding residue from the way in and out
        // must not survive in the result.
        EXPECT_EQ(WheelZoomView(in, 6.3667, 54.1333, -steps), kFullView);
    }
}

} // namespace
