#include "core/map/zoom.h"

#include "core/map/round_half_even.h"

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

} // namespace brisowell
