#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brisowell {

// The program's one rule for reading a number out of a text. Blanks, tabs and line
// feeds are skipped wherever they stand; then an optional sign, digits, an optional
// "." with digits and an optional exponent (E or D) are read up to the first other
// character. A text without a leading number gives 0. Independent of the locale.
// A value beyond the range of double gives +/-infinity.
double LeadingNumber(std::string_view text);

// True when the text, blanks around it removed, is one number and nothing else.
bool IsWholeTextNumeric(std::string_view text);

// Rounds to the nearest integer, halves away from zero; throws CoreError ("Overflow")
// when the value is not finite or too large for the result.
std::int64_t RoundToWhole(double value);

// The whole number of a text: LeadingNumber rounded to an integer.
std::int64_t WholeNumber(std::string_view text);

// Shortest decimal form with at most 15 significant digits, "." as decimal point,
// "-" for negative values, never "-0": 12.3, -4, 0, 2.5. Very large or small values
// use an exponent (1E+20).
std::string NumberText(double value);

// A whole number, halves rounded away from zero: "0", "-3".
std::string FormatWhole(double value);

// One decimal place, halves rounded away from zero: "0.0", "-4.5".
std::string FormatOneDecimal(double value);

// At least two digits ("0#"): 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatTwoDigits(double value);

} // namespace brisowell
