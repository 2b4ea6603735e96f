#pragma once

#include "core/decoding/observation_table.h"

#include <string>

namespace brisowell {

// Degrees as whole degrees and minutes: 8.5 -> "8 30 E", -0.25 -> "0 15 W", 47.999 -> "47 60 N".
// The degrees are truncated toward zero and the minutes rounded afterwards, so 60 minutes occur.
std::string LatText(float degrees);
std::string LonText(float degrees);

// The details of one station: nine lines, each introduced by CR LF. Fixed German labels;
// the stored texts appear as they are ("-" for an absent value).
std::string StationInfoText(const Observation& row);

// The rest of what the report of row i says, after those nine lines: dew point, clouds,
// present weather, wind direction, gust, pressure with its tendency, and every quantity of
// the optional columns (precipitation, extremes, station pressure, sunshine, clouds, past
// weather, ground), a line "title: text" each in the table's language, each after a line
// break; values the report does not have are left out. Empty without a catalog.
std::string StationValueLines(const ObservationRows& rows, std::size_t i);

// The row of the station under the mouse at (x, y) = (longitude, latitude): a row matches
// within 0.2 deg of longitude and 0.1 deg of latitude, bounds excluded; the last match wins.
// 1-based row number, 0 when none matches. Rows without coordinates never match.
int StationAt(const ObservationTable& table, float x, float y);

// The position text under the mouse: "8 30 E, 47 15 N", followed by the station's details
// when a station matches.
std::string PositionInfoText(const ObservationTable& table, float x, float y);

} // namespace brisowell
