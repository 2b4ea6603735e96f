#include "core/map/barb_clearance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace brisowell {
namespace {

PixelRect grown(const PixelRect& r, double by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// Liang-Barsky: whether any part of the segment lies in the (closed) rectangle.
bool segmentMeets(const Segment& s, const PixelRect& r)
{
    // Beside the rectangle altogether: the usual case, settled without clipping.
    if (std::max(s.a.x, s.b.x) < r.left || std::min(s.a.x, s.b.x) > r.right || std::max(s.a.y, s.b.y) < r.top
        || std::min(s.a.y, s.b.y) > r.bottom)
        return false;
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.a.x - r.left, r.right - s.a.x, s.a.y - r.top, r.bottom - s.a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

double cross(const PixelPoint& o, const PixelPoint& a, const PixelPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(const PixelPoint& p, const std::array<PixelPoint, 3>& t)
{
    const double d1 = cross(t[0], t[1], p);
    const double d2 = cross(t[1], t[2], p);
    const double d3 = cross(t[2], t[0], p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A filled pennant meets the rectangle when an edge does, or when one lies wholly in the other.
bool triangleMeets(const std::array<PixelPoint, 3>& t, const PixelRect& r)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (segmentMeets({t[i], t[(i + 1) % 3]}, r))
            return true;
    return inTriangle({r.left, r.top}, t);
}

// The shifts tried: whole pixels along sixteen directions out to the reach, nearest first;
// vertical before sideways at the same distance. Every pixel of the square would find places
// a little nearer, at many times the cost for thousands of stations at every redraw.
const std::vector<PixelPoint>& shiftsByDistance()
{
    static const std::vector<PixelPoint> shifts = [] {
        std::vector<PixelPoint> all{{0, 0}};
        for (int step = 1; step <= kLabelReach; ++step)
            for (int k = 0; k < 16; ++k) {
                const double angle = k * std::numbers::pi / 8;
                const PixelPoint p{std::round(step * std::sin(angle)), std::round(-step * std::cos(angle))};
                if (std::find(all.begin(), all.end(), p) == all.end())
                    all.push_back(p);
            }
        std::stable_sort(all.begin(), all.end(), [](const PixelPoint& a, const PixelPoint& b) {
            const double da = a.x * a.x + a.y * a.y;
            const double db = b.x * b.x + b.y * b.y;
            if (da != db)
                return da < db;
            return std::fabs(a.x) < std::fabs(b.x);
        });
        return all;
    }();
    return shifts;
}

PixelRect shifted(const PixelRect& r, const PixelPoint& by)
{
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

bool coversAny(const PixelRect& r, std::span<const PixelRect> rects)
{
    return std::any_of(rects.begin(), rects.end(), [&r](const PixelRect& o) { return r.overlaps(o); });
}

} // namespace

bool BarbTouches(const WindBarb& barb, const PixelRect& rect, double clearance)
{
    const PixelRect r = grown(rect, clearance);
    // Most boxes lie wholly beside the barb: those need no look at its lines. The extent of a
    // straight staff has no width, so it is compared with its edges included.
    const PixelRect& e = barb.extent;
    if (barb.lines.empty() || r.right < e.left || e.right < r.left || r.bottom < e.top || e.bottom < r.top)
        return false;
    for (const Segment& s : barb.lines)
        if (segmentMeets(s, r))
            return true;
    for (const auto& flag : barb.flags)
        if (triangleMeets(flag, r))
            return true;
    return false;
}

PixelPoint ClearShift(const PixelRect& label, const LabelObstacles& o)
{
    // The boxes first: they cost less than the barb's lines.
    auto clear = [&](const PixelRect& r) {
        return !coversAny(r, o.hard) && !(o.barb && BarbTouches(*o.barb, r, kBarbClearance));
    };
    if (clear(label))
        return {};
    // A place clear of the pictures too is taken when it is hardly farther than the nearest
    // one clear of the barb alone: a label may cover a picture's margin rather than stray.
    const PixelPoint* nearest = nullptr;
    double limit = 0.0;
    for (const PixelPoint& s : shiftsByDistance()) {
        const double distance = s.x * s.x + s.y * s.y;
        if (nearest && distance > limit)
            break;
        const PixelRect r = shifted(label, s);
        if (!clear(r))
            continue;
        if (!nearest) {
            nearest = &s;
            limit = std::pow(std::sqrt(distance) + 6.0, 2);
        }
        if (!coversAny(r, o.soft))
            return s;
    }
    // Nothing within reach: a barb longer than any real wind draws; the label stays.
    return nearest ? *nearest : PixelPoint{};
}

} // namespace brisowell
