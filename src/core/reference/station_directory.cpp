#include "core/reference/station_directory.h"

#include "core/common/error.h"
#include "core/common/text.h"
#include "core/decoding/numbers.h"
#include "core/reference/csv_lines.h"

#include <cmath>

namespace brisowell {

StationDirectory::StationDirectory(std::vector<Station> stations) : m_stations(std::move(stations))
{
    m_index.reserve(m_stations.size());
    for (std::size_t i = 0; i < m_stations.size(); ++i)
        m_index.emplace(std::string(trimBlanks(m_stations[i].StationNo)), i); // first one stays
}

bool StationDirectory::add(Station station)
{
    if (!m_index.emplace(std::string(trimBlanks(station.StationNo)), m_stations.size()).second)
        return false;
    m_stations.push_back(std::move(station));
    return true;
}

const Station* StationDirectory::find(std::string_view stationNo) const
{
    const auto it = m_index.find(trimBlanks(stationNo));
    return it == m_index.end() ? nullptr : &m_stations[it->second];
}

double CoordinateFromText(std::string_view text)
{
    if (text.empty())
        return 0.0;
    const double v = LeadingNumber(text) / 100.0;
    const double d = std::trunc(v);
    const double result = d + (v - d) / 0.6;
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
    // Of several lines with one number only the first is kept: no lookup reaches the others,
    // and a list of millions of lines with one number (or none) costs one entry.
    StationDirectory directory;
    bool anyLine = false;
    ForEachDataLine(bytes, separator, 5, [&](DataLine& line) {
        if (line.fieldCount < 5)
            throw CoreError(fileLabel + ", line " + std::to_string(line.lineNumber) + ": "
                            + std::to_string(line.fieldCount) + " fields, a station line needs at least 5");
        Station s;
        // The fields are moved: a list of 200,000 lines loads without copying each text again.
        s.StationNo = std::move(line.fields[0]);
        s.StationName = std::move(line.fields[1]);
        s.StationLat = CoordinateFromText(trimBlanks(line.fields[2]));
        s.StationLon = CoordinateFromText(trimBlanks(line.fields[3]));
        s.StationElevation = std::move(line.fields[4]);
        directory.add(std::move(s));
        anyLine = true;
    });
    if (!anyLine)
        throw CoreError(fileLabel + ": the file holds no station line");
    return directory;
}

StationDirectory StlistRead(const std::string& folder, const std::string& fileName, char separator)
{
    return ParseStationList(ReadListFile(folder, fileName, InputKind::StationList), fileName, separator);
}

} // namespace brisowell
