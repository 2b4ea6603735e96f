#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brisowell {

struct Station {
    std::string StationNo;        // first field as written
    std::string StationName;      // second field as written
    double StationLat = 0.0;      // decimal degrees, north positive
    double StationLon = 0.0;      // decimal degrees, east positive
    std::string StationElevation; // fifth field as written
};

// The station directory in file order, with an index built once so that a lookup takes
// the first entry of a number, as a scan from the top would.
class StationDirectory {
public:
    StationDirectory() = default;
    explicit StationDirectory(std::vector<Station> stations);

    // Appends a station unless one with the same number (blanks trimmed) is there already:
    // a lookup never reaches it. Returns whether it was added.
    bool add(Station station);

    const std::vector<Station>& stations() const { return m_stations; }
    std::size_t size() const { return m_stations.size(); }

    // The first station whose number, blanks trimmed, equals the given one trimmed.
    const Station* find(std::string_view stationNo) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Station> m_stations;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_index;
};

// Degrees and minutes run together ("5232N", "01337E") to decimal degrees; a last
// character other than N, S, E or W (any case) gives 0.
double CoordinateFromText(std::string_view text);

// Parses the bytes of a station list; fileLabel names the file in error descriptions. A line
// whose number an earlier line has already is checked but not kept.
StationDirectory ParseStationList(std::string_view bytes, const std::string& fileLabel, char separator);

// Loads folder/fileName. Throws CoreError naming the file (and line) when the file is
// missing or unreadable, a data line has fewer than five fields, or there is no data line.
StationDirectory StlistRead(const std::string& folder, const std::string& fileName, char separator = ',');

} // namespace brisowell
