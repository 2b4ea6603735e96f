// Headings that share one end-of-text mark select the same text again; the run reads it as
// the joined selection would, without copies, and the packed table gives every row back.

#include "catalogs.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/decoding_run.h"
#include "core/decoding/observation_table.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace brisowell;
using brisowell::testing::german;

namespace {

const std::string kSelectionFixtures = std::string(BRISOWELL_FIXTURES) + "/decoding";

// Ties references, so comparing two results compares the observations field by field, and the
// observation must outlive the tuple. A field takes part only if it is listed here: a new text or
// code column goes unchecked by the tests below until it is added, and the values member is not
// compared.
auto fields(const Observation& o)
{
    return std::tie(o.ObsStationName, o.ObsStationNo, o.ObsElevation, o.ObsLat, o.ObsLon, o.ObsTemp, o.ObsDewPoint,
                    o.ObsCloudBase, o.ObsCloudCover, o.ObsCloudCoverCode, o.ObsTendency, o.ObsWindDir,
                    o.ObsWindDirCode, o.ObsWeatherCode, o.ObsWindSpeed, o.ObsGust, o.ObsPressure, o.ObsHumidity,
                    o.ObsVisibility, o.ObsIx, o.ObsWeather, o.ObsSnowDepth, o.ObsTendencyCode);
}

// Two region headings (DL, FR) stand before one AAXX section and one end-of-text mark.
const std::string kSharedEnd = "\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\nSMFR01 LFPW 011200\r\r\n"
                               "AAXX 01121\r\r\n10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n"
                               "07249 11458 72806 10180 20089 39876 40123 52015 70222=\r\r\n\x03"
                               "\r\r\nSMDL02 EDZW 011200\r\r\nAAXX 01121\r\r\n"
                               "10400 11458 72806 10050 20089 39876 40123 52015 70222=\r\r\n\x03";

} // namespace

TEST(SharedEndOfText, ViewsSelectWhatTheJoinedTextHolds)
{
    const std::vector<std::string_view> codes = {"DL", "FR"};
    // The views point into kSharedEnd, which has to outlive them. They come in the order of the
    // codes, then by place in the text, so both DL bulletins stand before the FR one, though
    // SMFR01 comes earlier in the file.
    const auto views = SelectBulletinViews(kSharedEnd, "SM", codes);
    ASSERT_EQ(views.size(), 3u); // SMDL01 (to the first mark), SMDL02, SMFR01 (to the first mark)
    EXPECT_EQ(views[0].data() + views[0].size(), views[2].data() + views[2].size()); // one end, not copied
    std::string joined;
    for (auto v : views)
        joined += v;
    EXPECT_EQ(joined, SelectBulletins(kSharedEnd, "SM", codes));

    const auto found = FindReports(kSharedEnd, views);
    ASSERT_TRUE(found);
    // Three places, 10384, 07249 and 10400, serve three views: SMFR01 begins inside the SMDL01
    // view and ends with it, so its two reports are already among the places.
    EXPECT_EQ(found->places.size(), 3u); // the shared section is searched once
    std::vector<std::string> texts;
    found->forEach([&](std::uint32_t p, const PlaceRun&) { texts.push_back(found->reportText(p)); });
    EXPECT_EQ(found->count, texts.size());
    // Comparing whole vectors checks the order and the repeats too: the shared reports must come
    // once for each view that holds them, as they do in the joined text.
    EXPECT_EQ(texts, *ExtractReports(joined));
}

TEST(SharedEndOfText, RowsOfTheSameReportAreEqualAndTheLastIsShown)
{
    // The input keeps only pointers to these two tables, so they must live until ReadData has
    // returned.
    const StationDirectory stations = StlistRead(kSelectionFixtures, "stations.csv");
    const CountryTable countries = CountriesRead(kSelectionFixtures, "countries.csv");
    DecodeInput in;
    in.fileBytes = kSharedEnd;
    in.filePath = "/data/08120112_syn.wmo";
    // The index is that of the last row of countries.csv, so a row appended to that fixture
    // changes what this test selects.
    in.selection = {std::string(kRegionName), static_cast<int>(countries.rows.size()) - 1};
    in.stations = &stations;
    in.countries = &countries;
    in.catalog = &german();
    std::vector<std::string> progress;
    in.progress = [&](const std::string& name, int i, int n) {
        progress.push_back(name + " " + std::to_string(i) + "/" + std::to_string(n));
    };
    const DecodeResult r = ReadData(in);
    ASSERT_EQ(r.outcome, DecodeOutcome::Decoded);
    ASSERT_EQ(r.table.ObsCount, 5); // DL: 10384, 07249, 10400; FR: 10384, 07249 again
    ASSERT_EQ(r.table.rows.size(), 5u);
    EXPECT_EQ(fields(r.table.rows[0]), fields(r.table.rows[3]));
    EXPECT_EQ(fields(r.table.rows[1]), fields(r.table.rows[4]));
    EXPECT_EQ(r.table.rows[2].ObsStationNo, "10400");
    // Of several rows for one station only the last is visible: rows 0 and 1 give way to 3 and 4,
    // while 10400 occurs once and stays.
    EXPECT_EQ(r.RowVisible, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(r.cells[0], r.cells[3]);
    ASSERT_EQ(progress.size(), 5u);
    // Progress counts from 1 and runs over repeated rows as well: entry 3 is the fourth call, for
    // the second 10384, and so carries the name of row 0.
    EXPECT_EQ(progress[3], r.table.rows[0].ObsStationName + " 4/5");
}

TEST(ObservationRows, GiveBackWhatWasStoredAlsoInCopies)
{
    Observation a;
    a.ObsStationName = "Berlin-Tempelhof";
    a.ObsStationNo = "10384";
    a.ObsElevation = "48";
    a.ObsLat = 52.4667;
    a.ObsLon = 13.4;
    a.ObsTemp = "-4.5";
    a.ObsCloudCover = "bedeckt";
    a.ObsCloudCoverCode = 8;
    a.ObsWindDirCode = 99;
    a.ObsWeatherCode = 71;
    a.ObsIx = 7;
    a.ObsWeather = "";
    a.ObsTendencyCode = -1;
    Observation b = a;
    b.ObsStationNo = "10385";
    b.ObsTemp = "Berlin-Tempelhof"; // a text another column already holds
    b.ObsLat = -999;

    ObservationRows rows{a, b};
    rows.repeat(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(fields(rows[0]), fields(a));
    EXPECT_EQ(fields(rows[1]), fields(b));
    EXPECT_EQ(fields(rows[2]), fields(a));
    // Longitude comes first in the pair, and the -999 comes back unchanged.
    EXPECT_EQ(rows.position(1), (std::pair<double, double>{13.4, -999}));
    EXPECT_EQ(rows.stationNo(1), "10385");

    // A copy and a moved-to table have their own texts: adding to one leaves the other alone.
    ObservationRows copy = rows;
    Observation c = a;
    // A text that rows has never stored, so the copy has to add it to its own.
    c.ObsStationName = "Neu";
    copy.push_back(c);
    copy.push_back(a);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(fields(copy[3]), fields(c));
    EXPECT_EQ(fields(copy[4]), fields(a));
    ObservationRows moved = std::move(copy);
    moved.push_back(b);
    EXPECT_EQ(fields(moved[5]), fields(b));
    EXPECT_EQ(fields(moved[3]), fields(c));
    std::size_t n = 0;
    for (const Observation& row : moved)
        n += row.ObsStationNo.empty() ? 0 : 1;
    // Three rows from the original, two added to the copy and one after the move, each with a
    // station number.
    EXPECT_EQ(n, 6u);
}
