/*
 * Runs whole bulletin downloads through the main window against a local HTTP server process, then
 * checks the file on disk, the program state and the messages shown. The usual course is to build
 * a Program, start a TestServer with a mode and a file, pass its port to useServer() and call
 * fetch(). That call fills in the fetch dialog and returns once no transfer is active, so the
 * checks after it see the final state. The server's log holds the bytes it was sent and serves as
 * evidence of what was, or was not, requested. The last test needs no server and draws the
 * progress bar into an image.
 */
#include "app/bulletin_transfer.h"
#include "app/frm_fetch.h"
#include "app/frm_main.h"
#include "app/progress_box.h"
#include "app/report_model.h"
#include "app/report_grid.h"
#include "core/build_info.h"
#include "program_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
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

#include <fstream>
#include <memory>

using namespace brisowell;
using namespace brisowell::app;
using brisowell::testing::RecordingMessages;

namespace {

const QString kFixtures = QStringLiteral(BRISOWELL_FIXTURES);
const QString kSmall = kFixtures + "/decoding/08120112_syn.wmo";
const QString kBig = QStringLiteral(BRISOWELL_DATA) + "/samples/big/24011512_syn.wmo";
const QString kServer = QStringLiteral(BRISOWELL_TEST_SUPPORT) + "/http_test_server.py";

// Gives an empty array for an empty file and also for one that cannot be opened, so a check for
// emptiness accepts a missing file too.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A port on 127.0.0.1 with nothing listening.
quint16 closedPort()
{
    QTcpServer probe;
    // Without a port argument the system picks a free one. The probe stops listening when it is
    // destroyed on return, after its port has been read.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The test server, started for one test and killed at its end.
struct TestServer {
    QProcess process;
    // Stays 0 if the script prints nothing within ten seconds or its first line is not a number,
    // so 0 means that there is no usable server.
    quint16 port = 0;
    QString log;

    TestServer(const QString& mode, const QString& file, const QString& logPath)
        : log(logPath)
    {
        // The script has to print its port as the first line of output. Waiting for that line also
        // keeps a test from connecting before the server is up.
        process.start("python3", {kServer, "--mode", mode, "--file", file, "--log", logPath});
        if (process.waitForReadyRead(10000))
            port = static_cast<quint16>(process.readLine().trimmed().toUInt());
    }
    ~TestServer()
    {
        process.kill();
        // The process must have ended before the QProcess member is destroyed, so the kill is
        // followed by a wait of at most three seconds.
        process.waitForFinished(3000);
    }
};

// A forward proxy for one test. It learns its port from a configuration file and does not report
// one, so the port is chosen before the start. A port of 0 afterwards tells the caller that the
// proxy never became reachable.
struct TinyProxy {
    QProcess process;
    quint16 port = 0;
    explicit TinyProxy(const QString& folder)
    {
        port = closedPort();
        const QString conf = folder + "/tinyproxy.conf";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before tinyproxy reads it.
        std::ofstream(conf.toStdString()) << "Port " << port << "\nListen 127.0.0.1\nTimeout 30\nAllow 127.0.0.1\n"
                                          << "MaxClients 10\nLogLevel Error\n";
        // With -d tinyproxy stays in the foreground, so this QProcess is the proxy itself and the
        // destructor's kill reaches it.
        process.start("tinyproxy", {"-d", "-c", conf});
        process.waitForStarted(5000);
        // Ready when it accepts connections.
        for (int i = 0; i < 50; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(100))
                return;
            // A refused connection fails at once, without using up the 100 ms above. The pause
            // spreads the 50 attempts over at least 2.5 seconds.
            QTest::qWait(50);
        }
        port = 0;
    }
    ~TinyProxy()
    {
        process.kill();
        process.waitForFinished(3000);
    }
};

// The fixture gets its settings text first and is started only in the constructor body. Keys in
// extraIni without a section header of their own fall under [Remote], as they follow RemotePath.
struct Program : brisowell::testing::ProgramFixture {
    explicit Program(const std::string& extraIni = {})
        : ProgramFixture("[Remote]\r\nRemotePath=/syn/\r\n" + extraIni)
    {
        start();
    }

    // Holds only scheme, host and port, as the folder comes from RemotePath. Call it before
    // fetch(), which starts the download with the address set by then.
    void useServer(quint16 port) { state.settings.RemoteURL = "http://127.0.0.1:" + std::to_string(port); }

    // Chooses the observation time and starts the download; waits until it has ended.
    bool fetch(const QString& hour = "12", int timeoutMs = 20000)
    {
        frmFetch* dialog = window->fetchDialog();
        // Queued before cmdFetchClick() because the timer fires only in a running event loop: the
        // hour is set and OK clicked while that call has the dialog open.
        QTimer::singleShot(0, dialog, [dialog, hour] {
            dialog->findChild<QComboBox*>("cmbStunde")->setCurrentText(hour);
            dialog->findChild<QPushButton*>("cmdOK")->click();
        });
        window->cmdFetchClick();
        // True means that no transfer is active any more, not that one succeeded. It is also the
        // result when none was started, for example after a declined overwrite.
        return QTest::qWaitFor([this] { return !window->transferActive(); }, timeoutMs);
    }

    // Builds the name from the date in the fetch dialog: year 2024, month 01, day 15 and hour 12
    // give 24011512_syn.wmo in the local folder. The hour is not read from the dialog, so pass the
    // same one as to fetch().
    QString expectedFile(const QString& hour = "12") const
    {
        const frmFetch* d = window->fetchDialog();
        return QString::fromStdString(state.settings.LocalPath) + "/" + d->year().right(2) + d->month() + d->day()
               + hour + "_syn.wmo";
    }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }
};

} // namespace

TEST(Download, SmallAndBigFilesArriveByteForByteAndAreDecoded)
{
    for (const QString& source : {kSmall, kBig}) {
        // A new program and server for each source, so that the file, table rows and messages of
        // the first round cannot satisfy the checks of the second.
        Program p;
        TestServer server("ok", source, p.dir.filePath("requests.log"));
        ASSERT_NE(server.port, 0);
        p.useServer(server.port);
        ASSERT_TRUE(p.fetch());
        const QString file = p.expectedFile();
        // Comparing digests keeps a failure message short, where comparing the contents would
        // print the bytes of the big file.
        EXPECT_EQ(QCryptographicHash::hash(readAll(file), QCryptographicHash::Sha256),
                  QCryptographicHash::hash(readAll(source), QCryptographicHash::Sha256))
            << source.toStdString();
        EXPECT_FALSE(QFile::exists(file + ".part"));
        EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), file);
        EXPECT_GT(p.model()->rowCount(), 0);
        // After the transfer the menus are usable again and the button has its idle text back.
        // While a transfer runs it reads "Stop".
        EXPECT_TRUE(p.window->findChild<QAction*>("mnuPrint")->isEnabled());
        EXPECT_TRUE(p.window->findChild<QMenu*>("mnuSettings")->isEnabled());
        EXPECT_EQ(p.window->findChild<QPushButton*>("cmdFetch")->text(), "Daten holen");
        EXPECT_TRUE(p.messages.errors.isEmpty());
    }
}

TEST(Download, ExactRequestBytes)
{
    Program p;
    TestServer server("ok", kSmall, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    ASSERT_TRUE(p.fetch("12"));
    const QString name = QFileInfo(p.expectedFile()).fileName();
    // The whole log is compared, so header order, line ends and the closing blank line all count,
    // and a second request would fail the test as well.
    EXPECT_EQ(readAll(server.log), QByteArray("GET /syn/" + name.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1:"
                                              + QByteArray::number(server.port)
                                              + "\r\nConnection: close\r\nAccept: */*\r\n\r\n"));
}

TEST(Download, ResponseShapesGiveTheSameFile)
{
    // Header alone first, one byte after the blank line, upper-case Content-Length, a
    // header longer than the first block, chunked coding, no Content-Length.
    for (const char* mode : {"split-header", "split-one", "upper", "longheader", "chunked", "nolength"}) {
        Program p;
        TestServer server(mode, kSmall, p.dir.filePath("requests.log"));
        p.useServer(server.port);
        ASSERT_TRUE(p.fetch()) << mode;
        EXPECT_EQ(readAll(p.expectedFile()), readAll(kSmall)) << mode;
        // Four rows in every mode show that nothing of the header or the chunk framing got into
        // the decoded text.
        EXPECT_EQ(p.model()->rowCount(), 4) << mode;
        EXPECT_TRUE(p.messages.errors.isEmpty()) << mode;
    }
}

TEST(Download, ContentLengthIsReadInAnyCase)
{
    Program p;
    TestServer server("upper", kBig, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    ASSERT_TRUE(p.fetch());
    // The transfer object still holds the announced length after the end, so it can be compared
    // with the size of the source file.
    EXPECT_EQ(p.window->transfer()->contentLength(), QFileInfo(kBig).size());
}

TEST(Download, NotFoundLeavesNoFileAndRestoresTheCurrentFile)
{
    Program p;
    // Set before the download so that there is an earlier file to return to. The state and the
    // status bar must both name it again afterwards.
    p.state.CurrentFile = kSmall.toStdString();
    TestServer server("notfound", "", p.dir.filePath("requests.log"));
    p.useServer(server.port);
    ASSERT_TRUE(p.fetch());
    EXPECT_EQ(p.messages.warnings,
              QStringList{"Von diesem Termin sind auf dem Server leider keine Meldungen vorhanden."});
    EXPECT_FALSE(QFile::exists(p.expectedFile()));
    EXPECT_FALSE(QFile::exists(p.expectedFile() + ".part"));
    EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), kSmall);
    EXPECT_EQ(p.label("StatusBar1Panel3")->text(), kSmall);
    EXPECT_TRUE(p.window->findChild<QAction*>("mnuPrint")->isEnabled());
}

TEST(Download, NotFoundKeepsAnExistingFileTheUserAgreedToOverwrite)
{
    Program p;
    TestServer server("notfound", "", p.dir.filePath("requests.log"));
    p.useServer(server.port);
    // The file must exist before fetch(), or no overwrite question would come up. Its content is
    // what has to survive the failed download.
    QFile::copy(kSmall, p.expectedFile());
    p.messages.answer = true; // yes, overwrite
    ASSERT_TRUE(p.fetch());
    // An assertion that ends the test, because the next line reads the first element of the list.
    ASSERT_EQ(p.messages.questions.size(), 1);
    EXPECT_TRUE(p.messages.questions[0].endsWith(" existiert bereits. Soll es überschrieben werden?"));
    EXPECT_EQ(readAll(p.expectedFile()), readAll(kSmall));
}

TEST(Download, DecliningTheOverwriteKeepsTheEarlierFileCurrent)
{
    Program p;
    TestServer server("ok", kSmall, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    // This path need not exist, as it is only compared as text after the download was declined.
    p.state.CurrentFile = "/somewhere/earlier_syn.wmo";
    QFile::copy(kSmall, p.expectedFile());
    p.messages.answer = false;
    ASSERT_TRUE(p.fetch());
    EXPECT_EQ(p.state.CurrentFile, "/somewhere/earlier_syn.wmo");
    EXPECT_TRUE(readAll(server.log).isEmpty()); // nothing was asked of the server
}

TEST(Download, StopDuringTheBodyKeepsAndDecodesWhatArrived)
{
    Program p;
    TestServer server("stall", kBig, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    // The dialog steps are repeated here because fetch() would wait for the end of the transfer,
    // while this test has to act in the middle of it.
    frmFetch* dialog = p.window->fetchDialog();
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->findChild<QComboBox*>("cmbStunde")->setCurrentText("12");
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    p.window->cmdFetchClick();
    // Stopping only after more than 100000 bytes makes sure that there is a partial body to keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.window->transfer()->bytesReceived() > 100000; }, 10000));
    EXPECT_EQ(p.window->findChild<QPushButton*>("cmdFetch")->text(), "Stop");
    EXPECT_FALSE(p.window->findChild<QMenu*>("mnuDatei")->isEnabled());
    QTest::mouseClick(p.window->findChild<QPushButton*>("cmdFetch"), Qt::LeftButton);
    // Checked without waiting: the click itself has to end the transfer before it returns.
    EXPECT_FALSE(p.window->transferActive());
    const QByteArray arrived = readAll(p.expectedFile());
    EXPECT_GT(arrived.size(), 100000);
    // How much arrives depends on timing, so no exact size is expected, only that the bytes are an
    // unbroken beginning of the source.
    EXPECT_TRUE(readAll(kBig).startsWith(arrived));
    EXPECT_EQ(p.messages.warnings.last(), "Transfer abgebrochen");
    EXPECT_EQ(p.state.table.ObsDateTime.hour(), 12); // the partial file was decoded
}

TEST(Download, RefusedConnectionShowsTheErrorAndEnds)
{
    Program p;
    p.useServer(closedPort());
    ASSERT_TRUE(p.fetch());
    // The socket error comes first and the general abort message second. The count is asserted
    // because both elements are read below.
    ASSERT_EQ(p.messages.warnings.size(), 2);
    EXPECT_TRUE(p.messages.warnings[0].startsWith("Error: Error was occurred.\r\nError #: "));
    EXPECT_EQ(p.messages.warnings[1], "Transfer abgebrochen");
    EXPECT_FALSE(QFile::exists(p.expectedFile()));
    EXPECT_FALSE(QFile::exists(p.expectedFile() + ".part"));
    EXPECT_EQ(p.window->transfer()->socket()->state(), QAbstractSocket::UnconnectedState);
}

TEST(Download, ResetKeepsTheBytesThatArrived)
{
    Program p;
    TestServer server("reset", kBig, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    ASSERT_TRUE(p.fetch());
    const QByteArray arrived = readAll(p.expectedFile());
    // Needed beside the next check, since every array starts with an empty one and a lost file
    // would pass there.
    EXPECT_GT(arrived.size(), 0);
    EXPECT_TRUE(readAll(kBig).startsWith(arrived));
}

TEST(Download, UnusableAddressesAndProxySettingsConnectNowhere)
{
    struct Case {
        std::string url;
        bool proxy;
    };
    // Port 99999 lies above 65535, the highest there is. In the last case the address itself is
    // valid, so if the proxy switch were ignored, a direct connection to port 1 would be tried.
    const Case cases[] = {
        {"http://bad host name", false},
        {"http://127.0.0.1:99999", false},
        {"http://127.0.0.1:1", true}, // the proxy switched on without a server name
    };
    for (const auto& c : cases) {
        Program p;
        p.state.settings.RemoteURL = c.url;
        p.state.ProxyEnabled = c.proxy;
        p.state.settings.ProxyServer = "";
        p.state.settings.ProxyPort = 8080;
        p.state.CurrentFile = kSmall.toStdString();
        ASSERT_TRUE(p.fetch()) << c.url;
        // One warning, against two for a refused connection, tells that the download ended before
        // any connection was tried.
        EXPECT_EQ(p.messages.warnings.size(), 1) << c.url;
        EXPECT_FALSE(p.window->transferActive());
        EXPECT_EQ(QString::fromStdString(p.state.CurrentFile), kSmall);
        EXPECT_EQ(p.window->transfer()->socket()->state(), QAbstractSocket::UnconnectedState);
        EXPECT_TRUE(p.window->findChild<QMenu*>("mnuDatei")->isEnabled());
    }
}

TEST(Download, ThroughARealProxy)
{
    Program p;
    // The program comes first because its folder holds the proxy's configuration and the server's
    // log. Destruction runs backwards, so both processes are ended before that folder goes.
    TinyProxy proxy(p.dir.path());
    if (proxy.port == 0)
        GTEST_SKIP() << "tinyproxy could not be started";
    TestServer server("ok", kBig, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    p.state.ProxyEnabled = true;
    p.state.settings.UseProxy = "1";
    p.state.settings.ProxyServer = "127.0.0.1";
    p.state.settings.ProxyPort = proxy.port;
    ASSERT_TRUE(p.fetch());
    // A request sent through a proxy names the full address in its first line, where a direct one
    // has only the path.
    EXPECT_TRUE(p.window->transfer()->requestSent().starts_with("GET http://127.0.0.1:" + std::to_string(server.port)
                                                                + "/syn/"));
    EXPECT_EQ(readAll(p.expectedFile()), readAll(kBig));
    EXPECT_TRUE(p.messages.errors.isEmpty());
}

TEST(Download, ProgressTextAndActivitySign)
{
    Program p;
    TestServer server("split-one", kBig, p.dir.filePath("requests.log"));
    p.useServer(server.port);
    QStringList texts;
    bool signSeen = false;
    // Runs right after the window's own handling of each body block.
    QObject::connect(p.window->transfer(), &BulletinTransfer::bodyWritten, [&] {
        // The text has to be collected during the transfer, since the same panel shows other text
        // once it is over.
        texts << p.label("StatusBar1Panel3")->text();
        signSeen |= p.label("picTransfer")->isVisible();
    });
    ASSERT_TRUE(p.fetch());
    const QString name = QFileInfo(p.expectedFile()).fileName();
    bool progressShown = false;
    // One matching text is enough. It looks like "Receiving 24011512_syn.wmo (5000 from N Bytes,
    // 12.34 K/sec.) ", with N the size of the source file. The name is escaped because its dot
    // would otherwise match any character.
    for (const QString& t : texts)
        progressShown |= QRegularExpression("^Receiving " + QRegularExpression::escape(name) + " \\(\\d+ from "
                                            + QString::number(QFileInfo(kBig).size())
                                            + " Bytes, \\d+\\.\\d\\d K/sec\\.\\) $")
                              .match(t)
                              .hasMatch();
    EXPECT_TRUE(progressShown) << texts.join("|").toStdString();
    EXPECT_TRUE(signSeen);
    // Hidden again at the end, and the bar too.
    EXPECT_FALSE(p.label("picTransfer")->isVisible());
    EXPECT_FALSE(p.window->progressBox()->isVisible());
}

TEST(DrawProgress, BarTextAndEarlyReturns)
{
    const QColor bar(0, 0, 128);
    const QColor text(255, 255, 255);
    const QColor background(240, 240, 240);
    // Red is none of the three colours passed to DrawProgress, so a pixel left over from before
    // can be told from one that was drawn.
    auto fresh = [&] {
        QImage image(502, 17, QImage::Format_RGB32);
        image.fill(Qt::red); // what was drawn before
        return image;
    };
    struct Case {
        int value;
        int lastBarPixel; // x of the last bar-coloured pixel in the bottom row, -1 for none
    };
    // In an image 502 pixels wide the full value ends at x = 501, the last column, and half of it
    // at 251.
    const Case cases[] = {{100, 6}, {5000, 251}, {10000, 501}};
    for (const auto& c : cases) {
        QImage image = fresh();
        DrawProgress(image, c.value, 0, 10000, bar, text, true, background);
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, image.height() - 1) == bar)
                last = x;
        EXPECT_EQ(last, c.lastBarPixel) << c.value;
        // Some text pixels are drawn near the centre of the filled part (or at the left for 1 %).
        bool textPixel = false;
        // At 1 % the bar ends at x = 6, too narrow for the text, so at least the first 40 columns
        // are searched.
        for (int x = 0; x < std::max(40, c.lastBarPixel); ++x)
            for (int y = 0; y < image.height(); ++y)
                textPixel |= image.pixelColor(x, y) == text;
        EXPECT_TRUE(textPixel) << c.value;
    }
    // Early returns leave the surface as it was.
    for (auto [value, minimum, maximum] : {std::tuple{10001, 0, 10000}, {-1, 0, 10000}, {5, 0, 0}}) {
        QImage image = fresh();
        DrawProgress(image, value, minimum, maximum, bar, text, true, background);
        EXPECT_EQ(image, fresh());
    }
    // 0 %: cleared, no bar.
    QImage zero = fresh();
    DrawProgress(zero, 0, 0, 10000, bar, text, true, background);
    // The corner was red before, so finding the background colour there shows that 0 % still
    // clears the surface and does not return early.
    EXPECT_EQ(zero.pixelColor(0, 0), background);
}
