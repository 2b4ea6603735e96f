// Exploring the table in the main window: sorting by a click on a column title, the filter
// field, and the optional columns of the View menu, in the grid and on the clipboard.

#include "app/grid/visible_reports_model.h"
#include "program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace brisowell;
using namespace brisowell::app;

namespace {

const QString kBulletin = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding/08120112_syn.wmo";

std::string readText(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

std::string reopenIni(const std::string& more = {})
{
    return "[Local]\r\nFileToOpen=" + kBulletin.toStdString() + "\r\nFileToOpenFlag=1\r\nLanguage=de\r\n" + more;
}

struct Program : brisowell::testing::ProgramFixture {
    using ProgramFixture::ProgramFixture;
    ReportGrid* grid() const { return window->grid(); }
    QAction* action(const char* name) const { return child<QAction>(name); }

    // The texts of one column in the rows the grid shows, top to bottom.
    QStringList shown(int column) const
    {
        QStringList texts;
        const QAbstractItemModel* m = grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->data(m->index(r, column), Qt::DisplayRole).toString();
        return texts;
    }
    // A click on a column title, as the user makes it: the station column's title lies in
    // the frozen column's header.
    void clickTitle(int column) const
    {
        if (column > 0 && grid()->model()->rowCount() > 0)
            static_cast<QTableView*>(grid())->scrollTo(grid()->model()->index(0, column)); // into view
        QHeaderView* header = column == 0 ? grid()->frozenColumn()->horizontalHeader() : grid()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    QStringList copied() const
    {
        action("mnuCopy")->trigger();
        QString text = QApplication::clipboard()->text();
        EXPECT_TRUE(text.endsWith("\r\n"));
        return text.chopped(2).split("\r\n");
    }
};

TEST(GridSorting, ClicksOnATitleSortUpDownAndBackToTheBulletinOrder)
{
    Program p(reopenIni());
    ASSERT_TRUE(p.start());
    // Bulletin order of the rows shown (the first report of 10384 is superseded).
    const QStringList bulletin = {"Düsseldorf", "Berlin-Tempelhof", "99999"};
    ASSERT_EQ(p.shown(0), bulletin);

    p.clickTitle(1); // temperature, as numbers: -4.5 < 5.0 < 12.5
    EXPECT_EQ(p.shown(1), (QStringList{"-4.5", "5.0", "12.5"}));
    EXPECT_EQ(p.grid()->sortState(), ReportGrid::SortState::Ascending);
    p.clickTitle(1);
    EXPECT_EQ(p.shown(1), (QStringList{"12.5", "5.0", "-4.5"}));
    p.clickTitle(1);
    EXPECT_EQ(p.shown(0), bulletin);
    EXPECT_EQ(p.grid()->sortState(), ReportGrid::SortState::None);

    p.clickTitle(0); // station names in the German order
    const QStringList byName = p.shown(0);
    EXPECT_LT(byName.indexOf("Berlin-Tempelhof"), byName.indexOf("Düsseldorf"));
    p.clickTitle(0);
    EXPECT_GT(p.shown(0).indexOf("Berlin-Tempelhof"), p.shown(0).indexOf("Düsseldorf"));
}

TEST(GridSorting, CopyFollowsTheOrderShownAndANewRunKeepsTheSort)
{
    Program p(reopenIni());
    ASSERT_TRUE(p.start());
    p.grid()->setSort(1, ReportGrid::SortState::Descending);
    const QStringList lines = p.copied();
    ASSERT_EQ(lines.size(), 4); // title row and the three reports shown
    QStringList temperatures;
    for (int i = 1; i < lines.size(); ++i)
        temperatures << lines[i].split('\t').value(1);
    EXPECT_EQ(temperatures, (QStringList{"12.5", "5.0", "-4.5"}));

    p.window->ReadData(); // the same file again: sorted as before
    EXPECT_EQ(p.shown(1), (QStringList{"12.5", "5.0", "-4.5"}));
}

// A bulletin of many stations the list does not know, far more rows than the window holds.
std::string longBulletin()
{
    std::string text = "\x01\r\r\n101\r\r\nSMDL01 EDZW 011200\r\r\nAAXX 01121\r\r\n";
    for (int i = 0; i < 300; ++i) {
        char report[80];
        std::snprintf(report, sizeof report, "%05d 11458 72806 1%04d 20089 39876 40123 52015 70222=\r\r\n",
                      10001 + i, (i * 37) % 400);
        text += report;
    }
    return text + "\x03";
}

TEST(GridSorting, ASortShowsTheFirstRowsOfTheNewOrder)
{
    const QTemporaryDir files;
    const std::string bulletin = files.filePath("08120112_syn.wmo").toStdString();
    std::ofstream(bulletin, std::ios::binary) << longBulletin();
    Program p("[Local]\r\nFileToOpen=" + bulletin + "\r\nFileToOpenFlag=1\r\nLanguage=de\r\n");
    ASSERT_TRUE(p.start());
    QScrollBar* bar = static_cast<QTableView*>(p.grid())->verticalScrollBar();
    QCoreApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0) << "the table must be longer than the window: " << p.shown(0).size();
    for (const char* why : {"ascending", "descending", "back to the bulletin order"}) {
        SCOPED_TRACE(why);
        bar->setValue(bar->maximum());
        ASSERT_GT(bar->value(), 0);
        p.clickTitle(1);
        EXPECT_EQ(bar->value(), 0);
    }
}

TEST(GridFilter, KeepsMatchingRowsCountsThemAndEscapeClears)
{
    Program p(reopenIni());
    ASSERT_TRUE(p.start());
    auto* filter = p.child<QLineEdit>("txtFilter");
    auto* count = p.child<QLabel>("lblRowCount");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(count->text(), "3 von 3 Zeilen");

    p.grid()->setFocus();
    QTest::keyClick(p.grid(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filter->hasFocus());

    struct Case {
        const char* text;
        QStringList rows;
        const char* why;
    };
    const Case cases[] = {
        {"düss", {"Düsseldorf"}, "part of a name"},
        {"BERLIN", {"Berlin-Tempelhof"}, "letter case does not count"},
        {"999", {"99999"}, "part of a station number"},
        {"104", {"Düsseldorf"}, "the number of a named station"},
        {"Paris", {}, "nothing matches"},
    };
    for (const Case& c : cases) {
        filter->clear();
        filter->insert(QString::fromUtf8(c.text)); // as typed (keyClicks takes ASCII only)
        EXPECT_EQ(p.shown(0), c.rows) << c.why;
        EXPECT_EQ(count->text(), QString("%1 von 3 Zeilen").arg(c.rows.size())) << c.why;
    }

    // Copying takes the rows shown: those the filter keeps, not the superseded report.
    filter->setText("berlin");
    const QStringList lines = p.copied();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("Berlin-Tempelhof\t12.5\t"));

    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_EQ(p.shown(0).size(), 3);
    EXPECT_EQ(count->text(), "3 von 3 Zeilen");
}

TEST(GridColumnsMenu, OptionalColumnsShowCopyAndAreRemembered)
{
    Program p(reopenIni());
    ASSERT_TRUE(p.start());
    // Off by default: the twelve columns of the grid and of the clip text.
    for (int c = kGridColumns; c < static_cast<int>(kColumnCount); ++c)
        EXPECT_TRUE(p.grid()->isColumnHidden(c)) << c;
    EXPECT_EQ(p.copied()[0].count('\t'), 11);

    p.action("mnuColumnCountry")->trigger();
    p.action("mnuColumnStationNo")->trigger();
    EXPECT_FALSE(p.grid()->isColumnHidden(12));
    EXPECT_FALSE(p.grid()->isColumnHidden(13));
    EXPECT_TRUE(p.grid()->isColumnHidden(14));
    EXPECT_EQ(p.shown(13), (QStringList{"Deutschland", "Deutschland", "Deutschland"}));
    EXPECT_EQ(p.shown(12), (QStringList{"10400", "10384", "99999"}));
    const QStringList lines = p.copied();
    EXPECT_TRUE(lines[0].endsWith("\tHöhe (m)\tWMO-Nummer\tLand")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\t10400\tDeutschland")) << lines[1].toStdString();

    // A column made from the values: station pressure, empty where the report has no group 3.
    p.action("mnuColumnPressure")->trigger();
    EXPECT_FALSE(p.grid()->isColumnHidden(21));
    EXPECT_TRUE(p.grid()->isColumnHidden(20));
    EXPECT_EQ(p.shown(21), (QStringList{"1010", "987", ""}));
    const QStringList withPressure = p.copied();
    EXPECT_TRUE(withPressure[0].endsWith("\tLand\tStationsluftdruck (hPa)")) << withPressure[0].toStdString();
    EXPECT_TRUE(withPressure[1].endsWith("\tDeutschland\t1010")) << withPressure[1].toStdString();
    p.clickTitle(21); // as numbers: 987 before 1010, the empty cell last
    EXPECT_EQ(p.shown(21), (QStringList{"987", "1010", ""}));

    // Sorting by an optional column: the station number as a number.
    p.clickTitle(12);
    EXPECT_EQ(p.shown(12), (QStringList{"10384", "10400", "99999"}));
    // Switching that column off returns to the bulletin order.
    p.action("mnuColumnStationNo")->trigger();
    EXPECT_EQ(p.grid()->sortState(), ReportGrid::SortState::None);
    EXPECT_EQ(p.shown(0), (QStringList{"Düsseldorf", "Berlin-Tempelhof", "99999"}));
    p.action("mnuColumnStationNo")->trigger();

    p.window->close();
    Program again(readText(p.state.settingsFile));
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.action("mnuColumnCountry")->isChecked());
    EXPECT_TRUE(again.action("mnuColumnStationNo")->isChecked());
    EXPECT_FALSE(again.action("mnuColumnPosition")->isChecked());
    EXPECT_TRUE(again.action("mnuColumnPressure")->isChecked());
    EXPECT_FALSE(again.action("mnuColumnSunshine")->isChecked());
    EXPECT_FALSE(again.grid()->isColumnHidden(13));
    EXPECT_FALSE(again.grid()->isColumnHidden(21));
    EXPECT_TRUE(again.grid()->isColumnHidden(22));
    EXPECT_TRUE(again.grid()->isColumnHidden(14));
}

} // namespace
