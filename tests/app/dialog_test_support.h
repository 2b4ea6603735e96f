/*
 * Helpers for dialog tests that work on real folders and send real mouse events. Files are made on
 * disk first, then items are found by their text in a tree or list widget, and the item is passed
 * on to be clicked. The click helpers scroll the item into view and aim at its centre, with an
 * overload of the same name for each kind of widget.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace brisowell::testing {

// The dialogs move the process's working folder; each test puts it back.
class WorkingFolderGuard {
public:
    WorkingFolderGuard() : m_saved(QDir::currentPath()) {}
    ~WorkingFolderGuard() { QDir::setCurrent(m_saved); }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

private:
    QString m_saved;
};

inline void makeFiles(const QString& folder, const QStringList& names)
{
    // mkpath makes missing parent folders too and accepts a folder that is already there. A file
    // that exists is emptied and written anew.
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write("ZCZC\n");
    }
}

inline QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

inline QTreeWidgetItem* folderItem(QTreeWidget* list, const QString& name)
{
    // Walks the whole tree from the top, children included, and returns the first match. Of two
    // folders with the same name the upper one is found.
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if ((*it)->text(0) == name)
            return *it;
    }
    return nullptr;
}

inline QListWidgetItem* fileItem(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

inline QPoint centreOf(QTreeWidget* list, QTreeWidgetItem* item)
{
    // Scrolling comes first, because the rectangle is in viewport coordinates and would lie
    // outside the visible part for an item scrolled away.
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

inline QPoint centreOf(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

template <typename List, typename Item>
void clickItem(List* list, Item* item)
{
    // The event goes to the viewport, which receives the mouse in an item view and whose
    // coordinates centreOf returns.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, item));
}

// Click, double click, release: the events of a real double click.
template <typename List, typename Item>
void doubleClickItem(List* list, Item* item)
{
    // The point is worked out once, before the first click. The item is not touched again, so the
    // later events need no valid item even if the click changes the list.
    const QPoint at = centreOf(list, item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // mouseDClick leaves the button down; later tests must not see it held.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace brisowell::testing
