#include "cli/archive_run.h"

#include "cli/archive_input.h"
#include "cli/bufr_workers.h"
#include "cli/decode_command.h"
#include "cli/output_formats.h"
#include "cli/piece_stream.h"
#include "core/common/error.h"
#include "core/common/input_file.h"
#include "core/common/ordered_parallel.h"
#include "core/common/text.h"
#include "core/common/numbers.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

namespace brisowell::cli {
namespace {

// What one file gave besides its rows: how many it wrote, or why it gave none.
struct FileOutcome {
    std::size_t rows = 0;
    std::string fault;   // unreadable or damaged
    std::string warning; // no reports of the selection
    DamagedMessages damaged; // of a BUFR file whose other messages gave the rows
};

std::size_t visibleCount(const DecodeResult& result)
{
    return static_cast<std::size_t>(std::count(result.RowVisible.begin(), result.RowVisible.end(), true));
}

// One file's rows, written batch by batch as the decoder hands them on (on the decoding
// thread, so that the ordered writer only copies bytes): the first row is out while the rest
// of the file is still being decoded, and no batch outlives its writing.
class FileWriter {
public:
    FileWriter(std::ostream& out, OutputFormat format, bool series, const Catalog& catalog, const ColumnChoice& choice)
        : m_out(out), m_format(format), m_series(series), m_catalog(catalog), m_choice(choice)
    {
    }

    bool allRows() const { return m_format == OutputFormat::Json || m_format == OutputFormat::Jsonl; }

    void batch(const DecodeResult& result)
    {
        const bool first = !m_started;
        m_started = true;
        const std::size_t before = m_rows;
        m_rows += allRows() ? result.table.rows.size() : visibleCount(result);
        if (m_format == OutputFormat::Jsonl) {
            for (std::size_t i = 0; i < result.table.rows.size() && m_out; ++i)
                m_out << JsonRow(result, i, -1, m_choice) << '\n';
            return;
        }
        if (m_format == OutputFormat::Json && m_series) {
            // Rows joined as the document needs them; the writer puts the separator before
            // the file's first row.
            for (std::size_t i = 0; i < result.table.rows.size() && m_out; ++i)
                m_out << (before + i ? ",\n    " : "") << NestedJsonRow(result, i, m_choice);
            return;
        }
        const OutputColumns columns{m_choice, {}};
        if (m_format == OutputFormat::Json) {
            if (first)
                WriteJsonHead(m_out, result);
            WriteJsonRows(m_out, result, before, columns);
        } else if (m_series) {
            WriteSeriesRows(m_out, result, m_format == OutputFormat::Csv ? SeriesFormat::Csv : SeriesFormat::Tsv,
                            m_choice);
        } else if (m_format == OutputFormat::Csv) {
            first ? WriteCsv(m_out, result, m_catalog, columns) : WriteCsvRows(m_out, result, columns);
        } else {
            first ? WriteTsv(m_out, result, m_catalog, columns) : WriteTsvRows(m_out, result, columns);
        }
    }

    // After the last batch.
    void end()
    {
        if (m_started && m_format == OutputFormat::Json && !m_series)
            WriteJsonTail(m_out, m_rows > 0);
    }

    std::size_t rows() const { return m_rows; }

private:
    std::ostream& m_out;
    OutputFormat m_format;
    bool m_series;
    const Catalog& m_catalog;
    const ColumnChoice& m_choice;
    bool m_started = false;
    std::size_t m_rows = 0;
};

// Decodes one file and hands its output on in pieces through emit.
FileOutcome decodeFile(const ArchiveRequest& request, const std::string& path, bool series,
                       const PieceBuffer::Emit& emit)
{
    FileOutcome outcome;
    try {
        PieceBuffer pieces(emit);
        std::ostream out(&pieces);
        FileWriter writer(out, request.format, series, *request.decoding.catalog, request.columns);
        DecodeInput input = ArchiveDecodeInput(request, &outcome.damaged);
        input.visibleOnly = !writer.allRows();
        input.batches = [&](const DecodeResult& batch) { writer.batch(batch); };
        DecodeResult result;
        {
            const FileBytes bytes = readFileBytes(path, InputKind::Bulletin);
            input.fileBytes = bytes;
            input.filePath = path;
            result = ReadData(input);
        }
        if (result.outcome != DecodeOutcome::Decoded) {
            outcome.warning = result.warning;
            return outcome;
        }
        writer.end();
        out.flush();
        outcome.rows = writer.rows();
    } catch (const std::exception& e) {
        outcome = FileOutcome{};
        outcome.fault = FaultText(e, *request.decoding.catalog);
    }
    return outcome;
}

bool inRange(const ArchiveRequest& request, const DateTime& time)
{
    return (!request.from || time.secondsSinceEpoch >= request.from->secondsSinceEpoch)
           && (!request.to || time.secondsSinceEpoch <= request.to->secondsSinceEpoch);
}

} // namespace

void CheckWritten(std::ostream& out, const Catalog& catalog)
{
    // A full disk or a closed pipe must not pass for a complete table.
    if (!out)
        throw CoreError(FormatMessage(catalog.tools.msgOutputNotWritten,
                                      {errno ? SystemErrorText(errno, catalog.faults) : catalog.tools.msgWriteError}));
}

DecodeInput ArchiveDecodeInput(const ArchiveRequest& request, DamagedMessages* damaged)
{
    DecodeInput input = request.decoding;
    input.withCells = false; // made row by row while writing
    if (damaged && input.valuesFile) {
        input.valuesFile = [read = input.valuesFile, damaged, &catalog = *request.decoding.catalog](
                               std::string_view bytes, const std::string& path) {
            std::optional<ValuesFile> file = read(bytes, path);
            if (file) {
                for (const FaultDetail& fault : file->faults)
                    damaged->push_back(DescribeFault(fault, catalog.faults));
                if (file->faultCount > file->faults.size())
                    damaged->push_back(FormatMessage(catalog.tools.msgMoreDamagedMessages,
                                                     {std::to_string(file->faultCount - file->faults.size())}));
            }
            return file;
        };
    }
    if (!request.stationNumbers.empty()) {
        // A superseded report stays superseded: both reports have the same station number.
        input.keptStations = request.stationNumbers;
    }
    return input;
}

ArchiveFiles SelectArchiveFiles(const ArchiveRequest& request, std::ostream& err)
{
    ArchiveFiles selected;
    CollectedInputs& inputs = selected.inputs;
    inputs = CollectBulletinFiles(request.arguments, *request.decoding.catalog, request.valuesFileTime, request.jobs);
    for (const InputFault& fault : inputs.faults) {
        err << "brisowell-decode: " << NamedFault(fault.path, fault.message) << "\n";
        selected.faults = true;
    }
    std::erase_if(inputs.files, [&](const BulletinInput& f) { return !inRange(request, f.time); });
    if (inputs.files.empty()) {
        if (selected.faults) { // the faults named above say why
            selected.exitCode = kExitFault;
            return selected;
        }
        const CatalogTools& t = request.decoding.catalog->tools;
        err << "brisowell-decode: " << (request.from || request.to ? t.msgNoBulletinFileInRange : t.msgNoBulletinFile)
            << (inputs.series ? std::string(kSearchedNames) : "") << "\n";
        selected.exitCode = kExitNoReports;
    }
    return selected;
}

ArchiveRequest WithBufrWorkers(const ArchiveRequest& request, std::optional<BufrWorkers>& workers)
{
    ArchiveRequest run = request;
    if (request.jobs <= 1 || request.bufrWorker.empty() || !request.valuesFileTime || !request.decoding.valuesFile)
        return run;
    workers.emplace(request.bufrWorker, request.jobs);
    BufrWorkers& w = *workers;
    run.valuesFileTime = [&w](const std::string& path, std::optional<DateTime>& time) {
        return w.fileAndTime(path, time);
    };
    run.decoding.valuesFile = [&w](std::string_view bytes, const std::string& path) { return w.valuesFile(bytes, path); };
    return run;
}

int RunArchive(const ArchiveRequest& given, std::ostream& out, std::ostream& err)
{
    std::optional<BufrWorkers> workers;
    const ArchiveRequest request = WithBufrWorkers(given, workers);
    ArchiveFiles selected = SelectArchiveFiles(request, err);
    if (selected.exitCode)
        return *selected.exitCode;
    const CollectedInputs& inputs = selected.inputs;
    const bool series = inputs.series;
    bool faults = selected.faults;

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
            CheckWritten(out, *request.decoding.catalog);
        },
        [&](std::size_t i, FileOutcome outcome) {
            const std::string& path = inputs.files[i].path;
            for (const std::string& message : outcome.damaged)
                err << "brisowell-decode: " << TerminalTextNaming(message, {path}) << "\n";
            faults = faults || !outcome.damaged.empty();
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
            CheckWritten(out, *request.decoding.catalog);
        });

    if (anyDecoded && series && request.format == OutputFormat::Json)
        out << (jsonRowsWritten ? "\n  ],\n" : "],\n") << "  \"ObsCount\": " << rowsWritten << "\n}\n";
    out.flush();
    CheckWritten(out, *request.decoding.catalog);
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
