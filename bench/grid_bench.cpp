// Time from the start of a decoding run to the grid shown, beside the core run alone, on
// the big sample for "Mitteleuropa" and for the country with the most reports, and on a
// generated file of 300,000 reports from 1,000 stations (299,000 of them superseded by a
// later report of the same station). The grid shown should take at most 3 x the core run.
// BM_GridPeak_OneCountry100MB loads a 100 MB file of one country's reports into the window
// (decoding run and grid shown) in a process of its own and reports its peak resident memory
// against 3 x the file + 50 MB, and the time of a click on the station title and on the
// temperature title afterwards (sort_names_ms, sort_numbers_ms).
#include "app/grid/report_grid.h"
#include "app/main_window/frm_main.h"
#include "bufr/bufr_reader.h"
#include "core/build_info.h"
#include "core/common/text.h"
#include "core/decoding/decoding_run.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace brisowell;

struct Fixture {
    QTemporaryDir dir;
    app::ProgramState state;
    app::DialogMessages messages;
    std::unique_ptr<app::frmMain> window;
    std::string largestCountry;
    std::string bytes;
    std::string manyFile; // the generated file of many superseded reports

    Fixture()
    {
        state.build = defaultBuildSettings();
        state.programFolder = BRISOWELL_DATA;
        state.settingsFile = dir.filePath("brisowell.ini").toStdString();
        std::ofstream(state.settingsFile) << "[Local]\nLocalPath=" << dir.path().toStdString()
                                          << "\nFileToOpenFlag=0\nFileToOpen=" << BRISOWELL_BIG_BULLETIN << "\n";
        window = std::make_unique<app::frmMain>(state, messages);
        window->resize(1200, 800);
        window->show();
        window->startUp();
        bytes = readWholeFile(BRISOWELL_BIG_BULLETIN);
        manyFile = writeManySuperseded();
        int most = -1;
        for (std::size_t k = 0; k + 1 < state.countries.rows.size(); ++k) {
            const DecodeResult r = coreRun({state.countries.rows[k].CountryName, static_cast<int>(k)});
            if (r.table.ObsCount > most) {
                most = r.table.ObsCount;
                largestCountry = state.countries.rows[k].CountryName;
            }
        }
    }

    // German bulletins of 100 reports each; the 1,000 stations report in turn, so every
    // station's last report comes in the last 1,000 and all earlier ones are superseded.
    std::string writeManySuperseded() const
    {
        constexpr int kStations = 1000;
        constexpr int kReports = 300000;
        constexpr int kPerBulletin = 100;
        const std::string path = dir.filePath("24011512_syn.wmo").toStdString();
        std::string out;
        out.reserve(static_cast<std::size_t>(kReports) * 70);
        const auto& stations = state.stations.stations();
        char report[160];
        for (int i = 0; i < kReports; ++i) {
            if (i % kPerBulletin == 0) {
                if (i)
                    out += "\x03";
                out += "\x01\r\r\n" + std::to_string(100 + i / kPerBulletin % 900)
                       + "\r\r\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n";
            }
            const std::string& number = stations[static_cast<std::size_t>(i % kStations)].StationNo;
            std::snprintf(report, sizeof report,
                          "%s 12%d80 %d2505 1%04d 20064 3%04d 4%04d 5700%d 60002 8%d100 91750=\r\r\n",
                          number.c_str(), i % 10, i % 9, i % 300, (9900 + i % 200) % 10000, (9950 + i % 150) % 10000, i % 9,
                          i % 9);
            out += report;
        }
        out += "\x03";
        std::ofstream(path, std::ios::binary) << out;
        return path;
    }

    DecodeResult coreRun(const CountrySelection& selection, const std::string& file = BRISOWELL_BIG_BULLETIN) const
    {
        DecodeInput in;
        const std::string fileBytes = readWholeFile(file);
        in.fileBytes = fileBytes;
        in.filePath = file;
        in.selection = selection;
        in.stations = &state.stations;
        in.countries = &state.countries;
        in.catalog = &state.catalog;
        in.valuesFile = ReadBufrValues; // a BUFR file, told by its first bytes
        return ReadData(in);
    }

    CountrySelection selection(const std::string& name) const
    {
        auto* combo = window->findChild<QComboBox*>("cmbLand");
        const int index = combo->findText(QString::fromStdString(name));
        return {name, index};
    }
};

// Created after and destroyed before the QApplication of main.
Fixture* g_fixture = nullptr;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = new Fixture;
    return *g_fixture;
}

void windowRun(benchmark::State& st, const std::string& country, const std::string& file = BRISOWELL_BIG_BULLETIN)
{
    Fixture& f = fixture();
    auto* combo = f.window->findChild<QComboBox*>("cmbLand");
    combo->setCurrentIndex(combo->findText(QString::fromStdString(country)));
    f.state.CurrentFile = file;
    for (auto _ : st) {
        f.window->ReadData();
        QApplication::processEvents(); // delivers the paint of the refilled grid
    }
    st.SetItemsProcessed(st.iterations() * f.state.table.ObsCount);
    st.counters["reports"] = f.state.table.ObsCount;
}

void coreRun(benchmark::State& st, const std::string& country, const std::string& file = BRISOWELL_BIG_BULLETIN)
{
    Fixture& f = fixture();
    int count = 0;
    for (auto _ : st) {
        const DecodeResult r = f.coreRun(f.selection(country), file);
        count = r.table.ObsCount;
        benchmark::DoNotOptimize(r.cells.data());
    }
    st.SetItemsProcessed(st.iterations() * count);
    st.counters["reports"] = count;
}

void BM_WindowRunOnly_Region(benchmark::State& st)
{
    Fixture& f = fixture();
    f.state.CurrentFile = BRISOWELL_BIG_BULLETIN;
    auto* combo = f.window->findChild<QComboBox*>("cmbLand");
    combo->setCurrentIndex(combo->findText("Mitteleuropa"));
    for (auto _ : st)
        f.window->ReadData();
}
void BM_PaintOnly(benchmark::State& st)
{
    Fixture& f = fixture();
    for (auto _ : st) {
        f.window->grid()->viewport()->update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WindowRunOnly_Region)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);

void BM_CoreRun_Region(benchmark::State& st) { coreRun(st, "Mitteleuropa"); }
void BM_GridShown_Region(benchmark::State& st) { windowRun(st, "Mitteleuropa"); }
void BM_CoreRun_LargestCountry(benchmark::State& st) { coreRun(st, fixture().largestCountry); }
void BM_GridShown_LargestCountry(benchmark::State& st) { windowRun(st, fixture().largestCountry); }

void BM_CoreRun_ManySuperseded(benchmark::State& st) { coreRun(st, "Deutschland", fixture().manyFile); }
void BM_GridShown_ManySuperseded(benchmark::State& st)
{
    windowRun(st, "Deutschland", fixture().manyFile);
    st.counters["shown"] = fixture().window->grid()->model()->rowCount();
}

constexpr double kMB = 1024.0 * 1024.0;

// A line "VmHWM:   123456 kB" of /proc/self/status, in bytes.
double statusValue(const char* name)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(name))
            return std::strtod(line.c_str() + std::string_view(name).size(), nullptr) * 1024.0;
    return 0.0;
}

// Bulletins of DL of 64 reports each (stations 10000 + i % 90000), up to 100 MB, as
// large_input_bench makes them.
std::string writeOneCountry(const std::string& folder)
{
    const std::string path = folder + "/24011512_syn.wmo";
    std::ofstream out(path, std::ios::binary);
    out << "\x01\r\r\n001\r\r\n";
    std::uint64_t written = 0;
    char line[96];
    for (int i = 0; written < 100ull * 1024 * 1024; ++i) {
        std::string bulletin = "\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n";
        for (int k = 0; k < 64; ++k) {
            const int n = i * 64 + k;
            std::snprintf(line, sizeof line, "%05d 11458 72806 1%02d23 20089 39876 40123 52015 70222=\r\r\n",
                          10000 + n % 90000, n % 40);
            bulletin += line;
        }
        bulletin += "\x03\r\r\n";
        out << bulletin;
        written += bulletin.size();
    }
    return path;
}

// The child of BM_GridPeak_OneCountry100MB: the window started over the shipped reference
// data, then one decoding run of the file shown in the grid. Prints the resident size before
// the run, the peak during it and the rows, in MB.
int peakChild(int argc, char** argv, const std::string& file)
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    app::ProgramState state;
    app::DialogMessages messages;
    state.build = defaultBuildSettings();
    state.programFolder = BRISOWELL_DATA;
    state.settingsFile = dir.filePath("brisowell.ini").toStdString();
    std::ofstream(state.settingsFile) << "[Local]\nLocalPath=" << dir.path().toStdString() << "\nFileToOpenFlag=0\n";
    app::frmMain window(state, messages);
    window.resize(1200, 800);
    window.show();
    if (!window.startUp())
        return 1;
    QApplication::processEvents();
    auto* combo = window.findChild<QComboBox*>("cmbLand");
    combo->setCurrentIndex(combo->findText("Deutschland"));
    state.CurrentFile = file;
    const double start = statusValue("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak from here on is the run's own
    window.ReadData();
    QApplication::processEvents(); // the grid painted
    const double peak = statusValue("VmHWM:");
    // A click on the station title (texts: 90,000 names) and on the temperature title.
    QElapsedTimer timer;
    timer.start();
    window.grid()->sortClicked(0);
    QApplication::processEvents();
    const double sortNames = static_cast<double>(timer.restart());
    window.grid()->sortClicked(1);
    QApplication::processEvents();
    const double sortNumbers = static_cast<double>(timer.elapsed());
    std::printf("%f %f %d %d %f %f\n", start / kMB, peak / kMB, state.table.ObsCount,
                window.grid()->model()->rowCount(), sortNames, sortNumbers);
    return 0;
}

void BM_GridPeak_OneCountry100MB(benchmark::State& st)
{
    QTemporaryDir dir;
    const std::string file = writeOneCountry(dir.path().toStdString());
    const double size = static_cast<double>(std::filesystem::file_size(file));
    double start = 0, peak = 0, sortNames = 0, sortNumbers = 0;
    int rows = 0, shown = 0;
    for (auto _ : st) {
        const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --peak-child " + file;
        FILE* child = ::popen(command.c_str(), "r");
        if (!child
            || std::fscanf(child, "%lf %lf %d %d %lf %lf", &start, &peak, &rows, &shown, &sortNames, &sortNumbers)
                   != 6) {
            if (child)
                ::pclose(child);
            st.SkipWithError("the run in the child process failed");
            return;
        }
        ::pclose(child);
    }
    const double limit = 3.0 * size + 50.0 * kMB;
    st.counters["input_MB"] = size / kMB;
    st.counters["start_MB"] = start;
    st.counters["peak_MB"] = peak;
    st.counters["limit_MB"] = limit / kMB;
    st.counters["within_limit"] = peak * kMB < limit ? 1 : 0;
    st.counters["reports"] = rows;
    st.counters["shown"] = shown;
    st.counters["sort_names_ms"] = sortNames;
    st.counters["sort_numbers_ms"] = sortNumbers;
}
// Wall time: the work happens in the child.
BENCHMARK(BM_GridPeak_OneCountry100MB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK(BM_CoreRun_ManySuperseded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridShown_ManySuperseded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRun_Region)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridShown_Region)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRun_LargestCountry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridShown_LargestCountry)->Unit(benchmark::kMillisecond);

const std::string kGermanBufr = std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr";
void BM_CoreRun_GermanBufr(benchmark::State& st) { coreRun(st, "Deutschland", kGermanBufr); }
void BM_GridShown_GermanBufr(benchmark::State& st) { windowRun(st, "Deutschland", kGermanBufr); }
BENCHMARK(BM_CoreRun_GermanBufr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridShown_GermanBufr)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (argc == 3 && std::string_view(argv[1]) == "--peak-child") {
        int childArgc = 1;
        return peakChild(childArgc, argv, argv[2]);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::fprintf(stderr, "largest country: %s\n", fixture().largestCountry.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_fixture;
    return 0;
}
