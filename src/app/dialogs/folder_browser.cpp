/*
 * Keeps a drive list, a folder tree and a file list on one opened folder, m_path. Double clicks,
 * Enter, a chosen drive and a vanished folder all lead to setPath, which checks the folder, stores
 * it, refills both lists, selects the drive and moves the file system watcher. Smaller changes in
 * the opened folder only refill the lists, keeping highlight and selection where they still exist.
 * The lists are filled with their signals blocked, so that filling them is not taken for a choice
 * of the user.
 */
#include "app/dialogs/folder_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace brisowell::app {

namespace {

// Tree entries show only a folder's name; the full path is kept under this role.
constexpr int kPathRole = Qt::UserRole;

// Paths are compared as plain strings here, so each must first have one form: absolute, without
// "..", doubled or trailing slashes. "/data/../tmp/" becomes "/tmp". Symbolic links are not
// resolved.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Listing a folder needs both read and search permission.
bool canOpen(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// The root is its own parent; loops that climb upwards stop when the folder no longer changes.
QString parentFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isRoot() ? folder : cleanFolder(info.path());
}

bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The chain is always fully open and cannot be folded, so no expand arrows.
class FolderTree final : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

QStringList mountedVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    }
    return roots;
}

} // namespace

// The three widgets belong to the parent, not to this object. Until setFilePattern is called the
// pattern matches any name.
FolderBrowser::FolderBrowser(const ControlNames& names, const QString& startFolder, QWidget* parent)
    : QObject(parent),
      m_driveList(new QComboBox(parent)),
      m_folderList(new FolderTree(parent)),
      m_fileList(new QListWidget(parent)),
      m_pattern(QStringLiteral(".*"))
{
    m_driveList->setObjectName(names.driveList);
    m_folderList->setObjectName(names.folderList);
    m_fileList->setObjectName(names.fileList);

    m_folderList->setHeaderHidden(true);
    m_folderList->setRootIsDecorated(false);
    m_folderList->setItemsExpandable(false);
    m_folderList->setExpandsOnDoubleClick(false);
    m_folderList->setUniformRowHeights(true);
    m_folderList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_folderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_folderList->setIndentation(m_folderList->fontMetrics().horizontalAdvance(QLatin1Char('M')));

    m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fileList->setUniformItemSizes(true);

    // Enter must open the entry and must not also reach the dialog's default button.
    m_folderList->installEventFilter(this);
    m_fileList->installEventFilter(this);

    connect(m_driveList, &QComboBox::currentIndexChanged, this, &FolderBrowser::driveChosen);
    connect(m_folderList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openFolderItem(item); });
    connect(m_fileList, &QListWidget::itemSelectionChanged, this, [this] {
        const QString name = selectedFile();
        if (!name.isEmpty())
            emit fileSelected(name);
    });
    connect(m_fileList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit fileActivated(item->text()); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderBrowser::folderContentsChanged);

    // The drives must be listed before the first setPath, because driveOf looks the folder up in
    // the drive list.
    setDrives(mountedVolumeRoots());

    // A working folder removed behind our back: show the nearest folder that still exists.
    QString start = cleanFolder(startFolder);
    // With "/data/a/b" and "/data/a" both gone, "/data" is opened. Should even the root be
    // refused, the loop ends and m_path stays empty.
    while (!setPath(start)) {
        const QString up = parentFolder(start);
        if (up == start)
            break;
        start = up;
    }
}

bool FolderBrowser::setPath(const QString& folder)
{
    const QString target = cleanFolder(folder);
    // Checked before anything is touched, so a refused folder leaves path, lists and watcher as
    // they were.
    if (!canOpen(target))
        return false;
    // Opening the same folder again still refills the lists, but sends no pathChanged.
    const bool changed = target != m_path;
    m_path = target;
    m_folderOnDrive.insert(driveOf(m_path), m_path);
    fillFolderList(m_path);
    fillFileList(QString());
    syncDriveList();
    watchPath();
    // Sent last, so a receiver that asks for the path or reads the lists finds them already on the
    // new folder.
    if (changed)
        emit pathChanged(m_path);
    return true;
}

QString FolderBrowser::highlightedFolder() const
{
    const QTreeWidgetItem* item = m_folderList->currentItem();
    return item ? item->data(0, kPathRole).toString() : m_path;
}

void FolderBrowser::takeHighlightedFolder()
{
    const QString highlighted = highlightedFolder();
    if (highlighted != m_path && !setPath(highlighted))
        fillFolderList(m_path); // gone or unreadable by now: drop it from the list
}

QString FolderBrowser::selectedFile() const
{
    const QList<QListWidgetItem*> selected = m_fileList->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FolderBrowser::setFilePattern(const QString& wildcard)
{
    // Several wildcards separated by ';' ("*.wmo;*.bufr"): a name matching any of them shows.
    QStringList alternatives;
    // Each wildcard becomes an expression for the whole name, and the group keeps it apart from
    // its neighbours. Empty parts are skipped, so a trailing ';' adds nothing; an empty wildcard
    // gives an empty expression, which matches any name.
    for (const QString& one : wildcard.split(u';', Qt::SkipEmptyParts))
        alternatives << QStringLiteral("(?:") + QRegularExpression::wildcardToRegularExpression(one.trimmed())
                            + QStringLiteral(")");
    m_pattern = QRegularExpression(alternatives.join(u'|'), QRegularExpression::CaseInsensitiveOption);
    fillFileList(selectedFile());
}

void FolderBrowser::setDrives(const QStringList& roots)
{
    QStringList cleaned;
    for (const QString& root : roots)
        cleaned << cleanFolder(root);
    cleaned.sort();
    cleaned.removeDuplicates();

    // Clearing and adding change the current index, which would otherwise call driveChosen and
    // open the first volume.
    const QSignalBlocker blocker(m_driveList);
    m_driveList->clear();
    for (const QString& root : cleaned)
        m_driveList->addItem(QDir::toNativeSeparators(root), root);
    syncDriveList();
}

// The longest matching root wins: with "/", "/media" and "/media/usb" listed, "/media/usb/x"
// belongs to "/media/usb". The added slash keeps "/media/usb2" from matching "/media/usb"; "/"
// needs its own test because it already ends in one.
QString FolderBrowser::driveOf(const QString& folder) const
{
    QString best;
    for (int i = 0; i < m_driveList->count(); ++i) {
        const QString root = m_driveList->itemData(i).toString();
        const bool holds = folder == root || root == QLatin1String("/") || folder.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > best.size())
            best = root;
    }
    return best;
}

QString FolderBrowser::filePath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool FolderBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_folderList && isEnterKey(event)) {
        // Opening the folder that is already open refreshes the file list.
        openFolderItem(m_folderList->currentItem());
        return true;
    }
    if (watched == m_fileList && isEnterKey(event)) {
        const QString name = selectedFile();
        // Enter without a selected file opens nothing, but the key is still swallowed.
        if (!name.isEmpty())
            emit fileActivated(name);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FolderBrowser::driveChosen(int index)
{
    // The index is -1 when the box has no current entry.
    if (index < 0)
        return;
    const QString root = m_driveList->itemData(index).toString();
    const QString folder = m_folderOnDrive.value(root, root);
    // The remembered folder may have been removed, so the volume's root is tried next, unless that
    // was the folder just refused.
    if (setPath(folder) || (folder != root && setPath(root)))
        return;
    // No medium, or a volume gone away: stay where we are, without a message.
    syncDriveList();
}

void FolderBrowser::openFolderItem(QTreeWidgetItem* item)
{
    // The path is copied out first, since setPath clears the tree and deletes the item. Without an
    // item the opened folder is read again.
    const QString folder = item ? item->data(0, kPathRole).toString() : m_path;
    if (!setPath(folder))
        fillFolderList(m_path);
}

void FolderBrowser::fillFolderList(const QString& highlight)
{
    const QStyle* style = m_folderList->style();
    const QIcon openIcon = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style->standardIcon(QStyle::SP_DirClosedIcon);

    const QSignalBlocker blocker(m_folderList);
    m_folderList->clear();

    // The chain from the root down to the opened folder, so the user sees where he is.
    auto* item = new QTreeWidgetItem(m_folderList, QStringList{QStringLiteral("/")});
    item->setData(0, kPathRole, QStringLiteral("/"));
    item->setIcon(0, openIcon);
    QString chainPath;
    // "/data/maps" gives "data" holding "/data" and, below it, "maps" holding "/data/maps". For
    // "/" the loop adds nothing and the root entry itself is the opened folder.
    for (const QString& part : m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        chainPath += QLatin1Char('/') + part;
        item = new QTreeWidgetItem(item, QStringList{part});
        item->setData(0, kPathRole, chainPath);
        item->setIcon(0, openIcon);
    }
    QTreeWidgetItem* opened = item;

    const QStringList subfolders = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : subfolders) {
        auto* child = new QTreeWidgetItem(opened, QStringList{name});
        child->setData(0, kPathRole, filePath(m_path, name));
        child->setIcon(0, closedIcon);
    }
    m_folderList->expandAll();

    // If the highlighted folder has vanished, the opened one is highlighted. The search goes by
    // path because names can repeat, as in "/a/a".
    QTreeWidgetItem* current = opened;
    for (QTreeWidgetItemIterator it(m_folderList); *it; ++it) {
        if ((*it)->data(0, kPathRole).toString() == highlight) {
            current = *it;
            break;
        }
    }
    m_folderList->setCurrentItem(current);
    m_folderList->scrollToItem(current);
}

void FolderBrowser::fillFileList(const QString& keepSelected)
{
    // Selecting the kept file again must not send fileSelected, as the user chose nothing new.
    const QSignalBlocker blocker(m_fileList);
    m_fileList->clear();
    const QStringList files = QDir(m_path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : files) {
        if (m_pattern.match(name).hasMatch())
            m_fileList->addItem(name);
    }
    if (!keepSelected.isEmpty()) {
        const QList<QListWidgetItem*> found = m_fileList->findItems(keepSelected, Qt::MatchExactly);
        if (!found.isEmpty())
            m_fileList->setCurrentItem(found.first());
    }
}

void FolderBrowser::syncDriveList()
{
    const QSignalBlocker blocker(m_driveList);
    // If no listed volume holds the folder, findData gives -1 and the box shows no entry.
    // Unblocked, the change would call driveChosen and from there setPath again.
    m_driveList->setCurrentIndex(m_driveList->findData(driveOf(m_path)));
}

void FolderBrowser::watchPath()
{
    // Only the opened folder is watched, so the previous one is dropped first. Qt warns when
    // removePaths is given an empty list.
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    m_watcher.addPath(m_path);
}

void FolderBrowser::folderContentsChanged()
{
    if (!canOpen(m_path)) {
        QString folder = m_path;
        // Climbs to the nearest folder that can be opened; setPath then reports the new path. If
        // not even the root can be opened, setPath refuses it and nothing changes.
        while (!canOpen(folder) && parentFolder(folder) != folder)
            folder = parentFolder(folder);
        setPath(folder);
        return;
    }
    // Both are read before the refill, because clearing the lists loses them.
    const QString highlighted = highlightedFolder();
    const QString selected = selectedFile();
    fillFolderList(highlighted);
    fillFileList(selected);
}

} // namespace brisowell::app
