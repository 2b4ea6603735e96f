// Copying the table's values and exporting them to a CSV file: the formatting is the core's
// (value_export), this file only asks for the rows shown and carries the text to its place.
#include "app/main_window/frm_main.h"

#include "app/common/qt_text.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "core/decoding/value_export.h"
#include "core/shell/profile_file.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace brisowell::app {

void frmMain::createExportActions()
{
    m_mnuCopyValues = m_mnuEdit->addAction(QString());
    m_mnuCopyValues->setObjectName("mnuCopyValues");
    // From anywhere in the window, like the menu entry; Ctrl+C alone stays the grid's copy.
    m_mnuCopyValues->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_mnuCopyValues->setShortcutContext(Qt::WindowShortcut);
    connect(m_mnuCopyValues, &QAction::triggered, this, &frmMain::CopyValues);

    // In the File menu after printing, the other way the table leaves the program.
    m_mnuExport = new QAction(m_mnuDatei);
    m_mnuExport->setObjectName("mnuExport");
    const QList<QAction*> entries = m_mnuDatei->actions();
    m_mnuDatei->insertAction(entries.value(entries.indexOf(m_mnuPrint) + 1), m_mnuExport);
    connect(m_mnuExport, &QAction::triggered, this, &frmMain::exportCommand);
}

void frmMain::applyExportCaptions()
{
    m_mnuCopyValues->setText(qs(m_state.catalog.captions.mnuCopyValues));
    m_mnuExport->setText(qs(m_state.catalog.captions.mnuExport));
}

std::string frmMain::valueText(bool csv) const
{
    static const ObservationRows kNoRows;
    const ObservationRows* rows = m_grid->reportModel()->table();
    const std::vector<std::size_t> shown = rows ? m_grid->shownTableRows() : std::vector<std::size_t>{};
    const ValueTable table =
        ValueTableOf(rows ? *rows : kNoRows, shown, m_grid->columnChoice(), m_state.catalog);
    if (!csv)
        return ValueTabText(table);
    const std::string& separator = m_state.catalog.exporting.csvSeparator;
    return ValueCsvText(table, separator.empty() ? ',' : separator[0]);
}

void frmMain::CopyValues() { QApplication::clipboard()->setText(qs(valueText(false))); }

bool frmMain::ExportValues(const QString& path)
{
    try {
        // Written beside the file and renamed over it: a failed write leaves the old file.
        ReplaceFileContents(path.toStdString(), valueText(true));
        return true;
    } catch (const FileWriteError& e) {
        m_messages.warning(this, qs(FormatMessage(m_state.catalog.exporting.msgExportFailed,
                                                  {path.toStdString(), e.reason()})));
    } catch (const CoreError& e) {
        m_messages.warning(this, qs(FormatMessage(m_state.catalog.exporting.msgExportFailed,
                                                  {path.toStdString(), FaultText(e, m_state.catalog)})));
    }
    return false;
}

void frmMain::exportCommand()
{
    const CatalogExport& texts = m_state.catalog.exporting;
    // The bulletin's name with .csv, in the folder of the last export (the home folder first).
    const std::string& shownFile = m_session.shown().file;
    const QString name = shownFile.empty()
                             ? QStringLiteral("synop.csv")
                             : QFileInfo(qs(shownFile)).completeBaseName() + ".csv";
    const QDir folder(m_exportFolder.isEmpty() ? QDir::homePath() : m_exportFolder);
    QFileDialog dialog(this, qs(texts.titleExport), folder.filePath(name), qs(texts.exportFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_exportFolder = QFileInfo(path).absolutePath();
    ExportValues(path);
}

} // namespace brisowell::app
