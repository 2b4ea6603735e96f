/*
 * Keeps the last parsed coastline with the path, size and modification time it was read under, and
 * parses again when one of these differs or cannot be obtained.
 */
#include "core/map/coastline_cache.h"

#include <system_error>

namespace brisowell {

std::shared_ptr<const Coastline> CoastlineCache::Get(const std::string& path)
{
    std::error_code sizeError;
    std::error_code timeError;
    // Size and time are taken before the read, so a change during parsing is compared with the
    // older stamp.
    const auto size = std::filesystem::file_size(path, sizeError);
    const auto modified = std::filesystem::last_write_time(path, timeError);
    const bool known = !sizeError && !timeError;
    if (known && m_coastline && path == m_path && size == m_size && modified == m_modified)
        return m_coastline;

    ++m_reads;
    auto coastline = std::make_shared<const Coastline>(CoastlineRead(path));
    if (known) {
        m_path = path;
        m_size = size;
        m_modified = modified;
        m_coastline = coastline;
    } else {
        // Nothing to compare against next time: read again then.
        m_coastline.reset();
    }
    return coastline;
}

} // namespace brisowell
