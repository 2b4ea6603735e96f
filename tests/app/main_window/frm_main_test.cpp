#include "app/common/twips.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/main_window/frm_main.h"
#include "core/build_info.h"
#include "dialog_test_support.h"
#include "program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace brisowell;
using namespace brisowell::app;
using brisowell::testing::RecordingMessages;

namespace {

const QString kFixtures = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding";
const QString kBulletin = kFixtures + "/08120112_syn.wmo";

std::string readText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

struct Program : brisowell::testing::ProgramFixture {
    using ProgramFixture::ProgramFixture;
    QAction* action(const char* name) const { return child<QAction>(name); }
    std::string settingsText() const { return readText(QString::fromStdString(state.settingsFile)); }
    void choose(const QString& country)
    {
        auto* combo = child<QComboBox>("cmbLand");
        const int index = combo->findText(country);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

std::string reopenIni(const QString& file, const char* flag = "1", const char* language = "de")
{
    return std::string("[Local]\r\nFileToOpen=") + file.toStdString() + "\r\nFileToOpenFlag=" + flag
           + "\r\nLanguage=" + language + "\r\n";
}

} // namespace

TEST(MainWindowStartUp, FirstStartInAnEmptyFolder)
{
    Program p;
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.window->windowTitle(), "Brisowell 2.0.25");
    EXPECT_TRUE(QDir(p.dir.filePath("daten")).exists());
    EXPECT_EQ(QDir::currentPath(), p.dir.filePath("daten"));
    const std::string ini = p.settingsText();
    EXPECT_NE(ini.find("UseProxy=0"), std::string::npos);
    EXPECT_NE(ini.find("TableColSize(11)=816"), std::string::npos);
    EXPECT_NE(ini.find("Language=de"), std::string::npos);
    EXPECT_EQ(p.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Wetterstation ");
    EXPECT_FALSE(p.action("mnuPrint")->isEnabled());
    EXPECT_TRUE(p.action("mnuGerman")->isChecked());
    EXPECT_EQ(p.decoding.runsStarted, 0);
    EXPECT_EQ(p.child<QComboBox>("cmbLand")->currentText(), "Deutschland");
    EXPECT_EQ(p.child<QComboBox>("cmbLand")->count(), 5); // four countries and the region
    EXPECT_TRUE(p.messages.errors.isEmpty());
    // The empty table says how to get reports, inside the table's area.
    const auto* hint = p.child<QLabel>("lblFirstStart");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().startsWith("Noch keine Meldungen geladen.")) << hint->text().toStdString();
    EXPECT_TRUE(p.window->grid()->viewport()->rect().contains(hint->geometry()));
    // The clock ticks once a second, just after the second turns: local time in the status
    // bar, UTC as DD.MM.YYYY hh:mm:ss.
    const auto* timer = p.window->findChild<QTimer*>("TimerUhrzeit");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->interval(), 1005);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                    .match(p.child<QLabel>("StatusBar1Panel1")->text())
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(p.child<QLabel>("lblUTC")->text())
                    .hasMatch())
        << p.child<QLabel>("lblUTC")->text().toStdString();
}

TEST(MainWindowStartUp, ReopensTheLastFile)
{
    Program p(reopenIni(kBulletin));
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.decoding.runsStarted, 1);
    EXPECT_EQ(p.model()->rowCount(), 4);
    EXPECT_EQ(p.model()->data(p.model()->index(1, 0), Qt::DisplayRole).toString(), "Düsseldorf");
    EXPECT_FALSE(p.window->grid()->isReportShown(0)); // superseded by the later report of 10384
    EXPECT_TRUE(p.window->grid()->isReportShown(2));
    EXPECT_EQ(p.window->grid()->model()->rowCount(), 3); // the views show only the rows not superseded
    EXPECT_EQ(p.child<QLabel>("lblTermin")->text(), "Deutschland, 01.12.2008 12:00");
    EXPECT_TRUE(p.action("mnuPrint")->isEnabled());
    EXPECT_TRUE(p.child<QPushButton>("cmdDisplay")->isEnabled());
    EXPECT_TRUE(p.child<QPushButton>("cmdGrafik")->isEnabled());
    EXPECT_EQ(p.child<QLabel>("StatusBar1Panel3")->text(), kBulletin);
    EXPECT_FALSE(p.child<QLabel>("lblFirstStart")->isVisible()) << "reports shown: no hint over them";
}

TEST(MainWindowStartUp, ReopensABufrFileAndShowsItsGermanStations)
{
    // A BUFR file is one by its bytes: its name needs no observation time, its time comes
    // from its messages, its stations are German by their WMO numbers.
    const QString bufr = QStringLiteral(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr";
    Program p(reopenIni(bufr));
    ASSERT_TRUE(p.start());
    EXPECT_TRUE(p.messages.errors.isEmpty());
    EXPECT_EQ(p.decoding.runsStarted, 1);
    EXPECT_EQ(p.child<QLabel>("lblTermin")->text(), "Deutschland, 16.05.2021 12:00");
    ASSERT_GT(p.model()->rowCount(), 400);
    int hohn = -1;
    for (int row = 0; row < p.model()->rowCount() && hohn < 0; ++row)
        if (p.model()->data(p.model()->index(row, 0), Qt::DisplayRole).toString() == "HOHN")
            hohn = row;
    ASSERT_GE(hohn, 0) << "a station the test list lacks, named as its messages name it";
    auto cell = [&](int column) { return p.model()->data(p.model()->index(hohn, column), Qt::DisplayRole).toString(); };
    EXPECT_EQ(cell(1), "11.9");
    EXPECT_EQ(cell(3), "nach Regenschauer");
    EXPECT_EQ(cell(9), "999.8, \\ 0.5");
    EXPECT_TRUE(p.window->grid()->isReportShown(hohn));
    EXPECT_EQ(p.child<QLabel>("StatusBar1Panel3")->text(), bufr);
}

// The country chosen is the one selected at the next start; the region too.
TEST(MainWindowStartUp, RemembersTheCountryChosen)
{
    struct Case {
        int row;
        const char* shown;
    };
    for (const Case& c : {Case{1, "Frankreich"}, Case{4, "Mitteleuropa"}}) {
        SCOPED_TRACE(c.shown);
        std::string country; // the line the first run wrote
        {
            Program p(reopenIni(kBulletin));
            ASSERT_TRUE(p.start());
            auto* land = p.child<QComboBox>("cmbLand");
            land->setCurrentIndex(c.row);
            emit land->activated(c.row);
            p.window->close();
            QFile f(QString::fromStdString(p.state.settingsFile));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray written = f.readAll();
            const qsizetype at = written.indexOf("\r\nCountry=");
            ASSERT_GE(at, 0);
            country = written.mid(at + 2, written.indexOf("\r\n", at + 2) - at).toStdString();
        }
        Program again(reopenIni(kBulletin) + country);
        ASSERT_TRUE(again.start());
        EXPECT_EQ(again.child<QComboBox>("cmbLand")->currentText(), c.shown);
    }
    // Nothing remembered, or a code the list no longer has: the list's own preselection.
    Program p(reopenIni(kBulletin) + "Country=ZZ\r\n");
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.child<QComboBox>("cmbLand")->currentText(), "Deutschland");
}

TEST(MainWindowStartUp, LastFileMissingOrNotToBeReopened)
{
    struct Case {
        std::string ini;
        const char* why;
    };
    const QString missing = kFixtures + "/gone_syn.wmo";
    const Case cases[] = {
        {reopenIni(missing, "1"), "the saved file no longer exists"},
        {reopenIni(kBulletin, "0"), "reopening is switched off"},
        {reopenIni(kBulletin, ""), "the flag is empty"},
    };
    for (const auto& c : cases) {
        Program p(c.ini);
        ASSERT_TRUE(p.start()) << c.why;
        EXPECT_EQ(p.decoding.runsStarted, 0) << c.why;
        EXPECT_FALSE(p.state.CurrentFile.empty()) << c.why;
        EXPECT_FALSE(p.action("mnuPrint")->isEnabled()) << c.why;
    }
    // Choosing a country later decodes the saved path: here a file that is gone.
    Program p(reopenIni(missing, "1"));
    ASSERT_TRUE(p.start());
    p.choose("Frankreich");
    EXPECT_EQ(p.decoding.runsStarted, 1);
    ASSERT_EQ(p.messages.errors.size(), 1);
    EXPECT_TRUE(p.messages.errors[0].startsWith("Da ist folgender Fehler aufgetreten:\r\n"));
    EXPECT_TRUE(p.messages.errors[0].endsWith("\r\nin: Brisowell"));
}

TEST(MainWindowStartUp, AFileToReopenThatIsNoRegularFileGivesTheErrorBoxAtOnce)
{
    // Each would have blocked the start-up (a FIFO without a writer) or filled the memory
    // (an endless device); the program starts, says what the path is (in the interface
    // language) and keeps the table.
    QTemporaryDir other;
    const QString fifo = other.filePath("24011512_syn.wmo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct Case {
        QString path;
        const char* why;
        const char* mentioned;
    };
    const Case cases[] = {
        {fifo, "a FIFO without a writer", "eine Pipe (FIFO)"},
        {other.path(), "a folder", "ein Ordner"},
        {QStringLiteral("/dev/zero"), "an endless device", "ein Gerät"},
    };
    for (const auto& c : cases) {
        Program p(reopenIni(c.path, "1"));
        ASSERT_TRUE(p.start()) << c.why;
        EXPECT_EQ(p.decoding.runsStarted, 1) << c.why;
        ASSERT_EQ(p.messages.errors.size(), 1) << c.why;
        EXPECT_TRUE(p.messages.errors[0].contains(c.path)) << p.messages.errors[0].toStdString();
        EXPECT_TRUE(p.messages.errors[0].contains(c.mentioned)) << p.messages.errors[0].toStdString();
        EXPECT_FALSE(p.action("mnuPrint")->isEnabled()) << c.why;
        EXPECT_EQ(p.model()->rowCount(), ReportModel::kInitialRows) << c.why;
    }
    EXPECT_TRUE(QFileInfo(fifo).exists());
    EXPECT_FALSE(QFileInfo(fifo).isFile()); // still the FIFO
}

TEST(MainWindowStartUp, FailureShowsTheErrorBoxAndFails)
{
    Program p;
    QFile::remove(p.dir.filePath("stationsliste_world.csv"));
    EXPECT_FALSE(p.start());
    ASSERT_EQ(p.messages.errors.size(), 1);
    EXPECT_TRUE(p.messages.errors[0].contains("stationsliste_world.csv"));
    EXPECT_EQ(p.messages.beeps, 1);

    Program q;
    std::ofstream(q.dir.filePath("countrylist.csv").toStdString(), std::ios::binary) << "Deutschland,DL\r\n";
    EXPECT_FALSE(q.start());
    ASSERT_EQ(q.messages.errors.size(), 1);
    // Before the settings are read, in German, the program's first language.
    EXPECT_TRUE(q.messages.errors[0].contains("countrylist.csv, Zeile 1")) << q.messages.errors[0].toStdString();
}

TEST(MainWindowDecoding, WarningsErrorsAndEnabledStates)
{
    Program p(reopenIni(kBulletin));
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.model()->rowCount(), 4);

    // No reports: a warning naming the entry; the table stays.
    p.choose("Polen");
    ASSERT_EQ(p.messages.warnings.size(), 1);
    EXPECT_EQ(p.messages.warnings[0], "Leider keine Meldungen von Polen vorhanden.");
    EXPECT_EQ(p.model()->rowCount(), 4);
    EXPECT_TRUE(p.child<QPushButton>("cmdGrafik")->isEnabled());

    // The map only for Deutschland and Mitteleuropa.
    p.choose("Rumänien");
    EXPECT_EQ(p.model()->rowCount(), 1);
    EXPECT_FALSE(p.child<QPushButton>("cmdGrafik")->isEnabled());
    p.choose("Mitteleuropa");
    EXPECT_EQ(p.model()->rowCount(), 5);
    EXPECT_TRUE(p.child<QPushButton>("cmdGrafik")->isEnabled());

    // A selected heading without end-of-text mark: the error box, the table stays.
    p.state.CurrentFile = (kFixtures + "/08120212_syn.wmo").toStdString();
    p.choose("Deutschland");
    ASSERT_EQ(p.messages.errors.size(), 1);
    EXPECT_TRUE(p.messages.errors[0].endsWith("in: Brisowell"));
    EXPECT_EQ(p.model()->rowCount(), 5);
    EXPECT_TRUE(p.child<QLabel>("lblReadData")->text().isEmpty());

    // No current file: the fixed German warning.
    p.state.CurrentFile.clear();
    p.window->ReadData();
    EXPECT_EQ(p.messages.warnings.last(), "Noch keine Daten geladen bzw. keine Datei geöffnet");
}

// The shown table, its file, its country and its time change only together: a file without
// reports for the country, or a country the file has none of, leaves all four as they were.
TEST(MainWindowDecoding, ARunWithoutReportsLeavesTheShownStateWhole)
{
    Program p(reopenIni(kBulletin));
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.model()->rowCount(), 4);
    const auto* caption = p.child<QLabel>("lblTermin");
    const auto* status = p.child<QLabel>("StatusBar1Panel3");
    const QString shownCaption = caption->text();
    const std::string good = kBulletin.toStdString();
    const DateTime shownTime = p.state.table.ObsDateTime;
    auto expectShownUnchanged = [&](const char* why) {
        EXPECT_EQ(p.state.CurrentFile, good) << why;
        EXPECT_EQ(status->text().toStdString(), good) << why;
        EXPECT_EQ(caption->text(), shownCaption) << why;
        EXPECT_EQ(p.state.table.ObsDateTime.secondsSinceEpoch, shownTime.secondsSinceEpoch) << why;
        EXPECT_EQ(p.model()->rowCount(), 4) << why;
        EXPECT_EQ(p.child<QComboBox>("cmbLand")->currentText(), "Deutschland") << why;
    };

    // A file whose reports are all NIL: a warning, and the earlier file stays current.
    p.window->ReadFile((kFixtures + "/08120312_syn.wmo").toStdString());
    ASSERT_EQ(p.messages.warnings.size(), 1);
    expectShownUnchanged("file without reports");
    // Choosing another country now decodes the shown file, not the refused one.
    p.choose("Rumänien");
    EXPECT_EQ(p.model()->rowCount(), 1);
    EXPECT_EQ(p.state.CurrentFile, good);
    p.choose("Deutschland");
    ASSERT_EQ(p.model()->rowCount(), 4);

    // A country the file has no reports of: the selector returns to the shown one.
    p.choose("Polen");
    ASSERT_EQ(p.messages.warnings.size(), 2);
    expectShownUnchanged("country without reports");
    EXPECT_NE(p.settingsText().find("Country=DL"), std::string::npos);

    // A file that cannot be decoded (a heading without end-of-text mark): the error box.
    p.window->ReadFile((kFixtures + "/08120212_syn.wmo").toStdString());
    ASSERT_EQ(p.messages.errors.size(), 1);
    expectShownUnchanged("broken file");
}

TEST(MainWindowDecoding, ProgressLabelDuringTheRun)
{
    Program p(reopenIni(kBulletin, "0"));
    ASSERT_TRUE(p.start());
    QStringList seen;
    p.decoding.onReport = [&](int, int) { seen << p.child<QLabel>("lblReadData")->text(); };
    p.choose("Deutschland");
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.first(), "Berlin-Tempelhof\r\n1/4");
    EXPECT_EQ(seen.last(), "99999\r\n4/4");
    EXPECT_TRUE(p.child<QLabel>("lblReadData")->text().isEmpty()); // cleared at the end
}

TEST(MainWindowDecoding, ARunAskedForDuringARunIsDeferred)
{
    Program p(reopenIni(kBulletin, "0"));
    ASSERT_TRUE(p.start());
    bool switched = false;
    p.decoding.onReport = [&](int, int) {
        if (!switched) {
            switched = true;
            p.choose("Mitteleuropa"); // arrives while the first run is under way
        }
    };
    p.choose("Deutschland");
    EXPECT_EQ(p.decoding.runsStarted, 2);
    EXPECT_EQ(p.model()->rowCount(), 5);
    EXPECT_EQ(p.state.table.ObsCount, 5);
    EXPECT_EQ(p.child<QLabel>("lblTermin")->text(), "Mitteleuropa, 01.12.2008 12:00");
}

// File, Open: the confirmed file becomes current and is decoded; cancelling keeps the
// current file and decodes nothing.
TEST(MainWindowOpen, TheConfirmedFileBecomesCurrentAndIsDecoded)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "double click on the file" : "Abort");
        Program p;
        ASSERT_TRUE(p.start());
        const QString file = QDir::current().filePath("08120112_syn.wmo"); // in the data folder
        ASSERT_TRUE(QFile::copy(kBulletin, file));
        QTimer::singleShot(0, p.window.get(), [&p, confirm] {
            auto* dialog = p.window->findChild<QDialog*>("frmFileSelect");
            if (!dialog)
                return;
            if (confirm) {
                auto* files = dialog->findChild<QListWidget*>("lstFile");
                brisowell::testing::doubleClickItem(files, brisowell::testing::fileItem(files, "08120112_syn.wmo"));
            } else {
                dialog->findChild<QPushButton*>("cmdAbort")->click();
            }
        });
        p.action("mnuOpen")->trigger();
        EXPECT_EQ(p.window->findChild<QDialog*>("frmFileSelect"), nullptr) << "the dialog is gone";
        if (confirm) {
            EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), file);
            EXPECT_EQ(p.decoding.runsStarted, 1);
            EXPECT_EQ(p.model()->rowCount(), 4);
            EXPECT_EQ(p.child<QLabel>("StatusBar1Panel3")->text(), file);
        } else {
            EXPECT_TRUE(p.state.CurrentFile.empty());
            EXPECT_EQ(p.decoding.runsStarted, 0);
            EXPECT_FALSE(p.action("mnuPrint")->isEnabled());
        }
    }
}

// File, Open of a file whose name is no observation time: the name alone gives the time and
// the heading type, so such a file is refused with a message naming it, before it becomes
// current; the table and the file to reopen stay those of the last good file.
TEST(MainWindowOpen, ANameThatIsNoObservationTimeIsRefused)
{
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"08023112_syn.wmo", "31 February"},
        {"08120124_syn.wmo", "hour 24"},
        {"old_08120112_syn.wmo", "text before the time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Program p(reopenIni(kBulletin));
        ASSERT_TRUE(p.start());
        ASSERT_EQ(p.decoding.runsStarted, 1);
        const QString file = QDir::current().filePath(c.name); // in the data folder
        ASSERT_TRUE(QFile::copy(kBulletin, file));
        QTimer::singleShot(0, p.window.get(), [&p, &c] {
            if (auto* dialog = p.window->findChild<QDialog*>("frmFileSelect")) {
                auto* files = dialog->findChild<QListWidget*>("lstFile");
                brisowell::testing::doubleClickItem(files, brisowell::testing::fileItem(files, c.name));
            }
        });
        p.action("mnuOpen")->trigger();
        ASSERT_EQ(p.messages.warnings.size(), 1);
        EXPECT_EQ(p.messages.warnings[0],
                  file + " ist keine Bulletin-Datei mit gültigem Namen: erwartet wird JJMMTTHH_syn.wmo mit einem "
                         "Datum, das es gibt, und einer Stunde von 00 bis 23.");
        EXPECT_EQ(p.messages.beeps, 1);
        EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), kBulletin);
        EXPECT_EQ(p.decoding.runsStarted, 1) << "nothing was decoded";
        EXPECT_EQ(p.model()->rowCount(), 4);
    }
}

TEST(MainWindowLanguage, SwitchWithAFileOpenMakesTheTextsAgainWithoutDecoding)
{
    Program p(reopenIni(kBulletin));
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.decoding.runsStarted, 1);
    p.action("mnuEnglish")->trigger();
    EXPECT_EQ(p.decoding.runsStarted, 1) << "the table's values are formatted, the file is not read";
    // The country names too: the selector, the caption above the table.
    EXPECT_EQ(p.child<QComboBox>("cmbLand")->currentText(), "Germany");
    EXPECT_EQ(p.child<QLabel>("lblTermin")->text(), "Germany, 01.12.2008 12:00");
    EXPECT_TRUE(p.action("mnuEnglish")->isChecked());
    EXPECT_FALSE(p.action("mnuGerman")->isChecked());
    EXPECT_EQ(p.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Weather Station ");
    EXPECT_EQ(p.model()->data(p.model()->index(1, 3), Qt::DisplayRole).toString(), "continuous light rain");
    EXPECT_EQ(p.model()->data(p.model()->index(1, 2), Qt::DisplayRole).toString(), "n.r., n.r.");
    EXPECT_EQ(p.child<QLabel>("Label5")->text(), "Current time (UTC):");
    EXPECT_EQ(p.child<QPushButton>("cmdEnde")->text(), "&Exit");
    EXPECT_NE(p.settingsText().find("Language=en"), std::string::npos);

    // The language already active, then back: the same texts as before the switch.
    p.action("mnuEnglish")->trigger();
    EXPECT_EQ(p.model()->data(p.model()->index(1, 3), Qt::DisplayRole).toString(), "continuous light rain");
    p.action("mnuGerman")->trigger();
    EXPECT_EQ(p.model()->data(p.model()->index(1, 2), Qt::DisplayRole).toString(), "n.g., n.g.");
    EXPECT_EQ(p.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Wetterstation ");
    EXPECT_EQ(p.child<QLabel>("lblTermin")->text(), "Deutschland, 01.12.2008 12:00");
    EXPECT_EQ(p.decoding.runsStarted, 1);
}

TEST(MainWindowLanguage, StartUpLanguagesAndUnknownCodes)
{
    Program en(reopenIni(kBulletin, "0", "en"));
    ASSERT_TRUE(en.start());
    EXPECT_TRUE(en.action("mnuEnglish")->isChecked());
    EXPECT_EQ(en.decoding.runsStarted, 0);
    EXPECT_EQ(en.child<QPushButton>("cmdDisplay")->text(), "Show reports");
    EXPECT_EQ(en.child<QPushButton>("cmdGrafik")->text(), "Map");
    EXPECT_TRUE(en.child<QLabel>("lblFirstStart")->text().startsWith("No reports loaded yet."));

    Program fr(reopenIni(kBulletin, "0", "fr"));
    ASSERT_TRUE(fr.start());
    EXPECT_TRUE(fr.action("mnuGerman")->isChecked());
    EXPECT_FALSE(fr.action("mnuEnglish")->isChecked());
    EXPECT_EQ(fr.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "");
    EXPECT_EQ(fr.child<QPushButton>("cmdEnde")->text(), "Ende"); // the design caption stays
    EXPECT_NE(fr.settingsText().find("Language=fr"), std::string::npos);
    fr.action("mnuGerman")->trigger();
    EXPECT_EQ(fr.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Wetterstation ");
}

TEST(MainWindowGrid, CopyKeysAndMenu)
{
    Program p(reopenIni(kBulletin));
    ASSERT_TRUE(p.start());
    QClipboard* clipboard = QApplication::clipboard();
    ReportGrid* grid = p.window->grid();

    // What lands on the clipboard: the cells as shown, the values (Ctrl+Shift+C, "Werte
    // kopieren", which starts its titles with the station number's), or nothing.
    const QString cells = "Wetterstation\tTemperatur (°C)\t";
    const QString values = "Wetterstation\tWMO-Nummer\tTemperatur (°C)\t";
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString copies; // the clipboard's start; "before" when the key copies nothing
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, cells},
        {Qt::Key_Insert, Qt::ControlModifier, cells},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, values},
        {Qt::Key_Insert, Qt::ShiftModifier, "before"},
        {Qt::Key_C, Qt::NoModifier, "before"},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "before"},
    };
    for (const auto& c : cases) {
        clipboard->setText("before");
        QTest::keyClick(grid, static_cast<Qt::Key>(c.key), c.modifiers);
        EXPECT_TRUE(clipboard->text().startsWith(c.copies)) << c.key << " " << c.modifiers;
    }

    clipboard->setText("before");
    p.action("mnuCopy")->trigger();
    const QString clip = clipboard->text();
    // Every line ends in CR LF, so a spreadsheet reads one row a line.
    ASSERT_TRUE(clip.endsWith("\r\n"));
    EXPECT_EQ(clip.count('\r'), clip.count("\r\n"));
    const QStringList lines = clip.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 4); // title row and the three rows shown, not the superseded one
    EXPECT_TRUE(lines[0].startsWith("Wetterstation\tTemperatur (°C)\t")); // titles without trailing blanks
    EXPECT_TRUE(lines[0].contains("\tWindrichtung\t")) << lines[0].toStdString();
    for (const QString& line : lines)
        EXPECT_EQ(line.count('\t'), 11);
    EXPECT_TRUE(lines[1].startsWith("Düsseldorf\t"));
    EXPECT_FALSE(clip.contains("\t12.3\t")) << "the superseded report of Berlin-Tempelhof";
    // Every cell the grid shows is selected afterwards (the superseded row is not among them).
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 3 * grid->model()->columnCount());
}

TEST(MainWindowGrid, CopyBeforeAnyRunGivesTheEmptyGrid)
{
    Program p;
    ASSERT_TRUE(p.start());
    p.action("mnuCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().split("\r\n").size(), 26); // title, 24 empty rows, the end
}

TEST(MainWindowGrid, ColumnWidthsFromAndBackToTheSettingsFile)
{
    Program p("[Appearance]\r\nTableColSize(3)=abc\r\nTableColSize(1)=1500\r\nTableColSize(12)=77\r\n");
    ASSERT_TRUE(p.start());
    ReportGrid* grid = p.window->grid();
    EXPECT_EQ(grid->columnWidth(3), 0);
    EXPECT_EQ(grid->columnWidth(1), twipsToPixels(1500));
    EXPECT_EQ(grid->columnWidth(0), twipsToPixels(2000));
    grid->setColumnWidth(2, twipsToPixels(3000));
    p.window->close();
    const std::string ini = p.settingsText();
    EXPECT_NE(ini.find("TableColSize(2)=3000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TableColSize(3)=0"), std::string::npos);
    EXPECT_NE(ini.find("TableColSize(12)=77"), std::string::npos); // unknown key kept
    // The station column stays in view: it is the frozen view's only column.
    EXPECT_FALSE(grid->frozenColumn()->isColumnHidden(0));
    EXPECT_TRUE(grid->frozenColumn()->isColumnHidden(1));
}

TEST(MainWindowKeys, CtrlPPrintsOnlyWhilePrintingIsEnabled)
{
    Program p;
    ASSERT_TRUE(p.start());
    QSignalSpy spy(p.action("mnuPrint"), &QAction::triggered);
    QTest::keyClick(p.window->grid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(spy.count(), 0);

    Program q(reopenIni(kBulletin));
    ASSERT_TRUE(q.start());
    QSignalSpy spyQ(q.action("mnuPrint"), &QAction::triggered);
    QTest::keyClick(q.window->grid(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(spyQ.count(), 0);
    // The print dialog opens (modal); it is cancelled as soon as it shows.
    QTimer::singleShot(0, q.window.get(), [&q] {
        if (auto* dialog = q.window->findChild<QDialog*>("frmPrint"))
            dialog->reject();
    });
    QTest::keyClick(q.child<QComboBox>("cmbLand"), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(spyQ.count(), 1);
    EXPECT_NE(q.window->findChild<QDialog*>("frmPrint"), nullptr);
}

TEST(MainWindowLayout, SnapsToItsMinimumAndFollowsTheSize)
{
    Program p;
    ASSERT_TRUE(p.start());
    frmMain& w = *p.window;
    w.resize(10, 10);
    QApplication::processEvents();
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    EXPECT_GE(w.width() + frame.width(), twipsToPixels(8000));
    EXPECT_GE(w.height() + frame.height(), twipsToPixels(5500));

    // The grid takes what the window gains; the selector column keeps its width.
    w.resize(1000, 700);
    QApplication::processEvents();
    ReportGrid* grid = w.grid();
    const QRect before = grid->geometry();
    const auto* ende = p.child<QPushButton>("cmdEnde");
    const int endeX = ende->x();
    w.resize(1200, 800);
    QApplication::processEvents();
    EXPECT_EQ(grid->width(), before.width() + 200);
    EXPECT_EQ(grid->height(), before.height() + 100);
    EXPECT_EQ(grid->x(), before.x());
    EXPECT_EQ(ende->x(), endeX);
}

// At a larger font (a scale factor or a user's choice) every control gets the room its
// text needs: none is cut, none overlaps another, all stay inside the window.
TEST(MainWindowLayout, ControlsGrowWithTheFont)
{
    for (const int points : {8, 14}) {
        Program p;
        ASSERT_TRUE(p.start());
        frmMain& w = *p.window;
        QFont font = w.font();
        font.setPointSize(points);
        w.setFont(font);
        w.resize(w.minimumSizeHint().expandedTo(QSize(900, 600)));
        QApplication::processEvents();
        const QWidget* central = w.centralWidget();
        std::vector<const QWidget*> shown;
        for (const char* name : {"cmbLand", "lblReadData", "cmdGrafik", "Label5", "lblUTC", "cmdFetch", "cmdEnde",
                                 "lblTermin", "txtFilter", "fGrid1"}) {
            const auto* control = central->findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name;
            const QRect r(control->mapTo(central, QPoint(0, 0)), control->size());
            EXPECT_TRUE(central->rect().contains(r)) << name << " at " << points << " pt";
            if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QLabel*>(control)) {
                EXPECT_GE(r.width(), control->minimumSizeHint().width()) << name << " at " << points << " pt";
                EXPECT_GE(r.height(), control->minimumSizeHint().height()) << name << " at " << points << " pt";
            }
            for (const QWidget* other : shown) {
                const QRect o(other->mapTo(central, QPoint(0, 0)), other->size());
                EXPECT_FALSE(r.intersects(o)) << name << " and " << other->objectName().toStdString() << " at "
                                              << points << " pt";
            }
            shown.push_back(control);
        }
    }
}
