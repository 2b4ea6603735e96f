#pragma once

#include "core/common/error.h"
#include "core/map/map_colour.h"
#include "core/map/map_view.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// One point of the coastline in millionths of a degree. Four bytes a coordinate keep a
// file of short lines within a small multiple of its size, and the conversion back is exact
// for every coordinate written with up to six decimals (the shipped file has four): the
// double it gives is the one the text reads as.
struct CoastPoint {
    std::int32_t lonMicro = 0;
    std::int32_t latMicro = 0;

    double lon() const { return lonMicro / 1e6; }
    double lat() const { return latMicro / 1e6; }
    operator GeoPoint() const { return {lon(), lat()}; }
    bool operator==(const CoastPoint&) const = default;
};

// One polyline of the coastline file: its kind code and where its points begin. Its points
// run to the next polyline's first point (the last one's to the end); it has at least one.
struct CoastPolyline {
    std::uint32_t first = 0;
    std::int16_t kindCode = 0;
};

// The coastline file in memory. A damaged file yields what was read before the damage and
// the description of the fault; the map then draws that part and tells the user.
struct Coastline {
    std::array<double, 4> extent{}; // read and otherwise unused: the view decides what is shown
    std::vector<CoastPoint> points;
    std::vector<CoastPolyline> polylines;
    std::optional<Fault> fault; // none when the whole file was read

    bool complete() const { return !fault; }
    // The points of polyline k.
    std::span<const CoastPoint> pointsOf(std::size_t k) const
    {
        const std::size_t end = k + 1 < polylines.size() ? polylines[k + 1].first : points.size();
        return std::span<const CoastPoint>(points).subspan(polylines[k].first, end - polylines[k].first);
    }
};

// The file's name in the program folder.
inline constexpr std::string_view kCoastlineFileName = "europe.bln";
std::string CoastlineFilePath(const std::string& programFolder);

// Reads the text of a coastline file:
//   - a leading block of lines that contain "#" (comments; a file without any is read from its start),
//   - the extent record: four numbers,
//   - polylines until the end: the point count n and the kind code, then n points lon, lat
//     (the first point is read whatever n says).
// Numbers are separated by commas, blanks, tabs or line ends; "." is the decimal point.
// A coordinate beyond 1000 degrees is a fault. The file is parsed twice, first to count
// the polylines and points, so that each list is made once at its final size.
// Never throws for bad content: the fault is described in Coastline::fault.
Coastline CoastlineParse(std::string_view text);

// Reads and parses the file; a missing or unreadable file is a fault like any other. The
// fault's description names the file.
Coastline CoastlineRead(const std::string& path);

// Line colour of a kind code by the last decimal digit (a minus sign ignored):
// 1 light blue, 2 grey-violet, 9 grey, any other black.
Rgb KindColour(std::int16_t kindCode);

} // namespace brisowell
