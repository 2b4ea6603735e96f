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

    // Fills the counts; the fault, empty when the list is whole.
    std::string run()
    {
        std::size_t at = 0;
        while (at < m_d.size() && m_fault.empty())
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
                m_fault = "section 3 ends after the delayed replication " + descriptorName(d);
                return m_d.size();
            }
            count(times, surely);
            ++next;
            inner = times;
            innerSurely = 0;
        }
        if (static_cast<std::size_t>(x) > m_d.size() - next) {
            m_fault = "the replication " + descriptorName(d) + " repeats " + std::to_string(x) +
                      " descriptors, but only " + std::to_string(m_d.size() - next) + " follow in section 3";
            return m_d.size();
        }
        const std::size_t end = next + static_cast<std::size_t>(x);
        while (next < end && m_fault.empty())
            next = item(next, inner, innerSurely);
        return next;
    }

    void count(double times, double surely)
    {
        described += times;
        least += surely;
        if (described > kMaxDescribedElements && m_fault.empty())
            m_fault = "section 3 describes more than " + std::to_string(static_cast<long>(kMaxDescribedElements)) +
                      " elements per subset";
    }

    const std::vector<std::uint16_t>& m_d;
    std::string m_fault;
};

} // namespace

std::string CheckMessageLayout(std::string_view bytes)
{
    constexpr std::size_t kSection0 = 8;
    if (bytes.size() < kSection0 + 4)
        return "the message is too short for its sections";
    const int edition = static_cast<unsigned char>(bytes[7]);
    const std::size_t end = bytes.size() - 4; // "7777"
    std::size_t at = kSection0;

    // Sections 1 to 4 follow one another, each starting with its length in three octets.
    auto section = [&](int number, std::size_t least, std::size_t& start, std::size_t& length) -> std::string {
        if (end - at < 3)
            return "section " + std::to_string(number) + " lies beyond the message's end";
        start = at;
        length = threeOctets(bytes, at);
        if (length < least)
            return "section " + std::to_string(number) + " gives a length of " + std::to_string(length) +
                   " bytes, too short for the section";
        if (length > end - at)
            return "section " + std::to_string(number) + " gives a length of " + std::to_string(length) +
                   " bytes, beyond the message's end";
        at += length;
        return {};
    };

    std::size_t s1 = 0, n1 = 0;
    if (std::string fault = section(1, edition >= 4 ? 22 : 17, s1, n1); !fault.empty())
        return fault;
    const unsigned flags = static_cast<unsigned char>(bytes[s1 + (edition >= 4 ? 9 : 7)]);
    if (flags & 0x80) {
        std::size_t s2 = 0, n2 = 0;
        if (std::string fault = section(2, 4, s2, n2); !fault.empty())
            return fault;
    }
    std::size_t s3 = 0, n3 = 0;
    if (std::string fault = section(3, 9, s3, n3); !fault.empty())
        return fault;
    std::size_t s4 = 0, n4 = 0;
    if (std::string fault = section(4, 4, s4, n4); !fault.empty())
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
    if (std::string fault = expansion.run(); !fault.empty())
        return fault;

    // Compressed data hold each element once with at least a 6-bit width; otherwise each
    // subset holds each of its elements with at least one bit.
    const double dataBits = 8.0 * static_cast<double>(n4 - 4);
    const double leastBits = compressed ? 6.0 * expansion.least : expansion.least * static_cast<double>(subsets);
    if (leastBits > dataBits)
        return "section 3 describes at least " + std::to_string(static_cast<long long>(expansion.least)) +
               " elements per subset, more than section 4 (" + std::to_string(n4) + " bytes) can hold for " +
               std::to_string(subsets) + " subsets";
    // Compressed or not, every element of every subset becomes a value in memory.
    if (expansion.described * static_cast<double>(subsets) > kMaxDescribedValues)
        return "section 3 describes " + std::to_string(static_cast<long long>(expansion.described)) +
               " elements for each of " + std::to_string(subsets) + " subsets, more than " +
               std::to_string(static_cast<long long>(kMaxDescribedValues)) + " values";
    return {};
}

} // namespace brisowell
