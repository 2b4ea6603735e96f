#pragma once

#include "core/decoding/observation_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace brisowell::app {

// The report grid's cells, read straight from the decoded rows: no item per cell, so a
// table of tens of thousands of reports is shown at once. The title row is the header.
class ReportModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kInitialRows = 24; // an empty grid before the first run

    explicit ReportModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setTitles(const GridRow& titles);
    void setRows(std::vector<GridRow> rows);

    const GridRow& titles() const { return m_titles; }
    const std::vector<GridRow>& rows() const { return m_rows; }

private:
    GridRow m_titles;
    std::vector<GridRow> m_rows;
};

} // namespace brisowell::app
