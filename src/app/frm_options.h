#pragma once

#include "app/program_state.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace brisowell::app {

class FolderBrowser;

// The options dialog: local data folder, proxy, reopening the last file. The two check
// boxes act at once, OK or not; OK stores the folder and the proxy address and calls
// settingsWrite, which writes the settings file and reports its own errors.
class frmOptions final : public QDialog {
    Q_OBJECT
public:
    frmOptions(ProgramState& state, std::function<void()> settingsWrite, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void chkProxyEnableClick();
    void chkLastFileToOpenFlagClick();
    void chkDelOldFilesClick();
    void boxDirListChange(const QString& path);
    void cmdOkClick();
    void stepDelOldFiles(int step);

    ProgramState& m_state;
    std::function<void()> m_settingsWrite;
    FolderBrowser* m_browser;
    bool m_placed = false;

    QTabWidget* m_tabs;
    QLabel* m_lblRohpfad;
    QComboBox* m_boxDriveList;
    QTreeWidget* m_boxDirList;
    QListWidget* m_boxFileList;
    QCheckBox* m_chkProxyEnable;
    QLineEdit* m_txtProxyServer;
    QLineEdit* m_txtProxyPort;
    QCheckBox* m_chkLastFileToOpenFlag;
    QCheckBox* m_chkDelOldFiles;
    QLineEdit* m_txtDelOldFiles;
    QWidget* m_delOldFilesUpDown;
    QLabel* m_lblDays;
    QPushButton* m_cmdAbort;
    QPushButton* m_cmdOk;
};

} // namespace brisowell::app
