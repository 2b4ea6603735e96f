#pragma once

#include "core/map/map_colour.h"
#include "core/map/map_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// One polyline of the coastline file: its kind code and its points (at least one).
struct CoastPolyline {
    std::int16_t kindCode = 0;
    std::uint32_t first = 0; // index of its first point in Coastline::points
    std::uint32_t count = 0;
    // Bounding box of its points, so a view can pass over polylines it cannot show.
    double minLon = 0.0;
    double maxLon = 0.0;
    double minLat = 0.0;
    double maxLat = 0.0;
};

// The coastline file in memory. A damaged file yields what was read before the damage and
// the description of the fault; the map then draws that part and tells the user.
struct Coastline {
    std::array<double, 4> extent{}; // read and otherwise unused: the view decides what is shown
    std::vector<GeoPoint> points;
    std::vector<CoastPolyline> polylines;
    std::string fault; // empty when the whole file was read

    bool complete() const { return fault.empty(); }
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
// Never throws for bad content: the fault is described in Coastline::fault.
Coastline CoastlineParse(std::string_view text);

// Reads and parses the file; a missing or unreadable file is a fault like any other. The
// fault's description names the file.
Coastline CoastlineRead(const std::string& path);

// Line colour of a kind code by the last decimal digit (a minus sign ignored):
// 1 light blue, 2 grey-violet, 9 grey, any other black.
Rgb KindColour(std::int16_t kindCode);

} // namespace brisowell
