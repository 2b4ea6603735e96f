/*
 * Draws the report grid on paper, one page per call. ReportGrid::PrintPage collects titles, shown
 * rows, widths and font into a PrintableGrid and hands it to DrawGridPage, which scales it,
 * measures rows until the page is full, lets NextPageRows decide the split and draws the result.
 * m_printNextRow carries the position from one call to the next, so pages have to be requested in
 * order.
 */
#include "app/printing/grid_printing.h"

#include "app/grid/cell_layout.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/grid/visible_reports_model.h"
#include "core/printing/printed_grid.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace brisowell::app {
namespace {

const QColor kFixedCell(224, 224, 224);
const QColor kGridLine(128, 128, 128);

// A cell as the grid shows it: the text laid out by cell_layout, clipped to the cell.
void drawCell(QPainter& painter, const QRectF& cell, const QString& text, bool fixed, double padding)
{
    // Filled before the outline is drawn, or the grey would cover the line.
    if (fixed)
        painter.fillRect(cell, kFixedCell);
    // A pen of width 0 is one device pixel wide whatever the scale.
    painter.setPen(QPen(kGridLine, 0));
    painter.drawRect(cell);
    if (text.isEmpty())
        return;
    // The clip must be undone after each cell: it intersects with the one in force, so a leftover
    // clip would cut off the text of the next cell.
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.setPen(Qt::black);
    const QRectF area = cell_layout::textRect(cell, padding);
    cell_layout::draw(painter, painter.font(), painter.device(), area, text);
    painter.restore();
}

} // namespace

PageRows DrawGridPage(QPainter& painter, const GridPageRange& range, const PrintableGrid& grid,
                      std::size_t firstRow, int zoomPercent)
{
    const QPaintDevice* device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 96;
    const double dpiY = device ? device->logicalDpiY() : 96;
    const QRectF print(QPointF(range.printLeft, range.printTop), QPointF(range.printRight, range.printBottom));
    const PrintedGridSize size = MeasurePrintedGrid(grid.columnTwips, grid.titleRowTwips, grid.rowTwips, dpiX, dpiY,
                                                    zoomPercent, print.width());

    // The caller draws its page headings with the same painter; without save and restore, the
    // second heading would get the grid's scaled font and clip.
    painter.save();
    painter.setClipRect(print);
    QFont font(grid.font, device);
    // The font shrinks by the same factor as the cells. Qt needs a point size above zero, hence
    // the lower bound.
    font.setPointSizeF(std::max(0.01, grid.font.pointSizeF() * size.scale));
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    const double padding = cell_layout::kPaddingTwips * dpiX / 1440.0 * size.scale;
    const double air = dpiY / 96.0; // a screen pixel below the text, clear of the line

    // A row is as high as its tallest text, at least its designed height.
    const std::size_t columns = std::min(grid.titles.size(), size.columnWidths.size());
    // Example at 600 dpi: air is 6.25, so a tallest text of 52 gives a row of 58.25, unless the
    // designed height is larger. Columns with no room left between their paddings do not count.
    auto rowHeight = [&](const std::vector<std::string>& cells, double least) {
        double tallest = 0.0;
        for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
            const double width = size.columnWidths[static_cast<std::size_t>(c)] - 2.0 * padding;
            const std::string& text = cells[static_cast<std::size_t>(c)];
            if (width > 0.0 && !text.empty())
                tallest = std::max(tallest, cell_layout::textHeight(font, device, QString::fromStdString(text), width));
        }
        return std::max(least, tallest + air);
    };
    const double titleHeight = rowHeight(grid.titles, size.titleRowHeight);
    // The title row is repeated on each page, so its height is taken off every time.
    const double available = print.height() - titleHeight;

    // Rows are measured from the page's first row until the page is full; shown rows
    // after those count as too tall for this page, which is all the page split needs.
    std::vector<double> heights(grid.rowCount, 0.0);
    double used = 0.0;
    bool full = false;
    for (std::size_t r = firstRow; r < grid.rowCount; ++r) {
        // Skipped rows keep the height 0, by which the drawing loop below recognises them.
        if (r < grid.rowShown.size() && !grid.rowShown[r])
            continue;
        if (full) {
            heights[r] = available + 1.0;
            continue;
        }
        heights[r] = rowHeight(grid.cells(r), size.rowHeight);
        used += heights[r];
        // With 1000 available and rows of 400, used runs 400, 800, 1200: the third row sets full,
        // and later shown rows get 1001 without their cells being built. A sum exactly equal to
        // available still fits.
        full = used > available;
    }
    const PageRows page = NextPageRows(heights, firstRow, available);

    auto drawRow = [&](const std::vector<std::string>& cells, double top, double height, bool titleRow) {
        double left = print.left();
        for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
            const double width = size.columnWidths[c];
            // A column without width takes no space, so left stays where it is.
            if (width <= 0.0)
                continue;
            drawCell(painter, QRectF(left, top, width, height), QString::fromStdString(cells[c]),
                     titleRow || c == 0, padding);
            left += width;
        }
    };
    double top = print.top();
    drawRow(grid.titles, top, titleHeight, true);
    top += titleHeight;
    // page.end is one past the last row drawn and becomes the first row of the next page.
    for (std::size_t r = page.first; r < page.end; ++r) {
        if (heights[r] <= 0.0)
            continue;
        drawRow(grid.cells(r), top, heights[r], false);
        top += heights[r];
    }
    painter.restore();
    return page;
}

int ReportGrid::PrintPage(QPainter& painter, const GridPageRange& range, int zoomPercent)
{
    // The rows in the order shown, the superseded ones and those the filter leaves out
    // skipped; the columns shown.
    const ReportModel& model = *m_model;
    const std::vector<std::size_t> columns = shownColumns();
    PrintableGrid grid;
    for (const std::size_t c : columns)
        grid.titles.push_back(model.title(static_cast<int>(c)));
    grid.rowCount = static_cast<std::size_t>(model.rowCount());
    // Holds references to model and columns, which is enough because grid does not outlive this
    // call.
    grid.cells = [&model, &columns](std::size_t r) {
        std::vector<std::string> cells;
        cells.reserve(columns.size());
        for (const std::size_t c : columns)
            cells.push_back(model.cellText(static_cast<int>(r), static_cast<int>(c)));
        return cells;
    };
    // Indexed by row of the model, not of the view: if the view shows rows 0, 2 and 3 of four, the
    // flags become true, false, true, true.
    grid.rowShown.assign(grid.rowCount, false);
    for (int r = 0; r < m_visible->rowCount(); ++r)
        grid.rowShown[static_cast<std::size_t>(m_visible->sourceRow(r))] = true;
    const ColumnWidths widths = columnWidthsTwips();
    // Taken in the order of columns, as the titles and cells are, so one index fits all three.
    for (const std::size_t c : columns)
        grid.columnTwips.push_back(widths[c]);
    grid.titleRowTwips = kTitleRowTwips;
    grid.rowTwips = kRowTwips;
    grid.font = font();
    // Such a font reports a point size of -1; 16 pixels at 96 dpi become 12 points.
    if (grid.font.pointSizeF() <= 0) // a font sized in pixels: points at the screen's resolution
        grid.font.setPointSizeF(grid.font.pixelSize() * 72.0 / std::max(1, logicalDpiY()));

    const PageRows page = DrawGridPage(painter, range, grid, m_printNextRow, zoomPercent);
    m_printNextRow = page.end;
    // A negative result tells the page loop in frmPrint that this was the last page.
    if (!page.more)
        return -1;
    // Capped because a row number too large for int could turn negative and be taken for the end.
    return static_cast<int>(std::min<std::size_t>(page.end, std::numeric_limits<int>::max()));
}

} // namespace brisowell::app
