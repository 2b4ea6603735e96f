#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace brisowell {

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the
// floating-point environment's rounding mode. Non-finite values come back unchanged.
inline double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value); // halves away from zero, but no half is left here
}

// RoundHalfEven as a 32-bit whole number: beyond the range the nearest end, NaN 0.
inline std::int32_t RoundHalfEven32(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = RoundHalfEven(value);
    if (r <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (r >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

} // namespace brisowell
