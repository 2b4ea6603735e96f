/*
 * Presents a chosen part of a ReportModel's rows as a table of its own, without copying texts.
 * m_rows lists the source rows shown, in ascending order, and data is fetched through it. A reset
 * of the source shows all rows again, except when setReports itself replaces them and applies the
 * flags within one reset.
 */
#include "app/visible_reports_model.h"

#include "app/report_model.h"

#include <algorithm>
#include <numeric>

namespace brisowell::app {

VisibleReportsModel::VisibleReportsModel(ReportModel* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source)
{
    showAll();
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // setReports has already opened a reset of its own, and a second one must not be nested in
        // it.
        if (!m_replacing)
            beginResetModel();
    });
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
        if (m_replacing)
            return;
        showAll();
        endResetModel();
    });
    connect(m_source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

void VisibleReportsModel::showAll()
{
    m_rows.resize(m_source->rows().size());
    std::iota(m_rows.begin(), m_rows.end(), 0);
}

void VisibleReportsModel::choose(const std::vector<bool>& visible)
{
    const std::size_t count = m_source->rows().size();
    // Flags that do not match the row count hide nothing. With flags true, false, true, m_rows
    // becomes 0, 2, and shown row 1 is source row 2.
    if (visible.size() != count) {
        showAll();
        return;
    }
    m_rows.clear();
    for (std::size_t r = 0; r < count; ++r)
        if (visible[r])
            m_rows.push_back(static_cast<int>(r));
}

void VisibleReportsModel::setRowVisibility(const std::vector<bool>& visible)
{
    beginResetModel();
    choose(visible);
    endResetModel();
}

void VisibleReportsModel::setReports(std::vector<GridRow> rows, const std::vector<bool>& visible)
{
    beginResetModel();
    m_replacing = true;
    m_source->setRows(std::move(rows));
    m_replacing = false;
    choose(visible);
    endResetModel();
}

bool VisibleReportsModel::isShown(int sourceRow) const
{
    // The binary search relies on the ascending order that showAll and choose both produce.
    return std::binary_search(m_rows.begin(), m_rows.end(), sourceRow);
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
    return m_source->data(m_source->index(sourceRow(index.row()), index.column()), role);
}

QVariant VisibleReportsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}

} // namespace brisowell::app
