#include "core/decoding/station_lookup.h"

#include "core/common/text.h"

namespace brisowell {
StationLookup::StationLookup(const StationDirectory& directory) : m_directory(&directory), m_byNumber(kStationNumbers, 0)
{
    // Through the directory's own lookup, so that its rule (blanks trimmed, first entry of a
    // number) decides which entry a number stands for.
    const std::vector<Station>& stations = directory.stations();
    for (const Station& station : stations) {
        const std::string_view number = trimBlanks(station.StationNo);
        const long n = FiveDigitStationNumber(number);
        if (n < 0 || m_byNumber[static_cast<std::size_t>(n)] != 0)
            continue;
        if (const Station* found = directory.find(number))
            m_byNumber[static_cast<std::size_t>(n)] = static_cast<std::uint32_t>(found - stations.data()) + 1;
    }
}

StationLookup StationLookup::Direct(const StationDirectory& directory)
{
    StationLookup lookup;
    lookup.m_directory = &directory;
    return lookup;
}

const Station* StationLookup::find(std::string_view stationNo) const
{
    const long n = m_byNumber.empty() ? -1 : FiveDigitStationNumber(stationNo);
    if (n < 0)
        return m_directory->find(stationNo);
    const std::uint32_t entry = m_byNumber[static_cast<std::size_t>(n)];
    return entry == 0 ? nullptr : &m_directory->stations()[entry - 1];
}

} // namespace brisowell
