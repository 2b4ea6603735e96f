#pragma once

#include "core/printing/grid_page_range.h"
#include "core/shell/settings.h"

#include <QTableView>

#include <cstddef>
#include <vector>

class QPainter;

namespace brisowell::app {

class ReportModel;

// The report grid fGrid1: a title row (the header) and the station column that stay in
// view when scrolling, word wrap, fixed row heights, hidden superseded rows, and copying
// with Ctrl+C or Ctrl+Insert.
class ReportGrid final : public QTableView {
    Q_OBJECT
public:
    static constexpr int kTitleRowTwips = 650;
    static constexpr int kRowTwips = 240;

    explicit ReportGrid(QWidget* parent = nullptr);

    ReportModel* reportModel() const { return m_model; }

    // Column widths in twips, as the settings file keeps them.
    void setColumnWidthsTwips(const ColumnWidths& widths);
    ColumnWidths columnWidthsTwips() const;

    // Hides the rows whose flag is false (superseded reports), shows the others.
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
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void updateFrozenGeometry();

    ReportModel* m_model;
    QTableView* m_frozen;
    ColumnWidths m_twips{}; // widths as read, so a width the user left alone is saved unchanged
    std::size_t m_printNextRow = 0; // first row of the next printed page
};

} // namespace brisowell::app
