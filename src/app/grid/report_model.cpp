/*
 * Serves the grid's cells and titles from one of two sources, a decoded table read in place or a
 * list of fixed texts. Requests for a shown row pass through sourceRow, which turns it into a row
 * of the bulletin order, and then through sourceCell, which picks the source. Replacing the rows
 * or their order resets the model, so attached views and models read everything again.
 */
#include "app/grid/report_model.h"

#include <algorithm>

namespace brisowell::app {

ReportModel::ReportModel(QObject* parent)
    : QAbstractTableModel(parent), m_titles(kColumnCount), m_texts(kInitialRows)
{
}

int ReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(sourceRowCount());
}

int ReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kColumnCount);
}

// A table that is set takes precedence even when it has no rows; the fixed texts count only while
// the table pointer is null.
std::size_t ReportModel::sourceRowCount() const { return m_table ? m_table->size() : m_texts.size(); }

// With the order {2, 0, 1}, shown row 0 reads bulletin row 2. The row is not range-checked here,
// so callers pass one below sourceRowCount.
std::size_t ReportModel::sourceRow(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    return m_order.empty() ? r : m_order[r];
}

std::string ReportModel::sourceCell(std::size_t sourceRow, int column) const
{
    const auto c = static_cast<std::size_t>(column);
    if (m_table)
        return kColumns[c].cell(*m_table, sourceRow);
    // Fixed texts cover the first kGridColumns columns; the optional ones read as empty.
    return c < kGridColumns ? m_texts[sourceRow][c] : std::string();
}

bool ReportModel::cellKey(int row, int column, std::uint64_t& key) const
{
    const auto keyOf = kColumns[static_cast<std::size_t>(column)].key;
    if (!m_table || !keyOf)
        return false;
    // The key is written only on success; on false the caller's variable keeps its old value.
    key = keyOf(*m_table, sourceRow(row));
    return true;
}

bool ReportModel::sourceMatches(std::size_t sourceRow, const std::string& filter) const
{
    if (m_table)
        return RowMatchesFilter(*m_table, sourceRow, filter);
    return ContainsIgnoringCase(m_texts[sourceRow][0], filter);
}

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        std::string text = cellText(index.row(), index.column());
        if (role == Qt::ToolTipRole && index.column() == 0) {
            // The reason goes on its own line below the station text, or stands alone when that
            // text is empty.
            const std::string why = checkText(index.row());
            if (!why.empty())
                text += (text.empty() ? "" : "\n") + why;
        }
        if (role == Qt::ToolTipRole && text.empty())
            return {};
        return QString::fromStdString(text);
    }
    if (role == kCheckRole)
        return index.column() == 0 && !checkText(index.row()).empty();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    return {};
}

std::string ReportModel::checkText(int row) const
{
    if (!m_table || !m_table->catalog())
        return {};
    const auto check = static_cast<std::size_t>(m_table->values(sourceRow(row)).check);
    const auto& texts = m_table->catalog()->ReportCheckText;
    // Check 0 means nothing to report, and a value past the end of the catalog's texts gives an
    // empty string instead of reading out of range.
    return check > 0 && check < texts.size() ? texts[check] : std::string();
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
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

void ReportModel::setTitles(const Catalog& catalog)
{
    for (std::size_t c = 0; c < kColumnCount; ++c)
        m_titles[c] = std::string(kColumns[c].title(catalog));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ReportModel::setTitles(const GridRow& titles)
{
    // Clears first, so optional titles set earlier from a catalog do not remain.
    std::fill(m_titles.begin(), m_titles.end(), std::string());
    std::copy(titles.begin(), titles.end(), m_titles.begin());
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

GridRow ReportModel::titles() const
{
    GridRow titles;
    std::copy_n(m_titles.begin(), titles.size(), titles.begin());
    return titles;
}

void ReportModel::setTable(const ObservationRows* rows, std::vector<std::uint32_t> order)
{
    beginResetModel();
    m_table = rows;
    m_texts.clear();
    // Compared after the table is replaced, because sourceRowCount must already count the new
    // rows. An order of another length is dropped for the bulletin order.
    m_order = order.size() == sourceRowCount() ? std::move(order) : std::vector<std::uint32_t>{};
    endResetModel();
}

void ReportModel::setRows(std::vector<GridRow> rows)
{
    beginResetModel();
    m_table = nullptr;
    m_texts = std::move(rows);
    m_order.clear();
    endResetModel();
}

void ReportModel::setOrder(std::vector<std::uint32_t> order)
{
    beginResetModel();
    // Only the length is checked; that the entries are a permutation is up to the caller.
    m_order = order.size() == sourceRowCount() ? std::move(order) : std::vector<std::uint32_t>{};
    endResetModel();
}

} // namespace brisowell::app
