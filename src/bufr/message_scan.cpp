/*
 * Walks a byte buffer one candidate per call and checks the cheap facts first, so that each read
 * is known to lie inside the bytes. The search position moves past the marker before the checks
 * and past the whole message once all of them hold.
 */
#include "bufr/message_scan.h"

namespace brisowell {
namespace {

// Big-endian: 00 01 2C gives 300. The caller must know that at + 2 lies inside the bytes.
std::size_t threeOctets(std::string_view bytes, std::size_t at)
{
    auto octet = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i])); };
    return (octet(0) << 16) | (octet(1) << 8) | octet(2);
}

} // namespace

bool MessageScanner::next(MessageSpan& span)
{
    const std::size_t start = m_bytes.find("BUFR", m_at);
    if (start == std::string_view::npos) {
        m_at = m_bytes.size();
        return false;
    }
    span = MessageSpan{};
    span.offset = start;
    span.number = ++m_number;
    // On any fault the search goes on right after this "BUFR".
    m_at = start + 4;
    if (m_bytes.size() - start < 8) {
        span.fault = FaultDetail{FaultKind::BufrSection0Cut, {}, 0, {}};
        return true;
    }
    span.edition = static_cast<unsigned char>(m_bytes[start + 7]);
    if (span.edition < 2 || span.edition > 4) {
        span.fault = FaultDetail{FaultKind::BufrEdition, {std::to_string(span.edition)}, 0, {}};
        return true;
    }
    const std::size_t length = threeOctets(m_bytes, start + 4);
    span.length = length;
    if (length < kMinBufrMessageBytes) {
        span.fault = FaultDetail{FaultKind::BufrLengthTooShort, {std::to_string(length)}, 0, {}};
        return true;
    }
    if (length > m_bytes.size() - start) {
        span.fault = FaultDetail{FaultKind::BufrLengthBeyondFile,
                                 {std::to_string(length), std::to_string(m_bytes.size() - start)}, 0, {}};
        return true;
    }
    // The length is at least 41 and ends inside the buffer here, so start + length - 4 stays
    // behind section 0.
    if (m_bytes.substr(start + length - 4, 4) != "7777") {
        span.fault = FaultDetail{FaultKind::BufrNoEndMark, {std::to_string(length)}, 0, {}};
        return true;
    }
    m_at = start + length;
    return true;
}

} // namespace brisowell
