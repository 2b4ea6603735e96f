#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace brisowell::app {

// The drive, folder and file lists shared by the options dialog and the file dialog.
// The three controls are created here and placed by the dialog that owns them.
//
// - Drive list: the mounted volumes, by their root paths. Choosing one opens the folder
//   last opened on it (its root at first); a volume that cannot be read puts the list
//   back on the volume of the folder list's path, without a message.
// - Folder list: the chain of folders from "/" down to the opened folder, then the
//   opened folder's subfolders. A single click only highlights an entry; a double click
//   or Enter opens it.
// - File list: the files of the opened folder whose names match the file pattern,
//   matched without regard to case ("*.wmo" also lists "X.WMO"); hidden files are left out.
//
// Paths use "/" and carry no trailing "/" except the root itself.
class FolderBrowser final : public QObject {
    Q_OBJECT
public:
    struct ControlNames {
        QString driveList;
        QString folderList;
        QString fileList;
    };

    FolderBrowser(const ControlNames& names, const QString& startFolder, QWidget* parent);

    QComboBox* driveList() const { return m_driveList; }
    QTreeWidget* folderList() const { return m_folderList; }
    QListWidget* fileList() const { return m_fileList; }

    // The opened folder.
    QString path() const { return m_path; }
    // Opens a folder; false, and nothing changes, when it cannot be read.
    bool setPath(const QString& folder);

    // The folder list's highlighted entry (the opened folder when nothing else is).
    QString highlightedFolder() const;
    // Opens the highlighted entry, so a folder only clicked once counts as chosen.
    void takeHighlightedFolder();

    // Name of the selected file, empty when none is selected.
    QString selectedFile() const;

    // The files shown: one wildcard or several separated by ';', letter case ignored.
    void setFilePattern(const QString& wildcard);

    // Replaces the volumes of the drive list (normally the mounted volumes).
    void setDrives(const QStringList& roots);
    // Root of the listed volume holding the folder, empty when none does.
    QString driveOf(const QString& folder) const;

    // A file name in a folder with exactly one "/" between them, also at the root.
    static QString filePath(const QString& folder, const QString& name);

signals:
    void pathChanged(const QString& path);
    // A file was selected by a click or the arrow keys.
    void fileSelected(const QString& name);
    // A file was double-clicked, or Enter was pressed on it.
    void fileActivated(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void driveChosen(int index);
    void fillFolderList(const QString& highlight);
    void fillFileList(const QString& keepSelected);
    void syncDriveList();
    void watchPath();
    void folderContentsChanged();
    void openFolderItem(QTreeWidgetItem* item);

    QComboBox* m_driveList;
    QTreeWidget* m_folderList;
    QListWidget* m_fileList;
    QString m_path;
    QRegularExpression m_pattern;
    QHash<QString, QString> m_folderOnDrive; // the folder last opened on each volume
    QFileSystemWatcher m_watcher;            // keeps the lists current while they are shown
};

} // namespace brisowell::app
