// The coastline reader over any bytes: never a throw; what it returns is drawable. Every
// polyline lies within the points, in file order, with at least one point, finite
// coordinates and a bounding box that holds its points.

#include "fuzz_support.h"

#include "core/map/coastline.h"

#include <cmath>
#include <cstdint>

using namespace brisowell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Coastline c = CoastlineParse(fuzz::bytesOf(data, size));
    std::size_t next = 0;
    for (const CoastPolyline& p : c.polylines) {
        FUZZ_CHECK(p.count >= 1 && p.first == next && p.first + std::size_t{p.count} <= c.points.size());
        next = p.first + std::size_t{p.count};
        for (std::size_t i = p.first; i < next; ++i) {
            const GeoPoint& g = c.points[i];
            FUZZ_CHECK(std::isfinite(g.lon) && std::isfinite(g.lat));
            FUZZ_CHECK(g.lon >= p.minLon && g.lon <= p.maxLon && g.lat >= p.minLat && g.lat <= p.maxLat);
        }
    }
    FUZZ_CHECK(next == c.points.size());
    for (double e : c.extent)
        FUZZ_CHECK(std::isfinite(e));
    return 0;
}
