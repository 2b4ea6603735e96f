// Time from the start of a decoding run to the grid shown, beside the core run alone, on
// the big sample for "Mitteleuropa" and for the country with the most reports.
#include "app/frm_main.h"
#include "app/report_grid.h"
#include "core/build_info.h"
#include "core/common/text.h"
#include "core/decoding/decoding_run.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <fstream>
#include <memory>

namespace {

using namespace brisowell;

struct Fixture {
    QTemporaryDir dir;
    app::ProgramState state;
    app::DialogMessages messages;
    std::unique_ptr<app::frmMain> window;
    std::string largestCountry;
    std::string bytes;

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
        int most = -1;
        for (std::size_t k = 0; k + 1 < state.countries.rows.size(); ++k) {
            const DecodeResult r = coreRun({state.countries.rows[k].CountryName, static_cast<int>(k)});
            if (r.table.ObsCount > most) {
                most = r.table.ObsCount;
                largestCountry = state.countries.rows[k].CountryName;
            }
        }
    }

    DecodeResult coreRun(const CountrySelection& selection) const
    {
        DecodeInput in;
        const std::string fileBytes = readWholeFile(BRISOWELL_BIG_BULLETIN);
        in.fileBytes = fileBytes;
        in.filePath = BRISOWELL_BIG_BULLETIN;
        in.selection = selection;
        in.stations = &state.stations;
        in.countries = &state.countries;
        in.catalog = &state.catalog;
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

void windowRun(benchmark::State& st, const std::string& country)
{
    Fixture& f = fixture();
    auto* combo = f.window->findChild<QComboBox*>("cmbLand");
    combo->setCurrentIndex(combo->findText(QString::fromStdString(country)));
    for (auto _ : st) {
        f.window->ReadData();
        QApplication::processEvents(); // delivers the paint of the refilled grid
    }
    st.SetItemsProcessed(st.iterations() * f.state.table.ObsCount);
    st.counters["reports"] = f.state.table.ObsCount;
}

void coreRun(benchmark::State& st, const std::string& country)
{
    Fixture& f = fixture();
    int count = 0;
    for (auto _ : st) {
        const DecodeResult r = f.coreRun(f.selection(country));
        count = r.table.ObsCount;
        benchmark::DoNotOptimize(r.cells.data());
    }
    st.SetItemsProcessed(st.iterations() * count);
    st.counters["reports"] = count;
}

void BM_WindowRunOnly_Region(benchmark::State& st)
{
    Fixture& f = fixture();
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

BENCHMARK(BM_CoreRun_Region)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridShown_Region)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreRun_LargestCountry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridShown_LargestCountry)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::fprintf(stderr, "largest country: %s\n", fixture().largestCountry.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_fixture;
    return 0;
}
