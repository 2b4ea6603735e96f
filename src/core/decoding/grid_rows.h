#pragma once

#include "core/decoding/observation_table.h"

#include <span>

namespace brisowell {

// The twelve cell texts of a report grid row, e.g. "8 / 5" for the wind and
// "1012.3, / 1.2" for pressure and tendency.
GridRow GridRowCells(const Observation& row);

// A speed cell: whole m/s, " / " and the Beaufort force (0 for a calm); a text that is no
// number ("-", not reported) stays as it is.
std::string SpeedCell(const std::string& speedText);

// The value a station number is compared by: "10384" and " 10384" are one station.
double StationNumberValue(std::string_view stationNo);

// Rows superseded by a later report of the same station number (read as a whole number)
// are false; of several reports of one station only the last stays visible.
std::vector<bool> VisibleRows(const ObservationRows& rows);

// One row of a clip text: its cells joined by tabs, after a line end (CR LF, which every
// program that takes pasted tables reads as one) unless it is the first row.
void AppendClipRow(std::string& text, std::span<const std::string> cells, bool first);

// A column title on one line, for copies and exports: "Wind- richtung" (laid out for two
// lines in a narrow title cell) becomes "Windrichtung", surrounding blanks go. English joins
// no words that way: with joinBrokenWords false, "Wind- direction" becomes "Wind direction".
std::string ClipTitle(std::string_view title, bool joinBrokenWords = true);


} // namespace brisowell
