/*
 * Pins the conversions from coded groups and digits to numbers and to catalog texts, mostly as
 * tables of inputs around the limits of each code range. Functions that return words take the
 * catalog as an argument, so the same code is checked in German and English without any language
 * state. Bad input is answered in different ways: a temperature becomes 0, humidity -99,
 * visibility and wind direction a dash, and only the weather code throws.
 */
#include "catalogs.h"
#include "core/common/error.h"
#include "core/decoding/code_tables.h"

#include <gtest/gtest.h>

using namespace brisowell;
using namespace brisowell::modMetFunc;
using brisowell::testing::english;
using brisowell::testing::german;

TEST(GroupTemperature, SignDigitAndSlashes)
{
    struct Case {
        const char* group;
        double expected;
    };
    // The second character is the sign, where 1 means below zero, and the last three are tenths:
    // 11045 gives -4.5. The 2 in 12123 counts as positive, and a value that is not three digits
    // gives 0, the same as a real zero.
    const Case cases[] = {
        {"10000", 0}, {"10///", 0}, {"11123", -12.3}, {"10250", 25}, {"10123", 12.3},
        {"11045", -4.5}, {"1////", 0}, {"11///", 0}, {"12123", 12.3}, {"1012=", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GroupTemperature(c.group), c.expected) << c.group;
}

TEST(RelativeHumidity, OverWaterAtEveryTemperature)
{
    // Saturation vapour pressure over water, WMO-No. 8 (Magnus: 6.112 exp(17.62 t / (243.12 + t))
    // hPa), evaluated by hand at -20, -5, 0 and 25 degC: 1.2597, 4.2218, 6.112 and 31.6006 hPa.
    // Below 0 degC the humidity stays one over water for T and Td alike; the constants over ice
    // that were used there before gave 77.13 for (-5, -8) and 25.7 for (-5, -20).
    struct Case {
        double t, td, expected;
        const char* why;
    };
    const Case cases[] = {
        {25, 0, 6.112 / 31.6006 * 100, "e_w(0) / e_w(25)"},
        {0, -20, 1.2597 / 6.112 * 100, "e_w(-20) / e_w(0): a dew point below 0 is over water too"},
        {0, -5, 4.2218 / 6.112 * 100, "e_w(-5) / e_w(0)"},
        {-5, -20, 1.2597 / 4.2218 * 100, "both below 0: over water, not over ice"},
        {25, 25, 100, "saturated"},
        {-20, -20, 100, "saturated below 0"},
        {12.3, 8.9, 79.75, "an ordinary spring morning"},
        {20, 10, 52.56, "ten degrees spread"},
        {-5, -8, 79.49, "a frosty day: 77.13 over ice before"},
        {10, 10.1, -99, "a dew point above the temperature is no humidity"},
    };
    // The tolerance covers the rounding of the hand-worked figures and still separates 79.49 over
    // water from 77.13 over ice.
    for (const auto& c : cases)
        EXPECT_NEAR(RelativeHumidity(c.t, c.td), c.expected, 0.01) << c.t << " " << c.td << ": " << c.why;
}

TEST(VisibilityFromCode, CodeTable4377)
{
    struct Case {
        const char* vv;
        const char* expected;
    };
    // Codes up to 50 are tenths of a kilometre, 56 to 80 are the code minus 50, and 81 to 88 go on
    // in steps of 5 km, so 88 is 30 + 8 * 5 = 70. Codes from 90 form a separate coarse scale,
    // which is why 90 is less than 89.
    const Case cases[] = {
        {"00", "< 0.1"}, {"01", "0.1"}, {"09", "0.9"}, {"10", "1"},   {"15", "1.5"}, {"20", "2"},
        {"49", "4.9"},   {"50", "5"},   {"51", "-"},   {"53", "-"},   {"55", "-"},   {"56", "6"},
        {"80", "30"},    {"81", "35"},  {"88", "70"},  {"89", "> 70"}, {"90", "< 0.05"},
        {"91", "0.05"},  {"92", "0.2"}, {"93", "0.5"}, {"94", "1"},   {"95", "2"},   {"96", "4"},
        {"97", "10"},    {"98", "20"},  {"99", "> 50"}, {"9/", "-"},  {"/9", "-"},   {"", "-"},
        {"5", "-"},      {"-5", "-"},   {" 5", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibilityFromCode(german(), c.vv), c.expected) << c.vv;
    EXPECT_EQ(VisibilityFromCode(german(), "//"), "n.g.");
    EXPECT_EQ(VisibilityFromCode(english(), "//"), "n.r.");
}

TEST(BeaufortFromSpeed, ForceLimits)
{
    struct Case {
        double v;
        const char* expected;
    };
    // Pairs such as 0.2 and 0.3 or 1.5 and 1.6 lie on either side of a limit: the upper value
    // already belongs to the next force. A negative speed counts as 0.
    const Case cases[] = {
        {0, "0"},     {0.2, "0"},   {0.3, "1"},   {1.5, "1"},   {1.6, "2"},   {3.4, "3"},
        {5.5, "4"},   {8, "5"},     {8.5, "5"},   {10.8, "6"},  {13.9, "7"},  {17.2, "8"},
        {20.8, "9"},  {24.5, "10"}, {28.5, "11"}, {32.7, "12"}, {35.9, "12"}, {36, ">12"},
        {99, ">12"},  {-3, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BeaufortFromSpeed(c.v), c.expected) << c.v;
}

TEST(WindDirFromCode, CodeTable0877)
{
    struct Case {
        int dd;
        double ff;
        int entry; // WindDirText index, -1 for "-", -2 for a calm
    };
    // 00 is a calm in table 0877, whatever the speed (north is 36); a speed of 0 is a calm,
    // said in words: "-" stands for an absent group.
    const Case cases[] = {
        {0, 5, -2},  {0, 0, -2},  {34, 1, 0},  {36, 1, 0},  {2, 1, 0},   {3, 1, 1},   {6, 1, 1},  {7, 1, 2},
        {11, 1, 2},  {12, 1, 3},  {15, 1, 3},  {16, 1, 4},  {20, 1, 4},  {21, 1, 5}, {24, 1, 5},
        {25, 1, 6},  {28, 1, 6},  {29, 1, 6},  {30, 1, 7},  {33, 1, 7},  {99, 3, 8}, {36, 0, -2},
        {50, 4, -1}, {37, 1, -1}, {98, 1, -1}, {-5, 1, -1}, {1, 1, 0},
    };
    for (const auto& c : cases) {
        const std::string expected = c.entry == -2 ? "still"
                                     : c.entry < 0 ? "-"
                                                   : german().WindDirText[static_cast<std::size_t>(c.entry)];
        EXPECT_EQ(WindDirFromCode(german(), c.dd, c.ff), expected) << c.dd << " " << c.ff;
    }
    EXPECT_EQ(WindDirFromCode(english(), 28, 4), "West");
    EXPECT_EQ(WindDirFromCode(german(), 99, 3), "umlaufend");
    EXPECT_EQ(WindDirFromCode(english(), 0, 0), "calm");
}

TEST(TendencyFromCode, SymbolsByCharacteristic)
{
    for (int a = 0; a <= 3; ++a)
        EXPECT_EQ(TendencyFromCode(german(), a), "/");
    EXPECT_EQ(TendencyFromCode(german(), 4), "-");
    for (int a = 5; a <= 8; ++a)
        EXPECT_EQ(TendencyFromCode(german(), a), "\\");
    // Codes outside 0 to 8 share the dash with the steady 4, so the symbol alone does not tell
    // them apart.
    EXPECT_EQ(TendencyFromCode(german(), 9), "-");
    EXPECT_EQ(TendencyFromCode(german(), -1), "-");
}

TEST(CloudCodes, SlashIsNotReportedAndDigitsIndexTheCatalog)
{
    EXPECT_EQ(CloudBaseFromCode(german(), "/"), "n.g.");
    EXPECT_EQ(CloudBaseFromCode(german(), "3"), "667 bis < 1000");
    EXPECT_EQ(CloudBaseFromCode(english(), "9"), "8334 or higher");
    EXPECT_EQ(CloudCoverFromCode(german(), "9"), german().CloudCoverText[9]);
    EXPECT_EQ(CloudCoverFromCode(english(), "/"), "n.r.");
    // A character that is neither digit nor slash falls back to entry 0 instead of failing.
    EXPECT_EQ(CloudCoverFromCode(german(), "x"), german().CloudCoverText[0]);
}

TEST(CodeTables, NegativeCodesAreFaultsWithADescription)
{
    EXPECT_THROW(WeatherFromCode(german(), -5), CoreError);
    EXPECT_THROW(WeatherFromCode(german(), 100), CoreError);
    EXPECT_EQ(WeatherFromCode(german(), 99), "Gewitter, stark mit Hagel");
    // The throw itself is asserted above; this second call is there to read the message, which
    // must name the offending code.
    try {
        WeatherFromCode(german(), -5);
    } catch (const CoreError& e) {
        EXPECT_NE(std::string(e.what()).find("-5"), std::string::npos);
    }
}
