// The decoding run over a file of station reports with values (as the BUFR reader delivers
// them): selection by the station's country, the report nearest the main time shown.

#include "catalogs.h"
#include "core/decoding/decoding_run.h"
#include "core/decoding/grid_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::german;
using brisowell::testing::reference;

namespace {



// The temperature is stored in tenths, so 12.5 becomes the integer 125. The cast drops any further
// digits instead of rounding, so pass values with at most one decimal. An omitted centre means 78,
// which lets a report without a WMO number count as German in the tests below.
ValuesReport report(std::string wmo, int hour, double temperature, std::string name = {}, int centre = 78)
{
    ValuesReport r;
    r.wmoNumber = std::move(wmo);
    r.name = std::move(name);
    r.time = DateTime::FromParts(2021, 5, 16, hour, 0, 0);
    r.originatingCentre = centre;
    r.values[Q::AirTemperature] = Quantity{static_cast<std::int32_t>(temperature * 10), ValueState::Reported,
                                           Unit::DegreeCelsius, 0};
    return r;
}

// Three Germans at 12 UTC (one the list lacks, one without a WMO number), an earlier and a
// later report of Berlin, a French station.
ValuesFile sample()
{
    // The order of these six reports is part of the fixture. The tests compare rows by position,
    // so inserting a report in the middle shifts the expected rows and the index used for France.
    ValuesFile f;
    f.reports.push_back(report("10384", 11, 10.0));
    f.reports.push_back(report("10384", 12, 12.5));
    f.reports.push_back(report("10999", 12, 7.0, "Irgendwo"));
    // With the WMO number empty, the row has to take its number from the identifier, its elevation
    // from the report's own text, and its country from the centre alone.
    ValuesReport national = report("", 12, 3.0, "Zugspitze");
    national.identifier = "Q999";
    national.elevation = "2964";
    f.reports.push_back(national);
    f.reports.push_back(report("07150", 12, 15.0, "Paris", 85));
    f.reports.push_back(report("10384", 13, 14.0));
    return f;
}

// Runs the whole decoding for one country. The path and the bytes can be varied separately, which
// lets the last test show which of the two decides how a file is read.
DecodeResult run(const std::string& country, const std::string& path = "/data/sample.bin",
                 std::string_view bytes = "BUFR")
{
    DecodeInput in;
    in.fileBytes = bytes;
    in.filePath = path;
    const auto& rows = reference().countries.rows;
    // The index stays at -1 when the name matches no row of the country list. A made-up country
    // such as Nirgendwo is passed on in that form.
    in.selection = {country, -1};
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].CountryName == country)
            in.selection.listIndex = static_cast<int>(k);
    in.stations = &reference().stations;
    in.countries = &reference().countries;
    in.catalog = &german();
    // The reader looks only at the first four bytes and then returns the same sample, whatever
    // follows them. Returning nullopt means the bytes are not values, and the run goes on to treat
    // them as bulletins.
    in.valuesFile = [](std::string_view b, const std::string&) -> std::optional<ValuesFile> {
        if (!b.starts_with("BUFR"))
            return std::nullopt;
        return sample();
    };
    return ReadData(in);
}

struct Shown {
    std::string number, name, elevation, country, temperature;
    bool visible;
};

// Joins three parallel sequences by row index: the table rows, the formatted cells and the
// visibility flags. Cell columns 0, 1 and 11 hold name, temperature and elevation, so a change to
// the grid's column order has to be followed here. The texts are copied, so the result does not
// depend on the life of r.
std::vector<Shown> shown(const DecodeResult& r)
{
    std::vector<Shown> out;
    for (std::size_t i = 0; i < r.table.rows.size(); ++i)
        out.push_back({std::string(r.table.rows.stationNo(i)), r.cells[i][0], r.cells[i][11],
                       std::string(r.table.rows.country(i)), r.cells[i][1], r.RowVisible[i]});
    return out;
}

} // namespace

TEST(ValuesRun, GermanStationsByNumberOrCentreNearestTheMainTimeShown)
{
    const DecodeResult r = run("Deutschland");
    ASSERT_EQ(r.outcome, DecodeOutcome::Decoded) << r.warning;
    EXPECT_EQ(r.ObsDateTime, DateTime::FromParts(2021, 5, 16, 12, 0, 0)) << "the time of most reports";
    EXPECT_EQ(r.tableCaption, "Deutschland, 16.05.2021 12:00");
    const std::vector<Shown> rows = shown(r);
    // This has to be an ASSERT: the loop below runs over the rows and indexes expected with the
    // same i, so a sixth row would read past its five entries.
    ASSERT_EQ(rows.size(), 5u) << "Paris is not German";
    struct Row {
        const char* why;
        const char* number;
        const char* name;
        const char* elevation;
        const char* temperature;
        bool visible;
    };
    // Berlin reports at 11, 12 and 13 UTC, and only the 12 UTC row is visible because it lies on
    // the main time. Being last in the file does not help the 13 UTC report.
    const Row expected[] = {
        {"an hour before the main time: superseded", "10384", "Berlin-Tempelhof", "49", "10", false},
        {"at the main time: shown, named as in the list", "10384", "Berlin-Tempelhof", "49", "12.5", true},
        {"not in the list: the name the report sends", "10999", "Irgendwo", "-", "7", true},
        {"no WMO number: German by its centre", "Q999", "Zugspitze", "2964", "3", true},
        {"an hour after: superseded as well", "10384", "Berlin-Tempelhof", "49", "14", false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].why);
        EXPECT_EQ(rows[i].number, expected[i].number);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].elevation, expected[i].elevation);
        EXPECT_EQ(rows[i].country, "Deutschland");
        // Only the leading characters are compared, so the expected "10" accepts both "10" and
        // "10.0". The number of decimals shown is left open here.
        EXPECT_EQ(rows[i].temperature.substr(0, std::string(expected[i].temperature).size()), expected[i].temperature);
        EXPECT_EQ(rows[i].visible, expected[i].visible);
    }
}

// Each report is counted for its nearest full hour. In the first case 11:50 and 12:00 together
// give five votes for 12, against one for 6. Counting exact times would have chosen 11:50 by three
// to two.
TEST(ValuesRun, MainTimeIsTheFullHourMostReportsAreNearest)
{
    auto at = [](int hour, int minute) {
        ValuesReport r;
        r.time = DateTime::FromParts(2021, 5, 16, hour, minute, 0);
        return r;
    };
    // Three automatic stations at 11:50 and two manned at 12:00: all for 12 UTC, not 11:50.
    EXPECT_EQ(MainObservationTime({at(11, 50), at(11, 50), at(11, 50), at(12, 0), at(12, 0), at(6, 0)}),
              DateTime::FromParts(2021, 5, 16, 12, 0, 0));
    // Equally many for two hours: the earlier.
    EXPECT_EQ(MainObservationTime({at(18, 0), at(6, 10)}), DateTime::FromParts(2021, 5, 16, 6, 0, 0));
    // Without reports there is no hour to choose, and the result is a default-constructed
    // DateTime.
    EXPECT_EQ(MainObservationTime({}), DateTime{});
}

TEST(ValuesRun, CountrySelection)
{
    const DecodeResult france = run("Frankreich");
    ASSERT_EQ(france.outcome, DecodeOutcome::Decoded);
    ASSERT_EQ(france.table.rows.size(), 1u);
    EXPECT_EQ(france.table.rows.stationNo(0), "07150");

    const DecodeResult region = run(std::string(kRegionName));
    ASSERT_EQ(region.outcome, DecodeOutcome::Decoded);
    EXPECT_EQ(region.table.rows.size(), 6u) << "Germany and France are in the region";
    // Paris was added fifth and is still at index 4, so selecting the region keeps the order of
    // the file.
    EXPECT_EQ(region.table.rows.country(4), "Frankreich");

    // Two kinds of empty result are kept apart: a country without reports in the file, and a name
    // that selects nothing because its list index is -1.
    EXPECT_EQ(run("Polen").outcome, DecodeOutcome::NoReports) << "no Polish station in the file";
    EXPECT_EQ(run("Nirgendwo").outcome, DecodeOutcome::NoSelection);
}

TEST(ValuesRun, BytesTheReaderDoesNotTakeAreBulletinsWithTheirNameRule)
{
    // The name does not make a file a values file: "sample.bin" with bulletin bytes needs
    // the bulletin name, and a bulletin name with values bytes is read as values.
    EXPECT_ANY_THROW(run("Deutschland", "/data/sample.bin", "SMDL01 EDZW 161200"));
    // The default bytes begin with BUFR, so the reader takes them although the path has the form
    // of a bulletin name.
    EXPECT_EQ(run("Deutschland", "/data/21051612_syn.wmo").outcome, DecodeOutcome::Decoded);
}
