/*
 * Writes a decoded table as TSV, CSV or JSON and cleans text for the terminal. TSV and CSV share
 * writeTitles and writeVisibleRows and differ only in separator, field function and line end; both
 * take their columns from the same OutputColumns, which keeps titles and cells aligned. They leave
 * out rows not marked visible, whereas JSON writes every row with a "visible" flag. A JSON
 * document is written as head, rows and tail, in that order, and the rows may come from several
 * calls. Control characters are found by controlAt throughout, then blanked or, in JSON, escaped.
 */
#include "cli/output_formats.h"

#include "core/common/text.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/report_values.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace brisowell::cli {
namespace {

// Length of the control character at text[i] (1 for C0 and DEL, 2 for a UTF-8 C1
// character), 0 when there is none.
std::size_t controlAt(std::string_view text, std::size_t i)
{
    // The index must lie inside the text. The cast keeps bytes from 0x80 on from comparing as
    // negative numbers.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F)
        return 1;
    // The bytes C2 80 to C2 9F encode U+0080 to U+009F. From C2 A0 on the characters are
    // printable, such as the degree sign C2 B0, and give 0, as does a C2 that ends the text.
    if (c == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return 2;
    }
    return 0;
}

// Copies the text with every control character for which keep() is false turned into a blank.
template <typename Keep>
std::string blankControls(std::string_view text, Keep keep)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = controlAt(text, i);
        // keep() is asked about one-byte characters only; a two-byte C1 character is always
        // replaced, and by a single blank, so the result can be shorter than the text.
        if (n == 0 || (n == 1 && keep(text[i]))) {
            out.push_back(text[i]);
            ++i;
        } else {
            out.push_back(' ');
            i += n;
        }
    }
    return out;
}

// Puts the separator between cells, not after the last one. The field function must deal with
// separators inside a cell, since nothing is checked here.
template <typename Cells, typename Field>
void writeRow(std::ostream& out, const Cells& cells, char separator, Field field, std::string_view end)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c)
            out.put(separator);
        out << field(cells[c]);
    }
    out << end;
}

// The texts of row i in the columns written, made from the table through the column model.
std::vector<std::string> cellsOf(const DecodeResult& result, std::size_t i, const OutputColumns& columns,
                                 const std::vector<std::size_t>& shown)
{
    // The leading cells come first, then the shown columns. writeTitles uses the same order, and a
    // change to one needs the same change to the other.
    std::vector<std::string> cells;
    cells.reserve(columns.leading.size() + shown.size());
    for (const auto& [title, text] : columns.leading)
        cells.push_back(text);
    for (const std::size_t c : shown)
        cells.push_back(kColumns[c].cell(result.table.rows, i));
    return cells;
}

// The field function is applied to titles as well, so a translated title containing a comma is
// quoted in CSV.
template <typename Field>
void writeTitles(std::ostream& out, const Catalog& catalog, char separator, Field field, std::string_view end,
                 const OutputColumns& columns)
{
    std::vector<std::string> titles;
    for (const auto& [title, text] : columns.leading)
        titles.push_back(title);
    for (std::string& title : ColumnTitles(catalog, ShownColumns(columns.choice)))
        titles.push_back(std::move(title));
    writeRow(out, titles, separator, field, end);
}

template <typename Field>
void writeVisibleRows(std::ostream& out, const DecodeResult& result, char separator, Field field,
                      std::string_view end, const OutputColumns& columns)
{
    const std::vector<std::size_t> shown = ShownColumns(columns.choice);
    // Stops as soon as the stream has failed, without reporting it; the caller has to check the
    // stream. RowVisible is read by row index and needs an entry for every row.
    for (std::size_t i = 0; i < result.table.rows.size() && out; ++i)
        if (result.RowVisible[i])
            writeRow(out, cellsOf(result, i, columns, shown), separator, field, end);
}

// A series: the observation time of the file in front of every row.
OutputColumns seriesColumns(const DecodeResult* result, const ColumnChoice& choice)
{
    // Without a result the time is left empty. That is enough for the title line, which uses only
    // the title of each leading pair.
    OutputColumns columns;
    columns.choice = choice;
    columns.leading.emplace_back(std::string(kSeriesTimeTitle), result ? IsoTime(result->ObsDateTime) : "");
    return columns;
}

// JSON text as nlohmann writes it, with DEL and the C1 characters, which it leaves raw,
// escaped as well. Outside strings JSON is plain ASCII, so every one of them is in a string.
std::string dumpJson(const nlohmann::ordered_json& value, int indent)
{
    // Invalid UTF-8 is replaced by U+FFFD instead of making dump throw. Other characters beyond
    // ASCII are written raw, not as escapes. An indent of -1 gives one line without layout.
    const std::string text = value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = controlAt(text, i);
        if (n == 0) {
            out.push_back(text[i++]);
            continue;
        }
        const unsigned code = n == 1 ? static_cast<unsigned char>(text[i]) : static_cast<unsigned char>(text[i + 1]);
        // dump has already escaped the C0 characters inside strings, so one found here belongs to
        // the layout and must stay.
        if (n == 1 && code != 0x7F) { // a line break or blank of the layout
            out.push_back(text[i++]);
            continue;
        }
        // The escape takes six characters and the terminating zero.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", code);
        out += escape;
        i += n;
    }
    return out;
}

// "PT6H", "PT10M": the period a quantity covers, as an ISO 8601 duration.
std::string isoPeriod(int minutes)
{
    // Full hours are written in hours, everything else in minutes: 360 gives PT6H, 90 gives PT90M.
    if (minutes % 60 == 0)
        return "PT" + std::to_string(minutes / 60) + "H";
    return "PT" + std::to_string(minutes) + "M";
}

// Indexed by the value of ReportCheck, so the order must follow the enum. The empty first name
// belongs to ReportCheck::None, for which rowObject writes null instead.
constexpr std::array<std::string_view, kReportChecks> kCheckNames = {
    "", "groupLength", "groupOrder", "repeatedStation", "contradiction",
};

// A quantity's name as ecCodes writes it: "#2#cloudType" for keys used more than once.
std::string quantityKey(const QuantityName& name)
{
    // Rank 0 marks a key that is written without a number.
    if (name.rank == 0)
        return std::string(name.key);
    return "#" + std::to_string(name.rank) + "#" + std::string(name.key);
}

// Builds the JSON for one quantity: null when not reported, otherwise an object with a code, a
// value or the name of a state, followed by its code table or its unit and period.
nlohmann::ordered_json quantityObject(Q q, const Quantity& v)
{
    if (v.state == ValueState::NotReported)
        return nullptr;
    nlohmann::ordered_json o;
    if (v.state == ValueState::Reported) {
        // Values are held in tenths. 120 is written as the integer 12 and 125 as 12.5; a code is
        // always written as an integer.
        if (v.unit == Unit::Code)
            o["code"] = v.tenths / 10;
        else if (v.tenths % 10 == 0)
            o["value"] = v.tenths / 10;
        else
            o["value"] = v.tenths / 10.0;
    } else {
        // Indexed by the value of ValueState; the names must keep the enum's order, and a new
        // state needs a name here.
        static constexpr std::array<std::string_view, 7> kStates = {
            "absent", "notReported", "reported", "variable", "trace", "notContinuous", "notMeasurable",
        };
        o["state"] = kStates[static_cast<std::size_t>(v.state)];
    }
    if (v.unit == Unit::Code) {
        char table[8]; // WMO numbers its code tables with four digits: "0200"
        // The remainder limits the number to four digits, which with a sign and the terminating
        // zero fit into the buffer.
        std::snprintf(table, sizeof table, "%04d", CodeTableOf(q, v) % 10000);
        o["codeTable"] = table;
    } else {
        if (v.unit != Unit::None)
            o["unit"] = UnitName(v.unit);
        // The detail is taken as minutes; zero or less means no period is written.
        if (v.detail > 0)
            o["period"] = isoPeriod(v.detail);
    }
    return o;
}

// The report's values by name: absent quantities left out, not reported ones null.
nlohmann::ordered_json valuesObject(const ReportValues& values)
{
    // Starts as an empty object, so a report without any present quantity gives {} and not null.
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < kQuantities; ++k) {
        const auto q = static_cast<Q>(k);
        if (values[q].present())
            o[quantityKey(NameOf(q))] = quantityObject(q, values[q]);
    }
    return o;
}

// ordered_json keeps the order of insertion, so the order of these assignments is the order of the
// keys in the output.
nlohmann::ordered_json rowObject(const DateTime& time, const Observation& r, bool visible,
                                 const std::vector<std::string>& cells, std::string_view country,
                                 const std::array<std::string, kReportChecks>& checkTexts)
{
    nlohmann::ordered_json row;
    row["ObsDateTime"] = IsoTime(time);
    row["ObsStationName"] = r.ObsStationName;
    row["ObsStationNo"] = r.ObsStationNo;
    row["ObsElevation"] = r.ObsElevation;
    row["ObsLat"] = r.ObsLat;
    row["ObsLon"] = r.ObsLon;
    row["ObsTemp"] = r.ObsTemp;
    row["ObsDewPoint"] = r.ObsDewPoint;
    row["ObsCloudBase"] = r.ObsCloudBase;
    row["ObsCloudCover"] = r.ObsCloudCover;
    row["ObsCloudCoverCode"] = r.ObsCloudCoverCode;
    row["ObsTendency"] = r.ObsTendency;
    row["ObsWindDir"] = r.ObsWindDir;
    row["ObsWindDirCode"] = r.ObsWindDirCode;
    row["ObsWeatherCode"] = r.ObsWeatherCode;
    row["ObsWindSpeed"] = r.ObsWindSpeed;
    row["ObsGust"] = r.ObsGust;
    row["ObsPressure"] = r.ObsPressure;
    row["ObsHumidity"] = r.ObsHumidity;
    row["ObsVisibility"] = r.ObsVisibility;
    row["ObsIx"] = r.ObsIx;
    row["ObsWeather"] = r.ObsWeather;
    row["ObsSnowDepth"] = r.ObsSnowDepth;
    // Without a country the key is missing altogether, unlike "check", which is always there and
    // may be null.
    if (!country.empty())
        row["country"] = country;
    row["visible"] = visible;
    row["cells"] = cells;
    row["values"] = valuesObject(r.values);
    row["rawGroups"] = r.rawGroups;
    if (r.values.check == ReportCheck::None) {
        row["check"] = nullptr;
    } else {
        const auto k = static_cast<std::size_t>(r.values.check);
        // nlohmann reads a list of pairs that each begin with a string as an object, so this gives
        // an object with the keys "code" and "reason".
        row["check"] = {{"code", kCheckNames[k]}, {"reason", checkTexts[k]}};
    }
    return row;
}

} // namespace

// Gives text like 2001-02-03T06:00:00Z. The Z is added without any conversion, so the time passed
// in must already be UTC.
std::string IsoTime(const DateTime& t)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year(), t.month(), t.day(), t.hour(),
                  t.minute(), t.second());
    return buf;
}

// Gives row i whether it is visible or not; i must be less than the number of rows. "cells"
// follows the column choice, while the named fields are written regardless of it.
std::string JsonRow(const DecodeResult& result, std::size_t i, int indent, const ColumnChoice& choice)
{
    const OutputColumns columns{choice, {}};
    // The entries of the choice start at 0 and the column groups at 1, hence the subtraction.
    const bool withCountry = choice[static_cast<std::size_t>(ColumnGroup::Country) - 1];
    return dumpJson(rowObject(result.ObsDateTime, result.table.rows[i], result.RowVisible[i],
                              cellsOf(result, i, columns, ShownColumns(choice)),
                              withCountry ? result.table.rows.country(i) : std::string_view{}, result.checkTexts),
                    indent);
}

// Shifts a row four blanks to the right to fit inside the "rows" array. Line breaks within strings
// are already escaped, so each '\n' met here is layout. The first line gets no blanks, because
// WriteJsonRows writes them before it.
std::string NestedJsonRow(const DecodeResult& result, std::size_t i, const ColumnChoice& choice)
{
    const std::string row = JsonRow(result, i, 2, choice);
    std::string indented;
    indented.reserve(row.size() + row.size() / 8);
    for (char c : row) {
        indented.push_back(c);
        if (c == '\n')
            indented += "    ";
    }
    return indented;
}

// Tabs and line breaks stay. Other control characters, such as escape and carriage return, become
// blanks and cannot steer the terminal.
std::string TerminalText(std::string_view text)
{
    return blankControls(text, [](char c) { return c == '\t' || c == '\n'; });
}

// Writes each path found in the text through EscapedName and the text between through
// TerminalText. A control character in a file name is thus not simply blanked. The list is taken
// by value because it is filtered and sorted here.
std::string TerminalTextNaming(std::string_view text, std::vector<std::string_view> paths)
{
    // An empty path would match at every position and move i by 0, so the loop would never end.
    std::erase_if(paths, [](std::string_view p) { return p.empty(); });
    // The longest path is tried first: with "/a/b" and "/a/b.wmo" in the list, the text "/a/b.wmo"
    // is matched as a whole and not cut after "/a/b".
    std::sort(paths.begin(), paths.end(), [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    std::string out;
    std::size_t plain = 0; // start of the text not yet written
    for (std::size_t i = 0; i < text.size();) {
        const auto named = std::find_if(paths.begin(), paths.end(),
                                        [&](std::string_view p) { return text.substr(i, p.size()) == p; });
        if (named == paths.end()) {
            ++i;
            continue;
        }
        out += TerminalText(text.substr(plain, i - plain));
        out += EscapedName(*named);
        i += named->size();
        plain = i;
    }
    out += TerminalText(text.substr(plain));
    return out;
}

// Makes sure the message names its file exactly where needed: a path already in the message is
// escaped in place, otherwise it is put in front with a colon.
std::string NamedFault(std::string_view path, std::string_view message)
{
    if (!path.empty() && message.find(path) != std::string_view::npos)
        return TerminalTextNaming(message, {path});
    return EscapedName(path) + ": " + TerminalText(message);
}

// Tabs and line breaks are blanked too, because TSV is written without quoting and they would
// split the cell or the row.
std::string TsvField(std::string_view cell)
{
    return blankControls(cell, [](char) { return false; });
}

std::string CsvField(std::string_view cell)
{
    // Line breaks are kept, since a quoted field can hold them; a tab becomes a blank.
    const std::string clean = blankControls(cell, [](char c) { return c == '\r' || c == '\n'; });
    if (clean.find_first_of(",\"\r\n") == std::string::npos)
        return clean;
    // Quotes inside the field are doubled: a"b,c is written as "a""b,c".
    std::string quoted = "\"";
    for (char c : clean) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

void WriteTsv(std::ostream& out, const DecodeResult& result, const Catalog& catalog, const OutputColumns& columns)
{
    writeTitles(out, catalog, '\t', TsvField, "\n", columns);
    writeVisibleRows(out, result, '\t', TsvField, "\n", columns);
}

void WriteCsv(std::ostream& out, const DecodeResult& result, const Catalog& catalog, const OutputColumns& columns)
{
    writeTitles(out, catalog, ',', CsvField, "\r\n", columns);
    writeVisibleRows(out, result, ',', CsvField, "\r\n", columns);
}

// Writes rows without a title line, for output whose titles are already written.
void WriteTsvRows(std::ostream& out, const DecodeResult& result, const OutputColumns& columns)
{
    writeVisibleRows(out, result, '\t', TsvField, "\n", columns);
}

void WriteCsvRows(std::ostream& out, const DecodeResult& result, const OutputColumns& columns)
{
    writeVisibleRows(out, result, ',', CsvField, "\r\n", columns);
}

// Needs no decoded file, so the titles can be written before the first one is read.
// WriteSeriesRows must be given the same format and choice, or the rows will not match the titles.
void WriteSeriesTitle(std::ostream& out, const Catalog& catalog, SeriesFormat format, const ColumnChoice& choice)
{
    const OutputColumns columns = seriesColumns(nullptr, choice);
    if (format == SeriesFormat::Csv)
        writeTitles(out, catalog, ',', CsvField, "\r\n", columns);
    else
        writeTitles(out, catalog, '\t', TsvField, "\n", columns);
}

void WriteSeriesRows(std::ostream& out, const DecodeResult& result, SeriesFormat format, const ColumnChoice& choice)
{
    const OutputColumns columns = seriesColumns(&result, choice);
    if (format == SeriesFormat::Csv)
        writeVisibleRows(out, result, ',', CsvField, "\r\n", columns);
    else
        writeVisibleRows(out, result, '\t', TsvField, "\n", columns);
}

void WriteJson(std::ostream& out, const DecodeResult& result, const OutputColumns& columns)
{
    // The layout of one document dumped with an indent of 2, written one row at a time so
    // that a large table never exists twice as JSON.
    WriteJsonHead(out, result);
    WriteJsonRows(out, result, 0, columns);
    WriteJsonTail(out, !result.table.rows.empty());
}

// Leaves the "rows" array open; the output is valid JSON only after WriteJsonTail. The strings go
// through dumpJson, which adds the quotes and escapes.
void WriteJsonHead(std::ostream& out, const DecodeResult& result)
{
    out << "{\n  \"ObsDateTime\": " << dumpJson(IsoTime(result.ObsDateTime), -1)
        << ",\n  \"ObsCount\": " << result.table.ObsCount
        << ",\n  \"lblTermin\": " << dumpJson(result.tableCaption, -1) << ",\n  \"rows\": [";
}

// rowsBefore is the number of rows already in the array and decides about the comma. With 0 the
// first row gets none; with 3 it does. Stops without a report when the stream fails.
void WriteJsonRows(std::ostream& out, const DecodeResult& result, std::size_t rowsBefore, const OutputColumns& columns)
{
    for (std::size_t i = 0; i < result.table.rows.size() && out; ++i)
        out << (rowsBefore + i ? ",\n    " : "\n    ") << NestedJsonRow(result, i, columns.choice);
}

// anyRows must tell whether any row was written over all calls. Without rows the bracket closes at
// once as [], with rows it goes on a line of its own.
void WriteJsonTail(std::ostream& out, bool anyRows)
{
    out << (anyRows ? "\n  ]\n}\n" : "]\n}\n");
}

std::string FormatTsv(const DecodeResult& result, const Catalog& catalog, const OutputColumns& columns)
{
    std::ostringstream out;
    WriteTsv(out, result, catalog, columns);
    // Calling str() on the moved stream lets the text be taken over instead of copied in C++20.
    return std::move(out).str();
}

std::string FormatCsv(const DecodeResult& result, const Catalog& catalog, const OutputColumns& columns)
{
    std::ostringstream out;
    WriteCsv(out, result, catalog, columns);
    return std::move(out).str();
}

std::string FormatJson(const DecodeResult& result, const OutputColumns& columns)
{
    std::ostringstream out;
    WriteJson(out, result, columns);
    return std::move(out).str();
}

} // namespace brisowell::cli

namespace brisowell::cli {

nlohmann::ordered_json ValuesObject(const ReportValues& values)
{
    return valuesObject(values);
}

} // namespace brisowell::cli
