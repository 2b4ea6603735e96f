/*
 * Tells what kind of body was received from its first bytes, last bytes and size, and reduces a
 * content type to its bare media type. BodyEnds gathers those ends block by block, the head filled
 * once and the tail kept in a ring, so the whole body need not be in memory; ClassifyBody judges
 * them.
 */
#include "core/download/body_check.h"

#include <algorithm>
#include <cctype>

namespace brisowell {
namespace {

constexpr char kStartOfHeading = '\x01';
constexpr char kEndOfText = '\x03';

// NUL counts as blank, so padding after an end mark does not hide it.
bool blank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\0'; }

std::string_view trimmedEnd(std::string_view s)
{
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// "SMDL01 EDZW 151200": the abbreviated heading every bulletin starts with.
bool holdsHeading(std::string_view text)
{
    // Four letters, two digits, a blank, four letters or digits, a blank and six digits:
    // 4+2+1+4+1+6 = 18. The heading may start at any offset.
    constexpr std::size_t kHeading = 18;
    for (std::size_t i = 0; i + kHeading <= text.size(); ++i) {
        const std::string_view h = text.substr(i, kHeading);
        if (upper(h[0]) && upper(h[1]) && upper(h[2]) && upper(h[3]) && digit(h[4]) && digit(h[5]) && h[6] == ' '
            && std::all_of(h.begin() + 7, h.begin() + 11, [](char c) { return upper(c) || digit(c); })
            && h[11] == ' ' && std::all_of(h.begin() + 12, h.end(), digit))
            return true;
    }
    return false;
}

// The prefix must be given in lower case, as only the text is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

BodyKind ClassifyBody(std::string_view head, std::string_view tail, std::int64_t size)
{
    if (size <= 0 || head.empty())
        return BodyKind::Empty;
    const std::string_view end = trimmedEnd(tail);
    // Both ends must match: a file cut off before its closing 7777 is not accepted as BUFR.
    if (head.substr(0, 4) == "BUFR" && end.size() >= 4 && end.substr(end.size() - 4) == "7777")
        return BodyKind::BufrFile;
    if (head.front() == kStartOfHeading && !end.empty() && end.back() == kEndOfText
        && (head.find("AAXX") != std::string_view::npos || holdsHeading(head)))
        return BodyKind::BulletinFile;
    std::string_view text = head;
    // Removed before the blanks, because its bytes are not blank and would stop the loop below.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    if (startsWithNoCase(text, "<!doctype html") || startsWithNoCase(text, "<html") || startsWithNoCase(text, "<head")
        || startsWithNoCase(text, "<body"))
        return BodyKind::HtmlPage;
    return BodyKind::Other;
}

void BodyEnds::add(const char* data, std::size_t size)
{
    if (m_head.size() < kBodyHeadBytes)
        m_head.append(data, std::min(size, kBodyHeadBytes - m_head.size()));
    // Only the last kBodyTailBytes of a block can end up in the ring.
    const std::size_t skip = size > kBodyTailBytes ? size - kBodyTailBytes : 0;
    // A block longer than the ring writes exactly one full turn: every old byte is replaced and
    // m_next ends where it began.
    for (std::size_t i = skip; i < size; ++i) {
        m_ring[m_next] = data[i];
        m_next = (m_next + 1) % kBodyTailBytes;
    }
    // Counts the skipped bytes too, as it is the size of the body; tail() caps it.
    m_size += static_cast<std::int64_t>(size);
}

std::string BodyEnds::tail() const
{
    const std::size_t kept = static_cast<std::size_t>(std::min<std::int64_t>(m_size, kBodyTailBytes));
    std::string out;
    out.reserve(kept);
    // Starts at the oldest byte. Adding kBodyTailBytes first keeps the unsigned difference from
    // wrapping: in a ring of 8 with 3 bytes kept and m_next at 3, the first index is 8 % 8 = 0.
    for (std::size_t i = 0; i < kept; ++i)
        out.push_back(m_ring[(m_next + kBodyTailBytes - kept + i) % kBodyTailBytes]);
    return out;
}

std::string MediaTypeOf(std::string_view contentType)
{
    const std::size_t semicolon = contentType.find(';');
    // Without a semicolon the position is npos and the whole string is taken.
    std::string_view type = contentType.substr(0, semicolon);
    while (!type.empty() && blank(type.front()))
        type.remove_prefix(1);
    while (!type.empty() && blank(type.back()))
        type.remove_suffix(1);
    if (type.empty() || type.size() > 100 || type.find('/') == std::string_view::npos)
        return {};
    std::string out;
    // One unexpected character rejects the whole type. "Text/HTML; charset=utf-8" gives
    // "text/html".
    for (char c : type) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '/' || c == '-' || c == '+' || c == '.' || c == '_'))
            return {};
        out.push_back(static_cast<char>(std::tolower(u)));
    }
    return out;
}

} // namespace brisowell
