/*
 * Serves the decoded rows and their titles to Qt views straight from the stored strings,
 * converting a text only when a view asks for it. setTitles and setRows replace the contents and
 * notify the attached views.
 */
#include "app/report_model.h"

namespace brisowell::app {

// The parentheses make a vector of kInitialRows empty rows, so a view has lines to draw before the
// first setRows.
ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent), m_rows(kInitialRows) {}

int ReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridColumns; }

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const std::string& text = m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        // An invalid value means no tooltip, so hovering over an empty cell opens nothing.
        if (role == Qt::ToolTipRole && text.empty())
            return {};
        return QString::fromStdString(text);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    return {};
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kGridColumns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const std::string& title = m_titles[static_cast<std::size_t>(section)];
        if (role == Qt::ToolTipRole && title.empty())
            return {};
        return QString::fromStdString(title);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    return {};
}

void ReportModel::setTitles(const GridRow& titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void ReportModel::setRows(std::vector<GridRow> rows)
{
    // The rows change only between the two reset calls; views then drop their old indexes, and
    // modelReset handlers already see the new rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace brisowell::app
