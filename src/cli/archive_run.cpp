#include "cli/archive_run.h"

#include "cli/archive_input.h"
#include "cli/decode_command.h"
#include "cli/output_formats.h"
#include "cli/piece_stream.h"
#include "core/common/error.h"
#include "core/common/input_file.h"
#include "core/common/ordered_parallel.h"
#include "core/common/text.h"
#include "core/decoding/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

namespace brisowell::cli {
namespace {

// What one file gave besides its rows: how many it wrote, or why it gave none.
struct FileOutcome {
    std::size_t rows = 0;
    std::string fault;   // unreadable or damaged
    std::string warning; // no reports of the selection
};

// Only the rows of the chosen stations, each with its visible flag as the whole file gave it:
// a superseded report stays superseded, as both reports have the same station number.
void keepStations(DecodeResult& result, const std::vector<long>& numbers)
{
    if (numbers.empty())
        return;
    const ObservationRows& rows = result.table.rows;
    ObservationRows kept;
    std::vector<bool> visible;
    std::vector<GridRow> cells;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int64_t number = WholeNumber(rows.stationNo(i));
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            continue;
        kept.push_back(rows[i]);
        visible.push_back(result.RowVisible[i]);
        if (i < result.cells.size())
            cells.push_back(result.cells[i]);
    }
    result.table.ObsCount = static_cast<std::int32_t>(kept.size());
    result.table.rows = std::move(kept);
    result.RowVisible = std::move(visible);
    result.cells = std::move(cells);
}

std::size_t visibleCount(const DecodeResult& result)
{
    return static_cast<std::size_t>(std::count(result.RowVisible.begin(), result.RowVisible.end(), true));
}

// The file's part of the output, written row by row as it is made (on the decoding thread,
// so that the writer only copies bytes): the text of a row exists only until its piece is
// handed on.
void writeRows(std::ostream& out, const DecodeResult& result, OutputFormat format, bool series,
               const Catalog& catalog, const ColumnChoice& choice)
{
    if (format == OutputFormat::Jsonl) {
        for (std::size_t i = 0; i < result.table.rows.size() && out; ++i)
            out << JsonRow(result, i, -1, choice) << '\n';
        return;
    }
    if (format == OutputFormat::Json && series) {
        // Rows joined as the document needs them; the writer puts the separator in front.
        for (std::size_t i = 0; i < result.table.rows.size() && out; ++i)
            out << (i ? ",\n    " : "") << NestedJsonRow(result, i, choice);
        return;
    }
    const OutputColumns columns{choice, {}};
    if (format == OutputFormat::Json)
        WriteJson(out, result, columns);
    else if (!series)
        format == OutputFormat::Csv ? WriteCsv(out, result, catalog, columns) : WriteTsv(out, result, catalog, columns);
    else
        WriteSeriesRows(out, result, format == OutputFormat::Csv ? SeriesFormat::Csv : SeriesFormat::Tsv, choice);
}

// Decodes one file and hands its output on in pieces through emit.
FileOutcome decodeFile(const ArchiveRequest& request, const std::string& path, bool series,
                       const PieceBuffer::Emit& emit)
{
    FileOutcome outcome;
    try {
        DecodeInput input = request.decoding;
        input.withCells = false; // made row by row while writing
        DecodeResult result;
        {
            const std::string bytes = readWholeFile(path, InputKind::Bulletin);
            input.fileBytes = bytes;
            input.filePath = path;
            result = ReadData(input);
        }
        if (result.outcome != DecodeOutcome::Decoded) {
            outcome.warning = result.warning;
            return outcome;
        }
        keepStations(result, request.stationNumbers);
        outcome.rows = request.format == OutputFormat::Json || request.format == OutputFormat::Jsonl
                           ? result.table.rows.size()
                           : visibleCount(result);
        PieceBuffer pieces(emit);
        std::ostream out(&pieces);
        writeRows(out, result, request.format, series, *request.decoding.catalog, request.columns);
        out.flush();
    } catch (const std::exception& e) {
        outcome = FileOutcome{};
        outcome.fault = e.what();
    }
    return outcome;
}

bool inRange(const ArchiveRequest& request, const DateTime& time)
{
    return (!request.from || time.secondsSinceEpoch >= request.from->secondsSinceEpoch)
           && (!request.to || time.secondsSinceEpoch <= request.to->secondsSinceEpoch);
}

void checkWritten(std::ostream& out)
{
    // A full disk or a closed pipe must not pass for a complete table.
    if (!out)
        throw CoreError(std::string("Cannot write the output: ") + (errno ? std::strerror(errno) : "write error"));
}

} // namespace

int RunArchive(const ArchiveRequest& request, std::ostream& out, std::ostream& err)
{
    CollectedInputs inputs = CollectBulletinFiles(request.arguments, *request.decoding.catalog, request.valuesFileTime);
    const bool series = inputs.series;
    bool faults = false;
    for (const InputFault& fault : inputs.faults) {
        err << "brisowell-decode: " << NamedFault(fault.path, fault.message) << "\n";
        faults = true;
    }
    std::erase_if(inputs.files, [&](const BulletinInput& f) { return !inRange(request, f.time); });
    if (inputs.files.empty()) {
        if (faults) // the faults named above say why
            return kExitFault;
        err << "brisowell-decode: no bulletin file" << (request.from || request.to ? " in the time range" : "")
            << (series ? " (*_syn.wmo, *.bufr, *.bin)" : "") << "\n";
        return kExitNoReports;
    }

    errno = 0;
    std::size_t rowsWritten = 0;
    bool anyDecoded = false;
    std::string lastWarning;
    // The head of a series comes with the first file that decodes: when none does, as for a
    // single file, nothing is written.
    auto writeHead = [&] {
        if (series && (request.format == OutputFormat::Tsv || request.format == OutputFormat::Csv))
            WriteSeriesTitle(out, *request.decoding.catalog,
                             request.format == OutputFormat::Csv ? SeriesFormat::Csv : SeriesFormat::Tsv,
                             request.columns);
        if (series && request.format == OutputFormat::Json)
            out << "{\n  \"rows\": [";
    };

    // A file's pieces are written as they come; the head of the output goes before the first
    // piece of the first file that decodes, the JSON separator before each file's first row.
    std::size_t piecesOfFile = static_cast<std::size_t>(-1);
    bool fileStarted = false;
    bool jsonRowsWritten = false; // a file that fails half-way still had its rows written
    // A few pieces of each file wait for their turn; the rest is made when it comes.
    constexpr std::size_t kPiecesWaiting = 16;
    OrderedParallelPieces<std::string>(
        inputs.files.size(), request.jobs, kPiecesWaiting,
        [&](std::size_t i, const PieceBuffer::Emit& emit) {
            return decodeFile(request, inputs.files[i].path, series, emit);
        },
        [&](std::size_t i, std::string piece) {
            if (piecesOfFile != i) {
                piecesOfFile = i;
                fileStarted = false;
            }
            if (!fileStarted) {
                fileStarted = true;
                if (!anyDecoded)
                    writeHead();
                anyDecoded = true;
                if (series && request.format == OutputFormat::Json)
                    out << (jsonRowsWritten ? ",\n    " : "\n    ");
                jsonRowsWritten = true;
            }
            out << piece;
            checkWritten(out);
        },
        [&](std::size_t i, FileOutcome outcome) {
            const std::string& path = inputs.files[i].path;
            if (!outcome.fault.empty()) {
                faults = true;
                err << "brisowell-decode: "
                    << (series ? NamedFault(path, outcome.fault) : TerminalTextNaming(outcome.fault, {path})) << "\n";
                return;
            }
            if (!outcome.warning.empty()) {
                if (series)
                    err << "brisowell-decode: " << EscapedName(path) << ": " << TerminalText(outcome.warning) << "\n";
                lastWarning = outcome.warning;
                return;
            }
            if (!anyDecoded)
                writeHead();
            anyDecoded = true;
            rowsWritten += outcome.rows;
            checkWritten(out);
        });

    if (anyDecoded && series && request.format == OutputFormat::Json)
        out << (jsonRowsWritten ? "\n  ],\n" : "],\n") << "  \"ObsCount\": " << rowsWritten << "\n}\n";
    out.flush();
    checkWritten(out);
    if (faults)
        return kExitFault;
    if (!anyDecoded) {
        if (!series)
            err << TerminalText(lastWarning) << "\n";
        return kExitNoReports;
    }
    return kExitOk;
}

} // namespace brisowell::cli
