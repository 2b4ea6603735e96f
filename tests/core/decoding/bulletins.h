#pragma once

#include <string>

namespace brisowell::testing {

// One bulletin framed as on the GTS: SOH, sequence number, heading, body, end-of-text.
inline std::string bulletin(const std::string& heading, const std::string& body)
{
    return "\x01\r\r\n001\r\r\n" + heading + "\r\r\n" + body + "\r\r\n\x03";
}

} // namespace brisowell::testing
