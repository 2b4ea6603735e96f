/*
 * Parses a station list into a directory that finds a station by its five-digit number in constant
 * time. The number itself is the position in an index, whose slot gives the place in the station
 * vector. Parsing runs over the bytes twice, first to count the stations to keep, then to check
 * and store them. Both passes and the lookup read numbers through FiveDigitStationNumber, so they
 * agree on which ones are valid.
 */
#include "core/reference/station_directory.h"

#include "core/common/error.h"
#include "core/common/text.h"
#include "core/common/numbers.h"
#include "core/reference/csv_lines.h"

#include <cmath>
#include <vector>

namespace brisowell {

std::int32_t FiveDigitStationNumber(std::string_view text)
{
    // Leading zeros count as digits: "00123" gives 123, while "123" gives -1.
    if (text.size() != 5)
        return -1;
    std::int32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

StationDirectory::StationDirectory(std::vector<Station> stations)
{
    m_stations.reserve(stations.size());
    for (Station& s : stations)
        add(std::move(s));
}

bool StationDirectory::add(Station station)
{
    const std::int32_t number = FiveDigitStationNumber(trimBlanks(station.StationNo));
    if (number < 0)
        return false;
    // The index is allocated with the first accepted station, so an empty directory carries none;
    // find must test for that before reading a slot.
    if (m_index.empty())
        m_index.assign(kStationNumbers, -1);
    std::int32_t& slot = m_index[static_cast<std::size_t>(number)];
    if (slot >= 0)
        return false;
    // Taken before the push, the size is the position the new station will get.
    slot = static_cast<std::int32_t>(m_stations.size());
    m_stations.push_back(std::move(station));
    return true;
}

const Station* StationDirectory::find(std::string_view stationNo) const
{
    const std::int32_t number = FiveDigitStationNumber(trimBlanks(stationNo));
    if (number < 0 || m_index.empty() || m_index[static_cast<std::size_t>(number)] < 0)
        return nullptr;
    // The pointer goes into m_stations, so a later add that makes the vector grow invalidates it.
    return &m_stations[static_cast<std::size_t>(m_index[static_cast<std::size_t>(number)])];
}

double CoordinateFromText(std::string_view text)
{
    if (text.empty())
        return 0.0;
    const double v = LeadingNumber(text) / 100.0;
    const double d = std::trunc(v);
    // The digits after the point are minutes, and dividing by 0.6 makes them a fraction of a
    // degree: "5232N" gives 52.32, then 52 + 0.32 / 0.6 = 52.5333.
    const double result = d + (v - d) / 0.6;
    // An infinite v would make v - d not a number, so such input ends as 0 here.
    if (!std::isfinite(result))
        return 0.0;
    switch (text.back()) {
    case 'N': case 'n': case 'E': case 'e':
        return result;
    case 'S': case 's': case 'W': case 'w':
        return -result;
    default:
        return 0.0;
    }
}

StationDirectory ParseStationList(std::string_view bytes, const std::string& fileLabel, char separator)
{
    // Only lines a lookup can reach are kept: those with a five-digit number, and of several
    // lines with one number the first. So the directory holds at most 100,000 stations,
    // however many millions of lines the list has. A first pass counts them, so that the
    // list is made once at its final size.
    std::vector<bool> seen(kStationNumbers);
    std::size_t count = 0;
    ForEachDataLine(bytes, separator, 1, [&](DataLine& line) {
        // Every data line has at least one field, so fields[0] exists even without a separator.
        const std::int32_t number = FiveDigitStationNumber(trimBlanks(line.fields[0]));
        if (number >= 0 && !seen[static_cast<std::size_t>(number)]) {
            seen[static_cast<std::size_t>(number)] = true;
            ++count;
        }
    });
    StationDirectory directory;
    directory.reserve(count);
    bool anyLine = false;
    ForEachDataLine(bytes, separator, 5, [&](DataLine& line) {
        // Checked before the number, so a short line stops the load even if its station would not
        // be kept.
        if (line.fieldCount < 5)
            throw CoreError(FaultDetail{FaultKind::StationLineFields,
                                        {fileLabel, std::to_string(line.lineNumber), std::to_string(line.fieldCount)},
                                        0, {}});
        anyLine = true;
        const std::string_view number = trimBlanks(line.fields[0]);
        // This return leaves only the callback; reading goes on with the next line. Testing here
        // also spares the conversion of texts that add would reject.
        if (FiveDigitStationNumber(number) < 0 || directory.find(number))
            return;
        Station s;
        s.StationNo = number;
        s.StationName = ListText(line.fields[1], kMaxStationName);
        s.StationLat = CoordinateFromText(trimBlanks(line.fields[2]));
        s.StationLon = CoordinateFromText(trimBlanks(line.fields[3]));
        s.StationElevation = ListText(line.fields[4], kMaxStationElevation);
        directory.add(std::move(s));
    });
    // A list without data lines and one whose lines all lack a usable number are reported as
    // different faults.
    if (!anyLine)
        throw CoreError(FaultDetail{FaultKind::NoStationLine, {fileLabel}, 0, {}});
    if (directory.size() == 0)
        throw CoreError(FaultDetail{FaultKind::NoStationNumber, {fileLabel}, 0, {}});
    return directory;
}

StationDirectory StlistRead(const std::string& folder, const std::string& fileName, char separator)
{
    return ParseStationList(ReadListFile(folder, fileName, InputKind::StationList), fileName, separator);
}

} // namespace brisowell
