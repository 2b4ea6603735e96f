#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace brisowell {

// The kinds of file the program reads whole, each with its own size cap: a bulletin file
// may be large, the reference lists, the coastline and the settings file never are.
enum class InputKind { Bulletin, StationList, CountryList, Coastline, Settings, Certificates };

inline constexpr std::uint64_t kMaxBulletinBytes = std::uint64_t{1} << 30;  // 1 GB
inline constexpr std::uint64_t kMaxReferenceBytes = std::uint64_t{64} << 20; // 64 MB

std::uint64_t MaxInputBytes(InputKind kind);
std::string_view InputKindName(InputKind kind); // "bulletin file", "station list", ...

// Reads a whole file into memory. Only a regular file is read: a folder, device, FIFO or
// socket, a file above the kind's size cap, or one that cannot be opened or read throws
// CoreError naming the path. A FIFO never blocks the caller: it is recognised before it
// is read (the open does not wait for a writer), and the opened descriptor is checked
// again so that a path swapped in between is caught too.
std::string readWholeFile(const std::string& path, InputKind kind = InputKind::Bulletin);

// A file's bytes read whole into memory of their own. The memory of a large file is asked of
// the kernel in huge pages: a 100 MB bulletin file then takes a few hundred page faults
// instead of 25,000, which makes reading it ten times faster.
class FileBytes {
public:
    FileBytes() = default;
    std::string_view view() const { return {m_data.get(), m_size}; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return m_size; }

    // Room for capacity bytes, the first size kept.
    void reserve(std::size_t capacity);
    char* data() { return m_data.get(); }
    void setSize(std::size_t size) { m_size = size; }
    std::size_t capacity() const { return m_capacity; }

private:
    struct Free {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, Free> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// readWholeFile into FileBytes, with the same checks and faults.
FileBytes readFileBytes(const std::string& path, InputKind kind = InputKind::Bulletin);

} // namespace brisowell
