#include "cli/archive_run.h"

#include "cli/archive_input.h"
#include "cli/decode_command.h"
#include "cli/output_formats.h"
#include "core/common/error.h"
#include "core/common/input_file.h"
#include "core/common/ordered_parallel.h"
#include "core/decoding/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <sstream>

namespace brisowell::cli {
namespace {

// What one file gave: its part of the output, or why it gave nothing.
struct FileOutcome {
    std::string text;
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

// The file's part of the output, made on the decoding thread so that the writer only copies bytes.
std::string formatRows(const DecodeResult& result, OutputFormat format, bool series, const Catalog& catalog,
                       const ColumnChoice& choice)
{
    if (format == OutputFormat::Jsonl) {
        std::string text;
        for (std::size_t i = 0; i < result.table.rows.size(); ++i) {
            text += JsonRow(result, i, -1, choice);
            text.push_back('\n');
        }
        return text;
    }
    if (format == OutputFormat::Json && series) {
        // Rows joined as the document needs them; the writer puts the separator in front.
        std::string text;
        for (std::size_t i = 0; i < result.table.rows.size(); ++i) {
            if (i)
                text += ",\n    ";
            text += NestedJsonRow(result, i, choice);
        }
        return text;
    }
    std::ostringstream out;
    const OutputColumns columns{choice, {}};
    if (format == OutputFormat::Json)
        WriteJson(out, result, columns);
    else if (!series)
        format == OutputFormat::Csv ? WriteCsv(out, result, catalog, columns) : WriteTsv(out, result, catalog, columns);
    else
        WriteSeriesRows(out, result, format == OutputFormat::Csv ? SeriesFormat::Csv : SeriesFormat::Tsv, choice);
    return std::move(out).str();
}

FileOutcome decodeFile(const ArchiveRequest& request, const std::string& path, bool series)
{
    FileOutcome outcome;
    try {
        DecodeInput input = request.decoding;
        input.withCells = false; // made row by row while formatting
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
        outcome.text = formatRows(result, request.format, series, *request.decoding.catalog, request.columns);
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

// "PATH: fault", without the path twice when the fault names it already.
std::string namedFault(const std::string& path, const std::string& fault)
{
    return fault.find(path) != std::string::npos ? fault : path + ": " + fault;
}

} // namespace

int RunArchive(const ArchiveRequest& request, std::ostream& out, std::ostream& err)
{
    CollectedInputs inputs = CollectBulletinFiles(request.arguments);
    const bool series = inputs.series;
    bool faults = false;
    for (const std::string& fault : inputs.faults) {
        err << "brisowell-decode: " << TerminalText(fault) << "\n";
        faults = true;
    }
    std::erase_if(inputs.files, [&](const BulletinInput& f) { return !inRange(request, f.time); });
    if (inputs.files.empty()) {
        err << "brisowell-decode: no bulletin file" << (request.from || request.to ? " in the time range" : "")
            << (series ? " (*_syn.wmo)" : "") << "\n";
        return faults ? kExitFault : kExitNoReports;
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

    OrderedParallel(
        inputs.files.size(), request.jobs,
        [&](std::size_t i) { return decodeFile(request, inputs.files[i].path, series); },
        [&](std::size_t i, FileOutcome outcome) {
            const std::string& path = inputs.files[i].path;
            if (!outcome.fault.empty()) {
                faults = true;
                err << "brisowell-decode: " << TerminalText(series ? namedFault(path, outcome.fault) : outcome.fault)
                    << "\n";
                return;
            }
            if (!outcome.warning.empty()) {
                if (series)
                    err << "brisowell-decode: " << TerminalText(path + ": " + outcome.warning) << "\n";
                lastWarning = outcome.warning;
                return;
            }
            if (!anyDecoded)
                writeHead();
            anyDecoded = true;
            if (series && request.format == OutputFormat::Json && !outcome.text.empty())
                out << (rowsWritten ? ",\n    " : "\n    ");
            out << outcome.text;
            rowsWritten += outcome.rows;
            checkWritten(out);
        });

    if (anyDecoded && series && request.format == OutputFormat::Json)
        out << (rowsWritten ? "\n  ],\n" : "],\n") << "  \"ObsCount\": " << rowsWritten << "\n}\n";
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
