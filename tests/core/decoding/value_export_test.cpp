// The table as values for spreadsheets: the rows asked for in their order, one quantity a
// column, numbers in the language's form, empty cells for what a report does not give, and
// tab and CSV texts a spreadsheet splits into the same cells.

#include "catalogs.h"
#include "core/decoding/value_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// Builds a value as the decoder stores it: a whole number of tenths, so 125 stands for 12.5 and
// 2700 for 270 degrees. The detail carries a period in minutes where the quantity has one: 360
// comes out as 6 hours.
Quantity reported(std::int32_t tenths, Unit unit = Unit::None, std::int16_t detail = 0)
{
    return {tenths, ValueState::Reported, unit, detail};
}

// The number stays 0 in each such value, so an expected cell that is empty or holds a word shows
// that the state decided and not the number. A cell of "0" would mean the state was ignored.
Quantity inState(ValueState state, Unit unit = Unit::None) { return {0, state, unit, 0}; }

// Both coordinates are set to kNoCoordinate, because a plain number such as 0 would be a real
// place. A test that needs a position overwrites them.
Observation station(const char* name, const char* number)
{
    Observation o;
    o.ObsStationName = name;
    o.ObsStationNo = number;
    o.ObsLat = kNoCoordinate;
    o.ObsLon = kNoCoordinate;
    return o;
}

// The cell of the column titled `title`; fails when there is no such column.
std::string cellOf(const ValueTable& table, std::size_t row, const std::string& title)
{
    const auto at = std::find(table.titles.begin(), table.titles.end(), title);
    EXPECT_NE(at, table.titles.end()) << title;
    if (at == table.titles.end() || row >= table.rows.size())
        return "<none>";
    // Titles and the cells of a row run in parallel: the offset of the title is the index of the
    // cell.
    return table.rows[row][static_cast<std::size_t>(at - table.titles.begin())];
}

// Switches on the optional columns. Tests that pass ColumnChoice{} instead get a choice with each
// flag false, and so just the columns that are always there.
ColumnChoice allGroups()
{
    ColumnChoice choice{};
    choice.fill(true);
    return choice;
}

// One value and the one cell looked at. A quantity can fill two columns, so the same value may
// stand in two cases under different titles, as Precipitation1 does with its amount and its
// period.
struct CellCase {
    const char* why;
    Q quantity;
    Quantity value;
    // Picks the catalog, and with it the titles and the decimal separator. The title and expected
    // text of a case have to be in the same language, or cellOf finds no column.
    bool german;
    std::string title;
    std::string expected;
};

TEST(ValueTable, CellsHoldTheNumbersOfTheValues)
{
    // The visibility cases go through two steps: tenths to code figure, then figure to kilometres.
    // 250 is figure 25 and gives 2.5 km; 910 is figure 91 and gives 0.05 km; 890 is figure 89,
    // which is open-ended and keeps its "> 70"; 520 is figure 52, which has no meaning and leaves
    // the cell empty.
    const CellCase cases[] = {
        {"German decimal comma", Q::AirTemperature, reported(125, Unit::DegreeCelsius), true, "Temperatur (°C)",
         "12,5"},
        {"English decimal point", Q::AirTemperature, reported(125, Unit::DegreeCelsius), false, "Temperature (°C)",
         "12.5"},
        {"a value just below zero keeps its sign", Q::AirTemperature, reported(-4, Unit::DegreeCelsius), true,
         "Temperatur (°C)", "-0,4"},
        {"a whole number has no decimals", Q::DewpointTemperature, reported(70, Unit::DegreeCelsius), false,
         "Dew point (°C)", "7"},
        {"a falling tendency is negative", Q::PressureChange3h, reported(-15, Unit::Hectopascal), true,
         "Drucktendenz 3 h (hPa)", "-1,5"},
        {"a rising tendency is positive", Q::PressureChange3h, reported(23, Unit::Hectopascal), false,
         "Pressure change 3 h (hPa)", "2.3"},
        {"an absent group leaves the cell empty, not \"-\"", Q::SeaLevelPressure, inState(ValueState::Absent), true,
         "Luftdruck auf Meereshöhe (hPa)", ""},
        {"a slashed group leaves the cell empty, not \"n.g.\"", Q::SeaLevelPressure,
         inState(ValueState::NotReported, Unit::Hectopascal), true, "Luftdruck auf Meereshöhe (hPa)", ""},
        {"wind direction in degrees, not the compass text", Q::WindDirection, reported(2700, Unit::Degree), true,
         "Windrichtung (°)", "270"},
        {"a variable wind says so", Q::WindDirection, inState(ValueState::Variable, Unit::Degree), false,
         "Wind direction (°)", english().WindDirText[8]},
        {"snow depth 997 is a trace, not 0", Q::SnowDepth, inState(ValueState::Trace, Unit::Centimetre), true,
         "Schneehöhe (cm)", german().msgTrace},
        {"visibility in km from its code figure", Q::VisibilityCode, reported(250, Unit::Code), true,
         "Sichtweite (km)", "2,5"},
        {"visibility of the hundreds codes", Q::VisibilityCode, reported(910, Unit::Code), false, "Visibility (km)",
         "0.05"},
        {"an open visibility range keeps its comparison", Q::VisibilityCode, reported(890, Unit::Code), true,
         "Sichtweite (km)", "> 70"},
        {"visibility codes 51 to 55 are not used", Q::VisibilityCode, reported(520, Unit::Code), true,
         "Sichtweite (km)", ""},
        {"a precipitation period in hours", Q::Precipitation1, reported(24, Unit::Millimetre, 360), true,
         "Zeitraum Abschn. 1 (h)", "6"},
        {"a precipitation amount without its period", Q::Precipitation1, reported(24, Unit::Millimetre, 360), true,
         "Niederschlag Abschn. 1 (mm)", "2,4"},
        {"a cloud code as its figure", Q::CloudTypeLow, reported(50, Unit::Code), false, "CL (code figure)", "5"},
        {"a cloud code as the grid's text", Q::CloudTypeLow, reported(50, Unit::Code), false, "Low clouds (CL)",
         english().CloudLowText[5]},
        {"a slashed cloud code is empty in both columns", Q::CloudTypeLow, inState(ValueState::NotReported, Unit::Code),
         true, "Tiefe Wolken (CL)", ""},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new observation for each case, so that no value of an earlier case can fill a cell of
        // this one.
        Observation o = station("Bremen", "10224");
        o.values[c.quantity] = c.value;
        ObservationRows rows{o};
        const Catalog& catalog = c.german ? german() : english();
        // The rows and the export get the same catalog, so words taken from the grid, such as the
        // cloud texts, are in the language of the titles they are looked up by.
        rows.setCatalog(&catalog);
        const std::size_t order[] = {0};
        EXPECT_EQ(cellOf(ValueTableOf(rows, order, allGroups(), catalog), 0, c.title), c.expected);
    }
}

TEST(ValueTable, RowsInTheOrderAskedAndOnlyThose)
{
    // The caller passes the rows the grid shows, sorted and filtered, without superseded ones.
    ObservationRows rows{station("Aachen", "10501"), station("Berlin", " 10384"), station("Cottbus", "10496")};
    // Indexes into rows, counted from 0. {2, 0} leaves out Berlin and puts Cottbus before Aachen,
    // so neither the table's own order nor a sort by name would pass.
    const std::size_t order[] = {2, 0};
    const ValueTable table = ValueTableOf(rows, order, ColumnChoice{}, german());
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[0][0], "Cottbus");
    EXPECT_EQ(table.rows[1][0], "Aachen");
    EXPECT_EQ(table.titles[0], "Wetterstation") << "the grid's title on one line";
    EXPECT_EQ(table.titles[1], "WMO-Nummer");
    EXPECT_EQ(cellOf(table, 0, "WMO-Nummer"), "10496");
    // Without optional groups only the always-shown quantities come.
    EXPECT_EQ(std::count(table.titles.begin(), table.titles.end(), "Niederschlag Abschn. 1 (mm)"), 0);
}

TEST(ValueTable, SpeedsInOneUnitNamedInTheTitle)
{
    Observation inKnots = station("Ship", "99999");
    // 20 knots are about 10.29 m/s, which gives 10.3 with one decimal; the rule of thumb of
    // halving the knots would give 10.
    inKnots.values[Q::WindSpeed] = reported(200, Unit::Knot);
    inKnots.values[Q::GustPeriod] = reported(300, Unit::Knot);
    Observation inMetres = station("Bremen", "10224");
    inMetres.values[Q::WindSpeed] = reported(80, Unit::MetrePerSecond);
    const ObservationRows rows{inKnots, inMetres};

    // The observation in m/s is in rows but not in this order. The column still stays in knots, so
    // the unit depends on the rows exported and not on all that are loaded.
    const std::size_t knotsOnly[] = {0};
    const ValueTable knots = ValueTableOf(rows, knotsOnly, ColumnChoice{}, english());
    EXPECT_EQ(cellOf(knots, 0, "Wind speed (kn)"), "20") << "knots stay knots when every row has them";
    EXPECT_EQ(cellOf(knots, 0, "Gusts (kn)"), "30");

    // With one row in m/s among those asked for, the whole column changes to m/s, title included.
    // A lookup of "Wind speed (kn)" would fail here.
    const std::size_t both[] = {0, 1};
    const ValueTable mixed = ValueTableOf(rows, both, ColumnChoice{}, english());
    EXPECT_EQ(cellOf(mixed, 0, "Wind speed (m/s)"), "10.3") << "20 kn in m/s, exactly, not halved";
    EXPECT_EQ(cellOf(mixed, 1, "Wind speed (m/s)"), "8");
}

TEST(ValueTable, HumidityAsTheGridHasIt)
{
    // From temperature and dew point where both are there; the sent humidity otherwise.
    Observation both = station("A", "1");
    both.values[Q::AirTemperature] = reported(200, Unit::DegreeCelsius);
    both.values[Q::DewpointTemperature] = reported(200, Unit::DegreeCelsius);
    // The sent 50 % contradicts the 100 % that follows from a dew point equal to the temperature,
    // so the cell shows which of the two sources was taken.
    both.values[Q::RelativeHumidity] = reported(500, Unit::Percent);
    Observation sent = station("B", "2");
    // 87.3 % sent, yet the cell is "87": this column has whole per cent, unlike the temperatures
    // with their one decimal.
    sent.values[Q::RelativeHumidity] = reported(873, Unit::Percent);
    const ObservationRows rows{both, sent};
    const std::size_t order[] = {0, 1};
    const ValueTable table = ValueTableOf(rows, order, ColumnChoice{}, german());
    EXPECT_EQ(cellOf(table, 0, "Relative Feuchte (%)"), "100");
    EXPECT_EQ(cellOf(table, 1, "Relative Feuchte (%)"), "87");
}

TEST(ValueTable, PositionCountryAndExtremesFromTheirGroups)
{
    Observation o = station("Bremen", "10224");
    // Coordinates are plain degrees and not tenths. Two decimals survive in "53,05", while 8.8
    // gives "8,8" with no zero added.
    o.ObsLat = 53.05;
    o.ObsLon = 8.8;
    // One value fills two cells: -21 tenths gives "-2,1" and the 720 minutes give "12" hours.
    o.values[Q::MaximumTemperature] = reported(-21, Unit::DegreeCelsius, 720);
    Observation unknown = station("Nowhere", "99998");
    ObservationRows rows{o, unknown};
    // The country is set on the rows by index and is not a field filled in the observation, so it
    // has to come after rows is built.
    rows.setCountry(0, "Deutschland");
    const std::size_t order[] = {0, 1};
    const ValueTable table = ValueTableOf(rows, order, allGroups(), german());
    EXPECT_EQ(cellOf(table, 0, "Breite (°)"), "53,05");
    EXPECT_EQ(cellOf(table, 0, "Länge (°)"), "8,8");
    EXPECT_EQ(cellOf(table, 1, "Breite (°)"), "") << "a station the list lacks has no position";
    EXPECT_EQ(cellOf(table, 0, "Land"), "Deutschland");
    EXPECT_EQ(cellOf(table, 0, "Max.-Temp. (°C)"), "-2,1");
    EXPECT_EQ(cellOf(table, 0, "Zeitraum Max.-Temp. (h)"), "12");
}

// One row of cells and the line each format makes of it. Both lines are without the title line and
// the closing line break, which the test adds.
struct ExportTextCase {
    const char* why;
    std::vector<std::string> cells;
    char separator;
    std::string csvLine;
    std::string tabLine;
};

TEST(ValueTexts, SpreadsheetsSplitThemIntoTheSameCells)
{
    // Quotes depend on the separator in use: "12,5" needs none beside ";", but a comma inside a
    // name does beside ",". The tab text never quotes; it replaces each tab, CR and LF inside a
    // cell by one blank, which is why "\r\n" leaves two. In CSV a tab is an ordinary character.
    const ExportTextCase cases[] = {
        {"German: the decimal comma needs no quotes with \";\" between fields", {"12,5", "-1,5"}, ';', "12,5;-1,5",
         "12,5\t-1,5"},
        {"English: the separator inside a name is quoted", {"Rome, Ciampino", "12.5"}, ',', "\"Rome, Ciampino\",12.5",
         "Rome, Ciampino\t12.5"},
        {"German: a \";\" inside a name is quoted", {"A;B", ""}, ';', "\"A;B\";", "A;B\t"},
        {"a quote is doubled inside quotes", {"Say \"hi\""}, ',', "\"Say \"\"hi\"\"\"", "Say \"hi\""},
        {"a line break stays inside its quoted field; on the clipboard it is a blank", {"a\r\nb", "c\td"}, ',',
         "\"a\r\nb\",c\td", "a  b\tc d"},
        {"empty cells keep their place", {"", "", "x"}, ';', ";;x", "\t\tx"},
    };
    for (const ExportTextCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The single title stands above rows of one to three cells: each line is written from its
        // own cells, without being filled up or cut to the number of titles.
        const ValueTable table{{"T1"}, {c.cells}};
        // The CSV text starts with the UTF-8 byte order mark, the tab text does not. In the
        // literal the last escape ends because "T" is no hex digit; a title starting with a digit
        // or with A to F would be read as part of it.
        EXPECT_EQ(ValueCsvText(table, c.separator), "\xEF\xBB\xBFT1\r\n" + c.csvLine + "\r\n");
        EXPECT_EQ(ValueTabText(table), "T1\r\n" + c.tabLine + "\r\n");
    }
}

} // namespace
