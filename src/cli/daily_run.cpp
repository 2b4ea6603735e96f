/*
 * Turns the selected archive files into a table of daily summaries and an exit code. Decoding jobs
 * read the files and pass their reports on in pieces, which are added to one shared set of
 * summaries; each file then closes with an outcome whose faults and warnings go to the error
 * stream. The days are computed once all files are through, then checked for the requested
 * stations and written.
 */
#include "cli/daily_run.h"
#include "cli/archive_run.h"

#include "cli/daily_output.h"
#include "cli/decode_command.h"
#include "cli/output_formats.h"
#include "core/common/input_file.h"
#include "core/common/text.h"
#include "core/common/ordered_parallel.h"
#include "core/common/numbers.h"
#include "core/summaries/daily_summary.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>

namespace brisowell::cli {
namespace {

// One report as the summaries need it, handed from a decoding thread to the one that sums.
struct DailyInput {
    std::string station; // five digits stay within the string's own bytes
    DateTime time;
    DailyReading reading;
};
using DailyPiece = std::vector<DailyInput>;

// What is left to tell once a file's pieces are handed over. An empty fault and warning mean there
// is nothing to report.
struct FileOutcome {
    std::string fault;
    std::string warning;
    DamagedMessages damaged; // of a BUFR file whose other messages were read
};

// Exceptions derived from std::exception become the outcome's fault, so one unreadable file does
// not stop the others.
FileOutcome decodeFile(const ArchiveRequest& request, const std::string& path,
                       const std::function<bool(DailyPiece&&)>& emit)
{
    FileOutcome outcome;
    try {
        DecodeInput input = ArchiveDecodeInput(request, &outcome.damaged);
        input.visibleOnly = true;
        // The summaries read values, no cell is shown: the reports come one by one, in
        // pieces handed to the thread that sums.
        DailyPiece piece;
        constexpr std::size_t kPieceReports = 2048;
        input.valueRows = [&](const ValuesRow& row) {
            piece.push_back({std::string(row.stationNo), row.time, DailyReadingOf(row.values)});
            // Bounds what a file holds in memory: 5000 reports go out as two pieces of 2048 and a
            // last one of 904, sent after ReadData returns.
            if (piece.size() == kPieceReports) {
                emit(std::move(piece));
                // The moved-from vector is replaced by a new one, which needs its capacity
                // reserved again.
                piece = DailyPiece{};
                piece.reserve(kPieceReports);
            }
        };
        piece.reserve(kPieceReports);
        const FileBytes bytes = readFileBytes(path, InputKind::Bulletin);
        input.fileBytes = bytes;
        input.filePath = path;
        const DecodeResult result = ReadData(input);
        // A report count that is an exact multiple of the piece size leaves nothing here, and no
        // empty piece is sent.
        if (!piece.empty())
            emit(std::move(piece));
        if (result.outcome != DecodeOutcome::Decoded)
            outcome.warning = result.warning;
    } catch (const std::exception& e) {
        // Pieces emitted before the exception are not taken back, while the unsent rest is
        // dropped: a failure after 3000 reports leaves 2048 handed over.
        outcome.fault = FaultText(e, *request.decoding.catalog);
    }
    return outcome;
}

} // namespace

// Faults do not hold back the table: the days that could be summed are written, and the exit code
// still tells of the fault.
int RunDaily(const ArchiveRequest& given, bool german, std::ostream& out, std::ostream& err)
{
    // Declared before the request made with it, so it is destroyed after that request.
    std::optional<BufrWorkers> workers;
    const ArchiveRequest request = WithBufrWorkers(given, workers);
    ArchiveFiles selected = SelectArchiveFiles(request, err);
    if (selected.exitCode)
        return *selected.exitCode;
    const CollectedInputs& inputs = selected.inputs;
    bool faults = selected.faults;
    std::string lastWarning;

    DailySummaries summaries;
    constexpr std::size_t kPiecesWaiting = 16;
    OrderedParallelPieces<DailyPiece>(
        inputs.files.size(), request.jobs, kPiecesWaiting,
        [&](std::size_t i, const std::function<bool(DailyPiece&&)>& emit) {
            return decodeFile(request, inputs.files[i].path, emit);
        },
        // In file order, so that of two reports of one station and hour the first file's counts.
        [&](std::size_t, DailyPiece piece) {
            for (const DailyInput& report : piece)
                summaries.add(report.station, report.time, report.reading);
        },
        [&](std::size_t i, FileOutcome outcome) {
            const std::string& path = inputs.files[i].path;
            for (const std::string& message : outcome.damaged)
                err << "brisowell-decode: " << TerminalTextNaming(message, {path}) << "\n";
            // Damaged messages make the run end with the fault code even though the file's other
            // reports are summed.
            faults = faults || !outcome.damaged.empty();
            if (!outcome.fault.empty()) {
                faults = true;
                err << "brisowell-decode: " << NamedFault(path, outcome.fault) << "\n";
            } else if (!outcome.warning.empty()) {
                // In a series each warning is printed with its file's name; otherwise it is kept
                // and shown only if no day results.
                if (inputs.series)
                    err << "brisowell-decode: " << EscapedName(path) << ": " << TerminalText(outcome.warning) << "\n";
                lastWarning = outcome.warning;
            }
        });

    const std::vector<DailySummary> days = summaries.summaries();
    bool stationMissing = false;
    for (const long number : request.stationNumbers) {
        const bool found = std::any_of(days.begin(), days.end(),
                                       [&](const DailySummary& s) { return WholeNumber(s.station) == number; });
        if (!found) {
            stationMissing = true;
            char text[8];
            // Pads with leading zeros, so 1001 is named as 01001.
            std::snprintf(text, sizeof text, "%05ld", number);
            const CatalogTools& t = request.decoding.catalog->tools;
            err << "brisowell-decode: "
                << FormatMessage(request.from || request.to ? t.msgNoReportsOfStationInRange : t.msgNoReportsOfStation,
                                 {text})
                << "\n";
        }
    }
    // With no days at all, a fault outranks the plain "no reports" code. The kept warning is
    // printed only when no missing station was named, since that message already explains the
    // empty result.
    if (days.empty()) {
        if (faults)
            return kExitFault;
        if (!stationMissing && !inputs.series && !lastWarning.empty())
            err << TerminalText(lastWarning) << "\n";
        return kExitNoReports;
    }
    // Clears what earlier file reading may have left, so that an error number found after the
    // writing is not a stale one.
    errno = 0;
    WriteDailySummaries(out, days, request.format, german, *request.decoding.stations);
    // Buffered output can fail as late as the flush, so it has to come before the check.
    out.flush();
    CheckWritten(out, *request.decoding.catalog);
    return faults ? kExitFault : kExitOk;
}

} // namespace brisowell::cli
