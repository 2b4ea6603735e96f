// The observation-time dialog's OK and Cancel, message boxes over their window, Qt's own
// texts in the interface language, and the main window's place kept in the settings.
#include "app/common/twips.h"
#include "app/common/window_placement.h"
#include "app/dialogs/frm_fetch.h"
#include "core/build_info.h"
#include "program_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `act` on the modal box as soon as it is open.
void whenBoxOpens(std::function<void(QMessageBox&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*box);
        }
    });
    poll->start();
}

} // namespace

TEST(ObservationTimeDialog, CancelAndEscapeFetchNothing)
{
    struct Case {
        const char* how;
        std::function<void(frmFetch&)> act;
    };
    const Case cases[] = {
        {"Esc", [](frmFetch& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Cancel", [](frmFetch& d) { d.findChild<QPushButton*>("cmdCancel")->click(); }},
    };
    for (const Case& c : cases) {
        ProgramFixture p("[Remote]\r\nRemoteURL=http://127.0.0.1:9\r\n");
        ASSERT_TRUE(p.start());
        p.state.CurrentFile = "/somewhere/earlier_syn.wmo";
        frmFetch* dialog = p.fetchDialog();
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint)) << "a frame with a title";
        EXPECT_EQ(dialog->findChild<QPushButton*>("cmdCancel")->text(), "Abbrechen");
        EXPECT_TRUE(dialog->findChild<QPushButton*>("cmdOK")->isDefault());
        QTimer::singleShot(0, dialog, [dialog, act = c.act] {
            // 00 is offered at any time of day; later hours of today are not.
            dialog->findChild<QComboBox*>("cmbStunde")->setCurrentText("00");
            act(*dialog);
        });
        p.window->cmdFetchClick();
        EXPECT_FALSE(dialog->isVisible()) << c.how;
        EXPECT_FALSE(p.window->transferActive()) << c.how;
        EXPECT_EQ(p.state.CurrentFile, "/somewhere/earlier_syn.wmo") << c.how;
        EXPECT_TRUE(QDir(QString::fromStdString(p.state.settings.LocalPath)).entryList({"*.wmo"}).isEmpty()) << c.how;
        EXPECT_TRUE(p.messages.warnings.isEmpty()) << c.how;
        // The choice stays for the next opening.
        EXPECT_EQ(dialog->hour(), "00") << c.how;
    }
}

TEST(ObservationTimeDialog, WideEnoughForItsWholeTitle)
{
    ProgramFixture p;
    ASSERT_TRUE(p.start());
    frmFetch* dialog = p.fetchDialog();
    dialog->adjustSize(); // as the fetch command sizes it before it opens
    EXPECT_EQ(dialog->windowTitle(), "Brisowell " + QString::fromStdString(defaultBuildSettings().version));
    // Title bars often use a larger bold font than the dialog: the title in one half again as
    // large, and beside it a window icon and three buttons of about its line height each.
    QFont bold = dialog->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    const QFontMetrics title(bold);
    EXPECT_GE(dialog->width(), title.horizontalAdvance(dialog->windowTitle()) + 4 * title.height());
}

// Menu entries in each language, and with the design captions of a language without texts:
// one ellipsis character for "more to come", and the shortcut only in the shortcut column.
TEST(MenuTexts, OneEllipsisAndNoShortcutInTheText)
{
    for (const char* language : {"de", "en", "fr"}) {
        SCOPED_TRACE(language);
        ProgramFixture p(std::string("[Local]\r\nLanguage=") + language + "\r\n");
        ASSERT_TRUE(p.start());
        int entries = 0;
        for (const QMenu* menu : p.window->menuBar()->findChildren<QMenu*>()) {
            for (const QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                ++entries;
                const QString text = action->text();
                SCOPED_TRACE(text.toStdString());
                EXPECT_FALSE(text.contains("..")) << "dots instead of the ellipsis character";
                EXPECT_LE(text.count(QChar(0x2026)), 1);
                EXPECT_FALSE(text.contains("Ctrl+", Qt::CaseInsensitive) || text.contains("Strg+", Qt::CaseInsensitive));
                if (!action->shortcut().isEmpty()) {
                    EXPECT_FALSE(text.contains(action->shortcut().toString(QKeySequence::NativeText)));
                }
            }
        }
        EXPECT_GT(entries, 10);
    }
}

TEST(ObservationTimeDialog, CancelFollowsTheLanguage)
{
    ProgramFixture p;
    ASSERT_TRUE(p.start());
    p.window->LanguageSet("en");
    EXPECT_EQ(p.fetchDialog()->findChild<QPushButton*>("cmdCancel")->text(), "Cancel");
    EXPECT_EQ(p.fetchDialog()->findChild<QGroupBox*>("Frame1")->title(), "Observation time (UTC)");
}

TEST(MessageBoxes, OpenCentredOverTheirWindowAndSpeakItsLanguage)
{
    ProgramFixture p;
    ASSERT_TRUE(p.start());
    p.window->setGeometry(420, 260, 700, 500);
    QTest::qWait(20);
    DialogMessages messages;

    QPoint centre;
    QString yes, no;
    whenBoxOpens([&](QMessageBox& box) {
        centre = box.frameGeometry().center();
        yes = box.button(QMessageBox::Yes)->text();
        no = box.button(QMessageBox::No)->text();
        box.done(QMessageBox::No);
    });
    EXPECT_FALSE(messages.askYesNo(p.window.get(), "Frage?"));
    const QPoint expected = p.window->frameGeometry().center();
    EXPECT_LE((centre - expected).manhattanLength(), 2) << centre.x() << "," << centre.y();
    EXPECT_EQ(yes, "&Ja");
    EXPECT_EQ(no, "&Nein");

    // A box of a control inside the window is centred over the window too.
    whenBoxOpens([&](QMessageBox& box) {
        centre = box.frameGeometry().center();
        box.done(QMessageBox::Ok);
    });
    messages.warning(p.window->grid(), "Warnung");
    EXPECT_LE((centre - expected).manhattanLength(), 2);

    // English: Qt's texts as Qt has them.
    p.window->LanguageSet("en");
    whenBoxOpens([&](QMessageBox& box) {
        yes = box.button(QMessageBox::Yes)->text();
        box.done(QMessageBox::No);
    });
    messages.askYesNo(p.window.get(), "Question?");
    EXPECT_EQ(yes, "&Yes");
}

TEST(QtTranslation, FollowsEverySwitchOfTheLanguage)
{
    ProgramFixture p;
    ASSERT_TRUE(p.start());
    auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    EXPECT_EQ(yes(), "&Ja");
    p.window->LanguageSet("en");
    EXPECT_EQ(yes(), "&Yes");
    p.window->LanguageSet("de");
    EXPECT_EQ(yes(), "&Ja");
    p.window->LanguageSet("fr"); // not a language: everything stays as it was
    EXPECT_EQ(yes(), "&Ja");
}

TEST(WindowPlace, FirstStartShowsAllColumnsAndTheNextStartComesBackWhereTheWindowWas)
{
    ProgramFixture first;
    ASSERT_TRUE(first.start());
    // At its first-start size (the test screen may be smaller) all twelve columns stand side
    // by side within the grid's viewport, on a 1600 x 1000 screen with room for the frame.
    const QSize size = first.window->firstStartSize();
    EXPECT_LE(size.width(), 1600 - 16);
    EXPECT_LE(size.height(), 1000 - 48);
    first.window->resize(size);
    // Mitteleuropa of the big sample: its columns widen to their longest words.
    first.window->findChild<QComboBox*>("cmbLand")->setCurrentText("Mitteleuropa");
    first.state.CurrentFile = std::string(BRISOWELL_DATA) + "/samples/big/24011512_syn.wmo";
    first.window->ReadData();
    QTest::qWait(20);
    const ReportGrid* grid = first.window->grid();
    ASSERT_GT(grid->model()->rowCount(), 1000);
    int columns = 0;
    for (int c = 0; c < kGridColumns; ++c)
        columns += grid->columnWidth(c);
    EXPECT_GE(grid->viewport()->width(), columns) << size.width() << " x " << size.height();

    // A place within the test screen (800 x 600 or more) comes back as it was.
    first.window->setGeometry(150, 120, 600, 400);
    first.window->close();
    const std::string ini = readText(first.state.settingsFile);
    for (const std::string& line : {"WindowLeft=" + std::to_string(pixelsToTwips(150)),
                                   "WindowTop=" + std::to_string(pixelsToTwips(120)),
                                   "WindowWidth=" + std::to_string(pixelsToTwips(600)),
                                   "WindowHeight=" + std::to_string(pixelsToTwips(400)), std::string("WindowMaximized=0")})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;

    ProgramFixture second(ini);
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.window->geometry(), QRect(150, 120, 600, 400));

    // A place stored for a larger screen or another scale factor is brought inside the screen.
    ProgramFixture large("[Appearance]\r\nWindowLeft=300\r\nWindowTop=300\r\nWindowWidth=36000\r\n"
                         "WindowHeight=22050\r\n");
    ASSERT_TRUE(large.start());
    const QRect screen = large.window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(large.window->frameGeometry())) << screen.width() << " x " << screen.height();

    // A place on no screen (a monitor unplugged since) falls back to the first-start place.
    ProgramFixture away("[Appearance]\r\nWindowLeft=-90000\r\nWindowTop=-90000\r\nWindowWidth=15000\r\n"
                        "WindowHeight=9000\r\n");
    ASSERT_TRUE(away.start());
    EXPECT_TRUE(away.window->screen()->availableGeometry().intersects(away.window->geometry()));
}

TEST(WindowPlace, ClampedToTheScreenAsLittleAsNeeded)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize frame(10, 40);
    struct Case {
        QRect stored, expected;
        const char* why;
    };
    const Case cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}, "inside already: unchanged"},
        {{0, 0, 2400, 1470}, {0, 0, 1590, 960}, "stored at scale 1.5: shrunk to the screen"},
        {{1200, 700, 800, 600}, {790, 360, 800, 600}, "hanging over the right and bottom edges: moved back"},
        {{-300, -50, 800, 600}, {0, 0, 800, 600}, "left of and above the screen: moved in"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampedToScreen(c.stored, screen, frame), c.expected) << c.why;
    // A screen not at the origin (the second of two).
    EXPECT_EQ(ClampedToScreen({1700, 50, 3000, 500}, QRect(1600, 0, 1280, 1024), frame), QRect(1600, 50, 1270, 500));
}
