// The coastline reader over any bytes: never a throw; what it returns is drawable. Every
// polyline lies within the points, in file order, with at least one point, and every
// coordinate is within 1000 degrees.

#include "fuzz_support.h"

#include "core/map/coastline.h"

#include <cmath>
#include <cstdint>

using namespace brisowell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Coastline c = CoastlineParse(fuzz::bytesOf(data, size));
    std::size_t next = 0;
    for (std::size_t k = 0; k < c.polylines.size(); ++k) {
        FUZZ_CHECK(c.polylines[k].first == next);
        const auto points = c.pointsOf(k);
        FUZZ_CHECK(!points.empty());
        next += points.size();
        for (const CoastPoint& p : points)
            FUZZ_CHECK(std::fabs(p.lon()) <= 1000 && std::fabs(p.lat()) <= 1000);
    }
    FUZZ_CHECK(next == c.points.size());
    for (double e : c.extent)
        FUZZ_CHECK(std::isfinite(e));
    return 0;
}
