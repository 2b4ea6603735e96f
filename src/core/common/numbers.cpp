#include "core/common/numbers.h"

#include "core/common/error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// The common case of report fields: plain digits with an optional sign and fraction,
// computed exactly as from_chars would (mantissa and power of ten are exact, the one
// division is correctly rounded). Anything else takes the general path.
bool simpleNumber(std::string_view t, double& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (isDigit(c)) {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            fraction += point;
        } else if (c == '.' && !point) {
            point = true;
        } else if (isSkipped(c) || c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            return false;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = static_cast<double>(mantissa) / kPowers[fraction];
    if (negative && value != 0.0)
        value = -value;
    return true;
}

} // namespace

double LeadingNumber(std::string_view text)
{
    // Report fields are mostly one to four plain digits.
    if (!text.empty() && text.size() <= 4) {
        unsigned value = 0;
        bool digits = true;
        for (char c : text) {
            digits = digits && isDigit(c);
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (digits)
            return static_cast<double>(value);
    }
    if (double quick = 0.0; simpleNumber(text, quick))
        return quick;
    const Scan s = scanNumber(text);
    if (!s.any)
        return 0.0;
    double value = 0.0;
    const char* first = s.digits.data();
    const char* last = first + s.digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow by the exponent's sign.
        const auto e = s.digits.find('e');
        const bool tiny = e != std::string::npos && e + 1 < s.digits.size() && s.digits[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc{}) {
        value = 0.0;
    }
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
    // Plain digits, as report fields mostly are, need no scan.
    if (std::all_of(t.begin(), t.end(), isDigit))
        return true;
    const Scan s = scanNumber(t);
    return s.any && s.end == t.size();
}

std::int64_t RoundToWhole(double value)
{
    // Half away from zero, as std::round, without the library call: below 10^15 the
    // fraction value - whole is exact.
    if (std::fabs(value) < 1e15) {
        auto whole = static_cast<std::int64_t>(value);
        const double fraction = value - static_cast<double>(whole);
        whole += fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0;
        return whole;
    }
    const double r = std::round(value);
    if (!std::isfinite(r) || std::fabs(r) > 9.0e15)
        throw CoreError(FaultDetail{FaultKind::Overflow, {}, 0, {}});
    return static_cast<std::int64_t>(r);
}

std::int64_t WholeNumber(std::string_view text)
{
    // Code figures are one or two plain digits.
    if (text.size() == 1 && isDigit(text[0]))
        return text[0] - '0';
    if (text.size() == 2 && isDigit(text[0]) && isDigit(text[1]))
        return (text[0] - '0') * 10 + (text[1] - '0');
    return RoundToWhole(LeadingNumber(text));
}

std::string NumberText(double value)
{
    if (value == 0.0 || std::isnan(value))
        return "0";
    if (std::isinf(value))
        return value > 0 ? "1.#INF" : "-1.#INF";
    // Decoded values mostly have at most three decimals: when m / 10^k gives the value back
    // exactly, "m with k decimals" is its shortest form, as the general path would find.
    static constexpr double kScale[] = {1, 10, 100, 1000};
    for (int k = 0; k < 4; ++k) {
        // Rounded by adding a half and cutting: exact for every whole number below 2^52, which
        // is all the test below accepts (the libm call costs more than the rest of the loop).
        const double x = value * kScale[k];
        if (!(std::fabs(x) < 1e15))
            break;
        const double scaled = static_cast<double>(static_cast<std::int64_t>(x + (x < 0 ? -0.5 : 0.5)));
        if (scaled / kScale[k] != value)
            continue;
        // Written from the last digit backwards: k decimals, the point, at least one digit before it.
        auto m = static_cast<std::uint64_t>(std::fabs(scaled));
        char buf[24];
        char* const end = buf + sizeof buf;
        char* p = end;
        for (int d = 0; d < k; ++d, m /= 10)
            *--p = static_cast<char>('0' + m % 10);
        if (k > 0)
            *--p = '.';
        do {
            *--p = static_cast<char>('0' + m % 10);
            m /= 10;
        } while (m != 0);
        if (value < 0)
            *--p = '-';
        return std::string(p, end);
    }
    std::array<char, 64> buf{};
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
    const std::int64_t tenths = RoundToWhole(value * 10.0);
    const bool negative = tenths < 0;
    const std::int64_t a = negative ? -tenths : tenths;
    return withMinus(negative, std::to_string(a / 10) + "." + std::to_string(a % 10));
}

std::string FormatTwoDigits(double value)
{
    const std::int64_t w = RoundToWhole(value);
    if (w >= 0 && w < 100) // the common case, without the general formatting
        return std::string{static_cast<char>('0' + w / 10), static_cast<char>('0' + w % 10)};
    const bool negative = w < 0;
    std::string digits = std::to_string(negative ? -w : w);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return withMinus(negative, digits);
}

} // namespace brisowell
