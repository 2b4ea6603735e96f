#pragma once

#include <string>
#include <string_view>

namespace brisowell {

// The rule of the print dialog's copies and zoom boxes, run on every change of the text:
// a leading number above `upper` makes the text `upper`, one below 1 (or no number at
// all) makes it "1"; the spinner then takes the number, halves rounded to even.
struct NumberBoxCorrection {
    std::string text; // the box's text after the rule
    int value = 1;    // the spinner's value, 1 to upper
};

NumberBoxCorrection CorrectNumberBox(std::string_view text, int upper);

// A leading number rounded to a whole number, halves to the even neighbour.
int RoundedLeadingNumber(std::string_view text);

} // namespace brisowell
