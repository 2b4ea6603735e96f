/*
 * Pure arithmetic for a progress display, with no state kept: bytes and seconds become a rate, a
 * rate becomes text, and a position in a range becomes a percentage and a bar width.
 */
#include "core/download/progress.h"

#include "core/common/round_half_even.h"

#include <cmath>
#include <cstdio>

namespace brisowell {

double TransferRate(std::int64_t bytesReceived, std::int64_t elapsedWholeSeconds)
{
    if (elapsedWholeSeconds < 1)
        return 0.0;
    return static_cast<double>(bytesReceived) / static_cast<double>(elapsedWholeSeconds) / 1024.0;
}

std::string RateText(double rate, char decimalSeparator)
{
    // "#0.00": at least one digit before the separator, exactly two after, rounded.
    const std::int64_t hundredths = static_cast<std::int64_t>(std::llround(rate * 100.0));
    char digits[48];
    // Rounding before the split lets a carry reach the whole part: 1.999 becomes 200 hundredths
    // and prints as 2.00.
    std::snprintf(digits, sizeof digits, "%lld%c%02lld", static_cast<long long>(hundredths / 100), decimalSeparator,
                  static_cast<long long>(hundredths % 100));
    return digits;
}

std::optional<ProgressBar> ProgressBarFor(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                                          int innerWidth)
{
    // Refusing an empty range also keeps the divisor below from being zero.
    if (value < minimum || value > maximum || maximum <= minimum)
        return std::nullopt;
    ProgressBar bar;
    bar.percent = RoundHalfEven32(
        (static_cast<double>(value - minimum) / static_cast<double>(maximum - minimum) * 100.0));
    // Taken from the rounded percentage, so 1 of 3 at innerWidth 202 gives 33 and then 66, not 67.
    bar.barWidth = RoundHalfEven32(bar.percent * ((innerWidth - 2) / 100.0));
    return bar;
}

} // namespace brisowell
