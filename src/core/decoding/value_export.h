#pragma once

// The table as values for spreadsheets: one quantity a column, made from each report's values
// (never read back from the grid's texts), numbers with the language's decimal separator and
// the units in the titles, so a spreadsheet takes every number cell as a number.

#include "core/decoding/grid_columns.h"
#include "core/decoding/observation_table.h"
#include "core/presentation/catalog.h"

#include <span>
#include <string>
#include <vector>

namespace brisowell {

struct ValueTable {
    std::vector<std::string> titles;
    // One row of cells a report; a cell is empty when its group is absent or not reported.
    // States that are no plain number (a variable wind, a trace, an open visibility range)
    // are written as the grid says them.
    std::vector<std::vector<std::string>> rows;
};

// The table rows `order` (indices into rows, in the order to write them) with the station's
// name and number, the quantities of the twelve grid columns and those of the optional groups
// switched on. Wind speed and gusts are in knots when every one of these rows reports knots,
// otherwise in m/s (knots converted).
ValueTable ValueTableOf(const ObservationRows& rows, std::span<const std::size_t> order, const ColumnChoice& choice,
                        const Catalog& catalog);

// Tab-separated text for the clipboard: a tab or line break inside a cell becomes a blank,
// every line ends in CR LF.
std::string ValueTabText(const ValueTable& table);

// A CSV file: UTF-8 with a byte-order mark (without it Excel reads the umlauts as Windows
// text), fields separated by `separator` and quoted where they hold it, a quote or a line
// break, every line ending in CR LF.
std::string ValueCsvText(const ValueTable& table, char separator);

} // namespace brisowell
