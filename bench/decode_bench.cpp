// Decoding speed on a big bulletin file (one observation time of the whole world, about
// 25,000 reports). Items per second are reports per second throughout:
//   BM_ScanAaxx           reads the file and counts "AAXX"; its items are the reports the
//                         whole file holds (every AAXX section of every bulletin, after the
//                         length rule), counted once before timing
//   BM_DecodeRegion       one complete decoding run for "Mitteleuropa", reading the file included,
//                         as the window and brisowell-decode run it (grid texts read from the
//                         table when shown or written, not made in the run)
//   BM_DecodeAllCountries one complete decoding run per entry of countrylist.csv, one after another
//   BM_DecodeArchive/N    an archive of 240 bulletin files (the big file under 240 observation
//                         times, six hours apart, linked into a temporary folder) decoded for
//                         "Mitteleuropa" on N threads, results delivered in file order as
//                         brisowell-decode does; real time
// The station list, the country list and the German catalog are
// loaded once, outside the timing.

#include "core/build_info.h"
#include "core/common/input_file.h"
#include "core/common/ordered_parallel.h"
#include "core/common/text.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/decoding_run.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace brisowell;

const std::string kBigBulletin = BRISOWELL_BIG_BULLETIN;

struct Reference {
    StationDirectory stations;
    CountryTable countries;
    Catalog catalog;
};

const Reference& reference()
{
    static const std::unique_ptr<Reference> ref = [] {
        auto r = std::make_unique<Reference>(Reference{StlistRead(BRISOWELL_DATA, "stationsliste_world.csv"),
                                                       CountriesRead(BRISOWELL_DATA, "countrylist.csv"),
                                                       Catalog{}});
        CatalogLoadForLanguage(r->catalog, "de", defaultBuildSettings());
        return r;
    }();
    return *ref;
}

bool bigBulletinMissing(benchmark::State& state)
{
    if (std::filesystem::is_regular_file(kBigBulletin))
        return false;
    state.SkipWithError(("the big bulletin file " + kBigBulletin + " is missing").c_str());
    return true;
}

// Reads the file and runs one complete decoding for the selection; the number of reports decoded.
std::int64_t decodeRun(const CountrySelection& selection)
{
    const Reference& ref = reference();
    const FileBytes bytes = readFileBytes(kBigBulletin); // as the window and brisowell-decode read it
    DecodeInput input;
    input.fileBytes = bytes.view();
    input.filePath = kBigBulletin;
    input.selection = selection;
    input.stations = &ref.stations;
    input.countries = &ref.countries;
    input.catalog = &ref.catalog;
    input.withCells = false;
    const DecodeResult result = ReadData(input);
    benchmark::DoNotOptimize(result.table.rows.size());
    return result.outcome == DecodeOutcome::Decoded ? result.table.ObsCount : 0;
}

std::int64_t countOccurrences(std::string_view text, std::string_view word)
{
    std::int64_t n = 0;
    for (std::size_t pos = text.find(word); pos != std::string_view::npos; pos = text.find(word, pos + word.size()))
        ++n;
    return n;
}

void BM_ScanAaxx(benchmark::State& state)
{
    if (bigBulletinMissing(state))
        return;
    const auto reportsInFile = [] {
        const auto reports = ExtractReports(readWholeFile(kBigBulletin));
        return reports ? static_cast<std::int64_t>(reports->size()) : 0;
    }();
    std::int64_t sections = 0;
    for (auto _ : state) {
        const std::string bytes = readWholeFile(kBigBulletin);
        sections = countOccurrences(bytes, kSectionAaxx);
        benchmark::DoNotOptimize(sections);
    }
    state.counters["aaxx_sections"] = static_cast<double>(sections);
    state.counters["reports_in_file"] = static_cast<double>(reportsInFile);
    state.SetItemsProcessed(state.iterations() * reportsInFile);
}
BENCHMARK(BM_ScanAaxx)->Unit(benchmark::kMillisecond);

void BM_DecodeRegion(benchmark::State& state)
{
    if (bigBulletinMissing(state))
        return;
    const CountryTable& countries = reference().countries;
    const CountrySelection region{countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
    std::int64_t reports = 0;
    for (auto _ : state)
        reports += decodeRun(region);
    state.counters["reports_per_run"] =
        state.iterations() ? static_cast<double>(reports) / static_cast<double>(state.iterations()) : 0.0;
    state.SetItemsProcessed(reports);
}
BENCHMARK(BM_DecodeRegion)->Unit(benchmark::kMillisecond);

void BM_DecodeAllCountries(benchmark::State& state)
{
    if (bigBulletinMissing(state))
        return;
    const CountryTable& countries = reference().countries;
    const int countryRows = static_cast<int>(countries.rows.size()) - 1; // the last row is the region
    std::int64_t reports = 0;
    for (auto _ : state)
        for (int k = 0; k < countryRows; ++k)
            reports += decodeRun({countries.rows[static_cast<std::size_t>(k)].CountryName, k});
    state.counters["runs"] = countryRows;
    state.counters["reports_per_iteration"] =
        state.iterations() ? static_cast<double>(reports) / static_cast<double>(state.iterations()) : 0.0;
    state.SetItemsProcessed(reports);
}
BENCHMARK(BM_DecodeAllCountries)->Unit(benchmark::kMillisecond);

// A temporary folder of bulletin files named for 240 observation times from 15.01.2024 12 UTC on,
// six hours apart, so every one is read as a main-hour (SM) file; removed with the object.
class GeneratedArchive {
public:
    static constexpr int kFiles = 240;

    GeneratedArchive()
        : m_folder(std::filesystem::temp_directory_path() / ("brisowell_archive_bench_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        const DateTime first = DateTime::FromParts(2024, 1, 15, 12, 0, 0);
        for (int k = 0; k < kFiles; ++k) {
            const DateTime t{first.secondsSinceEpoch + std::int64_t{k} * 6 * 3600};
            char name[32];
            std::snprintf(name, sizeof name, "%02d%02d%02d%02d_syn.wmo", t.year() % 100, t.month(), t.day(), t.hour());
            const std::filesystem::path file = m_folder / name;
            std::error_code ec;
            std::filesystem::create_symlink(std::filesystem::absolute(kBigBulletin), file, ec);
            if (ec) // a file system without links gets copies
                std::filesystem::copy_file(kBigBulletin, file);
            m_files.push_back(file.string());
        }
    }
    ~GeneratedArchive()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    GeneratedArchive(const GeneratedArchive&) = delete;
    GeneratedArchive& operator=(const GeneratedArchive&) = delete;

    const std::vector<std::string>& files() const { return m_files; }

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_files;
};

void BM_DecodeArchive(benchmark::State& state)
{
    if (bigBulletinMissing(state))
        return;
    const Reference& ref = reference();
    const CountrySelection region{ref.countries.rows.back().CountryName, static_cast<int>(ref.countries.rows.size()) - 1};
    const GeneratedArchive archive;
    const auto& files = archive.files();
    const auto threads = static_cast<unsigned>(state.range(0));
    std::int64_t reports = 0;
    for (auto _ : state) {
        OrderedParallel(
            files.size(), threads,
            [&](std::size_t i) {
                const std::string bytes = readWholeFile(files[i]);
                DecodeInput input;
                input.fileBytes = bytes;
                input.filePath = files[i];
                input.selection = region;
                input.stations = &ref.stations;
                            input.countries = &ref.countries;
                input.catalog = &ref.catalog;
                input.withCells = false; // brisowell-decode makes the cells while writing
                return ReadData(input);
            },
            [&](std::size_t, DecodeResult result) {
                if (result.outcome == DecodeOutcome::Decoded)
                    reports += result.table.ObsCount;
            });
    }
    state.counters["files"] = GeneratedArchive::kFiles;
    state.counters["threads"] = threads;
    state.SetItemsProcessed(reports);
}
BENCHMARK(BM_DecodeArchive)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
