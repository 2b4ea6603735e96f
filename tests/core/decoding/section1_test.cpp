#include "catalogs.h"
#include "core/common/error.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/report_decoder.h"
#include "core/decoding/texts_from_values.h"

#include <gtest/gtest.h>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

Observation decode1(const std::string& section1, int iw = 1, const Catalog& catalog = german())
{
    // Section 1 alone, as a report without section 3: its values, then its texts.
    DecodedRow row;
    DecodeReportValues(section1, {}, iw, 12, row.values);
    TextsFromValues(row.values, catalog, row);
    return row.toObservation();
}

} // namespace

TEST(Section1, AFullReport)
{
    const Observation r = decode1("10384 11458 72806 10123 20089 39876 40123 52015 70222=");
    EXPECT_EQ(r.ObsIx, 1);
    EXPECT_EQ(r.ObsCloudBase, "1000 bis < 2000");
    EXPECT_EQ(r.ObsVisibility, "8");
    EXPECT_EQ(r.ObsCloudCover, "fast bedeckt");
    EXPECT_EQ(r.ObsCloudCoverCode, 7);
    EXPECT_EQ(r.ObsWindDir, "West");
    EXPECT_EQ(r.ObsWindDirCode, 28);
    EXPECT_EQ(r.ObsWindSpeed, "06");
    EXPECT_EQ(r.ObsTemp, "12.3");
    EXPECT_EQ(r.ObsDewPoint, "8.9");
    EXPECT_EQ(r.ObsHumidity, "80");
    EXPECT_EQ(r.ObsPressure, "1012.3");
    EXPECT_EQ(r.ObsTendency, "/ 1.5");
    EXPECT_EQ(r.ObsWeatherCode, 2);
    EXPECT_EQ(r.ObsWeather, "");
}

TEST(Section1, CloudsAndVisibility)
{
    struct Case {
        const char* text;
        const char* base;
        const char* cover;
        int coverCode;
        const char* visibility;
    };
    const Case cases[] = {
        {"10384 11/58 72806 10123", "n.g.", "fast bedeckt", 7, "8"},
        {"10384 11458 02806 10123", "-", "wolkenlos", 0, "8"},
        {"10384 11458 /2806 10123", "1000 bis < 2000", "n.g.", 9, "8"},
        {"10384 114// 92806 10123", "1000 bis < 2000", "Himmel nicht erkennbar", 9, "n.g."},
        {"10384 11999 82806 10123", "8334 oder höher", "bedeckt", 8, "> 50"},
    };
    for (const auto& c : cases) {
        const Observation r = decode1(c.text);
        EXPECT_EQ(r.ObsCloudBase, c.base) << c.text;
        EXPECT_EQ(r.ObsCloudCover, c.cover) << c.text;
        EXPECT_EQ(r.ObsCloudCoverCode, c.coverCode) << c.text;
        EXPECT_EQ(r.ObsVisibility, c.visibility) << c.text;
    }
    // The grid joins cover and base.
    EXPECT_EQ(GridRowCells(decode1("10384 11/58 72806 10123"))[2], "fast bedeckt, n.g.");
}

TEST(Section1, WindInMetresPerSecondAndKnots)
{
    struct Case {
        const char* text;
        int iw;
        const char* dir;
        const char* speed;
        const char* cell;
    };
    const Case cases[] = {
        {"10384 11458 72816 10123", 4, "West", "8", "8 / 5"},
        {"10384 11458 72816 10123", 3, "West", "8", "8 / 5"},
        {"10384 11458 72816 10123", 1, "West", "16", "16 / 7"},
        {"10384 11458 72817 10123", 4, "West", "8.5", "9 / 5"},
        // A calm reads as one: "-" would say the group is absent, and force 0 is a force.
        {"10384 11458 70000 10123", 1, "still", "00", "0 / 0"},
        {"10384 11458 70000 10123", 4, "still", "0", "0 / 0"},
        // dd 00 is a calm in table 0877 (north is 36), even with a speed.
        {"10384 11458 70001 10123", 1, "still", "01", "1 / 1"},
        {"10384 11458 73601 10123", 1, "Nord", "01", "1 / 1"},
        {"10384 11458 79905 10123", 1, "umlaufend", "05", "5 / 3"},
        {"10384 11458 7//// 10123", 1, "n.g.", "n.g.", "n.g."},
        // dd 50 is no figure of table 0877: the group is there, its direction unknown.
        {"10384 11458 75003 10123", 0, "n.g.", "03", "3 / 2"},
    };
    for (const auto& c : cases) {
        const Observation r = decode1(c.text, c.iw);
        EXPECT_EQ(r.ObsWindDir, c.dir) << c.text << " iw " << c.iw;
        EXPECT_EQ(r.ObsWindSpeed, c.speed) << c.text << " iw " << c.iw;
        EXPECT_EQ(SpeedCell(r.ObsWindSpeed), c.cell) << c.text << " iw " << c.iw;
    }
}

TEST(Section1, TemperatureAndHumidity)
{
    struct Case {
        const char* text;
        const char* temp;
        const char* dew;
        const char* humidity;
        const char* cell;
    };
    const Case cases[] = {
        {"10384 11458 72806 10123 20089", "12.3", "8.9", "80", "12.3"},
        {"10384 11458 72806 10200 20100", "20", "10", "53", "20.0"},
        // Over water below 0 degC as well (over ice it was 77).
        {"10384 11458 72806 11050 21080", "-5", "-8", "79", "-5.0"},
        {"10384 11458 72806 10070 20070", "7", "7", "100", "7.0"},
        {"10384 11458 72806 10070 20071", "7", "7.1", "-99", "7.0"},
        {"10384 11458 72806 1//// 2////", "n.g.", "n.g.", "-", "n.g."},
        {"10384 11458 72806 20089", "-", "8.9", "-", "-"},  // no temperature, no humidity
        {"10384 11458 72806 10123", "12.3", "", "-", "12.3"},
        {"10384 11458 72806 11000", "0", "", "-", "0.0"},
        {"10384 11458 72806", "-", "", "-", "-"},
        // Groups are searched from the blank after Nddff: "11458" is no temperature group.
        {"10384 11458 72806 39876", "-", "", "-", "-"},
    };
    for (const auto& c : cases) {
        const Observation r = decode1(c.text);
        EXPECT_EQ(r.ObsTemp, c.temp) << c.text;
        EXPECT_EQ(r.ObsDewPoint, c.dew) << c.text;
        EXPECT_EQ(r.ObsHumidity, c.humidity) << c.text;
        EXPECT_EQ(GridRowCells(r)[1], c.cell) << c.text;
    }
}

TEST(Section1, PressureAndMountainStations)
{
    struct Case {
        const char* text;
        const char* pressure;
    };
    const Case cases[] = {
        {"10384 11458 72806 40123", "1012.3"},
        {"10384 11458 72806 49876", "987.6"},
        {"10384 11458 72806 4////", "n.g."},
        {"10384 11458 72806 40000", "1000"},
        {"10384 11458 72806 10123", "-"},
        {"11146 11458 72806 38543 48512", "854.3 (Bergst.)"},
        {"11146 11458 72806 37029 47148", "702.9 (Bergst.)"},
        {"11146 11458 72806 37029 41148", "702.9 (Bergst.)"},
        {"11146 11458 72806 37029 42148", "702.9 (Bergst.)"},
        {"11146 11458 72806 37029 45148", "702.9 (Bergst.)"},
        {"11146 11458 72806 37029 47148 ", "702.9 (Bergst.)"},
        // real (37334): thousands left off, and no pressure lies above 1100 hPa
        {"37334 11660 21206 11376 21415 34901 47040", "490.1 (Bergst.)"},
        {"11146 11458 72806 30012 47148", "1001.2 (Bergst.)"},
        // a3 of 0, 3, 4, 6 or 9: group 3 is not consulted.
        {"11146 11458 72806 39876 40123", "1012.3"},
        {"11146 11458 72806 39876 49990", "999"},
        {"11146 11458 72806 39876 43148", "314.8"},
        // Without group 3 there is no pressure: 4a3hhh holds a height.
        {"11146 11458 72806 48512", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode1(c.text).ObsPressure, c.pressure) << c.text;

    const Observation noPressure = decode1("10384 11458 72806 10123 52015");
    EXPECT_EQ(GridRowCells(noPressure)[9], "-, / 1.5");
}

TEST(Section1, TendencyAndPresentWeather)
{
    struct Case {
        const char* text;
        const char* tendency;
        int weatherCode;
        const char* weather;
    };
    const Case cases[] = {
        {"10384 11458 72806 52015 70222", "/ 1.5", 2, ""},
        // Steady in words: "-" stands for an absent group.
        {"10384 11458 72806 54000 76166", "gleichbleibend", 61, "leichter Regen"},
        {"10384 11458 72806 57010 79599", "\\ 1", 95, "Gewitter, leicht bis mäßig"},
        {"10384 11458 72806 5//// 7////", "n.g.", 0, "n.g."},
        // a 9 is no characteristic: without it the change has no sign.
        {"10384 11458 72806 59010 70222", "- n.g.", 2, ""},
        {"10384 12458 72806 10123", "-", 0, "-"},
        {"10384 16458 72806 10123", "-", 0, "n.g."},
        {"10384 13458 72806 10123", "-", 0, "n.g."},
        {"10384 17458 72806 10123", "-", 0, "-"},
        // ix 7: wawa of table 4680, where 20 is fog in the past hour (4677: drizzle).
        {"10384 17458 72806 72006", "-", 20, "nach Nebel"},
        {"10384 14458 72806 72006", "-", 20, "nach Sprühregen"},
    };
    for (const auto& c : cases) {
        const Observation r = decode1(c.text);
        EXPECT_EQ(r.ObsTendency, c.tendency) << c.text;
        EXPECT_EQ(r.ObsWeatherCode, c.weatherCode) << c.text;
        EXPECT_EQ(r.ObsWeather, c.weather) << c.text;
    }
    EXPECT_EQ(decode1("10384 16458 72806 10123", 1, english()).ObsWeather, "n.r.");
    EXPECT_EQ(decode1("10384 11458 72806 72400", 1, english()).ObsWeather, "past freezing rain");
    // 61 of table 4680 is slight rain; "continuous" belongs to 4677 alone.
    EXPECT_EQ(decode1("10384 17458 72806 76160", 1, english()).ObsWeather, "light rain");
    EXPECT_EQ(decode1("10384 11458 72806 76160", 1, english()).ObsWeather, "continuous light rain");
}

TEST(Section1, ShortAndMalformedReports)
{
    // Fixed positions past the end read as empty: no crash, absent values.
    const Observation tiny = decode1("1");
    EXPECT_EQ(tiny.ObsTemp, "-");
    EXPECT_EQ(tiny.ObsVisibility, "-");
    EXPECT_EQ(tiny.ObsWindSpeed, "-");
    EXPECT_EQ(tiny.ObsWindDir, "-");
    // A weather code with a minus sign is no code: not reported, not a table index.
    EXPECT_EQ(decode1("10384 11458 72806 7-522").ObsWeather, "n.g.");
    // Groups are read between blanks: a line break's second blank moves nothing.
    const Observation twoBlanks = decode1("10384  11458 72806 10123");
    EXPECT_EQ(twoBlanks.ObsVisibility, "8");
    EXPECT_EQ(twoBlanks.ObsCloudCover, "fast bedeckt");
}
