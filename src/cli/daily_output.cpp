/*
 * Writes daily station summaries as JSON, JSON lines, or a tab- or comma-separated table, one row
 * per summary in the order given. kDailyColumns names the columns for all formats, while textCells
 * and jsonRow supply the values in that same order, matched by position alone. A new or moved
 * column therefore needs the same change in all three places. The language choice affects only
 * table titles and flag texts; JSON keys and flag keys stay the same.
 */
#include "cli/daily_output.h"

#include "cli/output_formats.h"
#include "core/summaries/daily_flags.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace brisowell::cli {
namespace {

struct Column {
    const char* key;     // json
    const char* english; // tsv and csv titles
    const char* german;
};

constexpr std::array<Column, 15> kDailyColumns = {{
    {"station", "Station", "Station"},
    {"name", "Name", "Name"},
    {"date", "Date", "Datum"},
    {"max_temperature", "Max. temperature (°C)", "Höchsttemperatur (°C)"},
    {"min_temperature", "Min. temperature (°C)", "Tiefsttemperatur (°C)"},
    {"mean_temperature", "Mean temperature (°C)", "Mitteltemperatur (°C)"},
    {"temperatures", "Temperatures", "Temperaturen"},
    {"precipitation", "Precipitation (mm)", "Niederschlag (mm)"},
    {"sunshine", "Sunshine (h)", "Sonnenscheindauer (h)"},
    {"snow_depth", "Snow depth 06 UTC (cm)", "Schneehöhe 06 UTC (cm)"},
    {"max_gust", "Strongest gust (m/s)", "Stärkste Böe (m/s)"},
    {"mean_wind_speed", "Mean wind speed (m/s)", "Mittlere Windgeschwindigkeit (m/s)"},
    {"mean_sea_level_pressure", "Mean sea-level pressure (hPa)", "Mittlerer Luftdruck NN (hPa)"},
    {"reports", "Reports", "Meldungen"},
    {"flags", "Flags", "Hinweise"},
}};

using FlagText = DailyFlagText;
constexpr const auto& kFlagTexts = kDailyFlagTexts;

std::string isoDate(const DailySummary& s)
{
    const DateTime d = s.date();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return text;
}

// A missing value gives an empty cell, so it stays distinct from a measured 0.0. Small negative
// values would print with a sign, as -0.04 gives "-0.0", and are turned into "0.0".
std::string decimal(const std::optional<double>& v)
{
    if (!v)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *v);
    return std::string(text) == "-0.0" ? "0.0" : text;
}

nlohmann::ordered_json jsonDecimal(const std::optional<double>& v)
{
    if (!v)
        return nullptr;
    const double rounded = std::round(*v * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

// A station that is not in the list shows its number as its name, so the column is not left empty
// for it.
std::string stationName(const DailySummary& s, const StationDirectory& stations)
{
    const Station* listed = stations.find(s.station);
    return listed ? listed->StationName : s.station;
}

std::vector<std::string> textCells(const DailySummary& s, bool german, const StationDirectory& stations)
{
    std::string flags;
    // Flags follow the order of the text table, not the order in which they were set, and are
    // joined by "; " within one cell.
    for (const FlagText& f : kFlagTexts)
        if (s.has(f.flag))
            flags += (flags.empty() ? "" : "; ") + std::string(german ? f.german : f.english);
    return {s.station,
            stationName(s, stations),
            isoDate(s),
            decimal(s.maximum),
            decimal(s.minimum),
            decimal(s.mean),
            std::to_string(s.temperatures),
            decimal(s.precipitation),
            decimal(s.sunshine),
            decimal(s.snowDepth),
            decimal(s.gust),
            decimal(s.meanWind),
            decimal(s.meanSeaLevelPressure),
            std::to_string(s.reports),
            flags};
}

nlohmann::ordered_json jsonRow(const DailySummary& s, const StationDirectory& stations)
{
    nlohmann::ordered_json flags = nlohmann::ordered_json::array();
    for (const FlagText& f : kFlagTexts)
        if (s.has(f.flag))
            flags.push_back(f.key);
    // The array takes its size from the column table: too many values do not compile, but a
    // forgotten one at the end would silently become null.
    const std::array<nlohmann::ordered_json, kDailyColumns.size()> values = {
        s.station,
        stationName(s, stations),
        isoDate(s),
        jsonDecimal(s.maximum),
        jsonDecimal(s.minimum),
        jsonDecimal(s.mean),
        s.temperatures,
        jsonDecimal(s.precipitation),
        jsonDecimal(s.sunshine),
        jsonDecimal(s.snowDepth),
        jsonDecimal(s.gust),
        jsonDecimal(s.meanWind),
        jsonDecimal(s.meanSeaLevelPressure),
        s.reports,
        flags,
    };
    nlohmann::ordered_json row;
    for (std::size_t c = 0; c < kDailyColumns.size(); ++c)
        row[kDailyColumns[c].key] = values[c];
    return row;
}

// Station names may hold invalid UTF-8; the replace handler substitutes such bytes, where the
// default would throw in the middle of the output.
std::string dump(const nlohmann::ordered_json& value, int indent)
{
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <typename Field>
void writeLine(std::ostream& out, const std::vector<std::string>& cells, char separator, Field field,
               const char* end)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c)
            out.put(separator);
        out << field(cells[c]);
    }
    out << end;
}

} // namespace

void WriteDailySummaries(std::ostream& out, const std::vector<DailySummary>& days, OutputFormat format,
                         bool german, const StationDirectory& stations)
{
    if (format == OutputFormat::Jsonl) {
        for (const DailySummary& s : days)
            out << dump(jsonRow(s, stations), -1) << '\n';
        return;
    }
    if (format == OutputFormat::Json) {
        nlohmann::ordered_json units = {{"temperature", "degC"}, {"precipitation", "mm"}, {"sunshine", "h"},
                                        {"snow_depth", "cm"},    {"wind_speed", "m/s"},   {"pressure", "hPa"}};
        out << "{\n  \"units\": " << dump(units, -1) << ",\n  \"rows\": [";
        // Stops building rows once the stream has failed, for example on a full disk; later
        // insertions then have no effect.
        for (std::size_t i = 0; i < days.size() && out; ++i) {
            std::string row = dump(jsonRow(days[i], stations), 2);
            std::string nested;
            // The row was dumped as if it stood alone, so each of its line breaks gets four more
            // spaces to fit its depth under "rows".
            for (const char c : row) {
                nested.push_back(c);
                if (c == '\n')
                    nested += "    ";
            }
            out << (i ? ",\n    " : "\n    ") << nested;
        }
        // Without days the bracket closes at once, giving "rows": [] on one line; otherwise it
        // goes on a line of its own after the last row.
        out << (days.empty() ? "],\n" : "\n  ],\n") << "  \"count\": " << days.size() << "\n}\n";
        return;
    }
    const bool csv = format == OutputFormat::Csv;
    const char separator = csv ? ',' : '\t';
    const char* end = csv ? "\r\n" : "\n";
    // The same field function serves titles and rows, so a separator inside either is handled by
    // the rules of the chosen format.
    auto field = [csv](const std::string& cell) { return csv ? CsvField(cell) : TsvField(cell); };
    std::vector<std::string> titles;
    for (const Column& c : kDailyColumns)
        titles.emplace_back(german ? c.german : c.english);
    writeLine(out, titles, separator, field, end);
    for (const DailySummary& s : days) {
        if (!out)
            return;
        writeLine(out, textCells(s, german, stations), separator, field, end);
    }
}

} // namespace brisowell::cli
