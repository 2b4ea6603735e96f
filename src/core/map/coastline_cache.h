#pragma once

#include "core/map/coastline.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace brisowell {

// The map is redrawn at every resize step and reads its coastline file each time. Parsing
// a large file is the costly part, so the parsed file is kept and used again as long as the
// file's size and modification time stay the same: a file changed on disk is still read
// afresh at the next redraw.
class CoastlineCache {
public:
    // The coastline of the file as it is now. A missing or unreadable file gives an empty
    // coastline with its fault.
    std::shared_ptr<const Coastline> Get(const std::string& path);

    // How often a file was read and parsed (tests and benchmarks look at it).
    int reads() const { return m_reads; }

private:
    std::string m_path;
    std::uintmax_t m_size = 0;
    std::filesystem::file_time_type m_modified{};
    std::shared_ptr<const Coastline> m_coastline;
    int m_reads = 0;
};

} // namespace brisowell
