#pragma once

#include "cli/archive_run.h"
#include "core/reference/station_directory.h"
#include "core/summaries/daily_summary.h"

#include <iosfwd>
#include <vector>

namespace brisowell::cli {

// The daily summaries as a table, one row per station and day: tsv and csv under titles in
// the language (German or English) with the flags as texts of that language, json and jsonl
// under fixed English keys with the flags as fixed English words. Numbers have one decimal
// (a point), a value the day does not give is an empty field or null. The station's name
// comes from the station list; a station it lacks is named by its number.
void WriteDailySummaries(std::ostream& out, const std::vector<DailySummary>& days, OutputFormat format,
                         bool german, const StationDirectory& stations);

} // namespace brisowell::cli
