// BUFR decoding speed on ECMWF's world-wide SYNOP file of 2 November 2018, 12 UTC (15,824
// messages of one station each, edition 3 with quality marks; 3.4 MB, read from the shared
// data folder beside the checkout, not kept in the repository). Items are reports.
//   BM_ReadWorldWide        ReadBufrFile over the whole file: reading, finding the messages,
//                           decoding every one through ecCodes and filling the values records
//   BM_ReadGerman           the same over the German weather service's hourly collection
//                           (44 messages of up to 82 subsets, 1,031 reports), key by key
//   BM_BufrDumpWorldWide    ecCodes' own `bufr_dump -p` over the world-wide file, output to
//                           /dev/null, as the yardstick: real time of the child process
//   BM_ToolJobs/1, /2       brisowell-decode --region --format csv over a folder of 44 BUFR
//                           files (40 links to the German collection, 4 to the world-wide file)
//                           with --jobs 1 and 2, output to /dev/null: real time of the child;
//                           /2 reports speedup, the real time of /1 over its own
// The goals: a read in at most half the time bufr_dump takes for the same file, and --jobs 2
// at least 1.7 times as fast as --jobs 1.

#include "bufr/bufr_reader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace brisowell;

const std::string kWorldWide = std::string(BRISOWELL_SHARED_BUFR) + "/global_synop_2018110212.bufr";
const std::string kGerman = std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr";

void read(benchmark::State& state, const std::string& path)
{
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("missing " + path).c_str());
        return;
    }
    std::size_t reports = 0;
    for (auto _ : state) {
        const BufrFileResult result = ReadBufrFile(path);
        reports = result.reports.size();
        benchmark::DoNotOptimize(result.reports.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * reports));
    state.counters["reports"] = static_cast<double>(reports);
}

void BM_ReadWorldWide(benchmark::State& state) { read(state, kWorldWide); }
BENCHMARK(BM_ReadWorldWide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReadGerman(benchmark::State& state) { read(state, kGerman); }
BENCHMARK(BM_ReadGerman)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BufrDumpWorldWide(benchmark::State& state)
{
    if (!std::filesystem::exists(kWorldWide) || std::system("command -v bufr_dump > /dev/null") != 0) {
        state.SkipWithError("bufr_dump (libeccodes-tools) or the world-wide file is missing");
        return;
    }
    const std::string command = "bufr_dump -p '" + kWorldWide + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("bufr_dump failed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 15824));
}
BENCHMARK(BM_BufrDumpWorldWide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The folder of BM_ToolJobs, made once in the temporary folder; empty when a sample is missing.
const std::string& manyFilesFolder()
{
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        if (!fs::exists(kWorldWide) || !fs::exists(kGerman))
            return std::string();
        const fs::path dir = fs::temp_directory_path() / "brisowell_bufr_bench_files";
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int i = 0; i < 40; ++i)
            fs::create_symlink(kGerman, dir / ("dwd_" + std::to_string(100 + i) + ".bufr"));
        for (int i = 0; i < 4; ++i)
            fs::create_symlink(kWorldWide, dir / ("world_" + std::to_string(i) + ".bufr"));
        return dir.string();
    }();
    return folder;
}

void BM_ToolJobs(benchmark::State& state)
{
    const std::string& folder = manyFilesFolder();
    if (folder.empty()) {
        state.SkipWithError("the world-wide file or the German collection is missing");
        return;
    }
    static double oneJobSeconds = 0; // of the run of /1 before
    const auto jobs = state.range(0);
    const std::string command = std::string(BRISOWELL_DECODE_TOOL) + " --region --format csv --jobs " +
                                std::to_string(jobs) + " '" + folder + "' > /dev/null";
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("brisowell-decode failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (jobs == 1)
        oneJobSeconds = seconds;
    else if (oneJobSeconds > 0)
        state.counters["speedup"] = oneJobSeconds / seconds;
    state.counters["files"] = 44;
}
BENCHMARK(BM_ToolJobs)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
