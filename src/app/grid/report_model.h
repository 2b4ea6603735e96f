#pragma once

#include "core/decoding/grid_columns.h"
#include "core/decoding/observation_table.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

namespace brisowell::app {

// The report grid's cells, read on demand from the packed rows of the decoded table through
// the column descriptors (kColumns): no item and no copy of a text per cell, so a table of a
// hundred thousand reports is shown at once. The title row is the header. Rows stand in the
// order shown (bulletin order, or sorted by a column).
class ReportModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kInitialRows = 24; // an empty grid before the first run
    // True for the station cell of a report that breaks its code form: the grid marks it,
    // and the cell's tooltip says why.
    static constexpr int kCheckRole = Qt::UserRole + 1;

    explicit ReportModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The titles of every column from the catalog.
    void setTitles(const Catalog& catalog);
    // The titles of the twelve columns alone; the optional ones stay untitled.
    void setTitles(const GridRow& titles);
    const std::string& title(int column) const { return m_titles[static_cast<std::size_t>(column)]; }
    // The twelve titles.
    GridRow titles() const;

    // The decoded rows to show, read in place; the table must outlive its use here (until
    // the next setTable or setRows), in the given order of its rows (empty: bulletin order).
    void setTable(const ObservationRows* rows, std::vector<std::uint32_t> order = {});
    // Fixed texts of the twelve columns instead of a table (an empty grid, tests).
    void setRows(std::vector<GridRow> rows);
    const std::vector<GridRow>& rows() const { return m_texts; }
    const ObservationRows* table() const { return m_table; }

    // Why the report of a shown row breaks its code form, in the catalog's language; empty for
    // a well-formed one.
    std::string checkText(int row) const;

    // Rows in the table's own (bulletin) order, and a cell of one of them.
    std::size_t sourceRowCount() const;
    std::string sourceCell(std::size_t sourceRow, int column) const;
    // The row shown at row: sourceRow(row) of the bulletin order.
    std::size_t sourceRow(int row) const;
    std::string cellText(int row, int column) const { return sourceCell(sourceRow(row), column); }
    // The column's key of a cell (equal keys, equal texts, within one table); false when the
    // column has none or no table is shown.
    bool cellKey(int row, int column, std::uint64_t& key) const;
    // True when the station name or number of the source row contains the text.
    bool sourceMatches(std::size_t sourceRow, const std::string& filter) const;

    // Shows the source rows in this order (a permutation of them; empty: bulletin order).
    void setOrder(std::vector<std::uint32_t> order);

private:
    std::vector<std::string> m_titles;
    const ObservationRows* m_table = nullptr;
    std::vector<GridRow> m_texts;
    std::vector<std::uint32_t> m_order; // empty: bulletin order
};

} // namespace brisowell::app
