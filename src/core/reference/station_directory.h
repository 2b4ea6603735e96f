#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

struct Station {
    std::string StationNo;        // first field, blanks trimmed
    std::string StationName;      // second field as written
    double StationLat = 0.0;      // decimal degrees, north positive
    double StationLon = 0.0;      // decimal degrees, east positive
    std::string StationElevation; // fifth field as written
};

// A report names its station by the five characters of its first group; the list's real
// numbers are five digits (block and station number IIiii). The number, or -1 for any other
// text.
std::int32_t FiveDigitStationNumber(std::string_view text);
inline constexpr std::size_t kStationNumbers = 100000; // 00000 to 99999

// The station directory in file order. Only stations with a five-digit number (blanks
// trimmed) are held, the first of each number: a report names its station by five
// characters, so no lookup reaches any other. The index is one slot per possible number,
// and a lookup takes the first entry of a number, as a scan from the top would.
class StationDirectory {
public:
    StationDirectory() = default;
    // The stations that add() takes, in this order.
    explicit StationDirectory(std::vector<Station> stations);

    // Room for this many stations, so that the list is made once at its final size.
    void reserve(std::size_t stations) { m_stations.reserve(stations); }

    // Appends a station unless its number is not five digits or a station with the same
    // number is there already: a lookup never reaches it. Returns whether it was added.
    bool add(Station station);

    const std::vector<Station>& stations() const { return m_stations; }
    std::size_t size() const { return m_stations.size(); }

    // The first station whose number, blanks trimmed, equals the given one trimmed.
    const Station* find(std::string_view stationNo) const;

private:
    std::vector<Station> m_stations;
    std::vector<std::int32_t> m_index; // position in m_stations by number, -1 for none
};

// Degrees and minutes run together ("5232N", "01337E") to decimal degrees; a last
// character other than N, S, E or W (any case) gives 0.
double CoordinateFromText(std::string_view text);

// Longest station name and elevation kept from a line; the real ones have 75 and 5 characters.
// The cuts keep a list of 100,000 stations with the longest texts within a small multiple of
// the file's size, even when each letter takes three bytes as UTF-8.
inline constexpr std::size_t kMaxStationName = 128;
inline constexpr std::size_t kMaxStationElevation = 16;

// Parses the bytes of a station list; fileLabel names the file in error descriptions. Every
// data line needs five fields. A line whose number (blanks trimmed) is not five digits, or
// is that of an earlier line, is checked but not kept: no report's station number reaches
// it. Names are cut after kMaxStationName characters, elevations after kMaxStationElevation.
StationDirectory ParseStationList(std::string_view bytes, const std::string& fileLabel, char separator);

// Loads folder/fileName. Throws CoreError naming the file (and line) when the file is
// missing or unreadable, a data line has fewer than five fields, or no line has a station.
StationDirectory StlistRead(const std::string& folder, const std::string& fileName, char separator = ',');

} // namespace brisowell
