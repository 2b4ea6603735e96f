#pragma once

#include "core/decoding/report_values.h"
#include "core/map/map_colour.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brisowell {

// The pressure tendency as the map shows it, on its own and in the station model: the WMO
// symbol of the characteristic a (code table 0200) and the change over three hours with its
// sign and unit, both in the colour of the direction.
struct TendencyMark {
    int characteristic = -1; // a 0 ... 8; -1: no symbol (group absent, a slashed or beyond the table)
    std::string change;      // "+3.6 hPa", "−3.6 hPa", "0.0 hPa"; empty when the amount is not reported
    Rgb colour = kBlack;
    bool empty() const { return characteristic < 0 && change.empty(); }
};

inline constexpr Rgb kTendencyRising{0, 0, 255};
inline constexpr Rgb kTendencyFalling{255, 0, 0};

// Rising (a 0 ... 3) blue, falling (5 ... 8) red, steady and anything else black.
Rgb TendencyColour(int characteristic);

// "+3.6 hPa" for 36 tenths, "−3.6 hPa" (with the minus sign U+2212, as typeset) for -36 and
// "0.0 hPa" for no change, the decimal separator the interface language's.
std::string TendencyChangeText(std::int64_t tenths, std::string_view decimalSeparator);

// The mark of a report's values. The change carries its sign already (the decoder signs ppp by
// a, BUFR sends it signed); without a characteristic its colour follows that sign.
TendencyMark TendencyMarkOf(const ReportValues& values, std::string_view decimalSeparator);

} // namespace brisowell
