#include "bufr/quality_tail.h"

#include <algorithm>
#include <cstdint>

namespace brisowell {
namespace {

std::size_t threeOctets(std::string_view bytes, std::size_t at)
{
    auto octet = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i])); };
    return (octet(0) << 16) | (octet(1) << 8) | octet(2);
}

void putThreeOctets(std::string& bytes, std::size_t at, std::size_t value)
{
    bytes[at] = static_cast<char>((value >> 16) & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 2] = static_cast<char>(value & 0xFF);
}

struct Descriptor {
    int f, x, y;
};

Descriptor descriptorAt(std::string_view bytes, std::size_t at)
{
    const unsigned d = (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8) |
                       static_cast<unsigned char>(bytes[at + 1]);
    return {static_cast<int>(d >> 14), static_cast<int>((d >> 8) & 0x3F), static_cast<int>(d & 0xFF)};
}

// What the quality part is made of: the operators that refer back to the elements before
// (quality information, substituted values, statistics, replaced values, the bit-maps),
// replications, the data description and bit-map elements (class 31), the generating centre
// and application (0 01 031, 0 01 032) and the quality elements (class 33).
bool belongsToQualityPart(const Descriptor& d)
{
    switch (d.f) {
    case 0: return d.x == 31 || d.x == 33 || (d.x == 1 && (d.y == 31 || d.y == 32));
    case 1: return true; // what it repeats is looked at one by one
    case 2: return (d.x >= 22 && d.x <= 25) || d.x == 32 || (d.x >= 35 && d.x <= 37);
    default: return false;
    }
}

} // namespace

std::optional<std::string> WithoutQualityTail(std::string_view message)
{
    if (message.size() < 8 + 3 + 4)
        return std::nullopt;
    const int edition = static_cast<unsigned char>(message[7]);
    const std::size_t end = message.size() - 4; // "7777"
    std::size_t at = 8;
    auto section = [&](std::size_t least, std::size_t& start, std::size_t& length) {
        if (end - at < 3)
            return false;
        start = at;
        length = threeOctets(message, at);
        if (length < least || length > end - at)
            return false;
        at += length;
        return true;
    };
    std::size_t s1 = 0, n1 = 0, s2 = 0, n2 = 0, s3 = 0, n3 = 0;
    const std::size_t flagsAt = edition >= 4 ? 9 : 7;
    if (!section(flagsAt + 1, s1, n1))
        return std::nullopt;
    if ((static_cast<unsigned char>(message[s1 + flagsAt]) & 0x80) && !section(4, s2, n2))
        return std::nullopt;
    if (!section(9, s3, n3))
        return std::nullopt;

    const std::size_t subsets = (static_cast<std::size_t>(static_cast<unsigned char>(message[s3 + 4])) << 8) |
                                static_cast<unsigned char>(message[s3 + 5]);
    // Compressed data hold the subsets element by element, so their quality part lies at
    // the end as well; no such sample was at hand to show that ecCodes reads them so, and
    // they are read whole.
    const bool compressed = (static_cast<unsigned char>(message[s3 + 6]) & 0x40) != 0;
    if (compressed || subsets != 1)
        return std::nullopt;

    const std::size_t count = (n3 - 7) / 2;
    std::size_t cut = count;
    std::size_t scopeEnd = 0; // the replications before reach up to here
    for (std::size_t i = 0; i < count; ++i) {
        const Descriptor d = descriptorAt(message, s3 + 7 + 2 * i);
        if (d.f == 2 && d.x == 22 && d.y == 0 && i >= scopeEnd) {
            cut = i;
            break;
        }
        if (d.f == 1)
            scopeEnd = std::max(scopeEnd, i + 1 + static_cast<std::size_t>(d.x) + (d.y == 0 ? 1 : 0));
    }
    if (cut == 0 || cut == count)
        return std::nullopt;
    for (std::size_t i = cut; i < count; ++i)
        if (!belongsToQualityPart(descriptorAt(message, s3 + 7 + 2 * i)))
            return std::nullopt;

    // Editions 2 and 3 keep their sections of an even length.
    std::size_t length3 = 7 + 2 * cut;
    if (edition < 4 && length3 % 2)
        ++length3;
    std::string trimmed;
    trimmed.reserve(message.size() - n3 + length3);
    trimmed.append(message.substr(0, s3 + 7 + 2 * cut));
    trimmed.resize(s3 + length3, '\0');
    trimmed.append(message.substr(s3 + n3));
    putThreeOctets(trimmed, s3, length3);
    putThreeOctets(trimmed, 4, trimmed.size());
    return trimmed;
}

} // namespace brisowell
