// brisowell-decode over several bulletin files and folders: time series of the rows, the
// station and time filters, faults in single files, jsonl, and parallel decoding.

#include "temp_archive.h"
#include "tool_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using brisowell::testing::Archive;
using brisowell::testing::PipedRun;
using brisowell::testing::RunTool;
using brisowell::testing::RunToolPiped;
using brisowell::testing::ToolRun;
using nlohmann::ordered_json;
using Args = std::vector<std::string>;

namespace fs = std::filesystem;

// A bulletin file of one observation time: Tempelhof (10384) with the given temperature in
// tenths, an unlisted station 10999, and Orléans (07249) in a French bulletin.
std::string Bulletin(int tenths)
{
    char group1[8];
    std::snprintf(group1, sizeof group1, "1%04d", tenths);
    return std::string("\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\nAAXX 01121\r\r\n")
           + "10384 11458 72806 " + group1 + " 20089 39876 40123 52015 70222=\r\r\n"
           + "10999 32/65 /1203 11045 21060 40000 58012=\r\r\n\x03"
           + "\x01\r\r\n002\r\r\nSMFR01 LFPW 011200\r\r\nAAXX 01121\r\r\n"
           + "07249 11470 51512 10180 20120 40080 57010 76162=\r\r\n\x03";
}

// A bulletin file whose DL bulletin has no end-of-text mark: a fault for the DL selection.
const std::string kDamaged = "\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\nAAXX 01121\r\r\n"
                             "10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Field(const std::string& line, std::size_t n, char separator = '\t')
{
    std::size_t start = 0;
    for (std::size_t k = 0; k < n; ++k)
        start = line.find(separator, start) + 1;
    return line.substr(start, line.find(separator, start) - start);
}

// The time and temperature of every TSV row of a series: "2008-12-01T12:00:00Z 12.3".
std::vector<std::string> TimesAndTemperatures(const ToolRun& run)
{
    std::vector<std::string> rows;
    const auto lines = Lines(run.out);
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows.push_back(Field(lines[i], 0) + " " + Field(lines[i], 1) + " " + Field(lines[i], 2));
    return rows;
}

std::string DescribeSeries(const Args& args)
{
    std::string text = "brisowell-decode";
    for (const std::string& a : args)
        text += " " + a;
    return text;
}

TEST(DecodeToolArchive, WritesTheRowsInObservationTimeOrderThenArgumentOrder)
{
    Archive archive;
    const std::string dec1 = archive.add("a/08120112_syn.wmo", Bulletin(11));
    archive.add("a/deeper/08120100_syn.wmo", Bulletin(10));
    archive.add("a/notes.txt", Bulletin(99));              // not a bulletin file name
    archive.add("a/08120112_syn.wmo.bak", Bulletin(98));   // neither
    const std::string late = archive.add("b/08120212_syn.wmo", Bulletin(20));
    const std::string sameTime = archive.add("b/other/08120112_syn.wmo", Bulletin(12));
    // A link is a file of its own: its name gives its time.
    fs::create_symlink(dec1, archive.path("b/08120300_syn.wmo"));

    // Arguments newest first; the folder brings 01.12. 00 and 12 UTC; a second file of
    // 01.12. 12 UTC comes after the first because its argument comes later; the file named
    // again inside its folder is decoded once.
    const ToolRun run =
        RunTool({"--jobs", "2", late, archive.path("a"), sameTime, dec1, archive.path("b/08120300_syn.wmo")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(Field(Lines(run.out).front(), 0), "time");
    EXPECT_EQ(Field(Lines(run.out).front(), 1), "Wetterstation ");
    const std::vector<std::string> expected = {
        "2008-12-01T00:00:00Z Berlin-Tempelhof 1.0", "2008-12-01T00:00:00Z 10999 -4.5",
        "2008-12-01T12:00:00Z Berlin-Tempelhof 1.1", "2008-12-01T12:00:00Z 10999 -4.5",
        "2008-12-01T12:00:00Z Berlin-Tempelhof 1.2", "2008-12-01T12:00:00Z 10999 -4.5",
        "2008-12-02T12:00:00Z Berlin-Tempelhof 2.0", "2008-12-02T12:00:00Z 10999 -4.5",
        "2008-12-03T00:00:00Z Berlin-Tempelhof 1.1", "2008-12-03T00:00:00Z 10999 -4.5",
    };
    EXPECT_EQ(TimesAndTemperatures(run), expected);
}

TEST(DecodeToolArchive, GivesEveryFileTheRowsOfItsOwnRun)
{
    Archive archive;
    std::vector<std::string> files;
    for (int day = 1; day <= 4; ++day)
        files.push_back(archive.add("0812" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "06_syn.wmo",
                                    Bulletin(100 + day)));
    struct Case {
        std::string format;
        char separator;
        std::string end;
        const char* selection;
    };
    for (const Case& c : {Case{"tsv", '\t', "\n", "--country=DL"}, Case{"csv", ',', "\r\n", "--region"}}) {
        {
            const char* region = c.selection;
            SCOPED_TRACE(c.format + " " + region);
            std::string expected;
            for (std::size_t k = 0; k < files.size(); ++k) {
                const ToolRun single = RunTool({"--format", c.format, region, files[k]});
                ASSERT_EQ(single.exitCode, 0) << single.err;
                const std::string time = "2008-12-0" + std::to_string(k + 1) + "T06:00:00Z";
                std::size_t at = single.out.find(c.end) + c.end.size();
                if (k == 0)
                    expected += "time" + std::string(1, c.separator) + single.out.substr(0, at);
                while (at < single.out.size()) {
                    const std::size_t next = single.out.find(c.end, at) + c.end.size();
                    expected += time + c.separator + single.out.substr(at, next - at);
                    at = next;
                }
            }
            for (const char* jobs : {"1", "3"}) {
                Args args{"--format", c.format, region, "--jobs", jobs, archive.path()};
                const ToolRun series = RunTool(args);
                EXPECT_EQ(series.exitCode, 0) << series.err;
                EXPECT_EQ(series.out, expected) << DescribeSeries(args);
            }
        }
    }

    // JSON: the rows of the single runs, superseded ones included, in one document.
    ordered_json expectedRows = ordered_json::array();
    for (const std::string& file : files) {
        const ToolRun single = RunTool({"--format", "json", "--region", file});
        ASSERT_EQ(single.exitCode, 0) << single.err;
        const ordered_json doc = ordered_json::parse(single.out);
        for (const ordered_json& row : doc.at("rows"))
            expectedRows.push_back(row);
    }
    const ToolRun json = RunTool({"--format", "json", "--region", archive.path()});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const ordered_json doc = ordered_json::parse(json.out);
    EXPECT_EQ(doc.at("rows"), expectedRows);
    EXPECT_EQ(doc.at("ObsCount"), expectedRows.size());

    // jsonl: the same objects, one per line.
    const ToolRun jsonl = RunTool({"--format", "jsonl", "--region", archive.path()});
    ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
    const auto lines = Lines(jsonl.out);
    ASSERT_EQ(lines.size(), expectedRows.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(ordered_json::parse(lines[i]), expectedRows[i]) << "line " << i;
}

// The optional columns of --columns stand after the twelve in a series as in a single run,
// behind the time; the JSON rows carry the country and the extra cells as well.
TEST(DecodeToolArchive, OptionalColumnsComeWithEverySeriesFormat)
{
    Archive archive;
    const std::vector<std::string> files = {archive.add("08120106_syn.wmo", Bulletin(101)),
                                            archive.add("08120206_syn.wmo", Bulletin(102))};
    const std::string columns = "--columns=position,country,number";
    for (const auto& [format, end] : {std::pair<std::string, std::string>{"tsv", "\n"}, {"csv", "\r\n"}}) {
        SCOPED_TRACE(format);
        const char separator = format == "csv" ? ',' : '\t';
        std::string expected;
        for (std::size_t k = 0; k < files.size(); ++k) {
            const ToolRun single = RunTool({"--format", format, "--region", columns, files[k]});
            ASSERT_EQ(single.exitCode, 0) << single.err;
            const std::string time = "2008-12-0" + std::to_string(k + 1) + "T06:00:00Z";
            std::size_t at = single.out.find(end) + end.size();
            if (k == 0)
                expected += "time" + std::string(1, separator) + single.out.substr(0, at);
            while (at < single.out.size()) {
                const std::size_t next = single.out.find(end, at) + end.size();
                expected += time + separator + single.out.substr(at, next - at);
                at = next;
            }
        }
        const ToolRun series = RunTool({"--format", format, "--region", columns, "--jobs", "2", archive.path()});
        EXPECT_EQ(series.exitCode, 0) << series.err;
        EXPECT_EQ(series.out, expected);
        const auto title = Lines(series.out).front();
        EXPECT_NE(title.find("WMO"), std::string::npos) << title;
    }

    const ToolRun jsonl = RunTool({"--format", "jsonl", "--region", columns, archive.path()});
    ASSERT_EQ(jsonl.exitCode, 0) << jsonl.err;
    const auto lines = Lines(jsonl.out);
    ASSERT_EQ(lines.size(), 6u); // three reports in each file
    for (const std::string& line : lines) {
        const ordered_json row = ordered_json::parse(line);
        EXPECT_TRUE(row.contains("country")) << line;
        EXPECT_EQ(row.at("cells").size(), 16u) << line; // twelve, number, country, latitude, longitude
        EXPECT_EQ(row.at("cells")[12], row.at("ObsStationNo")) << line;
    }
}

TEST(DecodeToolArchive, KeepsTheChosenStationsAndTimes)
{
    Archive archive;
    for (const char* name : {"08113018", "08120100", "08120106", "08120112", "08120200", "09010100"})
        archive.add(std::string(name) + "_syn.wmo", Bulletin(50));
    struct Case {
        Args filter;
        std::vector<std::string> times;    // of the rows, in order
        std::vector<std::string> stations; // of the rows, in order
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"--from", "08120106", "--to", "08120200", "--station", "10384"},
         {"2008-12-01T06:00:00Z", "2008-12-01T12:00:00Z", "2008-12-02T00:00:00Z"},
         {"10384", "10384", "10384"},
         "both ends of the range are included"},
        {{"--to", "08120100", "--station", "7249", "--station", "10384"},
         {"2008-11-30T18:00:00Z", "2008-11-30T18:00:00Z", "2008-12-01T00:00:00Z", "2008-12-01T00:00:00Z"},
         {"10384", "07249", "10384", "07249"},
         "a station number with or without its leading zero; rows in their run's order"},
        {{"--from", "08123118", "--station", "10999"},
         {"2009-01-01T00:00:00Z"},
         {"10999"},
         "the range crosses the year"},
        {{"--station", "12345", "--from", "09010100"}, {}, {}, "a station not in the files: no rows, no fault"},
    };
    for (const Case& c : cases) {
        Args args = c.filter;
        args.insert(args.end(), {"--format", "jsonl", "--region", archive.path()});
        SCOPED_TRACE(std::string(c.why) + ": " + DescribeSeries(args));
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> times;
        std::vector<std::string> stations;
        for (const std::string& line : Lines(run.out)) {
            const ordered_json row = ordered_json::parse(line);
            times.push_back(row.at("ObsDateTime"));
            stations.push_back(row.at("ObsStationNo"));
        }
        EXPECT_EQ(times, c.times);
        EXPECT_EQ(stations, c.stations);
    }

    // A station filter on a single file keeps its layout: title row, no time column.
    const ToolRun single = RunTool({"--station", "10384", archive.path("08120112_syn.wmo")});
    EXPECT_EQ(single.exitCode, 0) << single.err;
    ASSERT_EQ(Lines(single.out).size(), 2u);
    EXPECT_EQ(Field(Lines(single.out)[1], 0), "Berlin-Tempelhof");

    // Nothing in the range: said on stderr, exit 3 as for a file without reports.
    const ToolRun none = RunTool({"--from", "09010200", archive.path()});
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("keine Bulletin-Datei im Zeitraum"), std::string::npos) << none.err;
}

TEST(DecodeToolArchive, NamesDamagedAndUnreadableFilesAndWritesTheOthers)
{
    Archive archive;
    archive.add("08120100_syn.wmo", Bulletin(10));
    const std::string damaged = archive.add("08120106_syn.wmo", kDamaged);
    archive.add("08120112_syn.wmo", Bulletin(12));
    const std::string folderNamedLikeAFile = archive.path("08120118_syn.wmo");
    fs::create_directories(folderNamedLikeAFile); // searched as a folder, holds nothing
    archive.add("08120200_syn.wmo", Bulletin(20));
    const std::string missing = archive.path("elsewhere/08120103_syn.wmo");
    const std::string noDl = archive.add("08120109_syn.wmo", "\x01\r\r\n001\r\r\nSIFR01 LFPW\r\r\n\x03");

    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const ToolRun run = RunTool({"--jobs", jobs, missing, archive.path()});
        EXPECT_EQ(run.exitCode, 2);
        const std::vector<std::string> expected = {
            "2008-12-01T00:00:00Z Berlin-Tempelhof 1.0", "2008-12-01T00:00:00Z 10999 -4.5",
            "2008-12-01T12:00:00Z Berlin-Tempelhof 1.2", "2008-12-01T12:00:00Z 10999 -4.5",
            "2008-12-02T00:00:00Z Berlin-Tempelhof 2.0", "2008-12-02T00:00:00Z 10999 -4.5",
        };
        EXPECT_EQ(TimesAndTemperatures(run), expected);
        // One line per file that gave nothing, in time order, each naming its file.
        const auto lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 3u) << run.err;
        EXPECT_NE(lines[0].find(missing), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find(damaged), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find("Textende"), std::string::npos) << lines[1];
        EXPECT_NE(lines[2].find(noDl), std::string::npos) << lines[2];
        EXPECT_NE(lines[2].find("Leider keine Meldungen von Deutschland"), std::string::npos) << lines[2];
    }

    if (geteuid() != 0) { // root reads every folder
        const std::string locked = archive.path("locked");
        archive.add("locked/08120300_syn.wmo", Bulletin(30));
        chmod(locked.c_str(), 0);
        const ToolRun run = RunTool({archive.path("08120200_syn.wmo"), locked});
        chmod(locked.c_str(), 0700);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(locked), std::string::npos) << run.err;
        EXPECT_EQ(TimesAndTemperatures(run).size(), 2u);
    }
}

TEST(DecodeToolArchive, RefusesBadFilterValues)
{
    struct Case {
        Args args;
        std::string mentioned;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"--from", "0812011"}, "0812011", "seven digits"},
        {{"--to", "08130112"}, "08130112", "month 13"},
        {{"--from", "08023112"}, "08023112", "31 February"},
        {{"--to", "08120124"}, "08120124", "hour 24"},
        {{"--from", "23022900"}, "23022900", "29 February of a common year"},
        {{"--to", "081201120"}, "081201120", "nine digits"},
        {{"--from", "0812011x"}, "0812011x", "a letter"},
        {{"--station", "123456"}, "123456", "six digits"},
        {{"--station", "10x84"}, "10x84", "not a number"},
        {{"--jobs", "0"}, "--jobs", "no thread"},
        {{"--map", "out.png", "--station", "10384"}, "--station", "the map draws a whole file"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.push_back(std::string(BRISOWELL_FIXTURES) + "/cli/08120112_syn.wmo");
        SCOPED_TRACE(std::string(c.why) + ": " + DescribeSeries(args));
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.mentioned), std::string::npos) << run.err;
    }
}

// Bulletins of DL with `rows` reports of distinct stations, so every row is shown: large
// enough that the output of any format is many times what a pipe holds.
std::string ManyReports(int rows)
{
    std::string text = "\x01\r\r\n001\r\r\n";
    char line[96];
    for (int i = 0; i < rows;) {
        text += "\nSMDL01 EDZW 011200\r\r\nAAXX 01121\r\r\n";
        for (int k = 0; k < 64 && i < rows; ++k, ++i) {
            std::snprintf(line, sizeof line, "%05d 11458 72806 1%02d23 20089 39876 40123 52015 70222=\r\r\n",
                          10000 + i % 90000, i % 40);
            text += line;
        }
        text += "\x03\r\r\n";
    }
    return text;
}

TEST(DecodeToolArchive, RefusesFileNamesThatAreNoObservationTime)
{
    // The name is the only source of the time and, through the hour, of the heading type:
    // a name that would roll over into another day, month or year is refused, not decoded.
    struct Case {
        const char* name;
        const char* why;
    };
    const Case refused[] = {
        {"08023112_syn.wmo", "31 February would be 2 March"},
        {"08131512_syn.wmo", "month 13 would be January of the next year"},
        {"08120124_syn.wmo", "hour 24 would be the next day (and select SN bulletins)"},
        {"old_08120112_syn.wmo", "text before the time"},
        {"0812011_syn.wmo", "seven digits"},
        {"07022912_syn.wmo", "29 February of a common year"},
    };
    Archive archive;
    archive.add("08120100_syn.wmo", Bulletin(10));
    archive.add("08022912_syn.wmo", Bulletin(29)); // 29 February of a leap year is a real day
    for (const Case& c : refused)
        archive.add(std::string("sub/") + c.name, Bulletin(99));

    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const ToolRun run = RunTool({"--jobs", jobs, "--lang", "en", archive.path()});
        EXPECT_EQ(run.exitCode, 2);
        const std::vector<std::string> expected = {
            "2008-02-29T12:00:00Z Berlin-Tempelhof 2.9", "2008-02-29T12:00:00Z 10999 -4.5",
            "2008-12-01T00:00:00Z Berlin-Tempelhof 1.0", "2008-12-01T00:00:00Z 10999 -4.5",
        };
        EXPECT_EQ(TimesAndTemperatures(run), expected) << "the other files are still written";
        EXPECT_EQ(Lines(run.err).size(), std::size(refused)) << run.err;
        for (const Case& c : refused)
            EXPECT_NE(run.err.find(archive.path("sub/") + c.name + " is not a bulletin file with a valid name"),
                      std::string::npos)
                << c.why << "\n" << run.err;
    }

    // A refused name has no time, so no time range lets it pass.
    const ToolRun ranged = RunTool({"--from", "08010100", "--to", "09123123", archive.path("sub")});
    EXPECT_EQ(ranged.exitCode, 2);
    EXPECT_EQ(ranged.out, "");

    // Alone, each is refused in the language of the run, naming the file, and nothing is written.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        const std::string path = archive.path("sub/") + c.name;
        const ToolRun run = RunTool({path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "brisowell-decode: " + path
                               + " ist keine Bulletin-Datei mit gültigem Namen: erwartet wird JJMMTTHH_syn.wmo mit "
                                 "einem Datum, das es gibt, und einer Stunde von 00 bis 23.\n");
    }
}

// GCC says so by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(DecodeToolStreaming, TheFirstLineComesWhileTheRestIsStillBeingMade)
{
    // 89,000 rows: tens of megabytes of output in every format. The first line must arrive
    // while the tool still runs (the rest does not fit into the pipe, so it cannot have
    // ended), and a tool that collected its output before writing it would hold at least
    // all of it at its peak.
    Archive archive;
    const std::string file = archive.add("24011512_syn.wmo", ManyReports(89000));
    struct Case {
        Args args;
        std::string firstLine;
        bool outputOutweighsTheTable; // the check of the peak tells something
    };
    const std::vector<Case> cases = {
        {{"--format", "jsonl", "--columns", "number,country,position"}, "{\"ObsDateTime\":\"2024-01-15T12:00:00Z\"", true},
        {{"--format", "json"}, "{", true},
        {{"--format", "tsv"}, "Wetterstation \tTemperatur", false},
        {{"--format", "csv", "--region"}, "Wetterstation ,Temperatur", false},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.push_back(file);
        SCOPED_TRACE(DescribeSeries(args));
        const PipedRun run = RunToolPiped(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.runningAtFirstLine);
        EXPECT_EQ(run.firstLine.rfind(c.firstLine, 0), 0u) << run.firstLine.substr(0, 200);
        EXPECT_GT(run.outBytes, 4'000'000u);
        // AddressSanitizer keeps freed memory in quarantine and pads every block: its peak
        // says nothing about what the program holds.
        if (c.outputOutweighsTheTable && !kSanitized) {
            EXPECT_LT(static_cast<std::size_t>(run.peakKb) * 1024, run.outBytes)
                << "peak " << run.peakKb << " KB for " << run.outBytes << " bytes of output";
        }
    }
}

TEST(DecodeToolStreaming, EveryFormatIsTheSameWhateverTheThreadsAndPieces)
{
    // Files whose output spans many pieces, decoded on one thread (written straight through)
    // and on three (pieces waiting for their turn): the bytes must not differ, and a JSON
    // document stays one document.
    Archive archive;
    constexpr int kRows = 3000; // about four pieces of TSV per file, more in the other formats
    const std::string text = ManyReports(kRows);
    for (const char* name : {"24011500_syn.wmo", "24011506_syn.wmo", "24011512_syn.wmo", "24011518_syn.wmo",
                             "sub/24011600_syn.wmo"})
        archive.add(name, text);
    for (const char* format : {"tsv", "csv", "json", "jsonl"}) {
        SCOPED_TRACE(format);
        const ToolRun one = RunTool({"--format", format, "--jobs", "1", archive.path()});
        const ToolRun three = RunTool({"--format", format, "--jobs", "3", archive.path()});
        EXPECT_EQ(one.exitCode, 0) << one.err;
        EXPECT_GT(one.out.size(), 5u * 3 * 65536) << "several pieces per file";
        EXPECT_TRUE(one.out == three.out) << "outputs differ";
        if (std::string(format) == "json") {
            const ordered_json doc = ordered_json::parse(three.out);
            EXPECT_EQ(doc["ObsCount"], 5 * kRows);
            EXPECT_EQ(doc["rows"].size(), 5u * kRows);
            EXPECT_EQ(doc["rows"][kRows]["ObsDateTime"], "2024-01-15T06:00:00Z");
        }
    }
}

} // namespace

namespace {

TEST(DecodeToolArchive, BufrFilesInFoldersAmongBulletinsByTheTimeOfTheirMessages)
{
    // The BUFR collection of 16.05.2021 12 UTC named as no time ("collection.bin"), between
    // bulletin files of 06 and 18 UTC the same day: ordered by its messages' time, and its
    // German stations selected by their WMO numbers as the bulletins' are by their headings.
    Archive archive;
    std::ifstream sample(std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr",
                         std::ios::binary);
    const std::string bufr((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bufr.empty());
    archive.add("z/collection.bin", bufr);
    archive.add("a/21051606_syn.wmo", Bulletin(61));
    archive.add("a/21051618_syn.wmo", Bulletin(181));
    archive.add("a/notes.bufr.txt", bufr); // no name a folder search takes

    const ToolRun run = RunTool({archive.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> rows = TimesAndTemperatures(run);
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(rows.front(), "2021-05-16T06:00:00Z Berlin-Tempelhof 6.1");
    EXPECT_EQ(rows[1], "2021-05-16T06:00:00Z 10999 -4.5");
    EXPECT_EQ(rows[rows.size() - 2], "2021-05-16T18:00:00Z Berlin-Tempelhof 18.1");
    EXPECT_EQ(rows.back(), "2021-05-16T18:00:00Z 10999 -4.5");
    const std::vector<std::string> fromBufr(rows.begin() + 2, rows.end() - 2);
    EXPECT_GT(fromBufr.size(), 400u) << "the German stations of the collection";
    EXPECT_TRUE(std::all_of(fromBufr.begin(), fromBufr.end(),
                            [](const std::string& r) { return r.starts_with("2021-05-16T12:00:00Z "); }))
        << "the rows of the BUFR file carry its main time";
    EXPECT_NE(std::find(fromBufr.begin(), fromBufr.end(), "2021-05-16T12:00:00Z Hohn 11.9"), fromBufr.end());
}

} // namespace

namespace {

std::string Sample(const char* name)
{
    std::ifstream in(std::string(BRISOWELL_FIXTURES) + "/bufr/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DecodeToolArchive, BufrFilesGiveTheSameOutputWhateverTheJobsAndADamagedOneIsNamed)
{
    // With more than one job BUFR files are read by worker processes, bulletins by the
    // tool's threads: every format must come out byte for byte as with one job. Among them a
    // German collection whose last message is cut off (its 43 others give rows) and a file
    // of nothing but a BUFR mark (no land reports).
    Archive archive;
    const std::string german = Sample("dwd_synop_germany_2021051612.bufr");
    ASSERT_GT(german.size(), 1000u);
    archive.add("a/21051606_syn.wmo", Bulletin(61));
    archive.add("a/21051618_syn.wmo", Bulletin(181));
    archive.add("b/collection.bin", german);
    const std::string cut = archive.add("b/cut.bufr", german.substr(0, german.size() - 300));
    const std::string mark = archive.add("b/mark.bufr", "BUFR and nothing that makes a message");
    archive.add("c/ecmwf.bufr", Sample("synop_ecmwf_quality.bufr"));
    archive.add("c/twelve.bufr", Sample("synop_multi_subset_uncompressed.bufr"));

    for (const char* format : {"tsv", "csv", "json", "jsonl"}) {
        SCOPED_TRACE(format);
        const ToolRun one = RunTool({"--format", format, "--jobs", "1", archive.path()});
        EXPECT_EQ(one.exitCode, 2) << one.err;
        EXPECT_NE(one.err.find(cut + ": Nachricht 44: "), std::string::npos) << one.err;
        EXPECT_NE(one.err.find(mark), std::string::npos) << one.err;
        EXPECT_GT(std::count(one.out.begin(), one.out.end(), '\n'), 800) << "the rows of both collections";
        for (const char* jobs : {"2", "3"}) {
            SCOPED_TRACE(std::string("--jobs ") + jobs);
            const ToolRun more = RunTool({"--format", format, "--jobs", jobs, archive.path()});
            EXPECT_EQ(more.exitCode, one.exitCode);
            EXPECT_TRUE(more.out == one.out) << "outputs differ";
            EXPECT_EQ(more.err, one.err);
        }
    }
}

} // namespace
