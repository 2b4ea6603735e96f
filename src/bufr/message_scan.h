#pragma once

// Finds the BUFR messages in a file's bytes without trusting them: every "BUFR" starts a
// candidate whose length (section 0) must stay inside the file and end on "7777". A
// candidate that fails is reported with its number and skipped past its "BUFR" only, so a
// lying length never hides the messages after it.

#include "core/common/error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

struct MessageSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    int number = 0;  // 1-based count of candidates in the file
    int edition = 0; // octet 8 of section 0
    std::optional<FaultDetail> fault; // none for a message that can be handed to the decoder
};

// The smallest message that can hold sections 0, 1, 3, 4 and 5.
inline constexpr std::size_t kMinBufrMessageBytes = 8 + 18 + 7 + 4 + 4;

class MessageScanner {
public:
    explicit MessageScanner(std::string_view bytes) : m_bytes(bytes) {}
    // The next candidate, false at the end of the bytes.
    bool next(MessageSpan& span);

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    int m_number = 0;
};

} // namespace brisowell
