#pragma once

#include "core/map/station_model.h"

#include <span>

namespace brisowell {

// Keeping the station model's labels off its wind barb. The barb points to where the wind
// comes from, so in some direction it runs through the place of every label: an easterly
// wind through the tendency, a north-westerly one through the temperature. A label the barb
// would cross moves to the nearest place where it stays clear of the barb, of the circle and
// of the labels already placed, and where it can, of the model's pictures as well.

// Pixels kept free between a label's box and the barb's lines: the lines are a pixel wide,
// smoothed over the next, and the model is drawn at whole pixels.
inline constexpr double kBarbClearance = 1.5;
// How far a label may move from its place at most, in each direction.
inline constexpr int kLabelReach = 40;

// Whether the barb's staff, barbs or pennants come within `clearance` of the rectangle.
bool BarbTouches(const WindBarb& barb, const PixelRect& rect, double clearance);

// What a label must not cover, around the station at (0, 0).
struct LabelObstacles {
    const WindBarb* barb = nullptr;
    std::span<const PixelRect> hard;  // the circle, the labels placed before
    std::span<const PixelRect> soft;  // the pictures: avoided when a place clear of them is near
};

// The shift (dx, dy) that puts the label's box where it covers nothing of the obstacles,
// (0, 0) when it may stay. The nearest place wins; among equally near ones a shift up or
// down before one sideways, so the label keeps its column beside the others.
PixelPoint ClearShift(const PixelRect& label, const LabelObstacles& obstacles);

} // namespace brisowell
