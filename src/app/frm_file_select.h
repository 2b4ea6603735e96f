#pragma once

#include "app/program_state.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace brisowell::app {

class FolderBrowser;

// The program's own small open dialog for bulletin files ("*.wmo"). A confirmed choice
// sets CurrentFile and FileChosen and makes the file's folder the working folder;
// cancelling changes nothing.
class frmFileSelect final : public QDialog {
    Q_OBJECT
public:
    explicit frmFileSelect(ProgramState& state, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void lstFileClick(const QString& name);
    void cmdOKClick();

    ProgramState& m_state;
    FolderBrowser* m_browser;
    bool m_placed = false;

    QComboBox* m_lstDrive;
    QTreeWidget* m_lstDir;
    QListWidget* m_lstFile;
    QPushButton* m_cmdAbort;
    QPushButton* m_cmdOK;
};

} // namespace brisowell::app
