#pragma once

#include "app/common/user_messages.h"
#include "app/main_window/decoding_observer.h"
#include "app/main_window/download_state.h"
#include "app/session/program_state.h"
#include "app/session/session.h"
#include "core/common/date_time.h"
#include "core/decoding/decoding_run.h"
#include "core/decoding/grid_columns.h"
#include "core/download/transfer_outcome.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QTranslator;

namespace brisowell::transfer {
struct DownloadPlan;
}

namespace brisowell::app {

class PrinterSystem;
class ProgressBox;
class ReportGrid;
class frmFetch;
class frmPrint;

// The main window: start-up, the country selector, the report grid, menus, the clock and
// the decoding runs. Handlers stay thin: they call the core and show its result.
class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    // `decoding` (may be null) is told of every decoding run and of each report in it.
    frmMain(ProgramState& state, UserMessages& messages, DecodingObserver* decoding = nullptr,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up sequence. Returns false after a failure was shown in the error box;
    // the program then ends with a non-zero status.
    bool startUp();

    // One complete decoding run of CurrentFile for the selected entry. A run asked for
    // while one is under way (by an event handled during it) is deferred: it starts when
    // the first ends, so table and grid always show one complete run, the latest asked for.
    void ReadData();
    // Decodes the file for the chosen country; with reports, it becomes the file shown.
    void ReadFile(const std::string& file);
    void GridFill();
    // The chosen entry of the country selector, named as the decoding knows it.
    CountrySelection selection() const;
    void LanguageSet(const std::string& code);
    void GridCopy();
    // The values of the rows shown, one quantity a column (frm_main_export.cpp): tab-separated
    // to the clipboard, or as a CSV file; a failed export is shown and leaves an old file as it was.
    void CopyValues();
    bool ExportValues(const QString& path);
    // The history window of the station of a table row (0-based), over the data folder.
    void openHistory(int tableRow);
    void openStationHistory(long stationNumber, QWidget* parent);
    // Writes the settings file; a failure is reported only when the user asked to save.
    void SettingsWrite(bool reportFailure = false);

    // Download: the Click of cmdFetch starts one (after the observation-time dialog) or,
    // while one runs, stops it.
    void cmdFetchClick();
    bool transferActive() const { return m_download.active(); }

    // The print command (mnuPrint, Ctrl+P): the heading title, then PrintGrid of the print
    // dialog with the margins 5/10/5/10 mm (frm_main_print.cpp).
    void PrintCommand();
    // The print dialog, made on first use over the system's printers or those given here.
    frmPrint* printDialog();
    void setPrinterSystem(std::shared_ptr<PrinterSystem> printers);

    // The size of a first start: all twelve columns in view (limited by the screen).
    QSize firstStartSize() const;

    ProgramState& state() { return m_state; }
    ReportGrid* grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void layoutControls();
    void createLayouts();
    void applyCaptions();
    void runDecodingOnce(const std::string& file);
    void keepShownSelection();
    void showDecodeResult(DecodeResult&& result);
    void quitWithQuestion();
    void updateClock();
    static DateTime utcNow();
    void onCountryChosen();
    void onLanguageChosen(const std::string& code);
    void loadQtTranslation(const std::string& code);
    // The window's place and size: as stored, or on a first start (or when the stored
    // place is on no screen) centred, wide enough for all twelve columns.
    void placeWindow();
    QSize frameRoom() const;
    void storePlacement();
    int px(double twips) const;

    // Download steps (frm_main_download.cpp).
    void createDownload();
    void StartTransfer(const transfer::DownloadPlan& plan);
    void endOfTransfer(bool stored);
    void onTransferConnected();
    void onBodyWritten(qint64 received, qint64 contentLength);
    void onTransferFinished(const TransferReport& report);
    void setDownloadMenusEnabled(bool enabled);
    // The optional columns: View menu entries to the grid and the settings.
    void onColumnsChosen();
    // Copy values and Export (frm_main_export.cpp).
    void createExportActions();
    void applyExportCaptions();
    void exportCommand();
    std::string valueText(bool csv) const;
    void showRowCount();

    ProgramState& m_state;
    Session m_session{m_state};
    UserMessages& m_messages;
    DecodingObserver* m_decodingObserver;
    std::unique_ptr<QTranslator> m_qtTranslation; // Qt's own texts in German
    bool m_decoding = false;
    bool m_placed = false; // placed from the settings; its place is saved from then on
    bool m_rerunRequested = false;
    std::string m_downloadTarget; // the file a download stores into
    std::string m_runFile; // the file of the run under way, or of the one to follow it

    QWidget* m_central = nullptr;
    QFrame* m_topRule = nullptr;      // the line below the menu bar
    QFrame* m_selectorRule = nullptr; // the line below the selector group
    QComboBox* m_cmbLand = nullptr;
    QLabel* m_lblReadData = nullptr;
    QPushButton* m_cmdGrafik = nullptr;
    QPushButton* m_cmdDisplay = nullptr;
    QLabel* m_lblTermin = nullptr;
    ReportGrid* m_grid = nullptr;
    QLineEdit* m_txtFilter = nullptr; // keeps the rows whose station name or number holds its text
    QLabel* m_lblRowCount = nullptr;  // rows shown of the rows without the filter
    QLabel* m_lblFirstStart = nullptr; // over the empty table until reports are shown
    QLabel* m_utcCaption = nullptr; // "Aktuelle Zeit (UTC):" above the clock
    QLabel* m_lblUTC = nullptr;
    QLabel* m_picTransfer = nullptr;
    QPushButton* m_cmdFetch = nullptr;
    QPushButton* m_cmdEnde = nullptr;
    ProgressBox* m_picProgbar = nullptr;
    QLabel* m_panelTime = nullptr;
    QLabel* m_panelConnection = nullptr;
    QLabel* m_panelFile = nullptr;
    QTimer* m_timerUhrzeit = nullptr;
    QTimer* m_timerTransfer = nullptr;
    frmFetch* m_frmFetch = nullptr;
    DownloadState m_download{this};
    std::shared_ptr<PrinterSystem> m_printers;
    frmPrint* m_frmPrint = nullptr;
    // Selector entry and observation time of the rows the grid shows, for the printed heading.

    QMenu* m_mnuDatei = nullptr;
    QMenu* m_mnuEdit = nullptr;
    QMenu* m_mnuSettings = nullptr;
    QMenu* m_mnuLanguage = nullptr;
    QMenu* m_mnuHelp = nullptr;
    QAction* m_mnuOpen = nullptr;
    QAction* m_mnuPrint = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuCopy = nullptr;
    QAction* m_mnuCopyValues = nullptr;
    QAction* m_mnuExport = nullptr;
    QString m_exportFolder; // where the last export went
    QAction* m_mnuOptions = nullptr;
    QAction* m_mnuEnglish = nullptr;
    QAction* m_mnuGerman = nullptr;
    QAction* m_mnuAbout = nullptr;
    QMenu* m_mnuView = nullptr;
    std::array<QAction*, kColumnGroups> m_mnuColumns{}; // in the order of kColumnGroupNames
};

} // namespace brisowell::app
