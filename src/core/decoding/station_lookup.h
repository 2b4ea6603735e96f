#pragma once

#include "core/reference/station_directory.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace brisowell {

// The station directory's lookup for the decoding run: a five-digit number, as nearly every
// report has, goes straight to its entry through a table by number; any other text asks the
// directory. Finds the same station as StationDirectory::find. Built once for many runs; it
// refers to the directory, which must outlive it.
class StationLookup {
public:
    explicit StationLookup(const StationDirectory& directory);
    // Asks the directory for every number: nothing to build, for runs with few reports.
    static StationLookup Direct(const StationDirectory& directory);

    const Station* find(std::string_view stationNo) const;

private:
    StationLookup() = default;

    const StationDirectory* m_directory = nullptr;
    std::vector<std::uint32_t> m_byNumber; // entry index + 1 for every five-digit number, 0: none;
                                           // empty for Direct
};

} // namespace brisowell
