#pragma once

#include "core/map/map_view.h"

#include <optional>

namespace brisowell {

// The zoom by a dragged rectangle. All rounding is to the nearest whole degree, halves to
// the even neighbour.

// The corner where a drag starts: longitude rounded, latitude as pressed.
GeoPoint BandStartAt(double lon, double lat);
// The moving corner of the rubber band: both coordinates rounded, so it moves in whole degrees.
GeoPoint BandCornerAt(double lon, double lat);

// The view a drag from bandStart released at (lon, lat) zooms to, or nullopt when the drag
// spans less than one degree in either direction (measured to the unrounded release point),
// or when its rounded latitudes coincide (a drag from 50.5 to 49.5 rounds both to 50).
// A drag to the left or upward gives the same view as the drag the other way: the view is
// always the rectangle between the two corners, west on the left and north at the top.
std::optional<MapView> ZoomView(const GeoPoint& bandStart, double lon, double lat);

// The mouse wheel: steps > 0 zoom in around the pointer at (lon, lat), steps < 0 out. Each
// step scales the view by four fifths (or five fourths) about the pointer, so the place under
// the pointer stays under it. The view's shorter side goes no lower than one degree and
// neither side grows beyond the full view's; at those limits the step shrinks, still about
// the pointer. Zooming out as many steps as went in at the same place gives the view back.
MapView WheelZoomView(const MapView& view, double lon, double lat, int steps);

} // namespace brisowell
