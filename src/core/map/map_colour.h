/*
 * Holds a colour as three 8-bit channels, compared by value; a default-constructed one equals
 * kBlack.
 */
#pragma once

#include <cstdint>

namespace brisowell {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};

} // namespace brisowell
