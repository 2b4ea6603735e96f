#pragma once

#include <string_view>

namespace brisowell {

// True for a non-empty text of the digits 0-9 only.
bool IsDigits(std::string_view text);

} // namespace brisowell
