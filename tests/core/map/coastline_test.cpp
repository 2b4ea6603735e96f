/*
 * Checks how the text of a coastline file becomes polylines, what is reported for damaged input,
 * and when a cached file is read again. The parser passes over leading comment lines, reads an
 * extent of four numbers and then the polylines, each a header of point count and kind code
 * followed by its points. CoastlineRead starts from a path and CoastlineParse from the text
 * itself; both return a Coastline that keeps the points read and, if something went wrong, a
 * fault. The cache tests write a file of their own into a temporary folder and count the reads.
 */
#include "core/map/coastline.h"
#include "core/map/coastline_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace brisowell;

namespace {

const std::string kFixtures = std::string(BRISOWELL_FIXTURES) + "/map/";

// Copies one polyline's points into a vector of GeoPoint, so that stored points can be compared
// with plain degrees in a single expectation.
std::vector<GeoPoint> pointsOf(const Coastline& c, std::size_t polyline)
{
    const auto points = c.pointsOf(polyline);
    return {points.begin(), points.end()};
}

TEST(CoastlineParse, SkipsTheLeadingLinesThatContainAHashWherever)
{
    const Coastline c = CoastlineRead(kFixtures + "three_comment_lines.bln");
    EXPECT_TRUE(c.complete()) << c.fault.value_or(Fault{}).description;
    EXPECT_EQ(c.extent, (std::array<double, 4>{-35, 55, 27, 82}));
    ASSERT_EQ(c.polylines.size(), 1u);
    EXPECT_EQ(c.polylines[0].kindCode, 11);
    EXPECT_EQ(pointsOf(c, 0), (std::vector<GeoPoint>{{8.5, 47.25}, {9, 48}, {10, 47}}));
}

// Points are kept in millionths of a degree; a coordinate with up to six decimals gives back
// exactly the double its text reads as, so the map is drawn as from the text.
TEST(CoastlineParse, CoordinatesComeBackAsTheirTextReads)
{
    // Besides common values the list holds the edges: one millionth as "-0.000001" and as "1e-6",
    // and 1000, which is still accepted while -1000.5 is refused further down. "-0" passes because
    // negative and positive zero compare equal.
    const std::vector<std::string> numbers = {"0",         "-0",     "8.5",        "47.6543",    "-5.6789",
                                              "179.999999", "-0.000001", "359.123456", "-999.999999", "1000",
                                              "12.3e-1",   "33.634", "0.1",        "1e-6"};
    std::string text = "#\n0,0,0,0\n" + std::to_string(numbers.size()) + ",1\n";
    // Each number serves as longitude and as latitude, so both halves of a point are checked with
    // it.
    for (const std::string& n : numbers)
        text += n + "," + n + "\n";
    const Coastline c = CoastlineParse(text);
    ASSERT_TRUE(c.complete()) << c.fault.value_or(Fault{}).description;
    ASSERT_EQ(c.points.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const double expected = std::strtod(numbers[i].c_str(), nullptr);
        // Compared exactly and not with a tolerance: 8.5 is kept as 8500000 and must come back as
        // the very double strtod gives. Multiplying the integer by 1e-6 could miss it in the last
        // bit.
        EXPECT_EQ(c.points[i].lon(), expected) << numbers[i];
        EXPECT_EQ(c.points[i].lat(), expected) << numbers[i];
    }
    // Seven decimals round to the nearest millionth.
    EXPECT_EQ(CoastlineParse("#\n0,0,0,0\n1,1\n8.1234564,-8.1234565\n").points.at(0),
              (CoastPoint{8123456, -8123456}));
}

TEST(CoastlineParse, NumbersMaySeparateByCommaBlankTabOrLineEnd)
{
    // All five texts hold the same two points. The fourth puts every number on a line of its own
    // and has no final line end; the last adds a plus sign and exponents, where 9.0e0 is 9 and
    // -4.8E1 is -48.
    const std::vector<std::string> texts = {
        "#\n0,0,0,0\n2,1\n8.5,47.25\n9,-48\n",
        "#\n0 0 0 0\n2 1\n8.5 47.25\n9 -48\n",
        "#\r\n0,0,0,0\r\n2,1\r\n8.5,47.25\r\n9,-48\r\n",
        "#\n0\n0\n0\n0\n2\n1\n8.5\n47.25\n9\n-48",
        "#\n0, 0,\t0 ,0\n  2 , 1\n+8.5,\t47.25\n 9.0e0, -4.8E1\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Coastline c = CoastlineParse(text);
        EXPECT_TRUE(c.complete()) << c.fault.value_or(Fault{}).description;
        ASSERT_EQ(c.polylines.size(), 1u);
        EXPECT_EQ(pointsOf(c, 0), (std::vector<GeoPoint>{{8.5, 47.25}, {9, -48}}));
    }
}

TEST(CoastlineParse, ReadsTheFirstPointWhateverTheCountSays)
{
    // The counts are 0, -3, 1 and 2, and the first three each yield one point. If a count of 0
    // read none, the point 1,1 would be taken for the next header and all later records would
    // shift.
    const Coastline c = CoastlineParse("#\n0,0,0,0\n0,1\n1,1\n-3,2\n2,2\n1,9\n3,3\n2,1\n4,4\n5,5\n");
    EXPECT_TRUE(c.complete()) << c.fault.value_or(Fault{}).description;
    ASSERT_EQ(c.polylines.size(), 4u);
    EXPECT_EQ(pointsOf(c, 0), (std::vector<GeoPoint>{{1, 1}}));
    EXPECT_EQ(pointsOf(c, 1), (std::vector<GeoPoint>{{2, 2}}));
    EXPECT_EQ(pointsOf(c, 2), (std::vector<GeoPoint>{{3, 3}}));
    EXPECT_EQ(pointsOf(c, 3), (std::vector<GeoPoint>{{4, 4}, {5, 5}}));
}

// A damaged file keeps what was read before the damage, so the map can still show that part.
TEST(CoastlineParse, DamagedFilesReportTheirFaultAndKeepWhatWasRead)
{
    struct Case {
        const char* name;
        std::string text;
        std::string fault; // part of the description
        // The sizes of the polylines that are kept. A polyline whose first point could not be read
        // is not among them, so a file that ends right after a header expects an empty list.
        std::vector<std::size_t> pointsPerPolyline;
    };
    const std::vector<Case> cases = {
        {"only comment lines", "# a\n# b\n", "only comment lines", {}},
        {"only comment lines, no final line end", "# a\n# b", "only comment lines", {}},
        {"empty file", "", "the file is empty", {}},
        {"comments and blank lines", "# a\n\n\n", "no extent record", {}},
        {"extent cut short", "#\n1,2,3\n", "ends inside the extent record", {}},
        {"non-numeric extent", "#\nW,E,S,N\n", "line 2: \"W\" is not a number", {}},
        {"non-numeric point", "#\n0,0,0,0\n2,1\n1,40\n2,41\n3,2\n5,45\n5.5,abc\n6,47\n",
         "line 8: \"abc\" is not a number", {2, 1}},
        {"number with trailing letters", "#\n0,0,0,0\n2,1\n1,40\n2,41x\n", "\"41x\" is not a number", {1}},
        {"not a number", "#\n0,0,0,0\n2,1\nnan,40\n", "\"nan\" is not a number", {}},
        {"ends inside a polyline", "#\n0,0,0,0\n2,1\n1,40\n2,41\n4,2\n5,45\n6,46\n",
         "line 6: the file ends inside a polyline of 4 points after 2", {2, 2}},
        {"ends inside a point", "#\n0,0,0,0\n2,1\n1,40\n2\n", "ends inside a polyline", {1}},
        {"ends after a header", "#\n0,0,0,0\n2,1\n", "ends inside a polyline of 2 points after 0", {}},
        {"ends inside a header", "#\n0,0,0,0\n2\n", "ends inside a polyline header", {}},
        {"count beyond 32 bits", "#\n0,0,0,0\n3000000000,1\n1,1\n", "out of range", {}},
        {"kind code beyond 16 bits", "#\n0,0,0,0\n1,40000\n1,1\n", "out of range", {}},
        {"coordinate far beyond the earth", "#\n0,0,0,0\n2,1\n1,1\n1e300,1\n", "out of range", {1}},
        {"coordinate beyond 1000 degrees", "#\n0,0,0,0\n2,1\n1,1\n1,-1000.5\n", "line 5: a coordinate is out of range", {1}},
        {"huge count", "#\n0,0,0,0\n2147483647,1\n1,1\n", "after 1 of them", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Coastline coastline = CoastlineParse(c.text);
        // Asserted because the next line reads through the fault.
        ASSERT_TRUE(coastline.fault);
        EXPECT_NE(coastline.fault->description.find(c.fault), std::string::npos) << coastline.fault->description;
        std::vector<std::size_t> counts;
        for (std::size_t k = 0; k < coastline.polylines.size(); ++k)
            counts.push_back(coastline.pointsOf(k).size());
        EXPECT_EQ(counts, c.pointsPerPolyline);
    }
}

TEST(CoastlineParse, AcceptsFilesWithoutCommentLinesAndBlankLinesAtTheEnd)
{
    // Without a comment line the first line must already be taken as the extent, and blank lines
    // after the last point must not start another header.
    for (const char* name : {"no_comment_line.bln", "blank_lines_at_end.bln"}) {
        SCOPED_TRACE(name);
        const Coastline c = CoastlineRead(kFixtures + name);
        EXPECT_TRUE(c.complete()) << c.fault.value_or(Fault{}).description;
        ASSERT_EQ(c.polylines.size(), 1u);
        EXPECT_EQ(pointsOf(c, 0), (std::vector<GeoPoint>{{1, 40}, {2, 41}}));
    }
}

TEST(CoastlineRead, MissingOrUnreadableFileIsAFault)
{
    // The second path is the fixture folder itself: it exists but can't be read as a file, and has
    // to end in a fault just like a missing one.
    for (const std::string& path : {kFixtures + "no_such_file.bln", kFixtures}) {
        SCOPED_TRACE(path);
        const Coastline c = CoastlineRead(path);
        ASSERT_FALSE(c.complete());
        EXPECT_NE(c.fault->description.find(path), std::string::npos) << c.fault->description;
        EXPECT_TRUE(c.polylines.empty());
    }
}

TEST(CoastlineRead, ShippedFileIsReadWhole)
{
    const Coastline c = CoastlineRead(std::string(BRISOWELL_DATA) + "/europe.bln");
    EXPECT_TRUE(c.complete()) << c.fault.value_or(Fault{}).description;
    // Lower limits and not exact counts, so the shipped file may change in detail, while a reading
    // that stops early still fails.
    EXPECT_GT(c.polylines.size(), 500u);
    EXPECT_GT(c.points.size(), 90000u);
    // 1 and 2 are codes for which KindColour has colours of its own, so no line of the shipped map
    // is drawn in the black used for other codes.
    for (const CoastPolyline& p : c.polylines)
        EXPECT_TRUE(p.kindCode == 1 || p.kindCode == 2) << p.kindCode;
}

TEST(KindColour, FollowsTheLastDecimalDigitOfTheCode)
{
    const Rgb lightBlue{180, 180, 255};
    const Rgb greyViolet{130, 100, 150};
    const Rgb grey{150, 150, 150};
    // The sign plays no part: -22 ends in 2 and is grey violet, 32761 ends in 1 and is light blue.
    // -32768 is the lowest 16-bit value and its positive counterpart doesn't fit the type; its
    // last digit 8 gives black.
    const std::vector<std::pair<std::int16_t, Rgb>> cases = {
        {1, lightBlue}, {11, lightBlue}, {21, lightBlue}, {-1, lightBlue}, {2, greyViolet}, {12, greyViolet},
        {-22, greyViolet}, {9, grey}, {19, grey}, {0, kBlack}, {3, kBlack}, {10, kBlack}, {-32768, kBlack},
        {32761, lightBlue},
    };
    for (const auto& [code, colour] : cases)
        EXPECT_EQ(KindColour(code), colour) << code;
}

TEST(CoastlineFilePath, IsTheFileInTheProgramFolder)
{
    EXPECT_EQ(CoastlineFilePath("/opt/brisowell"), "/opt/brisowell/europe.bln");
}

// ---------------------------------------------------------------------------------------------

class CoastlineCacheTest : public ::testing::Test {
protected:
    // The clock's count in the name keeps runs apart from each other. Only the folder is made here
    // and no file, which the test for a missing file relies on.
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path()
                   / ("brisowell-coast-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(m_folder);
        m_path = (m_folder / "europe.bln").string();
    }
    // GoogleTest calls this after a failed assertion in the test body too, so the folder doesn't
    // stay behind.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The stream is a temporary and closes at the end of its statement, before the time is set; a
    // later flush could overwrite that time. Setting an age makes two quick writes differ even
    // where the file system's clock is coarse, and binary mode keeps the size equal to the text's
    // length.
    void write(const std::string& text, std::chrono::seconds age)
    {
        std::ofstream(m_path, std::ios::binary) << text;
        std::filesystem::last_write_time(m_path, std::filesystem::file_time_type::clock::now() - age);
    }

    std::filesystem::path m_folder;
    std::string m_path;
};

TEST_F(CoastlineCacheTest, ReadsAgainOnlyWhenSizeOrModificationTimeChanged)
{
    CoastlineCache cache;
    write("#\n0,0,0,0\n2,1\n1,1\n2,2\n", std::chrono::seconds(100));
    const auto first = cache.Get(m_path);
    // The second call must give back the same object and not an equal copy, and must leave the
    // count of reads at 1.
    EXPECT_EQ(cache.Get(m_path), first);
    EXPECT_EQ(cache.reads(), 1);

    // Same size, other time: read again.
    write("#\n0,0,0,0\n2,2\n1,1\n2,2\n", std::chrono::seconds(50));
    // Both texts are 22 bytes long and differ only in the kind code, so a cache that compared
    // sizes alone would still return code 1.
    const auto second = cache.Get(m_path);
    EXPECT_EQ(cache.reads(), 2);
    EXPECT_EQ(second->polylines.at(0).kindCode, 2);

    // Other size: read again, whatever the time says.
    write("#\n0,0,0,0\n2,9\n1,1\n2,2\n\n", std::chrono::seconds(50));
    // The extra line end makes the text 23 bytes long; the new code 9 shows that the result is
    // from the new text.
    EXPECT_EQ(cache.Get(m_path)->polylines.at(0).kindCode, 9);
    EXPECT_EQ(cache.reads(), 3);
}

TEST_F(CoastlineCacheTest, MissingFileIsLookedForAgainAtEveryCall)
{
    CoastlineCache cache;
    // The fault must not be remembered as the file's state: once the file is written, the same
    // cache has to find it.
    EXPECT_FALSE(cache.Get(m_path)->complete());
    write("#\n0,0,0,0\n2,1\n1,1\n2,2\n", std::chrono::seconds(10));
    const auto found = cache.Get(m_path);
    EXPECT_TRUE(found->complete()) << found->fault.value_or(Fault{}).description;
    std::filesystem::remove(m_path);
    // The other direction: after the file is gone, the good result read before must not be given
    // out again.
    EXPECT_FALSE(cache.Get(m_path)->complete());
}

} // namespace
