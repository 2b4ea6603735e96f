#pragma once

#include "app/session/program_state.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace brisowell::app {

class FolderBrowser;

// The program's own small open dialog for bulletin files ("*.wmo"). A confirmed choice
// makes the file's folder the working folder and is handed back by chosenFile();
// cancelling changes nothing.
class frmFileSelect final : public QDialog {
    Q_OBJECT
public:
    explicit frmFileSelect(const ProgramState& state, QWidget* parent = nullptr);

    // The full path of the file confirmed with OK, Enter or a double click; empty when
    // the dialog was cancelled.
    const std::optional<std::string>& chosenFile() const { return m_chosenFile; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void lstFileClick(const QString& name);
    void cmdOKClick();

    const ProgramState& m_state;
    std::optional<std::string> m_chosenFile;
    FolderBrowser* m_browser;
    bool m_placed = false;

    QComboBox* m_lstDrive;
    QTreeWidget* m_lstDir;
    QListWidget* m_lstFile;
    QDialogButtonBox* m_buttons;
    QPushButton* m_cmdAbort;
    QPushButton* m_cmdOK;
};

} // namespace brisowell::app
