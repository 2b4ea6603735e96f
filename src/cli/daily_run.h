#pragma once

#include "cli/archive_run.h"

#include <iosfwd>

namespace brisowell::cli {

// brisowell-decode --daily: decodes the request's files as an archive run does and writes one
// summary per station and UTC day (see core/summaries/daily_summary.h) in station, then day
// order. Of several reports of one station in a file only the one the table shows counts
// (a later report, such as a correction, replaces the earlier one); a BUFR file's reports
// count at the file's main observation time. A chosen station (--station) without reports is
// named on err. Returns 0, 2 after any fault, 3 when no day was summarized.
int RunDaily(const ArchiveRequest& request, bool german, std::ostream& out, std::ostream& err);

} // namespace brisowell::cli
