/*
 * Operates the options dialog on a ProgramState held in memory and checks what it changes there,
 * what it asks to be written and which working folder it leaves. A test sets up the state first,
 * then calls open(), works the controls by their object names and, where the outcome matters,
 * closes with cmdOk or cmdAbort. Writes go to a callback that records a copy of the settings, so
 * no settings file is touched. The tests pin down two kinds of input: check boxes change the state
 * at once and survive an abort, while folder, proxy server and port are stored only by OK.
 */
#include "app/frm_options.h"
#include "core/build_info.h"
#include "core/shell/settings_table.h"
#include "dialog_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// A data folder and another folder to choose, the state as the settings file gave it,
// and a record of every settings write with the values it would have written.
struct Options : ::testing::Test {
    // Declared first and therefore destroyed last, after the dialog and the temporary folder are
    // gone.
    WorkingFolderGuard guard;
    QTemporaryDir tmp;
    QString dataFolder, otherFolder;
    ProgramState state;
    // One copy of the settings for each write, taken at that moment. An empty list means that the
    // dialog never asked for a write.
    std::vector<Settings> writes;
    // Declared after the state it works on, so it is destroyed before it.
    std::unique_ptr<frmOptions> dialog;

    void SetUp() override
    {
        dataFolder = tmp.path() + "/daten";
        otherFolder = tmp.path() + "/other";
        // The second file is there to be left out: the dialog's file list is expected to show only
        // the .wmo file.
        makeFiles(dataFolder, {"08120112_syn.wmo", "notes.txt"});
        makeFiles(otherFolder + "/sub", {});
        state.build = defaultBuildSettings();
        // The tests compare with German texts, so the catalog is loaded for "de" whatever the
        // language of the machine.
        CatalogLoadForLanguage(state.catalog, "de", state.build);
        state.settings.LocalPath = dataFolder.toStdString();
        state.settings.ProxyServer = "proxy.example.org";
        state.settings.ProxyPort = 3128;
        setSwitches("0", "0");
        QDir::setCurrent(dataFolder);
    }

    // The switches as a settings file with these texts gives them.
    void setSwitches(const std::string& useProxy, const std::string& fileToOpenFlag)
    {
        // Tests call this several times on one state, and texts left from an earlier call would be
        // written in place of the new ones.
        state.settings.UnusualSwitchTexts.clear();
        for (const auto& [key, text, on] : {std::tuple{"UseProxy", useProxy, &state.settings.UseProxy},
                                            std::tuple{"FileToOpenFlag", fileToOpenFlag, &state.settings.FileToOpenFlag}}) {
            *on = text == "1";
            // Only "1" switches on. Another text such as "yes" counts as off but is remembered, so
            // that it can go back into the file unchanged.
            if (text != "1" && text != "0")
                state.settings.UnusualSwitchTexts.push_back({key, text});
        }
    }

    // The text the settings file receives for a key.
    std::string written(std::string_view key)
    {
        // The result of FindSetting is dereferenced, so the key has to be a known one. For a
        // switch read as "yes" and not touched since, this gives "yes" and not "0".
        return SettingText(*FindSetting(key), SettingsFromFile{state.settings, {}, {}, {}});
    }

    frmOptions& open()
    {
        // The new dialog is built before the one from an earlier call is destroyed, and references
        // to the earlier one end here.
        dialog = std::make_unique<frmOptions>(state, [this] { writes.push_back(state.settings); });
        dialog->show();
        return *dialog;
    }

    // Type and name must both match, so a control of another class is not found even if its name
    // is right. Call open() first.
    template <typename T>
    T* control(const char* name)
    {
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The click runs the button's handlers before it returns, so results can be checked on the
    // next line.
    void press(const char* button) { control<QPushButton>(button)->click(); }
};

TEST_F(Options, OpeningNormalisesTheProxySwitchButNotTheReopenSwitchEvenWhenCancelled)
{
    const struct {
        std::string useProxy, fileToOpenFlag;
        std::string useProxyAfter, fileToOpenFlagAfter;
    } cases[] = {
        {"1", "1", "1", "1"},
        {"0", "0", "0", "0"},
        {"yes", "yes", "0", "yes"}, // the reopen box stays unchecked, so its handler never runs
        {"", "", "0", ""},
    };
    // With "yes" for both, both boxes open unchecked. UseProxy is then written as "0" although the
    // dialog was cancelled, while FileToOpenFlag keeps its "yes".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useProxy + "/" + c.fileToOpenFlag);
        setSwitches(c.useProxy, c.fileToOpenFlag);
        open();
        const bool proxyOn = c.useProxyAfter == "1";
        EXPECT_EQ(control<QCheckBox>("chkProxyEnable")->isChecked(), proxyOn);
        EXPECT_EQ(control<QLineEdit>("txtProxyServer")->isEnabled(), proxyOn);
        EXPECT_EQ(control<QLineEdit>("txtProxyPort")->isEnabled(), proxyOn);
        EXPECT_EQ(control<QCheckBox>("chkLastFileToOpenFlag")->isChecked(), c.fileToOpenFlagAfter == "1");
        press("cmdAbort");
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(written("UseProxy"), c.useProxyAfter);
        EXPECT_EQ(state.settings.UseProxy, proxyOn);
        EXPECT_EQ(written("FileToOpenFlag"), c.fileToOpenFlagAfter);
    }
    // Checked after all four rounds: the changed proxy text exists only in memory, and neither
    // opening nor cancelling causes a write.
    EXPECT_TRUE(writes.empty());
}

TEST_F(Options, CheckBoxesActAtOnceAndAbortKeepsThem)
{
    // The switches start opposite to each other, so the two clicks cover switching on as well as
    // switching off.
    setSwitches("0", "1");
    open();
    control<QCheckBox>("chkProxyEnable")->click();
    EXPECT_TRUE(control<QLineEdit>("txtProxyServer")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("txtProxyPort")->isEnabled());
    EXPECT_TRUE(state.settings.UseProxy);

    control<QCheckBox>("chkLastFileToOpenFlag")->click();
    EXPECT_FALSE(state.settings.FileToOpenFlag);

    // Unlike the boxes, these texts must have no effect after the abort, and the stored server and
    // port are expected unchanged below.
    control<QLineEdit>("txtProxyServer")->setText("other.proxy");
    control<QLineEdit>("txtProxyPort")->setText("8080");
    press("cmdAbort");
    EXPECT_TRUE(state.settings.UseProxy);
    EXPECT_FALSE(state.settings.FileToOpenFlag);
    EXPECT_EQ(state.settings.ProxyServer, "proxy.example.org");
    EXPECT_EQ(state.settings.ProxyPort, 3128);
    EXPECT_TRUE(writes.empty());
}

TEST_F(Options, LoadShowsTheCatalogTextsAndTheStoredValues)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), "Optionen");
    auto* tabs = control<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), "Lokaler Datenpfad");
    EXPECT_EQ(tabs->tabText(1), "Proxy");
    EXPECT_EQ(tabs->tabText(2), "Allgemein");
    EXPECT_EQ(control<QPushButton>("cmdAbort")->text(), "Abbrechen");
    EXPECT_EQ(control<QPushButton>("cmdOk")->text(), "OK");
    EXPECT_EQ(control<QCheckBox>("chkProxyEnable")->text(), "Benutze Proxy");
    EXPECT_EQ(control<QCheckBox>("chkLastFileToOpenFlag")->text(),
              "Letzte geöffnete Datei automatisch bei jedem Start erneut öffnen");
    EXPECT_EQ(control<QLineEdit>("txtProxyServer")->text(), "proxy.example.org");
    EXPECT_EQ(control<QLineEdit>("txtProxyPort")->text(), "3128");
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder);

    auto* files = control<QListWidget>("boxFileList");
    EXPECT_FALSE(files->isEnabled());
    EXPECT_EQ(texts(files), QStringList{"08120112_syn.wmo"});
    // Looked up as QWidget because only the enabled state matters here, which works for controls
    // of any class.
    for (const char* name : {"chkDelOldFiles", "txtDelOldFiles", "UpDown1", "lblDays"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

TEST_F(Options, ListsStartAtTheStoredFolderSoOkWithoutAChangeKeepsIt)
{
    // As after choosing a file elsewhere in the file dialog, which moved the working folder.
    QDir::setCurrent(otherFolder);
    open();
    // Opening alone already moves the working folder back to the stored one. Otherwise the lists
    // would start in the other folder and OK would store that.
    EXPECT_EQ(QDir::currentPath(), dataFolder);
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder);
    EXPECT_EQ(control<QTreeWidget>("boxDirList")->currentItem()->text(0), QFileInfo(dataFolder).fileName());
    EXPECT_EQ(texts(control<QListWidget>("boxFileList")), QStringList{"08120112_syn.wmo"});

    press("cmdOk");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].LocalPath, dataFolder.toStdString());
    EXPECT_EQ(QDir::currentPath(), dataFolder);
}

TEST_F(Options, OkStoresFolderAndProxyMakesTheFolderCurrentAndWrites)
{
    state.settings.LocalPath = tmp.path().toStdString(); // the lists then show "other" below it
    open();
    auto* folders = control<QTreeWidget>("boxDirList");
    clickItem(folders, folderItem(folders, "other"));
    // The proxy switch stays off in this test, yet server and port must be stored, so they are
    // kept for a later switching on.
    control<QLineEdit>("txtProxyServer")->setText("cache.local"); // also with the proxy off
    control<QLineEdit>("txtProxyPort")->setText("8080");
    press("cmdOk");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].LocalPath, otherFolder.toStdString());
    EXPECT_EQ(writes[0].ProxyServer, "cache.local");
    EXPECT_EQ(writes[0].ProxyPort, 8080);
    EXPECT_FALSE(writes[0].UseProxy);
    EXPECT_EQ(QDir::currentPath(), otherFolder);
}

TEST_F(Options, AFolderOnlyHighlightedIsTheOneStored)
{
    state.settings.LocalPath = tmp.path().toStdString();
    open();
    auto* folders = control<QTreeWidget>("boxDirList");
    clickItem(folders, folderItem(folders, "other"));
    // A click only highlights: the label still shows the folder that was open, while OK stores the
    // highlighted one below it.
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), tmp.path());
    press("cmdOk");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(state.settings.LocalPath, otherFolder.toStdString());
    EXPECT_EQ(QDir::currentPath(), otherFolder);
}

TEST_F(Options, LeavingTheFolderListTakesItsHighlightedFolder)
{
    open();
    dialog->activateWindow();
    // Focus events reach only an active window. Without this wait the change of focus below might
    // never be noticed by the folder list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* folders = control<QTreeWidget>("boxDirList");
    // Created after the dialog was opened, so the list does not know the folder until the key
    // press makes it read again.
    makeFiles(dataFolder + "/archive", {"old.wmo"});
    QTest::keyClick(folders, Qt::Key_Return); // refresh: the new folder shows up
    folders->setFocus();
    clickItem(folders, folderItem(folders, "archive"));
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder);

    // Taking the focus away is what opens the highlighted folder, so the list must have had the
    // focus before. The abort afterwards still leaves the stored path alone.
    control<QPushButton>("cmdAbort")->setFocus();
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder + "/archive");
    EXPECT_EQ(texts(control<QListWidget>("boxFileList")), QStringList{"old.wmo"});
    press("cmdAbort");
    EXPECT_EQ(state.settings.LocalPath, dataFolder.toStdString());
}

TEST_F(Options, PortTextIsReadInTheUsersLocaleAndRoundedHalfToEven)
{
    // A default-constructed QLocale is a copy of the current default. That default holds for the
    // whole process, so it is put back at the end for later tests.
    const QLocale saved;
    // Halves go to the even neighbour: 80.5 gives 80 but 81.5 gives 82, and "2,5" gives 2 but
    // "3,5" gives 4. The decimal sign follows the language, so "81.5" is a number in the C locale
    // and none in German.
    const struct {
        QLocale::Language language;
        QString text;
        int port;
    } cases[] = {
        {QLocale::C, "8080", 8080},
        {QLocale::C, " 81 ", 81},
        {QLocale::C, "80.5", 80},
        {QLocale::C, "81.5", 82},
        {QLocale::C, "0.5", 0},
        {QLocale::German, "2,5", 2},
        {QLocale::German, "3,5", 4},
        {QLocale::German, "80,4", 80},
        {QLocale::C, "808080", 80808}, // the box takes five characters
        // Not a number: the port stays as it was.
        {QLocale::C, "", 3128},
        {QLocale::C, "abc", 3128},
        {QLocale::C, "80a", 3128},
        {QLocale::German, "81.5", 3128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QLocale::setDefault(QLocale(c.language));
        // Reset in each round, because the rejected texts are recognised by the port still being
        // 3128 and not the result of the round before.
        state.settings.ProxyPort = 3128;
        open();
        control<QLineEdit>("txtProxyPort")->setText(c.text);
        press("cmdOk");
        EXPECT_EQ(state.settings.ProxyPort, c.port);
    }
    QLocale::setDefault(saved);
}

} // namespace
