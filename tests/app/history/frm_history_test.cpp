// The station history window over a small archive: the meteogram's series as the chart holds
// them (gaps as breaks), the daily table, the pictures it writes, and the ways it opens.

#include "app/grid/visible_reports_model.h"
#include "app/history/frm_history.h"
#include "history_archive.h"
#include "program_fixture.h"
#include "render/meteogram_scene.h"

#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QXYSeries>

#include <gtest/gtest.h>

using namespace brisowell;
using namespace brisowell::testing;

namespace {

// Finds the country by its name and returns it with its position in this state's own table, so the
// pair fits that state only. Without a match the caller gets a default-made selection and no
// error.
CountrySelection germany(const app::ProgramState& state)
{
    for (std::size_t k = 0; k < state.countries.rows.size(); ++k)
        if (state.countries.rows[k].CountryName == "Deutschland")
            return {"Deutschland", static_cast<int>(k)};
    return {};
}

// The order of the members matters: program's settings text is built from archive.path(), so
// archive has to be constructed first. It is also destroyed last, which keeps the folder in place
// while the program shuts down.
struct HistoryFixture {
    HistoryFolder archive;
    ProgramFixture program;

    HistoryFixture() : program("[Local]\r\nLanguage=de\r\nLocalPath=" + archive.path() + "\r\n")
    {
        // The bulletins are in the folder before the program starts on it as its LocalPath.
        writeHistoryDay(archive);
        program.start();
    }
};

} // namespace

TEST(HistoryWindow, ChartSeriesBreakAtGapsAndTheDayIsSummed)
{
    HistoryFixture f;
    app::FrmHistory window(f.program.state, 10384, germany(f.program.state));
    window.Load();
    EXPECT_EQ(window.statusText(), "");
    EXPECT_TRUE(window.windowTitle().contains("10384") || window.windowTitle().contains("Tempelhof"))
        << window.windowTitle().toStdString();

    // Temperature: 00 UTC alone (a dot), then 12 and 18 UTC as one line.
    const QList<QXYSeries*> temperature = window.scene()->seriesNamed(QStringLiteral("Temperatur (°C)"));
    // Two series of the same name stand for one curve with a gap: no report joins 00 to 12 UTC, so
    // the line is split there.
    ASSERT_EQ(temperature.size(), 2);
    EXPECT_EQ(temperature[0]->count(), 1);
    ASSERT_EQ(temperature[1]->count(), 2);
    EXPECT_DOUBLE_EQ(temperature[1]->at(0).y(), 5.0);
    EXPECT_DOUBLE_EQ(temperature[1]->at(1).y(), 3.1);
    // The axis shows UTC whatever the local zone: the first point converts back to 12 UTC.
    const double twelve = static_cast<double>(DateTime::FromParts(2024, 1, 15, 12, 0, 0).secondsSinceEpoch);
    EXPECT_DOUBLE_EQ(render::SecondsFromAxis(temperature[1]->at(0).x()), twelve);

    QTableWidget* daily = window.dailyTable();
    // All three reports fall on 15 January, which gives a single row.
    ASSERT_EQ(daily->rowCount(), 1);
    EXPECT_EQ(daily->item(0, 0)->text(), "15.01.2024");
    EXPECT_EQ(daily->item(0, 10)->text(), "3"); // reports
    // The temperatures of 12 and 18 UTC are 5.0 and 3.1, so the maximum shown is 5.0, and the
    // remark in column 11 says that it was taken from temperatures.
    EXPECT_EQ(daily->item(0, 1)->text(), "5.0") << "no 18 UTC maximum group: the highest temperature";
    EXPECT_TRUE(daily->item(0, 11)->text().contains("Maximum aus Temperaturen"));

    // Ten minutes past twelve (600 seconds) still gives the text of the 12 UTC report: the pointer
    // need not hit a point exactly.
    EXPECT_TRUE(window.hoverText(twelve + 600).startsWith("15.01.2024 12:00 UTC\nTemperatur (°C): 5.0"))
        << window.hoverText(twelve).toStdString();
}

TEST(HistoryWindow, WritesPngAndSvgAndRemembersItsPlace)
{
    HistoryFixture f;
    app::FrmHistory window(f.program.state, 10384, germany(f.program.state));
    // Size and display come before Load, so the pictures are written from a window that is already
    // laid out.
    window.resize(900, 700);
    window.show();
    window.Load();
    const QString png = QString::fromStdString(f.archive.path()) + "/10384.png";
    const QString svg = QString::fromStdString(f.archive.path()) + "/10384.svg";
    ASSERT_TRUE(window.savePicture(png));
    ASSERT_TRUE(window.savePicture(svg));
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 400);
    // Not an empty page: the lines and texts darken a good share of the picture.
    int dark = 0;
    // Looks at every fourth pixel in both directions, one in sixteen, so more than 200 dark
    // samples stand for roughly 3200 dark pixels.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            dark += qGray(picture.pixel(x, y)) < 160;
    EXPECT_GT(dark, 200);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg"));

    window.move(40, 50);
    window.accept();
    // The fixture's settings text gives no geometry; the place is in the settings once the window
    // has been accepted.
    EXPECT_FALSE(f.program.state.settings.HistoryGeometry.empty());
}

// Both cases end with an empty daily table and a reason in the status text, the same text that
// stays empty after a successful load.
TEST(HistoryWindow, SaysWhyNothingIsDrawn)
{
    HistoryFixture f;
    struct Case {
        const char* why;
        long station;
        QString folder; // empty: the data folder
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a station the files do not hold", 10999, {}, "keine Meldung der Station 10999"},
        {"a folder without bulletin files", 10384, QStringLiteral("/nonexistent-brisowell-folder"),
         "keine Bulletin-Dateien"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new window for each case, so no status or folder carries over from the one before.
        app::FrmHistory window(f.program.state, c.station, germany(f.program.state));
        // The folder is replaced before Load, which does the reading.
        if (!c.folder.isEmpty())
            window.setFolder(c.folder);
        window.Load();
        EXPECT_TRUE(window.statusText().contains(QString::fromUtf8(c.says))) << window.statusText().toStdString();
        EXPECT_EQ(window.dailyTable()->rowCount(), 0);
    }
}

TEST(HistoryWindow, OpensFromADoubleClickOnATableRow)
{
    HistoryFixture f;
    // ReadData takes its file from CurrentFile, so the path is set first.
    f.program.state.CurrentFile = f.archive.path() + "/24011518_syn.wmo";
    f.program.window->ReadData();
    ASSERT_GT(f.program.window->grid()->visibleModel()->rowCount(), 0);
    app::ReportGrid* grid = f.program.window->grid();
    // Column 1 rather than 0, because the station column is covered by the grid's frozen column,
    // which is a view of its own.
    const QModelIndex first = grid->model()->index(0, 1);
    const QPoint at = grid->visualRect(first).center();
    // As a mouse does it: the press chooses the cell the double click then opens.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    // visualRect gives viewport coordinates, so both clicks go to the viewport and not to the grid
    // itself.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    app::FrmHistory* history = nullptr;
    // The grid hands back no pointer to the window it opens, so the test searches the
    // application's top-level widgets for a visible one of this type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<app::FrmHistory*>(w); h && h->isVisible())
            history = h;
    ASSERT_NE(history, nullptr);
    // The test never calls Load here: the points show that opening by double click also loads the
    // station's reports.
    EXPECT_FALSE(history->history().points.empty());
    history->close();
}
