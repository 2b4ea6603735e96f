// brisowell-decode --daily over a crafted archive of three days: the summaries computed by
// hand, the layout of every format, and the messages and exit codes when nothing is found.

#include "temp_archive.h"
#include "tool_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using brisowell::testing::Archive;
using brisowell::testing::RunTool;
using brisowell::testing::ToolRun;
using nlohmann::ordered_json;
using Args = std::vector<std::string>;

// Works for formats with one or two ints: b defaults to 0, and printf ignores an argument the
// format does not use. snprintf cuts the text at 63 characters, which the short groups, headings
// and file names built here stay well below.
std::string fmt(const char* format, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Tempelhof (10384, winds in m/s) on 1 to 3 December 2008 at the eight main hours:
//   air temperature 10 x day + 2 x hour tenths; wind 6 m/s; sea-level pressure 1010.0 hPa
//   06 UTC: minimum -day °C (333 2...), 12-hour precipitation 1 mm in section 1, snow depth
//           5 cm on day 1, sunshine of the day before 2 x (day - 1) h (on days 2 and 3: 2.0 and 4.0),
//           on day 2 also the 24-hour amount 5.5 mm (333 7...)
//   12 UTC: gust (911) 10 + day m/s
//   18 UTC: maximum 10.0 + day / 10 °C (333 1...), 12-hour precipitation day mm; missing on day 2
std::string tempelhof(int day, int hour)
{
    // An empty string leaves the heading in the file with no report under it. Station 10999 is
    // silent on day 2 as well, so the file of 2 December 18 UTC ends up without a single report.
    if (day == 2 && hour == 18)
        return {};
    // Tenths of a degree, highest at 21 UTC: on day 2 that is 20 + 42 = 62, the 6.2 expected as
    // maximum when the 18 UTC report is missing.
    const int t = 10 * day + 2 * hour;
    // The first digit after the station number tells where precipitation is reported: 1 for
    // section 1 at 06 and 18 UTC, 4 for an amount left out. It must agree with the 6-groups added
    // below. The group 72806 holds the wind, 6 m/s from 280 degrees.
    std::string section1 = "10384 " + std::string(hour == 6 || hour == 18 ? "1" : "4") + "1458 72806 "
                           + fmt("1%04d", t) + " 40100";
    std::string section3;
    if (hour == 6) {
        section1 += " 60012";
        // The 1 after the 2 is the minus sign: day 3 gives 21030, which is -3.0 °C.
        section3 = fmt("21%03d", 10 * day);
        if (day == 1)
            section3 += " 41005";
        // Sunshine is told the morning after, in tenths of an hour. Day 2 sends 55020, so the 2.0
        // h belong in the row of day 1; day 1 sends no group, as the archive has no day before it.
        if (day > 1)
            section3 += fmt(" 55%03d", 20 * (day - 1));
        // 5.5 mm for the 24 hours up to this morning, so it counts for day 1. There it must win
        // over the two 12-hour amounts of 1 mm each that cover the same time.
        if (day == 2)
            section3 += " 70055";
    }
    if (hour == 12)
        section3 = fmt("911%02d", 10 + day);
    if (hour == 18) {
        // Amount and period share the group: day 3 gives 60032, 3 mm in 12 hours. The format
        // leaves one digit for the day, enough for days 1 to 3.
        section1 += fmt(" 600%d2", day);
        section3 = fmt("1%04d", 100 + day);
    }
    // The marker 333 is written just when a section 3 group follows it; at 00 UTC, for example,
    // the report ends after the pressure. The equals sign closes the report.
    return section1 + (section3.empty() ? "" : " 333 " + section3) + "=\r\r\n";
}

// 10999, not in the station list, winds in knots, no report on day 2: -5.0 °C, no
// precipitation (iR 3), wind 3 kn, 1000.0 hPa, a gust of 20 kn at 12 UTC.
std::string unlisted(int day, int hour)
{
    if (day == 2)
        return {};
    // The 1 in 11050 is the minus sign, giving -5.0 °C. The wind group ends in 03 and the gust
    // group in 20, both in the unit named by the heading line, here knots.
    return "10999 32/65 /1203 11050 40000" + std::string(hour == 12 ? " 333 91120" : "") + "=\r\r\n";
}

// Two bulletins in one file, each framed by the bytes 0x01 and 0x03. They cannot be merged: the
// digit after the time in the AAXX line sets the wind unit for the reports below it, 1 for m/s and
// 4 for knots.
std::string bulletinFile(int day, int hour)
{
    // SM headings at the main hours, SI at the others.
    const std::string time = fmt("%02d%02d", day, hour);
    const std::string kind = hour % 6 == 0 ? "SM" : "SI";
    return "\x01\r\r\n001\r\r\n" + kind + "DL01 EDZW " + time + "00\r\r\nAAXX " + time + "1\r\r\n"
           + tempelhof(day, hour) + "\x03\x01\r\r\n002\r\r\n" + kind + "DL02 EDZW " + time + "00\r\r\nAAXX " + time
           + "4\r\r\n" + unlisted(day, hour) + "\x03";
}

// googletest makes a new fixture object for each test, so every test gets an archive of its own.
class DailyArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Eight files a day in a folder per day, 24 in all. The name carries year, month, day and
        // hour, such as 02/08120218_syn.wmo, and the heading inside repeats day and hour.
        for (int day = 1; day <= 3; ++day)
            for (int hour = 0; hour < 24; hour += 3)
                m_archive.add(fmt("%02d/", day) + fmt("0812%02d%02d_syn.wmo", day, hour), bulletinFile(day, hour));
    }
    ToolRun run(Args args) const
    {
        // args is a copy, so the caller's list stays as it was. The archive path goes last, after
        // the options.
        args.push_back(m_archive.path());
        return RunTool(args);
    }
    Archive m_archive;
};

std::vector<std::string> DailyLines(const std::string& text)
{
    // getline drops the line feed but keeps a carriage return, so CSV lines still end in \r here.
    // A line feed at the very end of the text adds no empty line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(DailyArchive, SummariesComputedByHand)
{
    struct Day {
        const char* row; // the TSV row, fields after the name
        const char* why;
    };
    // Station, name, date, max, min, mean, temperatures, precipitation, sunshine, snow, gust,
    // wind, pressure, reports, flags.
    const std::vector<Day> days = {
        {"10384\tBerlin-Tempelhof\t2008-12-01\t10.1\t-1.0\t3.1\t8\t5.5\t2.0\t5.0\t11.0\t6.0\t1010.0\t8\t",
         "extremes of 18 and 06 UTC; the 24-hour amount of the next morning, not 1 + 1 + 5.5; the next "
         "morning's sunshine; mean of 8: 10 + 2 x 10.5 tenths"},
        {"10384\tBerlin-Tempelhof\t2008-12-02\t6.2\t-2.0\t3.9\t7\t1.0\t4.0\t\t12.0\t6.0\t1010.0\t7\t"
         "max from temperatures; precipitation: 18 UTC period missing",
         "no 18 UTC report: the maximum is the 21 UTC temperature, the precipitation only the night's; "
         "mean of 7: 272 / 7 tenths"},
        {"10384\tBerlin-Tempelhof\t2008-12-03\t10.3\t-3.0\t5.1\t8\t3.0\t\t\t13.0\t6.0\t1010.0\t8\t"
         "precipitation: 06 UTC period missing",
         "the last day: no morning after, so no sunshine and only the 18 UTC amount"},
        {"10999\t10999\t2008-12-01\t-5.0\t-5.0\t-5.0\t8\t0.0\t\t\t10.3\t1.5\t1000.0\t8\t"
         "max from temperatures; min from temperatures; precipitation: 06 UTC period missing",
         "a station the list lacks is named by its number; iR 3 is 0 mm; knots in m/s (20 kn, 3 kn); "
         "the day after has no report"},
        {"10999\t10999\t2008-12-03\t-5.0\t-5.0\t-5.0\t8\t0.0\t\t\t10.3\t1.5\t1000.0\t8\t"
         "max from temperatures; min from temperatures; precipitation: 06 UTC period missing",
         "the missing day 2 has no row"},
    };
    // Rows are expected by station and then by date, in the order of the list above. Two tabs in a
    // row mark a value the day does not give.
    const ToolRun tsv = run({"--daily", "--lang", "en"});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    // The file of 2 December 18 UTC holds no report of either station: named, and no fault.
    EXPECT_EQ(DailyLines(tsv.err).size(), 1u) << tsv.err;
    EXPECT_NE(tsv.err.find("08120218_syn.wmo: No reports from Germany"), std::string::npos) << tsv.err;
    const std::vector<std::string> lines = DailyLines(tsv.out);
    // The extra line is the heading. Stopping here on a wrong count keeps the indexing below, up
    // to lines[5], within bounds.
    ASSERT_EQ(lines.size(), days.size() + 1) << tsv.out;
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i].why);
        EXPECT_EQ(lines[i + 1], days[i].row);
    }

    // The same days from fewer decoding threads and with a station chosen.
    const ToolRun one = run({"--daily", "--lang", "en", "--jobs", "1"});
    EXPECT_EQ(one.out, tsv.out);
    const ToolRun chosen = run({"--daily", "--lang", "en", "--station", "10999"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    // lines[4] and lines[5] are the two rows of 10999, so choosing a station must drop the other
    // rows without changing these or the heading.
    EXPECT_EQ(DailyLines(chosen.out), (std::vector<std::string>{lines[0], lines[4], lines[5]}));
}

TEST_F(DailyArchive, EveryFormatHasItsLayout)
{
    // No language is given here, and the German heading and flags are expected.
    const ToolRun tsv = run({"--daily", "--format", "tsv"});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    EXPECT_EQ(DailyLines(tsv.out).front(),
              "Station\tName\tDatum\tHöchsttemperatur (°C)\tTiefsttemperatur (°C)\tMitteltemperatur (°C)\t"
              "Temperaturen\tNiederschlag (mm)\tSonnenscheindauer (h)\tSchneehöhe 06 UTC (cm)\tStärkste Böe (m/s)\t"
              "Mittlere Windgeschwindigkeit (m/s)\tMittlerer Luftdruck NN (hPa)\tMeldungen\tHinweise");
    // Flags are the last column, so the line feed after the text shows that nothing follows them.
    // The row is that of Tempelhof on 2 December.
    EXPECT_NE(tsv.out.find("\tMaximum aus Temperaturen; Niederschlag: Zeitraum bis 18 UTC fehlt\n"),
              std::string::npos)
        << "German flags";

    const ToolRun csv = run({"--daily", "--format", "csv", "--lang", "en"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> csvLines = DailyLines(csv.out);
    ASSERT_EQ(csvLines.size(), 6u);
    EXPECT_EQ(csvLines[0], "Station,Name,Date,Max. temperature (°C),Min. temperature (°C),Mean temperature (°C),"
                           "Temperatures,Precipitation (mm),Sunshine (h),Snow depth 06 UTC (cm),"
                           "Strongest gust (m/s),Mean wind speed (m/s),Mean sea-level pressure (hPa),Reports,Flags\r");
    EXPECT_EQ(csvLines[2], "10384,Berlin-Tempelhof,2008-12-02,6.2,-2.0,3.9,7,1.0,4.0,,12.0,6.0,1010.0,7,"
                           "max from temperatures; precipitation: 18 UTC period missing\r")
        << "records end in CR LF; empty fields for what the day does not give";

    const ToolRun json = run({"--daily", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // parse throws on malformed text and at() on a missing key; googletest reports either as a
    // failure of this test.
    const ordered_json document = ordered_json::parse(json.out);
    EXPECT_EQ(document.at("count"), 5);
    EXPECT_EQ(document.at("units").at("wind_speed"), "m/s");
    ASSERT_EQ(document.at("rows").size(), 5u);
    // Row 1 counts from 0: Tempelhof on 2 December, the same day as csvLines[2], where the heading
    // takes index 0.
    const ordered_json& second = document.at("rows").at(1);
    EXPECT_EQ(second.at("date"), "2008-12-02");
    EXPECT_EQ(second.at("max_temperature"), 6.2);
    // A value the day lacks is null, so it cannot be mistaken for a depth of 0 cm.
    EXPECT_TRUE(second.at("snow_depth").is_null());
    // A braced list of two plain strings becomes a JSON array, so the order of the flags is
    // compared too.
    EXPECT_EQ(second.at("flags"), ordered_json({"max_from_temperatures", "precipitation_18utc_missing"}))
        << "fixed keys whatever the language";

    const ToolRun jsonl = run({"--daily", "--format", "jsonl"});
    ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
    const std::vector<std::string> rows = DailyLines(jsonl.out);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(ordered_json::parse(rows[i]), document.at("rows").at(i)) << "one row of the document per line";
}

TEST_F(DailyArchive, SaysWhyNothingIsSummarized)
{
    // Holds a file whose name matches no bulletin pattern, which differs from a folder with
    // bulletin files outside the time range.
    Archive empty;
    empty.add("notes/readme.txt", "no bulletins here");
    struct Case {
        Args args;
        // 0 if at least one station could be summarized, 3 if nothing was found, 2 if an option
        // does not go with --daily.
        int exitCode;
        const char* message;
        const char* why;
    };
    // Each case brings its own path because one of them needs the other archive, so the fixture's
    // run() is not used. Adding --from changes the wording from "in the files" to "in the time
    // range", even though 08120100 is the very first file.
    const std::vector<Case> cases = {
        {{"--daily", "--station", "12345", m_archive.path()}, 3, "keine Meldungen der Station 12345 in den Dateien",
         "a station with no reports"},
        {{"--daily", "--station", "10384", "--station", "12345", m_archive.path()}, 0,
         "keine Meldungen der Station 12345 in den Dateien", "the other station is still summarized"},
        {{"--daily", "--lang", "en", "--station", "12345", "--from", "08120100", m_archive.path()}, 3,
         "no reports of station 12345 in the time range", "a station with no reports in the range, in English"},
        {{"--daily", "--from", "09010100", m_archive.path()}, 3, "keine Bulletin-Datei im Zeitraum",
         "a time range without files"},
        {{"--daily", empty.path()}, 3, "keine Bulletin-Datei (*_syn.wmo, *.bufr, *.bin)", "a folder without files"},
        {{"--daily", "--map", "out.png", m_archive.path()}, 2, "--daily", "a map is of one file's reports"},
        {{"--daily", "--columns", "number", m_archive.path()}, 2, "--daily", "the columns are those of reports"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // When the run fails, not even a heading line may reach standard output.
        if (c.exitCode != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
}

} // namespace
