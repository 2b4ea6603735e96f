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
    return MapView{static_cast<double>(std::min(startLon, endLon)), static_cast<double>(std::max(startLat, endLat)),
                   static_cast<double>(std::max(startLon, endLon)), static_cast<double>(std::min(startLat, endLat))};
}

MapView WheelZoomView(const MapView& view, double lon, double lat, int steps)
{
    constexpr double kStep = 0.8;
    const double spanX = std::fabs(view.ViewRight - view.ViewLeft);
    const double spanY = std::fabs(view.ViewTop - view.ViewBottom);
    const double fullX = kFullView.ViewRight - kFullView.ViewLeft;
    const double fullY = kFullView.ViewTop - kFullView.ViewBottom;
    if (steps == 0 || !(spanX > 0) || !(spanY > 0) || !std::isfinite(spanX) || !std::isfinite(spanY))
        return view;
    // One factor for both axes: a view scaled evenly about a point keeps that point on the
    // same pixel, whether the projection stretches the view or widens it to the surface.
    double factor = std::pow(kStep, std::clamp(steps, -100, 100));
    // The limits scale the factor, never one axis alone, so the pointer stays put there too.
    factor = std::max(factor, 1.0 / std::min(spanX, spanY));
    factor = std::min(factor, std::min(fullX / spanX, fullY / spanY));
    // Already as deep or as far out as it goes (the factor may also point the wrong way when
    // a dragged view lies beyond a limit: then the view stays as it is).
    if ((steps > 0 && !(factor < 1.0)) || (steps < 0 && !(factor > 1.0)))
        return view;
    if (!std::isfinite(lon) || !std::isfinite(lat)) {
        lon = (view.ViewLeft + view.ViewRight) / 2;
        lat = (view.ViewTop + view.ViewBottom) / 2;
    }
    const MapView scaled{lon + (view.ViewLeft - lon) * factor, lat + (view.ViewTop - lat) * factor,
                         lon + (view.ViewRight - lon) * factor, lat + (view.ViewBottom - lat) * factor};
    // Back out the way it came in ends on the full view itself, not on a view that differs
    // from it by rounding only (the window tells a zoomed map by its difference).
    constexpr double kSame = 1e-9;
    if (std::fabs(scaled.ViewLeft - kFullView.ViewLeft) < kSame && std::fabs(scaled.ViewTop - kFullView.ViewTop) < kSame
        && std::fabs(scaled.ViewRight - kFullView.ViewRight) < kSame
        && std::fabs(scaled.ViewBottom - kFullView.ViewBottom) < kSame)
        return kFullView;
    return scaled;
}

} // namespace brisowell
