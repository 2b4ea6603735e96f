// brisowell-decode over BUFR files: told from bulletins by their first bytes, one row per
// station report with the values the alphanumeric rows carry, damaged messages on stderr.

#include "tool_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace brisowell::testing {
namespace {

// Ends in a slash, so the tests append a bare file name to it.
const std::string kBufr = std::string(BRISOWELL_FIXTURES) + "/bufr/";

// Parses each line on its own, so a line that is not complete JSON, even a blank one, throws and
// fails the calling test. Empty output gives an empty vector, which the cases expecting no rows
// rely on.
std::vector<nlohmann::json> jsonLines(const std::string& text)
{
    std::vector<nlohmann::json> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        rows.push_back(nlohmann::json::parse(line));
    return rows;
}

TEST(BufrTool, GermanCollectionInGtsFramingIsReadAsBufr)
{
    // The file begins with a GTS bulletin heading, not with "BUFR".
    const ToolRun run = RunTool({"--format", "jsonl", kBufr + "dwd_synop_germany_2021051612.bufr"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<nlohmann::json> rows = jsonLines(run.out);
    // ASSERT rather than EXPECT, since front() below needs at least one row.
    ASSERT_EQ(rows.size(), 1031u);
    const nlohmann::json& first = rows.front();
    EXPECT_EQ(first["ObsStationNo"], "10033");
    EXPECT_EQ(first["ObsDateTime"], "2021-05-16T12:00:00Z");
    EXPECT_EQ(first["country"], "Deutschland"); // centre 78, Offenbach
    EXPECT_EQ(first["bufr"]["message"], 1);
    // Null and absent are different results: a value sent as missing keeps its key with null,
    // while an element outside the template has no key at all, hence is_null() here and contains()
    // for seaSurfaceTemperature.
    EXPECT_TRUE(first["values"]["airTemperature"].is_null()); // sent MISSING
    // Compared exactly as a double, so the tool has to print 995.6 and not a neighbour such as
    // 995.6000000000001.
    EXPECT_EQ(first["values"]["nonCoordinatePressure"]["value"], 995.6);
    EXPECT_EQ(first["values"]["nonCoordinatePressure"]["unit"], "hPa");
    EXPECT_FALSE(first["values"].contains("seaSurfaceTemperature")); // absent: not in the template
    // A station without WMO number: the national identifier and the name from the message.
    const auto wangen = std::find_if(rows.begin(), rows.end(), [](const nlohmann::json& r) {
        return r["ObsStationNo"] == "Q999";
    });
    // Must stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(wangen, rows.end());
    EXPECT_EQ((*wangen)["ObsStationName"], "Wangen/Allgaeu-Schwa");
}

TEST(BufrTool, WigosStationsInAFileWithABulletinName)
{
    // The name says bulletin file; the bytes say BUFR.
    const std::filesystem::path renamed = std::filesystem::temp_directory_path() / "brisowell_bufr_24011512_syn.wmo";
    // overwrite_existing replaces a copy left behind by an interrupted run; without it copy_file
    // would report an error.
    std::filesystem::copy_file(kBufr + "synop_wigos.bufr", renamed, std::filesystem::copy_options::overwrite_existing);
    const ToolRun run = RunTool({"--format", "jsonl", renamed.string()});
    // Removed before the first assertion, because a failing ASSERT returns at once and would leave
    // the copy behind.
    std::filesystem::remove(renamed);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> rows = jsonLines(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["ObsStationNo"], "0-705-0-1931");
    EXPECT_EQ(rows[0]["ObsStationName"], "TROJANE - LIMOVCE");
    // The code is compared as a number and the table as a string; JSON values of different kinds
    // do not compare equal, so 61 and "61" are not interchangeable here.
    EXPECT_EQ(rows[0]["values"]["#1#presentWeather"]["code"], 61);
    EXPECT_EQ(rows[0]["values"]["#1#presentWeather"]["codeTable"], "4680");
    EXPECT_FALSE(rows[0].contains("country")); // centre 219 is no country of the list
}

TEST(BufrTool, TableRowsCarryStationTimeAndPosition)
{
    // No --format is given, so this covers the default output: a title line, then tab-separated
    // rows. The time column leads although --columns does not ask for it.
    const ToolRun run = RunTool({"--columns", "number,position", kBufr + "syn_new.bufr"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream in(run.out);
    std::string title, row;
    std::getline(in, title);
    std::getline(in, row);
    // rfind with position 0 can match at the very start only, which makes it a "starts with" test;
    // anything else gives npos.
    EXPECT_EQ(title.rfind("time\t", 0), 0u);
    EXPECT_EQ(row.rfind("2020-03-15T00:00:00Z\t", 0), 0u) << row;
    // The tabs on both sides demand a whole cell, so a longer number containing 91948 does not
    // match. This also needs the number to be neither the first nor the last column, which holds
    // because the position follows it.
    EXPECT_NE(row.find("\t91948\t"), std::string::npos) << row;   // MANGAREVA
    EXPECT_NE(row.find("\t-23.1302\t"), std::string::npos) << row;
}

TEST(BufrTool, DamagedMessagesAreNamedAndTheOthersWritten)
{
    std::ifstream in(kBufr + "synop_wigos.bufr", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() - 100); // the third message loses its end
    const std::filesystem::path cut = std::filesystem::temp_directory_path() / "brisowell_cut.bufr";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(cut, std::ios::binary) << bytes;
    const ToolRun run = RunTool({"--format", "jsonl", cut.string()});
    // One damaged message does not fail the run: the two intact ones are written and the exit code
    // stays 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(jsonLines(run.out).size(), 2u);
    // Messages are counted from 1, so the cut third one is reported as number 3, after the path of
    // its file.
    EXPECT_NE(run.err.find(cut.string() + ": Nachricht 3: "), std::string::npos) << run.err;

    // Opening the stream again truncates the file, so nothing of the first, longer content
    // remains. The file is therefore removed after the second run, not the first.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 100); // the first message cut: nothing to read
    const ToolRun none = RunTool({"--format", "jsonl", cut.string()});
    std::filesystem::remove(cut);
    EXPECT_EQ(none.exitCode, 3) << none.err;
    EXPECT_NE(none.err.find("Nachricht 1: "), std::string::npos) << none.err;
}

TEST(BufrTool, StationsAndTimesChooseAmongTheReportsOfOneFile)
{
    // The German collection holds 10033 at 12:00 and stations reporting at 11:30 ... 12:00.
    const std::string file = kBufr + "dwd_synop_germany_2021051612.bufr";
    struct Case {
        const char* why;
        std::vector<std::string> args;
        int exitCode;
        // Left null where no rows are expected, since the loop below calls it once per row.
        std::function<bool(const nlohmann::json&)> everyRow;
        bool someRows;
    };
    // Times are written as two-digit year, month, day, hour: 21051612 is 2021-05-16 12:00. --from
    // includes its own hour, and as no report is later than 12:00, every remaining row carries
    // exactly that time. 21051500 lies a day before the earliest reports.
    const std::vector<Case> cases = {
        {"one station by its WMO number", {"--station", "10033"}, 0,
         [](const nlohmann::json& r) { return r["ObsStationNo"] == "10033"; }, true},
        {"reports of 12:00 and later only", {"--from", "21051612"}, 0,
         [](const nlohmann::json& r) { return r["ObsDateTime"] == "2021-05-16T12:00:00Z"; }, true},
        {"a range before the file: nothing, said on stderr", {"--to", "21051500"}, 3, nullptr, false},
        {"a station the file lacks", {"--station", "99999"}, 3, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "jsonl", file});
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const auto rows = jsonLines(run.out);
        // Checked separately because the loop below passes without testing anything when there are
        // no rows.
        EXPECT_EQ(!rows.empty(), c.someRows);
        for (const nlohmann::json& row : rows)
            EXPECT_TRUE(c.everyRow(row)) << row.dump();
        if (c.exitCode == 3) {
            EXPECT_NE(run.err.find("keine Meldung der gewählten Stationen und Zeiten"), std::string::npos) << run.err;
        }
    }
}

} // namespace
} // namespace brisowell::testing

namespace brisowell::testing {
namespace {

// The row of one station in tsv output (number column last), split into its cells.
std::vector<std::string> stationRow(const std::string& tsv, const std::string& number)
{
    std::istringstream in(tsv);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // Empty cells between tabs are kept, so the columns stay in place, but an empty cell after
        // a final tab is not produced.
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        // Compares the last cell, so callers must request number as the last column. The title
        // line drops out by the same test, and of several reports from one station the first is
        // returned.
        if (!cells.empty() && cells.back() == number)
            return cells;
    }
    return {};
}

TEST(BufrTool, GridTextsOfGermanStationsMadeFromTheirValues)
{
    // time, the twelve grid texts, the WMO number. The texts follow from the values the
    // messages send (shown in `why`), as a bulletin report with them would show them.
    struct Case {
        const char* number;
        const char* why;
        const char* de;
        const char* en;
    };
    // Wind cells pair m/s with Beaufort: a gust of 15 m/s gives "15 / 7". For 10147, 3.4 m/s is
    // first cut to 3, which is Beaufort 2, whereas 3.4 itself would already be 3. Texts are
    // matched literally, so 13.0 keeps its zero while 1005 has no decimal, and "-" is not the same
    // as "n.g.".
    const Case cases[] = {
        {"10038", "manned: ww 25 of 4677, VV 62, N 7, tendency 8 -0.5 hPa, no gust sent",
         "2021-05-16T12:00:00Z|Hohn|11.9|fast bedeckt, 1000 bis < 2000|nach Regenschauer|84|West|3 / 2|n.g.|12|"
         "999.8, \\ 0.5|n.g.|10",
         "2021-05-16T12:00:00Z|Hohn|11.9|7/8ths, 1000 to < 2000|past rain showers|84|West|3 / 2|n.r.|12|"
         "999.8, \\ 0.5|n.r.|10"},
        {"10743", "manned, rain showers ww 80 and a gust of 15 m/s",
         "2021-05-16T12:00:00Z|Niederstetten|11.1|wolkig, 2000 - 3333|leichter Regenschauer|75|West|9 / 5|15 / 7|9|"
         "1005, \\ 1.1|n.g.|459",
         "2021-05-16T12:00:00Z|Niederstetten|11.1|5/8ths, 2000 - 3333|light rain showers|75|West|9 / 5|15 / 7|9|"
         "1005, \\ 1.1|n.r.|459"},
        {"10147", "automatic, wawa 61 of 4680 (light rain), speed 3.4 m/s as 03, snow depth 0",
         "2021-05-16T11:50:00Z|Hamburg-Fuhlsbuettel|12.2|bedeckt, 3334 bis < 5000|leichter Regen|85|Südwest|3 / 2|"
         "-|-|1000.7, -|00|14",
         "2021-05-16T11:50:00Z|Hamburg-Fuhlsbuettel|12.2|overcast, 3334 to < 5000|light rain|85|South west|3 / 2|"
         "-|-|1000.7, -|00|14"},
        {"10184", "automatic, wawa 51 of 4680 (light drizzle)",
         "2021-05-16T11:50:00Z|Greifswald|13.0|bedeckt, 5000 - 6666|leichter Sprühregen|89|Südost|2 / 2|-|-|"
         "1001.8, -|00|2",
         "2021-05-16T11:50:00Z|Greifswald|13.0|overcast, 5000 - 6666|light drizzle|89|South east|2 / 2|-|-|"
         "1001.8, -|00|2"},
        {"10033", "temperature, humidity, clouds, weather, pressure MISSING: not reported, never 0",
         "2021-05-16T12:00:00Z|Gluecksburg / Meierwik|n.g.|n.g., n.g.|n.g.|n.g.|Ost|4 / 3|n.g.|19|n.g., n.g.|n.g.|27",
         "2021-05-16T12:00:00Z|Gluecksburg / Meierwik|n.r.|n.r., n.r.|n.r.|n.r.|East|4 / 3|n.r.|19|n.r., n.r.|n.r.|27"},
    };
    const std::string sample = kBufr + "dwd_synop_germany_2021051612.bufr";
    // Run without --lang, so the German texts are also the check of the default language. Each
    // output is produced once and searched for all stations.
    const ToolRun de = RunTool({"--columns", "number", sample});
    const ToolRun en = RunTool({"--lang", "en", "--columns", "number", sample});
    ASSERT_EQ(de.exitCode, 0) << de.err;
    ASSERT_EQ(en.exitCode, 0) << en.err;
    // Takes the cells by value, so dropping the last one changes only this copy.
    auto joined = [](std::vector<std::string> cells) {
        std::string text;
        // pop_back() on an empty vector is undefined; a station not found thus yields "", which
        // fails the comparison with the expected text.
        if (!cells.empty())
            cells.pop_back(); // the number the row was found by
        for (const std::string& cell : cells)
            text += (text.empty() ? "" : "|") + cell;
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + ": " + c.why);
        EXPECT_EQ(joined(stationRow(de.out, c.number)), c.de);
        EXPECT_EQ(joined(stationRow(en.out, c.number)), c.en);
    }
}

} // namespace
} // namespace brisowell::testing
