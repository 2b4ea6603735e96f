#pragma once

#include "core/decoding/observation_table.h"
#include "core/presentation/catalog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// The columns of the report table, in one place: the grid, copying, printing, the
// command-line formats and the settings file's widths all walk this table, so a new
// column is one more entry here (and a title in the catalog).

// Optional columns are switched in groups; the twelve columns of the grid always show.
// The groups after Position show quantities of the report's values record.
enum class ColumnGroup : std::uint8_t {
    Always,
    StationNumber,
    Country,
    Position,
    Precipitation,
    Extremes,
    Pressure,
    Sunshine,
    Clouds,
    PastWeather,
    Ground,
};
inline constexpr std::size_t kColumnGroups = 10; // the optional ones

// The names of the optional groups on the command line and in the settings file, in
// group order (StationNumber, Country, Position, Precipitation ...).
inline constexpr std::array<std::string_view, kColumnGroups> kColumnGroupNames = {
    "number", "country", "position", "precipitation", "extremes", "pressure", "sunshine", "clouds", "pastweather",
    "ground"};

enum class SortKind : std::uint8_t {
    Text,   // in the interface language's order
    Number, // by the number the cell starts with; "< 1" just below 1, "> 70" just above 70
};

struct GridColumn {
    ColumnGroup group;
    std::string_view (*title)(const Catalog& catalog);
    // The cell text of row i; country names and coordinates come from the row itself.
    std::string (*cell)(const ObservationRows& rows, std::size_t i);
    // A number that, within one table, is equal for equal cells (the pool numbers of the texts
    // the cell is made of), so a grid can measure a cell text once without making it for
    // every row; null for cells made of other values.
    std::uint64_t (*key)(const ObservationRows& rows, std::size_t i);
    std::string_view widthKey; // settings file, section Appearance
    std::int32_t defaultWidth; // twips
    SortKind sort;
    // For columns made from one quantity: the number the row sorts by, read from its values
    // (a trace just above 0), nullopt when it has none; null for columns sorted by their text.
    std::optional<double> (*number)(const ObservationRows& rows, std::size_t i);
};

// The twelve columns of the grid first, columns 0 to 11 as the settings file numbers them,
// then the optional ones.
inline constexpr std::size_t kColumnCount = 32;
extern const std::array<GridColumn, kColumnCount> kColumns;

// Which optional groups are switched on, indexed like kColumnGroupNames.
using ColumnChoice = std::array<bool, kColumnGroups>;

bool ColumnShown(const GridColumn& column, const ColumnChoice& choice);
// The columns shown for a choice, in table order: the twelve when nothing is switched on.
std::vector<std::size_t> ShownColumns(const ColumnChoice& choice);

// "number,country,position" (any order, any subset, blanks around names allowed) as a
// choice; nullopt for an unknown or empty name.
std::optional<ColumnChoice> ParseColumnChoice(std::string_view names);

// Every title and every cell of row i, for the given columns.
std::vector<std::string> ColumnTitles(const Catalog& catalog, std::span<const std::size_t> columns);
std::vector<std::string> RowCells(const ObservationRows& rows, std::size_t i, std::span<const std::size_t> columns);

// The number a cell sorts by. Absent ("-", "n.g.", empty text, no number at its start)
// sorts after every number in both directions.
struct CellNumber {
    bool present = false;
    double value = 0.0;
    int bias = 0; // -1 for "< x", +1 for "> x": next to x, on its side
};
CellNumber CellNumberOf(std::string_view cell);

// True when a text cell holds no value: empty, "-" or the catalog's not-reported text.
bool TextCellAbsent(std::string_view cell, std::string_view notReported);

// The rows 0..count-1 ordered by the cells cellOf(i) of one column: numbers as numbers,
// texts by textLess; absent cells last in both directions; rows with equal cells keep
// their order. Each distinct text is compared once, so large tables sort quickly.
// The rows ordered by the numbers of a column made from values: absent numbers last in both
// directions, equal numbers in their order.
std::vector<std::uint32_t> SortedRowsByNumber(std::size_t count,
                                              const std::function<std::optional<double>(std::size_t)>& numberOf,
                                              bool descending);

std::vector<std::uint32_t> SortedRows(std::size_t count, const std::function<std::string(std::size_t)>& cellOf,
                                      SortKind kind, bool descending,
                                      const std::function<bool(const std::string&, const std::string&)>& textLess,
                                      std::string_view notReported);

// True when the text contains the part, ignoring letter case (ASCII and Latin-1 letters)
// and the spelling of the German letters: both sides read ä, ö, ü as ae, oe, ue and ß (or
// its capital) as ss, so "münchen" finds "Muenchen" and "muenchen" finds "München".
// Surrounding blanks of the part do not count.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

// True when the station name or number of row i contains the text, ignoring letter case
// (ASCII and the German umlauts). An empty text matches every row.
bool RowMatchesFilter(const ObservationRows& rows, std::size_t i, std::string_view text);

} // namespace brisowell
