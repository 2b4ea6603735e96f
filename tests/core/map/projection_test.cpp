#include "core/map/map_view.h"

#include <gtest/gtest.h>

using namespace brisowell;

namespace {

TEST(MapProjection, FullViewPutsItsCornersAndCentreInPlace)
{
    const MapProjection p(kFullView, 540, 400);
    EXPECT_EQ(p.toPixel(-7, 60), (PixelPoint{0, 0}));
    EXPECT_EQ(p.toPixel(20, 40), (PixelPoint{540, 400}));
    EXPECT_EQ(p.toPixel(6.5, 50), (PixelPoint{270, 200}));
    EXPECT_EQ(p.toPixel(20, 60), (PixelPoint{540, 0}));
}

TEST(MapProjection, WiderSurfaceStretchesOnlyHorizontally)
{
    const MapProjection narrow(kFullView, 540, 400);
    const MapProjection wide(kFullView, 1080, 400);
    EXPECT_EQ(wide.toPixel(8.0, 47.0).x, 2 * narrow.toPixel(8.0, 47.0).x);
    EXPECT_EQ(wide.toPixel(8.0, 47.0).y, narrow.toPixel(8.0, 47.0).y);
    EXPECT_EQ(wide.toPixel(20, 40), (PixelPoint{1080, 400}));
}

TEST(MapProjection, MousePositionsTurnBackIntoDegrees)
{
    const MapProjection p(MapView{5, 52, 13, 48}, 800, 400);
    EXPECT_EQ(p.toMap(0, 0), (GeoPoint{5, 52}));
    EXPECT_EQ(p.toMap(800, 400), (GeoPoint{13, 48}));
    EXPECT_EQ(p.toMap(350, 100), (GeoPoint{8.5, 51}));
    EXPECT_EQ(p.toPixel(p.toMap(350, 100)), (PixelPoint{350, 100}));
}

TEST(MapProjection, MirroredViewFlipsTheAxes)
{
    const MapProjection p(MapView{13, 48, 5, 52}, 800, 400);
    EXPECT_EQ(p.toPixel(13, 48), (PixelPoint{0, 0}));
    EXPECT_EQ(p.toPixel(5, 52), (PixelPoint{800, 400}));
}

TEST(MapProjection, EmptyAxisOrSurfaceGivesFiniteNumbers)
{
    const MapProjection flat(MapView{5, 50, 5, 50}, 800, 400);
    EXPECT_EQ(flat.toPixel(8, 47), (PixelPoint{0, 0}));
    EXPECT_EQ(flat.toMap(100, 100), (GeoPoint{5, 50}));
    const MapProjection empty(kFullView, 0, 0);
    EXPECT_EQ(empty.toMap(10, 10), (GeoPoint{-7, 60}));
}

} // namespace
