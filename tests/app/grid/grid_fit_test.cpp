// Every text of the report grid fits the rectangle it is drawn in: the real samples and
// the big sample decoded for "Mitteleuropa" in both languages, measured with the grid's
// own font and layout rules.
#include "app/grid/cell_layout.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/grid/visible_reports_model.h"
#include "app/main_window/frm_main.h"
#include "core/build_info.h"
#include "recording_messages.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// The main window over the shipped reference lists, with the default column widths.
struct Window {
    QTemporaryDir dir;
    ProgramState state;
    RecordingMessages messages;
    std::unique_ptr<frmMain> window;

    explicit Window(const std::string& language)
    {
        state.build = defaultBuildSettings();
        state.programFolder = BRISOWELL_DATA;
        state.settingsFile = dir.filePath("brisowell.ini").toStdString();
        std::ofstream(state.settingsFile) << "[Local]\nLocalPath=" << dir.path().toStdString()
                                          << "\nFileToOpenFlag=0\nLanguage=" << language << "\n";
        window = std::make_unique<frmMain>(state, messages);
        window->show();
        EXPECT_TRUE(window->startUp());
        auto* land = window->findChild<QComboBox*>("cmbLand");
        land->setCurrentIndex(land->count() - 1); // Mitteleuropa
    }

    void decode(const QString& file)
    {
        state.CurrentFile = file.toStdString();
        window->ReadData();
    }
};

// Where a text goes beyond its area; empty when it fits.
std::string overflow(const QFont& font, const QString& text, const QRectF& area)
{
    const QRectF bounds = cell_layout::textBounds(font, nullptr, text, area);
    const QRectF slack = area.adjusted(-0.01, -0.01, 0.01, 0.01);
    if (slack.contains(bounds))
        return {};
    return "\"" + text.toStdString() + "\" needs " + std::to_string(bounds.width()) + " x "
           + std::to_string(bounds.height()) + " at (" + std::to_string(bounds.left() - area.left()) + ", "
           + std::to_string(bounds.top() - area.top()) + ") in " + std::to_string(area.width()) + " x "
           + std::to_string(area.height());
}

// Checks every title and every shown cell; returns how many cells were checked. Unless the
// user narrowed a column, no word may be broken either.
int expectEveryTextFits(const ReportGrid& grid, const std::string& what, bool wordsWhole = true)
{
    const QHeaderView* header = grid.horizontalHeader();
    const QFont titleFont = header->font();
    for (int c = 0; c < kGridColumns; ++c) {
        const QString title = grid.reportModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QRect section(header->sectionPosition(c), 0, header->sectionSize(c), header->height());
        const std::string fault = overflow(titleFont, title, grid.titleTextArea(section));
        EXPECT_TRUE(fault.empty()) << what << ", title " << c << ": " << fault;
        if (wordsWhole) {
            EXPECT_FALSE(cell_layout::breaksAWord(titleFont, nullptr, title, grid.titleTextArea(section).width()))
                << what << ", title " << c << " \"" << title.toStdString() << "\" breaks a word";
        }
    }
    const QFont font = grid.font();
    const QAbstractItemModel* shown = grid.model();
    int checked = 0;
    int faults = 0;
    for (int r = 0; r < shown->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const QModelIndex index = shown->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            ++checked;
            const QRectF area = grid.cellTextArea(grid.visualRect(index));
            std::string fault = overflow(font, text, area);
            if (fault.empty() && wordsWhole && cell_layout::breaksAWord(font, nullptr, text, area.width()))
                fault = "\"" + text.toStdString() + "\" breaks a word";
            if (!fault.empty() && ++faults <= 10)
                ADD_FAILURE() << what << ", row " << r << ", column " << c << ": " << fault;
            // The tooltip is the text; the station's adds why a report breaks its code form.
            if (c == 0)
                EXPECT_TRUE(index.data(Qt::ToolTipRole).toString().startsWith(text));
            else
                EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), text);
        }
    }
    EXPECT_EQ(faults, 0) << what;
    return checked;
}

QStringList samples()
{
    QStringList files;
    for (const char* folder : {"/samples", "/samples/more", "/samples/big"})
        for (const QFileInfo& f : QDir(QStringLiteral(BRISOWELL_DATA) + folder).entryInfoList({"*.wmo"}, QDir::Files))
            files << f.absoluteFilePath();
    return files;
}

} // namespace

TEST(GridFit, EveryCellAndTitleOfTheSamplesFitsItsRectangleInBothLanguages)
{
    const QStringList files = samples();
    ASSERT_GE(files.size(), 18);
    for (const std::string language : {"de", "en"}) {
        Window w(language);
        int checked = 0;
        for (const QString& file : files) {
            w.decode(file);
            checked += expectEveryTextFits(*w.window->grid(), language + " " + QFileInfo(file).fileName().toStdString());
        }
        EXPECT_GT(checked, 10000) << language;
    }
}

// The texts that were cut by rows one line high: each now takes more than one line, and
// the row is as high as that.
TEST(GridFit, TextsThatWrapMakeTheirRowHigher)
{
    struct Case {
        std::string language;
        int column;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"en", 5, "North east", "an intercardinal direction wraps after its first word"},
        {"en", 9, "1014.6, \\ 3.4", "the tendency amount goes onto a second line"},
        {"de", 9, "1014.6, \\ 3.4", "the same in German"},
        {"de", 2, "stark bewölkt, 1000 bis < 2000", "a cloud text of three lines"},
        {"de", 0, "Muenchen-Flughafen-Nordwestrand", "a long station name breaks at its hyphens"},
    };
    for (const Case& c : cases) {
        Window w(c.language);
        GridRow row;
        row[static_cast<std::size_t>(c.column)] = c.text;
        w.window->grid()->visibleModel()->setReports({GridRow{}, row}, {true, true});
        const ReportGrid& grid = *w.window->grid();
        EXPECT_GT(grid.rowHeight(1), grid.rowHeight(0)) << c.why;
        expectEveryTextFits(grid, c.why);
    }
}

// A column narrower than a word of its texts is widened when the texts come, so words stay
// whole (a word joined by a slash counts as one); a column the user hid (width 0) stays
// hidden, and a column wide enough keeps its width.
TEST(GridFit, ColumnsWidenToTheirLongestWord)
{
    Window w("de");
    ReportGrid& grid = *w.window->grid();
    grid.setColumnWidth(3, 0);
    const int roomy = grid.columnWidth(2);
    GridRow row;
    row[0] = "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    row[3] = "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    row[2] = "kurz";
    row[6] = "Aaaaaaaaaaaaaaaaaaaa/Aaaaaaaaaaaaaaaaaaaa";
    grid.visibleModel()->setReports({row}, {true});
    const QFontMetricsF metrics(grid.font());
    EXPECT_GT(grid.columnWidth(0), metrics.horizontalAdvance(QString::fromStdString(row[0])));
    EXPECT_GT(grid.columnWidth(6), metrics.horizontalAdvance(QString::fromStdString(row[6])));
    EXPECT_EQ(grid.columnWidth(3), 0);
    EXPECT_EQ(grid.columnWidth(2), roomy);
    EXPECT_EQ(grid.rowHeight(0), grid.verticalHeader()->defaultSectionSize());
    const QRectF area = grid.cellTextArea(grid.visualRect(grid.model()->index(0, 0)));
    EXPECT_FALSE(cell_layout::breaksAWord(grid.font(), nullptr, QString::fromStdString(row[0]), area.width()));
    const QRectF slashArea = grid.cellTextArea(grid.visualRect(grid.model()->index(0, 6)));
    EXPECT_EQ(cell_layout::textHeight(grid.font(), nullptr, QString::fromStdString(row[6]), slashArea.width()),
              cell_layout::textHeight(grid.font(), nullptr, "A", slashArea.width()))
        << "on one line";
}

TEST(GridFit, TitlesAndRowsRefitWhenAColumnIsMadeNarrower)
{
    Window w("en");
    w.decode(QStringLiteral(BRISOWELL_DATA) + "/samples/12091218_syn.wmo");
    ReportGrid& grid = *w.window->grid();
    const int titleHeight = grid.horizontalHeader()->height();
    grid.setColumnWidth(9, grid.columnWidth(9) / 2); // as by dragging its border
    grid.fitHeights();
    EXPECT_GT(grid.horizontalHeader()->height(), titleHeight);
    expectEveryTextFits(grid, "narrow pressure column", false);
    // The frozen station column has the same title row and rows.
    const auto* frozen = grid.findChild<QTableView*>("fGrid1Station");
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->horizontalHeader()->height(), grid.horizontalHeader()->height());
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        ASSERT_EQ(frozen->rowHeight(r), grid.rowHeight(r)) << r;
}
