/*
 * Reads numbers from loosely written text and turns numbers back into text. One scanner collects
 * the sign and a cleaned digit string; LeadingNumber converts that string, while
 * IsWholeTextNumeric only asks whether the scan found a digit and reached the end. The
 * whole-number and fixed-layout formatters go through RoundToWhole, which throws CoreError for a
 * value outside its range.
 */
#include "core/decoding/numbers.h"

#include "core/common/error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace brisowell {
namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Copies the characters of a leading number into buf (blanks dropped, D turned into e)
// and returns how many characters of the text the number used.
struct Scan {
    std::string digits;  // mantissa and exponent, as from_chars reads them
    bool negative = false;
    bool any = false;    // at least one mantissa digit
    std::size_t end = 0; // index after the last character that belongs to the number
};

// Blanks are skipped between digits too, so "1 013" scans as 1013. The sign goes into its own
// field because from_chars accepts no leading plus.
Scan scanNumber(std::string_view t)
{
    Scan s;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < t.size() && isSkipped(t[i]))
            ++i;
    };
    skip();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        s.negative = t[i] == '-';
        ++i;
    }
    skip();
    while (i < t.size() && (isDigit(t[i]) || isSkipped(t[i]))) {
        if (isDigit(t[i])) {
            s.digits.push_back(t[i]);
            s.any = true;
        }
        ++i;
    }
    s.end = i;
    if (i < t.size() && t[i] == '.') {
        s.digits.push_back('.');
        ++i;
        while (i < t.size() && (isDigit(t[i]) || isSkipped(t[i]))) {
            if (isDigit(t[i])) {
                s.digits.push_back(t[i]);
                s.any = true;
            }
            ++i;
        }
        s.end = i;
    }
    if (s.any && i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        // Looks ahead with j while s.end stays before the letter: with no exponent digits, "12 dm"
        // still gives 12 but does not count as wholly numeric.
        std::size_t j = i + 1;
        std::string exponent = "e";
        while (j < t.size() && isSkipped(t[j]))
            ++j;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent.push_back(t[j++]);
        bool expDigits = false;
        while (j < t.size() && (isDigit(t[j]) || isSkipped(t[j]))) {
            if (isDigit(t[j])) {
                // Leading zeros of the exponent change nothing; keep the text short.
                if (!(t[j] == '0' && !expDigits))
                    exponent.push_back(t[j]);
                expDigits = true;
            }
            ++j;
        }
        if (expDigits) {
            if (exponent == "e" || exponent == "e+" || exponent == "e-")
                exponent.push_back('0');
            // An exponent of more than five digits is far beyond double either way.
            const auto firstDigit = exponent.find_first_of("0123456789");
            if (exponent.size() - firstDigit > 5)
                exponent = exponent.substr(0, firstDigit) + "99999";
            s.digits += exponent;
            s.end = j;
        }
    }
    return s;
}

std::string withMinus(bool negative, std::string text)
{
    return negative ? "-" + text : text;
}

} // namespace

double LeadingNumber(std::string_view text)
{
    const Scan s = scanNumber(text);
    if (!s.any)
        return 0.0;
    double value = 0.0;
    const char* first = s.digits.data();
    const char* last = first + s.digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars leaves value untouched in this case, so it is set here: "1E400" becomes infinity,
    // "1E-400" becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow by the exponent's sign.
        const auto e = s.digits.find('e');
        const bool tiny = e != std::string::npos && e + 1 < s.digits.size() && s.digits[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc{}) {
        value = 0.0;
    }
    // Keeps "-0" from giving a negative zero.
    if (value == 0.0)
        return 0.0;
    return s.negative ? -value : value;
}

bool IsWholeTextNumeric(std::string_view text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isSkipped(text[b]))
        ++b;
    while (e > b && isSkipped(text[e - 1]))
        --e;
    if (b == e)
        return false;
    const std::string_view t = text.substr(b, e - b);
    const Scan s = scanNumber(t);
    // "-" has no digit and "12 m" stops at the m, so both are refused.
    return s.any && s.end == t.size();
}

std::int64_t RoundToWhole(double value)
{
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3. The limit lies just below 2^53, up to
    // which doubles hold every whole number exactly, and it keeps the cast in range; NaN and
    // infinity throw as well.
    const double r = std::round(value);
    if (!std::isfinite(r) || std::fabs(r) > 9.0e15)
        throw CoreError("Overflow");
    return static_cast<std::int64_t>(r);
}

// A text without a leading number gives 0; one too large, such as "1E400", throws.
std::int64_t WholeNumber(std::string_view text) { return RoundToWhole(LeadingNumber(text)); }

std::string NumberText(double value)
{
    if (value == 0.0 || std::isnan(value))
        return "0";
    if (std::isinf(value))
        return value > 0 ? "1.#INF" : "-1.#INF";
    std::array<char, 64> buf{};
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    std::string text(buf.data(), res.ptr);
    // Beyond 15 digits the general form takes an exponent, written "1E+20".
    if (const auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

std::string FormatWhole(double value)
{
    const std::int64_t w = RoundToWhole(value);
    return std::to_string(w);
}

std::string FormatOneDecimal(double value)
{
    // Rounding to tenths comes before the sign test, so -0.04 prints as "0.0" without a minus. For
    // -0.5 the tenths are -5, and the sign must come off first because -5 / 10 is 0 and would lose
    // it.
    const std::int64_t tenths = RoundToWhole(value * 10.0);
    const bool negative = tenths < 0;
    const std::int64_t a = negative ? -tenths : tenths;
    return withMinus(negative, std::to_string(a / 10) + "." + std::to_string(a % 10));
}

std::string FormatTwoDigits(double value)
{
    const std::int64_t w = RoundToWhole(value);
    const bool negative = w < 0;
    // Padding works on the digits without their sign, so -5 becomes "-05"; longer numbers such as
    // 123 stay whole.
    std::string digits = std::to_string(negative ? -w : w);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return withMinus(negative, digits);
}

} // namespace brisowell
