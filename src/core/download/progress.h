#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brisowell {

// Kilobytes (of 1024 bytes) per second; 0 before a whole second has passed.
double TransferRate(std::int64_t bytesReceived, std::int64_t elapsedWholeSeconds);

// "5.00": kilobytes a second with two decimals, rounded, the decimal separator given.
std::string RateText(double rate, char decimalSeparator = '.');

struct ProgressBar {
    int percent = 0;  // 0..100
    int barWidth = 0; // units of the surface, filled from the left
};

// The bar for value between minimum and maximum on a surface innerWidth units wide;
// nullopt (draw nothing) when value is outside the range or the range is empty.
std::optional<ProgressBar> ProgressBarFor(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                                          int innerWidth);

} // namespace brisowell
