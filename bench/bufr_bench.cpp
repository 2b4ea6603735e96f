// BUFR decoding speed on ECMWF's world-wide SYNOP file of 2 November 2018, 12 UTC (15,824
// messages of one station each, edition 3 with quality marks; 3.4 MB, read from the shared
// data folder beside the checkout, not kept in the repository). Items are reports.
//   BM_ReadWorldWide        ReadBufrFile over the whole file: reading, finding the messages,
//                           decoding every one through ecCodes and filling the values records
//   BM_ReadGerman           the same over the German weather service's hourly collection
//                           (44 messages of up to 82 subsets, 1,031 reports), key by key
//   BM_BufrDumpWorldWide    ecCodes' own `bufr_dump -p` over the world-wide file, output to
//                           /dev/null, as the yardstick: real time of the child process
// The goal is a read in at most half the time bufr_dump takes for the same file.

#include "bufr/bufr_reader.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
