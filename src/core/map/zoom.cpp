#include "core/map/zoom.h"

#include "core/common/round_half_even.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace brisowell {
namespace {

// Whole degrees as a view field; positions far outside any map are held at the field's limits.
std::int32_t wholeDegrees(double v)
{
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    const double r = RoundHalfEven(v);
    if (std::isnan(r))
        return 0;
    return static_cast<std::int32_t>(std::clamp(r, low, high));
}

} // namespace

GeoPoint BandStartAt(double lon, double lat) { return {static_cast<double>(wholeDegrees(lon)), lat}; }

GeoPoint BandCornerAt(double lon, double lat)
{
    return {static_cast<double>(wholeDegrees(lon)), static_cast<double>(wholeDegrees(lat))};
}

std::optional<MapView> ZoomView(const GeoPoint& bandStart, double lon, double lat)
{
    if (!(std::fabs(bandStart.lon - lon) >= 1.0) || !(std::fabs(bandStart.lat - lat) >= 1.0))
        return std::nullopt;
    const std::int32_t startLon = wholeDegrees(bandStart.lon);
    const std::int32_t startLat = wholeDegrees(bandStart.lat);
    const std::int32_t endLon = wholeDegrees(lon);
    const std::int32_t endLat = wholeDegrees(lat);
    if (startLon == endLon || startLat == endLat)
        return std::nullopt;
    return MapView{std::min(startLon, endLon), std::max(startLat, endLat), std::max(startLon, endLon),
                   std::min(startLat, endLat)};
}

MapView WheelZoomView(const MapView& view, double lon, double lat, int steps)
{
    constexpr double kStep = 0.8;
    const std::int64_t fullX = static_cast<std::int64_t>(kFullView.ViewRight) - kFullView.ViewLeft;
    const std::int64_t fullY = static_cast<std::int64_t>(kFullView.ViewTop) - kFullView.ViewBottom;
    MapView v = view;
    steps = std::clamp(steps, -100, 100);
    for (; steps != 0; steps += steps > 0 ? -1 : 1) {
        const std::int64_t spanX = std::llabs(static_cast<std::int64_t>(v.ViewRight) - v.ViewLeft);
        const std::int64_t spanY = std::llabs(static_cast<std::int64_t>(v.ViewTop) - v.ViewBottom);
        std::int64_t newX = 0;
        std::int64_t newY = 0;
        if (steps > 0) {
            auto smaller = [](std::int64_t span) {
                return std::max<std::int64_t>(1, std::min<std::int64_t>(
                                                     span - 1, static_cast<std::int64_t>(RoundHalfEven(span * kStep))));
            };
            newX = smaller(spanX);
            newY = smaller(spanY);
        } else {
            auto larger = [](std::int64_t span) {
                return std::max<std::int64_t>(span + 1, static_cast<std::int64_t>(RoundHalfEven(span / kStep)));
            };
            newX = larger(spanX);
            newY = larger(spanY);
            if (newX >= fullX || newY >= fullY)
                return kFullView;
        }
        if (newX == spanX && newY == spanY)
            break; // one degree square: as deep as it goes
        // Where the pointer stands in the view, 0 at the left or top edge, 1 at the other.
        auto share = [](double at, double from, double to) {
            const double s = to == from ? 0.5 : (at - from) / (to - from);
            return std::isfinite(s) ? std::clamp(s, 0.0, 1.0) : 0.5;
        };
        const double fx = share(lon, v.ViewLeft, v.ViewRight);
        const double fy = share(lat, v.ViewTop, v.ViewBottom);
        const double dirX = v.ViewRight >= v.ViewLeft ? 1.0 : -1.0;
        const double dirY = v.ViewBottom <= v.ViewTop ? -1.0 : 1.0;
        const double atX = v.ViewLeft + fx * (static_cast<double>(v.ViewRight) - v.ViewLeft);
        const double atY = v.ViewTop + fy * (static_cast<double>(v.ViewBottom) - v.ViewTop);
        const std::int32_t left = wholeDegrees(atX - dirX * fx * static_cast<double>(newX));
        const std::int32_t top = wholeDegrees(atY - dirY * fy * static_cast<double>(newY));
        v = MapView{left, top, wholeDegrees(left + dirX * static_cast<double>(newX)),
                    wholeDegrees(top + dirY * static_cast<double>(newY))};
    }
    return v;
}

} // namespace brisowell
