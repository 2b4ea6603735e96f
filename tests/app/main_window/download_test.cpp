#include "app/dialogs/frm_fetch.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/main_window/frm_main.h"
#include "app/main_window/progress_box.h"
#include "core/build_info.h"
#include "core/download/fetch_request.h"
#include "local_servers.h"
#include "program_fixture.h"
#include "transfer/bulletin_transfer.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>

using namespace brisowell;
using namespace brisowell::app;
using brisowell::testing::freePort;
using brisowell::testing::RecordingMessages;
using brisowell::testing::TestServer;
using brisowell::testing::TinyProxy;

namespace {

const QString kFixtures = QStringLiteral(BRISOWELL_FIXTURES);
const QString kSmall = kFixtures + "/decoding/08120112_syn.wmo";
// The big sample serves the tests that need the body to arrive in several blocks, such as the one
// that stops halfway and the one that collects progress texts.
const QString kBig = QStringLiteral(BRISOWELL_DATA) + "/samples/big/24011512_syn.wmo";

// A file that cannot be opened reads as empty, so a request log that does not exist counts as "no
// request" in the tests that check it.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A tiny bulletin, framed by SOH and ETX, that stands for the file of an earlier download.
// Comparing with it byte for byte shows whether a failed or stopped transfer touched that file.
const QByteArray kEarlierBulletin =
    "\x01\r\r\n001\r\r\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n10384 11458 72806=\r\r\n\x03";

struct Program : brisowell::testing::ProgramFixture {
    // extraIni follows RemotePath directly, so its keys belong to the [Remote] section unless it
    // opens another one. The window is started here, so a test changes state.settings afterwards,
    // on the running program.
    explicit Program(const std::string& extraIni = {})
        : ProgramFixture("[Remote]\r\nRemotePath=/syn/\r\n" + extraIni)
    {
        start();
    }

    void useServer(quint16 port) { state.settings.RemoteURL = "http://127.0.0.1:" + std::to_string(port); }

    // Chooses an observation time of last year (never in the future) and starts the
    // download; with wait, waits until it has ended.
    bool fetch(const QString& hour = "12", int timeoutMs = 20000, bool wait = true)
    {
        // The click on OK is queued before cmdFetchClick() is called, because the dialog holds
        // that call until it is answered. The timer fires in the event loop that runs meanwhile,
        // so the transfer can already be active when cmdFetchClick() returns.
        frmFetch* dialog = fetchDialog();
        QTimer::singleShot(0, dialog, [this, dialog, hour] {
            choose(hour);
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        window->cmdFetchClick();
        // With wait off the result is true at once and timeoutMs is not used. With wait on, false
        // means that the transfer was still active when the time ran out.
        return !wait || QTest::qWaitFor([this] { return !window->transferActive(); }, timeoutMs);
    }

    // The choice fetch() makes, made ahead so that expectedFile() knows the name.
    void choose(const QString& hour = "12")
    {
        // Index 1 is last year, as the list starts with the newest. The year has to be set first:
        // for the current year the list of hours may end before the wanted one, while last year
        // offers them all.
        frmFetch* dialog = fetchDialog();
        dialog->findChild<QComboBox*>("cmbJahr")->setCurrentIndex(1);
        dialog->findChild<QComboBox*>("cmbStunde")->setCurrentText(hour);
    }
    void writeEarlier()
    {
        // expectedFile() reads the date from the dialog, so the choice must come first. A fetch
        // after this finds the name taken and asks before overwriting, so messages.answer decides
        // what happens.
        choose();
        QFile earlier(expectedFile());
        earlier.open(QIODevice::WriteOnly);
        earlier.write(kEarlierBulletin);
    }

    QString expectedFile(const QString& hour = "12") const
    {
        // The name is built from the dialog's date and the hour passed in, so pass the hour given
        // to fetch(). Year 2023, month 01, day 15 and hour 12 give 23011512_syn.wmo.
        const frmFetch* d = fetchDialog();
        return QString::fromStdString(state.settings.LocalPath) + "/" + d->year().right(2) + d->month() + d->day()
               + hour + "_syn.wmo";
    }
    QStringList dataFiles() const
    {
        // Hidden files are listed too, so a temporary file left behind under a dot name would show
        // up in the comparisons.
        return QDir(QString::fromStdString(state.settings.LocalPath)).entryList(QDir::Files | QDir::Hidden);
    }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
};

const QByteArray& kEarlier = kEarlierBulletin;

} // namespace

TEST(Download, SmallAndBigFilesArriveByteForByteAndAreDecoded)
{
    for (const QString& source : {kSmall, kBig}) {
        // Each source gets a new Program with its own directory, so the first file cannot satisfy
        // the checks for the second.
        Program p;
        TestServer server(source, p.dir.filePath("requests.log"), {"--mode", "ok"});
        ASSERT_NE(server.port, 0);
        p.useServer(server.port);
        ASSERT_TRUE(p.fetch());
        const QString file = p.expectedFile();
        // Comparing hashes keeps a failure message short, where comparing the arrays could print
        // the whole big file.
        EXPECT_EQ(QCryptographicHash::hash(readAll(file), QCryptographicHash::Sha256),
                  QCryptographicHash::hash(readAll(source), QCryptographicHash::Sha256))
            << source.toStdString();
        EXPECT_EQ(p.dataFiles(), QStringList{QFileInfo(file).fileName()});
        EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), file);
        EXPECT_GT(p.model()->rowCount(), 0); // decoded at once
        EXPECT_TRUE(p.window->findChild<QAction*>("mnuPrint")->isEnabled());
        EXPECT_TRUE(p.window->findChild<QMenu*>("mnuSettings")->isEnabled());
        EXPECT_EQ(p.window->findChild<QPushButton*>("cmdFetch")->text(), "Daten holen");
        EXPECT_TRUE(p.messages.warnings.isEmpty()) << p.messages.warnings.join("|").toStdString();
        const QByteArray log = readAll(server.log);
        EXPECT_TRUE(log.startsWith("GET /syn/" + QFileInfo(file).fileName().toLatin1() + " HTTP/1.1\r\n"))
            << log.toStdString();
    }
}

TEST(Download, TheArchivesNamePatternAndTheLocalName)
{
    Program p("RemoteName={YY}{MM}{DD}{HH}.syn\r\n");
    TestServer server(kSmall, p.dir.filePath("requests.log"), {"--mode", "ok"});
    p.useServer(server.port);
    ASSERT_TRUE(p.fetch());
    // The first eight characters are the date and hour. For 23011512_syn.wmo the server must be
    // asked for 23011512.syn, while the file on disk keeps the local name.
    const QString local = QFileInfo(p.expectedFile()).fileName();
    EXPECT_TRUE(readAll(server.log).startsWith("GET /syn/" + local.left(8).toLatin1() + ".syn HTTP/1.1"));
    EXPECT_EQ(readAll(p.expectedFile()), readAll(kSmall));
}

TEST(Download, NotFoundLeavesNoFileAndRestoresTheCurrentFile)
{
    Program p;
    // A file is made current beforehand, so the checks can tell a restored value from one that was
    // left empty or set to the failed download.
    p.state.CurrentFile = kSmall.toStdString();
    TestServer server("", p.dir.filePath("requests.log"), {"--mode", "notfound"});
    p.useServer(server.port);
    ASSERT_TRUE(p.fetch());
    EXPECT_EQ(p.messages.warnings,
              QStringList{"Von diesem Termin sind auf dem Server leider keine Meldungen vorhanden."});
    EXPECT_TRUE(p.dataFiles().isEmpty()) << p.dataFiles().join(",").toStdString();
    EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), kSmall);
    EXPECT_EQ(p.label("StatusBar1Panel3")->text(), kSmall);
    EXPECT_TRUE(p.window->findChild<QAction*>("mnuPrint")->isEnabled());
}

TEST(Download, NotFoundKeepsAnExistingFileTheUserAgreedToOverwrite)
{
    Program p;
    TestServer server("", p.dir.filePath("requests.log"), {"--mode", "notfound"});
    p.useServer(server.port);
    p.choose();
    // The copy needs choose() before it, since the target name comes from the dialog. fetch()
    // makes the same choice again and so runs into this file.
    QFile::copy(kSmall, p.expectedFile());
    p.messages.answer = true; // yes, overwrite
    ASSERT_TRUE(p.fetch());
    ASSERT_EQ(p.messages.questions.size(), 1);
    EXPECT_TRUE(p.messages.questions[0].endsWith(" existiert bereits. Soll es überschrieben werden?"));
    EXPECT_EQ(readAll(p.expectedFile()), readAll(kSmall));
}

TEST(Download, DecliningTheOverwriteKeepsTheEarlierFileCurrent)
{
    Program p;
    TestServer server(kSmall, p.dir.filePath("requests.log"), {"--mode", "ok"});
    p.useServer(server.port);
    p.writeEarlier();
    // This path is just a marker: it differs from the name being fetched, so any change to
    // CurrentFile would be noticed.
    p.state.CurrentFile = "/somewhere/earlier_syn.wmo";
    p.messages.answer = false;
    ASSERT_TRUE(p.fetch());
    EXPECT_EQ(p.state.CurrentFile, "/somewhere/earlier_syn.wmo");
    EXPECT_TRUE(readAll(server.log).isEmpty()); // nothing was asked of the server
}

// Stop during a slow drip: the reply ends before the box, and the earlier file of that name
// stays byte for byte; the fragment is gone.
TEST(Download, StopKeepsTheEarlierFileWhole)
{
    Program p;
    TestServer server(kBig, p.dir.filePath("requests.log"), {"--mode", "drip"});
    p.useServer(server.port);
    p.state.CurrentFile = kSmall.toStdString();
    p.writeEarlier();
    p.messages.answer = true;
    p.fetch("12", 0, false);
    ASSERT_TRUE(p.window->transferActive());
    // Waiting for more than 3000 bytes makes sure that a fragment exists when Stop is clicked;
    // otherwise its removal would not be tested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.transfer()->bytesReceived() > 3000; }, 10000));
    EXPECT_EQ(p.window->findChild<QPushButton*>("cmdFetch")->text(), "Stop");
    EXPECT_FALSE(p.window->findChild<QMenu*>("mnuDatei")->isEnabled());
    // Starts as true so that the check below also fails if no box is shown and the hook does not
    // run.
    bool activeAtBox = true;
    p.messages.onShow = [&] { activeAtBox = p.transfer()->active(); };
    // The same button starts and stops the transfer. The click is handled before mouseClick()
    // returns, so the transfer must have ended by the next line, with no further waiting.
    QTest::mouseClick(p.window->findChild<QPushButton*>("cmdFetch"), Qt::LeftButton);
    EXPECT_FALSE(p.window->transferActive());
    EXPECT_FALSE(activeAtBox);
    EXPECT_EQ(p.messages.warnings, QStringList{"Transfer abgebrochen"});
    EXPECT_EQ(readAll(p.expectedFile()), kEarlier);
    EXPECT_EQ(p.dataFiles(), QStringList{QFileInfo(p.expectedFile()).fileName()});
    EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), kSmall);
    EXPECT_EQ(p.window->findChild<QPushButton*>("cmdFetch")->text(), "Daten holen");
    // Nothing arrives after the end.
    QTest::qWait(300);
    EXPECT_EQ(p.messages.warnings.size(), 1);
}

// Every box comes after the reply has ended, so nothing streams into a transfer while a box
// waits for its click; the earlier file stays as it was.
TEST(Download, BoxesOnlyAfterTheReplyHasEnded)
{
    struct Case {
        const char* why;
        const char* mode;
        // maxSize is in bytes, so 64 << 20 is 67108864; timeout is in seconds, as the expected "1
        // Sekunden" shows.
        std::int32_t maxSize, timeout;
        const char* message; // a piece of the one box
        bool kept = false;   // what arrived is kept beside the file under the "incomplete" name
    };
    // Each row should reach its own cause: the endless row alone has a small size limit and the
    // silent row alone a timeout of 1 second. The server picks its behaviour from the mode in the
    // request path, so one server covers all rows.
    const Case cases[] = {
        {"404 with an endless body", "s404endless", 64 << 20, 30, "keine Meldungen vorhanden"},
        {"401 with an endless body", "s401endless", 64 << 20, 30, "401 Unauthorized"},
        {"a login page instead of the file", "login", 64 << 20, 30, "HTML-Seite"},
        {"closed after a bulletin without a length: a fragment", "http10cut", 64 << 20, 30,
         "Länge der Datei nicht angegeben", true},
        {"500", "s500", 64 << 20, 30, "500 Internal Server Error"},
        {"an endless body and the size limit", "endless", 2000000, 30, "2000000 Bytes"},
        {"a server that never answers", "silent", 64 << 20, 1, "1 Sekunden"},
        {"a cut body", "cut", 64 << 20, 30, "brach vor dem Ende"},
    };
    Program p;
    TestServer server(kBig, p.dir.filePath("requests.log"), {"--mode", "ok"});
    p.useServer(server.port);
    p.messages.answer = true;
    bool activeAtBox = false;
    // The |= keeps a true from any box of the round. qWait() runs the event loop while the box is
    // open, so a reply that was still alive could deliver data then and be noticed.
    p.messages.onShow = [&] {
        activeAtBox |= p.transfer()->active();
        QTest::qWait(200); // the box is open a while
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        p.state.settings.RemotePath = std::string("/") + c.mode + "/"; // the server's behaviour
        p.state.settings.MaxSize = c.maxSize;
        p.state.settings.Timeout = c.timeout;
        // Written anew in each round, so every case starts with a known earlier file, whatever the
        // round before did.
        p.writeEarlier();
        p.messages.warnings.clear();
        activeAtBox = false;
        // fetch() gives up after 20 seconds, before the 30 second timeout set in the other rows,
        // so those have to end through their own cause and not by waiting it out.
        ASSERT_TRUE(p.fetch());
        EXPECT_FALSE(activeAtBox);
        ASSERT_EQ(p.messages.warnings.size(), 1) << p.messages.warnings.join("|").toStdString();
        EXPECT_TRUE(p.messages.warnings[0].contains(QString::fromUtf8(c.message)))
            << p.messages.warnings[0].toStdString();
        EXPECT_EQ(readAll(p.expectedFile()), kEarlier);
        const QString name = QFileInfo(p.expectedFile()).fileName();
        EXPECT_EQ(p.dataFiles(), (c.kept ? QStringList{name, name + ".incomplete"} : QStringList{name}));
        // All rounds share one directory, so a kept fragment would spoil the file list of the next
        // case.
        QFile::remove(p.expectedFile() + ".incomplete");
        // Whatever the error, Ende quits at the first click: no question, no further box.
        p.messages.warnings.clear();
        // The overwrite question of this round is already recorded, so the list must be emptied
        // before the check that Ende asks nothing.
        p.messages.questions.clear();
        QTest::mouseClick(p.window->findChild<QPushButton*>("cmdEnde"), Qt::LeftButton);
        EXPECT_FALSE(p.window->isVisible());
        EXPECT_TRUE(p.messages.warnings.isEmpty()) << p.messages.warnings.join("|").toStdString();
        EXPECT_TRUE(p.messages.questions.isEmpty()) << p.messages.questions.join("|").toStdString();
        p.window->show(); // the next case in the same window
    }
}

// A certificate file that is a FIFO is refused at once, without waiting for a writer.
TEST(Download, ACertificateFifoIsRefusedWithoutWaiting)
{
    Program p;
    TestServer server(kBig, p.dir.filePath("requests.log"), {"--mode", "ok"});
    p.useServer(server.port);
    const QString fifo = p.dir.filePath("ca.fifo");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A plain blocking open would hang the window and the test with it.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    p.state.settings.CAFile = fifo.toStdString();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(p.fetch());
    // The bound lies well below the 20 seconds fetch() would wait. The address is plain http, yet
    // the certificate file is checked before any request, as the empty log shows.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(p.messages.warnings.size(), 1);
    // The window speaks German here, the certificate file's fault too.
    EXPECT_TRUE(p.messages.warnings[0].contains("eine Pipe (FIFO)")) << p.messages.warnings[0].toStdString();
    EXPECT_TRUE(readAll(server.log).isEmpty());
}

TEST(Download, RefusedConnectionShowsTheErrorAndEnds)
{
    Program p;
    // No server is started on this port, so the connection is refused at once and no timeout is
    // involved.
    p.useServer(freePort());
    ASSERT_TRUE(p.fetch());
    // One box, in the interface language: the cause and that an earlier file stays.
    ASSERT_EQ(p.messages.warnings.size(), 1);
    EXPECT_TRUE(p.messages.warnings[0].startsWith(
        "Die Übertragung von 127.0.0.1 ist fehlgeschlagen: Der Server nimmt keine Verbindung an."))
        << p.messages.warnings[0].toStdString();
    EXPECT_TRUE(p.dataFiles().isEmpty());
    // After the error the program quits at the first click on Ende, without another word.
    p.messages.warnings.clear();
    QTest::mouseClick(p.window->findChild<QPushButton*>("cmdEnde"), Qt::LeftButton);
    EXPECT_FALSE(p.window->isVisible());
    EXPECT_TRUE(p.messages.warnings.isEmpty()) << p.messages.warnings.join("|").toStdString();
}

TEST(Download, UnusableAddressesAndProxySettingsConnectNowhere)
{
    struct Case {
        std::string url;
        bool proxy;
        const char* message;
    };
    // Port 99999 is above the highest possible port, 65535. The last address is well formed, so
    // there the proxy setting alone must stop the transfer.
    const Case cases[] = {
        {"http://bad host name", false, "Die Serveradresse ist nicht verwendbar"},
        {"http://127.0.0.1:99999", false, "Die Serveradresse ist nicht verwendbar"},
        {"ftp://127.0.0.1", false, "Die Serveradresse ist nicht verwendbar"},
        {"http://127.0.0.1:1", true, "Der Proxy ist eingeschaltet"}, // the proxy on without a server name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Program p;
        p.state.settings.RemoteURL = c.url;
        p.state.settings.UseProxy = c.proxy;
        p.state.settings.ProxyServer = "";
        // The port is filled in so that the missing server name is the one gap in the proxy
        // settings.
        p.state.settings.ProxyPort = 8080;
        p.state.CurrentFile = kSmall.toStdString();
        ASSERT_TRUE(p.fetch());
        ASSERT_EQ(p.messages.warnings.size(), 1);
        EXPECT_TRUE(p.messages.warnings[0].startsWith(c.message)) << p.messages.warnings[0].toStdString();
        EXPECT_FALSE(p.window->transferActive());
        // The window and the transfer keep separate active states, and both must be idle after a
        // refusal before connecting.
        EXPECT_FALSE(p.transfer()->active());
        EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), kSmall);
        EXPECT_TRUE(p.window->findChild<QMenu*>("mnuDatei")->isEnabled());
    }
}

TEST(Download, ThroughARealProxy)
{
    Program p;
    // Port 0 means that the proxy did not start; the test is then skipped and not failed, as
    // tinyproxy may be absent on the machine.
    TinyProxy proxy(p.dir.path());
    if (proxy.port == 0)
        GTEST_SKIP() << "tinyproxy could not be started";
    TestServer server(kBig, p.dir.filePath("requests.log"), {"--mode", "ok"});
    p.useServer(server.port);
    p.state.settings.UseProxy = true;
    p.state.settings.ProxyServer = "127.0.0.1";
    p.state.settings.ProxyPort = proxy.port;
    ASSERT_TRUE(p.fetch());
    EXPECT_EQ(readAll(p.expectedFile()), readAll(kBig));
    EXPECT_TRUE(p.messages.warnings.isEmpty());
}

TEST(Download, ProgressTextAndActivitySign)
{
    Program p;
    TestServer server(kBig, p.dir.filePath("requests.log"), {"--mode", "halves"});
    p.useServer(server.port);
    QStringList texts;
    bool signSeen = false;
    // Runs right after the window's own handling of each body block.
    QObject::connect(p.transfer(), &transfer::BulletinTransfer::progress, [&] {
        texts << p.label("StatusBar1Panel3")->text();
        signSeen |= p.label("picTransfer")->isVisible();
    });
    ASSERT_TRUE(p.fetch());
    const QString name = QFileInfo(p.expectedFile()).fileName();
    bool progressShown = false;
    // One matching text is enough. A match looks like "Empfange 23011512_syn.wmo (4096 von 90000
    // Bytes, 12,34 KB/s)", with the real size as the total and a decimal comma. The name is
    // escaped because its dot would otherwise match any character.
    for (const QString& t : texts)
        progressShown |= QRegularExpression("^Empfange " + QRegularExpression::escape(name) + " \\(\\d+ von "
                                            + QString::number(QFileInfo(kBig).size())
                                            + " Bytes, \\d+,\\d\\d KB/s\\)$")
                              .match(t)
                              .hasMatch();
    EXPECT_TRUE(progressShown) << texts.join("|").toStdString();
    EXPECT_GT(texts.size(), 1);
    EXPECT_TRUE(signSeen);
    // Hidden again at the end, and the bar too.
    EXPECT_FALSE(p.label("picTransfer")->isVisible());
    EXPECT_FALSE(p.child<ProgressBox>("picProgbar")->isVisible());
}

// The dialog offers no time after now and opens on the latest main synoptic hour.
TEST(FetchDialog, LatestMainHourAndNoFutureTime)
{
    struct Case {
        const char* why;
        DateTime now;
        const char* selected; // year month day hour
        int months, days, hours; // items offered while the selection stands
    };
    // Hours come in steps of three, but the selection falls on 00, 06, 12 or 18. At 10:12 the list
    // holds 00, 03, 06 and 09, four items, and 06 is chosen, not 09. At 23:59 it holds all eight,
    // up to 21, and 18 is chosen.
    const Case cases[] = {
        {"mid-morning: 06 of today", DateTime::FromParts(2026, 3, 14, 10, 12, 0), "2026031406", 3, 14, 4},
        {"just before midnight: 18", DateTime::FromParts(2026, 3, 14, 23, 59, 0), "2026031418", 3, 14, 8},
        {"New Year's night: 00 of today", DateTime::FromParts(2026, 1, 1, 0, 30, 0), "2026010100", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        frmFetch dialog;
        dialog.fillLists(c.now);
        EXPECT_EQ(dialog.year() + dialog.month() + dialog.day() + dialog.hour(), c.selected);
        EXPECT_EQ(dialog.findChild<QComboBox*>("cmbMonat")->count(), c.months);
        EXPECT_EQ(dialog.findChild<QComboBox*>("cmbTag")->count(), c.days);
        EXPECT_EQ(dialog.findChild<QComboBox*>("cmbStunde")->count(), c.hours);
    }
    // Going back a year offers every month, day and hour; coming back limits them again and
    // keeps what can stay.
    frmFetch dialog;
    dialog.fillLists(DateTime::FromParts(2026, 3, 14, 10, 12, 0));
    auto* year = dialog.findChild<QComboBox*>("cmbJahr");
    // Set from year down to hour, because each choice decides what the next list offers: in March
    // 2026 there is no 31 December to pick.
    year->setCurrentText("2025");
    dialog.findChild<QComboBox*>("cmbMonat")->setCurrentText("12");
    dialog.findChild<QComboBox*>("cmbTag")->setCurrentText("31");
    dialog.findChild<QComboBox*>("cmbStunde")->setCurrentText("21");
    EXPECT_EQ(dialog.year() + dialog.month() + dialog.day() + dialog.hour(), "2025123121");
    // Every year of the century is offered, the newest first; a month has only its own days.
    EXPECT_EQ(year->count(), 27);
    EXPECT_EQ(year->itemText(year->count() - 1), "2000");
    // 2024 is a leap year, so February ends at 29 and the chosen 31 falls back to it; in 2025 the
    // same month offers 28 days.
    year->setCurrentText("2024");
    dialog.findChild<QComboBox*>("cmbMonat")->setCurrentText("02");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbTag")->count(), 29);
    EXPECT_EQ(dialog.day(), "29"); // 31 could not stay
    year->setCurrentText("2025");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbTag")->count(), 28);
    dialog.findChild<QComboBox*>("cmbMonat")->setCurrentText("12");
    dialog.findChild<QComboBox*>("cmbTag")->setCurrentText("31");
    // Back in 2026 each value that is too late falls to the last one offered: month 12 to 03, day
    // 31 to 14, hour 21 to 09. This is the latest hour in the list, not the main hour 06 that a
    // first opening selects.
    year->setCurrentText("2026");
    EXPECT_EQ(dialog.year() + dialog.month() + dialog.day() + dialog.hour(), "2026031409");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbMonat")->count(), 3);
    // The next opening, hours later, offers the hours that have passed since.
    dialog.advanceTo(DateTime::FromParts(2026, 3, 14, 22, 0, 0));
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbStunde")->count(), 8);
    // At 22:00 the list grows from four hours to eight, but the selection stays at 09 and does not
    // jump to 18.
    EXPECT_EQ(dialog.year() + dialog.month() + dialog.day() + dialog.hour(), "2026031409");
}

TEST(DrawProgress, BarTextAndEarlyReturns)
{
    const QColor bar(0, 0, 128);
    const QColor text(255, 255, 255);
    const QColor background(240, 240, 240);
    // Red differs from the bar, text and background colours, so pixels that were not drawn can be
    // told from those that were.
    auto fresh = [&] {
        QImage image(502, 17, QImage::Format_RGB32);
        image.fill(Qt::red); // what was drawn before
        return image;
    };
    struct Case {
        int value;
        int lastBarPixel; // x of the last bar-coloured pixel in the bottom row, -1 for none
    };
    // The expected pixels fit 1 + value * 500 / 10000: 100 gives 6, 5000 gives 251, and 10000
    // gives 501, the last column of the 502 pixel wide image.
    const Case cases[] = {{100, 6}, {5000, 251}, {10000, 501}};
    for (const auto& c : cases) {
        QImage image = fresh();
        DrawProgress(image, c.value, 0, 10000, bar, text, true, background);
        int last = -1;
        // The scan keeps the highest matching x, so gaps inside the bar do not matter, just where
        // it ends.
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, image.height() - 1) == bar)
                last = x;
        EXPECT_EQ(last, c.lastBarPixel) << c.value;
        // Some text pixels are drawn near the centre of the filled part (or at the left for 1 %).
        bool textPixel = false;
        // At 1 % the bar ends at x = 6, too narrow for the text, so at least 40 columns are
        // searched. One pixel in the exact text colour is enough; blended edge pixels do not
        // count.
        for (int x = 0; x < std::max(40, c.lastBarPixel); ++x)
            for (int y = 0; y < image.height(); ++y)
                textPixel |= image.pixelColor(x, y) == text;
        EXPECT_TRUE(textPixel) << c.value;
    }
    // Early returns leave the surface as it was.
    for (auto [value, minimum, maximum] : {std::tuple{10001, 0, 10000}, {-1, 0, 10000}, {5, 0, 0}}) {
        // The three cases are a value above the maximum, one below the minimum, and a range of
        // zero length. The image must still be red throughout.
        QImage image = fresh();
        DrawProgress(image, value, minimum, maximum, bar, text, true, background);
        EXPECT_EQ(image, fresh());
    }
    // 0 %: cleared, no bar.
    QImage zero = fresh();
    // A value equal to the minimum is in range, so this is no early return: the red must be
    // replaced by the background even though no bar is drawn.
    DrawProgress(zero, 0, 0, 10000, bar, text, true, background);
    EXPECT_EQ(zero.pixelColor(0, 0), background);
}
