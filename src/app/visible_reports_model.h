#pragma once

#include "core/decoding/observation_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace brisowell::app {

class ReportModel;

// The rows of the report model that the grid shows: superseded reports are left out in
// one pass, so a file with many reports of the same stations costs no call per hidden
// row in the views. Titles and cells are the report model's.
class VisibleReportsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VisibleReportsModel(ReportModel* source, QObject* parent = nullptr);

    // Shows the rows whose flag is true (all rows when the sizes differ); one reset.
    void setRowVisibility(const std::vector<bool>& visible);
    // New rows for the report model and which of them to show, in one reset.
    void setReports(std::vector<GridRow> rows, const std::vector<bool>& visible);

    // The report model's row of a shown row, and whether a report model row is shown.
    int sourceRow(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    bool isShown(int sourceRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void showAll();
    void choose(const std::vector<bool>& visible);

    ReportModel* m_source;
    std::vector<int> m_rows; // ascending
    bool m_replacing = false;
};

} // namespace brisowell::app
