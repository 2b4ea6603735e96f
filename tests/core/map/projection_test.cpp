/*
 * Checks the conversion between degrees and pixels in both directions, for a view stretched over
 * the surface and for one widened by Proportional to keep its shape. A view is given as left, top,
 * right, bottom, and its left top corner lands on pixel (0, 0). The last tests feed it mirrored
 * views and views or surfaces of no size.
 */
#include "core/map/map_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace brisowell;

namespace {

TEST(MapProjection, FullViewPutsItsCornersAndCentreInPlace)
{
    // 27 by 20 degrees on 540 by 400 pixels are 20 pixels a degree, so longitude 6.5 lies 13.5
    // degrees from the left, at 270.
    const MapProjection p(kFullView, 540, 400);
    EXPECT_EQ(p.toPixel(-7, 60), (PixelPoint{0, 0}));
    EXPECT_EQ(p.toPixel(20, 40), (PixelPoint{540, 400}));
    EXPECT_EQ(p.toPixel(6.5, 50), (PixelPoint{270, 200}));
    EXPECT_EQ(p.toPixel(20, 60), (PixelPoint{540, 0}));
}

TEST(MapProjection, WiderSurfaceStretchesOnlyHorizontally)
{
    const MapProjection narrow(kFullView, 540, 400);
    // The plain constructor scales each axis by itself: longitude 8 moves from 300 to 600 while
    // latitude 47 stays at 260.
    const MapProjection wide(kFullView, 1080, 400);
    EXPECT_EQ(wide.toPixel(8.0, 47.0).x, 2 * narrow.toPixel(8.0, 47.0).x);
    EXPECT_EQ(wide.toPixel(8.0, 47.0).y, narrow.toPixel(8.0, 47.0).y);
    EXPECT_EQ(wide.toPixel(20, 40), (PixelPoint{1080, 400}));
}

TEST(MapProjection, ProportionalWidensTheViewToTheSurfaceShape)
{
    struct Case {
        MapView view;
        double width, height;
        double left, top, right, bottom; // the extent shown
        const char* why;
    };
    // The smaller of the two scales applies to both axes and the other axis gains degrees around
    // its centre. On 1080 by 400 that is 20 pixels a degree, so 54 degrees of longitude around 6.5
    // run from -20.5 to 33.5.
    const Case cases[] = {
        {kFullView, 540, 400, -7, 60, 20, 40, "20 pixels a degree both ways: the view itself"},
        {kFullView, 1080, 400, -20.5, 60, 33.5, 40, "a wide window shows more longitude, centred"},
        {kFullView, 540, 800, -7, 70, 20, 30, "a tall window shows more latitude"},
        {MapView{5, 52, 13, 48}, 400, 400, 5, 54, 13, 46, "a zoomed view widened the same way"},
        {MapView{20, 40, -7, 60}, 1080, 400, 33.5, 40, -20.5, 60, "a mirrored view stays mirrored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const MapProjection p = MapProjection::Proportional(c.view, c.width, c.height);
        EXPECT_DOUBLE_EQ(p.left(), c.left);
        EXPECT_DOUBLE_EQ(p.top(), c.top);
        EXPECT_DOUBLE_EQ(p.right(), c.right);
        EXPECT_DOUBLE_EQ(p.bottom(), c.bottom);
        // The view asked for is kept; only the edges report the widened extent.
        EXPECT_EQ(p.view(), c.view);
        // A degree is as wide as it is high, and the centre of the view stays in the centre.
        const PixelPoint a = p.toPixel(c.view.ViewLeft, c.view.ViewTop);
        const PixelPoint b = p.toPixel(c.view.ViewRight, c.view.ViewBottom);
        EXPECT_NEAR(std::fabs(b.x - a.x) / std::abs(c.view.ViewRight - c.view.ViewLeft),
                    std::fabs(b.y - a.y) / std::abs(c.view.ViewBottom - c.view.ViewTop), 1e-9);
        EXPECT_NEAR((a.x + b.x) / 2, c.width / 2, 1e-9);
        EXPECT_NEAR((a.y + b.y) / 2, c.height / 2, 1e-9);
    }
    // An empty surface falls back to the plain projection instead of dividing by 0.
    EXPECT_DOUBLE_EQ(MapProjection::Proportional(kFullView, 0, 400).left(), -7);
}

TEST(MapProjection, MousePositionsTurnBackIntoDegrees)
{
    // 100 pixels a degree both ways, so pixel 350 is 3.5 degrees right of 5 and pixel 100 one
    // degree below 52.
    const MapProjection p(MapView{5, 52, 13, 48}, 800, 400);
    EXPECT_EQ(p.toMap(0, 0), (GeoPoint{5, 52}));
    EXPECT_EQ(p.toMap(800, 400), (GeoPoint{13, 48}));
    EXPECT_EQ(p.toMap(350, 100), (GeoPoint{8.5, 51}));
    EXPECT_EQ(p.toPixel(p.toMap(350, 100)), (PixelPoint{350, 100}));
}

TEST(MapProjection, MirroredViewFlipsTheAxes)
{
    // Left is greater than right and top less than bottom, so both spans are negative and must
    // keep their sign.
    const MapProjection p(MapView{13, 48, 5, 52}, 800, 400);
    EXPECT_EQ(p.toPixel(13, 48), (PixelPoint{0, 0}));
    EXPECT_EQ(p.toPixel(5, 52), (PixelPoint{800, 400}));
}

TEST(MapProjection, EmptyAxisOrSurfaceGivesFiniteNumbers)
{
    // A span of 0 degrees would divide by 0 in toPixel, a surface of 0 pixels in toMap. Both
    // answer with the corner at the left top instead.
    const MapProjection flat(MapView{5, 50, 5, 50}, 800, 400);
    EXPECT_EQ(flat.toPixel(8, 47), (PixelPoint{0, 0}));
    EXPECT_EQ(flat.toMap(100, 100), (GeoPoint{5, 50}));
    const MapProjection empty(kFullView, 0, 0);
    EXPECT_EQ(empty.toMap(10, 10), (GeoPoint{-7, 60}));
}

} // namespace
