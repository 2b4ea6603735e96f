/*
 * Decodes fixture bulletins, the shipped samples and a generated file with ReadData and checks the
 * outcome, rows, grid cells, caption, progress and warnings. The first tests go through run(),
 * which loads a fixture, turns a German country name into a selection and fills a DecodeInput with
 * the reference lists and a catalog; later ones build that input themselves. The path matters as
 * much as the bytes, because the observation time is taken from the file name. The last tests hold
 * a whole run against other ways to the same rows: batches, values handed over one by one, a
 * station filter and a change of language.
 */
#include "catalogs.h"
#include "core/common/error.h"
#include "core/common/text.h"
#include "core/decoding/decoding_run.h"
#include "core/common/numbers.h"
#include "core/decoding/grid_columns.h"
#include "core/decoding/grid_rows.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;
using brisowell::testing::reference;

namespace {

const std::string kFixtures = std::string(BRISOWELL_FIXTURES) + "/decoding";


// Gives the name with the index of the first entry that bears it. An index of -1 marks a name the
// list does not hold; NoSelectedEntry relies on that to reach the outcome without a selection.
CountrySelection select(const CountryTable& countries, const std::string& name)
{
    for (std::size_t k = 0; k < countries.rows.size(); ++k)
        if (countries.rows[k].CountryName == name)
            return {name, static_cast<int>(k)};
    return {name, -1};
}

DecodeResult run(const std::string& fileName, const std::string& country, const Catalog& catalog = german(),
                 std::vector<std::string>* progress = nullptr)
{
    // One buffer serves all calls and the next call replaces its bytes, so nothing may keep a view
    // into the input of an earlier run.
    static std::string bytes; // kept alive for the string_view
    bytes = readWholeFile(kFixtures + "/" + fileName);
    DecodeInput in;
    in.fileBytes = bytes;
    in.filePath = kFixtures + "/" + fileName;
    in.selection = select(reference().countries, country);
    in.stations = &reference().stations;
    in.countries = &reference().countries;
    in.catalog = &catalog;
    // Without a vector in.progress stays empty, so the other tests also cover a run that nobody
    // watches.
    if (progress)
        in.progress = [progress](const std::string& name, int i, int n) {
            progress->push_back(name + "\r\n" + std::to_string(i) + "/" + std::to_string(n));
        };
    return ReadData(in);
}

// Lists the stations in row order, superseded reports included, so a station that reported twice
// appears twice.
std::vector<std::string> stationNumbers(const DecodeResult& r)
{
    std::vector<std::string> numbers;
    for (const auto& row : r.table.rows)
        numbers.push_back(row.ObsStationNo);
    return numbers;
}

} // namespace

TEST(DecodingRun, CountrySelectsItsMainHourBulletinsOnly)
{
    std::vector<std::string> progress;
    const DecodeResult r = run("08120112_syn.wmo", "Deutschland", german(), &progress);
    ASSERT_EQ(r.outcome, DecodeOutcome::Decoded);
    // SNDL (not a main-hour heading), the NIL report and the heading not at a line start are left out.
    EXPECT_EQ(stationNumbers(r), (std::vector<std::string>{"10384", "10400", "10384", "99999"}));
    // Counts superseded reports too, as do the progress steps below, which run to 4/4 although
    // only three rows are visible.
    EXPECT_EQ(r.table.ObsCount, 4);
    // Rows 0 and 2 are both station 10384: the later report supersedes the earlier one, which
    // stays in the table with its flag off.
    EXPECT_EQ(r.RowVisible, (std::vector<bool>{false, true, true, true}));
    // The time comes from the file name: 08120112 is year 08, month 12, day 01, hour 12.
    EXPECT_EQ(r.tableCaption, "Deutschland, 01.12.2008 12:00");
    EXPECT_EQ(FormatDateMinutes(r.table.ObsDateTime), "01.12.2008 12:00");
    EXPECT_TRUE(r.mapEnabled);
    EXPECT_EQ(progress, (std::vector<std::string>{"Berlin-Tempelhof\r\n1/4", "Düsseldorf\r\n2/4",
                                                  "Berlin-Tempelhof\r\n3/4", "99999\r\n4/4"}));
}

TEST(DecodingRun, GridCellsInBothLanguages)
{
    const DecodeResult de = run("08120112_syn.wmo", "Deutschland", german());
    const DecodeResult en = run("08120112_syn.wmo", "Deutschland", english());
    // There is a cell row for each table row, the superseded one at index 0 included, so cells[1]
    // belongs to station 10400 and cells[3] to 99999.
    ASSERT_EQ(de.cells.size(), 4u);
    ASSERT_EQ(en.cells.size(), 4u);
    // 4/012 stands after 55300 and 91123, out of the section's group order: no snow group.
    // Humidity over water below 0 degC (88 over ice); the steady tendency 54000 in words.
    EXPECT_EQ(de.cells[1], (GridRow{"Düsseldorf", "-4.5", "n.g., n.g.", "leichter Regen", "89", "West",
                                    "16 / 7", "23 / 9", "8", "1015, gleichbleibend", "-", "37"}));
    // Only the words change with the catalog; the figures and the "-" for a missing value have to
    // be the same as in the German row.
    EXPECT_EQ(en.cells[1], (GridRow{"Düsseldorf", "-4.5", "n.r., n.r.", "continuous light rain", "89", "West",
                                    "16 / 7", "23 / 9", "8", "1015, steady", "-", "37"}));
    // A station missing from the directory: its number as name, "-" as elevation, -999 as position.
    // 7////: weather not reported; no gust group: "-".
    EXPECT_EQ(de.cells[3], (GridRow{"99999", "5.0", "bedeckt, 3334 bis < 5000", "n.g.", "93", "Süd", "10 / 5",
                                    "-", "20", "999, \\ 1", "-", "-"}));
    EXPECT_EQ(en.cells[3][2], "overcast, 3334 to < 5000");
    EXPECT_EQ(en.cells[3][5], "South");
    // The placeholder is compared exactly, while the real coordinates further down are allowed a
    // difference of 1e-4.
    EXPECT_EQ(de.table.rows[3].ObsLat, -999);
    EXPECT_EQ(de.table.rows[3].ObsLon, -999);
    // The first entry of a duplicated number wins.
    EXPECT_EQ(de.table.rows[0].ObsStationName, "Berlin-Tempelhof");
    EXPECT_NEAR(de.table.rows[0].ObsLat, 52.4667, 1e-4);
    EXPECT_NEAR(de.table.rows[0].ObsLon, 13.4, 1e-4);
}

// The country's name follows the run's language in the caption and the country column; the
// selection is still known by its German name.
TEST(DecodingRun, CountryNamesInTheRunsLanguage)
{
    struct Case {
        const char* why;
        const char* country;
        const Catalog* catalog;
        const char* caption;
        const char* rowCountry;
    };
    const Case cases[] = {
        {"German", "Deutschland", &german(), "Deutschland, 01.12.2008 12:00", "Deutschland"},
        {"English name from the list", "Deutschland", &english(), "Germany, 01.12.2008 12:00", "Germany"},
        {"the region in English", "Mitteleuropa", &english(), "Central Europe, 01.12.2008 12:00",
         "Germany"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const DecodeResult r = run("08120112_syn.wmo", c.country, *c.catalog);
        ASSERT_EQ(r.outcome, DecodeOutcome::Decoded);
        EXPECT_EQ(r.tableCaption, c.caption);
        // This is the country of the report itself, not of the selection: with the region selected
        // the caption says "Central Europe", but the first row, station 10384, still says
        // "Germany".
        EXPECT_EQ(r.table.rows.country(0), c.rowCountry);
    }
}

TEST(DecodingRun, RegionTakesItsCodesInListOrder)
{
    const DecodeResult r = run("08120112_syn.wmo", "Mitteleuropa");
    ASSERT_EQ(r.outcome, DecodeOutcome::Decoded);
    // Station 07610 comes last although its number is the smallest: the rows follow the order of
    // the region's codes and are not sorted by station.
    EXPECT_EQ(stationNumbers(r), (std::vector<std::string>{"10384", "10400", "10384", "99999", "07610"}));
    EXPECT_TRUE(r.mapEnabled);
    EXPECT_EQ(r.tableCaption, "Mitteleuropa, 01.12.2008 12:00");
    // Knots: 16 kt and a 30 kt gust are counted as 8 and 15 m/s.
    const Observation& pau = r.table.rows[4];
    EXPECT_EQ(pau.ObsWindSpeed, "8");
    EXPECT_EQ(pau.ObsGust, "15");
    // The second figure is the Beaufort force of the first: 8 m/s lies in force 5 (8.0 to 10.7
    // m/s) and 15 m/s in force 7 (13.9 to 17.1 m/s).
    EXPECT_EQ(r.cells[4][6], "8 / 5");
    EXPECT_EQ(r.cells[4][7], "15 / 7");
}

TEST(DecodingRun, MapButtonOnlyForGermanyAndTheRegion)
{
    const DecodeResult ro = run("08120112_syn.wmo", "Rumänien");
    ASSERT_EQ(ro.outcome, DecodeOutcome::Decoded);
    EXPECT_EQ(stationNumbers(ro), std::vector<std::string>{"15015"});
    EXPECT_FALSE(ro.mapEnabled);
    // Only the flag is compared here, so this line says nothing about the outcome for this
    // country.
    EXPECT_FALSE(run("08120112_syn.wmo", "Frankreich").mapEnabled);
}

// Finding no report is an ordinary result and not an exception: ReadData returns with the warning
// filled in, no cells and a count of 0. The warning names the entry in the catalog's language, so
// the selection "Polen" reads "Poland" in English.
TEST(DecodingRun, NoReportsNamesTheEntryInTheCurrentLanguage)
{
    struct Case {
        const char* file;
        const char* country;
        const Catalog* catalog;
        const char* warning;
    };
    const Case cases[] = {
        {"08120112_syn.wmo", "Polen", &german(), "Leider keine Meldungen von Polen vorhanden."},
        {"08120112_syn.wmo", "Polen", &english(), "No reports from Poland available."},
        // AAXX present, but every piece falls under the length rule.
        {"08120312_syn.wmo", "Deutschland", &german(), "Leider keine Meldungen von Deutschland vorhanden."},
        {"08120312_syn.wmo", "Frankreich", &german(), "Leider keine Meldungen von Frankreich vorhanden."},
    };
    for (const auto& c : cases) {
        const DecodeResult r = run(c.file, c.country, *c.catalog);
        EXPECT_EQ(r.outcome, DecodeOutcome::NoReports) << c.file << " " << c.country;
        EXPECT_EQ(r.warning, c.warning);
        EXPECT_TRUE(r.cells.empty());
        EXPECT_EQ(r.table.ObsCount, 0);
    }
    // The observation time is still taken from the file name.
    EXPECT_EQ(FormatDateMinutes(run("08120312_syn.wmo", "Polen").ObsDateTime), "03.12.2008 12:00");
}

TEST(DecodingRun, NoSelectedEntry)
{
    // No entry has this name, so select() passes the index -1. The warning is compared with a
    // constant and not with a text of the catalog.
    const DecodeResult r = run("08120112_syn.wmo", "nothing");
    EXPECT_EQ(r.outcome, DecodeOutcome::NoSelection);
    EXPECT_EQ(r.warning, kNoSelectionWarning);
}

// The same file has to decode for one country and throw for another, so the missing end is noticed
// only when a selected heading needs it. The region throws as well, since it takes in the German
// bulletins.
TEST(DecodingRun, HeadingWithoutEndOfTextIsAFaultOnlyWhenSelected)
{
    EXPECT_THROW(run("08120212_syn.wmo", "Deutschland"), CoreError);
    EXPECT_THROW(run("08120212_syn.wmo", "Mitteleuropa"), CoreError);
    EXPECT_EQ(run("08120212_syn.wmo", "Frankreich").outcome, DecodeOutcome::Decoded);
}

TEST(DecodingRun, RealSamplesWithTheShippedLists)
{
    const std::string data = BRISOWELL_DATA;
    const StationDirectory stations = StlistRead(data, "stationsliste_world.csv");
    const CountryTable countries = CountriesRead(data, "countrylist.csv");
    // The input refers to these bytes and to the two lists above, so all three are locals that
    // live until the end of the test.
    const std::string bytes = readWholeFile(data + "/samples/22032112_syn.wmo");
    DecodeInput in;
    in.fileBytes = bytes;
    in.filePath = data + "/samples/22032112_syn.wmo";
    in.selection = select(countries, "Rumänien");
    in.stations = &stations;
    in.countries = &countries;
    in.catalog = &german();
    const DecodeResult r = ReadData(in);
    ASSERT_EQ(r.outcome, DecodeOutcome::Decoded);
    EXPECT_EQ(r.table.ObsCount, 23);
    // Ceahlau Toaca, a mountain station: station pressure from group 3.
    bool found = false;
    // The check inside the loop runs only if the station turns up; without the found flag a run
    // that lost station 15108 would pass unnoticed.
    for (const auto& row : r.table.rows)
        if (row.ObsStationNo == "15108") {
            found = true;
            EXPECT_EQ(row.ObsPressure, "821 (Bergst.)");
        }
    EXPECT_TRUE(found);
}

// A row of n cells has n - 1 tabs, and an empty cell keeps its place: "a", "", "c" gives two tabs
// in a row. The last argument decides whether CR LF follows, so the final row can go without it.
TEST(ClipText, RowsEndInCrLfAndTitlesOnOneLine)
{
    std::string text;
    AppendClipRow(text, std::vector<std::string>{"a", "", "c"}, true);
    AppendClipRow(text, std::vector<std::string>{"d", "e", ""}, false);
    EXPECT_EQ(text, "a\t\tc\r\nd\te\t");
    struct Case {
        const char* title;
        const char* plain;
        bool join = true; // German joins the halves of a broken word, English does not
    };
    // A hyphen and blank count as a broken word only between a word and a lower-case letter:
    // "Wind- richtung" is joined, "Wind- Richtung" and "- a" stay as they are. With join false the
    // hyphen gives way to a single blank. Blanks at the end are dropped in both modes.
    const Case cases[] = {
        {"Wetterstation ", "Wetterstation"},
        {"Wind- richtung", "Windrichtung"},
        {"Schnee- höhe (cm)", "Schneehöhe (cm)"},
        {"Mittl. Windgeschw. m/s / Beaufort", "Mittl. Windgeschw. m/s / Beaufort"},
        {"Staub- Sandsturm", "Staub- Sandsturm"}, // a word of its own after the hyphen
        {"Wind- Richtung", "Wind- Richtung"},
        {"- a", "- a"},
        {"", ""},
        // Two English words, not "Winddirection": the hyphen was only a place to wrap.
        {"Wind- direction", "Wind direction", false},
        {"Snow- height (cm)", "Snow height (cm)", false},
        {"Weather Station ", "Weather Station", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipTitle(c.title, c.join), c.plain) << c.title;
    // Checks the catalogs as much as the function: a column title with a capital after "- " is
    // left alone by ClipTitle when joining, so adding such a title to the German catalog would
    // fail here.
    for (const Catalog* catalog : {&german(), &english()})
        for (const std::string& title : catalog->ColumnTitle)
            EXPECT_EQ(ClipTitle(title, catalog->exporting.titleBreaksJoin).find("- "), std::string::npos) << title;
}

// A name that is no real observation time would give a time rolled over into another day and,
// through its hour, another heading type: the run refuses it in the catalog's language,
// naming the file, before it selects anything.
TEST(DecodingRun, ANameThatIsNoObservationTimeIsRefusedNamingTheFile)
{
    // The bytes are those of a fixture that decodes under its own name, so a refusal can only come
    // from the path.
    const std::string bytes = readWholeFile(kFixtures + "/08120112_syn.wmo");
    struct Case {
        const Catalog* catalog;
        const char* path;
        const char* expected;
    };
    // In turn: 31 February, hour 24, and a prefix in front of the digits. The first two have the
    // right form but impossible values.
    const Case cases[] = {
        {&german(), "/data/08023112_syn.wmo", "/data/08023112_syn.wmo ist keine Bulletin-Datei mit gültigem Namen"},
        {&english(), "/data/08120124_syn.wmo", "/data/08120124_syn.wmo is not a bulletin file with a valid name"},
        {&german(), "/data/old_08120112_syn.wmo", "/data/old_08120112_syn.wmo ist keine Bulletin-Datei"},
    };
    for (const Case& c : cases) {
        DecodeInput in;
        in.fileBytes = bytes;
        in.filePath = c.path;
        in.selection = select(reference().countries, "Deutschland");
        in.stations = &reference().stations;
        in.countries = &reference().countries;
        in.catalog = c.catalog;
        // ADD_FAILURE is reached only if ReadData returns. An exception of another type is not
        // caught here and fails the test through the framework.
        try {
            ReadData(in);
            ADD_FAILURE() << c.path << " was decoded";
        } catch (const CoreError& e) {
            // rfind with start 0 can match only at index 0, so this asks whether the message
            // begins with the expected text; more may follow it.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

namespace {

// Bulletins of DL with 5,000 reports of 1,500 stations, so that most reports are superseded
// and the rows run over several batches.
std::string manyReports()
{
    std::string file = "\x01\r\r\n001\r\r\n";
    for (int b = 0; b < 100; ++b) {
        // The line feed in front puts the heading at the start of a line, as a heading elsewhere
        // is not taken.
        file += "\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n";
        for (int k = 0; k < 50; ++k) {
            const int i = b * 50 + k;
            // A report takes 57 characters and the terminating NUL, well within the 96; a longer
            // line would be cut silently by snprintf and lose its end.
            char line[96];
            // Each seventh report is station 10384, the others run through 10000 to 11499. That
            // range holds 10384 too, so it gets 715 reports from the first rule and 4 from the
            // second (i = 384, 1884, 3384 and 4884), 719 in all. The fourth group changes with i %
            // 40, so that reports of one station can be told apart.
            std::snprintf(line, sizeof line, "%05d 11458 72806 1%02d23 20089 39876 40123 52015 70222=\r\r\n",
                          i % 7 == 0 ? 10384 : 10000 + i % 1500, i % 40);
            file += line;
        }
        // Closes the bulletin; a selected heading without this end of text makes the run throw.
        file += "\x03\r\r\n";
    }
    return file;
}

// A values record as text: every present quantity's index, state, unit, tenths and detail.
std::string valuesPrint(const ReportValues& values)
{
    // A "!" after the check marks unreliable positions. Absent quantities are skipped, which is
    // why the index is printed: quantity 2 with state 1, unit 3, tenths 125 and detail 0 reads "
    // 2:1:3:125:0".
    std::string text = std::to_string(static_cast<int>(values.check)) + (values.positionsUnreliable ? "!" : "");
    for (std::size_t k = 0; k < kQuantities; ++k) {
        const Quantity& q = values.quantities[k];
        if (q.present())
            text += " " + std::to_string(k) + ":" + std::to_string(static_cast<int>(q.state)) + ":"
                    + std::to_string(static_cast<int>(q.unit)) + ":" + std::to_string(q.tenths) + ":"
                    + std::to_string(q.detail);
    }
    return text;
}

// What a run gives for each row: station, visible flag, country and every column's text.
using RowPrint = std::vector<std::string>;
// Appends and does not clear, so that the batches of a run add up to one list. The texts are
// copied, so they outlast the batch. The order is fixed: the cases below read the station from
// r[0] and the flag from r[1].
void addRows(std::vector<RowPrint>& rows, const DecodeResult& r)
{
    for (std::size_t i = 0; i < r.table.rows.size(); ++i) {
        RowPrint row{std::string(r.table.rows.stationNo(i)), r.RowVisible[i] ? "visible" : "superseded",
                     std::string(r.table.rows.country(i))};
        for (const GridColumn& column : kColumns)
            row.push_back(column.cell(r.table.rows, i));
        rows.push_back(std::move(row));
    }
}

} // namespace

TEST(DecodingRun, RowsInBatchesAreTheRowsOfTheWholeRun)
{
    const std::string bytes = manyReports();
    DecodeInput in;
    in.fileBytes = bytes;
    in.filePath = "24011512_syn.wmo";
    in.selection = select(reference().countries, "Deutschland");
    in.stations = &reference().stations;
    in.countries = &reference().countries;
    in.catalog = &german();
    // The grid cells are not needed: addRows makes the column texts from the table's rows.
    in.withCells = false;
    const DecodeResult whole = ReadData(in);
    ASSERT_EQ(whole.outcome, DecodeOutcome::Decoded);
    // The values further down are looked up by the same index in the whole table and in its
    // printed rows, so the comparison makes sense only if the run is complete.
    ASSERT_EQ(whole.table.rows.size(), 5000u);
    // The first pass finds the superseded reports by the rule the table applies to its rows.
    EXPECT_EQ(whole.RowVisible, VisibleRows(whole.table.rows));
    std::vector<RowPrint> all;
    addRows(all, whole);

    const std::vector<long> keep10384 = {10384};
    struct Case {
        const char* why;
        bool visibleOnly;
        std::vector<long> keptStations;
        std::function<bool(const RowPrint&)> expected; // which rows of the whole run
    };
    // The predicate restates the two filters in terms of the printed rows. Station 99999 occurs
    // nowhere in the file, while 72806 does occur, but as the third group of the reports, so a
    // plain search of the text for the number would wrongly keep them.
    const std::vector<Case> cases = {
        {"every row, superseded ones with their flag", false, {}, [](const RowPrint&) { return true; }},
        {"only the rows a table shows", true, {}, [](const RowPrint& r) { return r[1] == "visible"; }},
        {"one station: its reports, the last of them visible", false, keep10384,
         [](const RowPrint& r) { return r[0] == "10384"; }},
        {"one station, shown rows only", true, keep10384,
         [](const RowPrint& r) { return r[0] == "10384" && r[1] == "visible"; }},
        {"two numbers, one in no bulletin", false, {10384, 99999},
         [](const RowPrint& r) { return r[0] == "10384"; }},
        {"a number no bulletin holds: decoded, one empty batch", false, {99999},
         [](const RowPrint&) { return false; }},
        {"a number the bulletins hold but no report's station: one empty batch", false, {72806},
         [](const RowPrint&) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<RowPrint> expected;
        // Keeps the order of the whole run, so the comparison below also fails when batches arrive
        // out of order.
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected), c.expected);
        DecodeInput batched = in;
        batched.visibleOnly = c.visibleOnly;
        batched.keptStations = c.keptStations;
        std::vector<RowPrint> rows;
        int batches = 0;
        // Starts at a value no count can have, so a run that calls back without setting a count,
        // or not at all, shows up below.
        std::int32_t obsCount = -1;
        batched.batches = [&](const DecodeResult& batch) {
            ++batches;
            obsCount = batch.table.ObsCount;
            EXPECT_EQ(batch.tableCaption, whole.tableCaption);
            addRows(rows, batch);
        };
        const DecodeResult result = ReadData(batched);
        EXPECT_EQ(result.outcome, DecodeOutcome::Decoded);
        // With a batch callback the rows go only to the callback; the returned result carries the
        // outcome and an empty table.
        EXPECT_TRUE(result.table.rows.empty());
        // Holds for the cases without a matching row as well: one empty batch still brings the
        // caption and the count.
        EXPECT_GE(batches, 1);
        EXPECT_EQ(rows, expected);
        // ObsCount counts the kept reports, shown or superseded.
        const auto kept = std::count_if(all.begin(), all.end(), [&](const RowPrint& r) {
            // An empty list means no filter. The visible flag is left out on purpose: for station
            // 10384 the count is 719 even when only its one visible row is delivered.
            return c.keptStations.empty()
                   || std::find(c.keptStations.begin(), c.keptStations.end(), WholeNumber(r[0])) != c.keptStations.end();
        });
        EXPECT_EQ(obsCount, kept);
        // The same reports one by one, values only: station, flag and values of the rows.
        std::vector<std::string> expectedValues;
        // all[i] and whole.table.rows.values(i) are the same report, because addRows printed the
        // whole run from index 0 without gaps.
        for (std::size_t i = 0; i < whole.table.rows.size(); ++i)
            if (c.expected(all[i]))
                expectedValues.push_back(all[i][0] + " " + all[i][1] + " " + valuesPrint(whole.table.rows.values(i)));
        std::vector<std::string> valueRows;
        DecodeInput byValues = in;
        byValues.visibleOnly = c.visibleOnly;
        byValues.keptStations = c.keptStations;
        byValues.valueRows = [&](const ValuesRow& row) {
            EXPECT_EQ(row.time, whole.ObsDateTime);
            // Built in the same form as the expected text, flag word included, so that the two
            // lists can be compared as strings.
            valueRows.push_back(std::string(row.stationNo) + (row.visible ? " visible " : " superseded ")
                                + valuesPrint(row.values));
        };
        const DecodeResult byValuesResult = ReadData(byValues);
        EXPECT_EQ(byValuesResult.outcome, DecodeOutcome::Decoded);
        EXPECT_TRUE(byValuesResult.table.rows.empty());
        EXPECT_EQ(valueRows, expectedValues);
        if (!c.keptStations.empty()) { // the same station filter without batches
            // visibleOnly is not set here, so superseded reports are returned too and the number
            // of rows equals the count of kept reports.
            DecodeInput filtered = in;
            filtered.keptStations = c.keptStations;
            std::vector<RowPrint> direct;
            addRows(direct, ReadData(filtered));
            EXPECT_EQ(direct.size(), static_cast<std::size_t>(kept));
        }
    }
    // The rows ran over more than one batch.
    int batches = 0;
    // No filter is set, so all 5,000 rows pass through; a run that put them into a single batch
    // would leave the comparisons above without a batch border to cross.
    DecodeInput counted = in;
    counted.batches = [&](const DecodeResult&) { ++batches; };
    ReadData(counted);
    EXPECT_GT(batches, 1);
}

// A language switch makes the texts from the values the table keeps: the rows must read as
// those of a run in the new language, codes and all, and switching back gives the first
// texts again. The real region sample holds calm, steady, slashed and 4680 reports.
TEST(DecodingRun, ReformattedRowsReadAsADecodingInTheOtherLanguage)
{
    const std::string data = BRISOWELL_DATA;
    const StationDirectory stations = StlistRead(data, "stationsliste_world.csv");
    const CountryTable countries = CountriesRead(data, "countrylist.csv");
    const std::string path = data + "/samples/big/24011512_syn.wmo";
    const std::string bytes = readWholeFile(path);
    auto decode = [&](const Catalog& catalog) {
        DecodeInput in;
        in.fileBytes = bytes;
        in.filePath = path;
        // Takes the last entry of the list by position, so the list must not be empty and the
        // region has to stay at its end.
        in.selection = {countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
        in.stations = &stations;
        in.countries = &countries;
        in.catalog = &catalog;
        in.withCells = false;
        DecodeResult r = ReadData(in);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns the result.
        EXPECT_EQ(r.outcome, DecodeOutcome::Decoded);
        return r;
    };
    // This result is rewritten in place below; inGerman is a second decoding that stays untouched,
    // so the way back has something to be measured against.
    DecodeResult switched = decode(german());
    const DecodeResult inGerman = decode(german());
    const DecodeResult inEnglish = decode(english());
    // Guards against an empty success: with hardly any rows the comparisons would prove little.
    ASSERT_GT(switched.table.rows.size(), 1000u);

    auto expectSame = [](const ObservationRows& got, const ObservationRows& want) {
        // Must come first, since the loop runs to the size of got and uses the same index in want.
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Observation a = got[i];
            const Observation b = want[i];
            SCOPED_TRACE("row " + std::to_string(i) + ", station " + b.ObsStationNo);
            // Goes through a list of member pointers, so a text field is compared only if
            // kObsTextFields names it.
            for (const auto field : kObsTextFields)
                ASSERT_EQ(a.*field, b.*field);
            // The codes are what the texts are made from; if a switch changed one, the next switch
            // would start from a wrong value.
            ASSERT_EQ(a.ObsWindDirCode, b.ObsWindDirCode);
            ASSERT_EQ(a.ObsTendencyCode, b.ObsTendencyCode);
            ASSERT_EQ(a.ObsWeatherCode, b.ObsWeatherCode);
            ASSERT_EQ(a.ObsCloudCoverCode, b.ObsCloudCoverCode);
            ASSERT_EQ(a.ObsIx, b.ObsIx);
            ASSERT_EQ(got.country(i), want.country(i));
            ASSERT_EQ(got.rawGroups(i), want.rawGroups(i));
        }
    };
    ReformatRows(switched.table.rows, english(), countries);
    // Compares addresses: the rows refer to the catalog itself, which therefore has to live as
    // long as they do.
    EXPECT_EQ(switched.table.rows.catalog(), &english());
    expectSame(switched.table.rows, inEnglish.table.rows);
    // The second switch starts from rows that now hold English texts, so it succeeds only if
    // nothing was lost in the first.
    ReformatRows(switched.table.rows, german(), countries);
    expectSame(switched.table.rows, inGerman.table.rows);
}
