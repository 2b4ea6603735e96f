#pragma once

#include "app/dialogs/frm_fetch.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/main_window/frm_main.h"
#include "app/session/program_state.h"
#include "core/build_info.h"
#include "recording_messages.h"
#include "transfer/bulletin_transfer.h"

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace brisowell::testing {

// Counts the main window's decoding runs and lets a test act after each decoded report.
struct RecordingDecoding final : app::DecodingObserver {
    int runsStarted = 0;
    std::function<void(int index, int count)> onReport;

    void runStarted() override { ++runsStarted; }
    void reportDecoded(int index, int count) override
    {
        if (onReport)
            onReport(index, count);
    }
};

// A program folder of its own with the small reference lists of the decoding fixtures and
// a settings file, and the main window over it.
struct ProgramFixture {
    QTemporaryDir dir;
    app::ProgramState state;
    RecordingMessages messages;
    RecordingDecoding decoding;
    std::unique_ptr<app::frmMain> window;

    explicit ProgramFixture(const std::string& ini = {})
    {
        const QString lists = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding";
        QFile::copy(lists + "/stations.csv", dir.filePath("stationsliste_world.csv"));
        QFile::copy(lists + "/countries.csv", dir.filePath("countrylist.csv"));
        state.build = defaultBuildSettings();
        state.programFolder = dir.path().toStdString();
        state.settingsFile = dir.filePath("brisowell.ini").toStdString();
        if (!ini.empty())
            std::ofstream(state.settingsFile, std::ios::binary) << ini;
    }

    bool start()
    {
        window = std::make_unique<app::frmMain>(state, messages, &decoding);
        window->show();
        return window->startUp();
    }

    template <typename T>
    T* child(const char* name) const
    {
        return window->findChild<T*>(name);
    }
    app::ReportModel* model() const { return window->grid()->reportModel(); }
    app::frmFetch* fetchDialog() const { return child<app::frmFetch>("frmFetch"); }
    transfer::BulletinTransfer* transfer() const { return window->findChild<transfer::BulletinTransfer*>(); }
};

} // namespace brisowell::testing
