/*
 * Turns one command line into one run of the decoder. RunDecodeCommand fills an Options through
 * CLI11, loads the message catalog, lets usageFault refuse what the parser cannot judge, and then
 * reads the station and country lists to which the decoding input points. From there control takes
 * one branch: a map picture, a meteogram, the rows of a single BUFR file, daily summaries or the
 * archive run. The order matters, because the branches dereference parsed option values that
 * usageFault has already accepted. A standard exception thrown on the way ends in one handler,
 * which prints it and returns kExitFault.
 */
#include "cli/decode_command.h"

#include "cli/archive_input.h"
#include "cli/archive_run.h"
#include "bufr/bufr_reader.h"
#include "cli/bufr_output.h"
#include "cli/daily_run.h"
#include "cli/output_formats.h"
#ifdef BRISOWELL_MAP_OUTPUT
#include "cli/map_output.h"
#include "cli/plot_output.h"
#include "core/map/coastline.h"
#endif
#include "core/build_info.h"
#include "core/common/error.h"
#include "core/common/text.h"
#include "core/decoding/bulletin_reader.h"
#include "core/presentation/catalog.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <optional>
#include <thread>
#include <tuple>

namespace brisowell::cli {
namespace {

// The option values as typed. The initial values are the defaults, since CLI11 leaves a field
// alone when its option is not given. Station numbers, times and columns stay text here:
// usageFault parses them once to check them, and the chosen branch parses them again to use them.
struct Options {
    std::string country = "DL";
    bool region = false;
    std::string lang = "de";
    std::string format = "tsv";
    std::string stations;
    std::string countries;
    std::vector<std::string> bulletins;
    std::vector<std::string> stationNumbers;
    std::string from;
    std::string to;
    // hardware_concurrency may return 0 when the number of cores is unknown; max turns that into
    // one job. The 1 to 256 check of --jobs applies to a typed value, not to this default.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string map;
    std::string plot;
    std::string element;
    std::string view;
    std::string size;
    bool declutter = false;
    bool noLegend = false;
    std::string columns;
    bool daily = false;
};

// The entry of the country selector for a code, or the region. Of several rows with the
// code the last one is taken: for DL that is the entry the desktop program preselects.
CountrySelection selectionFor(const Options& o, const CountryTable& table, const Catalog& catalog)
{
    // The last row of the table is the region entry, so the table must not be empty. That row is
    // reached through --region alone: a country code that resolves to it is refused like an
    // unknown code.
    const int region = static_cast<int>(table.rows.size()) - 1;
    if (o.region)
        return {table.rows.back().CountryName, region};
    // Codes are compared case-blind: "--country dl" means DL.
    if (const auto k = CountryRowOf(table, o.country); k && *k != region)
        return {table.rows[static_cast<std::size_t>(*k)].CountryName, *k};
    throw CoreError(FormatMessage(catalog.tools.msgNoCountryCode, {o.country}));
}

std::pair<std::string, std::string> splitPath(const std::string& path)
{
    // "lists/my.csv" gives {"lists", "my.csv"}; a bare "my.csv" gives an empty folder and
    // "my.csv".
    const std::filesystem::path p(path);
    return {p.parent_path().string(), p.filename().string()};
}

// Which of the options whose values are checked after parsing were given (an empty value is
// given too, and refused).
struct Given {
    bool from = false, to = false, columns = false, size = false;
};

// What the option parser cannot check: the values of the options and how they go together.
// The fault in the catalog's language, none when the options can be used.
std::optional<std::string> usageFault(const Options& o, const Given& given, const CatalogTools& t)
{
    // The checks run in a fixed order and the first fault ends them, so a bad station number is
    // reported before a bad time. A successful pass is what allows the later code to dereference
    // ParseStationNumber and ParseColumnChoice without a test.
    for (const std::string& number : o.stationNumbers)
        if (!ParseStationNumber(number))
            return FormatMessage(t.msgBadStationNumber, {number});
    // The test is isGiven and not whether the text is empty: an option typed with an empty value
    // has to reach the parser, whereas one left out must not.
    for (const auto& [option, value, isGiven] :
         {std::tuple{"--from", &o.from, given.from}, std::tuple{"--to", &o.to, given.to}})
        if (isGiven && !ParseObservationTime(*value))
            return FormatMessage(t.msgBadTime, {option, *value});
    if (given.columns && !ParseColumnChoice(o.columns))
        return FormatMessage(t.msgBadColumns, {o.columns});
    // Only the presence of a picture option is tested here. The text of --size is parsed later,
    // when the picture options are built.
    if (given.size && o.map.empty() && o.plot.empty())
        return t.msgSizeNeedsPicture;
    // The parser already demands a --station with --plot, but that option is repeatable. This
    // catches the case of two or more numbers, for which one meteogram has no single station.
    if (!o.plot.empty() && o.stationNumbers.size() != 1)
        return t.msgPlotOneStation;
    return std::nullopt;
}

} // namespace

int RunDecodeCommand(int argc, const char* const* argv, const std::string& dataFolder, std::ostream& out,
                     std::ostream& err, std::string* language, const std::vector<std::string>& bufrWorker)
{
    // CLI11 keeps references to the fields of o and writes into them during parse, so o has to be
    // declared before the parser and outlive it.
    Options o;
    CLI::App app{"Decodes the land-station reports (FM 12 SYNOP) of a bulletin file.", "brisowell-decode"};
    app.set_version_flag("--version", "brisowell-decode " + defaultBuildSettings().version);
    auto* country = app.add_option("--country", o.country, "Country code of the bulletin headings (default DL)");
    app.add_flag("--region", o.region, "The region Mitteleuropa (DL DN FR UK BX NL OS SW IY CZ SQ PL)")
        ->excludes(country);
    auto* lang = app.add_option("--lang", o.lang, "Language of the decoded texts and of the messages")
                     ->check(CLI::IsMember({"de", "en"}));
    app.add_option("--format", o.format, "Output format (jsonl: one JSON object per row and line)")
        ->check(CLI::IsMember({"tsv", "csv", "json", "jsonl"}));
    auto* columns = app.add_option("--columns", o.columns,
                   "Optional columns after the twelve of the grid, comma-separated: number (WMO station number), "
                   "country (of the bulletin heading), position (latitude and longitude), precipitation (sections 1 "
                   "and 3, 24 hours), extremes (maximum and minimum temperature), pressure (station pressure), "
                   "sunshine (previous day, last hour), clouds (CL, CM, CH and the layers of section 3), "
                   "pastweather (W1, W2), ground (state of the ground, ground minimum temperature)");
    app.add_option("--stations", o.stations, "Station list (default: stationsliste_world.csv beside the tool)");
    app.add_option("--countries", o.countries, "Country list (default: countrylist.csv beside the tool)");
    app.add_option("BULLETIN_FILE", o.bulletins,
                   "Bulletin files, named YYMMDDHH_syn.wmo, and folders searched with their subfolders for "
                   "*_syn.wmo; rows in observation-time order")
        ->required();
    // A vector option of CLI11 would otherwise take the words after it as further values. With one
    // value per --station, "--station 10384 a_syn.wmo" leaves a_syn.wmo to the bulletin files;
    // several stations need the option repeated.
    auto* station = app.add_option("--station", o.stationNumbers, "Keep only the rows of this station number (repeatable)")
        ->allow_extra_args(false);
    auto* from = app.add_option("--from", o.from, "Only files of this observation time YYMMDDHH or later");
    auto* to = app.add_option("--to", o.to, "Only files of this observation time YYMMDDHH or earlier");
    app.add_option("--jobs", o.jobs, "Files decoded at once (default: the number of cores)")
        ->check(CLI::Range(1u, 256u));
    auto* map = app.add_option("--map", o.map, "Draw the map of the decoded table into this PNG file instead of "
                                               "printing the table");
    app.add_option("--element", o.element, "Element plotted on the map: Temp. (default), Rel. F., Luftdruck, "
                                           "Drucktendenz, Wind, Böen, Wetter, Stationsmodell, Niederschlag, "
                                           "Max.-Temp., Min.-Temp., Schneehöhe, or temp, humidity, pressure, "
                                           "tendency, wind, gust, weather, model, precipitation, max, min, snow")
        ->needs(map);
    app.add_flag("--declutter", o.declutter, "Leave out station plots that would overlap others on the map")
        ->needs(map);
    app.add_flag("--no-legend", o.noLegend, "Draw the map without its legend")->needs(map);
    app.add_option("--view", o.view, "Map view in whole degrees LEFT,TOP,RIGHT,BOTTOM (default -7,60,20,40)")
        ->needs(map);
    auto* size = app.add_option("--size", o.size, "Picture size WxH in pixels (--map: default 555x429, the map "
                                                  "window's; --plot: default 1000x800)");
    auto* plot = app.add_option("--plot", o.plot, "Draw the meteogram of the one --station over the files "
                                                  "(default: the last ten days present, or --from/--to) into this "
                                                  "PNG or SVG file instead of printing the table");
    // CLI11 makes an exclusion hold both ways, whichever option comes first. A map is drawn from
    // one file, so the options that select stations or a span of times have no place beside it.
    map->excludes(station)->excludes(from)->excludes(to)->excludes(plot);
    plot->needs(station);
    app.add_flag("--daily", o.daily,
                 "Daily summaries per station and UTC day instead of the reports: maximum, minimum and mean "
                 "temperature, precipitation, sunshine, snow depth, strongest gust, mean wind and pressure")
        ->excludes(map)
        ->excludes(plot)
        ->excludes(columns);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The parser's own words are English; what follows them (a failed write of the usage
        // text) is said in the language asked for, which the parser may not have stored yet.
        if (const std::vector<std::string>& given = lang->results();
            language && !given.empty() && (given.back() == "de" || given.back() == "en"))
            *language = given.back();
        // CLI11 reports --help and --version as exceptions too, with code 0 and their text on out.
        // Its various codes for real faults are folded into kExitFault, so callers see the
        // statuses of this tool alone.
        const int code = app.exit(e, out, err);
        return code == 0 ? kExitOk : kExitFault;
    }
    // Every message from here on is in the language of the decoded texts.
    if (language)
        *language = o.lang;
    // The catalog is declared outside the try block because the handler at the end words its
    // faults with it, and usageFault needs it before a run begins.
    Catalog catalog;
    CatalogLoadForLanguage(catalog, o.lang, defaultBuildSettings());
    // count() tells whether an option was typed at all, which the stored text cannot: it is empty
    // both for an option left out and for one given an empty value.
    const Given given{from->count() > 0, to->count() > 0, columns->count() > 0, size->count() > 0};
    if (const auto fault = usageFault(o, given, catalog.tools)) {
        err << "brisowell-decode: " << TerminalText(*fault) << "\n";
        return kExitFault;
    }

    try {
#ifdef BRISOWELL_MAP_OUTPUT
        // This runs in every mode of a build with drawing, also without --map, so a malformed
        // --size given for --plot is refused here. The picture itself is used in the map branch
        // only.
        MapPicture picture = MapPictureFromOptions(o.map, o.element, o.view, o.size, catalog.tools);
        picture.declutter = o.declutter;
        picture.legend = !o.noLegend;
#else
        // A build without drawing still knows the option, so the user gets this message in the
        // chosen language and not the parser's complaint about an unknown option.
        if (!o.map.empty())
            throw CoreError(catalog.tools.msgNoMapDrawing);
#endif
        const auto [stationFolder, stationFile] =
            o.stations.empty() ? std::pair{dataFolder, std::string("stationsliste_world.csv")} : splitPath(o.stations);
        const auto [countryFolder, countryFile] =
            o.countries.empty() ? std::pair{dataFolder, std::string("countrylist.csv")} : splitPath(o.countries);
        // Both lists are locals whose addresses go into input below, as does the catalog's. Each
        // branch therefore has to finish its work before it returns; nothing may keep the input
        // beyond this block.
        const StationDirectory stations = StlistRead(stationFolder, stationFile);
        const CountryTable countries = CountriesRead(countryFolder, countryFile);

        DecodeInput input;
        input.selection = selectionFor(o, countries, catalog);
        input.stations = &stations;
        input.countries = &countries;
        input.catalog = &catalog;
        input.withCells = false; // made row by row while writing
#ifdef BRISOWELL_MAP_OUTPUT
        if (!o.map.empty()) {
            // With an error code is_directory does not throw, and a path that does not exist
            // counts as no directory. Such a path passes this test and is left to the read below.
            std::error_code ec;
            if (o.bulletins.size() != 1 || std::filesystem::is_directory(o.bulletins.front(), ec))
                throw CoreError(catalog.tools.msgMapOneFile);
            const FileBytes bytes = readFileBytes(o.bulletins.front(), InputKind::Bulletin);
            input.fileBytes = bytes;
            input.filePath = o.bulletins.front();
            input.valuesFile = ReadBufrValues; // a BUFR file is drawn as a bulletin file is
            const DecodeResult result = ReadData(input);
            // Without a decoded table nothing is drawn, so a picture already at the path stays as
            // it was. The reason goes to err and the status is kExitNoReports.
            if (result.outcome != DecodeOutcome::Decoded) {
                err << TerminalText(result.warning) << "\n";
                return kExitNoReports;
            }
            // The returned fault concerns the coastline; the picture has been written by then. It
            // is reported as a message and the status stays kExitOk, while a failed write throws
            // and ends in the handler below.
            const auto fault = WriteMapPicture(result.table, picture, CoastlineFilePath(dataFolder), catalog);
            if (fault)
                err << "brisowell-decode: "
                    << TerminalText(FormatMessage(catalog.tools.msgMapCoastline,
                                                  {DescribeFault(fault->detail, catalog.faults)}))
                    << "\n";
            return kExitOk;
        }
#endif
#ifdef BRISOWELL_MAP_OUTPUT
        if (!o.plot.empty()) {
            PlotRequest plotting;
            plotting.arguments = o.bulletins;
            // front() is the whole selection here, because usageFault let --plot through with
            // exactly one number.
            plotting.station = *ParseStationNumber(o.stationNumbers.front());
            if (!o.from.empty())
                plotting.from = ParseObservationTime(o.from);
            if (!o.to.empty())
                plotting.to = ParseObservationTime(o.to);
            plotting.path = o.plot;
            if (!o.size.empty()) {
                const auto parsed = ParseMapSize(o.size);
                if (!parsed)
                    throw CoreError(FormatMessage(catalog.tools.msgBadSize, {o.size}));
                plotting.size = *parsed;
            }
            // The copy comes first and valuesFile after it; the other way round the assignment of
            // input would overwrite the reader just set. The archive request below follows the
            // same order.
            plotting.decoding = input;
            plotting.decoding.valuesFile = ReadBufrValues;
            plotting.jobs = o.jobs;
            plotting.valuesFileTime = BufrFileAndTime;
            return WritePlot(plotting, err);
        }
#else
        // This answer comes after the lists are read and the country is resolved, so a fault in
        // either of those is reported first.
        if (!o.plot.empty())
            throw CoreError(catalog.tools.msgNoPlotDrawing);
#endif
        // A BUFR file is told by its first bytes; it is read on its own, not as an archive.
        std::error_code ec;
        // The conditions are tested from left to right, so IsBufrFile sees a regular file only,
        // never a folder or a pipe. With --daily even a single BUFR file goes on to the archive
        // request, because RunDaily takes its files from there.
        if (!o.daily && o.bulletins.size() == 1 && std::filesystem::is_regular_file(o.bulletins.front(), ec) &&
            IsBufrFile(o.bulletins.front())) {
            BufrOutputRequest bufr;
            for (const std::string& number : o.stationNumbers)
                bufr.stationNumbers.push_back(*ParseStationNumber(number));
            if (!o.from.empty())
                bufr.from = ParseObservationTime(o.from);
            if (!o.to.empty())
                bufr.to = ParseObservationTime(o.to);
            bufr.path = o.bulletins.front();
            bufr.format = o.format;
            if (!o.columns.empty())
                bufr.choice = *ParseColumnChoice(o.columns);
            bufr.stations = &stations;
            bufr.countries = &countries;
            bufr.catalog = &catalog;
            return WriteBufrRows(bufr, out, err);
        }
        ArchiveRequest request;
        request.arguments = o.bulletins;
        // The parser admits four names, so the last case stands for "tsv" alone. A format added to
        // the option's list without a case here would silently come out as TSV.
        request.format = o.format == "json"    ? OutputFormat::Json
                         : o.format == "jsonl" ? OutputFormat::Jsonl
                         : o.format == "csv"   ? OutputFormat::Csv
                                               : OutputFormat::Tsv;
        for (const std::string& number : o.stationNumbers)
            request.stationNumbers.push_back(*ParseStationNumber(number));
        if (!o.from.empty())
            request.from = ParseObservationTime(o.from);
        if (!o.to.empty())
            request.to = ParseObservationTime(o.to);
        request.jobs = o.jobs;
        if (!o.columns.empty())
            request.columns = *ParseColumnChoice(o.columns);
        request.decoding = input;
        request.decoding.valuesFile = ReadBufrValues;
        request.valuesFileTime = BufrFileAndTime;
        request.bufrWorker = bufrWorker;
        // RunDaily takes the same request as RunArchive. Its columns are still the defaults at
        // this point, since --daily excludes --columns.
        if (o.daily)
            return RunDaily(request, o.lang == "de", out, err);
        return RunArchive(request, out, err);
    } catch (const std::exception& e) {
        // A fault of the file reader names the path: shown escaped, like every file name here.
        std::vector<std::string_view> paths{o.stations, o.countries, o.map};
        paths.insert(paths.end(), o.bulletins.begin(), o.bulletins.end());
        err << "brisowell-decode: " << TerminalTextNaming(FaultText(e, catalog), std::move(paths)) << "\n";
        return kExitFault;
    }
}

} // namespace brisowell::cli
