#pragma once

// ECMWF's SYNOP messages carry after the observation its quality information: operator
// 2 22 000, a data-present bit-map (0 31 031 for every element before it), the generating
// centre and application, and a per-cent confidence (0 33 007) for each element marked. In
// the world-wide file that is two thirds of the elements ecCodes builds a key for, and the
// reader uses none of them. In a message of one subset the data of that part lie at the end
// of section 4, so the message can be handed to ecCodes with section 3 ending before it:
// section 4 stays as sent, its last bits unread, and every element before keeps its value.

#include <optional>
#include <string>
#include <string_view>

namespace brisowell {

// The message with section 3 ending before its quality information; nullopt when it has
// none, or other descriptors follow it, or it holds more than one subset (uncompressed, the
// bits of the next subset would follow those left unread) or compressed data. `message` is
// one whole message, "BUFR" to "7777"; one whose sections do not lie within it gives nullopt.
std::optional<std::string> WithoutQualityTail(std::string_view message);

} // namespace brisowell
