#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brisowell {

// What a downloaded body holds, judged from its first and last bytes. Only a bulletin file
// or a BUFR file may become the local file of an observation time; anything else (a login
// page, an error text sent with 200, a stray binary) would replace a good file with garbage.
enum class BodyKind {
    BulletinFile, // SOH first, ETX last, and a bulletin heading or an "AAXX" section in its head
    BufrFile,     // "BUFR" first and "7777" last
    Empty,
    HtmlPage,
    Other,
};

// The first bytes of the body kept for the judgement, and the last ones.
inline constexpr std::size_t kBodyHeadBytes = 4096;
inline constexpr std::size_t kBodyTailBytes = 64;

// head: the body's first bytes (up to kBodyHeadBytes), tail: its last (up to kBodyTailBytes;
// for a short body both hold the same bytes), size: the whole body.
BodyKind ClassifyBody(std::string_view head, std::string_view tail, std::int64_t size);

// Keeps the first and the last bytes of a body that arrives in blocks.
class BodyEnds {
public:
    void add(const char* data, std::size_t size);
    std::string_view head() const { return m_head; }
    // The last bytes, oldest first.
    std::string tail() const;
    std::int64_t size() const { return m_size; }

private:
    std::string m_head;
    char m_ring[kBodyTailBytes] = {};
    std::size_t m_next = 0;
    std::int64_t m_size = 0;
};

// "text/html; charset=utf-8" -> "text/html": the media type alone, lower case, for messages;
// empty when the header holds none or something no media type looks like.
std::string MediaTypeOf(std::string_view contentType);

} // namespace brisowell
