/*
 * Checks the file dialog against a real folder tree in a temporary folder: what it lists, when OK
 * works, and what choosing or cancelling leaves behind. SetUp() makes the tree and the working
 * folder, open() starts a dialog there, and the tests click through its folder and file lists. The
 * result is read from chosenFile(), the dialog's result code and the process-wide working folder.
 */
#include "app/dialogs/frm_file_select.h"
#include "core/build_info.h"
#include "dialog_test_support.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// Members are destroyed in reverse order: the dialog first, then the temporary folder, and the
// guard, built before any test moves the working folder, last.
struct FileSelect : ::testing::Test {
    WorkingFolderGuard guard;
    QTemporaryDir tmp;
    QString dataFolder;
    ProgramState state;
    std::unique_ptr<frmFileSelect> dialog;
    QTreeWidget* lstDir = nullptr;
    QListWidget* lstFile = nullptr;
    QPushButton* cmdOK = nullptr;

    void SetUp() override
    {
        dataFolder = tmp.path() + "/daten";
        // Two of these four may be listed. The text file and the ".part" file are there to be left
        // out, the latter although its name contains ".wmo".
        makeFiles(dataFolder, {"08120112_syn.wmo", "08120118_syn.wmo", "readme.txt", "08120112_syn.wmo.part"});
        makeFiles(dataFolder + "/2024", {"01010000_syn.wmo"});
        makeFiles(dataFolder + "/empty", {});
        CatalogLoadForLanguage(state.catalog, "de", defaultBuildSettings());
        // A path outside the tree, so any change the dialog made to it would show.
        state.CurrentFile = "/elsewhere/previous.wmo";
        // The dialog begins in the working folder, so this has to happen before open().
        QDir::setCurrent(dataFolder);
    }

    void open()
    {
        dialog = std::make_unique<frmFileSelect>(state);
        dialog->show();
        lstDir = dialog->findChild<QTreeWidget*>("lstDir");
        lstFile = dialog->findChild<QListWidget*>("lstFile");
        cmdOK = dialog->findChild<QPushButton*>("cmdOK");
        ASSERT_TRUE(lstDir && lstFile && cmdOK && dialog->findChild<QComboBox*>("lstDrive"));
    }
};

TEST_F(FileSelect, StartsInTheWorkingFolderListingOnlyBulletinFiles)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), "Datei Öffnen");
    EXPECT_EQ(dialog->findChild<QPushButton*>("cmdAbort")->text(), "Abbrechen");
    EXPECT_EQ(lstDir->currentItem()->text(0), "daten");
    EXPECT_EQ(texts(lstFile), (QStringList{"08120112_syn.wmo", "08120118_syn.wmo"}));
}

TEST_F(FileSelect, OkWaitsForAFileAndStaysAvailableAfterwards)
{
    open();
    EXPECT_FALSE(cmdOK->isEnabled());
    // A click on a disabled button has no effect, so the dialog must still be there.
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());

    clickItem(lstFile, fileItem(lstFile, "08120118_syn.wmo"));
    EXPECT_TRUE(cmdOK->isEnabled());

    // Another folder shows no selection; OK stays enabled but has nothing to open.
    doubleClickItem(lstDir, folderItem(lstDir, "empty"));
    EXPECT_TRUE(cmdOK->isEnabled());
    // No file is selected in the empty folder, so OK neither closes the dialog nor yields a file.
    cmdOK->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->chosenFile());

    // "2024" lies beside "empty", not below it, so the way there leads back through "daten".
    doubleClickItem(lstDir, folderItem(lstDir, "daten"));
    doubleClickItem(lstDir, folderItem(lstDir, "2024"));
    clickItem(lstFile, fileItem(lstFile, "01010000_syn.wmo"));
    cmdOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->chosenFile(), (dataFolder + "/2024/01010000_syn.wmo").toStdString());
    EXPECT_EQ(state.CurrentFile, "/elsewhere/previous.wmo"); // the caller makes it current
    // Accepting leaves the working folder where the file was chosen, one level below the start.
    EXPECT_EQ(QDir::currentPath(), dataFolder + "/2024");
}

TEST_F(FileSelect, DoubleClickOrEnterOnAFileOpensItAtOnce)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "double click");
        // Each round needs the same start, because a new dialog lists whatever folder is current.
        QDir::setCurrent(dataFolder);
        open();
        // Return acts on the selected file, so a click selects it first; the double click does
        // both in one.
        if (byKey) {
            clickItem(lstFile, fileItem(lstFile, "08120112_syn.wmo"));
            QTest::keyClick(lstFile, Qt::Key_Return);
        } else {
            doubleClickItem(lstFile, fileItem(lstFile, "08120112_syn.wmo"));
        }
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->chosenFile(), (dataFolder + "/08120112_syn.wmo").toStdString());
    }
}

TEST_F(FileSelect, CancellingChangesNothing)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Abort");
        open();
        // Changing the folder and selecting a file first gives the cancel something to discard.
        doubleClickItem(lstDir, folderItem(lstDir, "2024"));
        clickItem(lstFile, fileItem(lstFile, "01010000_syn.wmo"));
        if (byEscape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->findChild<QPushButton*>("cmdAbort")->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->chosenFile());
        EXPECT_EQ(state.CurrentFile, "/elsewhere/previous.wmo");
        // The next round relies on this too: it opens without setting the folder again and looks
        // for "2024" from there.
        EXPECT_EQ(QDir::currentPath(), dataFolder);
    }
}

TEST_F(FileSelect, ListsBufrFilesBesideBulletinFiles)
{
    // BUFR files by their usual endings, in either letter case; which kind a file is, its
    // bytes tell when it is read.
    makeFiles(dataFolder, {"collection.bufr", "Z_EDZW_SYNOP.BIN", "collection.bufr.txt", "bin"});
    open();
    QStringList shown = texts(lstFile);
    // QStringList sorts by character code here, digits before capitals before small letters, which
    // puts "Z_EDZW_SYNOP.BIN" ahead of "collection.bufr". "collection.bufr.txt" has the wrong
    // ending and "bin" has none, so both are missing.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"08120112_syn.wmo", "08120118_syn.wmo", "Z_EDZW_SYNOP.BIN", "collection.bufr"}));
}

} // namespace
