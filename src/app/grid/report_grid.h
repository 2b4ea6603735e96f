#pragma once

#include "core/decoding/grid_columns.h"
#include "core/printing/grid_page_range.h"
#include "core/shell/settings.h"

#include <QCollator>
#include <QTableView>

#include <QTimer>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace brisowell::app {

class ReportModel;
class VisibleReportsModel;

// The report grid fGrid1: a title row (the header) and the station column that stay in
// view when scrolling, word wrap with every row and the title row as high as their
// texts, the full text as a tooltip, superseded rows left out, and copying with Ctrl+C or
// Ctrl+Insert. Clicking a column title sorts by that column, a second click reverses the
// order, a third returns to the bulletin order; the optional columns show when chosen.
class ReportGrid final : public QTableView {
    Q_OBJECT
public:
    // Least heights; a row or the title row grows to take its tallest text.
    static constexpr int kTitleRowTwips = 650;
    static constexpr int kRowTwips = 240;

    explicit ReportGrid(QWidget* parent = nullptr);

    // Every report, hidden ones included (copying uses them all), and the rows the views
    // show.
    ReportModel* reportModel() const { return m_model; }
    VisibleReportsModel* visibleModel() const { return m_visible; }
    bool isReportShown(int tableRow) const;

    // Titles from the catalog, and the interface language whose order texts sort in.
    void setCatalog(const Catalog& catalog, const std::string& languageCode);
    // The decoded rows to show (read in place; they must outlive their use here) and which
    // of them are not superseded. A sort chosen earlier applies to the new rows.
    void setReports(const ObservationRows* rows, const std::vector<bool>& visible);

    // The optional columns shown.
    void setColumnChoice(const ColumnChoice& choice);
    const ColumnChoice& columnChoice() const { return m_choice; }
    // The columns of copying and printing: the twelve and the optional ones chosen.
    std::vector<std::size_t> shownColumns() const { return ShownColumns(m_choice); }

    // Sorting: the state a click on a column title moves on (none, ascending, descending).
    enum class SortState { None, Ascending, Descending };
    void sortClicked(int column);
    void setSort(int column, SortState state);
    int sortColumn() const { return m_sortColumn; }
    SortState sortState() const { return m_sortState; }

    // Keeps the rows whose station name or number contains the text.
    void setFilter(const std::string& text);

    // The clip text of copying: the title row, then the rows shown (filter applied,
    // superseded reports left out) in the order shown, of the columns shown, as the cells show.
    std::string clipText() const;
    // The table rows (indices into the decoded rows) the grid shows, top to bottom: what
    // copying and exporting the values take.
    std::vector<std::size_t> shownTableRows() const;

    // Where the text of a cell or title is drawn, given the rectangle of the cell (as
    // visualRect gives it) or of the title's section; laid out by cell_layout.
    QRectF cellTextArea(const QRect& cell) const;
    QRectF titleTextArea(const QRect& section) const;

    // Sets every row's height and the title row's height from the texts, in one pass.
    void fitHeights();

    // Widens a column that is narrower than the longest word of its title or of a shown
    // cell, so that wrapping never has to break a word. Columns of width 0 stay hidden.
    // Runs when the texts change, never after the user dragged a border.
    void widenToWords();

    // Column widths in twips, as the settings file keeps them.
    void setColumnWidthsTwips(const ColumnWidths& widths);
    ColumnWidths columnWidthsTwips() const;

    // Leaves out the rows whose flag is false (superseded reports), shows the others.
    void setRowVisibility(const std::vector<bool>& visible);

    // The frozen station column, for tests.
    QTableView* frozenColumn() const { return m_frozen; }

    // Paged printing (drawn in grid_printing.cpp). The support query answers
    // kPrintAcknowledge. A page request draws the title row and the next rows that fit whole
    // into the print rectangle, scaled by the zoom; it answers a negative number when no
    // rows remain after this page. The end request makes the next page start at the top.
    static constexpr int kPrintAcknowledge = 1;
    int PrintQuery() const { return kPrintAcknowledge; }
    int PrintPage(QPainter& painter, const GridPageRange& range, int zoomPercent = 100);
    void PrintEnd() { m_printNextRow = 0; }

signals:
    void copyRequested();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void applyPaletteColours();
    void updateFrozenGeometry();
    std::vector<std::uint32_t> sortedOrder(const ObservationRows* rows) const;
    void applySort();
    int textPadding() const;
    double cellTextHeight(int column, const std::string& text, double width);
    // Height and widest word of the cell at a row the views show; a cell with a key is made
    // and measured once per key.
    double cellHeight(int row, int column, double width);
    double cellWordWidth(int row, int column, const QFontMetricsF& metrics);

    ReportModel* m_model;
    VisibleReportsModel* m_visible;
    QTableView* m_frozen;
    QTimer m_fitTimer; // refits once after column borders were dragged
    // Heights of texts already measured, per column, at the width of m_measuredWidth.
    std::vector<std::unordered_map<std::string, double>> m_heights;
    std::vector<double> m_measuredWidth;
    // Width of the longest word of each text already measured, per column.
    std::vector<std::unordered_map<std::string, double>> m_wordWidths;
    // The same by cell key, for the table shown (cleared with a new table).
    std::vector<std::unordered_map<std::uint64_t, double>> m_keyHeights;
    std::vector<double> m_keyMeasuredWidth;
    std::vector<std::unordered_map<std::uint64_t, double>> m_keyWordWidths;
    ColumnWidths m_twips{}; // widths as read, so a width the user left alone is saved unchanged
    std::size_t m_printNextRow = 0; // first row of the next printed page
    ColumnChoice m_choice{};
    int m_sortColumn = -1;
    SortState m_sortState = SortState::None;
    QCollator m_collator;
    std::string m_notReported;
    bool m_titleBreaksJoin = true; // how clipText puts a title broken for the header on one line
};

} // namespace brisowell::app
