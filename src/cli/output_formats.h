#pragma once

#include "core/decoding/decoding_run.h"
#include "core/decoding/grid_columns.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisowell::cli {

// Text for the terminal: every control character but tab and line feed (C0, DEL and the
// C1 range U+0080-U+009F) becomes a blank, so no file can steer the terminal.
std::string TerminalText(std::string_view text);

// A message for standard error that mentions files: every mention of one of the paths shown
// through EscapedName (so a name's control characters and bytes that are no UTF-8 are seen as
// escapes), the rest as TerminalText. Longer paths are matched first.
std::string TerminalTextNaming(std::string_view text, std::vector<std::string_view> paths);

// "PATH: message" for a fault of one file, or the message alone when it names the path
// itself; the path shown escaped either way.
std::string NamedFault(std::string_view path, std::string_view message);

// One TSV field: tab, CR and LF would split the row or the field, so they become blanks,
// like every other control character.
std::string TsvField(std::string_view cell);

// One CSV field per RFC 4180: inside double quotes, with quotes doubled, when it holds a
// comma, a quote, CR or LF; other control characters become blanks.
std::string CsvField(std::string_view cell);

// The columns written: the grid's twelve, the optional ones chosen (--columns), and before
// them any columns of the same text in every row (title, text), such as a time when the
// rows of several files follow one another.
struct OutputColumns {
    ColumnChoice choice{};
    std::vector<std::pair<std::string, std::string>> leading;
};

// The grid's clip text with rows joined by line feeds: title row, then every row the
// grid shows (superseded rows left out). Written row by row.
void WriteTsv(std::ostream& out, const DecodeResult& result, const Catalog& catalog,
              const OutputColumns& columns = {});

// The same rows as comma-separated values, records ending in CR LF (RFC 4180).
void WriteCsv(std::ostream& out, const DecodeResult& result, const Catalog& catalog,
              const OutputColumns& columns = {});

// Every row of the observation table under its column names (ObsDateTime first), with a
// visible flag and the grid texts of the columns written (and the country when that column is
// chosen); ObsDateTime and ObsCount at the top. Written row by row.
void WriteJson(std::ostream& out, const DecodeResult& result, const OutputColumns& columns = {});

// The same documents in parts, for rows that come in batches: the title row is written
// by WriteTsv/WriteCsv with the first batch, the later batches' rows by these.
void WriteTsvRows(std::ostream& out, const DecodeResult& result, const OutputColumns& columns = {});
void WriteCsvRows(std::ostream& out, const DecodeResult& result, const OutputColumns& columns = {});
// WriteJson in parts: the head (time, ObsCount, caption), the rows of a batch after
// rowsBefore rows already written, the end.
void WriteJsonHead(std::ostream& out, const DecodeResult& result);
void WriteJsonRows(std::ostream& out, const DecodeResult& result, std::size_t rowsBefore,
                   const OutputColumns& columns = {});
void WriteJsonTail(std::ostream& out, bool anyRows);

// "2008-12-01T12:00:00Z": the observation time in the JSON rows and the first column of a series.
std::string IsoTime(const DateTime& t);

// Row i as one JSON object: ObsDateTime, the table's columns, visible, cells. indent -1 gives
// one line (jsonl), 2 the layout of WriteJson.
std::string JsonRow(const DecodeResult& result, std::size_t i, int indent, const ColumnChoice& choice = {});
// Row i as it stands in the "rows" array of a document: dumped with an indent of 2, every line
// after its first indented by four more.
std::string NestedJsonRow(const DecodeResult& result, std::size_t i, const ColumnChoice& choice);

// Tables of several files in one output: the title row and the rows behind a first field
// "time" holding the observation time of each row's file.
inline constexpr std::string_view kSeriesTimeTitle = "time";
enum class SeriesFormat { Tsv, Csv };
void WriteSeriesTitle(std::ostream& out, const Catalog& catalog, SeriesFormat format, const ColumnChoice& choice = {});
void WriteSeriesRows(std::ostream& out, const DecodeResult& result, SeriesFormat format,
                     const ColumnChoice& choice = {});

std::string FormatTsv(const DecodeResult& result, const Catalog& catalog, const OutputColumns& columns = {});
std::string FormatCsv(const DecodeResult& result, const Catalog& catalog, const OutputColumns& columns = {});
std::string FormatJson(const DecodeResult& result, const OutputColumns& columns = {});

// A report's values as the "values" object of a JSON row: quantities by their ecCodes names,
// absent ones left out, not reported ones null. Shared by every reader of reports.
nlohmann::ordered_json ValuesObject(const ReportValues& values);

} // namespace brisowell::cli
