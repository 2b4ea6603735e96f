#include "app/dialogs/up_down.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/main_window/frm_main.h"
#include "app/printing/frm_print.h"
#include "core/build_info.h"
#include "core/presentation/catalog.h"
#include "print_test_support.h"
#include "recording_messages.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// Appears in the headings as "02.12.2008 09:15:07", so a whole heading can be compared with a
// fixed text.
const DateTime kPrintedAt = DateTime::FromParts(2008, 12, 2, 9, 15, 7);

// The texts of the system's PDF-file question, for printer systems made outside a window.
const CatalogWindows& germanTexts()
{
    // Made at the first call and kept until the program ends, so the reference handed out stays
    // valid for any printer system built over it.
    static const CatalogWindows texts = modMetdic_de::WindowTexts();
    return texts;
}

// The first cell names the station and each other cell holds its own column number, so cell 1 is
// "1" and cell 11 is "11".
GridRow reportRow(const QString& station)
{
    GridRow row;
    row[0] = station.toStdString();
    for (int c = 1; c < kGridColumns; ++c)
        row[static_cast<std::size_t>(c)] = std::to_string(c);
    return row;
}

// A print dialog over three test printers (B current) and a grid of `rows` reports.
struct Printing {
    // Members are destroyed in reverse order: the dialog goes first, then the grid, the printers,
    // the messages and the state it was built over, and the folder with the PDF files last.
    QTemporaryDir dir;
    ProgramState state;
    RecordingMessages messages;
    FakePrinters printers;
    std::unique_ptr<ReportGrid> grid;
    std::unique_ptr<frmPrint> dialog;

    explicit Printing(int rows = 3, const std::string& language = "de")
    {
        // The build settings have to be there before the catalog is loaded, which takes them as an
        // argument.
        state.build = defaultBuildSettings();
        CatalogLoadForLanguage(state.catalog, language, state.build);
        printers.folder = dir.path();
        printers.list = {{"A", "Treiber A", false}, {"B", "Treiber B", false}, {"C", "Treiber C", false}};
        // B stands in the middle, so preselecting the current printer (index 1) cannot be mistaken
        // for falling back to the first entry or taking the last.
        printers.defaultName = "B";
        grid = std::make_unique<ReportGrid>();
        grid->reportModel()->setTitles(state.catalog.ColumnTitle);
        std::vector<GridRow> cells;
        // Counts from 1 and pads to three digits: the seventh row is "Station 007". With equal
        // lengths no name is the beginning of another, and the pattern "Station (\d\d\d)" finds
        // them all. With rows = 0 the table stays empty for tests that fill it themselves.
        for (int i = 1; i <= rows; ++i)
            cells.push_back(reportRow(QString("Station %1").arg(i, 3, 10, QChar('0'))));
        grid->reportModel()->setRows(std::move(cells));
        grid->setColumnWidthsTwips(kDefaultColumnWidths);
        dialog = std::make_unique<frmPrint>(state, printers, messages);
        // Belongs to this dialog object: a test that replaces the dialog has to set the clock
        // again if it compares the time.
        dialog->clock = [] { return kPrintedAt; };
    }
    template <typename T>
    T* child(const char* name) const { return dialog->findChild<T*>(name); }
    // The box must exist under this name; findChild gives null for an unknown one, and that is not
    // checked here.
    QString text(const char* box) const { return child<QLineEdit>(box)->text(); }
    // Prints with what `act` chooses in the dialog; returns the completed title.
    std::string print(std::function<void(frmPrint&)> act = {}, Close how = Close::OK, bool withGrid = true)
    {
        std::string title = "Wettermeldungen von Deutschland vom 01.12.2008 12:00";
        // Has to come before PrintGrid, which returns after the dialog has been closed; arranged
        // later, nothing would answer the dialog.
        whenDialogOpens(dialog.get(), std::move(act), how);
        // PrintGrid completes the title in place, adding the program, its version and the time.
        // Without a grid it gets a null pointer, the case of a table that cannot be printed in
        // pages.
        dialog->PrintGrid(withGrid ? grid.get() : nullptr, 5, 10, 5, 10, title);
        return title;
    }
};

// Replaces the whole text by typing over it, as a user does; the box corrects itself
// after every key.
void typeInto(QLineEdit* box, const QString& text)
{
    // The first key replaces the selection. The text then goes through the box's correction key by
    // key: "150" in the zoom box passes "1" and "15" and becomes "100" at the last key. An empty
    // text has no keys to type, so the selection is deleted instead.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

} // namespace

// Load fills the dialog without showing it, so texts and preselection are checked first and the
// window is shown just for the geometry.
TEST(PrintDialog, FirstOpeningInEitherLanguage)
{
    struct Case {
        std::string language;
        QString copies, quality, driver, abort;
        QStringList qualities;
    };
    const Case cases[] = {
        {"de", "Anzahl Exemplare", "Qualität", "Druckertreiber: Treiber B", "Abbrechen",
         {"Entwurf", "niedrig", "mittel", "hoch"}},
        {"en", "Copies", "Quality", "Driver: Treiber B", "Cancel", {"draft", "low", "medium", "high"}},
    };
    for (const Case& c : cases) {
        Printing p(3, c.language);
        p.dialog->Load();
        EXPECT_EQ(p.dialog->windowTitle(), c.language == std::string("de") ? "Drucken" : "Print");
        EXPECT_EQ(p.child<QComboBox>("cmbDrucker")->currentText(), "B");
        EXPECT_EQ(p.child<QComboBox>("cmbDrucker")->count(), 3);
        EXPECT_EQ(p.dialog->defaultPrinterName(), "B");
        EXPECT_EQ(p.dialog->defaultPrinterIndex(), 1);
        EXPECT_EQ(p.child<QGroupBox>("framePrint")->title(), c.driver);
        EXPECT_EQ(p.child<QLabel>("lblExemplare")->text(), c.copies);
        EXPECT_EQ(p.child<QLabel>("lblPrintQuality")->text(), c.quality);
        EXPECT_EQ(p.child<QLabel>("lblZoom")->text(), "Zoom (%)");
        EXPECT_EQ(p.child<QPushButton>("cmdAbort")->text(), c.abort);
        auto* quality = p.child<QComboBox>("cmbPrintQuality");
        QStringList qualities;
        for (int i = 0; i < quality->count(); ++i)
            qualities << quality->itemText(i);
        EXPECT_EQ(qualities, c.qualities);
        EXPECT_EQ(quality->currentIndex(), 0);
        EXPECT_EQ(p.text("txtNumCopies"), "1");
        EXPECT_EQ(p.text("txtZoom"), "100");
        // There is no choice until OK is pressed.
        EXPECT_FALSE(p.dialog->choice());
        // The labels end where the boxes begin, right-aligned, and show their whole text.
        p.dialog->show();
        // The layout gives the labels their final places when the window is shown; geometry read
        // earlier would mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(p.dialog.get()));
        // QRect::right() is left + width - 1, so one is added to get the real edge: a label at x
        // 10 with width 90 has right() 99 and ends at 100.
        const int right = p.child<QLabel>("lblExemplare")->geometry().right() + 1;
        for (const char* name : {"lblExemplare", "lblPrintQuality", "lblZoom"}) {
            const QLabel* label = p.child<QLabel>(name);
            EXPECT_EQ(label->geometry().right() + 1, right) << name;
            EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight)) << name;
            // A label narrower than its minimum hint would cut off its text, which can happen in
            // one language and not in the other.
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << name;
        }
        EXPECT_LE(right, p.child<QLineEdit>("txtNumCopies")->x());
    }
}

TEST(PrintDialog, BoxesCorrectEveryChange)
{
    struct Case {
        const char* box;
        QString typed;
        QString shown;
        int spinner;
    };
    // Copies stay within 1 to 10 and the zoom within 1 to 100. Too much becomes the upper limit;
    // zero, nothing or a letter becomes 1. A zoom of "2.5" keeps its fraction in the box while the
    // spinner, which counts in whole numbers, stands at 2.
    const Case cases[] = {
        {"txtNumCopies", "25", "10", 10}, {"txtNumCopies", "0", "1", 1},   {"txtNumCopies", "", "1", 1},
        {"txtNumCopies", "x", "1", 1},    {"txtNumCopies", "7", "7", 7},   {"txtZoom", "150", "100", 100},
        {"txtZoom", "7", "7", 7},         {"txtZoom", "0", "1", 1},        {"txtZoom", "", "1", 1},
        {"txtZoom", "2.5", "2.5", 2},      {"txtZoom", "999", "100", 100},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that a corrected value does not carry over into the next.
        Printing p;
        p.dialog->Load();
        typeInto(p.child<QLineEdit>(c.box), c.typed);
        EXPECT_EQ(p.text(c.box), c.shown) << c.box << " '" << c.typed.toStdString() << "'";
        // UpDown1 belongs to the number of copies and UpDown2 to the zoom; the spinner must follow
        // what is typed, or its next step would start from an old value.
        const char* spinner = QString(c.box) == "txtZoom" ? "UpDown2" : "UpDown1";
        EXPECT_EQ(p.child<UpDown>(spinner)->value(), c.spinner) << c.box << " '" << c.typed.toStdString() << "'";
    }
}

TEST(PrintDialog, SpinnersStepWithinTheirLimits)
{
    Printing p;
    p.dialog->Load();
    auto* copies = p.child<UpDown>("UpDown1");
    auto* zoom = p.child<UpDown>("UpDown2");
    // The zoom moves in steps of 5: 100 goes down to 95, the first step up returns to 100 and the
    // second stays there.
    zoom->downButton()->click();
    EXPECT_EQ(p.text("txtZoom"), "95");
    zoom->upButton()->click();
    zoom->upButton()->click();
    EXPECT_EQ(p.text("txtZoom"), "100");
    copies->upButton()->click();
    EXPECT_EQ(p.text("txtNumCopies"), "2");
    // From 2 the first step reaches 1 and the second stays at the lower limit.
    copies->downButton()->click();
    copies->downButton()->click();
    EXPECT_EQ(p.text("txtNumCopies"), "1");
    typeInto(p.child<QLineEdit>("txtNumCopies"), "10");
    copies->upButton()->click();
    EXPECT_EQ(p.text("txtNumCopies"), "10");
    // A step from 3 would lead to -2, so the value stops at 1 and does not stay at 3.
    typeInto(p.child<QLineEdit>("txtZoom"), "3");
    zoom->downButton()->click();
    EXPECT_EQ(p.text("txtZoom"), "1");
}

TEST(PrintDialog, OkHandsBackTheChoicesAndTheNextOpeningKeepsOnlyTheCopies)
{
    // One turn for each quality in the list, from draft at position 0 to high at position 3.
    for (int position = 0; position < 4; ++position) {
        Printing p;
        p.dialog->Load();
        typeInto(p.child<QLineEdit>("txtNumCopies"), "3");
        typeInto(p.child<QLineEdit>("txtZoom"), "50");
        p.child<QComboBox>("cmbPrintQuality")->setCurrentIndex(position);
        p.child<QPushButton>("cmdOK")->click();
        ASSERT_TRUE(p.dialog->choice());
        EXPECT_EQ(p.dialog->choice()->copies, 3);
        // The code falls as the position rises: position 0 gives -1 and position 3 gives -4.
        EXPECT_EQ(p.dialog->choice()->qualityCode, -1 - position);
        EXPECT_EQ(p.dialog->choice()->zoomPercent, 50);

        // Opening again drops the earlier choice and puts zoom and quality back to 100 % and the
        // first entry; the number of copies stays at 3.
        p.dialog->Load();
        EXPECT_FALSE(p.dialog->choice());
        EXPECT_EQ(p.text("txtNumCopies"), "3");
        EXPECT_EQ(p.text("txtZoom"), "100");
        EXPECT_EQ(p.child<QComboBox>("cmbPrintQuality")->currentIndex(), 0);
    }
}

TEST(PrintDialog, EscapeAndEnter)
{
    Printing p;
    p.dialog->Load();
    p.dialog->show();
    // Enter in a text box acts like OK, without the button having the focus.
    QTest::keyClick(p.child<QLineEdit>("txtZoom"), Qt::Key_Return);
    EXPECT_TRUE(p.dialog->choice());
    // Clears the choice that Enter has just made, so that the check after Escape cannot see the
    // old one.
    p.dialog->Load();
    p.dialog->show();
    QTest::keyClick(p.child<QLineEdit>("txtZoom"), Qt::Key_Escape);
    EXPECT_FALSE(p.dialog->choice());
    EXPECT_FALSE(p.dialog->isVisible());
}

TEST(PrintDialog, CurrentPrinterMissingFromTheList)
{
    // The system names a default that is not installed: the first printer is offered.
    Printing p;
    p.printers.defaultName = "gone";
    p.dialog = std::make_unique<frmPrint>(p.state, p.printers, p.messages);
    p.dialog->Load();
    // The index is the default printer's place in the list, -1 when it is not there. The box falls
    // back to the first entry all the same, and that printer becomes the current one.
    EXPECT_EQ(p.dialog->defaultPrinterIndex(), -1);
    EXPECT_EQ(p.child<QComboBox>("cmbDrucker")->currentText(), "A");
    EXPECT_EQ(p.dialog->currentPrinter().name, "A");
    // Several entries with the name: the last one is preselected.
    p.printers.list = {{"A", "1", false}, {"B", "2", false}, {"A", "3", false}};
    // The current printer is A by now, which stands at places 0 and 2; the driver text "3" shows
    // that the later entry was taken.
    p.dialog->Load();
    EXPECT_EQ(p.dialog->defaultPrinterIndex(), 2);
    EXPECT_EQ(p.child<QGroupBox>("framePrint")->title(), "Druckertreiber: 3");
}

TEST(PrintGrid, ASmallTableOnOneLandscapePage)
{
    Printing p(3);
    const std::string title = p.print();
    // The completed title carries no page number; ", Seite: 1" is added for the heading of each
    // printed page.
    const std::string expected = "Wettermeldungen von Deutschland vom 01.12.2008 12:00, erstellt mit Brisowell 2.0.25, "
                                 "am 02.12.2008 09:15:07";
    EXPECT_EQ(title, expected);
    const QString pdf = p.printers.outputOf("B");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_EQ(headings(text), QStringList{QString::fromStdString(expected) + ", Seite: 1"});
    EXPECT_TRUE(text.contains("Station 001"));
    EXPECT_TRUE(text.contains("Station 003"));
    EXPECT_TRUE(text.contains("Wetterstation"));
    // The size reads like "842 x 595 pts", so after splitting at the blanks part 0 is the width,
    // part 1 the "x" and part 2 the height.
    const QStringList size = pdfInfo(pdf, "Page size").split(' ');
    ASSERT_GE(size.size(), 3);
    EXPECT_GT(size[0].toDouble(), size[2].toDouble()) << "landscape";
    EXPECT_TRUE(p.messages.errors.isEmpty());
    EXPECT_EQ(p.dialog->lastPageCount(), 1);
}

TEST(PrintGrid, ThreePagesWithTitleRowsAndNoRowTwice)
{
    Printing p(100);
    // Two superseded reports: height 0 on screen, left out on paper.
    auto rows = p.grid->reportModel()->rows();
    // Index 9 is the row of Station 010 and index 49 that of Station 050. Their new names would be
    // found in the PDF if a hidden row were printed.
    rows[9][0] = "Superseded 10";
    rows[49][0] = "Superseded 50";
    p.grid->reportModel()->setRows(rows);
    std::vector<bool> visible(100, true);
    visible[9] = visible[49] = false;
    p.grid->setRowVisibility(visible);
    p.dialog->clock = {}; // the real clock: the time must still be the same on every page

    p.print();
    const QString pdf = p.printers.outputOf("B");
    ASSERT_EQ(pdfPages(pdf), 3);
    QStringList all;
    QString time;
    // Remembers the page on which each station was found; a name met a second time, on the same
    // page or a later one, is a row printed twice.
    QMap<QString, int> pageOf;
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf, page);
        const QStringList lines = headings(text);
        ASSERT_EQ(lines.size(), 1) << page;
        // Group 1 is the time and group 2 the page number. The time is not known beforehand here,
        // so just its form is fixed.
        const QRegularExpression heading("^Wettermeldungen von Deutschland vom 01\\.12\\.2008 12:00, erstellt mit "
                                         "Brisowell 2\\.0\\.25, am (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d), "
                                         "Seite: (\\d+)$");
        const auto match = heading.match(lines[0]);
        ASSERT_TRUE(match.hasMatch()) << lines[0].toStdString();
        EXPECT_EQ(match.captured(2).toInt(), page);
        // The first page sets the time that the following pages must repeat, even if a second
        // passes while the job is running.
        if (page == 1)
            time = match.captured(1);
        EXPECT_EQ(match.captured(1), time);
        EXPECT_TRUE(text.contains("Wetterstation")) << "title row on page " << page;
        for (const auto& found : QRegularExpression("Station (\\d\\d\\d)").globalMatch(text)) {
            EXPECT_FALSE(pageOf.contains(found.captured(0))) << found.captured(0).toStdString() << " twice";
            pageOf[found.captured(0)] = page;
        }
        EXPECT_FALSE(text.contains("Superseded"));
    }
    // A hundred rows less the two hidden ones.
    EXPECT_EQ(pageOf.size(), 98);
    // In table order: a row's page is never before its predecessor's.
    int lastPage = 1;
    // Stations 010 and 050 are skipped because they were renamed and hidden. Rows on one page have
    // equal page numbers, so this checks the order across pages and not within a page.
    for (int i = 1; i <= 100; ++i) {
        const QString name = QString("Station %1").arg(i, 3, 10, QChar('0'));
        if (i == 10 || i == 50)
            continue;
        ASSERT_TRUE(pageOf.contains(name)) << name.toStdString();
        EXPECT_GE(pageOf[name], lastPage);
        lastPage = pageOf[name];
    }
    // The end request made the grid start at the top again: a second job prints the same.
    QFile::remove(pdf);
    // The output of the first job was removed, so the pages counted next must come from this one.
    // A grid still standing at its end would print no rows.
    p.print();
    EXPECT_EQ(pdfPages(pdf), 3);
    EXPECT_TRUE(pdfText(pdf, 1).contains("Station 001"));
}

TEST(PrintGrid, CopiesQualityAndZoomReachThePrinter)
{
    Printing p(100);
    p.print([](frmPrint& d) {
        typeInto(d.findChild<QLineEdit*>("txtNumCopies"), "3");
        typeInto(d.findChild<QLineEdit*>("txtZoom"), "50");
        auto* quality = d.findChild<QComboBox*>("cmbPrintQuality");
        // Chosen by its text, "hoch" is position 3, which gives the code -4 expected below.
        quality->setCurrentIndex(quality->findText("hoch"));
    });
    ASSERT_TRUE(p.dialog->choice());
    EXPECT_EQ(p.dialog->choice()->qualityCode, -4);
    ASSERT_EQ(p.printers.submitted.size(), 1u);
    // The number of copies and the quality are checked twice: in what the printer system was
    // handed with the job, and in the settings of the QPrinter itself.
    EXPECT_EQ(p.printers.submitted[0].copies, 3);
    EXPECT_EQ(p.printers.submitted[0].qualityCode, -4);
    const QPrinter* printer = p.dialog->lastPrinter();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->copyCount(), 3);
    // The highest quality prints at 1200 dots per inch; the pages must still hold the same table,
    // just drawn more finely.
    EXPECT_EQ(printer->resolution(), 1200);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    // Half the size: the hundred rows that take three pages at 100 % fit on two.
    EXPECT_EQ(pdfPages(p.printers.outputOf("B")), 2);
    const QString all = pdfText(p.printers.outputOf("B"));
    EXPECT_TRUE(all.contains("Station 100"));
    // Read without a page number, the text covers the whole document, so there is one heading for
    // each of the two pages.
    EXPECT_EQ(headings(all).size(), 2);
}

// Text stays text in the PDF at every quality: a font drawn as bitmaps (Type 3) would print
// ragged at a low resolution and could not be searched or copied.
TEST(PrintGrid, PdfFontsAreOutlinesAtEveryQuality)
{
    const char* const qualities[] = {"Entwurf", "niedrig", "mittel", "hoch"};
    for (const char* quality : qualities) {
        // Adds the quality to the message of any check that fails in this turn.
        SCOPED_TRACE(quality);
        Printing p(40);
        p.print([quality](frmPrint& d) {
            auto* box = d.findChild<QComboBox*>("cmbPrintQuality");
            box->setCurrentIndex(box->findText(quality));
        });
        const QString file = p.printers.outputOf("B");
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // The raw bytes of the file are searched, not its text. "/Type3" marks a bitmap font, and
        // "/FontFile" also matches the longer keys "/FontFile2" and "/FontFile3", under which PDF
        // stores embedded TrueType and compact outline fonts.
        EXPECT_FALSE(bytes.contains("/Type3")) << runProcess("pdffonts", {file}).out.toStdString();
        EXPECT_TRUE(bytes.contains("/FontFile")) << "the fonts are embedded as outlines";
        EXPECT_TRUE(pdfText(file).contains("Station 040"));
    }
}

TEST(PrintGrid, CancellingPrintsNothingAndKeepsTheChosenPrinter)
{
    Printing p;
    // Both ways out use the same dialog, so the second turn opens with C already current and must
    // leave it so.
    for (const Close how : {Close::Abort, Close::CloseBox}) {
        p.print([](frmPrint& d) { choosePrinter(d, "C"); }, how);
        EXPECT_FALSE(p.dialog->choice());
        EXPECT_TRUE(p.printers.outputs().isEmpty());
        // Not even a job was started, so cancelling is settled before the printer system is asked
        // for anything.
        EXPECT_TRUE(p.printers.started.isEmpty());
        EXPECT_EQ(p.dialog->currentPrinter().name, "C");
    }
    // The printer chosen before cancelling is what the next opening preselects and names as the
    // default, together with its driver.
    p.dialog->Load();
    EXPECT_EQ(p.child<QComboBox>("cmbDrucker")->currentText(), "C");
    EXPECT_EQ(p.dialog->defaultPrinterName(), "C");
    EXPECT_EQ(p.child<QGroupBox>("framePrint")->title(), "Druckertreiber: Treiber C");
}

TEST(PrintGrid, ACompletedRunRestoresThePrinterCurrentBefore)
{
    Printing p;
    p.print([](frmPrint& d) { choosePrinter(d, "A"); });
    EXPECT_EQ(p.printers.outputs(), QStringList{"A.pdf"});
    // The choice of A held for this one job; B was current before the dialog opened and is current
    // again.
    EXPECT_EQ(p.dialog->currentPrinter().name, "B");
    // And after a cancelled choice of C, a completed run on A restores C.
    p.print([](frmPrint& d) { choosePrinter(d, "C"); }, Close::Abort);
    // C became current through the cancelled run, so it is what this run has to bring back, not
    // the B of the beginning.
    p.print([](frmPrint& d) { choosePrinter(d, "A"); });
    EXPECT_EQ(p.dialog->currentPrinter().name, "C");
    // A grid without paged printing: nothing printed, no message, the printer restored all the same.
    p.print([](frmPrint& d) { choosePrinter(d, "B"); }, Close::OK, false);
    EXPECT_EQ(p.printers.outputs(), QStringList{"A.pdf"});
    EXPECT_EQ(p.dialog->currentPrinter().name, "C");
    EXPECT_TRUE(p.messages.errors.isEmpty());
}

TEST(PrintGrid, FailuresAreReportedAndPrintingGoesOn)
{
    struct Case {
        const char* what;
        QString file;    // where the printer writes, empty: its own file
        QString refusal; // what the spooler says
        QString expected;
    };
    // The two cases fail at different places: the first when the file is to be written, the second
    // when the finished job is handed to the spooler. The user sees the same kind of message for
    // both, with the particular reason in it.
    const Case cases[] = {
        {"an output file that cannot be written", "/nonexistent-folder/out.pdf", {}, "/nonexistent-folder/out.pdf"},
        {"a spooler that refuses the job", {}, "Destination \"B\" is not accepting jobs.", "not accepting jobs"},
    };
    for (const Case& c : cases) {
        Printing p;
        p.printers.fileOverride = c.file;
        p.printers.refusal = c.refusal;
        p.print([](frmPrint& d) { choosePrinter(d, "A"); });
        // Exactly one message for a failure: a second would mean it was reported at two levels.
        // ASSERT is needed because the next lines read errors[0].
        ASSERT_EQ(p.messages.errors.size(), 1) << c.what;
        EXPECT_TRUE(p.messages.errors[0].startsWith("Da ist folgender Fehler aufgetreten:\r\n")) << c.what;
        EXPECT_TRUE(p.messages.errors[0].contains(c.expected)) << p.messages.errors[0].toStdString();
        EXPECT_EQ(p.messages.beeps, 1) << c.what;
        // The printer current before comes back after a failure as it does after a completed run.
        EXPECT_EQ(p.dialog->currentPrinter().name, "B") << c.what;
        EXPECT_EQ(p.grid->reportModel()->rows().size(), 3u) << c.what;

        // The next run prints, from the first row.
        p.printers.fileOverride.clear();
        p.printers.refusal.clear();
        // Goes to B, the restored printer. The message count stays at 1, and Station 001 shows
        // that the failed run did not leave the grid standing in the middle of the table.
        p.print();
        EXPECT_EQ(p.messages.errors.size(), 1) << c.what;
        EXPECT_TRUE(pdfText(p.printers.outputOf("B")).contains("Station 001")) << c.what;
    }
}

TEST(PrintGrid, PdfFilePrinterWhenNoPrinterIsInstalled)
{
    // The system's way of starting jobs, over an empty printer list.
    struct NoPrinters final : PrinterSystem {
        SystemPrinters system{germanTexts()};
        // An empty list with the PDF-file entry added, so that entry is the single one offered.
        QList<PrinterEntry> printers() override { return WithPdfFile({}); }
        // No default name, as on a system without printers; the dialog then takes the first entry.
        QString defaultPrinterName() override { return {}; }
        std::unique_ptr<PrintJob> startJob(QPrinter& printer, const PrinterEntry& entry, QWidget* parent) override
        {
            return system.startJob(printer, entry, parent);
        }
    };
    Printing p;
    NoPrinters none;
    int asked = 0;
    QString answer = p.dir.filePath("bericht.pdf");
    // The answer is captured by reference, so clearing it later changes what the same question
    // returns. Counting the calls shows that the user is asked once for each job.
    none.system.setFileNameQuestion([&](QWidget*) {
        ++asked;
        return answer;
    });
    p.dialog = std::make_unique<frmPrint>(p.state, none, p.messages);
    // The dialog is a new one over the empty printer list, so it needs the fixed clock again.
    p.dialog->clock = [] { return kPrintedAt; };

    p.print([](frmPrint& d) {
        // These checks run while the dialog is open, when its printer list has been filled.
        EXPECT_EQ(d.findChild<QComboBox*>("cmbDrucker")->count(), 1);
        EXPECT_EQ(d.findChild<QComboBox*>("cmbDrucker")->currentText(), "PDF-Datei");
        EXPECT_EQ(d.findChild<QGroupBox*>("framePrint")->title(), "Druckertreiber: PDF");
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(headings(pdfText(answer)).size(), 1);
    EXPECT_TRUE(p.messages.errors.isEmpty());

    // No file name given: nothing printed, nothing reported.
    answer.clear();
    p.print();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(p.messages.errors.isEmpty());
    EXPECT_EQ(p.dialog->lastPageCount(), 0);
}

TEST(SystemPrinters, AlwaysATargetAndAPrinterGoneMeanwhileIsReported)
{
    // Whatever this machine has installed: the PDF-file printer is always offered, last.
    SystemPrinters system{germanTexts()};
    const QList<PrinterEntry> list = system.printers();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(list.back().pdfFile);
    const QList<PrinterEntry> one = {{"A", "x", false}};
    // The PDF-file entry is added behind the given ones, which keep their order and stay unmarked.
    ASSERT_EQ(WithPdfFile(one).size(), 2);
    EXPECT_FALSE(WithPdfFile(one)[0].pdfFile);
    EXPECT_TRUE(WithPdfFile(one)[1].pdfFile);

    // A printer listed at the opening but gone when the job starts.
    struct Gone final : PrinterSystem {
        SystemPrinters system{germanTexts()};
        // The dialog sees this queue in the list, but the real system that startJob passes it on
        // to does not know it. That is the state after a printer was removed while the dialog was
        // open.
        QList<PrinterEntry> printers() override { return {{"Brisowell-no-such-queue", "", false}}; }
        QString defaultPrinterName() override { return {}; }
        std::unique_ptr<PrintJob> startJob(QPrinter& printer, const PrinterEntry& entry, QWidget* parent) override
        {
            return system.startJob(printer, entry, parent);
        }
    };
    Printing p;
    Gone gone;
    p.dialog = std::make_unique<frmPrint>(p.state, gone, p.messages);
    p.print();
    ASSERT_EQ(p.messages.errors.size(), 1);
    EXPECT_TRUE(p.messages.errors[0].contains("Der Drucker Brisowell-no-such-queue ist nicht verfügbar."))
        << p.messages.errors[0].toStdString();
    // The job never began, so no page was counted.
    EXPECT_EQ(p.dialog->lastPageCount(), 0);
}

// The print command of the main window, over the small reference lists and a bulletin.
namespace {

// BRISOWELL_FIXTURES must be a string literal given by the build, as QStringLiteral takes nothing
// else.
const QString kFixtures = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding";

struct MainWindow {
    QTemporaryDir dir;
    ProgramState state;
    RecordingMessages messages;
    // Shared with the window, so the test can still look up the output files after handing the
    // printers over.
    std::shared_ptr<FakePrinters> printers = std::make_shared<FakePrinters>();
    std::unique_ptr<frmMain> window;

    explicit MainWindow(const char* language = "de")
    {
        // The small lists are copied under the file names the program looks for in its folder, so
        // no full station list is needed.
        QFile::copy(kFixtures + "/stations.csv", dir.filePath("stationsliste_world.csv"));
        QFile::copy(kFixtures + "/countries.csv", dir.filePath("countrylist.csv"));
        state.build = defaultBuildSettings();
        state.programFolder = dir.path().toStdString();
        state.settingsFile = dir.filePath("brisowell.ini").toStdString();
        // The stream is a temporary: the file is written and closed at the end of this statement,
        // before the window is made. Binary mode keeps the line ends exactly as \r\n on each
        // platform.
        std::ofstream(state.settingsFile, std::ios::binary)
            << "[Local]\r\nFileToOpen=" << (kFixtures + "/08120112_syn.wmo").toStdString()
            << "\r\nFileToOpenFlag=1\r\nLanguage=" << language << "\r\n";
        printers->folder = dir.path();
        printers->list = {{"Drucker", "Testtreiber", false}};
        window = std::make_unique<frmMain>(state, messages);
        // Replaces the printer system before anything is printed, so no job reaches a printer of
        // this machine.
        window->setPrinterSystem(printers);
        window->show();
    }
    void choose(const QString& entry)
    {
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        auto* combo = window->findChild<QComboBox*>("cmbLand");
        combo->setCurrentIndex(combo->findText(entry));
        emit combo->activated(combo->currentIndex());
    }
    // Prints with Ctrl+P and OK; the headings of the output.
    QStringList printWithKeys()
    {
        // Without this, a print that never happened would go unnoticed, because the headings of
        // the previous output would be read.
        QFile::remove(printers->outputOf("Drucker"));
        window->printDialog()->clock = [] { return kPrintedAt; };
        whenDialogOpens(window->printDialog(), {});
        // A shortcut belongs to the active window; the closed print dialog left none active.
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window->grid(), Qt::Key_P, Qt::ControlModifier);
        return headings(pdfText(printers->outputOf("Drucker")));
    }
};

} // namespace

TEST(PrintCommand, HeadingNamesTheEntryAndTimeOfTheTable)
{
    MainWindow m;
    ASSERT_TRUE(m.window->startUp());
    // Counts how often the print command ran, whether through the keys or the menu: three times by
    // Ctrl+P and once by the menu entry make the 4 at the end.
    QSignalSpy requested(m.window->findChild<QAction*>("mnuPrint"), &QAction::triggered);
    const QString tail = ", erstellt mit Brisowell 2.0.25, am 02.12.2008 09:15:07, Seite: 1";
    EXPECT_EQ(m.printWithKeys(), QStringList{"Wettermeldungen von Deutschland vom 01.12.2008 12:00" + tail});
    EXPECT_EQ(requested.count(), 1);
    const QString text = pdfText(m.printers->outputOf("Drucker"));
    EXPECT_TRUE(text.contains("stark bewölkt"));
    EXPECT_FALSE(text.contains("fast bedeckt")) << "the superseded report is left out";

    m.choose("Mitteleuropa");
    EXPECT_EQ(m.printWithKeys(), QStringList{"Wettermeldungen von Mitteleuropa vom 01.12.2008 12:00" + tail});

    // A run without reports keeps the table, and the heading keeps naming it.
    m.choose("Polen");
    // Polen has no reports: there is one warning, and the table still shows Mitteleuropa. A
    // heading taken from the selection box would now name the wrong area.
    ASSERT_EQ(m.messages.warnings.size(), 1);
    EXPECT_EQ(m.printWithKeys(), QStringList{"Wettermeldungen von Mitteleuropa vom 01.12.2008 12:00" + tail});

    // The File menu entry starts the same.
    QFile::remove(m.printers->outputOf("Drucker"));
    whenDialogOpens(m.window->printDialog(), {});
    m.window->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_EQ(headings(pdfText(m.printers->outputOf("Drucker"))).size(), 1);
    EXPECT_EQ(requested.count(), 4);
}

TEST(PrintCommand, HeadingStaysGermanInTheEnglishInterface)
{
    MainWindow m("en");
    ASSERT_TRUE(m.window->startUp());
    // The heading keeps its German words and date form, while the column titles of the same page
    // follow the language of the interface.
    EXPECT_EQ(m.printWithKeys(),
              QStringList{"Wettermeldungen von Deutschland vom 01.12.2008 12:00, erstellt mit Brisowell 2.0.25, am "
                          "02.12.2008 09:15:07, Seite: 1"});
    EXPECT_TRUE(pdfText(m.printers->outputOf("Drucker")).contains("Weather Station"));
}

// Rows with texts that wrap over several lines: on paper every cell text is there in full,
// in row order, and each row stays on one page.
TEST(PrintGrid, FullTextsOfWrappingCellsInRowOrder)
{
    Printing p(0, "en");
    // One text for each of the twelve columns, several of them too long for one line, so the row
    // heights depend on how the texts wrap.
    const GridRow templ{"Muenchen-Flughafen-Nordwestrand", "-12.4", "sky obscured, 8334 or higher",
                        "moderate to heavy snow/ice pellet showers", "100", "North east", "12 / 6", "21 / 9",
                        "0.1", "1014.6, \\ 3.4", "n.r.", "1487"};
    std::vector<GridRow> rows;
    for (int i = 1; i <= 60; ++i) {
        GridRow row = templ;
        row[0] = QString("Station %1 %2").arg(i, 3, 10, QChar('0')).arg(QString::fromStdString(templ[0])).toStdString();
        // The last cell is different in each row, 1001 to 1060, so the end of one row cannot be
        // taken for that of another.
        row[11] = std::to_string(1000 + i);
        rows.push_back(row);
    }
    p.grid->reportModel()->setRows(rows);
    p.print();
    const QString pdf = p.printers.outputOf("B");
    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 2) << "rows as high as their texts need more pages";

    // A wrapped cell has line breaks where the table has blanks. With all white space removed on
    // both sides, "North east" and "North" above "east" are both "Northeast".
    auto squeezed = [](QString text) { return text.remove(QRegularExpression("\\s")); };
    int next = 0; // the row looked for
    for (int page = 1; page <= pages && next < 60; ++page) {
        // With -raw the text comes in the order in which it was drawn, so the lines of a cell stay
        // together; the usual order by position would mix the lines of neighbouring cells.
        const QString text = squeezed(runProcess("pdftotext", {"-raw", "-enc", "UTF-8", "-f", QString::number(page), "-l",
                                                              QString::number(page), pdf, "-"})
                                          .out);
        for (const std::string& title : p.state.catalog.ColumnTitle)
            EXPECT_TRUE(text.contains(squeezed(QString::fromStdString(title)))) << title << " on page " << page;
        // Where the search continues on this page. It moves past each row found, so a row printed
        // before its predecessor is not found.
        int at = 0;
        while (next < 60) {
            // Every cell of the row, in order, on this page; or the row begins the next page.
            const GridRow& row = rows[static_cast<std::size_t>(next)];
            // If the first cell is missing, the row is expected on the next page. Once it is
            // found, the other cells must follow on this page too, so a row divided between two
            // pages fails.
            const int start = text.indexOf(squeezed(QString::fromStdString(row[0])), at);
            if (start < 0)
                break;
            int pos = start;
            for (const std::string& cell : row) {
                const QString wanted = squeezed(QString::fromStdString(cell));
                const int found = text.indexOf(wanted, pos);
                ASSERT_GE(found, 0) << "row " << next + 1 << ": " << cell << " missing on page " << page;
                // The next cell is searched for behind this one, which checks the order of the
                // columns as well.
                pos = found + wanted.size();
            }
            at = pos;
            ++next;
        }
    }
    // A row found on no page stops the count at its index, so this also tells where the table
    // broke off.
    EXPECT_EQ(next, 60) << "every row, in order";

    // Never overprinted: no two words on a page overlap.
    for (int page = 1; page <= pages; ++page) {
        std::vector<PdfWord> words = pdfWords(pdf, page);
        // Each box loses 0.3 on all four sides, so words that just touch do not count as
        // overlapping.
        for (PdfWord& w : words)
            w.box.adjust(0.3, 0.3, -0.3, -0.3);
        // With few or no words the comparison below would pass without having checked anything.
        ASSERT_GT(words.size(), 100u) << page;
        // Each pair is compared once, as b starts behind a. All overlaps are counted, but just the
        // first five of a page are written out, so one shifted column does not flood the report.
        int overlaps = 0;
        for (std::size_t a = 0; a < words.size(); ++a)
            for (std::size_t b = a + 1; b < words.size(); ++b)
                if (words[a].box.intersects(words[b].box) && ++overlaps <= 5)
                    ADD_FAILURE() << "page " << page << ": \"" << words[a].text.toStdString() << "\" overprints \""
                                  << words[b].text.toStdString() << "\"";
        EXPECT_EQ(overlaps, 0) << page;
    }
}

TEST(PrintGrid, OptionalColumnsTheSortAndTheFilterAsShown)
{
    Printing p(0);
    auto report = [](const char* name, const char* temp) {
        Observation o;
        o.ObsStationName = name;
        o.ObsStationNo = "10000";
        o.ObsTemp = temp;
        return o;
    };
    // The middle row is the one the filter has to drop. The other two stand in the opposite order
    // to their temperatures, 3 before -2, so a sort that did nothing would be noticed.
    ObservationRows rows{report("Nord Alpha", "3"), report("Sued Beta", "-1"), report("Nord Gamma", "-2")};
    rows.setCountry(0, "Frankreich");
    rows.setCountry(1, "Polen");
    rows.setCountry(2, "Tschechien");
    p.grid->setCatalog(p.state.catalog, "de");
    // The grid is given the address of the rows, a local made after p and therefore destroyed
    // before the grid. That is why the test takes them away again at its end.
    p.grid->setReports(&rows, {true, true, true});
    // The second of the three switches is the country column.
    p.grid->setColumnChoice({false, true, false});
    p.grid->setSort(1, ReportGrid::SortState::Ascending);
    // Written in small letters although the stations are called "Nord", so the filter must not
    // distinguish capitals.
    p.grid->setFilter("nord");

    p.print();
    const QString text = pdfText(p.printers.outputOf("B"));
    EXPECT_TRUE(text.contains("Land"));
    EXPECT_TRUE(text.contains("Frankreich"));
    EXPECT_FALSE(text.contains("Sued Beta")) << "left out by the filter";
    EXPECT_FALSE(text.contains("Polen"));
    // Sorted by temperature: -2 before 3.
    EXPECT_LT(text.indexOf("Nord Gamma"), text.indexOf("Nord Alpha"));
    // The countries follow the same order as the stations, so each country moved along with its
    // row in the sort.
    EXPECT_LT(text.indexOf("Tschechien"), text.indexOf("Frankreich"));
    p.grid->setReports(nullptr, {}); // before the rows go
}

// A word joined by a slash ("m/s") stays whole in a title printed narrower than on screen,
// as the optional columns make it by scaling the table down to the page.
TEST(PrintGrid, SlashWordsOfTitlesStayWholeOnPaper)
{
    struct Case {
        std::string language;
        ColumnChoice choice;
        const char* why;
    };
    // The more optional columns are on, the more the table is scaled down and the narrower the
    // titles become. The case without any shows the titles at their widest.
    const Case cases[] = {
        {"de", {false, true, false}, "the country column on: the wind title broke into \"m/\" and \"s\""},
        {"de", {true, true, true}, "every optional column on"},
        {"de", {false, false, false}, "the twelve columns only"},
        {"en", {false, true, false}, "the English titles with the country column"},
        {"en", {true, true, true}, "the English titles with every optional column"},
    };
    for (const Case& c : cases) {
        Printing p(3, c.language);
        p.grid->setColumnChoice(c.choice);
        p.print();
        int whole = 0;
        for (const PdfWord& word : pdfWords(p.printers.outputOf("B"), 1)) {
            // A slash standing alone is a separator between two words and is allowed. A longer
            // word with a slash at its end, such as "m/", was broken there.
            EXPECT_TRUE(word.text == "/" || !word.text.endsWith('/'))
                << c.why << ": a line ends in \"" << word.text.toStdString() << "\"";
            whole += word.text == "m/s" ? 1 : 0;
        }
        // Counting whole words also catches a title in which "m/s" is missing altogether, which
        // the check for a slash at the end would let pass.
        EXPECT_EQ(whole, 2) << c.why << ": \"m/s\" of the wind and the gust title";
    }
}
