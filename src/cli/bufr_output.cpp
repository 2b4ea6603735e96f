/*
 * Turns the reports of one BUFR file into output rows, as JSON, JSON lines, or a tab- or
 * comma-separated table. The file is read as a whole, reports outside the chosen stations and
 * times are removed, and damaged messages are named on the error stream before the first row is
 * written. For each remaining report stationOf settles name, number, position, height and country,
 * and gridCells builds the text columns from that result, so all formats show the same station.
 * When no report remains, nothing goes to the output stream.
 */
#include "cli/bufr_output.h"

#include "bufr/bufr_reader.h"
#include "cli/decode_command.h"
#include "cli/output_formats.h"
#include "core/common/input_file.h"
#include "core/decoding/decoded_row.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/texts_from_values.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <vector>

namespace brisowell::cli {
namespace {

std::string isoTime(const BufrTime& t)
{
    // The remainders bound the width of each field, so the text fits the buffer whatever numbers
    // the message carried. Seconds are written as 00: 1 March 2024, 06:30 gives
    // 2024-03-01T06:30:00Z.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00Z", t.year % 10000, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100);
    return text;
}

std::string degrees(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// What a row shows of its station.
struct StationShown {
    std::string number; // WMO number, else WIGOS identifier, else national identifier
    std::string name;
    double latitude = 0.0, longitude = 0.0;
    // While false, the coordinates must not be shown: their default 0, 0 would read as a real
    // place.
    bool hasPosition = false;
    std::string elevation;
    std::string country;
};

// The message's own data come first, then the station list replaces or completes them. The list is
// searched by WMO number only, so a station with just a WIGOS or national identifier keeps what
// the message said.
StationShown stationOf(const BufrReport& r, const BufrOutputRequest& request)
{
    StationShown s;
    s.number = r.wmoNumber();
    if (s.number.empty())
        s.number = !r.wigosIdentifier.empty() ? r.wigosIdentifier : r.nationalIdentifier;
    s.name = r.name;
    s.latitude = r.latitude;
    s.longitude = r.longitude;
    s.hasPosition = r.hasPosition;
    // The cast cuts towards zero, so half a metre is added away from zero first: 112.6 becomes
    // 113.1 and then 113, -3.6 becomes -4.1 and then -4. Without a height the text stays empty,
    // which the list lookup below tests.
    if (r.hasHeight)
        s.elevation = std::to_string(static_cast<long>(r.height < 0 ? r.height - 0.5 : r.height + 0.5));
    if (const Station* listed = r.wmoNumber().empty() ? nullptr : request.stations->find(r.wmoNumber())) {
        s.name = listed->StationName; // the names the alphanumeric rows show
        // Unlike the name, position and elevation from the list only fill gaps; a value from the
        // message is kept.
        if (!s.hasPosition) {
            s.latitude = listed->StationLat;
            s.longitude = listed->StationLon;
            s.hasPosition = true;
        }
        if (s.elevation.empty())
            s.elevation = listed->StationElevation;
    }
    // The country follows from the originating centre, not from the station's number. An empty
    // code is excluded in the loop, so it cannot match a table row whose code is empty too.
    const std::string_view code = CountryOfCentre(r.originatingCentre);
    for (const CountryRow& row : request.countries->rows)
        if (!code.empty() && row.CountryCode == code)
            s.country = row.CountryName;
    return s;
}

// The twelve grid texts, made from the report's values as for a bulletin report.
GridRow gridCells(const BufrReport& r, const StationShown& s, const Catalog& catalog)
{
    DecodedRow row;
    row.make(ObsText::StationName, s.name);
    row.make(ObsText::StationNo, s.number);
    // The dash for an unknown elevation is meant for the grid texts only; the table output takes
    // its elevation column from the station itself and leaves it empty.
    row.make(ObsText::Elevation, s.elevation.empty() ? std::string("-") : s.elevation);
    TextsFromValues(r.values, catalog, row);
    return GridRowCells(row.toObservation());
}

// The ordered object keeps its keys in the order they are assigned here, so moving a line changes
// the output.
nlohmann::ordered_json rowObject(const BufrReport& r, const StationShown& s, const Catalog& catalog)
{
    nlohmann::ordered_json row;
    row["ObsDateTime"] = isoTime(r.time);
    row["ObsStationName"] = s.name;
    row["ObsStationNo"] = s.number;
    row["ObsElevation"] = s.elevation;
    if (s.hasPosition) {
        // five decimals (about a metre): the decoder's scaled numbers carry binary noise beyond
        row["ObsLat"] = std::round(s.latitude * 1e5) / 1e5;
        row["ObsLon"] = std::round(s.longitude * 1e5) / 1e5;
    } else {
        row["ObsLat"] = nullptr;
        row["ObsLon"] = nullptr;
    }
    // Without a country the key is left out, whereas an unknown position keeps its keys with null.
    if (!s.country.empty())
        row["country"] = s.country;
    row["bufr"] = {{"message", r.messageNumber},
                   {"subset", r.subsetNumber},
                   {"centre", r.originatingCentre},
                   {"wigosIdentifier", r.wigosIdentifier},
                   {"timeFromSubset", r.time.fromSubset}};
    row["visible"] = true;
    const GridRow cells = gridCells(r, s, catalog);
    row["cells"] = std::vector<std::string>(cells.begin(), cells.end());
    row["values"] = ValuesObject(r.values);
    row["check"] = nullptr;
    return row;
}

} // namespace

int WriteBufrRows(const BufrOutputRequest& request, std::ostream& out, std::ostream& err)
{
    BufrFileResult result = ReadBufrFile(request.path);
    const bool filtered = !request.stationNumbers.empty() || request.from || request.to;
    if (filtered) {
        std::erase_if(result.reports, [&](const BufrReport& r) {
            // The test for an empty number must stay before std::stol, which throws on text
            // without digits. Once stations are chosen, a report without a WMO number is dropped.
            const std::string wmo = r.wmoNumber();
            if (!request.stationNumbers.empty() &&
                (wmo.empty() || std::find(request.stationNumbers.begin(), request.stationNumbers.end(),
                                          std::stol(wmo)) == request.stationNumbers.end()))
                return true;
            const std::int64_t t = DateTime::FromParts(r.time.year, r.time.month, r.time.day, r.time.hour,
                                                       r.time.minute, 0)
                                       .secondsSinceEpoch;
            // Both limits are inclusive: a report of 06:00 passes a range that starts or ends at
            // 06:00.
            return (request.from && t < request.from->secondsSinceEpoch) ||
                   (request.to && t > request.to->secondsSinceEpoch);
        });
    }
    const Catalog& catalog = *request.catalog;
    const CatalogTools& t = catalog.tools;
    for (const FaultDetail& fault : result.faults)
        err << "brisowell-decode: " << TerminalText(DescribeFault(fault, catalog.faults)) << "\n";
    // The list of faults can be shorter than their count; the rest is given as a number, so 25
    // faults with 20 listed report 5 more.
    if (result.faultCount > result.faults.size())
        err << "brisowell-decode: "
            << FormatMessage(t.msgMoreDamagedMessages, {std::to_string(result.faultCount - result.faults.size())})
            << "\n";
    // The selection is named as the reason only if more messages than faults were counted.
    // Otherwise the general message below is used, which gives the number of messages.
    if (result.reports.empty() && filtered && result.messageCount > result.faultCount) {
        err << "brisowell-decode: " << TerminalText(FormatMessage(t.msgNoChosenReports, {request.path})) << "\n";
        return kExitNoReports;
    }
    if (result.reports.empty()) {
        err << "brisowell-decode: "
            << TerminalText(FormatMessage(t.msgNoLandReports, {request.path, std::to_string(result.messageCount)}))
            << "\n";
        return kExitNoReports;
    }

    const bool json = request.format == "json" || request.format == "jsonl";
    if (json) {
        const bool lines = request.format == "jsonl";
        if (!lines)
            out << "{\n  \"ObsCount\": " << result.reports.size() << ",\n  \"rows\": [";
        for (std::size_t i = 0; i < result.reports.size(); ++i) {
            const BufrReport& r = result.reports[i];
            const nlohmann::ordered_json row = rowObject(r, stationOf(r, request), *request.catalog);
            // Indent -1 puts the object on one line, as JSON lines need. The replace handler
            // substitutes invalid UTF-8 in a name, where the default handler would throw and end
            // the output half-way.
            const std::string text = row.dump(lines ? -1 : 2, ' ', false, nlohmann::json::error_handler_t::replace);
            if (lines) {
                out << text << "\n";
            } else {
                out << (i == 0 ? "\n    " : ",\n    ");
                // Indents each further line of the object to its depth in the document. Line
                // breaks inside strings are escaped by dump, so only layout breaks are met here.
                for (char c : text) {
                    out << c;
                    if (c == '\n')
                        out << "    ";
                }
            }
        }
        if (!lines)
            out << "\n  ]\n}\n";
        return kExitOk;
    }

    const SeriesFormat format = request.format == "csv" ? SeriesFormat::Csv : SeriesFormat::Tsv;
    const char separator = format == SeriesFormat::Csv ? ',' : '\t';
    const char* end = format == SeriesFormat::Csv ? "\r\n" : "\n";
    auto field = [&](std::string_view text) { return format == SeriesFormat::Csv ? CsvField(text) : TsvField(text); };
    WriteSeriesTitle(out, *request.catalog, format, request.choice);
    for (const BufrReport& r : result.reports) {
        const StationShown s = stationOf(r, request);
        const GridRow cells = gridCells(r, s, *request.catalog);
        out << field(isoTime(r.time));
        for (const std::size_t column : ShownColumns(request.choice)) {
            // Stays empty when no branch applies, as for a coordinate column of a station without
            // a position; the field is still written, so the columns stay aligned with the titles.
            std::string cell;
            if (column == 0)
                cell = s.name;
            else if (column == 11)
                cell = s.elevation;
            else if (column < static_cast<std::size_t>(kGridColumns))
                cell = cells[column];
            else if (kColumns[column].group == ColumnGroup::StationNumber)
                cell = s.number;
            else if (kColumns[column].group == ColumnGroup::Country)
                cell = s.country;
            else if (kColumns[column].group == ColumnGroup::Position && s.hasPosition)
                cell = degrees(kColumns[column].widthKey == "ColSizeLatitude" ? s.latitude : s.longitude);
            out << separator << field(cell);
        }
        out << end;
    }
    return kExitOk;
}

} // namespace brisowell::cli
