// Large and hostile inputs, built by the benchmark in a temporary folder and removed
// afterwards. Every run happens in a child process, so that its peak resident memory is the
// run's own: peak_MB against limit_MB = 3 x the input size + 50 MB (within_limit 1/0). The
// decoding runs are those of brisowell-decode (grid cells made as rows are written); the
// reference data are loaded before the run and count in start_MB and peak_MB.
//   BM_DecodeLargeFile        a bulletin file of 100 MB (the big sample repeated), "Mitteleuropa"
//   BM_DecodeOneCountry       a bulletin file of 100 MB that is all reports of DL, --country DL
//   BM_DecodeOneCountryDistinct  the same bulletins of DL with no two reports alike
//   BM_LanguageSwitchOneCountry  that file's table, decoded as the window decodes it, made
//                             into the other language's texts from its values
//   BM_LanguageSwitchDistinct the same for the file of distinct reports
//   BM_DecodeToolOneCountry   brisowell-decode on that file of DL, every format (tsv, csv, json,
//                             jsonl) without and with --columns number,country,position; its
//                             output is counted and dropped (out_MB), first_line_s is the time
//                             from the start of the run to the first line written
//   BM_DecodeToolFourFiles    brisowell-decode --jobs 2 on four such files (a series), every
//                             format; the limit is that of the four inputs together
//   BM_DecodeRegionHeadings   10 MB: the twelve region headings, then the reports, then one
//                             end-of-text mark, so every heading selects the same text
//   BM_StationListEmptyFields a 64 MB station list of lines of empty fields (",,,,")
//   BM_StationListOneLine     a 64 MB station list that is one line of commas
//   BM_StationListDistinctNumbers  a 64 MB station list of millions of distinct numbers with
//                             empty fields ("0000001,,,,"): none of them five digits
//   BM_StationListLongTexts   100,000 stations whose names and elevations are "\x80" (the euro
//                             sign, three bytes as UTF-8) up to the length that is kept
//   BM_CountryListShortLines  a 64 MB country list of lines "a,b,": an error after the
//                             most countries a list may hold
//   BM_CoastlinePoints        a 64 MB coastline file of one polyline of 16 million points "0,0"
//   BM_CoastlineOnePointLines a 64 MB coastline file of polylines of one point ("1,1" "0,0")
//   BM_SettingsManySections   a settings file of 10 million section lines, read and written
//   BM_SettingsAccented       a 64 MB settings file that is only euro signs, read and written
//   BM_SettingsAccentedPath   a 64 MB settings file whose LocalPath is only euro signs
//   BM_SettingsAccentedToUtf8 the file of euro signs given a LocalPath with no Windows-1252
//                             form, so that it is written as UTF-8 (three times its size)
//   BM_StationList200k        StlistRead of a station list of 200,000 lines; the goal is under a second.
// Reading the file is part of every run.

#include "cli/decode_command.h"
#include "core/build_info.h"
#include "core/common/error.h"
#include "core/common/text.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/decode_setup.h"
#include "core/decoding/decoding_run.h"
#include "core/map/coastline.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"
#include "core/shell/settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <vector>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
        const std::string sample = readWholeFile(BRISOWELL_BIG_BULLETIN, InputKind::Bulletin);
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
    std::int64_t items = 0;     // reports decoded, stations loaded ...
    double firstLineSeconds = -1; // brisowell-decode runs: when the first line was written
    std::uint64_t outBytes = 0;     // and how much it wrote
};

// Standard output of a brisowell-decode run in the benchmark: counted and dropped, noting
// when the first line feed arrives.
class CountingOutput final : public std::streambuf {
public:
    CountingOutput() : m_start(std::chrono::steady_clock::now()) {}
    double firstLineSeconds() const { return m_firstLine; }
    std::uint64_t bytes() const { return m_bytes; }

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char ch = traits_type::to_char_type(c);
            xsputn(&ch, 1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (m_firstLine < 0 && std::find(s, s + n, '\n') != s + n)
            m_firstLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        m_bytes += static_cast<std::uint64_t>(n);
        return n;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    double m_firstLine = -1;
    std::uint64_t m_bytes = 0;
};

// The run brisowell-decode makes of these arguments, as in a process of its own.
std::int64_t runDecodeTool(std::vector<std::string> args, RunMemory& memory)
{
    args.insert(args.begin(), "brisowell-decode");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    CountingOutput counted;
    std::ostream out(&counted);
    std::ostringstream err;
    const int code = cli::RunDecodeCommand(static_cast<int>(argv.size()), argv.data(), BRISOWELL_DATA, out, err);
    memory.firstLineSeconds = counted.firstLineSeconds();
    memory.outBytes = counted.bytes();
    return code == cli::kExitOk ? 1 : -1;
}

// Runs work in a child process and reports its memory through a pipe; work returns the
// number of items it produced.
bool measureInChild(const std::function<std::int64_t(RunMemory&)>& work, RunMemory& memory)
{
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
        try {
            m.items = work(m);
        } catch (const std::exception&) {
            m.items = -1;
        }
        m.peakRss = statusValue("VmHWM:");
        const bool sent = ::write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        ::_exit(sent && m.items >= 0 ? 0 : 1);
    }
    ::close(fds[1]);
    const bool received = child > 0 && ::read(fds[0], &memory, sizeof memory) == static_cast<ssize_t>(sizeof memory);
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak of each run against the bound of 3 x the input + 50 MB.
void measureTool(benchmark::State& state, double inputSize, const std::function<std::int64_t(RunMemory&)>& work)
{
    reference(); // the reference data are loaded before the run, as in the programs
    RunMemory memory;
    for (auto _ : state) {
        if (!measureInChild(work, memory)) {
            state.SkipWithError("the run in the child process failed");
            return;
        }
    }
    const double peak = static_cast<double>(memory.peakRss);
    const double limit = 3.0 * inputSize + 50.0 * kMB;
    state.counters["input_MB"] = inputSize / kMB;
    state.counters["items"] = static_cast<double>(memory.items);
    state.counters["start_MB"] = static_cast<double>(memory.startRss) / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["limit_MB"] = limit / kMB;
    state.counters["within_limit"] = peak < limit ? 1 : 0;
    if (memory.firstLineSeconds >= 0) {
        state.counters["first_line_s"] = memory.firstLineSeconds;
        state.counters["out_MB"] = static_cast<double>(memory.outBytes) / kMB;
    }
}

void measure(benchmark::State& state, const std::string& input, const std::function<std::int64_t()>& work)
{
    measureTool(state, static_cast<double>(fs::file_size(input)), [&work](RunMemory&) { return work(); });
}

std::int64_t decode(const std::string& path, const CountrySelection& selection)
{
    const Reference& ref = reference();
    const std::string bytes = readWholeFile(path, InputKind::Bulletin);
    // As brisowell-decode runs it: the cells of a row are made when the row is written.
    const DecodeResult result =
        ReadData(TableDecodeInput(bytes, path, selection, ref.stations, ref.countries, ref.catalog));
    return result.outcome == DecodeOutcome::Decoded ? result.table.ObsCount : 0;
}

CountrySelection regionSelection()
{
    const CountryTable& countries = reference().countries;
    return {countries.rows.back().CountryName, static_cast<int>(countries.rows.size()) - 1};
}

CountrySelection germanySelection()
{
    const CountryTable& countries = reference().countries;
    return {countries.rows[static_cast<std::size_t>(countries.preselected)].CountryName, countries.preselected};
}

// Writes a file of about size bytes: head, then body lines until the size, then tail.
std::string writeFile(const std::string& name, const std::string& head, const std::function<std::string(int)>& line,
                      std::uint64_t size, const std::string& tail)
{
    const std::string p = (folder().path / name).string();
    std::ofstream out(p, std::ios::binary);
    out << head;
    std::uint64_t written = head.size() + tail.size();
    for (int i = 0; written < size; ++i) {
        const std::string l = line(i);
        out << l;
        written += l.size();
    }
    out << tail;
    return p;
}

// A report of station 10000 + i % 90000 in the form of the big sample.
std::string reportLine(int i)
{
    char line[96];
    std::snprintf(line, sizeof line, "%05d 11458 72806 1%02d23 20089 39876 40123 52015 70222=\r\r\n",
                  10000 + i % 90000, i % 40);
    return line;
}

void BM_DecodeLargeFile(benchmark::State& state)
{
    measure(state, largeBulletin(), [] { return decode(largeBulletin(), regionSelection()); });
}
// Wall time: the work happens in the child.
BENCHMARK(BM_DecodeLargeFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Bulletins of DL of about 4 KB each (64 reports made by `report`), as a national centre
// sends them, up to 100 MB, in the folder named.
std::string countryFile(const std::string& folderName, std::string (*report)(int))
{
    fs::create_directories(folder().path / folderName);
    return writeFile(
        folderName + "/24011512_syn.wmo", "\x01\r\r\n001\r\r\n",
        [report](int i) {
            std::string bulletin = "\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n";
            for (int k = 0; k < 64; ++k)
                bulletin += report(i * 64 + k);
            return bulletin + "\x03\r\r\n";
        },
        kLargeFileSize, "");
}

const std::string& oneCountryFile()
{
    static const std::string path = countryFile("one_country", reportLine);
    return path;
}

void BM_DecodeOneCountry(benchmark::State& state)
{
    measure(state, oneCountryFile(), [] { return decode(oneCountryFile(), germanySelection()); });
}
BENCHMARK(BM_DecodeOneCountry)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same bulletins of DL, but no two reports alike: temperature, dew point, both pressures
// and the tendency change from report to report, so no values record and few texts are
// shared, as in a file of real observations.
std::string distinctReportLine(int n)
{
    char line[96];
    std::snprintf(line, sizeof line, "%05d 11458 72806 10%03d 21%03d 3%04d 4%04d 5%d%03d 70222=\r\r\n",
                  10000 + n % 90000, n % 500, n / 7 % 300, n % 10000, n / 3 % 10000, n % 9, n / 11 % 999);
    return line;
}

const std::string& distinctCountryFile()
{
    static const std::string path = countryFile("distinct", distinctReportLine);
    return path;
}

void BM_DecodeOneCountryDistinct(benchmark::State& state)
{
    measure(state, distinctCountryFile(), [] { return decode(distinctCountryFile(), germanySelection()); });
}
BENCHMARK(BM_DecodeOneCountryDistinct)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The window's language switch on the 100 MB file of DL: the table of its decoding run made
// into English texts from the values it keeps. decode_ms is that run (file read included, as
// the window runs it); the time of an iteration is the switch alone, and switch_share the
// switch over the decoding (the goal is at most 0.2).
void languageSwitch(benchmark::State& state, const std::string& file)
{
    const Reference& ref = reference();
    Catalog english;
    CatalogLoadForLanguage(english, "en", defaultBuildSettings());
    const auto started = std::chrono::steady_clock::now();
    DecodeResult result;
    {
        const std::string bytes = readWholeFile(file, InputKind::Bulletin);
        result = ReadData(TableDecodeInput(bytes, file, germanySelection(), ref.stations, ref.countries, ref.catalog));
    }
    const double decodeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    bool toEnglish = true;
    double switchSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        result.table.rows.reformat(toEnglish ? english : ref.catalog);
        switchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        toEnglish = !toEnglish;
    }
    state.counters["rows"] = static_cast<double>(result.table.rows.size());
    state.counters["decode_ms"] = decodeSeconds * 1000.0;
    if (state.iterations() > 0)
        state.counters["switch_share"] = switchSeconds / static_cast<double>(state.iterations()) / decodeSeconds;
}

void BM_LanguageSwitchOneCountry(benchmark::State& state) { languageSwitch(state, oneCountryFile()); }
BENCHMARK(BM_LanguageSwitchOneCountry)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_LanguageSwitchDistinct(benchmark::State& state) { languageSwitch(state, distinctCountryFile()); }
BENCHMARK(BM_LanguageSwitchDistinct)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

const char* const kFormats[] = {"tsv", "csv", "json", "jsonl"};

// state.range(0): the format; state.range(1): 1 with the optional columns.
void BM_DecodeToolOneCountry(benchmark::State& state)
{
    const std::string format = kFormats[state.range(0)];
    const bool columns = state.range(1) != 0;
    state.SetLabel(format + (columns ? " --columns" : ""));
    measureTool(state, static_cast<double>(fs::file_size(oneCountryFile())), [&](RunMemory& memory) {
        std::vector<std::string> args{"--country", "DL", "--format", format};
        if (columns)
            args.insert(args.end(), {"--columns", "number,country,position"});
        args.push_back(oneCountryFile());
        return runDecodeTool(args, memory);
    });
}
BENCHMARK(BM_DecodeToolOneCountry)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Four observation times of the one-country file (links to it), decoded on two threads.
const std::string& fourFiles()
{
    static const std::string folderPath = [] {
        const fs::path four = folder().path / "four";
        fs::create_directories(four);
        for (const char* name : {"24011500_syn.wmo", "24011506_syn.wmo", "24011512_syn.wmo", "24011518_syn.wmo"})
            fs::create_hard_link(oneCountryFile(), four / name);
        return four.string();
    }();
    return folderPath;
}

void BM_DecodeToolFourFiles(benchmark::State& state)
{
    const std::string format = kFormats[state.range(0)];
    state.SetLabel(format + " --jobs 2");
    const std::string& files = fourFiles(); // made here: a child's files would be made again in the next
    measureTool(state, 4.0 * static_cast<double>(fs::file_size(oneCountryFile())), [&](RunMemory& memory) {
        return runDecodeTool({"--country", "DL", "--format", format, "--jobs", "2", files}, memory);
    });
}
BENCHMARK(BM_DecodeToolFourFiles)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DecodeRegionHeadings(benchmark::State& state)
{
    static const std::string path = [] {
        std::string head = "\x01\r\r\n001\r\r\n";
        for (std::string_view code : RegionCodes)
            head += "\nSM" + std::string(code) + "01 XXXX 151200\r\r";
        head += "\nAAXX 15121\r\r\n";
        fs::create_directories(folder().path / "headings");
        return writeFile("headings/24011512_syn.wmo", head, reportLine, 10 * kMB, "\x03\r\r\n");
    }();
    measure(state, path, [] { return decode(path, regionSelection()); });
}
BENCHMARK(BM_DecodeRegionHeadings)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StationListEmptyFields(benchmark::State& state)
{
    static const std::string path = writeFile(
        "empty_fields.csv", "10384,Berlin,5228N,01324E,49\r\n", [](int) { return std::string(",,,,\r\n"); },
        kMaxReferenceBytes - 16, "");
    measure(state, path, [] {
        return static_cast<std::int64_t>(StlistRead(folder().path.string(), "empty_fields.csv").size());
    });
}
BENCHMARK(BM_StationListEmptyFields)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StationListOneLine(benchmark::State& state)
{
    // One line of commas, as large as a station list may be, with a station at its start.
    static const std::string path = writeFile(
        "one_line.csv", "10384,Berlin,5228N,01324E,49", [](int) { return std::string(4096, ','); },
        kMaxReferenceBytes - 4096, "\r\n");
    measure(state, path, [] {
        return static_cast<std::int64_t>(StlistRead(folder().path.string(), "one_line.csv").size());
    });
}
BENCHMARK(BM_StationListOneLine)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StationListDistinctNumbers(benchmark::State& state)
{
    static const std::string path = writeFile(
        "distinct_numbers.csv", "10384,Berlin,5228N,01324E,49\r\n",
        [](int i) {
            char line[32];
            std::snprintf(line, sizeof line, "%07d,,,,\r\n", i);
            return std::string(line);
        },
        kMaxReferenceBytes - 16, "");
    measure(state, path, [] {
        return static_cast<std::int64_t>(StlistRead(folder().path.string(), "distinct_numbers.csv").size());
    });
}
BENCHMARK(BM_StationListDistinctNumbers)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StationListLongTexts(benchmark::State& state)
{
    // Every possible station once, with the longest texts that are kept: the most memory a
    // station list can take against its size.
    static const std::string path = [] {
        const std::string name(kMaxStationName, '\x80');
        const std::string elevation(kMaxStationElevation, '\x80');
        return writeFile(
            "long_texts.csv", "",
            [&](int i) {
                char number[8];
                std::snprintf(number, sizeof number, "%05d", i);
                return std::string(number) + "," + name + ",5228N,01324E," + elevation + "\r\n";
            },
            100000 * (kMaxStationName + kMaxStationElevation + 22), "");
    }();
    measure(state, path, [] {
        return static_cast<std::int64_t>(StlistRead(folder().path.string(), "long_texts.csv").size());
    });
}
BENCHMARK(BM_StationListLongTexts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CountryListShortLines(benchmark::State& state)
{
    static const std::string path = writeFile(
        "short_lines.csv", "", [](int) { return std::string("a,b,\r\n"); }, kMaxReferenceBytes - 16, "");
    measure(state, path, [] {
        try {
            CountriesRead(folder().path.string(), "short_lines.csv");
        } catch (const CoreError&) {
            return std::int64_t{0}; // the error is the expected outcome
        }
        return std::int64_t{-1};
    });
}
BENCHMARK(BM_CountryListShortLines)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CoastlinePoints(benchmark::State& state)
{
    constexpr int points = 16'000'000;
    static const std::string path =
        writeFile("points.bln", "#\n0,0,0,0\n" + std::to_string(points) + ",1\n",
                  [](int) { return std::string("0,0\n"); }, 4 * std::uint64_t{points} + 21, "");
    measure(state, path, [] {
        const Coastline c = CoastlineRead(path);
        return c.complete() ? static_cast<std::int64_t>(c.points.size()) : -1;
    });
}
BENCHMARK(BM_CoastlinePoints)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CoastlineOnePointLines(benchmark::State& state)
{
    static const std::string path =
        writeFile("one_point_lines.bln", "#\n0,0,0,0\n", [](int) { return std::string("1,1\n0,0\n"); },
                  kMaxReferenceBytes - 16, "");
    measure(state, path, [] {
        const Coastline c = CoastlineRead(path);
        return c.complete() ? static_cast<std::int64_t>(c.polylines.size()) : -1;
    });
}
BENCHMARK(BM_CoastlineOnePointLines)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The settings file read and written back as the program does at start and end; with
// localPath, that folder is set before writing.
void measureSettings(benchmark::State& state, const std::string& path, const std::string& localPath = "")
{
    measure(state, path, [&path, &localPath] {
        SettingsFromFile read = SettingsRead(path, "/opt/brisowell", "http://h");
        if (!localPath.empty())
            read.settings.LocalPath = localPath;
        SettingsWrite(path, read.settings, read.FileToOpen, read.TableColSize);
        return std::int64_t{1};
    });
}

void BM_SettingsAccented(benchmark::State& state)
{
    // One line of euro signs, as large as a settings file may be; reading gives the
    // defaults, writing adds the three sections after it.
    const std::string path = writeFile(
        "accented.ini", "", [](int) { return std::string(4096, '\x80'); }, kMaxReferenceBytes - 4096, "");
    measureSettings(state, path);
}
BENCHMARK(BM_SettingsAccented)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SettingsAccentedPath(benchmark::State& state)
{
    // A LocalPath of euro signs: longer than any path, so it reads as the default folder,
    // which the write puts in its place.
    const std::string path = writeFile(
        "accented_path.ini", "[Local]\r\nLocalPath=", [](int) { return std::string(4096, '\x80'); },
        kMaxReferenceBytes - 4096, "\r\n");
    measureSettings(state, path);
}
BENCHMARK(BM_SettingsAccentedPath)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SettingsAccentedToUtf8(benchmark::State& state)
{
    // The file of euro signs, and a LocalPath that Windows-1252 has no form for: the whole
    // text turns UTF-8 (three bytes for each euro sign) before it is written.
    const std::string path = writeFile(
        "accented_utf8.ini", "", [](int) { return std::string(4096, '\x80'); }, kMaxReferenceBytes - 4096, "");
    measureSettings(state, path, "/home/\xD0\x98"); // Cyrillic
}
BENCHMARK(BM_SettingsAccentedToUtf8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SettingsManySections(benchmark::State& state)
{
    // state.range(0) section lines: 1 and 10 million, to see the time grow linearly.
    const auto lines = static_cast<std::uint64_t>(state.range(0));
    const std::string path = writeFile(
        "brisowell" + std::to_string(lines) + ".ini", "",
        [](int i) { return "[" + std::string(1, static_cast<char>('A' + i % 26)) + "]\r\n"; }, lines * 5,
        "[Local]\r\nLocalPath=/tmp\r\n");
    measureSettings(state, path);
}
BENCHMARK(BM_SettingsManySections)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// 200,000 lines with every five-digit number twice and the coordinates and names of real list entries.
const std::string& largeStationList()
{
    static const std::string name = [] {
        const std::string p = (folder().path / "stations_200k.csv").string();
        std::ofstream out(p, std::ios::binary);
        out << "# StationNo,StationName,Lat,Lon,Elevation\r\n";
        const char* names[] = {"Berlin-Tempelhof", "M\xFCnchen-Flughafen", "Wien/Hohe Warte", "Praha-Libu\x9A"};
        char line[128];
        for (int i = 0; i < kStationLines; ++i) {
            std::snprintf(line, sizeof line, "%05d,%s %d,%02d%02dN,%03d%02dE,%d\r\n", i % 100000, names[i % 4], i, 35 + i % 35,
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
