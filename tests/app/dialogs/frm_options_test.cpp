/*
 * Checks the options dialog from loading the stored settings to storing or discarding the edits.
 * The fixture keeps the settings in a ProgramState and hands the dialog a write callback that
 * records a copy of them, so a test can tell what changed in memory from what would have reached
 * the file. Tests set up the state, call open(), work the controls by name and press a button. OK
 * has to validate the fields, store them, make the chosen folder current and write once; the
 * cancelling ways must leave settings and records alone. The working folder, the font and the
 * locale belong to the whole process, so tests that change the last two put them back.
 */
#include "app/dialogs/frm_options.h"
#include "core/build_info.h"
#include "core/download/fetch_request.h"
#include "core/shell/settings_table.h"
#include "dialog_test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

// Every key's text and the texts kept for bad or unusual values: two settings that hold
// the same are the same as far as the file and the program can tell.
std::vector<std::string> snapshot(const Settings& settings)
{
    // SettingText() takes its values in this form, so the settings are wrapped with the other
    // parts left empty.
    const SettingsFromFile values{settings, {}, {}, {}};
    std::vector<std::string> texts;
    // Going through the table means that a setting added there is compared without a change here.
    // An entry reads like "Timeout=30".
    for (const SettingDecl& decl : SettingsTable())
        texts.push_back(std::string(decl.key) + "=" + SettingText(decl, values));
    // The prefix keeps a rejected text apart from the stored number: "bad Timeout=soon" stands
    // beside the "Timeout=" entry. The limits kept with it are not compared.
    for (const BadSetting& kept : settings.BadRemoteValues)
        texts.push_back("bad " + kept.key + "=" + kept.value);
    for (const BadSetting& kept : settings.UnusualSwitchTexts)
        texts.push_back("unusual " + kept.key + "=" + kept.value);
    return texts;
}

// A data folder and another folder to choose, a certificate file, the state as the
// settings file gave it, and a record of every settings write with the values it would
// have written.
struct Options : ::testing::Test {
    // Destruction runs in reverse: the dialog goes before the state and the list of writes its
    // callback uses, and the guard goes after the temporary folder.
    WorkingFolderGuard guard;
    QTemporaryDir tmp;
    QString dataFolder, otherFolder, caFile;
    ProgramState state;
    std::vector<Settings> writes;
    std::unique_ptr<frmOptions> dialog;

    void SetUp() override
    {
        dataFolder = tmp.path() + "/daten";
        otherFolder = tmp.path() + "/other";
        caFile = tmp.path() + "/own-ca.pem";
        makeFiles(dataFolder, {"08120112_syn.wmo", "notes.txt"});
        makeFiles(otherFolder + "/sub", {});
        makeFiles(tmp.path(), {"own-ca.pem"});
        // setLanguage() passes the build settings to the catalog load, so they come first.
        state.build = defaultBuildSettings();
        setLanguage("de");
        // Known starting values for the tests to compare with. The proxy has a server and a port
        // although it is off, so its fields have content either way.
        state.settings.LocalPath = dataFolder.toStdString();
        state.settings.RemoteURL = "http://archive.example";
        state.settings.RemotePath = std::string(kDefaultRemotePath);
        state.settings.RemoteName = std::string(kDefaultRemoteName);
        state.settings.ProxyServer = "proxy.example.org";
        state.settings.ProxyPort = 3128;
        state.settings.UseProxy = false;
        state.settings.FileToOpenFlag = false;
        // The stored folder and the working folder agree at the start; tests that need them to
        // differ change one before open().
        QDir::setCurrent(dataFolder);
    }

    void setLanguage(const std::string& code) { CatalogLoadForLanguage(state.catalog, code, state.build); }

    frmOptions& open()
    {
        // The callback copies the settings at the moment of the call, so later changes do not
        // reach an earlier record. A repeated open() replaces the dialog, and pointers to its
        // controls end with it.
        dialog = std::make_unique<frmOptions>(state, [this] { writes.push_back(state.settings); });
        dialog->show();
        return *dialog;
    }

    template <typename T>
    T* control(const char* name)
    {
        // A missing name, or a control of another type than T, fails the test here and gives null.
        // QWidget as T finds a control whatever its kind.
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void press(const char* button) { control<QPushButton>(button)->click(); }
    void type(const char* field, const QString& text) { control<QLineEdit>(field)->setText(text); }
    // An empty result means that no message is on screen. isVisible() is also false once the
    // dialog itself is hidden, so the text has to be read while the dialog is open.
    QString fault() { return control<QLabel>("lblFault")->isVisible() ? control<QLabel>("lblFault")->text() : ""; }
};

// Everything the user can change, changed.
void changeEverything(Options& t)
{
    auto* folders = t.control<QTreeWidget>("boxDirList");
    // The temporary folder is the parent of the data folder and is listed under its own last name
    // part. A double click opens it at once, which the label shows; a single click would just
    // highlight it.
    doubleClickItem(folders, folderItem(folders, QFileInfo(t.tmp.path()).fileName()));
    EXPECT_EQ(t.control<QLabel>("lblRohpfad")->text(), t.tmp.path());
    // click() toggles the box, so the result depends on the state before; both boxes start
    // unchecked.
    t.control<QCheckBox>("chkProxyEnable")->click();
    t.control<QCheckBox>("chkLastFileToOpenFlag")->click();
    t.type("txtProxyServer", "other.proxy");
    t.type("txtProxyPort", "8080");
    t.type("txtRemoteURL", "https://mirror.example");
    t.type("txtRemotePath", "/syn/");
    t.type("txtRemoteName", "{YYYY}{MM}{DD}{HH}.syn");
    t.type("txtCAFile", t.caFile);
    for (const char* number : {"txtTimeout", "txtMaxTime", "txtSpeedLimit", "txtSpeedTime", "txtMaxSize"})
        t.type(number, "2000");
}

TEST_F(Options, CancelChangesNothingInMemoryOrOnDisk)
{
    // A hand-edited switch and a bad number from the file stay as they were, too.
    state.settings.UnusualSwitchTexts = {{"UseProxy", "yes"}};
    state.settings.BadRemoteValues = {{"Timeout", "soon", 1, 3600}};
    // Taken once before the loop: each way of cancelling must lead back to this same state, and
    // one round must not affect the next.
    const std::vector<std::string> before = snapshot(state.settings);
    // The lambdas capture nothing, so they convert to plain function pointers and get the fixture
    // as an argument.
    const struct {
        const char* why;
        void (*cancel)(Options&);
    } cases[] = {
        {"the Cancel button", [](Options& t) { t.press("cmdAbort"); }},
        {"the Escape key", [](Options& t) { QTest::keyClick(t.dialog.get(), Qt::Key_Escape); }},
        {"the window's close box", [](Options& t) { t.dialog->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        open();
        // The field shows the text the file held, not the number the program uses in its place.
        EXPECT_EQ(control<QLineEdit>("txtTimeout")->text(), "soon");
        changeEverything(*this);
        c.cancel(*this);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // Rejected is 0, the same as the result of a dialog that is still open, so the closing is
        // checked separately.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(snapshot(state.settings), before);
    }
    EXPECT_TRUE(writes.empty());
}

TEST_F(Options, OkStoresEveryFieldAndWritesOnce)
{
    // One switch is clicked below and the other left alone; both kept texts must be gone after OK.
    state.settings.UnusualSwitchTexts = {{"UseProxy", "yes"}, {"FileToOpenFlag", "true"}};
    state.settings.BadRemoteValues = {{"MaxSize", "big", 1024, 1073741824}};
    state.settings.LocalPath = tmp.path().toStdString(); // the lists then show "other" below it
    open();
    auto* folders = control<QTreeWidget>("boxDirList");
    clickItem(folders, folderItem(folders, "other"));
    control<QCheckBox>("chkProxyEnable")->click();
    // The file keeps 255 characters of a text: the field takes no more.
    type("txtRemoteName", QString(300, 'n'));
    // 300 characters typed, 255 left. The field gets its real value further down.
    EXPECT_EQ(control<QLineEdit>("txtRemoteName")->text(), QString(255, 'n'));
    type("txtProxyServer", " cache.local "); // blanks around are not kept
    type("txtProxyPort", "8080");
    type("txtRemoteURL", "https://mirror.example:8443");
    type("txtRemotePath", "/archive/syn/");
    type("txtRemoteName", "{YYYY}{MM}/{DD}{HH}.bufr");
    type("txtCAFile", caFile);
    // 3600 seconds, a speed limit of 0 and 1073741824 bytes are the ends of their ranges, so this
    // also checks that the limits themselves are allowed.
    type("txtTimeout", "3600");
    type("txtMaxTime", "1");
    type("txtSpeedLimit", "0");
    type("txtSpeedTime", "45");
    type("txtMaxSize", "1073741824");
    press("cmdOk");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(fault().toStdString(), "");
    // An ASSERT, because the next line refers to the first record and needs it to exist.
    ASSERT_EQ(writes.size(), 1u);
    const Settings& s = writes[0];
    // The folder was clicked once and never opened; OK takes the highlighted one.
    EXPECT_EQ(s.LocalPath, otherFolder.toStdString());
    EXPECT_EQ(QDir::currentPath(), otherFolder);
    EXPECT_TRUE(s.UseProxy);
    EXPECT_FALSE(s.FileToOpenFlag); // the box stayed unchecked: "true" is replaced by "0"
    EXPECT_EQ(s.ProxyServer, "cache.local");
    EXPECT_EQ(s.ProxyPort, 8080);
    EXPECT_EQ(s.RemoteURL, "https://mirror.example:8443");
    EXPECT_EQ(s.RemotePath, "/archive/syn/");
    EXPECT_EQ(s.RemoteName, "{YYYY}{MM}/{DD}{HH}.bufr");
    EXPECT_EQ(s.CAFile, caFile.toStdString());
    EXPECT_EQ(s.Timeout, 3600);
    EXPECT_EQ(s.MaxTime, 1);
    EXPECT_EQ(s.SpeedLimit, 0);
    EXPECT_EQ(s.SpeedTime, 45);
    EXPECT_EQ(s.MaxSize, 1073741824);
    // The file's own texts are replaced: a download may start, and "1" and "0" are written.
    EXPECT_TRUE(s.BadRemoteValues.empty());
    EXPECT_TRUE(s.UnusualSwitchTexts.empty());
    // What was written and what the program goes on with must be the same.
    EXPECT_EQ(snapshot(state.settings), snapshot(s));
}

// OK names the first field that cannot be stored, in the current language, shows its tab
// and gives it the focus; nothing is stored or written until the field is put right.
TEST_F(Options, OkIsRefusedWithAMessageNamingTheFieldUntilItIsValid)
{
    struct Case {
        const char* why;
        const char* field;
        QString text, german, english;
    };
    const QString missing = tmp.path() + "/none.pem";
    // Several cases sit just outside a limit: 3601 is one above 3600, 0 one below 1, and "/" with
    // 4096 letters makes 4097 characters, one too many. "30s" must not be read as 30. The messages
    // with a path are put together here because the temporary folder differs from run to run.
    const Case cases[] = {
        {"a timeout above the range", "txtTimeout", "3601",
         "Zeitlimit ohne Daten (s): Bitte eine ganze Zahl von 1 bis 3600 eingeben.",
         "Timeout without data (s): enter a whole number from 1 to 3600."},
        {"a timeout that is no number", "txtTimeout", "30s",
         "Zeitlimit ohne Daten (s): Bitte eine ganze Zahl von 1 bis 3600 eingeben.",
         "Timeout without data (s): enter a whole number from 1 to 3600."},
        {"a size below a kilobyte", "txtMaxSize", "1000",
         "Größte Datei (Bytes): Bitte eine ganze Zahl von 1024 bis 1073741824 eingeben.",
         "Largest file (bytes): enter a whole number from 1024 to 1073741824."},
        {"a speed time of 0", "txtSpeedTime", "0",
         "Mindestrate gemessen über (s): Bitte eine ganze Zahl von 1 bis 3600 eingeben.",
         "Minimum speed measured over (s): enter a whole number from 1 to 3600."},
        {"an ftp address", "txtRemoteURL", "ftp://archive.example",
         "Serveradresse: Die Adresse muss mit http:// oder https:// und dem Namen des Servers beginnen und darf "
         "nicht mit / enden.",
         "Server address: the address must begin with http:// or https:// and the server's name, and must not "
         "end with /."},
        {"a folder without its last /", "txtRemotePath", "/syn",
         "Ordner auf dem Server: Der Ordner muss mit / beginnen und enden und darf keine Leerzeichen enthalten.",
         "Folder on the server: the folder must begin and end with / and hold no blanks."},
        {"an empty name pattern", "txtRemoteName", "",
         "Dateiname auf dem Server: Das Muster ergibt keinen verwendbaren Dateinamen.",
         "File name on the server: the pattern gives no usable file name."},
        {"a certificate file that does not exist", "txtCAFile", missing,
         "Zertifikatsdatei (PEM): " + missing + " ist keine lesbare Datei.",
         "Certificate file (PEM): " + missing + " is not a readable file."},
        {"a path longer than any the system opens", "txtCAFile", "/" + QString(4096, 'p'),
         "Zertifikatsdatei (PEM): Höchstens 4096 Zeichen sind möglich.",
         "Certificate file (PEM): at most 4096 characters are possible."},
    };
    for (const char* language : {"de", "en"}) {
        setLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.why);
            // Taken anew in each round, before the dialog opens, so it describes what a refused OK
            // must leave untouched.
            const std::vector<std::string> before = snapshot(state.settings);
            open();
            // The valid text from the settings, kept so that the round can end with an accepted
            // OK.
            const QString good = control<QLineEdit>(c.field)->text();
            type("txtMaxTime", "99"); // a valid change beside it is not stored either
            type(c.field, c.text);
            press("cmdOk");
            EXPECT_TRUE(dialog->isVisible());
            // 0 is the result of a dialog not yet finished; together with the visibility it shows
            // that OK was refused.
            EXPECT_EQ(dialog->result(), 0);
            EXPECT_EQ(fault().toStdString(), (std::string(language) == "de" ? c.german : c.english).toStdString());
            // focusWidget() names the field that has the focus within the dialog, even if its
            // window is not the active one.
            EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>(c.field));
            auto* tabs = control<QTabWidget>("SSTab1");
            // The field sits somewhere inside a tab page, so the page in front is asked whether it
            // contains it.
            EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(control<QLineEdit>(c.field)));
            EXPECT_EQ(snapshot(state.settings), before);
            EXPECT_TRUE(writes.empty());

            // Typing in the field takes the message away; the old text back, OK stores.
            QTest::keyClicks(control<QLineEdit>(c.field), "1");
            EXPECT_EQ(fault().toStdString(), "");
            type(c.field, good);
            press("cmdOk");
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            ASSERT_EQ(writes.size(), 1u);
            // The 99 that was held back with the bad field is stored now, along with the rest.
            EXPECT_EQ(state.settings.MaxTime, 99);
            // The nine cases run in two languages on one state. Without this reset the next round
            // would start with a write already recorded and with 99 stored, so the change beside
            // the bad field would be no change at all.
            writes.clear();
            state.settings.MaxTime = kDefaultMaxTimeSeconds;
        }
    }
}

TEST_F(Options, ABadValueFromTheFileIsShownAndMustBePutRight)
{
    // The entry holds the key, the text from the file and the allowed range, here 0 to 1000000000.
    state.settings.BadRemoteValues = {{"SpeedLimit", "-5", 0, 1000000000}};
    open();
    EXPECT_EQ(control<QLineEdit>("txtSpeedLimit")->text(), "-5");
    // Nothing was typed, yet OK is refused: a bad text from the file is checked like one the user
    // entered.
    press("cmdOk");
    EXPECT_EQ(fault().toStdString(),
              "Mindestrate (Bytes/s, 0: keine): Bitte eine ganze Zahl von 0 bis 1000000000 eingeben.");
    EXPECT_TRUE(writes.empty());
    type("txtSpeedLimit", "500");
    press("cmdOk");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(state.settings.SpeedLimit, 500);
    // Storing a good number also drops the kept text, so "-5" cannot come back at the next
    // opening.
    EXPECT_TRUE(state.settings.BadRemoteValues.empty());
}

TEST_F(Options, LoadShowsTheCatalogTextsAndTheStoredValues)
{
    // These differ from the fixture's values, so the checks below show that the fields follow the
    // settings.
    state.settings.UseProxy = true;
    state.settings.CAFile = caFile.toStdString();
    state.settings.MaxSize = 1000000;
    open();
    EXPECT_EQ(dialog->windowTitle(), "Optionen");
    auto* tabs = control<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), "Lokaler Datenpfad");
    EXPECT_EQ(tabs->tabText(1), "Proxy");
    EXPECT_EQ(tabs->tabText(2), "Allgemein");
    EXPECT_EQ(tabs->tabText(3), "Archiv");
    EXPECT_EQ(control<QPushButton>("cmdAbort")->text(), "Abbrechen");
    EXPECT_EQ(control<QPushButton>("cmdOk")->text(), "OK");
    EXPECT_EQ(control<QCheckBox>("chkProxyEnable")->text(), "Benutze Proxy");
    EXPECT_EQ(control<QCheckBox>("chkLastFileToOpenFlag")->text(),
              "Letzte geöffnete Datei automatisch bei jedem Start erneut öffnen");
    EXPECT_TRUE(control<QCheckBox>("chkProxyEnable")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkLastFileToOpenFlag")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("txtProxyServer")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("txtProxyServer")->text(), "proxy.example.org");
    EXPECT_EQ(control<QLineEdit>("txtProxyPort")->text(), "3128");
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder);
    EXPECT_EQ(control<QGroupBox>("grpServer")->title(), "Server und Dateiname");
    EXPECT_EQ(control<QGroupBox>("grpLimits")->title(), "Grenzen der Übertragung");
    EXPECT_EQ(control<QLabel>("lblRemoteURL")->text(), "Serveradresse");
    EXPECT_EQ(control<QLineEdit>("txtRemoteURL")->text(), "http://archive.example");
    // This and the name pattern are the built-in defaults, written out here so that a change to
    // either constant is noticed.
    EXPECT_EQ(control<QLineEdit>("txtRemotePath")->text(), "/weather/data1/surface/syn/");
    EXPECT_EQ(control<QLineEdit>("txtRemoteName")->text(), "{YY}{MM}{DD}{HH}_syn.wmo");
    EXPECT_EQ(control<QLineEdit>("txtCAFile")->text(), caFile);
    EXPECT_EQ(control<QPushButton>("cmdBrowseCAFile")->text(), "Durchsuchen…");
    EXPECT_EQ(control<QLineEdit>("txtTimeout")->text(), "30");
    EXPECT_EQ(control<QLineEdit>("txtMaxTime")->text(), "600");
    EXPECT_EQ(control<QLineEdit>("txtSpeedLimit")->text(), "1000");
    EXPECT_EQ(control<QLineEdit>("txtSpeedTime")->text(), "30");
    EXPECT_EQ(control<QLineEdit>("txtMaxSize")->text(), "1000000");
    EXPECT_EQ(fault().toStdString(), "");

    auto* files = control<QListWidget>("boxFileList");
    // The file list is for information and cannot be used; "notes.txt" is in the folder but is not
    // shown.
    EXPECT_FALSE(files->isEnabled());
    EXPECT_EQ(texts(files), QStringList{"08120112_syn.wmo"});
    // These four are present but disabled. They are of different kinds, hence the lookup as
    // QWidget.
    for (const char* name : {"chkDelOldFiles", "txtDelOldFiles", "UpDown1", "lblDays"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
}

// Nothing is placed by hand: with a larger font every part grows, and the user can make
// the dialog larger than it opens.
TEST_F(Options, FollowsTheFontAndResizes)
{
    open();
    // The sizes are copied because the next open() destroys the dialog they were taken from.
    const QSize normal = dialog->sizeHint();
    const int timeoutWidth = control<QLineEdit>("txtTimeout")->width();
    const int listWidth = control<QTreeWidget>("boxDirList")->minimumWidth();

    // The font belongs to the whole application. The checks up to its return are EXPECTs, which do
    // not leave the test, so a failed one cannot carry the large font into later tests.
    const QFont saved = QApplication::font();
    QFont large = saved;
    large.setPointSizeF(saved.pointSizeF() * 2);
    QApplication::setFont(large);
    // The dialog is built again under the doubled font, and its sizes are compared with those of
    // the first one.
    open();
    EXPECT_GT(dialog->sizeHint().width(), normal.width());
    EXPECT_GT(dialog->sizeHint().height(), normal.height());
    EXPECT_GT(control<QLineEdit>("txtTimeout")->width(), timeoutWidth);
    EXPECT_GT(control<QTreeWidget>("boxDirList")->minimumWidth(), listWidth);
    QApplication::setFont(saved);

    open();
    // Growing by 200 by 150 must give exactly that size; a dialog of fixed size would stay as it
    // opened.
    const QSize opened = dialog->size();
    dialog->resize(opened + QSize(200, 150));
    EXPECT_EQ(dialog->size(), opened + QSize(200, 150));
}

TEST_F(Options, ListsStartAtTheStoredFolderSoOkWithoutAChangeKeepsIt)
{
    // As after choosing a file elsewhere in the file dialog, which moved the working folder.
    QDir::setCurrent(otherFolder);
    open();
    // Opening alone moves the working folder back to the stored one, before any button is pressed.
    EXPECT_EQ(QDir::currentPath(), dataFolder);
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder);
    EXPECT_EQ(control<QTreeWidget>("boxDirList")->currentItem()->text(0), QFileInfo(dataFolder).fileName());
    EXPECT_EQ(texts(control<QListWidget>("boxFileList")), QStringList{"08120112_syn.wmo"});

    press("cmdOk");
    ASSERT_EQ(writes.size(), 1u);
    // OK takes the folder highlighted in the list. If the list had started in the working folder,
    // this would be the other folder.
    EXPECT_EQ(writes[0].LocalPath, dataFolder.toStdString());
    EXPECT_EQ(QDir::currentPath(), dataFolder);
}

TEST_F(Options, OkStoresFolderAndProxyMakesTheFolderCurrentAndWrites)
{
    state.settings.LocalPath = tmp.path().toStdString(); // the lists then show "other" below it
    open();
    auto* folders = control<QTreeWidget>("boxDirList");
    clickItem(folders, folderItem(folders, "other"));
    control<QLineEdit>("txtProxyServer")->setText("cache.local"); // also with the proxy off
    control<QLineEdit>("txtProxyPort")->setText("8080");
    press("cmdOk");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].LocalPath, otherFolder.toStdString());
    EXPECT_EQ(writes[0].ProxyServer, "cache.local");
    EXPECT_EQ(writes[0].ProxyPort, 8080);
    // The server and port are stored although the proxy is off, and storing them must not switch
    // it on.
    EXPECT_FALSE(writes[0].UseProxy);
    EXPECT_EQ(QDir::currentPath(), otherFolder);
}

TEST_F(Options, AFolderOnlyHighlightedIsTheOneStored)
{
    state.settings.LocalPath = tmp.path().toStdString();
    open();
    auto* folders = control<QTreeWidget>("boxDirList");
    clickItem(folders, folderItem(folders, "other"));
    // The label names the opened folder, still the parent, while "other" is merely highlighted. OK
    // must store the highlighted one, so label and stored path differ here on purpose.
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), tmp.path());
    press("cmdOk");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(state.settings.LocalPath, otherFolder.toStdString());
    EXPECT_EQ(QDir::currentPath(), otherFolder);
}

TEST_F(Options, LeavingTheFolderListTakesItsHighlightedFolder)
{
    open();
    // Focus changes are delivered in the active window, and this test depends on the list losing
    // the focus.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* folders = control<QTreeWidget>("boxDirList");
    // Made after the dialog opened, so the list does not know it until it is refreshed.
    makeFiles(dataFolder + "/archive", {"old.wmo"});
    QTest::keyClick(folders, Qt::Key_Return); // refresh: the new folder shows up
    folders->setFocus();
    clickItem(folders, folderItem(folders, "archive"));
    // Highlighting alone changes nothing yet; the label moves when the focus leaves the list.
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder);

    // Any other control that takes the focus would do. The button is not pressed here, so the
    // dialog stays open for the checks.
    control<QPushButton>("cmdAbort")->setFocus();
    EXPECT_EQ(control<QLabel>("lblRohpfad")->text(), dataFolder + "/archive");
    EXPECT_EQ(texts(control<QListWidget>("boxFileList")), QStringList{"old.wmo"});
    press("cmdAbort");
    // The folder was taken over within the dialog, but cancelling keeps it out of the settings.
    EXPECT_EQ(state.settings.LocalPath, dataFolder.toStdString());
}

TEST_F(Options, PortTextIsReadInTheUsersLocaleAndRoundedHalfToEven)
{
    // A QLocale made without arguments is the current default, so this keeps it for the end.
    const QLocale saved;
    // A half goes to the even neighbour: 80.5 gives 80, 81.5 gives 82 and 0.5 gives 0. The decimal
    // sign follows the locale: "2,5" is a number in German, while "81.5" is not, since the point
    // separates groups of thousands there. 808080 loses its last digit in the field and arrives as
    // 80808.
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
        // Set before open(), so the dialog works under this locale from its start to OK.
        QLocale::setDefault(QLocale(c.language));
        // An earlier round may have stored another port. Only from a known 3128 does "stays as it
        // was" show up as 3128.
        state.settings.ProxyPort = 3128;
        open();
        control<QLineEdit>("txtProxyPort")->setText(c.text);
        press("cmdOk");
        EXPECT_EQ(state.settings.ProxyPort, c.port);
    }
    // The default locale applies to the whole process. The loop uses EXPECT alone, so this line is
    // reached after a failed case too.
    QLocale::setDefault(saved);
}

} // namespace
