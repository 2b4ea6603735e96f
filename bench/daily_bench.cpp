// Daily summaries over a month of reports.
//   BM_DailyAccumulate  the summaries alone: 10,000 stations x 31 days x 8 hours of reports
//                       added, then the table of days made; items are reports. The goal is
//                       well over 1,000,000 reports a second: the decoder, not the summing,
//                       should bound --daily.
//   BM_DailyToolMonth   brisowell-decode --daily --region --jobs 1 over a month of bulletin
//                       files (the big sample linked under the names of 00, 06, 12 and 18 UTC
//                       of every day of January 2024); items are the reports decoded and summed,
//                       on one core.
//   BM_StationHistoryMonth the history of one station (the meteogram's points) over 248 files
//                       of the size of the big sample (its links under the main hours of 62
//                       days) on two threads: the history window opens on that. Goal: under 1 s.
//   BM_ScanOneFile, BM_OneStationOutOfOneFile  one file read and scanned for "AAXX", against
//                       the same read and one station's values taken out of it on one thread

#include "cli/decode_command.h"
#include "core/build_info.h"
#include "core/common/input_file.h"
#include "core/decoding/decoding_run.h"
#include "core/history/station_history.h"
#include "core/common/numbers.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"
#include "core/summaries/daily_summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace brisowell;
namespace fs = std::filesystem;

Quantity reported(int tenths, Unit unit, int detail = 0)
{
    return Quantity{tenths, ValueState::Reported, unit, static_cast<std::int16_t>(detail)};
}

void BM_DailyAccumulate(benchmark::State& state)
{
    constexpr int kStations = 10000;
    constexpr int kDays = 31;
    std::vector<std::string> stations;
    for (int s = 0; s < kStations; ++s) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", 10000 + s * 7);
        stations.emplace_back(number);
    }
    // A few different reports, so that the branches are taken as in real data.
    std::vector<DailyReading> readings(64);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        DailyReading& r = readings[i];
        const int k = static_cast<int>(i);
        r.air = reported(k * 3 - 50, Unit::DegreeCelsius);
        r.maximum = reported(k * 4, Unit::DegreeCelsius, 720);
        r.minimum = reported(-k, Unit::DegreeCelsius, 720);
        r.precipitation1 = reported(k % 7 * 10, Unit::Millimetre, 720);
        r.precipitation24h = k % 3 ? Quantity{} : reported(k * 2, Unit::Millimetre, 1440);
        r.sunshine = k % 2 ? Quantity{} : reported(k, Unit::Hour, 1440);
        r.gustPeriod = reported(k * 2, k % 2 ? Unit::Knot : Unit::MetrePerSecond, 360);
        r.windSpeed = reported(k % 12 * 10, Unit::MetrePerSecond);
        r.seaLevelPressure = reported(10000 + k * 5, Unit::Hectopascal);
        r.snowDepth = reported(k % 5 * 10, Unit::Centimetre);
    }
    const DateTime start = DateTime::FromParts(2024, 1, 1, 0, 0, 0);
    std::size_t reports = 0;
    for (auto _ : state) {
        DailySummaries summaries;
        for (int day = 0; day < kDays; ++day)
            for (int hour = 0; hour < 24; hour += 3) {
                const DateTime time{start.secondsSinceEpoch + (day * 24 + hour) * 3600};
                for (int s = 0; s < kStations; ++s)
                    summaries.add(stations[static_cast<std::size_t>(s)], time,
                                  readings[static_cast<std::size_t>(s + day + hour) % readings.size()]);
            }
        const std::vector<DailySummary> days = summaries.summaries();
        benchmark::DoNotOptimize(days.data());
        reports += static_cast<std::size_t>(kStations) * kDays * 8;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(reports));
}
BENCHMARK(BM_DailyAccumulate)->Unit(benchmark::kMillisecond)->UseRealTime();

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "brisowell-daily-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Drops the output, counting nothing: the run's time is what is measured.
class NullOutput final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The reports of the region that one file of the big sample gives, as --daily counts them
// (the one the table shows of each station).
std::size_t regionReportsOfSample()
{
    StationDirectory stations = StlistRead(BRISOWELL_DATA, "stationsliste_world.csv");
    CountryTable countries = CountriesRead(BRISOWELL_DATA, "countrylist.csv");
    Catalog catalog;
    CatalogLoadForLanguage(catalog, "de", defaultBuildSettings());
    const FileBytes bytes = readFileBytes(BRISOWELL_BIG_BULLETIN, InputKind::Bulletin);
    DecodeInput input;
    input.fileBytes = bytes;
    input.filePath = BRISOWELL_BIG_BULLETIN;
    input.selection = {countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
    input.stations = &stations;
    input.countries = &countries;
    input.catalog = &catalog;
    input.withCells = false;
    const DecodeResult result = ReadData(input);
    std::size_t visible = 0;
    for (const bool v : result.RowVisible)
        visible += v ? 1 : 0;
    return visible;
}

void BM_DailyToolMonth(benchmark::State& state)
{
    TempFolder folder;
    std::size_t files = 0;
    for (int day = 1; day <= 31; ++day)
        for (int hour = 0; hour < 24; hour += 6) {
            char name[32];
            std::snprintf(name, sizeof name, "2401%02d%02d_syn.wmo", day, hour);
            fs::create_symlink(fs::absolute(BRISOWELL_BIG_BULLETIN), folder.path / name);
            ++files;
        }
    const std::size_t perFile = regionReportsOfSample();
    const std::string path = folder.path.string();
    std::vector<const char*> argv = {"brisowell-decode", "--daily", "--region", "--jobs", "1", path.c_str()};
    std::size_t reports = 0;
    for (auto _ : state) {
        NullOutput dropped;
        std::ostream out(&dropped);
        std::ostringstream err;
        const int code = cli::RunDecodeCommand(static_cast<int>(argv.size()), argv.data(), BRISOWELL_DATA, out, err);
        if (code != cli::kExitOk) {
            state.SkipWithError(("brisowell-decode --daily failed: " + err.str()).c_str());
            return;
        }
        reports += perFile * files;
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["reports_per_file"] = static_cast<double>(perFile);
    state.SetItemsProcessed(static_cast<std::int64_t>(reports));
}
BENCHMARK(BM_DailyToolMonth)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StationHistoryMonth(benchmark::State& state)
{
    TempFolder folder;
    const DateTime first = DateTime::FromParts(2023, 12, 1, 0, 0, 0);
    for (int day = 0; day < 62; ++day)
        for (int hour = 0; hour < 24; hour += 6) {
            const DateTime t{first.secondsSinceEpoch + (day * 24 + hour) * 3600};
            char name[32];
            std::snprintf(name, sizeof name, "%02d%02d%02d%02d_syn.wmo", t.year() % 100, t.month(), t.day(), t.hour());
            fs::create_symlink(fs::absolute(BRISOWELL_BIG_BULLETIN), folder.path / name);
        }
    StationDirectory stations = StlistRead(BRISOWELL_DATA, "stationsliste_world.csv");
    CountryTable countries = CountriesRead(BRISOWELL_DATA, "countrylist.csv");
    Catalog catalog;
    CatalogLoadForLanguage(catalog, "de", defaultBuildSettings());
    HistoryRequest request;
    request.files = CollectBulletinFiles({folder.path.string()}, catalog).files;
    request.decoding.selection = {countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
    request.decoding.stations = &stations;
    request.decoding.countries = &countries;
    request.decoding.catalog = &catalog;
    request.jobs = 2;
    // A station of the region that the sample holds: the first row of a decoding run.
    {
        const FileBytes bytes = readFileBytes(BRISOWELL_BIG_BULLETIN, InputKind::Bulletin);
        DecodeInput input = request.decoding;
        input.fileBytes = bytes;
        input.filePath = "24011512_syn.wmo";
        input.withCells = false;
        const DecodeResult result = ReadData(input);
        if (result.table.rows.size() == 0) {
            state.SkipWithError("the big sample has no report of the region");
            return;
        }
        request.stationNumber = static_cast<long>(WholeNumber(result.table.rows.stationNo(0)));
    }
    std::size_t reported = 0;
    for (auto _ : state) {
        const StationHistory history = ReadStationHistory(request);
        reported = 0;
        for (const HistoryPoint& p : history.points)
            reported += p.reported ? 1 : 0;
        benchmark::DoNotOptimize(history.points.data());
    }
    state.counters["files"] = static_cast<double>(request.files.size());
    state.counters["points_with_report"] = static_cast<double>(reported);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * request.files.size()));
}
BENCHMARK(BM_StationHistoryMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// One file of the history on one thread, beside a scan of it: the file read as the history
// reads it and its "AAXX" counted, against the same read and the one station's values out of
// it (region selection, its number looked for in the bulletins first).
void BM_ScanOneFile(benchmark::State& state)
{
    std::size_t sections = 0;
    for (auto _ : state) {
        const FileBytes bytes = readFileBytes(BRISOWELL_BIG_BULLETIN, InputKind::Bulletin);
        const std::string_view text = bytes.view();
        sections = 0;
        for (std::size_t at = text.find("AAXX"); at != std::string_view::npos; at = text.find("AAXX", at + 4))
            ++sections;
        benchmark::DoNotOptimize(sections);
    }
    state.counters["aaxx_sections"] = static_cast<double>(sections);
}
BENCHMARK(BM_ScanOneFile)->Unit(benchmark::kMicrosecond);

void BM_OneStationOutOfOneFile(benchmark::State& state)
{
    const StationDirectory stations = StlistRead(BRISOWELL_DATA, "stationsliste_world.csv");
    const CountryTable countries = CountriesRead(BRISOWELL_DATA, "countrylist.csv");
    Catalog catalog;
    CatalogLoadForLanguage(catalog, "de", defaultBuildSettings());
    constexpr long kStation = 10384; // Berlin-Tempelhof, in the region part of the sample
    std::size_t found = 0;
    for (auto _ : state) {
        const FileBytes bytes = readFileBytes(BRISOWELL_BIG_BULLETIN, InputKind::Bulletin);
        DecodeInput input;
        input.fileBytes = bytes;
        input.filePath = "24011512_syn.wmo";
        input.selection = {countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
        input.stations = &stations;
        input.countries = &countries;
        input.catalog = &catalog;
        input.withCells = false;
        input.visibleOnly = true;
        input.keptStations = {kStation};
        found = 0;
        input.valueRows = [&found](const ValuesRow& row) { found += row.values[Q::AirTemperature].present() ? 1 : 0; };
        ReadData(input);
        benchmark::DoNotOptimize(found);
    }
    state.counters["reports_found"] = static_cast<double>(found);
}
BENCHMARK(BM_OneStationOutOfOneFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
