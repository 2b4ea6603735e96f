// The one column model: sorting, the filter, the optional columns and the country of a row.

#include "catalogs.h"
#include "core/common/text.h"
#include "core/decoding/decoding_run.h"
#include "core/decoding/grid_columns.h"
#include "core/shell/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// BRISOWELL_FIXTURES has to expand to a string naming the fixture directory without a slash at its
// end, because the separator is added here. The station list, the country list and the sample
// bulletin are read from below this path.
const std::string kFixtures = std::string(BRISOWELL_FIXTURES) + "/decoding";

// Turns the row numbers that SortedRows returns back into cell texts, so that a case can state its
// expectation as readable cells. Cells with equal texts look alike in this result; where their
// order matters, a case uses different spellings such as "5" and "5.0", or a test compares the row
// numbers themselves.
std::vector<std::string> sorted(const std::vector<std::string>& cells, SortKind kind, bool descending)
{
    // The text comparison is a plain byte comparison, so the expected orders don't depend on the
    // locale of the machine. "n.g." is handed over as the text of a value not reported, which the
    // cases expect at the end together with "-" and the empty cell.
    const auto order = SortedRows(
        cells.size(), [&](std::size_t i) { return cells[i]; }, kind, descending,
        [](const std::string& a, const std::string& b) { return a < b; }, "n.g.");
    std::vector<std::string> out;
    for (const auto i : order)
        out.push_back(cells[i]);
    return out;
}

// Both directions are written out because descending is not the reverse of ascending: absent cells
// stay last and equal cells keep their order. "-", "5", "n.g.", "3" and an empty cell give 3, 5
// upwards and 5, 3 downwards, each time followed by "-", "n.g." and the empty cell.
struct SortCase {
    const char* why;
    std::vector<std::string> cells;
    SortKind kind;
    std::vector<std::string> ascending;
    std::vector<std::string> descending;
};

TEST(GridColumnSort, CellsSortByWhatTheyMean)
{
    // Each input is out of order in at least one direction, so returning the rows untouched can't
    // pass a case. "< 1" has to land between 0.5 and 1, and "15 / 7" above "8 / 5" by its first
    // number. 1e999 exceeds the range of a double and therefore goes behind 2 even when
    // descending.
    const SortCase cases[] = {
        {"numbers as numbers, not as texts", {"10", "9", "-4.5", "100", "0"}, SortKind::Number,
         {"-4.5", "0", "9", "10", "100"}, {"100", "10", "9", "0", "-4.5"}},
        {"absent values last in both directions, in bulletin order", {"-", "5", "n.g.", "3", ""}, SortKind::Number,
         {"3", "5", "-", "n.g.", ""}, {"5", "3", "-", "n.g.", ""}},
        {"\"< 1\" just below 1 and \"> 70\" just above 70", {"> 70", "70", "1", "< 1", "0.5", "50"},
         SortKind::Number, {"0.5", "< 1", "1", "50", "70", "> 70"}, {"> 70", "70", "50", "1", "< 1", "0.5"}},
        {"a suffix after the number does not count", {"1012.3 (Bergst.), /", "1005.1, \\", "n.g., -", "990, -"},
         SortKind::Number, {"990, -", "1005.1, \\", "1012.3 (Bergst.), /", "n.g., -"},
         {"1012.3 (Bergst.), /", "1005.1, \\", "990, -", "n.g., -"}},
        {"wind and gusts by their m/s, not the Beaufort force", {"8 / 5", "15 / 7", "0", "n.g."}, SortKind::Number,
         {"0", "8 / 5", "15 / 7", "n.g."}, {"15 / 7", "8 / 5", "0", "n.g."}},
        {"equal values keep the bulletin order both ways", {"5", "3", "5.0", "3"}, SortKind::Number,
         {"3", "3", "5", "5.0"}, {"5", "5.0", "3", "3"}},
        {"texts in order, absent texts last", {"Regen", "-", "Nebel", "n.g.", "Schnee"}, SortKind::Text,
         {"Nebel", "Regen", "Schnee", "-", "n.g."}, {"Schnee", "Regen", "Nebel", "-", "n.g."}},
        {"a number too large to hold counts as absent", {"1e999", "2"}, SortKind::Number, {"2", "1e999"},
         {"2", "1e999"}},
    };
    for (const SortCase& c : cases) {
        // Both directions start from the same unsorted cells, so the second result can't profit
        // from the first. EXPECT lets the remaining cases run after a failure, and the reason text
        // tells which one failed.
        EXPECT_EQ(sorted(c.cells, c.kind, false), c.ascending) << c.why;
        EXPECT_EQ(sorted(c.cells, c.kind, true), c.descending) << c.why;
    }
}

TEST(GridColumnSort, RowsWithEqualCellsKeepTheirOrder)
{
    // Rows 0 and 2, 1 and 3 have equal cells: each pair keeps its order in both directions.
    const std::vector<std::string> cells = {"b", "a", "b", "a"};
    // Returns row numbers instead of texts, since the two "b" cells could not be told apart in a
    // list of texts.
    auto order = [&](bool descending) {
        return SortedRows(
            cells.size(), [&](std::size_t i) { return cells[i]; }, SortKind::Text, descending,
            [](const std::string& a, const std::string& b) { return a < b; }, "");
    };
    EXPECT_EQ(order(false), (std::vector<std::uint32_t>{1, 3, 0, 2}));
    // Reversing the ascending result 1, 3, 0, 2 would give 2, 0, 3, 1 and swap the rows within
    // each pair. Descending therefore needs a stable sort with the comparison turned round.
    EXPECT_EQ(order(true), (std::vector<std::uint32_t>{0, 2, 1, 3}));
}

TEST(GridColumns, TheTwelveKeepTheirSettingsKeysWidthsAndTitles)
{
    // One width for each of the columns 0 to 11. The loop indexes this list up to kGridColumns
    // without a bounds check, so both must grow together.
    const std::vector<std::int32_t> widths = {2000, 996, 2424, 2472, 792, 840, 1548, 996, 972, 960, 800, 816};
    for (std::size_t c = 0; c < kGridColumns; ++c) {
        EXPECT_EQ(kColumns[c].group, ColumnGroup::Always) << c;
        // The key belongs to the position of the column: moving one of the first twelve in
        // kColumns without its key fails here.
        EXPECT_EQ(kColumns[c].widthKey, TableColSizeKey(c)) << c;
        EXPECT_EQ(kColumns[c].defaultWidth, widths[c]) << c;
        EXPECT_EQ(kColumns[c].title(german()), german().ColumnTitle[c]) << c;
    }
    // Runs over the whole of kColumns, optional columns included, and over both languages, so a
    // title filled in for one catalog only is noticed.
    for (const Catalog* catalog : {&german(), &english()})
        for (const GridColumn& column : kColumns) {
            EXPECT_FALSE(column.title(*catalog).empty()) << column.widthKey;
            EXPECT_FALSE(column.widthKey.empty());
        }
    EXPECT_EQ(ShownColumns({}).size(), static_cast<std::size_t>(kGridColumns)); // nothing chosen: the twelve
}

TEST(GridColumns, ColumnChoiceFromNames)
{
    // An empty choice means that the text was refused, which differs from a choice with nothing
    // selected. Of the three flags in the cases the middle one is the country.
    struct Case {
        const char* names;
        std::optional<ColumnChoice> choice;
        const char* why;
    };
    const Case cases[] = {
        {"number,country,position", ColumnChoice{true, true, true}, "all three"},
        {"position, number", ColumnChoice{true, false, true}, "any order, blanks around names"},
        {"country", ColumnChoice{false, true, false}, "one"},
        {"country,country", ColumnChoice{false, true, false}, "a name twice"},
        {"", std::nullopt, "no name"},
        {"number,", std::nullopt, "an empty name after a comma"},
        {"Number", std::nullopt, "names are lower case"},
        {"time", std::nullopt, "not an optional column"},
    };
    // One bad name refuses the whole list: "number," does not fall back to the number column
    // alone. A repeated name is harmless, as it sets the same flag again.
    for (const Case& c : cases)
        EXPECT_EQ(ParseColumnChoice(c.names), c.choice) << c.why;
}

TEST(GridColumns, OptionalCellsAndTheFilter)
{
    // A station found in the directory, with more decimals in its coordinates than the grid shows.
    Observation known;
    known.ObsStationName = "Düsseldorf";
    known.ObsStationNo = "10400";
    known.ObsLat = 51.2833;
    known.ObsLon = 6.7667;
    // A station the directory doesn't know: its number stands in for the name, and -999.0 marks a
    // coordinate without a value, which the cells show as "-".
    Observation unknown;
    unknown.ObsStationName = "99999";
    unknown.ObsStationNo = "99999";
    unknown.ObsLat = -999.0;
    unknown.ObsLon = -999.0;
    ObservationRows rows{known, unknown};
    // The country is kept by row number beside the observation. Row 1 gets none, so its country
    // cell is expected to be empty.
    rows.setCountry(0, "Deutschland");

    // The optional columns follow the twelve fixed ones, 0 to 11: station number, country,
    // latitude and longitude.
    const std::vector<std::size_t> extra = {12, 13, 14, 15};
    // Coordinates are rounded to two decimals and not cut off: 6.7667 becomes 6.77, while 51.2833
    // becomes 51.28.
    EXPECT_EQ(RowCells(rows, 0, extra), (std::vector<std::string>{"10400", "Deutschland", "51.28", "6.77"}));
    EXPECT_EQ(RowCells(rows, 1, extra), (std::vector<std::string>{"99999", "", "-", "-"}));
    EXPECT_EQ(ColumnTitles(german(), extra),
              (std::vector<std::string>{"WMO-Nummer", "Land", "Breite (°)", "Länge (°)"}));

    // The two flags tell whether row 0, Düsseldorf, and row 1, the unknown station, pass the
    // filter.
    struct Case {
        const char* text;
        bool first, second;
        const char* why;
    };
    const Case cases[] = {
        {"", true, true, "an empty filter keeps every row"},
        {"  ", true, true, "blanks alone are no filter"},
        {"düss", true, false, "part of the name"},
        {"DÜSS", true, false, "letter case, umlauts included, does not count"},
        {"104", true, false, "part of the station number"},
        {"999", false, true, "an unknown station by its number"},
        {"berlin", false, false, "neither name nor number"},
        {"duesseldorf", true, false, "the two-letter spelling finds the umlaut"},
        {"DUESS", true, false, "the two-letter spelling, upper case"},
        {"dusseldorf", false, false, "a dropped umlaut is another word"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowMatchesFilter(rows, 0, c.text), c.first) << c.why;
        EXPECT_EQ(RowMatchesFilter(rows, 1, c.text), c.second) << c.why;
    }
    // The station list spells without umlauts; users type them, and the other way round.
    struct Spelling {
        const char* name;
        const char* typed;
        bool found;
        const char* why;
    };
    // The cases hold together when both sides are brought to one spelled-out form before
    // comparing: ü equals ue and ß equals ss, whichever side has them. Dropping the dots instead
    // would let "furst" find "Fuerstenzell", which must not happen.
    const Spelling spellings[] = {
        {"Muenchen", "münchen", true, "typed umlaut, list spelled out"},
        {"Koeln/Bonn", "KÖLN", true, "capital umlaut typed"},
        {"Nuernberg", "nürn", true, "part of a word"},
        {"München", "muenchen", true, "list umlaut, typed spelled out"},
        {"ÖHRINGEN", "oehr", true, "capital umlaut in the list"},
        {"Gross Lüsewitz", "groß", true, "sharp s typed"},
        {"Großenhain", "GROSS", true, "sharp s in the list, typed as capitals"},
        {"GROẞENHAIN", "großen", true, "the capital sharp s"},
        {"Bad Säckingen", "SAECK", true, "ä both ways"},
        {"Fuerstenzell", "furst", false, "a dropped umlaut is another word"},
        {"Muenchen", "münchen-", false, "more than the name holds"},
    };
    // The order of the arguments matters: the name to search in comes first, the typed text
    // second.
    for (const Spelling& sp : spellings)
        EXPECT_EQ(ContainsIgnoringCase(sp.name, sp.typed), sp.found) << sp.why << ": " << sp.name << " / " << sp.typed;
}

TEST(GridColumns, CountryOfEachRowIsTheHeadingsCountry)
{
    const StationDirectory stations = StlistRead(kFixtures, "stations.csv");
    const CountryTable countries = CountriesRead(kFixtures, "countries.csv");
    // Decodes one bulletin file and returns the country of each table row in row order, so file
    // content and expectation can be compared directly.
    auto countriesOf = [&](std::string_view bytes) {
        DecodeInput in;
        in.fileBytes = bytes;
        // The name goes with both inputs: its 0112 is day 01 at 12 UTC, as in the heading time
        // 011200 and in the group 01121 after AAXX.
        in.filePath = "08120112_syn.wmo";
        // Selects the last line of the country list. The size is cast to int before 1 is
        // subtracted, so the subtraction is signed.
        in.selection = {std::string(kRegionName), static_cast<int>(countries.rows.size()) - 1};
        in.stations = &stations;
        in.countries = &countries;
        in.catalog = &german();
        const DecodeResult r = ReadData(in);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < r.table.rows.size(); ++i)
            names.emplace_back(r.table.rows.country(i));
        // The names are strings of their own, so they stay valid after the decoded table is
        // destroyed on return.
        return names;
    };
    const std::string file = readWholeFile(kFixtures + "/08120112_syn.wmo");
    EXPECT_EQ(countriesOf(file), (std::vector<std::string>{"Deutschland", "Deutschland", "Deutschland",
                                                            "Deutschland", "Frankreich"}));

    // A section under two headings (one end-of-text mark) is decoded once, yet its rows
    // belong to the country of each heading; a code without a line in the list is named by
    // its code.
    const std::string shared = "\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\nSMFR01 LFPW 011200\r\r\n"
                               "AAXX 01121\r\r\n10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n\x03"
                               "\x01\r\r\n002\r\r\nSMDN01 EKMI 011200\r\r\nAAXX 01121\r\r\n"
                               "06180 11458 72806 10050 20089 39876 40123 52015 70222=\r\r\n\x03";
    // The order of the rows is fixed as well: station 10384 under SMDL01 comes first, 06180 under
    // SMDN01 second, and 10384 again under SMFR01 last, not next to its first row.
    EXPECT_EQ(countriesOf(shared), (std::vector<std::string>{"Deutschland", "DN", "Frankreich"}));
}

// The columns made from the values record, for three reports: one with every group, one
// with the groups slashed (and iR 3: no precipitation), one without the groups.
TEST(GridColumns, ValueColumnsShowTheReportsQuantities)
{
    const StationDirectory stations = StlistRead(kFixtures, "stations.csv");
    const CountryTable countries = CountriesRead(kFixtures, "countries.csv");
    // At 18 UTC the maximum covers 12 hours; the minimum's period is known only at 06 UTC.
    const std::string file = "\x01\r\r\n001\r\r\nSMDL01 EDZW 011800\r\r\nAAXX 01181\r\r\n"
                             "10384 11458 72806 10123 20089 30012 40123 52015 69921 70222 "
                             "333 10150 21023 55074 55305 69907 70024=\r\r\n"
                             "10400 31458 72806 10123 20089 3//// 40123 52015 70222 "
                             "333 1//// 2//// 55/// 6////=\r\r\n"
                             "07610 41458 72806 10123 20089 40123=\r\r\n\x03";
    // The optional is dereferenced at once, so each of the four names has to be one that
    // ParseColumnChoice accepts.
    const std::vector<std::size_t> columns = ShownColumns(*ParseColumnChoice("precipitation,extremes,pressure,sunshine"));
    // Columns 12 to 15 are missing because number, country and position were not chosen. This is
    // an ASSERT because the next step skips the first twelve entries and needs them to be there.
    ASSERT_EQ(columns, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23}));
    const std::vector<std::size_t> extra(columns.begin() + kGridColumns, columns.end());
    // The catalog is the only input that changes between calls, so differences between the German
    // and English cells come from the language alone.
    auto decoded = [&](const Catalog& catalog) {
        DecodeInput in;
        in.fileBytes = file;
        in.filePath = "08120118_syn.wmo";
        in.selection = {std::string(kRegionName), static_cast<int>(countries.rows.size()) - 1};
        in.stations = &stations;
        in.countries = &countries;
        in.catalog = &catalog;
        return ReadData(in);
    };
    struct Case {
        const Catalog* catalog;
        std::size_t row;
        std::vector<std::string> cells;
        const char* why;
    };
    // In the first report 69921 is 992 with period figure 1, 0.2 mm in 6 hours, and 69907 is 990
    // with 7, a trace in 3 hours. 70024 gives 2.4 mm, 21023 a minimum of -2.3, 30012 a pressure of
    // 1001.2, 55074 7.4 hours of sunshine and 55305 half an hour. The minimum has no period at 18
    // UTC.
    const Case cases[] = {
        {&german(), 0, {"0.2 mm / 6 h", "Spuren / 3 h", "2.4", "15 / 12 h", "-2.3", "1001.2", "7.4", "0.5"},
         "every group: amounts with their periods, 990 a trace, extremes with theirs"},
        {&english(), 0, {"0.2 mm / 6 h", "trace / 3 h", "2.4", "15 / 12 h", "-2.3", "1001.2", "7.4", "0.5"},
         "the trace in the other language"},
        {&german(), 1, {"0", "n.g.", "", "n.g.", "n.g.", "n.g.", "n.g.", ""},
         "iR 3 is no precipitation; slashed groups are not reported, missing ones empty"},
        {&english(), 1, {"0", "n.r.", "", "n.r.", "n.r.", "n.r.", "n.r.", ""}, "not reported in English"},
        {&german(), 2, {"n.g.", "", "", "", "", "", "", ""},
         "iR 4: the amount is not available; no section 3: the other cells empty"},
    };
    for (const Case& c : cases) {
        const DecodeResult r = decoded(*c.catalog);
        // Stops the test before a row is read that the table doesn't have.
        ASSERT_EQ(r.table.rows.size(), 3u);
        EXPECT_EQ(RowCells(r.table.rows, c.row, extra), c.cells) << c.why;
    }
    // Index 5 counts within the optional columns, so it is column 21 of the model.
    EXPECT_EQ(ColumnTitles(english(), extra)[5], "Station pressure (hPa)");
    EXPECT_EQ(ColumnTitles(german(), extra)[5], "Stationsluftdruck (hPa)");

    // Sorting by the section-3 precipitation: the amount counts, absent cells last.
    const DecodeResult r = decoded(german());
    // Sorts by the displayed texts of column 16: "0.2 mm / 6 h", "0" and "n.g.". The text for a
    // value not reported must come from the catalog that the rows were decoded with, or "n.g."
    // would not be recognised as absent.
    const auto order = SortedRows(
        r.table.rows.size(), [&](std::size_t i) { return kColumns[16].cell(r.table.rows, i); }, kColumns[16].sort,
        true, [](const std::string& a, const std::string& b) { return a < b; }, german().msgNotReported);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 1, 2}));

    // The grid sorts the value columns by their values: the section-3 amounts of the three
    // rows are a trace, not reported and absent, the section-1 ones 0.2 mm, 0 (iR 3) and not
    // available.
    const auto byNumber = [&](std::size_t column, bool descending) {
        // Sorts by the number behind a cell instead of its text. A row whose column gives no
        // number goes last in either direction.
        return SortedRowsByNumber(
            r.table.rows.size(), [&](std::size_t i) { return kColumns[column].number(r.table.rows, i); }, descending);
    };
    EXPECT_EQ(byNumber(16, false), (std::vector<std::uint32_t>{1, 0, 2})) << "0 before 0.2, nothing last";
    EXPECT_EQ(byNumber(16, true), (std::vector<std::uint32_t>{0, 1, 2}));
    // 0.05 lies between none, 0, and the smallest amount of the group, 0.1 mm, so a trace sorts
    // between them. The comparison is exact.
    EXPECT_EQ(kColumns[17].number(r.table.rows, 0), 0.05) << "a trace sorts just above 0";
    // The slashed group gives no number at all, which keeps it apart from a measured 0.
    EXPECT_FALSE(kColumns[17].number(r.table.rows, 1).has_value());
}

TEST(GridColumnSort, NumbersFromValuesAbsentLastInBothDirections)
{
    const std::vector<std::optional<double>> numbers = {0.1, std::nullopt, 0.05, 0.0, std::nullopt, 0.05};
    // Hides the function of the same name above and returns row numbers, by which the two equal
    // values in rows 2 and 5 can be told apart.
    auto sorted = [&](bool descending) {
        return SortedRowsByNumber(numbers.size(), [&](std::size_t i) { return numbers[i]; }, descending);
    };
    // 0.0 in row 3 is a real value and comes first; the empty rows 1 and 4 must not be taken for
    // zeros.
    EXPECT_EQ(sorted(false), (std::vector<std::uint32_t>{3, 2, 5, 0, 1, 4}));
    EXPECT_EQ(sorted(true), (std::vector<std::uint32_t>{0, 2, 5, 3, 1, 4})) << "equal numbers keep their order";
}

// Clouds, past weather and the ground as their code tables name them: a manned station's
// report with every group, an automatic station's with its own past-weather table, snow on
// the ground and a slashed cloud group.
TEST(GridColumns, CodeColumnsNameTheirFigures)
{
    const StationDirectory stations = StlistRead(kFixtures, "stations.csv");
    const CountryTable countries = CountriesRead(kFixtures, "countries.csv");
    const std::string file = "\x01\r\r\n001\r\r\nSMDL01 EDZW 011800\r\r\nAAXX 01181\r\r\n"
                             "10384 11458 72806 10123 20089 40123 52015 70265 85821 333 31103 86620 88725=\r\r\n"
                             "10400 17458 72806 10123 20089 40123 52015 70263 8//// 333 41015=\r\r\n\x03";
    const std::vector<std::size_t> columns = ShownColumns(*ParseColumnChoice("clouds,pastweather,ground"));
    const std::vector<std::size_t> extra(columns.begin() + kGridColumns, columns.end());
    // Eight columns: three cloud genera, the layers, two past weathers, the state of the ground
    // and the ground minimum. The cells of the cases follow this order.
    ASSERT_EQ(extra.size(), 8u);
    struct Case {
        const Catalog* catalog;
        std::size_t row;
        std::vector<std::string> cells;
        const char* why;
    };
    // The layer 86620 reads as 6 eighths, genus 6 and height code 20, which is 20 times 30 m or
    // 600 m; 88725 gives 750 m in the same way. The second figure of 11458 and 17458 chooses the
    // past-weather table: 6 is rain in both, but the table for 7 calls 3 fog.
    const Case cases[] = {
        {&german(), 0,
         {"Cumulus und Stratocumulus in verschiedenen Höhen", "Altostratus opacus oder Nimbostratus", "Cirrus fibratus",
          "6/8 Sc 600 m; 8/8 St 750 m", "Regen", "Sprühregen", "feucht", "-3"},
         "CL 8, CM 2, CH 1; two layers; W1 6, W2 5 of table 4561; E 1 and a ground minimum of -3"},
        {&english(), 0,
         {"Cumulus and Stratocumulus at different levels", "Altostratus opacus or Nimbostratus", "Cirrus fibratus",
          "6/8 Sc 600 m; 8/8 St 750 m", "rain", "drizzle", "moist", "-3"},
         "the same in English"},
        {&german(), 1,
         {"n.g.", "n.g.", "n.g.", "", "Regen", "Nebel", "fester oder nasser Schnee, unter der Hälfte", ""},
         "an automatic station: Wa1 6 and Wa2 3 of table 4531; E' 1 with snow; the slashed clouds not reported"},
    };
    for (const Case& c : cases) {
        DecodeInput in;
        in.fileBytes = file;
        in.filePath = "08120118_syn.wmo";
        in.selection = {std::string(kRegionName), static_cast<int>(countries.rows.size()) - 1};
        in.stations = &stations;
        in.countries = &countries;
        in.catalog = c.catalog;
        const DecodeResult r = ReadData(in);
        // Both reports must have become rows before one is read by its number.
        ASSERT_EQ(r.table.rows.size(), 2u);
        EXPECT_EQ(RowCells(r.table.rows, c.row, extra), c.cells) << c.why;
    }
    EXPECT_EQ(ColumnTitles(german(), extra)[3], "Wolkenschichten");
}

} // namespace
