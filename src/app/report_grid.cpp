/*
 * Shows the report model in a table view and lays a second view over its first column, so the
 * stations stay put when the grid scrolls sideways. Both views share model, selection and
 * delegate; the constructor links their vertical scroll bars and column 0 widths. Row hiding has
 * to be done in both, and each change of the grid's size or layout places the overlay anew.
 */
#include "app/report_grid.h"

#include "app/report_model.h"
#include "app/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace brisowell::app {
namespace {

// Draws a cell straight with the painter: centred at the top, wrapped at word boundaries
// and cut at the row's height. The style's generic item drawing costs several times more,
// which tells when thousands of rows scroll by.
class ReportCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only a selected cell is filled here; otherwise each view's Base colour shows through, white
    // or grey, so one delegate serves both. Filling before the empty-text return highlights empty
    // cells too.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          text);
    }
};

} // namespace

ReportGrid::ReportGrid(QWidget* parent)
    : QTableView(parent), m_model(new ReportModel(this)), m_frozen(new QTableView(this))
{
    setObjectName("fGrid1");
    setModel(m_model);
    setWordWrap(true);
    setItemDelegate(new ReportCellDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    // Fixed cells grey, the others white; palettes, not style sheets, which slow painting.
    const QColor fixedGrey(224, 224, 224);
    QPalette headerPalette = horizontalHeader()->palette();
    headerPalette.setColor(QPalette::Button, fixedGrey);
    headerPalette.setColor(QPalette::Window, fixedGrey);
    horizontalHeader()->setPalette(headerPalette);
    QPalette cellPalette = palette();
    cellPalette.setColor(QPalette::Base, Qt::white);
    setPalette(cellPalette);

    const int dpi = logicalDpi(this);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    // A twip is 1/1440 inch, so 240 twips make 16 pixels at 96 dpi. The minimum of 0 set before
    // keeps a style's larger minimum out of the way.
    verticalHeader()->setDefaultSectionSize(twipsToPixels(kRowTwips, dpi));
    horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::Alignment(Qt::TextWordWrap));
    horizontalHeader()->setFixedHeight(twipsToPixels(kTitleRowTwips, dpi));
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);

    // The station column is a second view over the same model laid over the first column,
    // so it stays in place when the grid scrolls sideways.
    m_frozen->setObjectName("fGrid1Station");
    m_frozen->setModel(m_model);
    // setModel has made the grid's selection model by now; sharing it shows a selection from
    // either view in both.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setWordWrap(true);
    m_frozen->setItemDelegate(itemDelegate());
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->verticalHeader()->setMinimumSectionSize(0);
    // Row and title heights are taken from the grid; otherwise the stations would not line up with
    // their reports.
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    m_frozen->setFrameShape(QFrame::NoFrame);
    QPalette frozenPalette = m_frozen->palette();
    frozenPalette.setColor(QPalette::Base, fixedGrey);
    m_frozen->setPalette(frozenPalette);
    m_frozen->horizontalHeader()->setPalette(headerPalette);
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_frozen->setColumnHidden(c, true);
    viewport()->stackUnder(m_frozen);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == 0) {
            m_frozen->setColumnWidth(0, size);
            updateFrozenGeometry();
        }
    });
    // The two scroll bars drive each other. This comes to rest because a slider emits valueChanged
    // only when its value really changes.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Connected after setModel, so it runs once the frozen view has handled the reset itself, and
    // again hides everything but the station column.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 1; c < m_model->columnCount(); ++c)
            m_frozen->setColumnHidden(c, true);
    });
    updateFrozenGeometry();
}

void ReportGrid::setColumnWidthsTwips(const ColumnWidths& widths)
{
    const int dpi = logicalDpi(this);
    m_twips = widths;
    for (std::size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), twipsToPixels(std::max(0, widths[c]), dpi));
}

ColumnWidths ReportGrid::columnWidthsTwips() const
{
    const int dpi = logicalDpi(this);
    ColumnWidths widths{};
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // Pixels are coarser than twips: only a width changed on screen is converted back.
        const int pixels = columnWidth(static_cast<int>(c));
        // At 96 dpi, 1000 twips are 66.7 pixels, and whole pixels would turn back into 990 or
        // 1005; an untouched column returns the stored 1000.
        widths[c] = pixels == twipsToPixels(std::max(0, m_twips[c]), dpi) ? m_twips[c] : pixelsToTwips(pixels, dpi);
    }
    return widths;
}

// Both views must hide the same rows, or the stations would shift against their reports. Rows
// beyond the end of the flags are left as they are.
void ReportGrid::setRowVisibility(const std::vector<bool>& visible)
{
    // After a model reset every row is shown; only superseded rows need a call.
    for (std::size_t r = 0; r < visible.size(); ++r) {
        const bool hide = !visible[r];
        if (isRowHidden(static_cast<int>(r)) != hide) {
            setRowHidden(static_cast<int>(r), hide);
            m_frozen->setRowHidden(static_cast<int>(r), hide);
        }
    }
}

void ReportGrid::keyPressEvent(QKeyEvent* event)
{
    const bool copyKey = event->key() == Qt::Key_C || event->key() == Qt::Key_Insert;
    // Without the keypad flag, Ctrl with the keypad's Insert counts too, while an added Shift
    // still fails the comparison. The early return keeps QTableView's own copying of the current
    // cell from running.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (copyKey && modifiers == Qt::ControlModifier) {
        emit copyRequested();
        event->accept();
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
        // With the cell at x 40, a frozen width of 100 and the bar at 200, the bar goes to 140:
        // the cell moves right by 60 and ends flush with the station column.
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x()
                             - m_frozen->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void ReportGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The station column is in view at whatever sideways position, so a request for it must not
    // pull the grid back to the left. An invalid index has column -1 and is dropped too.
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

void ReportGrid::updateFrozenGeometry()
{
    if (!m_frozen)
        return;
    m_frozen->setColumnWidth(0, columnWidth(0));
    // Starts inside the frame and spans title row and viewport, so the overlay's title and rows
    // cover the grid's own at equal height.
    m_frozen->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}

} // namespace brisowell::app
