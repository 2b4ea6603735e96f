#pragma once

#include "cli/archive_input.h"
#include "cli/bufr_workers.h"

#include "core/common/date_time.h"
#include "core/decoding/decoding_run.h"
#include "core/decoding/grid_columns.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell::cli {

enum class OutputFormat { Tsv, Csv, Json, Jsonl };

struct ArchiveRequest {
    std::vector<std::string> arguments; // files and folders as given
    OutputFormat format = OutputFormat::Tsv;
    std::vector<long> stationNumbers;   // empty: every station
    std::optional<DateTime> from;       // observation times, both ends included
    std::optional<DateTime> to;
    unsigned jobs = 1;                  // files decoded at once
    ColumnChoice columns{};             // optional columns written (--columns)
    // The selection and the reference data; the file fields are filled per file.
    DecodeInput decoding;
    // Tells BUFR files and their time (see CollectBulletinFiles); unset: bulletins only.
    ValuesFileTime valuesFileTime;
    // The command that starts a BUFR worker process (bufr_workers.h). With it and more than
    // one job, BUFR files are read by workers; otherwise by valuesFileTime and valuesFile here.
    std::vector<std::string> bufrWorker;
};

// The files of a request within its time range, in observation-time order. Files and
// folders that give no input are named on err; exitCode is set when there is nothing to
// decode (kExitFault after such faults, else kExitNoReports with the message said).
struct ArchiveFiles {
    CollectedInputs inputs;
    bool faults = false;
    std::optional<int> exitCode;
};
ArchiveFiles SelectArchiveFiles(const ArchiveRequest& request, std::ostream& err);

// The request with its BUFR files read by `workers`, which are made for it when it has a
// worker command and more than one job (they must outlive the request returned); otherwise
// the request as it is.
ArchiveRequest WithBufrWorkers(const ArchiveRequest& request, std::optional<BufrWorkers>& workers);

// The damaged messages of a BUFR file as texts for standard error, each naming the file and
// the message (the first ones, then a line for the rest).
using DamagedMessages = std::vector<std::string>;

// The decoding input of one file of the request: its selection, and only the reports of the
// chosen stations (--station). With `damaged`, the damaged messages of a BUFR file read
// through it are kept there.
DecodeInput ArchiveDecodeInput(const ArchiveRequest& request, DamagedMessages* damaged = nullptr);

// Throws when the output could not be written (a full disk, a closed pipe), saying so in the
// catalog's language.
void CheckWritten(std::ostream& out, const Catalog& catalog);

// The names searched for in folders, said after "no bulletin file" when a folder was searched.
inline constexpr std::string_view kSearchedNames = " (*_syn.wmo, *.bufr, *.bin)";

// Decodes the bulletin files of the request and writes their rows in observation-time order,
// then argument order, the rows of each file as its own run gives them. One file argument
// writes the single-file layouts; several files or a folder write a series (a first column
// "time", one JSON document over all files). A file that cannot be read or decoded is named
// on err and the others are still written. Returns the exit status: 0, 2 after any fault,
// 3 when no file gave reports.
int RunArchive(const ArchiveRequest& request, std::ostream& out, std::ostream& err);

} // namespace brisowell::cli
