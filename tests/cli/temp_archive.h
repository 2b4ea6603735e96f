/*
 * Ties a directory tree on disk to the life of one object: construction makes an empty root, add()
 * fills it and returns full paths to hand to a tool, and destruction deletes it.
 */
#pragma once
// A temporary folder of bulletin files for the tool tests, removed again.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace brisowell::testing {

// A temporary folder of bulletin files, removed again.
class Archive {
public:
    Archive()
        : m_root(std::filesystem::temp_directory_path() / ("brisowell_archive_" + std::to_string(getpid()) + "_"
                                              + std::to_string(++s_count)))
    {
        // Process ids are reused, so a crashed earlier run may have left a folder of this name.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    ~Archive() { std::filesystem::remove_all(m_root); }
    // A copy would delete the same folder a second time, under the other's feet.
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    std::string add(const std::string& relative, const std::string& content) const
    {
        const std::filesystem::path p = m_root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string path(const std::string& relative = "") const { return (m_root / relative).string(); }

private:
    static inline int s_count = 0;
    std::filesystem::path m_root;
};

} // namespace brisowell::testing
