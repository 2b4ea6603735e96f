/*
 * Runs a FolderBrowser over a small temporary folder tree and checks that its drive, folder and
 * file lists stay in step. The fixture builds the tree, opens the browser on data and shows its
 * lists in one window, anew for each test. The tests then click, press keys, change the disk or
 * call the browser, and compare its path, the list texts and the signals counted by spies.
 * Highlighting a folder and opening it are separate steps: the highlight alone changes neither the
 * path nor the files.
 */
#include "app/dialogs/folder_browser.h"
#include "dialog_test_support.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// A folder tree of its own with the browser's three lists in one shown window.
struct Browser : ::testing::Test {
    // Declared first and so destroyed last: the folders are removed from the disk only after the
    // window is gone.
    QTemporaryDir tmp;
    QString root;
    QWidget host;
    FolderBrowser* browser = nullptr;

    void SetUp() override
    {
        root = tmp.path();
        // Three names match *.wmo when case is ignored; the others fail by their ending, by a
        // further suffix after .wmo or by the leading dot.
        makeFiles(root + "/data", {"b.wmo", "A.WMO", "c.txt", "d.wmo.bak", ".hidden.wmo", "e.Wmo"});
        // A folder whose name matches the file pattern: it belongs in the folder list and must
        // stay out of the file list.
        QDir().mkpath(root + "/data/dir.wmo");
        QDir().mkpath(root + "/data/sub");
        QDir().mkpath(root + "/data/.cache");
        makeFiles(root + "/data/sub", {"s.wmo"});
        makeFiles(root + "/card", {"c.wmo"});
        browser = new FolderBrowser({"drives", "folders", "files"}, root + "/data", &host);
        browser->setFilePattern("*.wmo");
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(browser->driveList());
        layout->addWidget(browser->folderList());
        layout->addWidget(browser->fileList());
        host.resize(400, 600);
        host.show();
    }
};

TEST_F(Browser, ListsOnlyVisibleFilesMatchingThePatternWhateverTheirCase)
{
    EXPECT_EQ(texts(browser->fileList()), (QStringList{"A.WMO", "b.wmo", "e.Wmo"}));
    EXPECT_EQ(browser->fileList()->objectName(), "files");
}

TEST_F(Browser, FolderListShowsTheChainFromTheRootAndTheVisibleSubfolders)
{
    QTreeWidget* folders = browser->folderList();
    QTreeWidgetItem* top = folders->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(0), "/");

    QTreeWidgetItem* opened = folderItem(folders, "data");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(folders->currentItem(), opened);
    QStringList children;
    for (int i = 0; i < opened->childCount(); ++i)
        children << opened->child(i)->text(0);
    EXPECT_EQ(children, (QStringList{"dir.wmo", "sub"}));

    // Climbing by parent() and prepending puts the root first. For /tmp/x/data the chain is "/",
    // "tmp", "x", "data"; without its first entry it joins to tmp/x/data, the path less its
    // leading slash.
    QStringList chain;
    for (QTreeWidgetItem* item = opened; item; item = item->parent())
        chain.prepend(item->text(0));
    EXPECT_EQ(chain.mid(1).join('/'), (root + "/data").mid(1));
}

TEST_F(Browser, SingleClickHighlightsDoubleClickOpens)
{
    // Made after SetUp, so opening data there is not counted.
    QSignalSpy changes(browser, &FolderBrowser::pathChanged);
    QTreeWidget* folders = browser->folderList();

    clickItem(folders, folderItem(folders, "sub"));
    EXPECT_EQ(browser->path(), root + "/data");
    EXPECT_EQ(browser->highlightedFolder(), root + "/data/sub");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(texts(browser->fileList()), (QStringList{"A.WMO", "b.wmo", "e.Wmo"}));

    doubleClickItem(folders, folderItem(folders, "sub"));
    EXPECT_EQ(browser->path(), root + "/data/sub");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), root + "/data/sub");
    EXPECT_EQ(texts(browser->fileList()), QStringList{"s.wmo"});

    // Up the chain again.
    doubleClickItem(folders, folderItem(folders, "data"));
    EXPECT_EQ(browser->path(), root + "/data");
}

TEST_F(Browser, EnterOpensTheHighlightedFolderAndRefreshesTheOpenOne)
{
    QTreeWidget* folders = browser->folderList();
    folders->setFocus();

    makeFiles(root + "/data", {"new.wmo"});
    browser->fileList()->clear(); // whatever the watcher did meanwhile: Enter must fill it again
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(browser->path(), root + "/data");
    EXPECT_TRUE(texts(browser->fileList()).contains("new.wmo"));

    // Key_Enter is the key on the number pad, Key_Return the main one; both must open the current
    // folder.
    clickItem(folders, folderItem(folders, "sub"));
    QTest::keyClick(folders, Qt::Key_Enter);
    EXPECT_EQ(browser->path(), root + "/data/sub");
}

TEST_F(Browser, TakingTheHighlightOpensIt)
{
    QTreeWidget* folders = browser->folderList();
    clickItem(folders, folderItem(folders, "sub"));
    browser->takeHighlightedFolder();
    EXPECT_EQ(browser->path(), root + "/data/sub");
}

TEST_F(Browser, FilesAreSelectedByClickAndActivatedByDoubleClickOrEnter)
{
    QSignalSpy selected(browser, &FolderBrowser::fileSelected);
    QSignalSpy activated(browser, &FolderBrowser::fileActivated);
    QListWidget* files = browser->fileList();
    EXPECT_EQ(browser->selectedFile(), "");

    clickItem(files, fileItem(files, "b.wmo"));
    EXPECT_EQ(browser->selectedFile(), "b.wmo");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "b.wmo");
    EXPECT_EQ(activated.count(), 0);

    doubleClickItem(files, fileItem(files, "e.Wmo"));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toString(), "e.Wmo");

    // No click before the key: the double click left e.Wmo current, and Return acts on that item.
    QTest::keyClick(files, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toString(), "e.Wmo");
}

TEST_F(Browser, NewFilesShowUpWhileTheListIsOpen)
{
    QListWidget* files = browser->fileList();
    clickItem(files, fileItem(files, "b.wmo"));
    makeFiles(root + "/data", {"0new.wmo"});
    // The test does not tell the browser about the new file. The macro runs the event loop while
    // it waits, so the change on the disk can reach the list.
    QTRY_VERIFY_WITH_TIMEOUT(texts(files).contains("0new.wmo"), 5000);
    // In name order 0new.wmo goes to the top and b.wmo moves from row 1 to row 2, so the selection
    // has to follow the name, not the row.
    EXPECT_EQ(browser->selectedFile(), "b.wmo");
}

TEST_F(Browser, DriveListFollowsTheFolderAndAnUnreadableVolumeIsRefusedSilently)
{
    // The card folder stands in for a second volume; no-medium is never created, so it cannot be
    // opened.
    browser->setDrives({"/", root + "/card", root + "/no-medium"});
    QComboBox* drives = browser->driveList();
    QSignalSpy changes(browser, &FolderBrowser::pathChanged);
    EXPECT_EQ(drives->currentData().toString(), "/");

    drives->setCurrentIndex(drives->findData(root + "/no-medium"));
    EXPECT_EQ(drives->currentData().toString(), "/");
    EXPECT_EQ(browser->path(), root + "/data");
    EXPECT_EQ(changes.count(), 0);

    drives->setCurrentIndex(drives->findData(root + "/card"));
    EXPECT_EQ(browser->path(), root + "/card");
    EXPECT_EQ(texts(browser->fileList()), QStringList{"c.wmo"});

    // Back on the first volume, at the folder opened there last.
    drives->setCurrentIndex(drives->findData("/"));
    EXPECT_EQ(browser->path(), root + "/data");

    // Opening a folder on another volume moves the drive list along.
    browser->setPath(root + "/card");
    // Both "/" and the card folder contain this path; the closer one must win.
    EXPECT_EQ(drives->currentData().toString(), root + "/card");
    EXPECT_FALSE(browser->setPath(root + "/missing"));
    EXPECT_EQ(browser->path(), root + "/card");
}

TEST(FolderBrowserPath, OneSlashBetweenFolderAndName)
{
    // Adding a slash after every folder would turn the root case into //a.wmo.
    const struct {
        QString folder, name, expected;
    } cases[] = {
        {"/", "a.wmo", "/a.wmo"},
        {"/data", "a.wmo", "/data/a.wmo"},
        {"/data/sub", "b.WMO", "/data/sub/b.WMO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderBrowser::filePath(c.folder, c.name), c.expected) << c.folder.toStdString();
}

} // namespace
