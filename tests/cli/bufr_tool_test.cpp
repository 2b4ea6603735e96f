// brisowell-decode over BUFR files: told from bulletins by their first bytes, one row per
// station report with the values the alphanumeric rows carry, damaged messages on stderr.

#include "tool_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace brisowell::testing {
namespace {

const std::string kBufr = std::string(BRISOWELL_FIXTURES) + "/bufr/";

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
    ASSERT_EQ(rows.size(), 1031u);
    const nlohmann::json& first = rows.front();
    EXPECT_EQ(first["ObsStationNo"], "10033");
    EXPECT_EQ(first["ObsDateTime"], "2021-05-16T12:00:00Z");
    EXPECT_EQ(first["country"], "Deutschland"); // centre 78, Offenbach
    EXPECT_EQ(first["bufr"]["message"], 1);
    EXPECT_TRUE(first["values"]["airTemperature"].is_null()); // sent MISSING
    EXPECT_EQ(first["values"]["nonCoordinatePressure"]["value"], 995.6);
    EXPECT_EQ(first["values"]["nonCoordinatePressure"]["unit"], "hPa");
    EXPECT_FALSE(first["values"].contains("seaSurfaceTemperature")); // absent: not in the template
    // A station without WMO number: the national identifier and the name from the message.
    const auto wangen = std::find_if(rows.begin(), rows.end(), [](const nlohmann::json& r) {
        return r["ObsStationNo"] == "Q999";
    });
    ASSERT_NE(wangen, rows.end());
    EXPECT_EQ((*wangen)["ObsStationName"], "Wangen/Allgaeu-Schwa");
}

TEST(BufrTool, WigosStationsInAFileWithABulletinName)
{
    // The name says bulletin file; the bytes say BUFR.
    const std::filesystem::path renamed = std::filesystem::temp_directory_path() / "brisowell_bufr_24011512_syn.wmo";
    std::filesystem::copy_file(kBufr + "synop_wigos.bufr", renamed, std::filesystem::copy_options::overwrite_existing);
    const ToolRun run = RunTool({"--format", "jsonl", renamed.string()});
    std::filesystem::remove(renamed);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> rows = jsonLines(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["ObsStationNo"], "0-705-0-1931");
    EXPECT_EQ(rows[0]["ObsStationName"], "TROJANE - LIMOVCE");
    EXPECT_EQ(rows[0]["values"]["#1#presentWeather"]["code"], 61);
    EXPECT_EQ(rows[0]["values"]["#1#presentWeather"]["codeTable"], "4680");
    EXPECT_FALSE(rows[0].contains("country")); // centre 219 is no country of the list
}

TEST(BufrTool, TableRowsCarryStationTimeAndPositionWithEmptyTextColumns)
{
    const ToolRun run = RunTool({"--columns", "number,position", kBufr + "syn_new.bufr"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream in(run.out);
    std::string title, row;
    std::getline(in, title);
    std::getline(in, row);
    EXPECT_EQ(title.rfind("time\t", 0), 0u);
    EXPECT_EQ(row.rfind("2020-03-15T00:00:00Z\t", 0), 0u) << row;
    EXPECT_NE(row.find("\t91948\t"), std::string::npos) << row;   // MANGAREVA
    EXPECT_NE(row.find("\t-23.1302\t"), std::string::npos) << row;
}

TEST(BufrTool, DamagedMessagesAreNamedAndTheOthersWritten)
{
    std::ifstream in(kBufr + "synop_wigos.bufr", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() - 100); // the third message loses its end
    const std::filesystem::path cut = std::filesystem::temp_directory_path() / "brisowell_cut.bufr";
    std::ofstream(cut, std::ios::binary) << bytes;
    const ToolRun run = RunTool({"--format", "jsonl", cut.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(jsonLines(run.out).size(), 2u);
    EXPECT_NE(run.err.find(cut.string() + ": message 3: "), std::string::npos) << run.err;

    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 100); // the first message cut: nothing to read
    const ToolRun none = RunTool({"--format", "jsonl", cut.string()});
    std::filesystem::remove(cut);
    EXPECT_EQ(none.exitCode, 3) << none.err;
    EXPECT_NE(none.err.find("message 1: "), std::string::npos) << none.err;
}

} // namespace
} // namespace brisowell::testing
