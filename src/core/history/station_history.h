#pragma once

// One station's reports over many bulletin (or BUFR) files: what the station history
// window and `brisowell-decode --plot` draw. Each file is decoded for that one station only
// (its other reports are skipped by their station number before any is decoded), the files
// on several threads.

#include "core/decoding/bulletin_files.h"
#include "core/decoding/decoding_run.h"
#include "core/decoding/report_values.h"

#include <optional>
#include <string>
#include <vector>

namespace brisowell {

// One observation time: the file's, with the station's report from it when there was one
// (of several in a file, the one the table shows).
struct HistoryPoint {
    DateTime time;
    bool reported = false;
    ReportValues values;
};

struct StationHistory {
    std::string stationNo;   // as the table shows it
    std::string stationName; // empty when no file held a report of the station
    // One point per observation time of the files read, in time order: a time without a
    // report of the station is a point without values, a gap where it is drawn.
    std::vector<HistoryPoint> points;
    // Files that could not be read, as "path: why"; the others are still read.
    std::vector<std::string> faults;
};

struct HistoryRequest {
    std::vector<BulletinInput> files; // in time order, as CollectBulletinFiles gives them
    long stationNumber = 0;
    // Lists, catalog, the country selection and the values-file reader of the run; the
    // fields the history sets itself (bytes, path, station filter, value rows) are ignored.
    DecodeInput decoding;
    unsigned jobs = 2;
};

StationHistory ReadStationHistory(const HistoryRequest& request);

// The files from..to (inclusive); without from, the last ten days present: from the latest
// file's time back 240 hours.
std::vector<BulletinInput> HistoryFiles(const std::vector<BulletinInput>& files, std::optional<DateTime> from,
                                        std::optional<DateTime> to);
inline constexpr std::int64_t kDefaultHistorySeconds = 10 * 24 * 3600;

} // namespace brisowell
