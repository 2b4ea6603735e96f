#include "cli/output_formats.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace brisowell::cli {
namespace {

template <typename Join>
std::string visibleRows(const DecodeResult& result, const Catalog& catalog, Join join)
{
    std::string out = join(catalog.ColumnTitle) + "\n";
    for (std::size_t i = 0; i < result.cells.size(); ++i)
        if (result.RowVisible[i])
            out += join(result.cells[i]) + "\n";
    return out;
}

std::string csvField(const std::string& cell)
{
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string isoTime(const DateTime& t)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year(), t.month(), t.day(), t.hour(),
                  t.minute(), t.second());
    return buf;
}

} // namespace

std::string FormatTsv(const DecodeResult& result, const Catalog& catalog)
{
    return visibleRows(result, catalog, [](const auto& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c)
            line += (c ? "\t" : "") + cells[c];
        return line;
    });
}

std::string FormatCsv(const DecodeResult& result, const Catalog& catalog)
{
    return visibleRows(result, catalog, [](const auto& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c)
            line += (c ? "," : "") + csvField(cells[c]);
        return line;
    });
}

std::string FormatJson(const DecodeResult& result)
{
    using nlohmann::ordered_json;
    ordered_json rows = ordered_json::array();
    const auto& table = result.table;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Observation& r = table.rows[i];
        ordered_json row;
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
        row["visible"] = static_cast<bool>(result.RowVisible[i]);
        row["cells"] = result.cells[i];
        rows.push_back(std::move(row));
    }
    ordered_json doc;
    doc["ObsDateTime"] = isoTime(result.ObsDateTime);
    doc["ObsCount"] = table.ObsCount;
    doc["lblTermin"] = result.lblTermin;
    doc["rows"] = std::move(rows);
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace brisowell::cli
