/*
 * Builds one station's time series out of many files. HistoryFiles picks the files of a period and
 * sorts them; ReadStationHistory has each one decoded by readOne and merges the results into a
 * single StationHistory. An exception while reading becomes a fault text, so a bad file does not
 * end the run. The merge compares a report only with the last point added, so it depends on the
 * files being in time order.
 */
#include "core/history/station_history.h"

#include "core/common/input_file.h"
#include "core/common/ordered_parallel.h"
#include "core/common/numbers.h"

#include <algorithm>
#include <exception>

namespace brisowell {
namespace {

// A non-empty fault makes the merge drop the point, even if a row had already filled it.
struct FileReport {
    HistoryPoint point;
    std::string stationNo;
    std::string stationName;
    std::string fault;
};

FileReport readOne(const HistoryRequest& request, const BulletinInput& file)
{
    FileReport out;
    out.point.time = file.time;
    try {
        const FileBytes bytes = readFileBytes(file.path, InputKind::Bulletin);
        // A copy per file, so that parallel calls set their own fields and leave the shared
        // request alone.
        DecodeInput in = request.decoding;
        in.fileBytes = bytes;
        in.filePath = file.path;
        in.withCells = false;
        in.progress = nullptr;
        const long wanted = request.stationNumber;
        in.keptStations = {wanted};
        in.visibleOnly = true; // of several reports in the file, the one the table shows
        in.valueRows = [&out](const ValuesRow& row) {
            out.point.reported = true;
            out.point.values = row.values;
            out.stationNo = std::string(row.stationNo);
            out.stationName = std::string(row.stationName);
        };
        ReadData(in); // a file without reports of the selection is a time without a report
    } catch (const std::exception& e) {
        // Named by its path once: most faults of a file name it themselves.
        std::string text = request.decoding.catalog ? FaultText(e, *request.decoding.catalog) : e.what();
        out.fault = text.find(file.path) != std::string::npos ? std::move(text) : file.path + ": " + text;
    }
    return out;
}

} // namespace

StationHistory ReadStationHistory(const HistoryRequest& request)
{
    StationHistory history;
    history.stationNo = std::to_string(request.stationNumber);
    // Zero jobs count as one. The second lambda changes history without a lock, so its calls must
    // come one at a time and in file order.
    OrderedParallel(
        request.files.size(), std::max(1u, request.jobs),
        [&](std::size_t i) { return readOne(request, request.files[i]); },
        [&](std::size_t, FileReport report) {
            // An unreadable file adds no point, unlike a readable one without a report, which adds
            // an empty one.
            if (!report.fault.empty()) {
                history.faults.push_back(std::move(report.fault));
                return;
            }
            // Runs before the check for equal times, so a report dropped there can still supply
            // the name.
            if (report.point.reported && history.stationName.empty()) {
                history.stationNo = std::move(report.stationNo);
                history.stationName = std::move(report.stationName);
            }
            // Two files of one time (a bulletin and a BUFR file): one point, the first report.
            if (!history.points.empty() && history.points.back().time == report.point.time) {
                // An empty point gives way to a later file of the same time that has a report.
                if (!history.points.back().reported && report.point.reported)
                    history.points.back() = report.point;
                return;
            }
            history.points.push_back(report.point);
        });
    return history;
}

std::vector<BulletinInput> HistoryFiles(const std::vector<BulletinInput>& files, std::optional<DateTime> from,
                                        std::optional<DateTime> to)
{
    if (files.empty())
        return {};
    if (!from) {
        std::int64_t latest = files.front().time.secondsSinceEpoch;
        for (const BulletinInput& f : files)
            latest = std::max(latest, f.time.secondsSinceEpoch);
        // With the latest file at 11 January 12:00 the start is 1 January 12:00, whatever the end
        // given.
        from = DateTime{latest - kDefaultHistorySeconds};
    }
    std::vector<BulletinInput> chosen;
    for (const BulletinInput& f : files)
        if (f.time.secondsSinceEpoch >= from->secondsSinceEpoch &&
            (!to || f.time.secondsSinceEpoch <= to->secondsSinceEpoch))
            chosen.push_back(f);
    // Stability matters: files of equal time keep their given order, which decides whose report
    // the merge keeps.
    std::stable_sort(chosen.begin(), chosen.end(), [](const BulletinInput& a, const BulletinInput& b) {
        return a.time.secondsSinceEpoch < b.time.secondsSinceEpoch;
    });
    return chosen;
}

} // namespace brisowell
