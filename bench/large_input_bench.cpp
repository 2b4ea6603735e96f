// Large inputs, built by the benchmark in a temporary folder and removed afterwards:
//   BM_DecodeLargeFile   a bulletin file of 100 MB (the big sample repeated) decoded for
//                        "Mitteleuropa", reading the file included. Each run happens in a
//                        child process, so that its peak resident memory is the run's own:
//                        peak_MB against limit_MB = 3 x the file size + 50 MB (within_limit 1/0).
//   BM_StationList200k   StlistRead of a station list of 200,000 lines; the goal is under a second.

#include "core/build_info.h"
#include "core/common/text.h"
#include "core/decoding/decoding_run.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace brisowell;
namespace fs = std::filesystem;

constexpr std::uint64_t kMB = 1024 * 1024;
constexpr std::uint64_t kLargeFileSize = 100 * kMB;
constexpr int kStationLines = 200000;

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "brisowell-bench-XXXXXX").string();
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

const TempFolder& folder()
{
    static const TempFolder f;
    return f;
}

// The big sample repeated up to 100 MB; the name gives 15 January 2024, 12 UTC.
const std::string& largeBulletin()
{
    static const std::string path = [] {
        const std::string sample = readWholeFile(BRISOWELL_BIG_BULLETIN);
        const std::string p = (folder().path / "24011512_syn.wmo").string();
        std::ofstream out(p, std::ios::binary);
        for (std::uint64_t written = 0; written < kLargeFileSize; written += sample.size())
            out.write(sample.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(sample.size(), kLargeFileSize - written)));
        return p;
    }();
    return path;
}

struct Reference {
    StationDirectory stations;
    CountryTable countries;
    Catalog catalog;
};

const Reference& reference()
{
    static const std::unique_ptr<Reference> ref = [] {
        auto r = std::make_unique<Reference>(Reference{StlistRead(BRISOWELL_DATA, "stationsliste_world.csv"),
                                                       CountriesRead(BRISOWELL_DATA, "countrylist.csv"), Catalog{}});
        CatalogLoadForLanguage(r->catalog, "de", defaultBuildSettings());
        return r;
    }();
    return *ref;
}

// A line "VmHWM:   123456 kB" of /proc/self/status, in bytes.
std::uint64_t statusValue(const char* name)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(name))
            return std::strtoull(line.c_str() + std::string_view(name).size(), nullptr, 10) * 1024;
    return 0;
}

struct RunMemory {
    std::uint64_t startRss = 0; // resident when the run began
    std::uint64_t peakRss = 0;  // highest resident size during the run
    std::int64_t reports = 0;
};

// Reads and decodes the file in a child process and reports its memory through a pipe.
bool decodeInChild(const CountrySelection& selection, RunMemory& memory)
{
    const Reference& ref = reference();
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        RunMemory m;
        m.startRss = statusValue("VmRSS:");
        // Writing 5 resets the peak resident size, so that the peak is the run's own.
        std::ofstream("/proc/self/clear_refs") << "5";
        {
            const std::string bytes = readWholeFile(largeBulletin());
            DecodeInput input;
            input.fileBytes = bytes;
            input.filePath = largeBulletin();
            input.selection = selection;
            input.stations = &ref.stations;
            input.countries = &ref.countries;
            input.catalog = &ref.catalog;
            const DecodeResult result = ReadData(input);
            m.reports = result.outcome == DecodeOutcome::Decoded ? result.table.ObsCount : 0;
            m.peakRss = statusValue("VmHWM:");
        }
        const bool sent = ::write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    const bool received = child > 0 && ::read(fds[0], &memory, sizeof memory) == static_cast<ssize_t>(sizeof memory);
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_DecodeLargeFile(benchmark::State& state)
{
    const CountryTable& countries = reference().countries;
    const CountrySelection region{countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
    const double fileSize = static_cast<double>(fs::file_size(largeBulletin()));
    RunMemory memory;
    for (auto _ : state) {
        if (!decodeInChild(region, memory)) {
            state.SkipWithError("the decoding run in the child process failed");
            return;
        }
    }
    const double limit = 3.0 * fileSize + 50.0 * kMB;
    state.counters["file_MB"] = fileSize / kMB;
    state.counters["reports"] = static_cast<double>(memory.reports);
    state.counters["start_MB"] = static_cast<double>(memory.startRss) / kMB;
    state.counters["peak_MB"] = static_cast<double>(memory.peakRss) / kMB;
    state.counters["limit_MB"] = limit / kMB;
    state.counters["within_limit"] = static_cast<double>(memory.peakRss) < limit ? 1 : 0;
}
// Wall time: the work happens in the child.
BENCHMARK(BM_DecodeLargeFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// 200,000 lines with distinct numbers and the coordinates and names of real list entries.
const std::string& largeStationList()
{
    static const std::string name = [] {
        const std::string p = (folder().path / "stations_200k.csv").string();
        std::ofstream out(p, std::ios::binary);
        out << "# StationNo,StationName,Lat,Lon,Elevation\r\n";
        const char* names[] = {"Berlin-Tempelhof", "M\xFCnchen-Flughafen", "Wien/Hohe Warte", "Praha-Libu\x9A"};
        char line[128];
        for (int i = 0; i < kStationLines; ++i) {
            std::snprintf(line, sizeof line, "%06d,%s %d,%02d%02dN,%03d%02dE,%d\r\n", i, names[i % 4], i, 35 + i % 35,
                          i % 60, i % 40, (i / 7) % 60, i % 3000);
            out << line;
        }
        return std::string("stations_200k.csv");
    }();
    return name;
}

void BM_StationList200k(benchmark::State& state)
{
    const std::string& name = largeStationList();
    std::size_t stations = 0;
    for (auto _ : state) {
        const StationDirectory dir = StlistRead(folder().path.string(), name);
        stations = dir.size();
        benchmark::DoNotOptimize(dir.stations().data());
    }
    state.counters["stations"] = static_cast<double>(stations);
    state.SetItemsProcessed(static_cast<std::int64_t>(stations) * state.iterations());
}
BENCHMARK(BM_StationList200k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
