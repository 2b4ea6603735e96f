#include "bufr/descriptor_check.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace brisowell {
namespace {

std::size_t threeOctets(std::string_view bytes, std::size_t at)
{
    auto octet = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i])); };
    return (octet(0) << 16) | (octet(1) << 8) | octet(2);
}

std::string descriptorName(std::uint16_t d)
{
    char text[8];
    std::snprintf(text, sizeof text, "%01d%02d%03d", d >> 14, (d >> 8) & 0x3F, d & 0xFF);
    return text;
}

// Counts the elements a list of descriptors describes, replications counted out.
class Expansion {
public:
    explicit Expansion(const std::vector<std::uint16_t>& descriptors) : m_d(descriptors) {}

    // Fills the counts; the fault, none when the list is whole.
    std::optional<FaultDetail> run()
    {
        std::size_t at = 0;
        while (at < m_d.size() && !m_fault)
            at = item(at, 1.0, 1.0);
        return m_fault;
    }

    double described = 0; // every fixed replication counted out, delayed ones once
    double least = 0;     // the elements every subset holds whatever the delayed factors are

private:
    // One descriptor with what it replicates; the index after it. times: how often it occurs
    // when delayed replications occur once; surely: how often it occurs at the least.
    std::size_t item(std::size_t at, double times, double surely)
    {
        const std::uint16_t d = m_d[at];
        const int f = d >> 14;
        const int x = (d >> 8) & 0x3F;
        const int y = d & 0xFF;
        if (f == 2) // an operator: changes how the elements after it are read, holds none
            return at + 1;
        if (f != 1) { // an element, or a sequence of at least one
            count(times, surely);
            return at + 1;
        }
        std::size_t next = at + 1;
        double inner = times * y;
        double innerSurely = surely * y;
        if (y == 0) { // delayed: the factor is the next descriptor, an element of its own
            if (next >= m_d.size()) {
                m_fault = FaultDetail{FaultKind::BufrReplicationAtEnd, {descriptorName(d)}, 0, {}};
                return m_d.size();
            }
            count(times, surely);
            ++next;
            inner = times;
            innerSurely = 0;
        }
        if (static_cast<std::size_t>(x) > m_d.size() - next) {
            m_fault = FaultDetail{FaultKind::BufrReplicationBeyond,
                                  {descriptorName(d), std::to_string(x), std::to_string(m_d.size() - next)}, 0, {}};
            return m_d.size();
        }
        const std::size_t end = next + static_cast<std::size_t>(x);
        while (next < end && !m_fault)
            next = item(next, inner, innerSurely);
        return next;
    }

    void count(double times, double surely)
    {
        described += times;
        least += surely;
        if (described > kMaxDescribedElements && !m_fault)
            m_fault = FaultDetail{FaultKind::BufrTooManyElements,
                                  {std::to_string(static_cast<long>(kMaxDescribedElements))}, 0, {}};
    }

    const std::vector<std::uint16_t>& m_d;
    std::optional<FaultDetail> m_fault;
};

} // namespace

std::optional<FaultDetail> CheckMessageLayout(std::string_view bytes)
{
    constexpr std::size_t kSection0 = 8;
    if (bytes.size() < kSection0 + 4)
        return FaultDetail{FaultKind::BufrTooShortForSections, {}, 0, {}};
    const int edition = static_cast<unsigned char>(bytes[7]);
    const std::size_t end = bytes.size() - 4; // "7777"
    std::size_t at = kSection0;

    // Sections 1 to 4 follow one another, each starting with its length in three octets.
    auto section = [&](int number, std::size_t least, std::size_t& start,
                       std::size_t& length) -> std::optional<FaultDetail> {
        if (end - at < 3)
            return FaultDetail{FaultKind::BufrSectionBeyondEnd, {std::to_string(number)}, 0, {}};
        start = at;
        length = threeOctets(bytes, at);
        if (length < least)
            return FaultDetail{FaultKind::BufrSectionTooShort, {std::to_string(number), std::to_string(length)}, 0, {}};
        if (length > end - at)
            return FaultDetail{FaultKind::BufrSectionBeyondMessage, {std::to_string(number), std::to_string(length)},
                               0, {}};
        at += length;
        return std::nullopt;
    };

    std::size_t s1 = 0, n1 = 0;
    if (auto fault = section(1, edition >= 4 ? 22 : 17, s1, n1))
        return fault;
    const unsigned flags = static_cast<unsigned char>(bytes[s1 + (edition >= 4 ? 9 : 7)]);
    if (flags & 0x80) {
        std::size_t s2 = 0, n2 = 0;
        if (auto fault = section(2, 4, s2, n2))
            return fault;
    }
    std::size_t s3 = 0, n3 = 0;
    if (auto fault = section(3, 9, s3, n3))
        return fault;
    std::size_t s4 = 0, n4 = 0;
    if (auto fault = section(4, 4, s4, n4))
        return fault;

    const std::size_t subsets = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[s3 + 4])) << 8) |
                                static_cast<unsigned char>(bytes[s3 + 5]);
    const bool compressed = (static_cast<unsigned char>(bytes[s3 + 6]) & 0x40) != 0;
    std::vector<std::uint16_t> descriptors;
    for (std::size_t i = s3 + 7; i + 1 < s3 + n3; i += 2) {
        const auto d = static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                                  static_cast<unsigned char>(bytes[i + 1]));
        descriptors.push_back(d);
    }
    Expansion expansion(descriptors);
    if (auto fault = expansion.run())
        return fault;

    // Compressed data hold each element once with at least a 6-bit width; otherwise each
    // subset holds each of its elements with at least one bit.
    const double dataBits = 8.0 * static_cast<double>(n4 - 4);
    const double leastBits = compressed ? 6.0 * expansion.least : expansion.least * static_cast<double>(subsets);
    if (leastBits > dataBits)
        return FaultDetail{FaultKind::BufrMoreElementsThanData,
                           {std::to_string(static_cast<long long>(expansion.least)), std::to_string(n4),
                            std::to_string(subsets)},
                           0, {}};
    // Compressed or not, every element of every subset becomes a value in memory.
    if (expansion.described * static_cast<double>(subsets) > kMaxDescribedValues)
        return FaultDetail{FaultKind::BufrTooManyValues,
                           {std::to_string(static_cast<long long>(expansion.described)), std::to_string(subsets),
                            std::to_string(static_cast<long long>(kMaxDescribedValues))},
                           0, {}};
    return std::nullopt;
}

} // namespace brisowell
