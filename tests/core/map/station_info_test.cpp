#include "core/map/station_info.h"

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
    o.ObsTemp = " -4.55";
    o.ObsHumidity = "88";
    o.ObsPressure = "1015";
    o.ObsWindSpeed = "07.50";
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
    EXPECT_EQ(StationInfoText(station("Berlin-Tempelhof", 13.4, 52.47)),
              "\r\nBerlin-Tempelhof\r\nWMO-Nr.: 10384\r\nTemp.: -4.6 °C.\r\nRelF.: 88%\r\nDruck: 1015 hPa"
              "\r\nWind: 7.5 m/s\r\nSicht: 15 km\r\nSchneehöhe: - cm\r\nHöhe: 50 m");
}

TEST(StationInfoText, AbsentAndNotReportedValuesAreShownAsTheyStand)
{
    Observation o = station("Berlin-Tempelhof", 13.4, 52.47);
    o.ObsTemp = "-";
    o.ObsWindSpeed = "n.g.";
    o.ObsPressure = "n.g.";
    EXPECT_EQ(StationInfoText(o),
              "\r\nBerlin-Tempelhof\r\nWMO-Nr.: 10384\r\nTemp.: - °C.\r\nRelF.: 88%\r\nDruck: n.g. hPa"
              "\r\nWind: n.g. m/s\r\nSicht: 15 km\r\nSchneehöhe: - cm\r\nHöhe: 50 m");
    o.ObsTemp = "n.r.";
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
    EXPECT_EQ(StationAt(table, 8.05f, 50.02f), 2);
    EXPECT_EQ(StationAt(table, 7.9f, 50.0f), 1);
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
    EXPECT_EQ(PositionInfoText(table, 7.55f, 47.6f), "7 33 E, 47 36 N" + StationInfoText(table.rows[0]));
}

} // namespace
