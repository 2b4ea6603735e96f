#pragma once

#include "core/decoding/observation_table.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace brisowell::app {

class ReportModel;

// The rows of the report model that the grid shows: superseded reports and the rows the
// filter leaves out are skipped in one pass, so a file with many reports of the same
// stations costs no call per hidden row in the views. Titles and cells are the report
// model's; rows follow its order.
class VisibleReportsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VisibleReportsModel(ReportModel* source, QObject* parent = nullptr);

    // Which rows of the table are not superseded, by table row (all when the sizes differ).
    void setRowVisibility(const std::vector<bool>& visible);
    // New rows for the report model and which of them are not superseded, in one reset.
    void setReports(const ObservationRows* rows, const std::vector<bool>& visible,
                    std::vector<std::uint32_t> order = {});
    void setReports(std::vector<GridRow> rows, const std::vector<bool>& visible);

    // Keeps the rows whose station name or number contains the text (all when empty).
    void setFilter(const std::string& text);
    const std::string& filter() const { return m_filter; }

    // The report model's row of a shown row.
    int sourceRow(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // Whether a row of the table (bulletin order) is shown.
    bool isShown(std::size_t tableRow) const;
    // Rows not superseded, with or without the filter.
    int unfilteredCount() const { return m_unfiltered; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // After every change of the rows shown.
    void rowsChosen();

private:
    void choose();

    ReportModel* m_source;
    std::vector<bool> m_current;  // by table row: not superseded
    std::vector<bool> m_matches;  // by table row: passes the filter
    std::vector<int> m_rows;      // report model rows shown, ascending
    std::string m_filter;
    int m_unfiltered = 0;
};

} // namespace brisowell::app
