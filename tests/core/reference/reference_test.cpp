/*
 * Checks how the station list and the country list are turned from the bytes of a file into
 * tables, and how rows are found in them again. The parsers get the bytes, a file name that is
 * used in error messages, and the separator, so most cases need no file; the two read functions
 * are tried on a missing folder and on the lists shipped in BRISOWELL_DATA. List bytes are
 * Windows-1252 and the texts in the tables UTF-8, which is why input and expected strings differ
 * for letters outside ASCII. Broken input is checked by the exact message, with the line number in
 * it.
 */
#include "core/common/error.h"
#include "core/common/text.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brisowell;

namespace {

// Runs f and gives the text of the CoreError it throws, or an empty string if it returns normally.
// Comparing with a message therefore also proves that something was thrown. Exceptions of other
// types are not caught and fail the test.
std::string errorOf(auto&& f)
{
    try {
        f();
    } catch (const CoreError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(CoordinateFromText, DegreesAndMinutesWithHemisphere)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The last two digits are minutes: 5232N is 52 + 32 / 60 = 52.5333. South and west are
    // negative, and the hemisphere letter may be small. Text that does not have this form gives 0
    // without an error, so a caller cannot tell it from a real 0 degrees; 9E999N must not be read
    // as a number with an exponent.
    const Case cases[] = {
        {"5232N", 52.5333333}, {"01337E", 13.6166667}, {"3352S", -33.8666667}, {"07000W", -70},
        {"5232X", 0},          {"5232n", 52.5333333},  {"00025w", -0.4166667}, {"", 0},
        {"N", 0},              {"5232", 0},            {"9E999N", 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CoordinateFromText(c.text), c.expected, 1e-6) << c.text;
}

TEST(StationList, LinesFieldsAndLookup)
{
    // Mixes what a list may contain: a comment with enough commas to look like a station, an empty
    // line, a stray "ab" that is passed over without an error, and lines ended by CR, LF or both.
    const std::string bytes = "# comment, with, many, fields, here\r\n"
                              "\r\n"
                              "ab\r\n"
                              " 10384,Berlin-Tempelhof,5228N,01324E,49,extra\r"
                              "10400,D\xfc" "sseldorf, Flughafen,5117N,00646E\r\n"
                              "10384,Second Berlin,0000N,00000E,0\r\n"
                              "10500,Lone LF,5000N,01000E,7\n10501,Next,5000N,01000E,8";
    const StationDirectory dir = ParseStationList(bytes, "list.csv", ',');
    ASSERT_EQ(dir.size(), 4u); // the second 10384 is never looked up: it is not kept
    // A separator inside a name splits it: the elevation field is the longitude here.
    EXPECT_EQ(dir.stations()[1].StationName, "Düsseldorf");
    EXPECT_EQ(dir.stations()[1].StationElevation, "00646E");
    // A lone LF ends a line too, as a list saved on another system has them.
    EXPECT_EQ(dir.stations()[2].StationName, "Lone LF");
    EXPECT_EQ(dir.stations()[3].StationName, "Next");

    ASSERT_NE(dir.find("10384"), nullptr);
    EXPECT_EQ(dir.find("10384")->StationName, "Berlin-Tempelhof"); // first one wins
    // The number asked for is trimmed before the lookup, as the number in the list was.
    EXPECT_EQ(dir.find(" 10384 ")->StationElevation, "49");
    EXPECT_EQ(dir.find("10385"), nullptr);
    EXPECT_EQ(dir.find(""), nullptr);
}

TEST(StationList, ErrorsNameTheFileAndLine)
{
    EXPECT_EQ(errorOf([] { ParseStationList("# c\r\n10384,A,5228N,01324E,49\r\n10385,B,5228N,01324E\r\n", "s.csv", ','); }),
              "s.csv, line 3: 4 fields, a station line needs at least 5");
    // A list without any station is reported as an error, so a caller never gets an empty
    // directory from a parse that succeeded.
    EXPECT_EQ(errorOf([] { ParseStationList("# only comments\r\n\r\n", "s.csv", ','); }),
              "s.csv: the file holds no station line");
    EXPECT_EQ(errorOf([] { ParseStationList("", "s.csv", ','); }), "s.csv: the file holds no station line");
    const std::string missing = errorOf([] { StlistRead("/nonexistent-folder", "stationsliste_world.csv"); });
    // Only the full path, folder and file name joined, is looked for; the rest of the message is
    // left open.
    EXPECT_NE(missing.find("/nonexistent-folder/stationsliste_world.csv"), std::string::npos) << missing;
}

// A report names its station by five characters, so only five-digit numbers are kept: a list
// of millions of other numbers costs no memory. Such a line still needs its five fields.
TEST(StationList, OnlyLinesWithAFiveDigitNumberAreKept)
{
    struct Case {
        const char* why;
        std::string number;
        bool kept;
    };
    const Case cases[] = {
        {"five digits", "10384", true},
        {"blanks around are trimmed", "  10385 ", true},
        {"leading zeros are digits", "00001", true},
        {"four digits", "1038", false},
        {"six digits", "103840", false},
        {"a letter", "1038A", false},
        {"a blank inside", "10 38", false},
        {"empty", "", false},
        {"a sign", "+1038", false},
        {"a Windows-1252 digit-like letter", "1038\xB9", false},
    };
    // A line that is kept whatever the cases do. Together with the three cases marked as kept it
    // makes the four stations expected further down.
    std::string bytes = "99999,Anchor,0000N,00000E,0\r\n";
    for (const Case& c : cases)
        bytes += c.number + "," + c.why + ",5228N,01324E,49\r\n";
    const StationDirectory dir = ParseStationList(bytes, "s.csv", ',');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Asked with the number as written in the case, blanks included, while the station found
        // must hold it trimmed.
        const Station* s = dir.find(c.number);
        EXPECT_EQ(s != nullptr, c.kept);
        if (s) {
            EXPECT_EQ(s->StationName, c.why);
            EXPECT_EQ(s->StationNo, std::string(trimBlanks(c.number)));
        }
    }
    EXPECT_EQ(dir.size(), 4u);
    // Both lines have their five fields, so the message speaks of the missing five-digit number
    // and not of a missing station line.
    EXPECT_EQ(errorOf([] { ParseStationList("1038,A,5228N,01324E,49\r\n103840,B,5228N,01324E,49\r\n", "s.csv", ','); }),
              "s.csv: the file holds no station line with a five-digit station number");
    // The number 1038 would not be kept anyway, yet its line is still an error: the fields are
    // counted even for lines that are dropped.
    EXPECT_EQ(errorOf([] { ParseStationList("10384,A,5228N,01324E,49\r\n1038,B,5228N\r\n", "s.csv", ','); }),
              "s.csv, line 2: 3 fields, a station line needs at least 5");
}

// Names and elevations are cut before they become UTF-8, where a letter may take three bytes.
TEST(StationList, LongTextsAreCut)
{
    // In Windows-1252 the euro sign is the one byte 0x80, in UTF-8 it takes three. If the limit
    // were applied after the conversion, only a third of the letters would be left.
    const std::string euros(300, '\x80');
    const StationDirectory dir =
        ParseStationList("10384," + euros + ",5228N,01324E," + euros + "\r\n10385,M\xFCnster,5208N,00742E,64\r\n",
                         "s.csv", ',');
    std::string cutName;
    for (std::size_t i = 0; i < kMaxStationName; ++i)
        cutName += "\xE2\x82\xAC";
    ASSERT_NE(dir.find("10384"), nullptr);
    EXPECT_EQ(dir.find("10384")->StationName, cutName);
    // cutName repeats one letter of three bytes, so its first 3 * n bytes are n letters. This
    // holds as long as the limit for elevations is not above the one for names.
    EXPECT_EQ(dir.find("10384")->StationElevation, cutName.substr(0, 3 * kMaxStationElevation));
    EXPECT_EQ(dir.find("10385")->StationName, "M\xC3\xBCnster");
}

TEST(StationList, ShippedListLoads)
{
    const StationDirectory dir = StlistRead(BRISOWELL_DATA, "stationsliste_world.csv");
    EXPECT_GT(dir.size(), 15000u);
    const Station* s = dir.find("10384");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->StationLat, 52.47, 0.1);
}

TEST(CountryList, PreselectionAndRegionRow)
{
    const CountryTable t = ParseCountryList("# c\r\nDeutschland,DL,x\r\n\r\nFrankreich,FR,x\r\n", "c.csv", ',');
    // Two countries give three rows, because the region is added after the last country. Its code
    // is empty, which a country read from the list may not have.
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].CountryName, "Deutschland");
    EXPECT_EQ(t.rows[1].CountryName, "Frankreich");
    EXPECT_EQ(t.rows[2].CountryName, "Mitteleuropa");
    EXPECT_EQ(t.rows[2].CountryCode, "");
    EXPECT_EQ(t.preselected, 0);

    struct Case {
        const char* bytes;
        int preselected;
    };
    const Case cases[] = {
        {"A,DL,x\r\nB,DL,y\r\n", 1}, // the last DL row stays selected
        {"A,FR,x\r\n", -1},          // none
        {"A,dl,x\r\n", -1},          // case-sensitive
        {"", -1},                    // no countries: only the region
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCountryList(c.bytes, "c.csv", ',').preselected, c.preselected) << c.bytes;
}

TEST(CountryList, ErrorsAndEncoding)
{
    struct Case {
        const char* why;
        const char* bytes;
        const char* error;
    };
    const Case cases[] = {
        {"too few fields", "Deutschland,DL,x\r\nFrankreich,FR\r\n", "c.csv, line 2: 2 fields, a country line needs at least 3"},
        {"an empty code would select every bulletin of the type", "Deutschland,DL,x\r\n# c\r\nNirgendwo,,x\r\n",
         "c.csv, line 3: the country code is empty"},
        {"a code of blanks is empty too", "Nirgendwo,  ,x\r\n", "c.csv, line 1: the country code is empty"},
        {"an empty name", ",DL,x\r\n", "c.csv, line 1: the country name is empty"},
    };
    // The message must match in full, so a case also fails when the line is refused for another
    // reason or not refused at all.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { ParseCountryList(c.bytes, "c.csv", ','); }), c.error) << c.why;
    EXPECT_NE(errorOf([] { CountriesRead("/nonexistent-folder", "countrylist.csv"); }), "");

    // Millions of short lines would each be a row of the selector: the list has a cap.
    std::string many = "# c\r\n";
    // Each country gets a code of its own, L0, L1 and so on. The table then has one row more than
    // the cap, since the region row does not count as a country.
    for (std::size_t i = 0; i < kMaxCountries; ++i)
        many += "Land,L" + std::to_string(i) + ",x\r\n";
    EXPECT_EQ(ParseCountryList(many, "c.csv", ',').rows.size(), kMaxCountries + 1);
    EXPECT_EQ(errorOf([&] { ParseCountryList(many + "Zuviel,ZZ,x\r\n", "c.csv", ','); }),
              "c.csv, line 1002: more than 1000 countries, the list may hold at most 1000");
    // Texts are cut before they become UTF-8.
    const CountryTable cut = ParseCountryList(std::string(300, '\xC4') + ",DL,x\r\n", "c.csv", ',');
    // 300 letters are cut to 255, and each takes two bytes in UTF-8, which makes 510.
    EXPECT_EQ(cut.rows[0].CountryName.size(), 2 * 255u);
    const CountryTable shipped = CountriesRead(BRISOWELL_DATA, "countrylist.csv");
    // Must stop the test here: -1 cast to std::size_t would index far outside the rows.
    ASSERT_GE(shipped.preselected, 0);
    EXPECT_EQ(shipped.rows[static_cast<std::size_t>(shipped.preselected)].CountryName, "Deutschland");
    bool umlaut = false;
    // The name compared with is UTF-8, so a row whose letters were not converted would not match.
    for (const auto& row : shipped.rows)
        umlaut |= row.CountryName == "Österreich";
    EXPECT_TRUE(umlaut);
}

// Lists edited on another system: every common line end gives the same rows and line numbers.
TEST(CountryList, EveryLineEndReadsAlike)
{
    struct Case {
        const char* why;
        const char* bytes;
    };
    const Case cases[] = {
        {"CR LF as shipped", "# c\r\nDeutschland,DL,x\r\nFrankreich,FR,x\r\nNirgendwo,,x\r\n"},
        {"LF alone", "# c\nDeutschland,DL,x\nFrankreich,FR,x\nNirgendwo,,x\n"},
        {"CR alone", "# c\rDeutschland,DL,x\rFrankreich,FR,x\rNirgendwo,,x\r"},
        {"mixed, no line end at the end", "# c\nDeutschland,DL,x\r\nFrankreich,FR,x\rNirgendwo,,x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string bytes = c.bytes;
        const std::string good = bytes.substr(0, bytes.find("Nirgendwo"));
        const CountryTable t = ParseCountryList(good, "c.csv", ',');
        ASSERT_EQ(t.rows.size(), 3u);
        EXPECT_EQ(t.rows[1].CountryCode, "FR");
        EXPECT_EQ(t.preselected, 0);
        EXPECT_EQ(errorOf([&] { ParseCountryList(bytes, "c.csv", ','); }), "c.csv, line 4: the country code is empty");
    }
}

// The country chosen last is remembered by its code, the region by a word of its own.
TEST(CountryList, RememberedChoiceFindsItsRowAgain)
{
    const CountryTable t = ParseCountryList("A,DL,x\r\nB,FR,x\r\nC,DL,y\r\n", "c.csv", ',');
    struct Case {
        const char* why;
        const char* key;
        std::optional<int> row;
    };
    // The remembered code is compared without regard to case, unlike the preselection, where "dl"
    // does not count as DL. An empty or unknown key gives no row at all, so the caller can fall
    // back to a choice of its own.
    const Case cases[] = {
        {"a code", "FR", 1},
        {"of two rows with one code the last", "DL", 2},
        {"codes case-blind", "fr", 1},
        {"the region", "region", 3},
        {"nothing remembered", "", std::nullopt},
        {"a code the list no longer has", "ZZ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountryRowOf(t, c.key), c.row) << c.why;
    // Turns each row into its key and back. Row 3 is the region, whose code is empty, so it comes
    // back only because its key is a word of its own.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(CountryRowOf(t, CountryKeyOf(t, row)), row == 0 ? 2 : row) << row; // A and C share DL
    // A row outside the table gives the empty key, which the cases above read as nothing
    // remembered.
    EXPECT_EQ(CountryKeyOf(t, 9), "");
}
