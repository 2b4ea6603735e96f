// brisowell-decode run as a separate process on the bulletin and list files of fixtures/cli.
//
// 08120112_syn.wmo (01.12.2008 12 UTC, heading type SM), in file order:
//   SMUK01  03772 (iw 4, knots)
//   SMDL01  10384, a NIL report, 10999 (not in any station list; section 3 on its own line)
//   SNDL01  10385 (wrong heading type for 12 UTC)
//   SMFR01  07249
//   SMDL02  10384 again: supersedes the first report of 10384
//   SMRS01  27612 (not part of Mitteleuropa)
// 08120106_syn.wmo: SMRS01 27612 and SMPL01 with NIL reports only.
// 08120212_syn.wmo: a complete SMFR01, then SMDL01 without end-of-text mark.

#include "message_language.h"
#include "tool_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Runs the command-line tool as a separate process and checks what a caller can see: stdout,
// stderr and the exit code. Tests with several cases walk a table, build the arguments from it and
// hand them to RunTool; DecodeJson adds the parsing for those that look into the JSON document.
// The fixture paths and the expected titles and rows are shared, so a change to a fixture file or
// a column text reaches several tests at once. SCOPED_TRACE with the joined command line tells
// which case of a table failed.
extern char** environ;

namespace {

using brisowell::testing::RunTool;
using brisowell::testing::ToolRun;
using nlohmann::ordered_json;
using Args = std::vector<std::string>;

// BRISOWELL_FIXTURES has to be a string literal naming the fixtures folder, set by the build. An
// empty name gives the cli folder itself with a closing slash, which one case uses as the place to
// search for files.
std::string Fixture(const std::string& name)
{
    return std::string(BRISOWELL_FIXTURES) + "/cli/" + name;
}

const std::string kBulletin = Fixture("08120112_syn.wmo");
// Serves the cases that exit with 3: the only real report, 27612, stands under a heading outside
// the region, and the Polish bulletin has NIL reports only.
const std::string kNothingOfTheRegion = Fixture("08120106_syn.wmo");
// Fails when DL is selected, since the mark is missing in the SMDL01 bulletin; with --country FR
// the same file decodes.
const std::string kDlWithoutEtx = Fixture("08120212_syn.wmo");
// Gives 10384 the name Tempelhof and 48 m where the default list has Berlin-Tempelhof and 50 m, so
// the output shows which list was read.
const std::string kOwnStations = Fixture("stations.csv");
// Holds two rows for DL; the tests expect the name of the last one, Bundesrepublik.
const std::string kOwnCountries = Fixture("countries.csv");

// Puts the separator between the cells and none after the last, so callers append the line end
// themselves. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& cells, const std::string& separator)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? separator : "") + cells[i];
    return line;
}

// Meant for trace messages: the arguments are joined by blanks without quoting, so an empty
// argument shows up merely as a second blank.
std::string Describe(const Args& args)
{
    return "brisowell-decode " + Join(args, " ");
}

// The exit code is checked with EXPECT because ASSERT needs a function returning void. If a failed
// run leaves no valid JSON on stdout, parse throws and GoogleTest fails the calling test, with the
// tool's stderr already recorded.
ordered_json DecodeJson(const Args& args)
{
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ordered_json::parse(run.out);
}

// Compared character by character, including the blank at the end of the first title and the one
// inside "Wind- richtung". The position is the column number that the checks on cells rely on: 0
// is the name, 1 the temperature, 7 the gust and 11 the elevation.
const std::vector<std::string> kTitlesDe = {
    "Wetterstation ",    "Temperatur (°C)",    "Bewölkung Untergrenze in Fuß",
    "Wettererscheinung", "Relative Feuchte (%)", "Wind- richtung",
    "Mittl. Windgeschw. m/s / Beaufort", "Böen m/s / Beaufort", "Sichtweite (km)",
    "Druck hPa, Tendenz", "Schnee- höhe (cm)", "Höhe (m)",
};
const std::vector<std::string> kTitlesEn = {
    "Weather Station ", "Temperature (°C)",      "Clouds lower bound in Feet",
    "Present weather",  "Relative Humidity (%)", "Wind- direction",
    "Windspeed m/s / Beaufort", "Gusts m/s / Beaufort", "Visibility (km)",
    "Air pressure (mb), change", "Snow- height (cm)", "Level (m)",
};

// The two rows of DL the grid shows: 10999 and the later report of 10384. The humidity below
// 0 degC is one over water (88 over ice); the calm and the steady tendency of 10384 read as
// such ("-" stood for both, as for an absent group).
const std::vector<std::string> kRow10999De = {
    "10999", "-4.5", "n.g., n.g.", "-", "89", "Südost", "3 / 2", "25 / 10", "15", "1000, \\ 1.2", "< 1", "-"};
const std::vector<std::string> kRowTempelhofDe = {
    "Berlin-Tempelhof", "5.0", "wolkenlos, -", "Flacher Boden- Eisnebel", "100", "still", "0 / 0", "-", "10",
    "1015, gleichbleibend", "-", "50"};
// The numbers are those of the German row; only words change, such as n.g. to n.r. and Südost to
// South east.
const std::vector<std::string> kRow10999En = {
    "10999", "-4.5", "n.r., n.r.", "-", "89", "South east", "3 / 2", "25 / 10", "15", "1000, \\ 1.2", "< 1", "-"};
const std::vector<std::string> kRowTempelhofEn = {
    "Berlin-Tempelhof", "5.0", "clear, -", "patches of shallow fog", "100", "calm", "0 / 0", "-", "10",
    "1015, steady", "-", "50"};

// ---------------------------------------------------------------------------------------------
// Output formats

TEST(DecodeToolTsv, PrintsTitleRowThenTheVisibleRowsInTheChosenLanguage)
{
    struct Case {
        Args options;
        std::vector<std::vector<std::string>> rows;
    };
    // The first, second and fourth case pin down the defaults: without options the output is TSV
    // in German.
    const std::vector<Case> cases = {
        {{}, {kTitlesDe, kRow10999De, kRowTempelhofDe}},
        {{"--lang", "de"}, {kTitlesDe, kRow10999De, kRowTempelhofDe}},
        {{"--lang", "en"}, {kTitlesEn, kRow10999En, kRowTempelhofEn}},
        {{"--format", "tsv", "--lang", "en"}, {kTitlesEn, kRow10999En, kRowTempelhofEn}},
    };
    for (const Case& c : cases) {
        Args args = c.options;
        args.push_back(kBulletin);
        SCOPED_TRACE(Describe(args));
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0);
        // A warning on stderr fails the test even when the table and the exit code are right.
        EXPECT_EQ(run.err, "");
        std::string expected;
        // Every row, the last one included, ends in a single LF, unlike the CR LF of the CSV
        // output.
        for (const auto& row : c.rows)
            expected += Join(row, "\t") + "\n";
        // The first report of 10384 (12.3 °C) is superseded by the later one and left out.
        EXPECT_EQ(run.out, expected);
    }
}

// Cells with a comma or a quote are put in quotes, and a quote inside is doubled, as in the name
// of station 07249. Blanks alone are no reason to quote: Flacher Boden- Eisnebel stays bare. The
// own station list supplies the name with quotes, and --region brings its French row into the
// table.
TEST(DecodeToolCsv, QuotesCellsHoldingCommasOrQuotes)
{
    const ToolRun run = RunTool({"--format", "csv", "--region", "--stations", kOwnStations, kBulletin});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {
        "Wetterstation ,Temperatur (°C),Bewölkung Untergrenze in Fuß,Wettererscheinung,"
        "Relative Feuchte (%),Wind- richtung,Mittl. Windgeschw. m/s / Beaufort,Böen m/s / Beaufort,"
        "Sichtweite (km),\"Druck hPa, Tendenz\",Schnee- höhe (cm),Höhe (m)",
        "10999,-4.5,\"n.g., n.g.\",-,89,Südost,3 / 2,25 / 10,15,\"1000, \\ 1.2\",< 1,-",
        "Tempelhof,5.0,\"wolkenlos, -\",Flacher Boden- Eisnebel,100,still,0 / 0,-,10,\"1015, gleichbleibend\",-,48",
        // The name is Windows-1252 in the list and comes out as UTF-8.
        "\"Orléans \"\"Bricy\"\"\",18.0,\"wolkig, 1000 bis < 2000\",leichter Regen,68,Südost,12 / 6,-,20,"
        "\"1008, \\ 1\",-,123",
        "Heathrow,4.5,\"bedeckt, 2000 - 3333\",-,97,Nordost,6 / 4,5 / 3,20,\"1021, / 0.5\",-,25",
    };
    // Records end with CR LF, as RFC 4180 has it.
    EXPECT_EQ(run.out, Join(expected, "\r\n") + "\r\n");
}

// The document carries superseded reports as well, marked by visible, so it has three rows where
// the TSV table shows two. Row 0 is the first report of 10384, row 1 is 10999 and row 2 the later
// report of 10384.
TEST(DecodeToolJson, HoldsTheTimeTheCountAndEveryRowWithItsColumnsInTableOrder)
{
    const ordered_json doc = DecodeJson({"--format", "json", kBulletin});
    EXPECT_EQ(doc.at("ObsDateTime"), "2008-12-01T12:00:00Z");
    EXPECT_EQ(doc.at("ObsCount"), 3);
    EXPECT_EQ(doc.at("lblTermin"), "Deutschland, 01.12.2008 12:00");

    // ordered_json keeps the keys in the order of the parsed text, so the comparison below covers
    // their order as well as their presence. The plain json type would sort them by name and hide
    // a changed order.
    const std::vector<std::string> keys = {
        "ObsDateTime", "ObsStationName", "ObsStationNo", "ObsElevation", "ObsLat", "ObsLon", "ObsTemp",
        "ObsDewPoint", "ObsCloudBase", "ObsCloudCover", "ObsCloudCoverCode", "ObsTendency",
        "ObsWindDir", "ObsWindDirCode", "ObsWeatherCode", "ObsWindSpeed", "ObsGust", "ObsPressure",
        "ObsHumidity", "ObsVisibility", "ObsIx", "ObsWeather", "ObsSnowDepth", "visible", "cells", "values", "rawGroups", "check"};
    const ordered_json& rows = doc.at("rows");
    ASSERT_EQ(rows.size(), 3u);
    for (const ordered_json& row : rows) {
        std::vector<std::string> rowKeys;
        for (const auto& item : row.items())
            rowKeys.push_back(item.key());
        EXPECT_EQ(rowKeys, keys);
        EXPECT_EQ(row.at("cells").size(), 12u);
        EXPECT_EQ(row.at("ObsDateTime"), "2008-12-01T12:00:00Z");
    }

    // The superseded first report of 10384 is in the table, only not visible.
    EXPECT_FALSE(rows[0].at("visible").get<bool>());
    EXPECT_TRUE(rows[1].at("visible").get<bool>());
    EXPECT_TRUE(rows[2].at("visible").get<bool>());
    EXPECT_EQ(rows[0].at("ObsTemp"), "12.3");
    EXPECT_EQ(rows[0].at("cells").at(1), "12.3");
    // The position is expected in decimal degrees: 52 degrees 28 minutes is 52 + 28/60, about
    // 52.4667. The tolerance leaves room for floating-point rounding only.
    EXPECT_NEAR(rows[0].at("ObsLat").get<double>(), 52.0 + 28.0 / 60.0, 1e-9);
    EXPECT_NEAR(rows[0].at("ObsLon").get<double>(), 13.0 + 24.0 / 60.0, 1e-9);
    EXPECT_EQ(rows[1].at("cells").get<std::vector<std::string>>(), kRow10999De);
    EXPECT_EQ(rows[2].at("cells").get<std::vector<std::string>>(), kRowTempelhofDe);

    // Every column of one row, with its type: numbers stay numbers, texts stay texts.
    const ordered_json expected10999 = ordered_json::parse(R"({
        "ObsStationName": "10999", "ObsStationNo": "10999", "ObsElevation": "-",
        "ObsLat": -999.0, "ObsLon": -999.0, "ObsTemp": "-4.5", "ObsDewPoint": "-6",
        "ObsCloudBase": "n.g.", "ObsCloudCover": "n.g.", "ObsCloudCoverCode": 9,
        "ObsTendency": "\\ 1.2", "ObsWindDir": "Südost", "ObsWindDirCode": 12,
        "ObsWeatherCode": 0, "ObsWindSpeed": "03", "ObsGust": "25", "ObsPressure": "1000",
        "ObsHumidity": "89", "ObsVisibility": "15", "ObsIx": 2, "ObsWeather": "-",
        "ObsSnowDepth": "< 1"})");
    // Both coordinates are -999.0 for a station without a position, and the wind speed keeps its
    // two digits, 03, where the cell shows 3 / 2. Keys missing from the expected object, such as
    // visible, values and check, are tested on their own above and below.
    for (const auto& item : expected10999.items()) {
        SCOPED_TRACE(item.key());
        EXPECT_EQ(rows[1].at(item.key()), item.value());
    }

    // The values of that row by their ecCodes names: numbers in the unit sent, codes with their
    // table, not-reported quantities null, absent ones left out; a well-formed report no check.
    const ordered_json& values = rows[1].at("values");
    EXPECT_EQ(values.at("airTemperature"), ordered_json::parse(R"({"value": -4.5, "unit": "degC"})"));
    EXPECT_EQ(values.at("pressureReducedToMeanSeaLevel"), ordered_json::parse(R"({"value": 1000, "unit": "hPa"})"));
    // The fall in pressure is a negative number here, while the text column writes it as a
    // backslash before 1.2.
    EXPECT_EQ(values.at("3HourPressureChange"), ordered_json::parse(R"({"value": -1.2, "unit": "hPa"})"));
    EXPECT_EQ(values.at("characteristicOfPressureTendency"),
              ordered_json::parse(R"({"code": 8, "codeTable": "0200"})"));
    EXPECT_TRUE(values.at("cloudCoverTotal").is_null());
    // Asked with contains, because at would throw for a key that is not there. Null would be wrong
    // too: it is kept for a quantity that the report gives as not reported.
    EXPECT_FALSE(values.contains("#1#presentWeather"));
    EXPECT_TRUE(rows[1].at("check").is_null());
    EXPECT_EQ(rows[1].at("rawGroups"), ""); // every group of it is read
}

TEST(DecodeToolColumns, OptionalColumnsFollowTheTwelveInEveryFormat)
{
    // The region: DL (the last list entry with the code names it), then FR and UK.
    const Args region = {"--region", "--stations", kOwnStations, "--countries", kOwnCountries};
    // Works on a copy of the region options, so they stay the same for the next call. The case's
    // own options follow, and the bulletin file comes last.
    auto withArgs = [&](Args more) {
        Args args = region;
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(kBulletin);
        return args;
    };
    struct Case {
        Args args;
        std::vector<std::string> lines; // the ends of the title row and of each row
        const char* why;
    };
    // The printed lines are the title, 10999, 10384, 07249 and 03772; the superseded report of
    // 10384 has no line. A case may list fewer of them. In the last one, 10999 ends in 0 and three
    // empty cells: section 1, then section 3, the 24-hour amount and the station pressure.
    const std::vector<Case> cases = {
        {withArgs({}), {"\tHöhe (m)", "\t-", "\t48", "\t123", "\t25"}, "none chosen: the twelve"},
        {withArgs({"--columns", "country,number"}),
         {"\tHöhe (m)\tWMO-Nummer\tLand", "\t-\t10999\tBundesrepublik", "\t48\t10384\tBundesrepublik",
          "\t123\t07249\tFrankreich", "\t25\t03772\tGroßbritannien"},
         "the window's order, whatever the order of the names"},
        {withArgs({"--columns", "position", "--lang", "en"}),
         {"\tLevel (m)\tLatitude (°)\tLongitude (°)", "\t-\t-\t-"}, "a station not in the list has no position"},
        {withArgs({"--columns", "pressure,precipitation", "--lang", "en"}),
         {"\tLevel (m)\tPrecip. section 1\tPrecip. section 3\tPrecipitation 24 h (mm)\tStation pressure (hPa)",
          "\t-\t0\t\t\t", "\t48\t\t\t\t"},
         "columns of the values: iR 3 is no precipitation, groups not in the report are empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + Describe(c.args));
        const ToolRun run = RunTool(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Stops the test before the loop reads a line that was not printed.
        ASSERT_GE(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(lines[i].ends_with(c.lines[i])) << lines[i];
        // Every line must have as many tabs as the title. This shows that empty cells at the end
        // of a row keep their separators, and it also covers the rows a case does not list.
        const std::size_t tabs = std::count(lines[0].begin(), lines[0].end(), '\t');
        for (const std::string& line : lines)
            EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')), tabs) << line;
    }

    const ToolRun csv = RunTool(withArgs({"--format", "csv", "--columns", "country"}));
    EXPECT_NE(csv.out.find(",123,Frankreich\r\n"), std::string::npos) << csv.out;

    const ordered_json doc = DecodeJson(withArgs({"--format", "json", "--columns", "country"}));
    // The chosen column appears twice in a row: as a thirteenth cell at the end and under its own
    // key.
    for (const ordered_json& row : doc.at("rows")) {
        EXPECT_EQ(row.at("cells").size(), 13u);
        EXPECT_EQ(row.at("cells").back(), row.at("country"));
    }
    EXPECT_EQ(doc.at("rows").back().at("country"), "Großbritannien");

    // A column of the values in JSON: a cell beside the twelve, "0" for iR 3 (10999).
    const ordered_json withPrecipitation = DecodeJson(withArgs({"--format", "json", "--columns", "precipitation"}));
    const ordered_json& rows = withPrecipitation.at("rows");
    // Found by its number rather than by a fixed index; the check against end() has to come before
    // the row is read.
    const auto station = std::find_if(rows.begin(), rows.end(),
                                      [](const ordered_json& row) { return row.at("ObsStationNo") == "10999"; });
    ASSERT_NE(station, rows.end());
    // Twelve cells and three more: the precipitation of section 1 at index 12, of section 3 at 13
    // and the 24-hour amount at 14.
    ASSERT_EQ(station->at("cells").size(), 15u);
    EXPECT_EQ(station->at("cells")[12], "0");
    EXPECT_EQ(station->at("cells")[13], "");
    EXPECT_EQ(rows.front().at("cells")[12], ""); // 10384 has no precipitation group
}

// All five reports become rows of Germany although most numbers are foreign, since the SMDL01
// heading decides the selection. In row 3, 41284 read as a snow group would give 284 cm. In row 4
// the speed 99 refers to the group 00105, hence 105; 29067 carries a humidity of 67 in place of a
// dew point; and 10150 and 40231 after 555 must not turn into 15.0 °C or 1023.1 hPa.
TEST(DecodeToolJson, CarriesNotReportedAndAbsentValuesAsTheTableHoldsThem)
{
    // Reports of the sample bulletins (8//// and 40//0; 4////; 911//, here with group 1 slashed;
    // a radiation group 41284 after 55304) and a crafted one with ff 99, 29UUU and section 5.
    const std::string body = "AAXX 01121\r\r\n"
                             "64550 42460 8//// 10250 20234 30//0 40//0 888// 333 5//// 84813=\r\r\n"
                             "01441 17405 71008 11091 21106 30104 4//// 50005 60021 73243 87307=\r\r\n"
                             "15108 01/92 92514 1//// 21028 37901 48315 50001 69941 77174 333 55300 "
                             "0//// 20270 3//// 69947 91020 911// 92727=\r\r\n"
                             "10147 12882 50605 10213 20111 30048 40065 58008 69902 81031 333 10265 "
                             "20152 30017 55304 20454 30310 41284 81358 84076=\r\r\n"
                             "10999 11458 72899 00105 29067 40000 5//// 7//// 555 10150 40231=\r\r\n";
    // The process number in the folder name keeps test programs that run at the same time out of
    // each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
                                     / ("brisowell_cli_not_reported_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The name supplies the year and month, which the heading 011200 does not hold: 0812 comes
    // before day 01 and hour 12.
    const std::string file = (dir / "08120112_syn.wmo").string();
    // The stream is a temporary, flushed and closed at the end of this statement, before the tool
    // opens the file. Binary mode keeps the CR CR LF line ends as they are written.
    std::ofstream(file, std::ios::binary) << "\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\n" << body << "\x03";

    struct Case {
        std::size_t row;
        const char* column;
        const char* de;
        const char* en;
    };
    // n.g. or n.r. is expected where a group was sent with slashes, a hyphen where there is no
    // group or nothing to compute from. Row 2 shows both: its temperature is 1////, so the
    // humidity is a hyphen although the dew point group 21028 is there.
    const Case cases[] = {
        {0, "ObsWindSpeed", "n.g.", "n.r."}, {0, "ObsWindDir", "n.g.", "n.r."}, {0, "ObsPressure", "n.g.", "n.r."},
        {1, "ObsPressure", "n.g.", "n.r."},  {1, "ObsTendency", "/ 0.5", "/ 0.5"},
        {2, "ObsTemp", "n.g.", "n.r."},      {2, "ObsHumidity", "-", "-"},      {2, "ObsGust", "n.g.", "n.r."},
        {2, "ObsSnowDepth", "-", "-"},       {3, "ObsSnowDepth", "-", "-"},     {3, "ObsGust", "-", "-"},
        {4, "ObsTemp", "-", "-"},            {4, "ObsWindSpeed", "105", "105"}, {4, "ObsHumidity", "67", "67"},
        {4, "ObsDewPoint", "n.g.", "n.r."},  {4, "ObsPressure", "1000", "1000"}, {4, "ObsTendency", "n.g.", "n.r."},
        {4, "ObsWeather", "n.g.", "n.r."},   {4, "ObsSnowDepth", "-", "-"},
    };
    const ordered_json de = DecodeJson({"--format", "json", file});
    const ordered_json en = DecodeJson({"--format", "json", "--lang", "en", file});
    // Both runs are finished and the rest works on the parsed documents, so the folder can go
    // here, before a failing ASSERT could end the test early and leave it behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(de.at("rows").size(), 5u);
    ASSERT_EQ(en.at("rows").size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " " + c.column);
        EXPECT_EQ(de.at("rows").at(c.row).at(c.column), c.de);
        EXPECT_EQ(en.at("rows").at(c.row).at(c.column), c.en);
    }
    // The cells show the same texts, never a 0 for a value the report does not hold.
    const std::vector<std::string> cellsDe = {"10999", "-", "fast bedeckt, 1000 bis < 2000", "n.g.", "67", "West",
                                              "105 / >12", "-", "8", "1000, n.g.", "-", "-"};
    EXPECT_EQ(de.at("rows").at(4).at("cells").get<std::vector<std::string>>(), cellsDe);
    // Cell 1 is the temperature sent as 1////, cell 7 the gust sent as 911//.
    EXPECT_EQ(en.at("rows").at(2).at("cells").at(1), "n.r.");
    EXPECT_EQ(en.at("rows").at(2).at("cells").at(7), "n.r.");
}

// ---------------------------------------------------------------------------------------------
// Selection of bulletins and reference lists

TEST(DecodeToolSelection, TakesTheBulletinsOfTheChosenCountryOrRegion)
{
    struct Case {
        Args args;
        std::vector<std::string> stationNumbers; // table order
        std::string lblTermin;
    };
    // Two stations show whether a bulletin was taken by mistake: 10385, whose heading type does
    // not fit 12 UTC, is expected nowhere, and 27612 only for RS. 10384 is expected twice because
    // the JSON rows include its superseded report.
    const std::vector<Case> cases = {
        {{kBulletin}, {"10384", "10999", "10384"}, "Deutschland, 01.12.2008 12:00"},
        {{"--country", "DL", kBulletin}, {"10384", "10999", "10384"}, "Deutschland, 01.12.2008 12:00"},
        {{"--country", "FR", kBulletin}, {"07249"}, "Frankreich, 01.12.2008 12:00"},
        {{"--country", "fr", kBulletin}, {"07249"}, "Frankreich, 01.12.2008 12:00"}, // codes are case-blind
        {{"--country", "UK", kBulletin}, {"03772"}, "Großbritannien, 01.12.2008 12:00"},
        {{"--country", "RS", kBulletin}, {"27612"}, "Russland (West), 01.12.2008 12:00"},
        // The region is searched code by code in its own order (DL, ..., FR, UK, ...), not in
        // file order, and leaves RS out.
        {{"--region", kBulletin},
         {"10384", "10999", "10384", "07249", "03772"},
         "Mitteleuropa, 01.12.2008 12:00"},
        {{"--region", "--countries", kOwnCountries, kBulletin},
         {"10384", "10999", "10384", "07249", "03772"},
         "Mitteleuropa, 01.12.2008 12:00"},
        // The own list has two DL rows; the last one is the entry the desktop program preselects.
        {{"--countries", kOwnCountries, kBulletin}, {"10384", "10999", "10384"}, "Bundesrepublik, 01.12.2008 12:00"},
        {{"--countries", kOwnCountries, "--country", "UK", kBulletin}, {"03772"}, "Großbritannien, 01.12.2008 12:00"},
        // A bulletin without end-of-text mark does no harm while it is not selected.
        {{"--country", "FR", kDlWithoutEtx}, {"07249"}, "Frankreich, 02.12.2008 12:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        Args args = c.args;
        // Inserted in front, since the case's own arguments end with the bulletin file.
        args.insert(args.begin(), {"--format", "json"});
        const ordered_json doc = DecodeJson(args);
        std::vector<std::string> numbers;
        for (const ordered_json& row : doc.at("rows"))
            numbers.push_back(row.at("ObsStationNo").get<std::string>());
        // Compares the order as well as the numbers, which is how the region's search order is
        // tested.
        EXPECT_EQ(numbers, c.stationNumbers);
        EXPECT_EQ(doc.at("ObsCount"), static_cast<int>(c.stationNumbers.size()));
        EXPECT_EQ(doc.at("lblTermin"), c.lblTermin);
    }
}

// 10999 is in neither list, so its number serves as the name and its elevation is a hyphen. For
// the other stations name and elevation must change together with the list: 07249 goes from
// Orleans at 126 m to Orléans "Bricy" at 123 m.
TEST(DecodeToolSelection, NamesTheStationsFromTheChosenStationList)
{
    struct Case {
        Args lists;
        std::vector<std::string> names;
        std::vector<std::string> elevations;
    };
    const std::vector<Case> cases = {
        {{},
         {"Berlin-Tempelhof", "10999", "Berlin-Tempelhof", "Orleans", "London / Heathrow Airport"},
         {"50", "-", "50", "126", "24"}},
        {{"--stations", kOwnStations},
         {"Tempelhof", "10999", "Tempelhof", "Orléans \"Bricy\"", "Heathrow"},
         {"48", "-", "48", "123", "25"}},
    };
    for (const Case& c : cases) {
        Args args = c.lists;
        args.insert(args.end(), {"--format", "json", "--region", kBulletin});
        SCOPED_TRACE(Describe(args));
        const ordered_json doc = DecodeJson(args);
        std::vector<std::string> names;
        std::vector<std::string> elevations;
        for (const ordered_json& row : doc.at("rows")) {
            names.push_back(row.at("ObsStationName").get<std::string>());
            elevations.push_back(row.at("ObsElevation").get<std::string>());
            // Ties the table cells to the named columns, so a name or elevation from one list
            // cannot stand beside that of the other within a row.
            EXPECT_EQ(row.at("cells").at(0), row.at("ObsStationName"));
            EXPECT_EQ(row.at("cells").at(11), row.at("ObsElevation"));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(elevations, c.elevations);
    }
}

// ---------------------------------------------------------------------------------------------
// Exit codes: 3 when nothing is selected, 2 for faults and bad usage

TEST(DecodeToolExitCodes, NoReportsPrintsTheCatalogWarningAndExits3)
{
    struct Case {
        Args args;
        std::string warning;
    };
    // There are two ways to find nothing: the file has no bulletin of the chosen country, as for
    // DL here, or it has one with NIL reports only, as for PL. Both must lead to the same warning
    // and exit code.
    const std::vector<Case> cases = {
        {{kNothingOfTheRegion}, "Leider keine Meldungen von Deutschland vorhanden."},
        {{"--lang", "en", kNothingOfTheRegion}, "No reports from Germany available."},
        {{"--region", kNothingOfTheRegion}, "Leider keine Meldungen von Mitteleuropa vorhanden."},
        {{"--region", "--lang", "en", kNothingOfTheRegion}, "No reports from Central Europe available."},
        // The PL bulletin holds an AAXX section, but only NIL reports.
        {{"--country", "PL", kNothingOfTheRegion}, "Leider keine Meldungen von Polen vorhanden."},
        {{"--countries", kOwnCountries, "--country", "UK", kNothingOfTheRegion},
         "Leider keine Meldungen von Großbritannien vorhanden."},
        {{"--country", "PL", "--format", "json", kBulletin}, "Leider keine Meldungen von Polen vorhanden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 3);
        // Compared as a whole, so the warning has to be the only line on stderr.
        EXPECT_EQ(run.err, c.warning + "\n");
        // This holds for --format json too: nothing at all is printed, not a document with zero
        // rows.
        EXPECT_EQ(run.out, "");
    }
}

// Exit code 2 tells a fault from an empty selection, which gives 3. Stdout has to stay empty even
// when the bulletin itself is good and only a list is faulty, so that a caller gets no partial
// table.
TEST(DecodeToolExitCodes, FaultExits2WithItsDescription)
{
    struct Case {
        std::string fault;
        Args args;
        std::vector<std::string> mentioned; // parts of the description on stderr
    };
    // Without --lang the messages are German, hence Zeile and Textende among the expected parts.
    // For a line with too few fields both the file name and the line number are expected, so that
    // the user can find it.
    const std::vector<Case> cases = {
        {"bulletin file missing", {Fixture("99123112_syn.wmo")}, {"99123112_syn.wmo"}},
        {"station list missing",
         {"--stations", Fixture("no_such_stations.csv"), kBulletin},
         {"no_such_stations.csv"}},
        {"station line with four fields",
         {"--stations", Fixture("stations_short_line.csv"), kBulletin},
         {"stations_short_line.csv", "Zeile 3"}},
        {"country list missing",
         {"--countries", Fixture("no_such_countries.csv"), kBulletin},
         {"no_such_countries.csv"}},
        {"country line with two fields",
         {"--countries", Fixture("countries_short_line.csv"), kBulletin},
         {"countries_short_line.csv", "Zeile 2"}},
        {"selected heading without end-of-text mark", {kDlWithoutEtx}, {"SMDL", "Textende"}},
        {"country code not in the list", {"--country", "XX", kBulletin}, {"XX"}},
        {"country code not in the own list",
         {"--countries", kOwnCountries, "--country", "RS", kBulletin},
         {"RS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault + ": " + Describe(c.args));
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        for (const std::string& part : c.mentioned)
            EXPECT_NE(run.err.find(part), std::string::npos) << "stderr: " << run.err;
    }
}

// The message has to contain the option or value at fault: fr for an unknown language, --region
// when it is combined with --country. Without any arguments it has to name the missing operand,
// BULLETIN_FILE.
TEST(DecodeToolExitCodes, BadUsageExits2AndNamesTheProblem)
{
    struct Case {
        Args args;
        std::string mentioned;
    };
    // Two bulletin files are refused with --map, and an empty --columns list is an error, not a
    // request for the plain twelve columns.
    const std::vector<Case> cases = {
        {{"--colour", kBulletin}, "--colour"},
        {{"--lang", "fr", kBulletin}, "fr"},
        {{"--format", "xml", kBulletin}, "xml"},
        {{"--country", "DL", "--region", kBulletin}, "--region"},
        {{}, "BULLETIN_FILE"},
        {{"--map", "out.png", kBulletin, kNothingOfTheRegion}, "--map"},
        {{"--columns", "number,colour", kBulletin}, "--columns"},
        {{"--columns", "", kBulletin}, "--columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.args));
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.mentioned), std::string::npos) << "stderr: " << run.err;
    }
}

TEST(DecodeToolExitCodes, EveryMessageIsInTheLanguageOfLang)
{
    // The tool's own messages, the faults of the files it reads and the decoding's warnings
    // all follow --lang; the exit status does not change with it.
    struct Case {
        const char* why;
        Args args;
        int exitCode;
    };
    // Times are written as year, month, day and hour with two digits each: 08130112 has month 13
    // and exits with 2, while 09010100 is a valid time without files and exits with 3. The
    // meteogram case is compiled in only when BRISOWELL_MAP_OUTPUT is defined.
    const std::vector<Case> cases = {
        {"a time that is none", {"--from", "08130112", kBulletin}, 2},
        {"a station number of six digits", {"--station", "123456", kBulletin}, 2},
        {"columns it does not know", {"--columns", "colour", kBulletin}, 2},
        {"no bulletin file in the time range", {"--from", "09010100", Fixture("")}, 3},
#ifdef BRISOWELL_MAP_OUTPUT
        {"a station the meteogram has no report of",
         {"--station", "12345", "--plot", (std::filesystem::temp_directory_path() / "brisowell_12345.png").string(),
          kBulletin},
         3},
#endif
        {"a station the daily summaries do not hold", {"--daily", "--station", "12345", kBulletin}, 3},
        {"a missing bulletin file", {Fixture("99123112_syn.wmo")}, 2},
        {"a station line with four fields", {"--stations", Fixture("stations_short_line.csv"), kBulletin}, 2},
        {"a country code the list lacks", {"--country", "XX", kBulletin}, 2},
        {"a selected bulletin without end-of-text mark", {kDlWithoutEtx}, 2},
    };
    for (const Case& c : cases) {
        for (const std::string language : {"de", "en"}) {
            Args args{"--lang", language};
            // --lang stands in front of the case's own options and so comes before the one at
            // fault.
            args.insert(args.end(), c.args.begin(), c.args.end());
            SCOPED_TRACE(std::string(c.why) + ": " + Describe(args));
            const ToolRun run = RunTool(args);
            EXPECT_EQ(run.exitCode, c.exitCode);
            // An empty stderr has no words in the wrong language, so it is ruled out before the
            // language is checked.
            EXPECT_NE(run.err, "");
            // An empty result means that no fault was found; otherwise the whole message is
            // printed beside it.
            EXPECT_EQ(brisowell::testing::LanguageFault(run.err, language), "") << run.err;
        }
    }
}

// --help needs no bulletin file, and its text goes to stdout. The options are looked up by name,
// so the wording around them is free to change; a new option is covered here only after it is
// added to the list.
TEST(DecodeToolExitCodes, HelpPrintsTheUsageAndExits0)
{
    const ToolRun run = RunTool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--country", "--region", "--lang", "--format", "--stations", "--countries",
                               "--station", "--from", "--to", "--jobs", "jsonl"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

} // namespace
