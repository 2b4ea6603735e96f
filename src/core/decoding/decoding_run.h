#pragma once

#include "core/decoding/observation_table.h"
#include "core/decoding/values_file.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// The entry chosen in the country selector: its text and list position (-1: none).
struct CountrySelection {
    std::string text;
    int listIndex = -1;
};

struct DecodeResult;

// One report of a run as a caller that reads values only gets it (see DecodeInput::valueRows).
struct ValuesRow {
    std::string_view stationNo;   // as the table would show it
    std::string_view stationName;
    const ReportValues& values;
    bool visible;                 // no later report of the station supersedes it
    DateTime time;                // the run's observation time (DecodeResult::ObsDateTime)
};

struct DecodeInput {
    std::string_view fileBytes; // the whole bulletin file
    std::string filePath;       // its path; only the file name part is read
    CountrySelection selection;
    const StationDirectory* stations = nullptr;
    const CountryTable* countries = nullptr;
    const Catalog* catalog = nullptr;
    // The grid texts of every row in DecodeResult::cells. A caller that writes the rows out
    // one by one reads them from the table through the column model (kColumns) and saves their memory.
    bool withCells = true;
    // Called after each report's station is known: name, i (1-based), count.
    std::function<void(const std::string& stationName, int index, int count)> progress;
    // Reads files of another form than bulletins (BUFR) into reports with values; asked
    // first, with the file's bytes: a file it takes is never read as bulletins, whatever
    // its name. Unset: every file is a bulletin file.
    ValuesFileReader valuesFile;
    // Only the reports of the stations with these numbers (compared as numbers: 7249 and
    // 07249 are one) become rows, superseded or not by each other; empty: every report. A
    // selected bulletin that holds none of the numbers as five digits ("07249") is passed over
    // before its reports are found, so reading one station out of a file costs about a scan
    // of it; a report whose own station number is damaged (not five digits) is then not found.
    std::vector<long> keptStations;
    // Rows handed on in batches as they are decoded instead of kept, so that a caller writing
    // them out neither waits for nor holds the whole table. Each batch is a DecodeResult of
    // its rows only: RowVisible as the whole file gives it, ObsCount the rows of the whole run,
    // caption and time filled. ReadData then returns the run's outcome with an empty table.
    std::function<void(const DecodeResult& batch)> batches;
    // Each kept report's station and values handed on as it is decoded, without texts and
    // without a table: for a caller that reads values (daily summaries, a station's history)
    // and shows no cell. ReadData then returns the run's outcome with an empty table. The
    // row and its values live only during the call.
    std::function<void(const ValuesRow& row)> valueRows;
    // With batches or valueRows: superseded reports are not decoded at all, for a caller
    // that takes only the rows a table shows.
    bool visibleOnly = false;
};

enum class DecodeOutcome {
    Decoded,     // the table, cells and captions are filled
    NoReports,   // nothing selected or no report in it; warning holds the message
    NoSelection, // no entry of the country selector is chosen; warning holds the message
};

struct DecodeResult {
    DecodeOutcome outcome = DecodeOutcome::NoReports;
    DateTime ObsDateTime;           // from the file name (of a values file: its main time)
    ObservationTable table;         // only with Decoded
    std::vector<bool> RowVisible;   // false for rows superseded by a later report
    std::vector<GridRow> cells;     // the twelve grid texts of every row (with withCells)
    std::string tableCaption;       // above the table: "Deutschland, 01.12.2008 12:00"
    bool mapEnabled = false;        // map button: only for "Deutschland" and "Mitteleuropa"
    std::string warning;            // the message to show for NoReports / NoSelection
    // Why a report breaks its code form, by ReportCheck, in the run's language.
    std::array<std::string, kReportChecks> checkTexts;
};

inline constexpr std::string_view kNoSelectionWarning = "Kein Land ausgewählt";

// One complete decoding run over a bulletin file, or a file the values reader takes: its
// reports are selected by the country of their station (by WMO number, else by the
// originating centre), and of several reports of one station the one nearest the file's
// main observation time is shown. Throws CoreError with a description
// for a fault (a selected heading without end-of-text mark, a code that would index
// outside a table); the caller's previous table then stays as it was.
DecodeResult ReadData(const DecodeInput& input);

// A table made anew in the catalog's language from the values it keeps, without the file:
// every row's texts, and the country names the rows carry.
void ReformatRows(ObservationRows& rows, const Catalog& catalog, const CountryTable& countries);

} // namespace brisowell
