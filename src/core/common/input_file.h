#pragma once

#include <cstdint>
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

} // namespace brisowell
