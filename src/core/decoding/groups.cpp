/*
 * Tests for plain ASCII digits; signs, blanks and empty text all fail.
 */
#include "core/decoding/groups.h"

namespace brisowell {

bool IsDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace brisowell
