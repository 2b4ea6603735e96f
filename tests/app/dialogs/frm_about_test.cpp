/*
 * Drives the about box as a user would and checks its texts, link colours, opened addresses,
 * closing keys and layout. The fixture fills a ProgramState with build settings and a German
 * catalog, and open() builds the dialog from it, so a test changes the state first and opens
 * afterwards. Addresses the dialog asks to open are collected in a vector, where the click test
 * compares them.
 */
#include "app/common/user_messages.h"
#include "app/dialogs/frm_about.h"
#include "core/build_info.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brisowell;
using namespace brisowell::app;

namespace {

// The two labels are plain pointers to children of the current dialog and are valid until the next
// open() replaces it. Members are destroyed in reverse order, so the dialog goes before the vector
// its opener writes to.
struct About : ::testing::Test {
    ProgramState state;
    std::vector<QUrl> opened;
    std::unique_ptr<frmAbout> dialog;
    QLabel* myUrl = nullptr;
    QLabel* adviserUrl = nullptr;

    void SetUp() override
    {
        // The catalog load at the end receives the build settings, so the addresses have to be in
        // place before it.
        state.build = defaultBuildSettings();
        state.build.authorUrl = "https://author.example.net/brisowell/";
        state.build.adviserUrl = "https://adviser.example.net/?page=1&lang=de";
        CatalogLoadForLanguage(state.catalog, "de", state.build);
    }

    // Returns void because ASSERT_ macros need that. Assigning the new dialog destroys the one
    // from an earlier call, so a loop may call this in each round; the label pointers are then
    // looked up anew.
    void open()
    {
        dialog = std::make_unique<frmAbout>(state);
        dialog->setUrlOpener([this](const QUrl& url) { opened.push_back(url); });
        dialog->show();
        // Mouse moves are sent to the native window, so it has to be on screen before a test goes
        // on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        myUrl = dialog->findChild<QLabel*>("lblMyURL");
        adviserUrl = dialog->findChild<QLabel*>("lblAdviserURL");
        ASSERT_TRUE(myUrl && adviserUrl);
    }

    QString text(const char* name) { return dialog->findChild<QLabel*>(name)->text(); }

    // Reads the palette, so a link colour has to be set there for the checks to see it.
    static QColor colour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

    // The mouse moved to a point of the dialog, delivered as the window system would.
    void moveOverDialog(QPoint at)
    {
        QTest::mouseMove(dialog->windowHandle(), at);
    }

    // Two pixels in from the right edge and two down: a dialog 400 wide gives (398, 2). The layout
    // has to leave that corner free of controls.
    QPoint backgroundPoint() { return {dialog->width() - 2, 2}; }
};

TEST_F(About, ShowsNameVersionDescriptionAndAddressesInEitherLanguage)
{
    for (const std::string language : {"de", "en"}) {
        SCOPED_TRACE(language);
        CatalogLoadForLanguage(state.catalog, language, state.build);
        open();
        EXPECT_EQ(dialog->windowTitle(), applicationTitle());
        const bool german = language == "de";
        EXPECT_EQ(text("lblTitle"),
                  (german ? "Brisowell, Version: " : "Brisowell, version ") + QString::fromStdString(state.build.version));
        // The catalog separates lines with CR LF, the label with LF alone: "a\r\nb" is expected as
        // "a\nb".
        EXPECT_EQ(text("lblDescription"),
                  QString::fromStdString(state.catalog.msgAboutText).replace("\r\n", "\n"));
        EXPECT_EQ(text("lblMyURL"), "https://author.example.net/brisowell/");
        EXPECT_EQ(text("lblAdviserURL"), "https://adviser.example.net/?page=1&lang=de");
        EXPECT_TRUE(text("lblSymbolsNotice").startsWith(german ? "Wettersymbole: WorldWeatherSymbols"
                                                               : "Weather symbols: WorldWeatherSymbols"));
        EXPECT_TRUE(dialog->findChild<QLabel*>("lblSymbolsNotice")->toolTip().contains(german ? "umbenannt" : "renamed"));
        EXPECT_EQ(dialog->findChild<QPushButton*>("cmdOK")->text(), "OK");
        EXPECT_FALSE(dialog->findChild<QLabel*>("picIcon")->pixmap().isNull());
    }
    // The dialog of the last round is still open here, so these fixed texts belong to the English
    // one.
    EXPECT_EQ(dialog->windowTitle(), "Brisowell 2.0.25");
    EXPECT_TRUE(text("lblDescription").startsWith("is suited for downloading"));
}

TEST_F(About, LinksTurnRedUnderTheMouseAndBlue250OverTheBackgroundOnly)
{
    open();
    // The untouched links are blue 255, while a move over the background sets 250. The small
    // difference lets the test tell a link that was reset from one that was never touched.
    EXPECT_EQ(colour(myUrl), QColor(0, 0, 255));
    EXPECT_EQ(colour(adviserUrl), QColor(0, 0, 255));
    EXPECT_EQ(myUrl->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(myUrl->font().underline());

    // geometry() is relative to the parent, which here has to be the dialog for the point to land
    // on the control.
    moveOverDialog(myUrl->geometry().center());
    EXPECT_EQ(colour(myUrl), QColor(250, 0, 0));
    EXPECT_EQ(colour(adviserUrl), QColor(0, 0, 255));

    // The adviser link was never under the mouse, yet it changes from 255 to 250 too: the
    // background resets both links, not just the red one.
    moveOverDialog(backgroundPoint());
    EXPECT_EQ(colour(myUrl), QColor(0, 0, 250));
    EXPECT_EQ(colour(adviserUrl), QColor(0, 0, 250));

    // From the link straight onto other controls: it stays red.
    moveOverDialog(adviserUrl->geometry().center());
    EXPECT_EQ(colour(adviserUrl), QColor(250, 0, 0));
    for (const char* name : {"lblDescription", "picIcon", "cmdOK", "Frame1"}) {
        auto* control = dialog->findChild<QWidget*>(name);
        moveOverDialog(control->geometry().center());
        EXPECT_EQ(colour(adviserUrl), QColor(250, 0, 0)) << name;
    }
    moveOverDialog(backgroundPoint());
    EXPECT_EQ(colour(adviserUrl), QColor(0, 0, 250));
}

TEST_F(About, ClickingALinkOpensItsOwnAddressAndKeepsTheBoxOpen)
{
    open();
    QTest::mouseClick(myUrl, Qt::LeftButton);
    QTest::mouseClick(adviserUrl, Qt::LeftButton);
    // The right click comes last and must add nothing: three clicks, two recorded addresses.
    QTest::mouseClick(myUrl, Qt::RightButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://author.example.net/brisowell/"));
    EXPECT_EQ(opened[1], QUrl("https://adviser.example.net/?page=1&lang=de"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(About, EnterAndEscPressOk)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        open();
        QTest::keyClick(dialog.get(), key);
        EXPECT_FALSE(dialog->isVisible());
        // A new QDialog has the result 0, which is Rejected, so Accepted must come from the key.
        // Escape is the notable case, as a plain QDialog rejects on it.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(About, ControlsFitInsideTheBoxWithoutOverlapping)
{
    // A description longer than its place pushes the lower part down instead of being cut.
    std::string longText;
    // 80 times 14 characters make a text of 1120.
    for (int i = 0; i < 80; ++i)
        longText += "Wetterbericht ";
    // The braces copy both strings, so overwriting the catalog text in the loop leaves the list as
    // it was.
    for (const std::string& description : {state.catalog.msgAboutText, longText}) {
        state.catalog.msgAboutText = description;
        open();
        std::vector<QRect> placed;
        // Direct children share the dialog's coordinates, so their rectangles can be compared with
        // each other and with the dialog's own.
        for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = control->geometry();
            EXPECT_TRUE(dialog->rect().contains(r)) << control->objectName().toStdString();
            // Checking against the controls placed earlier covers each pair once.
            for (const QRect& other : placed)
                EXPECT_FALSE(r.intersects(other)) << control->objectName().toStdString();
            placed.push_back(r);
        }
        auto* text = dialog->findChild<QLabel*>("lblDescription");
        // heightForWidth() gives the height the wrapped text needs at the label's present width; a
        // smaller label would cut it.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    }
}

} // namespace

namespace {

TEST_F(About, ABuildWithoutWebPagesShowsNoAddress)
{
    state.build.authorUrl.clear();
    state.build.adviserUrl.clear();
    open();
    // The labels still exist, as open() asserts, but stay hidden.
    EXPECT_FALSE(myUrl->isVisible());
    EXPECT_FALSE(adviserUrl->isVisible());
    EXPECT_TRUE(defaultBuildSettings().authorUrl.find("example") == std::string::npos);
}

} // namespace
