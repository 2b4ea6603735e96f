#pragma once

#include <cmath>

namespace brisowell {

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the
// floating-point environment's rounding mode. Non-finite values come back unchanged.
inline double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double r = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return r;
}

} // namespace brisowell
