/*
 * Trims, cuts and searches byte strings, and turns file names into text that can be shown on one
 * line. The trimming and cutting functions return views into the caller's text, so the caller must
 * keep that text alive, while the escaped name is a new string. Both searches filter on the
 * pattern's first two characters before comparing the rest. The escaping walks the name one UTF-8
 * sequence at a time, and the validator's length decides whether bytes are copied or escaped.
 */
#include "core/common/text.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace brisowell {

std::string_view trimLeadingBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimBlanks(std::string_view s)
{
    s = trimLeadingBlanks(s);
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view mid(std::string_view s, std::size_t position1, std::size_t length)
{
    // Position 0 has to be caught here, because position1 - 1 would wrap to npos and substr would
    // throw. For "abc", position 3 with length 5 gives "c".
    if (position1 == 0 || position1 > s.size())
        return {};
    return s.substr(position1 - 1, length);
}

std::size_t findShort(std::string_view text, std::string_view pattern, std::size_t from)
{
    // Must come before front(), which is undefined on an empty view.
    if (pattern.empty())
        return from <= text.size() ? from : std::string_view::npos;
    // Keeps the unsigned subtraction for the last start from wrapping.
    if (text.size() < pattern.size())
        return std::string_view::npos;
    // The first two characters are compared inline: report texts are full of blanks, so a
    // pattern starting with one is rarely followed by its second character.
    const char first = pattern.front();
    const char second = pattern.size() > 1 ? pattern[1] : '\0';
    // The last start is text.size() - pattern.size(); written so, from near npos cannot
    // wrap the sum round to a start inside the text.
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t i = from; i <= last; ++i)
        if (text[i] == first && (pattern.size() == 1 || text[i + 1] == second)
            && text.compare(i, pattern.size(), pattern) == 0)
            return i;
    return std::string_view::npos;
}

std::size_t findInBlocks(std::string_view text, std::string_view pattern)
{
    // Leaves at least two pattern characters for the code below and a last start that cannot wrap.
    if (pattern.size() < 2 || text.size() < pattern.size())
        return text.find(pattern);
    const std::size_t last = text.size() - pattern.size(); // the last start
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(pattern[0]);
    const __m128i second = _mm_set1_epi8(pattern[1]);
    // Blocks at i and i + 1 must lie inside the text: i + 17 <= size.
    for (; i + 17 <= text.size(); i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1));
        // Bit k is set when the pattern's first two characters stand at i + k and i + k + 1.
        auto both = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
        // Clearing the lowest set bit visits candidates from left to right, so the first match
        // returned is the earliest.
        for (; both != 0; both &= both - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(both));
            // The bound is tested first, as it keeps text[at + 2] inside the text: with 17 bytes
            // and a three-byte pattern, a candidate at 15 exceeds last, 14.
            if (at <= last && (pattern.size() < 3 || text[at + 2] == pattern[2])
                && text.compare(at, pattern.size(), pattern) == 0)
                return at;
        }
    }
#endif
    // Takes the starts no block covered: for 20 bytes and a two-byte pattern, 16 to 18. Without
    // SSE2 it does the whole search.
    for (; i <= last; ++i)
        if (text[i] == pattern[0] && text[i + 1] == pattern[1] && text.compare(i, pattern.size(), pattern) == 0)
            return i;
    return std::string_view::npos;
}

namespace {

// Length of the valid UTF-8 sequence at text[i] (1 to 4), 0 when the bytes there are none.
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    // Range of the second byte, narrowed below for four lead bytes: ED A0 80 fails because A0 is
    // above 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else
        return 0;
    // A sequence cut off by the end of the text is refused before its later bytes are read.
    if (i + n > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return n;
}

} // namespace

std::string EscapedName(std::string_view name)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(name.size());
    auto hexByte = [&](const char* prefix, unsigned char c) {
        out += prefix;
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    };
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const std::size_t n = utf8Length(name, i);
        if (n == 0) {
            hexByte("\\x", c);
            // Only one byte is passed over, so the next is judged afresh: E2 followed by "A" gives
            // "\xe2A".
            ++i;
            continue;
        }
        // U+0080 to U+009F are encoded as C2 80 to C2 9F, so the second byte is already the code
        // point's number.
        if (n == 2 && c == 0xC2 && static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            hexByte("\\u00", static_cast<unsigned char>(name[i + 1])); // C1 control
            i += 2;
            continue;
        }
        i += n;
        if (n > 1) {
            out.append(name.substr(i - n, n));
            continue;
        }
        // Only single-byte characters get here, as longer sequences were copied above.
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F)
                hexByte("\\x", c);
            else
                out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

} // namespace brisowell
