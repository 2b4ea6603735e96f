// Map redraw speed: the full view drawn from the shipped europe.bln with 3,000 stations on a
// surface of 1600 x 1000 pixels. The map window redraws at every resize step; to stay smooth
// a redraw should take less than a frame (16 ms). Times are per redraw; look at the medians.
//   BM_MapRedrawWhileResizing  the width changes by one pixel every redraw, so the coastline is
//                              drawn anew each time (the parsed file is reused while unchanged)
//   BM_MapRedrawSameSize       an element change or a zoom back: nothing of the size changed
//   BM_MapDrawFromScratch      a new surface every time: the file read and parsed as well
//   BM_CoastlineParse          reading and parsing europe.bln alone
// Arguments: the element (0 temperatures: labels, 6 weather: symbols, 7 the station model) and
// whether overlapping plots are left out (1) or all drawn (0).

#include "render/map_surface.h"
#include "core/build_info.h"
#include "core/common/text.h"
#include "core/decoding/decoding_run.h"
#include "core/map/coastline.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace brisowell;

const std::string kCoastline = std::string(BRISOWELL_DATA) + "/europe.bln";
const QSize kSize(1600, 1000);
constexpr int kStationColumns = 60;
constexpr int kStationRows = 50; // 3,000 stations

// 3,000 stations evenly over the full view, with the values of the decoded region's reports.
const ObservationTable& stations()
{
    static const ObservationTable table = [] {
        const StationDirectory directory = StlistRead(BRISOWELL_DATA, "stationsliste_world.csv");
        const CountryTable countries = CountriesRead(BRISOWELL_DATA, "countrylist.csv");
        Catalog catalog;
        CatalogLoadForLanguage(catalog, "de", defaultBuildSettings());
        const std::string bytes = readWholeFile(BRISOWELL_BIG_BULLETIN);
        DecodeInput input;
        input.fileBytes = bytes;
        input.filePath = BRISOWELL_BIG_BULLETIN;
        input.selection = {countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
        input.stations = &directory;
        input.countries = &countries;
        input.catalog = &catalog;
        const ObservationTable decoded = ReadData(input).table;
        ObservationTable t;
        t.ObsDateTime = decoded.ObsDateTime;
        for (int i = 0; i < kStationColumns * kStationRows; ++i) {
            Observation o = decoded.rows[static_cast<std::size_t>(i) % decoded.rows.size()];
            o.ObsLon = kFullView.ViewLeft + (i % kStationColumns + 0.5) * 27.0 / kStationColumns;
            o.ObsLat = kFullView.ViewBottom + (i / kStationColumns + 0.5) * 20.0 / kStationRows;
            t.rows.push_back(o);
        }
        t.ObsCount = static_cast<std::int32_t>(t.rows.size());
        return t;
    }();
    return table;
}

const Catalog& catalog()
{
    static const Catalog c = [] {
        Catalog german;
        CatalogLoadForLanguage(german, "de", defaultBuildSettings());
        return german;
    }();
    return c;
}

void redraw(render::MapSurface& surface, MapElement element, bool declutter)
{
    render::MapOptions options;
    options.element = element;
    options.elementText = element == MapElement::StationModel ? catalog().msgMapStationModel
                                                               : std::string(MapElementText(element));
    options.declutter = declutter;
    options.legend = true;
    options.catalog = &catalog();
    const auto fault = surface.MapDraw(kCoastline, stations(), options);
    benchmark::DoNotOptimize(surface.image().constBits());
    if (fault)
        throw std::runtime_error(fault->description);
}

void BM_MapRedrawWhileResizing(benchmark::State& state)
{
    const auto element = static_cast<MapElement>(state.range(0));
    const bool declutter = state.range(1) != 0;
    render::MapSurface surface;
    surface.setSize(kSize);
    redraw(surface, element, declutter);
    int step = 0;
    for (auto _ : state) {
        surface.setSize(QSize(kSize.width() + (++step % 2), kSize.height()));
        redraw(surface, element, declutter);
    }
}
BENCHMARK(BM_MapRedrawWhileResizing)->ArgsProduct({{0, 6, 7}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MapRedrawSameSize(benchmark::State& state)
{
    const auto element = static_cast<MapElement>(state.range(0));
    const bool declutter = state.range(1) != 0;
    render::MapSurface surface;
    surface.setSize(kSize);
    redraw(surface, element, declutter);
    for (auto _ : state)
        redraw(surface, element, declutter);
}
BENCHMARK(BM_MapRedrawSameSize)->ArgsProduct({{0, 6, 7}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MapDrawFromScratch(benchmark::State& state)
{
    const auto element = static_cast<MapElement>(state.range(0));
    const bool declutter = state.range(1) != 0;
    for (auto _ : state) {
        render::MapSurface surface;
        surface.setSize(kSize);
        redraw(surface, element, declutter);
    }
}
BENCHMARK(BM_MapDrawFromScratch)->Args({0, 0})->Args({7, 1})->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CoastlineParse(benchmark::State& state)
{
    for (auto _ : state) {
        const Coastline c = CoastlineRead(kCoastline);
        benchmark::DoNotOptimize(c.points.data());
    }
}
BENCHMARK(BM_CoastlineParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
