/*
 * Checks how numbers are read from report text and written back as text, including rounding to
 * whole numbers. Reading is lenient for LeadingNumber, which takes what it can from the start of a
 * text, and strict for IsWholeTextNumeric. Rounding and number output each have a quick path,
 * which is compared with the standard library over many values. Values that do not fit an integer
 * must end in a CoreError.
 */
#include "core/common/error.h"
#include "core/common/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

using namespace brisowell;

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfATable)
{
    struct Case {
        std::string text;
        double expected;
    };
    // Blanks, tabs and line feeds are skipped even inside a number, so "1 2" gives 12 and "7E 2"
    // gives 700. D works as an exponent sign like E, and an exponent without digits is dropped:
    // "1E+" gives 1. A comma ends the number, so "1,5" gives 1.
    const Case cases[] = {
        {"05", 5},        {"//", 0},         {"-", 0},          {"", 0},
        {"1/", 1},        {"5232N", 5232},   {"12.3", 12.3},    {"  42", 42},
        {"1 2", 12},      {"\t-\n7", -7},    {"+3", 3},         {".5", 0.5},
        {"-.5x", -0.5},   {"1E3", 1000},     {"1D2", 100},      {"2e-1", 0.2},
        {"1E", 1},        {"1E+", 1},        {"7E 2", 700},     {"abc", 0},
        {"0012", 12},     {"3.", 3},         {"1,5", 1},        {"\x80" "5", 0},
        {"-0", 0},        {"1.2.3", 1.2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LeadingNumber, HugeExponentsDoNotCrash)
{
    // The largest double is about 1.8E308, so this overflows to infinity. The exponent in the next
    // line does not even fit a 64-bit integer.
    EXPECT_TRUE(std::isinf(LeadingNumber("9E308")));
    EXPECT_TRUE(std::isinf(LeadingNumber("1E99999999999999999999")));
    EXPECT_EQ(LeadingNumber("1E-99999"), 0.0);
    EXPECT_TRUE(std::isinf(LeadingNumber(std::string(5000, '9'))));
}

TEST(LeadingNumber, DoesNotFollowTheLocale)
{
    // A later setlocale call may overwrite the text behind this pointer, so the name is copied
    // before the locale changes.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // When the German locale is not installed the call returns null and changes nothing. The
    // checks below still run then, but with a decimal point in the locale.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_DOUBLE_EQ(LeadingNumber("12.3"), 12.3);
    EXPECT_EQ(NumberText(12.3), "12.3");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(IsWholeTextNumeric, AcceptsOnlyOneNumber)
{
    EXPECT_TRUE(IsWholeTextNumeric("123"));
    EXPECT_TRUE(IsWholeTextNumeric(" 12 "));
    EXPECT_TRUE(IsWholeTextNumeric("-12"));
    EXPECT_FALSE(IsWholeTextNumeric("///"));
    // LeadingNumber would still take a 1 from such a text; here anything other than blanks around
    // the number refuses it.
    EXPECT_FALSE(IsWholeTextNumeric("1//"));
    EXPECT_FALSE(IsWholeTextNumeric("12="));
    EXPECT_FALSE(IsWholeTextNumeric(""));
    EXPECT_FALSE(IsWholeTextNumeric("-"));
}

TEST(NumberText, ShortestFormWithAtMost15Digits)
{
    struct Case {
        double value;
        const char* expected;
    };
    // 0.1 + 0.2 is stored as slightly more than 0.3, and 15 digits hide the difference. Minus zero
    // loses its sign.
    const Case cases[] = {
        {12.3, "12.3"},  {-4, "-4"},       {0, "0"},          {-0.0, "0"},
        {2.5, "2.5"},    {987.6, "987.6"}, {123 / 10.0 + 1000, "1012.3"},
        {0.1 + 0.2, "0.3"}, {1e20, "1E+20"}, {1.0 / 3, "0.333333333333333"},
        {8, "8"},        {11.5, "11.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

TEST(Formatting, WholeOneDecimalAndTwoDigits)
{
    EXPECT_EQ(FormatWhole(79.71), "80");
    // Halves go away from zero; rounding to even would give 2 here.
    EXPECT_EQ(FormatWhole(2.5), "3");
    EXPECT_EQ(FormatWhole(-2.5), "-3");
    EXPECT_EQ(FormatWhole(-99), "-99");
    EXPECT_EQ(FormatOneDecimal(0), "0.0");
    EXPECT_EQ(FormatOneDecimal(-4.5), "-4.5");
    EXPECT_EQ(FormatOneDecimal(20), "20.0");
    // A value that rounds to zero must not keep its minus sign.
    EXPECT_EQ(FormatOneDecimal(-0.04), "0.0");
    EXPECT_EQ(FormatTwoDigits(5), "05");
    EXPECT_EQ(FormatTwoDigits(12), "12");
    EXPECT_EQ(FormatTwoDigits(123), "123");
    // The sign comes on top of the two digits, and longer numbers are not cut.
    EXPECT_EQ(FormatTwoDigits(-5), "-05");
    EXPECT_EQ(FormatTwoDigits(0), "00");
}

TEST(Formatting, OutOfRangeIsAnErrorNotUndefinedBehaviour)
{
    EXPECT_THROW(RoundToWhole(INFINITY), CoreError);
    EXPECT_THROW(RoundToWhole(NAN), CoreError);
    // Converting a double beyond the range of the integer type is undefined in C++, so the range
    // has to be checked before the cast.
    EXPECT_THROW(WholeNumber("1E300"), CoreError);
    EXPECT_EQ(WholeNumber("9E9"), 9000000000);
}

TEST(Formatting, RoundToWholeIsHalfAwayFromZero)
{
    // The quick path below 10^15 must agree with std::round everywhere, ties and the
    // largest value below one half included.
    const double justBelowHalf = std::nextafter(0.5, 0.0);
    // Adding 0.5 to justBelowHalf gives exactly 1.0 in double arithmetic, so adding and truncating
    // would return 1 where std::round returns 0. 4503599627370495.5 is the largest double that
    // still has a fraction.
    for (double v : {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, justBelowHalf, -justBelowHalf, 1e15 - 0.5,
                     -(1e15 - 0.5), 4503599627370495.5, 1e15, 9.0e15, -9.0e15, 123.49999999999999, 0.1, -0.9})
        EXPECT_EQ(RoundToWhole(v), static_cast<std::int64_t>(std::round(v))) << v;
    // Quarters from -1250 to 1250 meet every tie in that range, and the small offset moves two of
    // three values off the exact quarter.
    for (int i = -5000; i <= 5000; ++i)
        ASSERT_EQ(RoundToWhole(i / 4.0 + 0.001 * (i % 3)), static_cast<std::int64_t>(std::round(i / 4.0 + 0.001 * (i % 3))));
}

TEST(NumberText, QuickPathAgreesWithTheGeneralForm)
{
    // Values as the decoder makes them (tenths, halves, sums with 1000) and a few others,
    // checked against the 15-significant-digit general form.
    auto reference = [](double v) {
        char buf[64];
        // to_chars ignores the locale and writes no terminator, so the text is built up to
        // res.ptr.
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        std::string t(buf, res.ptr);
        if (auto e = t.find('e'); e != std::string::npos)
            t[e] = 'E';
        return t == "-0" ? std::string("0") : t;
    };
    for (int i = -20000; i <= 20000; i += 7) {
        // i / 10.0 and i * 0.1 can differ in their last bits, as with 3 * 0.1, yet both must print
        // the same.
        for (double v : {i / 10.0, i / 100.0, i / 1000.0, i / 10.0 + 1000.0, i / 2.0, i * 0.1, i / 3.0})
            ASSERT_EQ(NumberText(v), reference(v)) << v;
    }
    // 1e14 + 0.5 needs 16 digits and loses its fraction, while 99999999999999.9 just fits into 15.
    // 0.0005 stays in fixed form, but 1e-7 becomes 1E-07.
    for (double v : {1e14 + 0.5, 123456789012345.0, 0.001, 0.0005, 1e-7, 99999999999999.9})
        EXPECT_EQ(NumberText(v), reference(v)) << v;
}
