/*
 * Checks the text shown for the mouse position on the map and for the station beneath it.
 * StationAt turns a position into a row counted from 1, with 0 for none, and PositionInfoText puts
 * the coordinates in front of that station's StationInfoText. StationValueLines adds the report's
 * other quantities in the language of the rows' catalog, and its row index starts at 0.
 */
#include "core/build_info.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/report_decoder.h"
#include "core/map/station_info.h"
#include "core/presentation/catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brisowell;

namespace {

Observation station(const std::string& name, double lon, double lat)
{
    Observation o;
    o.ObsStationName = name;
    o.ObsStationNo = "10384";
    o.ObsLon = lon;
    o.ObsLat = lat;
    o.ObsTemp = "-4.6";
    o.values[Q::AirTemperature] = Quantity{-46, ValueState::Reported, Unit::DegreeCelsius, 0};
    o.ObsHumidity = "88";
    o.ObsPressure = "1015";
    o.ObsWindSpeed = "07";
    // Differs from the text "07" on purpose: the expected 7.5 m/s shows that a reported wind speed
    // is written from its value in tenths.
    o.values[Q::WindSpeed] = Quantity{75, ValueState::Reported, Unit::MetrePerSecond, 0};
    o.ObsVisibility = "15";
    o.ObsSnowDepth = "-";
    o.ObsElevation = "50";
    return o;
}

TEST(DegreesText, TruncatesDegreesAndRoundsMinutes)
{
    struct Case {
        float value;
        std::string lat;
        std::string lon;
    };
    // Degrees are cut and minutes rounded separately, without a carry: 47.999 gives 47 and 59.94
    // minutes, written as 60. The sign goes into the letter alone, so -0.25 is 0 15 S, and 0
    // counts as north and east. Rounding matters for -12.7 too, which as a float falls just short
    // of 42 minutes.
    const std::vector<Case> cases = {
        {8.5f, "8 30 N", "8 30 E"},
        {47.25f, "47 15 N", "47 15 E"},
        {-0.25f, "0 15 S", "0 15 W"},
        {47.999f, "47 60 N", "47 60 E"},
        {-7.0f, "7 0 S", "7 0 W"},
        {0.0f, "0 0 N", "0 0 E"},
        {-12.7f, "12 42 S", "12 42 W"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LatText(c.value), c.lat) << c.value;
        EXPECT_EQ(LonText(c.value), c.lon) << c.value;
    }
}

TEST(StationInfoText, NineLinesEachAfterALineBreak)
{
    // The break comes before each line, not after, so the block can be appended directly to the
    // coordinates.
    EXPECT_EQ(StationInfoText(station("Berlin-Tempelhof", 13.4, 52.47)),
              "\r\nBerlin-Tempelhof\r\nWMO-Nr.: 10384\r\nTemp.: -4.6 °C.\r\nRelF.: 88%\r\nDruck: 1015 hPa"
              "\r\nWind: 7.5 m/s\r\nSicht: 15 km\r\nSchneehöhe: - cm\r\nHöhe: 50 m");
}

TEST(StationInfoText, AbsentAndNotReportedValuesAreShownAsTheyStand)
{
    Observation o = station("Berlin-Tempelhof", 13.4, 52.47);
    o.ObsTemp = "-";
    // Text and value are changed together, since the lines for temperature and wind can draw on
    // both.
    o.values[Q::AirTemperature] = Quantity{};
    o.ObsWindSpeed = "n.g.";
    o.values[Q::WindSpeed] = Quantity{0, ValueState::NotReported, Unit::MetrePerSecond, 0};
    o.ObsPressure = "n.g.";
    EXPECT_EQ(StationInfoText(o),
              "\r\nBerlin-Tempelhof\r\nWMO-Nr.: 10384\r\nTemp.: - °C.\r\nRelF.: 88%\r\nDruck: n.g. hPa"
              "\r\nWind: n.g. m/s\r\nSicht: 15 km\r\nSchneehöhe: - cm\r\nHöhe: 50 m");
    // Another word for not reported must come through unchanged, so the wording has to come from
    // the observation and not from the text's own code.
    o.ObsTemp = "n.r.";
    o.values[Q::AirTemperature] = Quantity{0, ValueState::NotReported, Unit::DegreeCelsius, 0};
    EXPECT_NE(StationInfoText(o).find("Temp.: n.r. °C."), std::string::npos);
}

TEST(StationAt, MatchesWithinTheBoxBoundsExcluded)
{
    ObservationTable table;
    table.rows = {station("A", 8.0, 50.0)};
    table.ObsCount = 1;
    struct Case {
        float x;
        float y;
        int row;
    };
    // The box reaches 0.2 degrees to each side and 0.1 up and down. The limits are tested at float
    // precision: 8.2f is slightly below 8.2, so comparing it with a limit computed in double would
    // wrongly count it as inside.
    const std::vector<Case> cases = {
        {8.0f, 50.0f, 1},   {7.81f, 50.0f, 1},  {8.19f, 50.0f, 1},  {8.0f, 49.91f, 1},
        {8.0f, 50.09f, 1},  {7.8f, 50.0f, 0},   {8.2f, 50.0f, 0},   {8.0f, 49.9f, 0},
        {8.0f, 50.1f, 0},   {7.79f, 50.0f, 0},  {8.0f, 50.11f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StationAt(table, c.x, c.y), c.row) << c.x << " " << c.y;
}

TEST(StationAt, LastMatchingRowWinsAndRowsWithoutCoordinatesNeverMatch)
{
    ObservationTable table;
    table.rows = {station("A", 8.0, 50.0), station("B", 8.1, 50.05), station("C", 9.0, 50.0),
                  station("D", -999, -999)};
    table.ObsCount = 4;
    // The point lies in the boxes of both A and B, and the later row wins. At 7.9 only A is left,
    // because B's box begins there and its bounds are excluded.
    EXPECT_EQ(StationAt(table, 8.05f, 50.02f), 2);
    EXPECT_EQ(StationAt(table, 7.9f, 50.0f), 1);
    // Row D holds exactly these coordinates, so only a check for missing ones can keep it from
    // matching.
    EXPECT_EQ(StationAt(table, -999.0f, -999.0f), 0);
    table.ObsCount = 1; // rows beyond ObsCount are not searched
    EXPECT_EQ(StationAt(table, 8.05f, 50.02f), 1);
}

TEST(PositionInfoText, CoordinatesThenTheStationUnderTheMouse)
{
    ObservationTable table;
    table.rows = {station("Basel", 7.6, 47.55)};
    table.ObsCount = 1;
    EXPECT_EQ(PositionInfoText(table, 8.5f, 47.25f), "8 30 E, 47 15 N");
    // Longitude comes first. The point is 0.05 degrees from Basel on both axes and thus inside its
    // box, while the position before it is far outside.
    EXPECT_EQ(PositionInfoText(table, 7.55f, 47.6f), "7 33 E, 47 36 N" + StationInfoText(table.rows[0]));
}

// The lines after the nine: everything else the report says, in the table's language, from
// its values; absent groups leave no line.
TEST(StationValueLines, EveryOtherQuantityOfTheReportInTheTablesLanguage)
{
    // The catalog is used twice, to decode the report's texts and to give the rows their titles.
    // The rows receive it by pointer, and both catalogs are declared in the test itself, so they
    // outlive all rows made here.
    auto table = [](const char* report, const Catalog& catalog) {
        DecodedRow row;
        DecodeSections(SplitReport(report), 18, catalog, row);
        ObservationRows rows;
        rows.push_back(row.toObservation());
        rows.setCatalog(&catalog);
        return rows;
    };
    Catalog german;
    CatalogLoadForLanguage(german, "de", defaultBuildSettings());
    Catalog english;
    CatalogLoadForLanguage(english, "en", defaultBuildSettings());
    // Section 1 with group 6, 7, 8; section 3 with maximum, snow, sunshine, 24-h precipitation, gust.
    const char* full = "1/10384 11458 72806 10123 20089 30100 40123 52015 60071 76162 82972 "
                       "333 10150 47012 55045 70123 91112=";
    struct Case {
        const char* why;
        const Catalog* catalog;
        const char* line;
    };
    // Each expected line can be traced to a group: 20089 is a dew point of 8.9, 60071 is 7 mm with
    // period figure 1, and 10150 after 333 is a maximum of 15. In 82972 the 9 is the low cloud
    // type.
    const Case cases[] = {
        {"dew point", &german, "\r\nTaupunkt (°C): 8.9"},
        {"the weather text, not its code", &german, ": leichter Regen"},
        {"a hyphen broken title joins again", &german, "\r\nWindrichtung: West"},
        {"pressure with its tendency", &german, ": 1012.3, / 1.5"},
        {"precipitation of section 1 with its period (tR 1: 6 h)", &german, ": 7 mm / 6 h"},
        {"maximum temperature with its period", &german, "Max.-Temp. (°C): 15 / 12 h"},
        {"low clouds as text (CL 9)", &german, "(CL): Cumulonimbus capillatus"},
        {"English titles and texts", &english, "light rain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ObservationRows rows = table(full, *c.catalog);
        // Index 0 is the first row here, unlike the rows of StationAt, which begin at 1.
        const std::string lines = StationValueLines(rows, 0);
        EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
    }
    // A report of section 1's first groups only: no line for what it lacks.
    const ObservationRows bare = table("1/10384 11458 72806 10123=", german);
    const std::string lines = StationValueLines(bare, 0);
    EXPECT_EQ(lines.find("Taupunkt"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Max.-Temp."), std::string::npos) << lines;
    // A negative number would also match this search, so the short report has none.
    EXPECT_EQ(lines.find(": -"), std::string::npos) << lines; // "-, -" of pressure and tendency too
    EXPECT_EQ(lines.find(": \r\n"), std::string::npos) << lines;
    // Without any rows the index lies past the end, and the answer is an empty text.
    EXPECT_EQ(StationValueLines(ObservationRows{}, 0), "");
}

} // namespace
