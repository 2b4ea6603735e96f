/*
 * Converts text between Windows-1252 bytes and UTF-8, with one table for the bytes 0x80 to 0x9F
 * serving both directions: indexed by byte on the way in, searched by code point on the way out.
 * Decoding measures the UTF-8 length first and then writes it; encoding rebuilds each code point
 * and puts '?' where no byte fits.
 */
#include "core/common/windows1252.h"

#include <array>
#include <cstdint>

namespace brisowell {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the longest form needed, since the table and Latin-1 stay below 0x10000: 0x20AC
// becomes E2 82 AC. The limits 0x80 and 0x800 must match utf8Length, or the reserved size is
// wrong.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3; }

int windows1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // The index gives the byte back: 0x0178 stands at 31, so it returns 0x9F.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<int>(0x80 + i);
    return '?';
}

} // namespace

std::string utf8FromWindows1252(std::string_view bytes)
{
    // The exact size first, so that the text is made once with no room to spare: the
    // reference lists keep hundreds of thousands of such texts.
    std::size_t size = 0;
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        size += b < 0x80 ? 1 : b < 0xA0 ? utf8Length(kHighControls[b - 0x80]) : 2;
    }
    // Every byte from 0x80 up grows to at least two, so equal sizes mean pure ASCII, which is
    // already UTF-8.
    if (size == bytes.size())
        return std::string(bytes);
    std::string out;
    out.reserve(size);
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out.push_back(c);
        else if (b < 0xA0)
            appendUtf8(out, kHighControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string windows1252FromUtf8(std::string_view utf8)
{
    std::string out;
    // Each step writes one byte and consumes at least one, so the result never outgrows the input.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        if (len > 1) {
            if (i + len > utf8.size()) {
                out.push_back('?');
                break;
            }
            // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3
            // and 4.
            cp = b & (0xFF >> (len + 1));
            bool valid = true;
            for (std::size_t k = 1; k < len; ++k) {
                const auto cb = static_cast<std::uint8_t>(utf8[i + k]);
                if ((cb & 0xC0) != 0x80)
                    valid = false;
                cp = (cp << 6) | (cb & 0x3F);
            }
            if (!valid) {
                out.push_back('?');
                // Only the lead byte is skipped, so the bytes after it are read afresh: C3 41
                // gives "?A".
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<char>(windows1252Byte(cp)));
        i += len;
    }
    return out;
}

} // namespace brisowell
