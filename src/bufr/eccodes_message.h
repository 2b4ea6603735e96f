#pragma once

// One BUFR message decoded through ecCodes into station reports. Only this file and its
// source see ecCodes.

#include "bufr/bufr_reader.h"
#include "core/common/error.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// A message that cannot be decoded; its fault says why, without file or message number.
class MessageFault : public CoreError {
public:
    using CoreError::CoreError;
};

enum class MessageOutcome { Decoded, OtherCategory };

// Decodes the message `bytes` (one whole message, "BUFR" to "7777") and appends a report
// per subset to `reports`. Throws MessageFault when ecCodes cannot read or unpack it or its
// subsets do not add up; nothing is appended then.
MessageOutcome DecodeBufrMessage(std::string_view bytes, int messageNumber, std::vector<BufrReport>& reports);

// Gives the memory ecCodes used for the messages decoded so far back to the system; their
// blocks are otherwise kept for the next message. For the end of a file.
void ReturnDecoderMemory();

} // namespace brisowell
