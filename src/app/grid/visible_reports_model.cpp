/*
 * Narrows the report model to the rows that are not superseded and pass the filter, keeping a list
 * of their positions that cell requests are looked up in. The list is rebuilt inside a model reset
 * whenever the flags, the filter or the source's rows or order change, and rowsChosen follows once
 * that reset has ended.
 */
#include "app/grid/visible_reports_model.h"

#include "app/grid/report_model.h"

namespace brisowell::app {

VisibleReportsModel::VisibleReportsModel(ReportModel* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source)
{
    choose();
    // A new order or new rows of the source: the same flags, chosen again in the new order.
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
        choose();
        endResetModel();
        emit rowsChosen();
    });
    connect(m_source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

// Flags and matches are indexed by table row, but m_rows holds positions in the source's current
// order. With the order {2, 0, 1}, table row 1 superseded and no filter, m_rows becomes {0, 1} and
// m_unfiltered 2. Callers wrap this in a reset, except the constructor, where no view is attached
// yet.
void VisibleReportsModel::choose()
{
    const std::size_t count = m_source->sourceRowCount();
    // Flags that do not fit the row count are replaced by all true, so nothing is hidden by flags
    // of another table.
    if (m_current.size() != count)
        m_current.assign(count, true);
    m_matches.assign(count, true);
    if (!m_filter.empty())
        for (std::size_t r = 0; r < count; ++r)
            m_matches[r] = m_source->sourceMatches(r, m_filter);
    m_rows.clear();
    m_unfiltered = 0;
    for (int row = 0; row < static_cast<int>(count); ++row) {
        const std::size_t r = m_source->sourceRow(row);
        if (!m_current[r])
            continue;
        ++m_unfiltered;
        if (m_matches[r])
            m_rows.push_back(row);
    }
}

void VisibleReportsModel::setRowVisibility(const std::vector<bool>& visible)
{
    beginResetModel();
    m_current = visible;
    choose();
    endResetModel();
    emit rowsChosen();
}

void VisibleReportsModel::setReports(const ObservationRows* rows, const std::vector<bool>& visible,
                                     std::vector<std::uint32_t> order)
{
    // The source's reset chooses the rows with these flags.
    m_current = visible;
    if (m_current.size() != (rows ? rows->size() : 0))
        m_current.clear();
    m_source->setTable(rows, std::move(order));
}

void VisibleReportsModel::setReports(std::vector<GridRow> rows, const std::vector<bool>& visible)
{
    // The sizes are compared before the rows are moved away in the next call.
    m_current = visible.size() == rows.size() ? visible : std::vector<bool>{};
    m_source->setRows(std::move(rows));
}

void VisibleReportsModel::setFilter(const std::string& text)
{
    if (text == m_filter)
        return;
    beginResetModel();
    m_filter = text;
    choose();
    endResetModel();
    emit rowsChosen();
}

bool VisibleReportsModel::isShown(std::size_t tableRow) const
{
    // The bound on m_current covers m_matches too, since choose leaves both at the same length.
    return tableRow < m_current.size() && m_current[tableRow] && m_matches[tableRow];
}

int VisibleReportsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int VisibleReportsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source->columnCount();
}

QVariant VisibleReportsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Maps the shown row to the source's position; the source then applies its own order to reach
    // the table row.
    return m_source->data(m_source->index(sourceRow(index.row()), index.column()), role);
}

QVariant VisibleReportsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}

} // namespace brisowell::app
