#include "app/dialogs/frm_file_select.h"

#include "app/common/qt_text.h"
#include "app/common/twips.h"
#include "app/common/window_placement.h"
#include "app/dialogs/folder_browser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brisowell::app {

frmFileSelect::frmFileSelect(const ProgramState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmFileSelect"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    const int dpi = logicalDpi(this);
    auto px = [dpi](double twips) { return twipsToPixels(twips, dpi); };

    m_browser = new FolderBrowser({QStringLiteral("lstDrive"), QStringLiteral("lstDir"), QStringLiteral("lstFile")},
                                  QDir::currentPath(), this);
    m_lstDrive = m_browser->driveList();
    m_lstDir = m_browser->folderList();
    m_lstFile = m_browser->fileList();
    m_lstDir->setMinimumSize(px(3000), px(3000));
    m_lstFile->setMinimumSize(px(2700), px(3000));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_cmdAbort = m_buttons->button(QDialogButtonBox::Cancel);
    m_cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    m_cmdOK = m_buttons->button(QDialogButtonBox::Ok);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    for (QPushButton* button : {m_cmdAbort, m_cmdOK})
        button->setMinimumSize(px(1215), px(375));

    auto* folderColumn = new QVBoxLayout;
    folderColumn->addWidget(m_lstDrive);
    folderColumn->addWidget(m_lstDir, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(folderColumn, 1);
    lists->addWidget(m_lstFile, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_browser, &FolderBrowser::fileSelected, this, &frmFileSelect::lstFileClick);
    connect(m_browser, &FolderBrowser::fileActivated, this, &frmFileSelect::cmdOKClick);
    // OK goes through the check for a chosen file, not straight to accept().
    connect(m_buttons, &QDialogButtonBox::accepted, this, &frmFileSelect::cmdOKClick);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Load();
}

void frmFileSelect::Load()
{
    setWindowTitle(qs(m_state.catalog.msgOpenFile));
    m_cmdOK->setEnabled(false);
    // The box's own texts would follow Qt's translation, not the program's language.
    m_cmdOK->setText(qs(m_state.catalog.windows.cmdOk));
    m_cmdAbort->setText(qs(m_state.catalog.msgAbort));
    // Bulletin files and BUFR files; which a file is, its bytes tell when it is read.
    m_browser->setFilePattern(QStringLiteral("*.wmo;*.bufr;*.bin"));
}

void frmFileSelect::lstFileClick(const QString& name)
{
    // Stays enabled from here on, also when another folder shows no file.
    if (!name.isEmpty())
        m_cmdOK->setEnabled(true);
}

void frmFileSelect::cmdOKClick()
{
    // A folder opened after the first click shows no selection: there is nothing to open.
    const QString name = m_browser->selectedFile();
    if (name.isEmpty())
        return;
    const QString folder = m_browser->path();
    m_chosenFile = QDir::toNativeSeparators(FolderBrowser::filePath(folder, name)).toStdString();
    QDir::setCurrent(folder);
    accept();
}

void frmFileSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(this);
    }
}

} // namespace brisowell::app
