/*
 * Checks which station plots stay on the map when there is no room for all. Observations are laid
 * out by LayoutStations into plots with pixel bounds for one map element, and Declutter picks the
 * plots to keep. Both calls get the same table, because a plot names its observation by row
 * number. Text sizes come from a simple measure of fixed width, so no font is needed.
 */
#include "core/map/declutter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace brisowell;

namespace {

// Six pixels a byte: "12.3" is 24 wide and 10 high. A character outside ASCII counts once for each
// of its UTF-8 bytes.
TextExtent declutterMeasure(std::string_view text) { return {6.0 * static_cast<double>(text.size()), 10.0}; }

// Fills both the display texts and the values, since some elements are drawn from one and some
// from the other. The values are in tenths: 153 is 15.3 °C, and 720 is a period in minutes.
Observation reportAt(double lon, double lat, int number)
{
    Observation o;
    o.ObsStationNo = std::to_string(number);
    o.ObsLon = lon;
    o.ObsLat = lat;
    o.ObsTemp = "12.3";
    o.ObsDewPoint = "8";
    o.ObsPressure = "1013.2";
    o.ObsTendency = "/ 1.2";
    o.ObsTendencyCode = 2;
    // The tendency is drawn from the values.
    o.values[Q::TendencyCharacteristic] = {20, ValueState::Reported, Unit::Code, 0};
    o.values[Q::PressureChange3h] = {12, ValueState::Reported, Unit::Hectopascal, 0};
    // The elements made from values only.
    o.values[Q::Precipitation1] = {24, ValueState::Reported, Unit::Millimetre, 360};
    o.values[Q::MaximumTemperature] = {153, ValueState::Reported, Unit::DegreeCelsius, 720};
    o.values[Q::MinimumTemperature] = {-12, ValueState::Reported, Unit::DegreeCelsius, 720};
    o.values[Q::SnowDepth] = {50, ValueState::Reported, Unit::Centimetre, 0};
    o.ObsWindDirCode = 27;
    o.ObsWindSpeed = "6";
    o.ObsCloudCoverCode = 5;
    o.ObsWeatherCode = 61;
    o.ObsHumidity = "80";
    o.ObsGust = "12";
    return o;
}

TEST(Declutter, KeptPlotsNeverOverlap)
{
    // A dense random field of stations; every element, as the map draws them.
    std::mt19937 random(14);
    // The seed fixes the engine's numbers, but the standard leaves the distribution's method to
    // the library, so positions may differ between platforms. The checks below hold for any dense
    // field and name no particular station.
    std::uniform_real_distribution<double> lon(-7, 20), lat(40, 60);
    ObservationTable table;
    for (int i = 0; i < 1500; ++i)
        table.rows.push_back(reportAt(lon(random), lat(random), 10000 + i));
    table.ObsCount = static_cast<std::int32_t>(table.rows.size());
    const MapProjection projection = MapProjection::Proportional(kFullView, 1600, 1000);
    // Relies on the elements being numbered from 0 without gaps.
    for (int e = 0; e < kMapElementCount; ++e) {
        const auto element = static_cast<MapElement>(e);
        SCOPED_TRACE(e);
        const auto plots = LayoutStations(table, element, projection, declutterMeasure, ".");
        const auto kept = Declutter(plots, table);
        // Keeping nothing, or being given a field without overlaps, would let the pair check below
        // pass without testing anything.
        EXPECT_FALSE(kept.empty());
        EXPECT_LT(kept.size(), plots.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_FALSE(kept[i].bounds.empty());
            if (i > 0) {
                // Strictly rising, so a row kept twice fails as well.
                EXPECT_LT(kept[i - 1].row, kept[i].row); // table order
            }
            // ASSERT leaves the test at the first overlap; with so many pairs, a broken rule could
            // otherwise flood the output.
            for (std::size_t j = i + 1; j < kept.size(); ++j)
                ASSERT_FALSE(kept[i].bounds.overlaps(kept[j].bounds)) << kept[i].row << " and " << kept[j].row;
        }
    }
}

TEST(Declutter, PriorityMoreReportedValuesThenTheLowerStationNumber)
{
    struct Case {
        std::vector<int> numbers;       // of rows 1, 2, ... all at one place
        std::vector<bool> poor;         // the row reports the temperature alone
        // Counted from 1, as in StationPlot::row: numbers[0] belongs to row 1.
        int kept;                       // the one row kept
        const char* why;
    };
    const Case cases[] = {
        {{10400, 10300}, {false, false}, 2, "equal reports: the lower station number"},
        {{10300, 10400}, {true, false}, 2, "more reported values win over a lower number"},
        {{10400, 10500, 10300}, {false, false, false}, 3, "not the table order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ObservationTable table;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            Observation o = reportAt(8, 50, c.numbers[i]);
            if (c.poor[i]) {
                // Takes over the number and the place, so the poor row still competes for the same
                // spot. In the second case 10300 would win by its number but loses to the fuller
                // report of 10400.
                Observation bare;
                bare.ObsStationNo = o.ObsStationNo;
                bare.ObsLon = 8;
                bare.ObsLat = 50;
                bare.ObsTemp = "3";
                bare.ObsCloudCoverCode = 9;
                bare.ObsTendencyCode = -1;
                o = bare;
            }
            table.rows.push_back(o);
        }
        table.ObsCount = static_cast<std::int32_t>(table.rows.size());
        const auto plots = LayoutStations(table, MapElement::Temperature, MapProjection(kFullView, 540, 400), declutterMeasure, ".");
        const auto kept = Declutter(plots, table);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].row, c.kept);
    }
}

TEST(Declutter, PlotsThatDrawNothingAreDroppedTouchingOnesKept)
{
    ObservationTable table;
    Observation absent = reportAt(8, 50, 10002);
    absent.ObsTemp = "-"; // absent: no label, takes no room
    table.rows = {reportAt(8, 50, 10001), absent, reportAt(8, 50, 10003)};
    table.ObsCount = 3;
    std::vector<StationPlot> plots = LayoutStations(table, MapElement::Temperature, MapProjection(kFullView, 540, 400), declutterMeasure, ".");
    // The layout still returns a plot for the absent temperature; dropping it is left to
    // Declutter.
    ASSERT_EQ(plots.size(), 3u);
    // Row 3 moved to touch row 1's label exactly at its right edge: no overlap.
    const double width = plots[0].bounds.right - plots[0].bounds.left;
    // Rows 1 and 3 have the same place and text, so their boxes coincide until this shift. Both
    // edges move by one width to keep the size unchanged.
    plots[2].bounds.left += width;
    plots[2].bounds.right += width;
    const auto kept = Declutter(plots, table);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].row, 1);
    EXPECT_EQ(kept[1].row, 3);
}

} // namespace
