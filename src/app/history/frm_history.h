#pragma once

#include "app/session/program_state.h"
#include "core/decoding/decoding_run.h"
#include "core/history/meteogram.h"
#include "core/history/station_history.h"
#include "core/summaries/daily_summary.h"

#include <QDialog>

#include <memory>
#include <vector>

class QDateTimeEdit;
class QGraphicsView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace brisowell::render {
class MeteogramScene;
}

namespace brisowell::app {

// A station's history: the meteogram of its reports over the bulletin files of the data
// folder (or a folder the user picks) and its daily summaries below. The range starts as the
// last ten days present; the picture can be saved (PNG, SVG), copied and printed. The window
// keeps its place and size in the settings.
class FrmHistory final : public QDialog {
    Q_OBJECT
public:
    // selection: the country selector's entry whose bulletins are read.
    FrmHistory(ProgramState& state, long stationNumber, CountrySelection selection, QWidget* parent = nullptr);
    ~FrmHistory() override;

    // Reads the files of the folder in the range and draws them; from and to in UTC, unset
    // for the default range.
    void Load();
    void setFolder(const QString& folder);

    const StationHistory& history() const { return m_history; }
    const Meteogram& meteogram() const { return m_meteogram; }
    const std::vector<DailySummary>& days() const { return m_days; }
    render::MeteogramScene* scene() const { return m_scene.get(); }
    QTableWidget* dailyTable() const { return m_daily; }
    QString statusText() const;
    // The hover text of the observation nearest a time.
    QString hoverText(double secondsSinceEpoch) const;

    bool savePicture(const QString& path, QString* why = nullptr);
    void copyPicture();
    void printPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void showHistory();
    void fillDaily();
    void chooseFolder();
    QSize pictureSize() const;
    QSizeF shownSize() const;

    ProgramState& m_state;
    long m_station;
    CountrySelection m_selection;
    QString m_folder;
    bool m_rangeChosen = false;
    StationHistory m_history;
    Meteogram m_meteogram;
    std::vector<DailySummary> m_days;
    std::unique_ptr<render::MeteogramScene> m_scene;

    QLabel* m_lblFolder = nullptr;
    QDateTimeEdit* m_from = nullptr;
    QDateTimeEdit* m_to = nullptr;
    QGraphicsView* m_view = nullptr;
    QTableWidget* m_daily = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace brisowell::app
