/*
 * Turns a report's pressure characteristic and three-hour change into the symbol code, signed text
 * and colour of a map mark; TendencyMarkOf reads the values and calls the other two functions.
 */
#include "core/map/pressure_tendency.h"

namespace brisowell {

Rgb TendencyColour(int a)
{
    if (a >= 0 && a <= 3)
        return kTendencyRising;
    if (a >= 5 && a <= 8)
        return kTendencyFalling;
    return kBlack;
}

// The magnitude is negated as unsigned, so even the smallest int64 does not overflow; -36 gives
// 36, then "3", separator, "6".
std::string TendencyChangeText(std::int64_t tenths, std::string_view decimalSeparator)
{
    // Whole tenths as integers: no rounding can turn -0.04 into "-0.0".
    const std::uint64_t magnitude = tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    std::string text = tenths > 0 ? "+" : tenths < 0 ? "\u2212" : "";
    text += std::to_string(magnitude / 10);
    text += decimalSeparator;
    text += std::to_string(magnitude % 10);
    text += " hPa";
    return text;
}

TendencyMark TendencyMarkOf(const ReportValues& values, std::string_view decimalSeparator)
{
    TendencyMark mark;
    const Quantity& a = values[Q::TendencyCharacteristic];
    const Quantity& change = values[Q::PressureChange3h];
    // A figure outside the table leaves -1, which sends the colour choice below to the sign of the
    // change.
    if (a.reported() && a.whole() >= 0 && a.whole() <= 8)
        mark.characteristic = a.whole();
    if (change.reported())
        mark.change = TendencyChangeText(change.tenths, decimalSeparator);
    // The characteristic outranks the sign: a = 2 stays blue even with a change of -5 tenths.
    if (mark.characteristic >= 0)
        mark.colour = TendencyColour(mark.characteristic);
    else if (change.reported())
        mark.colour = change.tenths > 0 ? kTendencyRising : change.tenths < 0 ? kTendencyFalling : kBlack;
    return mark;
}

} // namespace brisowell
