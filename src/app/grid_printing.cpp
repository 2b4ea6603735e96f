/*
 * Draws one printed page of the report grid per call. PrintPage gathers titles, rows, shown flags,
 * widths and font into a PrintableGrid; DrawGridPage measures it, asks NextPageRows which rows fit
 * and draws them below a title row repeated on each page. PrintPage starts at m_printNextRow and
 * then stores the end of the page there, so a new print job needs it set to its first row
 * beforehand.
 */
#include "app/grid_printing.h"

#include "app/report_grid.h"
#include "app/report_model.h"
#include "core/printing/printed_grid.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace brisowell::app {
namespace {

const QColor kFixedCell(224, 224, 224);
const QColor kGridLine(128, 128, 128);
constexpr int kCellPaddingTwips = 30; // the screen's 2 pixels at 96 DPI

// A cell as the grid shows it: centred at the top, wrapped at word boundaries, cut at
// the cell's edges.
void drawCell(QPainter& painter, const QRectF& cell, const std::string& text, bool fixed, double padding)
{
    if (fixed)
        painter.fillRect(cell, kFixedCell);
    painter.setPen(QPen(kGridLine, 0));
    // drawRect also fills with the painter's current brush, so the grey of a fixed cell survives
    // because DrawGridPage sets NoBrush first.
    painter.drawRect(cell);
    if (text.empty())
        return;
    painter.setPen(Qt::black);
    painter.drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(text));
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

    std::vector<double> heights(grid.rows.size(), size.rowHeight);
    // A hidden row keeps its index with height zero, so page.first and page.end still count rows
    // of the grid.
    for (std::size_t r = 0; r < heights.size() && r < grid.rowShown.size(); ++r)
        if (!grid.rowShown[r])
            heights[r] = 0.0;
    const PageRows page = NextPageRows(heights, firstRow, print.height() - size.titleRowHeight);

    painter.save();
    painter.setClipRect(print);
    QFont font(grid.font, device);
    // Qt takes point sizes above zero, hence the lower bound for a tiny scale.
    font.setPointSizeF(std::max(0.01, grid.font.pointSizeF() * size.scale));
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    // Twips are 1/1440 inch: at 600 DPI and scale 1 this is 30 * 600 / 1440 = 12.5 device pixels.
    const double padding = kCellPaddingTwips * dpiX / 1440.0 * size.scale;

    auto drawRow = [&](const GridRow& cells, double top, double height, bool titleRow) {
        double left = print.left();
        for (int c = 0; c < kGridColumns; ++c) {
            const double width = size.columnWidths[static_cast<std::size_t>(c)];
            if (width <= 0.0)
                continue;
            drawCell(painter, QRectF(left, top, width, height), cells[static_cast<std::size_t>(c)],
                     titleRow || c == 0, padding);
            left += width;
        }
    };
    double top = print.top();
    drawRow(grid.titles, top, size.titleRowHeight, true);
    top += size.titleRowHeight;
    for (std::size_t r = page.first; r < page.end; ++r) {
        if (heights[r] <= 0.0)
            continue;
        drawRow(grid.rows[r], top, heights[r], false);
        top += heights[r];
    }
    painter.restore();
    return page;
}

int ReportGrid::PrintPage(QPainter& painter, const GridPageRange& range, int zoomPercent)
{
    const ReportModel& model = *m_model;
    PrintableGrid grid;
    grid.titles = model.titles();
    grid.rows = model.rows();
    grid.rowShown.resize(model.rows().size());
    for (std::size_t r = 0; r < grid.rowShown.size(); ++r)
        grid.rowShown[r] = !isRowHidden(static_cast<int>(r));
    const ColumnWidths widths = columnWidthsTwips();
    // Columns beyond the stored widths keep zero, as hidden ones do.
    for (std::size_t c = 0; c < grid.columnTwips.size() && c < widths.size(); ++c)
        grid.columnTwips[c] = isColumnHidden(static_cast<int>(c)) ? 0 : widths[c];
    grid.titleRowTwips = kTitleRowTwips;
    grid.rowTwips = kRowTwips;
    grid.font = font();
    // Qt reports -1 for such a font; 16 pixels at 96 DPI become 16 * 72 / 96 = 12 points.
    if (grid.font.pointSizeF() <= 0) // a font sized in pixels: points at the screen's resolution
        grid.font.setPointSizeF(grid.font.pixelSize() * 72.0 / std::max(1, logicalDpiY()));

    const PageRows page = DrawGridPage(painter, range, grid, m_printNextRow, zoomPercent);
    m_printNextRow = page.end;
    // -1 tells the caller that no rows are left; otherwise it gets the row the next page starts
    // with, 42 after a page that ends with row 41.
    if (!page.more)
        return -1;
    return static_cast<int>(std::min<std::size_t>(page.end, std::numeric_limits<int>::max()));
}

} // namespace brisowell::app
