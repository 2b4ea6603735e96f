#include "cli/decode_command.h"

#include "cli/output_formats.h"
#ifdef BRISOWELL_MAP_OUTPUT
#include "cli/map_output.h"
#include "core/map/coastline.h"
#endif
#include "core/build_info.h"
#include "core/common/error.h"
#include "core/common/text.h"
#include "core/presentation/catalog.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace brisowell::cli {
namespace {

struct Options {
    std::string country = "DL";
    bool region = false;
    std::string lang = "de";
    std::string format = "tsv";
    std::string stations;
    std::string countries;
    std::string bulletin;
    std::string map;
    std::string element;
    std::string view;
    std::string size;
    bool declutter = false;
    bool noLegend = false;
    std::string columns;
};

// The entry of the country selector for a code, or the region. Of several rows with the
// code the last one is taken: for DL that is the entry the desktop program preselects.
CountrySelection selectionFor(const Options& o, const CountryTable& table)
{
    const int region = static_cast<int>(table.rows.size()) - 1;
    if (o.region)
        return {table.rows.back().CountryName, region};
    for (int k = region - 1; k >= 0; --k) {
        const CountryRow& row = table.rows[static_cast<std::size_t>(k)];
        if (row.CountryCode == o.country)
            return {row.CountryName, k};
    }
    throw CoreError("The country list has no entry with the code " + o.country);
}

std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const std::filesystem::path p(path);
    return {p.parent_path().string(), p.filename().string()};
}

} // namespace

int RunDecodeCommand(int argc, const char* const* argv, const std::string& dataFolder, std::ostream& out,
                     std::ostream& err)
{
    Options o;
    CLI::App app{"Decodes the land-station reports (FM 12 SYNOP) of a bulletin file.", "brisowell-decode"};
    app.set_version_flag("--version", "brisowell-decode " + defaultBuildSettings().version);
    auto* country = app.add_option("--country", o.country, "Country code of the bulletin headings (default DL)");
    app.add_flag("--region", o.region, "The region Mitteleuropa (DL DN FR UK BX NL OS SW IY CZ SQ PL)")
        ->excludes(country);
    app.add_option("--lang", o.lang, "Language of the decoded texts")->check(CLI::IsMember({"de", "en"}));
    app.add_option("--format", o.format, "Output format")->check(CLI::IsMember({"tsv", "csv", "json"}));
    app.add_option("--columns", o.columns,
                   "Optional columns after the twelve of the grid, comma-separated: number (WMO station number), "
                   "country (of the bulletin heading), position (latitude and longitude)")
        ->check([](const std::string& value) {
            return ParseColumnChoice(value) ? std::string() : std::string("expected names from number,country,position");
        });
    app.add_option("--stations", o.stations, "Station list (default: stationsliste_world.csv beside the tool)");
    app.add_option("--countries", o.countries, "Country list (default: countrylist.csv beside the tool)");
    app.add_option("BULLETIN_FILE", o.bulletin, "Bulletin file, named YYMMDDHH_syn.wmo")->required();
    auto* map = app.add_option("--map", o.map, "Draw the map of the decoded table into this PNG file instead of "
                                               "printing the table");
    app.add_option("--element", o.element, "Element plotted on the map: Temp. (default), Rel. F., Luftdruck, "
                                           "Drucktendenz, Wind, Böen, Wetter, Stationsmodell, or temp, humidity, "
                                           "pressure, tendency, wind, gust, weather, model")
        ->needs(map);
    app.add_flag("--declutter", o.declutter, "Leave out station plots that would overlap others on the map")
        ->needs(map);
    app.add_flag("--no-legend", o.noLegend, "Draw the map without its legend")->needs(map);
    app.add_option("--view", o.view, "Map view in whole degrees LEFT,TOP,RIGHT,BOTTOM (default -7,60,20,40)")
        ->needs(map);
    app.add_option("--size", o.size, "Map picture size WxH in pixels (default 555x429, the map window's)")
        ->needs(map);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? kExitOk : kExitFault;
    }

    try {
#ifdef BRISOWELL_MAP_OUTPUT
        MapPicture picture = MapPictureFromOptions(o.map, o.element, o.view, o.size);
        picture.declutter = o.declutter;
        picture.legend = !o.noLegend;
#else
        if (!o.map.empty())
            throw CoreError("--map: this build has no map drawing (built without the desktop program)");
#endif
        const auto [stationFolder, stationFile] =
            o.stations.empty() ? std::pair{dataFolder, std::string("stationsliste_world.csv")} : splitPath(o.stations);
        const auto [countryFolder, countryFile] =
            o.countries.empty() ? std::pair{dataFolder, std::string("countrylist.csv")} : splitPath(o.countries);
        const StationDirectory stations = StlistRead(stationFolder, stationFile);
        const CountryTable countries = CountriesRead(countryFolder, countryFile);

        Catalog catalog;
        CatalogLoadForLanguage(catalog, o.lang, defaultBuildSettings());

        const std::string bytes = readWholeFile(o.bulletin, InputKind::Bulletin);
        DecodeInput input;
        input.fileBytes = bytes;
        input.filePath = o.bulletin;
        input.selection = selectionFor(o, countries);
        input.stations = &stations;
        input.countries = &countries;
        input.catalog = &catalog;
        input.withCells = false; // made row by row while writing
        const DecodeResult result = ReadData(input);
        if (result.outcome != DecodeOutcome::Decoded) {
            err << TerminalText(result.warning) << "\n";
            return kExitNoReports;
        }
#ifdef BRISOWELL_MAP_OUTPUT
        if (!o.map.empty()) {
            const std::string fault = WriteMapPicture(result.table, picture, CoastlineFilePath(dataFolder), catalog);
            if (!fault.empty())
                err << "brisowell-decode: the map has no complete coastline: " << TerminalText(fault) << "\n";
            return kExitOk;
        }
#endif
        OutputColumns columns;
        if (!o.columns.empty())
            columns.choice = *ParseColumnChoice(o.columns);
        errno = 0;
        if (o.format == "json")
            WriteJson(out, result, columns);
        else if (o.format == "csv")
            WriteCsv(out, result, catalog, columns);
        else
            WriteTsv(out, result, catalog, columns);
        // A full disk or a closed pipe must not pass for a complete table.
        out.flush();
        if (!out)
            throw CoreError(std::string("Cannot write the output: ") + (errno ? std::strerror(errno) : "write error"));
        return kExitOk;
    } catch (const std::exception& e) {
        err << "brisowell-decode: " << TerminalText(e.what()) << "\n";
        return kExitFault;
    }
}

} // namespace brisowell::cli
