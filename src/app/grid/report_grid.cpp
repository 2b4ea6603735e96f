/*
 * Shows the reports as a sorted, filtered table whose station column stays put while the rest
 * scrolls sideways, and fits column widths and row heights so that texts have room. Rows pass
 * through two mappings: the report model puts table rows in sort order, and the visible model on
 * top of it picks the ones to show. The grid and the frozen view laid over it share that visible
 * model, the selection and the cell delegate, and their scroll bars drive each other. When rows,
 * titles or the choice of columns change, columns are widened to their longest word first and
 * heights are fitted second, because a height holds for one width. Measuring and painting both go
 * through cell_layout, so their paddings must agree.
 */
#include "app/grid/report_grid.h"

#include "app/common/twips.h"
#include "app/grid/cell_layout.h"
#include "app/grid/report_model.h"
#include "app/grid/visible_reports_model.h"
#include "core/decoding/grid_rows.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>

namespace brisowell::app {
namespace {

const QColor kFixedGrey(224, 224, 224);

// The designed grey fixed cells and white cells suit a light palette; a dark one keeps its
// own colours, so the title texts in the palette's text colour stay readable.
bool isLightPalette(const QPalette& palette) { return palette.color(QPalette::Base).lightness() >= 128; }

// Draws a cell straight with the painter, laid out by cell_layout. The style's generic
// item drawing costs several times more, which tells when thousands of rows scroll by.
class ReportCellDelegate final : public QStyledItemDelegate {
public:
    explicit ReportCellDelegate(ReportGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Serves both the grid and the frozen station view. Everything a cell shows is painted here,
    // since the base class is not called.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        if (index.data(ReportModel::kCheckRole).toBool()) {
            // A report that breaks its code form: an orange corner, the tooltip says why.
            const QRectF r = option.rect;
            // At most 9 pixels, but never more than half the cell: a row 12 pixels high gets a
            // corner of 6.
            const double side = std::min(9.0, r.height() / 2);
            const QPointF corner[] = {r.topRight(), r.topRight() - QPointF(side, 0), r.topRight() + QPointF(0, side)};
            // Save and restore keep the antialiasing, the empty pen and the orange brush away from
            // the text below and from the cells painted next.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(230, 120, 0));
            painter->drawPolygon(corner, 3);
            painter->restore();
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        // The selection and the corner are painted by now, so an empty cell still shows both.
        if (text.isEmpty())
            return;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRectF area = m_grid->cellTextArea(option.rect);
        cell_layout::draw(*painter, option.font, nullptr, area, text);
    }

private:
    const ReportGrid* m_grid;
};

// The title row: grey sections with the titles laid out as the cells are, so the height
// measured for them is the height they take.
class ReportHeader final : public QHeaderView {
public:
    // The parent is the view that carries the header, while the grid is the source of sort state
    // and text area. The header of the frozen view therefore shows the same sort mark as the
    // grid's own.
    explicit ReportHeader(const ReportGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        painter->save();
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        if (!title.isEmpty()) {
            painter->setPen(palette().color(QPalette::ButtonText));
            const QRectF area = m_grid->titleTextArea(rect);
            cell_layout::draw(*painter, font(), nullptr, area, title);
        }
        // Drawn last, so that the mark stays visible where a long title reaches down into the
        // corner.
        if (logicalIndex == m_grid->sortColumn() && m_grid->sortState() != ReportGrid::SortState::None)
            drawSortMark(*painter, rect, m_grid->sortState() == ReportGrid::SortState::Ascending);
        painter->restore();
    }

private:
    // A small triangle in the bottom right corner, below the title text: point up for
    // ascending, down for descending.
    void drawSortMark(QPainter& painter, const QRect& rect, bool ascending) const
    {
        // A third of the font height, at least 4 pixels: a height of 15 gives 5, a height of 9
        // gives 4 rather than 3. The mark ends 3 pixels short of the right and bottom edges, clear
        // of the border lines.
        const qreal size = std::max(4.0, QFontMetricsF(font()).height() / 3.0);
        const QPointF corner(rect.right() - size - 3.0, rect.bottom() - size - 3.0);
        QPolygonF mark;
        if (ascending)
            mark << corner + QPointF(0, size) << corner + QPointF(size, size) << corner + QPointF(size / 2, 0);
        else
            mark << corner << corner + QPointF(size, 0) << corner + QPointF(size / 2, size);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::ButtonText));
        painter.drawPolygon(mark);
    }

    const ReportGrid* m_grid;
};

} // namespace

// The measured widths start at -1, which no real column width equals, so the first measurement in
// each column records its width. The steps in the body depend on their order: headers are replaced
// before they are set up, and models are set before the selection is shared.
ReportGrid::ReportGrid(QWidget* parent)
    : QTableView(parent),
      m_model(new ReportModel(this)),
      m_visible(new VisibleReportsModel(m_model, this)),
      m_frozen(new QTableView(this)),
      m_heights(kColumnCount),
      m_measuredWidth(kColumnCount, -1.0),
      m_wordWidths(kColumnCount),
      m_keyHeights(kColumnCount),
      m_keyMeasuredWidth(kColumnCount, -1.0),
      m_keyWordWidths(kColumnCount)
{
    setObjectName("fGrid1");
    setHorizontalHeader(new ReportHeader(this, this));
    setModel(m_visible);
    setWordWrap(true);
    setItemDelegate(new ReportCellDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    const int dpi = logicalDpi(this);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(twipsToPixels(kRowTwips, dpi));
    horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::Alignment(Qt::TextWordWrap));
    horizontalHeader()->setFixedHeight(twipsToPixels(kTitleRowTwips, dpi));
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);

    // The station column is a second view over the same model laid over the first column,
    // so it stays in place when the grid scrolls sideways.
    m_frozen->setObjectName("fGrid1Station");
    m_frozen->setHorizontalHeader(new ReportHeader(this, m_frozen));
    m_frozen->setModel(m_visible);
    // Must follow setModel, which gives the view a selection model of its own and would undo the
    // sharing. With one selection for both views, a selected row is highlighted across its whole
    // width.
    m_frozen->setSelectionModel(selectionModel());
    // The keyboard stays with the grid, whose moveCursor and keyPressEvent handle the keys, even
    // after a click on a station.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setWordWrap(true);
    m_frozen->setItemDelegate(itemDelegate());
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->verticalHeader()->setMinimumSectionSize(0);
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->horizontalHeader()->setSectionsClickable(true);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    m_frozen->setFrameShape(QFrame::NoFrame);
    applyPaletteColours();
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_frozen->setColumnHidden(c, true);
    viewport()->stackUnder(m_frozen);
    // Runs before the connections below, so hiding columns here does not start the fit timer; the
    // call fits the heights itself.
    setColumnChoice(m_choice);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportGrid::sortClicked);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportGrid::sortClicked);

    // A single shot at interval 0 gathers a burst of width changes, such as a loop over all
    // columns, into one fit when control returns to the event loop. Each change merely restarts
    // the timer.
    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    connect(&m_fitTimer, &QTimer::timeout, this, &ReportGrid::fitHeights);
    // A drag of the first column's border has to carry the frozen view along at once, or the two
    // would show different widths until the timer fires.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == 0) {
            m_frozen->setColumnWidth(0, size);
            updateFrozenGeometry();
        }
        m_fitTimer.start();
    });
    // A new title may hold a longer word, so the widths come first and the heights are then
    // measured in them.
    connect(m_visible, &QAbstractItemModel::headerDataChanged, this, [this] {
        widenToWords();
        fitHeights();
    });
    // The two connections do not chase each other, because a scroll bar emits nothing when it is
    // set to the value it already has. The frozen view's bar is hidden but still moves, for
    // instance when the wheel turns over the station column.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_visible, &VisibleReportsModel::rowsChosen, this, [this] {
        for (int c = 1; c < m_model->columnCount(); ++c)
            m_frozen->setColumnHidden(c, true);
        widenToWords();
        fitHeights();
    });
    updateFrozenGeometry();
}

// Starts from the application's palette and not from the grid's own, which this method overwrites:
// built on its own result, the grid would hold on to the old colours after a change of theme. The
// frozen cells take the header's colour as their base, so that the station column looks fixed.
void ReportGrid::applyPaletteColours()
{
    // Palettes, not style sheets, which slow painting.
    const QPalette base = QApplication::palette(this);
    const bool light = isLightPalette(base);
    const QColor fixed = light ? kFixedGrey : base.color(QPalette::Button);
    QPalette headerPalette = base;
    headerPalette.setColor(QPalette::Button, fixed);
    headerPalette.setColor(QPalette::Window, fixed);
    horizontalHeader()->setPalette(headerPalette);
    m_frozen->horizontalHeader()->setPalette(headerPalette);
    QPalette cellPalette = base;
    cellPalette.setColor(QPalette::Base, light ? QColor(Qt::white) : base.color(QPalette::Base));
    setPalette(cellPalette);
    QPalette frozenPalette = base;
    frozenPalette.setColor(QPalette::Base, fixed);
    m_frozen->setPalette(frozenPalette);
}

void ReportGrid::changeEvent(QEvent* event)
{
    // Reacts to the application's palette change and not to PaletteChange, which setPalette sends
    // to the widget itself and which would lead back into applyPaletteColours.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyPaletteColours();
}

// The exact twips are kept beside the pixel widths so that columnWidthsTwips can give them back
// unrounded. Negative widths count as 0 on screen. Each setColumnWidth may start the fit timer;
// the direct fit at the end stops it again.
void ReportGrid::setColumnWidthsTwips(const ColumnWidths& widths)
{
    const int dpi = logicalDpi(this);
    m_twips = widths;
    for (std::size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), twipsToPixels(std::max(0, widths[c]), dpi));
    fitHeights();
}

ColumnWidths ReportGrid::columnWidthsTwips() const
{
    const int dpi = logicalDpi(this);
    ColumnWidths widths{};
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // Pixels are coarser than twips: only a width changed on screen is converted back.
        // A column out of view keeps the width it had.
        if (isColumnHidden(static_cast<int>(c))) {
            widths[c] = m_twips[c];
            continue;
        }
        const int pixels = columnWidth(static_cast<int>(c));
        // A pixel at 96 DPI is 15 twips, so a width of 1000 twips, about 66.7 pixels, could not
        // survive the way through whole pixels. While the column still has the pixels that 1000
        // gives, 1000 itself is returned.
        widths[c] = pixels == twipsToPixels(std::max(0, m_twips[c]), dpi) ? m_twips[c] : pixelsToTwips(pixels, dpi);
    }
    return widths;
}

void ReportGrid::setRowVisibility(const std::vector<bool>& visible)
{
    m_visible->setRowVisibility(visible);
}

bool ReportGrid::isReportShown(int tableRow) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return tableRow >= 0 && m_visible->isShown(static_cast<std::size_t>(tableRow));
}

void ReportGrid::setCatalog(const Catalog& catalog, const std::string& languageCode)
{
    // Any code other than "en" sorts texts by German rules.
    m_collator = QCollator(QLocale(languageCode == "en" ? QLocale::English : QLocale::German,
                                   languageCode == "en" ? QLocale::UnitedKingdom : QLocale::Germany));
    m_notReported = catalog.msgNotReported;
    m_titleBreaksJoin = catalog.exporting.titleBreaksJoin;
    m_model->setTitles(catalog); // the title row refits to them
}

// The new order is worked out from the rows passed in, because the model still holds the previous
// table at that point. The caches keyed by text can stay, as a text measures the same in any
// table. A null table comes with an empty order.
void ReportGrid::setReports(const ObservationRows* rows, const std::vector<bool>& visible)
{
    // Keys are pool numbers of one table: the next table numbers its texts anew.
    for (auto& cache : m_keyHeights)
        cache.clear();
    for (auto& cache : m_keyWordWidths)
        cache.clear();
    m_visible->setReports(rows, visible, rows ? sortedOrder(rows) : std::vector<std::uint32_t>{});
}

void ReportGrid::setColumnChoice(const ColumnChoice& choice)
{
    m_twips = columnWidthsTwips(); // a column going out of view keeps the width it has now
    m_choice = choice;
    for (std::size_t c = 0; c < kColumnCount; ++c)
        setColumnHidden(static_cast<int>(c), !ColumnShown(kColumns[c], choice));
    // A sort by a column no longer shown would order the rows by something out of sight.
    if (m_sortColumn >= 0 && isColumnHidden(m_sortColumn))
        setSort(m_sortColumn, SortState::None);
    // Columns are passed over by the widening while they are hidden, so one that has just come
    // into view may still be too narrow for its words.
    widenToWords();
    fitHeights();
}

// Clicks on one title go round from ascending to descending to unsorted; a click on another title
// starts there with ascending.
void ReportGrid::sortClicked(int column)
{
    SortState next = SortState::Ascending;
    if (column == m_sortColumn && m_sortState == SortState::Ascending)
        next = SortState::Descending;
    else if (column == m_sortColumn && m_sortState == SortState::Descending)
        next = SortState::None;
    setSort(column, next);
    // The first rows of the new order are what the click asked to see.
    verticalScrollBar()->setValue(0);
}

// An unsorted grid always has column -1, whichever column was passed, so the two fields never
// contradict each other. The headers paint their mark from these fields and get no signal about
// them, hence the explicit repaints.
void ReportGrid::setSort(int column, SortState state)
{
    m_sortColumn = state == SortState::None ? -1 : column;
    m_sortState = state;
    applySort();
    horizontalHeader()->viewport()->update();
    m_frozen->horizontalHeader()->viewport()->update();
}

// An empty result stands for no sort. With a table the cells and numbers are read straight from
// it, so the order can be made before the model has that table; with null they come from the
// model's source rows.
std::vector<std::uint32_t> ReportGrid::sortedOrder(const ObservationRows* rows) const
{
    if (m_sortColumn < 0 || m_sortColumn >= static_cast<int>(kColumnCount) || m_sortState == SortState::None)
        return {};
    const auto column = static_cast<std::size_t>(m_sortColumn);
    const auto count = rows ? rows->size() : m_model->sourceRowCount();
    if (rows && kColumns[column].number) {
        // A column made from one quantity sorts by its value: a trace just above 0.
        const auto numberOf = kColumns[column].number;
        return SortedRowsByNumber(
            count, [&](std::size_t i) { return numberOf(*rows, i); }, m_sortState == SortState::Descending);
    }
    // Reads by source row, not by displayed row, so the result does not depend on the order the
    // model has at the moment.
    auto cellOf = [&](std::size_t i) {
        return rows ? kColumns[column].cell(*rows, i) : m_model->sourceCell(i, m_sortColumn);
    };
    // Compares by the rules of the language instead of by bytes: in German "Ä" goes with "A" and
    // not after "Z".
    auto textLess = [this](const std::string& a, const std::string& b) {
        return m_collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    };
    return SortedRows(count, cellOf, kColumns[column].sort, m_sortState == SortState::Descending, textLess,
                      m_notReported);
}

void ReportGrid::applySort()
{
    m_model->setOrder(sortedOrder(m_model->table()));
}

void ReportGrid::setFilter(const std::string& text) { m_visible->setFilter(text); }

std::string ReportGrid::clipText() const
{
    // What the grid shows, as it shows it: the rows in their order, filter applied,
    // superseded reports left out.
    const std::vector<std::size_t> columns = shownColumns();
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const std::size_t c : columns)
        cells.push_back(ClipTitle(m_model->title(static_cast<int>(c)), m_titleBreaksJoin));
    std::string text;
    AppendClipRow(text, cells, true);
    for (int r = 0; r < m_visible->rowCount(); ++r) {
        // Two steps lead back to the table. If the sort puts table rows 2, 0, 1 into model rows 0,
        // 1, 2 and the filter hides the first of them, grid row 0 is model row 1 and so table row
        // 0.
        const std::size_t source = m_model->sourceRow(m_visible->sourceRow(r));
        cells.clear();
        for (const std::size_t c : columns)
            cells.push_back(m_model->sourceCell(source, static_cast<int>(c)));
        AppendClipRow(text, cells, false);
    }
    text += "\r\n";
    return text;
}

// Table row numbers in the order shown on screen, found by the same two steps as in clipText.
std::vector<std::size_t> ReportGrid::shownTableRows() const
{
    std::vector<std::size_t> rows;
    rows.reserve(static_cast<std::size_t>(m_visible->rowCount()));
    for (int r = 0; r < m_visible->rowCount(); ++r)
        rows.push_back(m_model->sourceRow(m_visible->sourceRow(r)));
    return rows;
}

// One pixel at 96 DPI, two at 192. Painting, widening and fitting all take the padding from here,
// which keeps them in step.
int ReportGrid::textPadding() const { return twipsToPixels(cell_layout::kPaddingTwips, logicalDpi(this)); }

QRectF ReportGrid::cellTextArea(const QRect& cell) const { return cell_layout::textRect(QRectF(cell), textPadding()); }

// At 96 DPI a section of 100 by 40 pixels leaves 99 by 38 inside the lines and 97 by 38 after the
// padding. fitHeights measures titles in this width and adds the lost height back.
QRectF ReportGrid::titleTextArea(const QRect& section) const
{
    // Clear of the section's border lines at the right and bottom, a pixel below the top.
    return cell_layout::textRect(QRectF(section.adjusted(0, 1, -1, -1)), textPadding());
}

// The cache of a column holds heights for a single width and is emptied when another width is
// asked for. Comparing the doubles exactly works because the same pixel width always leads to the
// same value.
double ReportGrid::cellTextHeight(int column, const std::string& text, double width)
{
    auto& cache = m_heights[static_cast<std::size_t>(column)];
    double& measuredWidth = m_measuredWidth[static_cast<std::size_t>(column)];
    if (measuredWidth != width) {
        cache.clear();
        measuredWidth = width;
    }
    // Texts repeat a lot (directions, weather, cloud texts, a station's name), so each is
    // measured once per width.
    const auto found = cache.find(text);
    if (found != cache.end())
        return found->second;
    const double height = cell_layout::textHeight(font(), nullptr, QString::fromStdString(text), width);
    cache.emplace(text, height);
    return height;
}

// Looks up by the cell's key first, which spares building the text for each row. A miss goes on to
// the cache by text, so two keys with the same text share one measurement. The key cache tracks
// its width separately, because a hit in it never reaches cellTextHeight. Cells without a key go
// by text alone, and an empty cell has height 0.
double ReportGrid::cellHeight(int row, int column, double width)
{
    const auto c = static_cast<std::size_t>(column);
    std::uint64_t key = 0;
    if (!m_model->cellKey(row, column, key)) {
        const std::string text = m_model->cellText(row, column);
        return text.empty() ? 0.0 : cellTextHeight(column, text, width);
    }
    if (m_keyMeasuredWidth[c] != width) {
        m_keyHeights[c].clear();
        m_keyMeasuredWidth[c] = width;
    }
    auto found = m_keyHeights[c].find(key);
    if (found == m_keyHeights[c].end()) {
        const std::string text = m_model->cellText(row, column);
        found = m_keyHeights[c].emplace(key, text.empty() ? 0.0 : cellTextHeight(column, text, width)).first;
    }
    return found->second;
}

// The same two caches as for heights, but without a width to watch: the longest word is as wide in
// a narrow column as in a broad one, so the entries outlive a resize. Empty texts are stored under
// their key as 0.
double ReportGrid::cellWordWidth(int row, int column, const QFontMetricsF& metrics)
{
    const auto c = static_cast<std::size_t>(column);
    std::uint64_t key = 0;
    const bool keyed = m_model->cellKey(row, column, key);
    if (keyed) {
        if (const auto found = m_keyWordWidths[c].find(key); found != m_keyWordWidths[c].end())
            return found->second;
    }
    const std::string text = m_model->cellText(row, column);
    double width = 0.0;
    if (!text.empty()) {
        auto& cache = m_wordWidths[c];
        auto found = cache.find(text);
        if (found == cache.end())
            found = cache.emplace(text, cell_layout::longestWordWidth(metrics, QString::fromStdString(text))).first;
        width = found->second;
    }
    if (keyed)
        m_keyWordWidths[c].emplace(key, width);
    return width;
}

// Widens and never narrows, so a column made broader by hand stays as it is. Hidden columns and
// those of width 0 are left alone, and the rows not shown have no say.
void ReportGrid::widenToWords()
{
    const int gridLine = showGrid() ? 1 : 0;
    const double room = 2.0 * textPadding() + gridLine + 1.0;
    const QFontMetricsF cellMetrics(font());
    const QFontMetricsF titleMetrics(horizontalHeader()->font());
    const int count = m_visible->rowCount();
    for (int c = 0; c < static_cast<int>(kColumnCount); ++c) {
        if (isColumnHidden(c) || columnWidth(c) <= 0)
            continue;
        double widest =
            cell_layout::longestWordWidth(titleMetrics, m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r = 0; r < count; ++r)
            widest = std::max(widest, cellWordWidth(m_visible->sourceRow(r), c, cellMetrics));
        // At 96 DPI with grid lines the room is 2 + 1 + 1 = 4 pixels: a widest word of 52.3 needs
        // 56.3, rounded up to 57. A column of 50 grows to 57, one of 60 stays.
        const int needed = static_cast<int>(std::ceil(widest + room));
        if (columnWidth(c) < needed)
            setColumnWidth(c, needed);
    }
}

// Expects the column widths to be final, as each height is measured in them. Whatever fit was
// still waiting on the timer is done by this one, so the timer is stopped first.
void ReportGrid::fitHeights()
{
    m_fitTimer.stop();
    const int gridLine = showGrid() ? 1 : 0;
    const double padding = textPadding();
    std::array<double, kColumnCount> widths{};
    for (int c = 0; c < static_cast<int>(kColumnCount); ++c)
        widths[static_cast<std::size_t>(c)] =
            isColumnHidden(c) ? 0.0 : columnWidth(c) - gridLine - 2.0 * padding;

    // Title row: the tallest title, at least the designed height.
    const QFont titleFont = horizontalHeader()->font();
    double titleText = 0.0;
    for (int c = 0; c < static_cast<int>(kColumnCount); ++c) {
        // The height of 100 is arbitrary, as only the width of the result is used.
        const double w = isColumnHidden(c) ? 0.0 : titleTextArea(QRect(0, 0, columnWidth(c), 100)).width();
        if (w > 0.0)
            titleText = std::max(titleText,
                                 cell_layout::textHeight(titleFont, nullptr, m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), w));
    }
    // Of the 3 added pixels, titleTextArea takes two, one at the top and one at the bottom, and
    // the third is spare: a title text of 37.4 makes a row of at least 41.
    const int titleHeight = std::max(twipsToPixels(kTitleRowTwips, logicalDpi(this)),
                                     static_cast<int>(std::ceil(titleText)) + 3);
    horizontalHeader()->setFixedHeight(titleHeight);
    m_frozen->horizontalHeader()->setFixedHeight(titleHeight);

    // Report rows: the tallest cell of each shown row, at least the designed height.
    const int least = verticalHeader()->defaultSectionSize();
    const int count = m_visible->rowCount();
    std::vector<int> heights(static_cast<std::size_t>(count), least);
    for (int r = 0; r < count; ++r) {
        const int row = m_visible->sourceRow(r);
        double tallest = 0.0;
        for (int c = 0; c < static_cast<int>(kColumnCount); ++c) {
            const double w = widths[static_cast<std::size_t>(c)];
            if (w <= 0.0)
                continue;
            tallest = std::max(tallest, cellHeight(row, c, w));
        }
        // With grid lines, a tallest text of 31.2 gives 32 + 1 + 1 = 34 pixels: the line below the
        // row and one spare.
        heights[static_cast<std::size_t>(r)] = std::max(least, static_cast<int>(std::ceil(tallest)) + gridLine + 1);
    }
    // With its updates off a header takes a new size without working out the positions of
    // all sections each time, which would make this loop quadratic.
    for (QHeaderView* header : {verticalHeader(), m_frozen->verticalHeader()}) {
        header->setUpdatesEnabled(false);
        for (int r = 0; r < count; ++r)
            header->resizeSection(r, heights[static_cast<std::size_t>(r)]);
        header->setUpdatesEnabled(true);
    }
    // The frozen view spans title row and cells, so it has to follow the new title height.
    updateFrozenGeometry();
    viewport()->update();
}

void ReportGrid::keyPressEvent(QKeyEvent* event)
{
    const bool copyKey = event->key() == Qt::Key_C || event->key() == Qt::Key_Insert;
    // Insert on the number pad carries the keypad flag, which is dropped so that Ctrl+Insert works
    // there too. Other combinations, such as Ctrl+Shift+C, go on to the base class.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (copyKey && modifiers == Qt::ControlModifier) {
        emit copyRequested();
        event->accept();
        // Going on to the base class would let Qt's own copy put the text of the current cell on
        // the clipboard.
        return;
    }
    QTableView::keyPressEvent(event);
}

void ReportGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void ReportGrid::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

QModelIndex ReportGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Keep the current cell from sliding under the frozen column.
    if (cursorAction == MoveLeft && current.column() > 0
        && visualRect(current).topLeft().x() < m_frozen->columnWidth(0)) {
        // Pixel arithmetic, valid because the grid scrolls by pixels. With a frozen column of 120,
        // a cell starting at 90 and a scroll value of 200, the new value is 200 + 90 - 120 = 170,
        // and the cell then starts at 120, right beside the frozen column.
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x()
                             - m_frozen->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void ReportGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The station column is in view already through the frozen view; scrolling to it would throw
    // the grid back to its left end.
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

// The frozen view is a child of the grid and not of its viewport, so it starts inside the frame
// and covers the title row as well. Its height ends with the viewport, which leaves a horizontal
// scroll bar uncovered. Call it after any change to the first column's width, the title height or
// the size of the grid.
void ReportGrid::updateFrozenGeometry()
{
    if (!m_frozen)
        return;
    m_frozen->setColumnWidth(0, columnWidth(0));
    m_frozen->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}

} // namespace brisowell::app
