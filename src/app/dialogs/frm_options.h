#pragma once

#include "app/session/program_state.h"

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace brisowell::app {

class FolderBrowser;

// The options dialog: local data folder, proxy, reopening the last file, and the archive
// the downloads come from with their limits. Nothing changes before OK: OK checks every
// field, names the first that cannot be stored and keeps the dialog open, or stores all of
// them and calls settingsWrite, which writes the settings file and reports its own errors.
class frmOptions final : public QDialog {
    Q_OBJECT
public:
    frmOptions(ProgramState& state, std::function<void()> settingsWrite, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A field that holds the text of one key, checked as the settings table declares it.
    struct KeyField {
        std::string_view key;
        std::string CatalogOptions::*label;
        QWidget* tab;
        QLineEdit* edit;
    };

    QWidget* makeProxyTab();
    QWidget* makeGeneralTab();
    QWidget* makeArchiveTab();
    // A labelled text box for the key in the form, with a button beside it if given.
    QLineEdit* addKeyField(QFormLayout* form, std::string_view key, std::string CatalogOptions::*label, QWidget* tab,
                           QWidget* beside = nullptr);
    void Load();
    void chkProxyEnableClick();
    void chkDelOldFilesClick();
    void boxDirListChange(const QString& path);
    void cmdBrowseCAFileClick();
    void cmdOkClick();
    void stepDelOldFiles(int step);
    void showFault(const QString& message);

    ProgramState& m_state;
    std::function<void()> m_settingsWrite;
    FolderBrowser* m_browser;
    bool m_placed = false;
    std::vector<KeyField> m_fields;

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
    QLineEdit* m_txtCAFile;
    QLabel* m_lblFault;
    QDialogButtonBox* m_buttons;
    QPushButton* m_cmdAbort;
    QPushButton* m_cmdOk;
};

} // namespace brisowell::app
