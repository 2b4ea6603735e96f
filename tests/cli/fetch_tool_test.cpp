// brisowell-fetch as a separate process against real local servers: plain HTTP, HTTPS with a
// throw-away CA made by openssl, and tinyproxy. Each behaviour of the table asserts the exit
// status, the message, that the earlier file stays byte for byte unless a complete answer
// replaced it, that nothing else is left in the folder, and bounded time and memory.
#include "core/download/fetch_request.h"
#include "local_servers.h"
#include "message_language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the fetch tool with chosen command lines and judges it by what a caller can observe: exit
// status, stdout, stderr, the files left behind, running time and peak memory. One Environment,
// made before the first test and reached through env, holds the certificates, the shared servers,
// their request log and a German settings file, while each test gets its own empty data folder. A
// test puts its options after those of base(), hands them to runTool() and compares the returned
// ToolRun and the folder with what it expects. The request log is common to the tests, so a test
// that reads it deletes it first. Rows of a table share one folder, so state that a row depends on
// has to be set up again inside the loop.
extern char** environ;

namespace {

using brisowell::testing::freePort;
using brisowell::testing::TestServer;
using brisowell::testing::TinyProxy;

const QString kTool = QStringLiteral(BRISOWELL_FETCH_TOOL);
const QString kSmall = QStringLiteral(BRISOWELL_FIXTURES) + "/decoding/08120112_syn.wmo";
const QString kBig = QStringLiteral(BRISOWELL_DATA) + "/samples/big/24011512_syn.wmo";
// A complete bulletin of 66 bytes, from \x01 to \x03, that stands for the file of an earlier
// download. It contains no NUL byte, so the QByteArray built from the C string holds all of it.
const QByteArray kEarlier = "\x01\r\r\n001\r\r\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n10384 11458 72806=\r\r\n\x03";

// A file that cannot be opened gives the same empty array as an empty file, so comparing the
// result with non-empty bytes also checks that the file exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only for a program that started, ended by itself within 30 seconds and returned 0. The exit
// status is tested before the exit code because the code means nothing after a crash.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// What one run of the tool left to check. The defaults are what a test sees when the tool could
// not be started: -1 is no status a process can exit with, so the comparison of the exit code
// fails as well.
struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
    double seconds = 0;
    long maxRssKb = 0;
    bool killed = false;
};

// Runs the tool with its own rusage, killed after limitSeconds.
ToolRun runTool(const QStringList& args, const QString& folder, int limitSeconds = 20)
{
    // The output goes to files, not pipes: the loop below only waits and reads nothing, so a child
    // that filled a pipe would block until it was killed.
    const QString outPath = folder + "/tool.out";
    const QString errPath = folder + "/tool.err";
    // words owns the text and argv only points into it. The list has to be complete before the
    // first pointer is taken, because a later push_back could move the strings and leave the
    // pointers dangling.
    std::vector<std::string> words{kTool.toStdString()};
    for (const QString& a : args)
        words.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens both files itself before the tool's code runs. The converted path is a
    // temporary that dies with this statement, which is enough because the call copies it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.toLocal8Bit().constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.toLocal8Bit().constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ToolRun result;
    timespec begin{};
    // The monotonic clock does not jump when the system time is set, so the measured seconds stay
    // usable as a limit.
    clock_gettime(CLOCK_MONOTONIC, &begin);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so 0 means started. It takes argv[0] as a path
    // and does not search PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // ToolRun, so the failure is recorded here and the defaults are returned.
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        // WNOHANG makes the call return 0 while the tool still runs. wait4 reports the usage of
        // this one child; RUSAGE_CHILDREN would give the largest peak of all children waited for
        // so far, openssl among them.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // The nanosecond part may be negative and still adds up: from 10 s 900000000 ns to 12 s
        // 100000000 ns gives 2 - 0.8 = 1.2 seconds.
        result.seconds = static_cast<double>(now.tv_sec - begin.tv_sec) + (now.tv_nsec - begin.tv_nsec) / 1e9;
        if (done == pid)
            break;
        // Killing does not leave the loop. A later wait4 has to collect the dead child, which
        // avoids a zombie and fills status and usage; the flag keeps the signal from being sent
        // twice.
        if (result.seconds > limitSeconds && !result.killed) {
            kill(pid, SIGKILL);
            result.killed = true;
        }
        usleep(20000);
    }
    // A run ended by a signal is reported as a shell would do it: SIGKILL gives 128 + 9 = 137,
    // which cannot be mistaken for the 0, 2 or 4 that the tests expect.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.maxRssKb = usage.ru_maxrss;
    // Read only after the child was collected, when nothing more can be written by it.
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    // The capture files lie in the folder the caller names, which is the data folder in these
    // tests. Left there, they would show up in entries() as files the tool had forgotten.
    QFile::remove(outPath);
    QFile::remove(errPath);
    return result;
}

// Servers and the CA shared by every test of this file.
struct Environment {
    // Declared first and therefore destroyed last: the server and proxy objects go before the
    // folder with the certificates and the log is deleted.
    QTemporaryDir dir;
    QString caFile, serverCert, serverKey, log;
    std::unique_ptr<TestServer> http, https, httpsBig;
    std::unique_ptr<TinyProxy> proxy;
    QString settings;

    Environment()
    {
        const QString d = dir.path();
        caFile = d + "/ca.pem";
        serverCert = d + "/server.pem";
        serverKey = d + "/server.key";
        QFile ext(d + "/ext.cnf");
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n");
        // Closed here so that the text is on disk before the third openssl command reads it.
        ext.close();
        // The order matters: the CA comes first, then the server's key and signing request, then
        // the signature that needs the files of both. The chain stops at the first command that
        // fails.
        const bool made =
            run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out", caFile,
                            "-days", "2", "-subj", "/CN=Brisowell throw-away test CA"})
            && run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", serverKey, "-out", d + "/server.csr",
                               "-subj", "/CN=127.0.0.1"})
            && run("openssl", {"x509", "-req", "-in", d + "/server.csr", "-CA", caFile, "-CAkey", d + "/ca.key",
                               "-CAcreateserial", "-out", serverCert, "-days", "2", "-extfile", d + "/ext.cnf"});
        // EXPECT because a constructor cannot use the ASSERT macros, which contain a return. The
        // tests check the server ports themselves before relying on them.
        EXPECT_TRUE(made) << "openssl could not make the test certificates";
        log = d + "/requests.log";
        http = std::make_unique<TestServer>(kSmall, log);
        // Serves the same file and writes to the same log as the plain server, so a case can
        // change the scheme and keep its expected bytes.
        https = std::make_unique<TestServer>(kSmall, log, QStringList{"--tls-cert", serverCert, "--tls-key", serverKey});
        proxy = std::make_unique<TinyProxy>(d);
        settings = d + "/brisowell.ini";
        QFile ini(settings);
        ini.open(QIODevice::WriteOnly);
        // Language=de is the reason the expected messages in the tables are German. The file
        // object is destroyed at the end of the constructor, which flushes the text before a test
        // can use it.
        ini.write("[Local]\r\nLanguage=de\r\n[Remote]\r\nUseProxy=0\r\n");
    }
};

// Null outside the test suite. httpUrl(), httpsUrl() and base() read it without a check, so they
// may be called only from within a test.
Environment* env = nullptr;

// GoogleTest builds a new object of this class for each test, so data is a fresh folder each time,
// whereas the slow parts, openssl and the servers, are made once for the suite.
class FetchTool : public ::testing::Test {
protected:
    static void SetUpTestSuite() { env = new Environment; }
    static void TearDownTestSuite()
    {
        delete env;
        env = nullptr;
    }

    QTemporaryDir data;
    // The name under which the tool stores the observation time 24011512 when the bulletin name is
    // used.
    QString target() const { return data.filePath("24011512_syn.wmo"); }
    // Opening for writing truncates, so a file stored by the previous row is replaced completely.
    // The bytes are flushed when f goes out of scope, before the tool is started.
    void writeEarlier() const
    {
        QFile f(target());
        f.open(QIODevice::WriteOnly);
        f.write(kEarlier);
    }
    // The folder holds only these names (no temporary file left behind).
    QStringList entries() const { return QDir(data.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }
    // The options most runs have in common. The server path and the observation time are missing
    // on purpose of the callers, which append them after their own options.
    QStringList base(const QString& url) const
    {
        return {"--settings", env->settings, "--url", url, "--dir", data.path()};
    }
    static QString httpUrl() { return "http://127.0.0.1:" + QString::number(env->http->port); }
    static QString httpsUrl() { return "https://127.0.0.1:" + QString::number(env->https->port); }
};

} // namespace

TEST_F(FetchTool, ServerBehaviours)
{
    // Port 0 is treated as a server that did not start. ASSERT ends the test here, since otherwise
    // each row of the table would fail for the same reason.
    ASSERT_NE(env->http->port, 0);
    ASSERT_NE(env->https->port, 0);
    const QByteArray small = readAll(kSmall);
    enum Scheme { Http, Https };
    // One request and its expected outcome. The last two members have defaults, so a row can end
    // after stored; a row that sets kept has to write the -1 of storedSize first.
    struct Case {
        const char* why;
        Scheme scheme;
        const char* path;
        QStringList extra;
        int exit;
        const char* message;   // a piece of stderr
        QByteArray stored;     // the new file; empty: the earlier file stays
        int storedSize = -1;   // or only its size, for bodies the server makes up
        QByteArray kept = {};  // what was kept beside the file, under the "incomplete" name
    };
    const QString ca = env->caFile;
    // The path picks the behaviour of the test server. In this table exit status 0 means the new
    // file was stored, 4 that the server has no such file (404 or 410), and 2 covers the other
    // refusals. Of the three HTTP/1.0 rows, which lack a length, the two whose data stops after a
    // bulletin's end expect the bytes under the ".incomplete" name; the one cut inside a bulletin
    // expects nothing kept.
    const Case cases[] = {
        {"200 with Content-Length", Http, "/ok/", {}, 0, "", small},
        {"chunked, properly ended", Http, "/chunked/", {}, 0, "", small},
        {"gzip is stored decoded", Http, "/gzip/", {}, 0, "", small},
        {"deflate is stored decoded", Http, "/deflate/", {}, 0, "", small},
        {"301 to the same server", Http, "/r301/", {}, 0, "", small},
        {"302 to the same server", Http, "/r302/", {}, 0, "", small},
        {"a redirect loop ends after 5 hops", Http, "/loop/", {}, 2, "mehr als 5 Mal", {}},
        {"500 is no bulletin", Http, "/s500/", {}, 2, "500 Internal Server Error", {}},
        {"403 is no bulletin", Http, "/s403/", {}, 2, "403 Forbidden", {}},
        {"401 with an endless body is not read", Http, "/s401endless/", {}, 2, "401 Unauthorized", {}},
        {"401 with an endless body over HTTPS", Https, "/s401endless/", {"--ca-file", ca}, 2, "401 Unauthorized", {}},
        {"407 with an endless body", Http, "/s407endless/", {}, 2, "407 Proxy Authentication Required", {}},
        {"404 with an endless body", Http, "/s404endless/", {}, 4, "keine Meldungen vorhanden", {}},
        {"410 counts as not found", Http, "/gone/", {}, 4, "keine Meldungen vorhanden", {}},
        {"an endless header", Http, "/endlessheader/", {}, 2, "mehr als 262144 Bytes Kopfzeilen", {}},
        {"an 8 MB Location header", Http, "/biglocation/", {}, 2, "Bytes Kopfzeilen", {}},
        {"Content-Length larger than the body: cut", Http, "/cut/", {}, 2, "(72 von 725 Bytes", {}},
        {"two different Content-Length headers", Http, "/twolengths/", {}, 2, "zwei verschiedene Längen", {}},
        {"206 is a part of the file", Http, "/partial/", {}, 2, "206 Partial Content", {}},
        {"200 with an empty body", Http, "/empty/", {}, 2, "leere Antwort", {}},
        {"200 with a login page", Http, "/login/", {}, 2, "eine HTML-Seite (text/html, 71 Bytes)", {}},
        {"a body longer than its Content-Length: the announced bytes are no bulletin", Http, "/overlong/", {}, 2,
         "weder eine Bulletindatei noch eine BUFR-Datei (ohne Inhaltstyp, 500 Bytes)", {}},
        {"chunked without its last chunk", Http, "/chunkcut/", {}, 2, "brach vor dem Ende", {}},
        {"a malformed chunk after data", Http, "/badchunk/", {}, 2, "brach vor dem Ende", {}},
        {"gzip flushed but never finished, closed", Http, "/gzipflush/", {}, 2, "brach vor dem Ende", {}},
        {"gzip flushed but never finished, its length met", Http, "/gzipcutlen/", {}, 2, "brach vor dem Ende", {}},
        {"a gzip bomb meets the size limit as it unpacks", Http, "/bomb/", {"--max-size", "1000000"}, 2,
         "1000000 Bytes (Einstellung MaxSize)", {}},
        {"HTTP/1.0 without length cannot be told from a fragment", Http, "/http10/", {}, 2,
         "Länge der Datei nicht angegeben", {}, -1, small},
        {"HTTP/1.0 closed after a bulletin's end", Http, "/http10cut/", {}, 2, "Länge der Datei nicht angegeben", {},
         -1, small.left(small.indexOf('\x03') + 1)},
        {"HTTP/1.0 closed inside a bulletin", Http, "/http10mid/", {}, 2, "brach vor dem Ende", {}},
        {"an endless body meets the size limit", Http, "/endless/", {"--max-size", "1000000"}, 2,
         "1000000 Bytes (Einstellung MaxSize)", {}},
        {"accepted and never answered", Http, "/silent/", {"--timeout", "1"}, 2, "1 Sekunden", {}},
        {"a byte every half second is too slow", Http, "/slowbytes/", {"--speed-time", "2"}, 2,
         "weniger als 1000 Bytes je Sekunde, 2 Sekunden lang", {}},
        {"too slow over HTTPS too", Https, "/slowbytes/", {"--ca-file", ca, "--speed-time", "2"}, 2,
         "weniger als 1000 Bytes je Sekunde, 2 Sekunden lang", {}},
        {"fast enough but without end: the time limit", Http, "/trickle/", {"--max-time", "2"}, 2,
         "länger als die erlaubten 2 Sekunden", {}},
        {"a reset in the body", Http, "/reset/", {}, 2, "brach vor dem Ende", {}},
        {"HTTPS with an untrusted certificate", Https, "/ok/", {}, 2,
         "Dem Zertifikat des Servers 127.0.0.1 wird nicht vertraut", {}},
        {"HTTPS with the CA trusted", Https, "/ok/", {"--ca-file", ca}, 0, "", small},
        {"HTTPS, redirected and gzip", Https, "/r302/", {"--ca-file", ca}, 0, "", small},
        {"HTTPS never redirects down to HTTP", Https, "/downgrade/", {"--ca-file", ca}, 2,
         "unverschlüsselte Adresse", {}},
        {"a CA file without a certificate", Https, "/ok/", {"--ca-file", env->serverKey}, 2,
         "enthält kein lesbares Zertifikat", {}},
        {"a CA file that is a device", Https, "/ok/", {"--ca-file", "/dev/zero"}, 2,
         "/dev/zero lässt sich nicht lesen: ein Gerät", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rows share a folder, and a successful row has just replaced the file, so the earlier
        // one is written again for each row.
        writeEarlier();
        const QString url = c.scheme == Http ? httpUrl() : httpsUrl();
        // The time comes last, as the positional argument, after the options of the row.
        const ToolRun r = runTool(base(url) + QStringList{"--path", c.path} + c.extra + QStringList{"24011512"},
                                  data.path());
        EXPECT_FALSE(r.killed) << "ran " << r.seconds << " s";
        // Below the 20 seconds at which runTool kills, so a run that is slow but does end is
        // reported with its real duration.
        EXPECT_LT(r.seconds, 10.0);
        // About 15 MB normally, about 115 MB with AddressSanitizer; an unbounded buffer would
        // reach gigabytes within the seconds these servers keep sending.
        EXPECT_LT(r.maxRssKb, 200 * 1024) << "memory";
        EXPECT_EQ(r.exitCode, c.exit) << r.err.toStdString();
        // A success row has an empty message, which any text contains; that its stderr is empty is
        // checked below. Both sides are decoded as UTF-8 because the German pieces contain
        // umlauts.
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        const QByteArray file = readAll(target());
        if (c.exit == 0) {
            // Stdout has to be exactly the path of the stored file and a newline, so that a script
            // can use it directly.
            EXPECT_EQ(r.out, (target() + "\n").toUtf8());
            EXPECT_TRUE(r.err.isEmpty()) << "no progress without a terminal: " << r.err.toStdString();
            if (c.storedSize >= 0)
                EXPECT_EQ(file.size(), c.storedSize);
            else
                EXPECT_TRUE(file == c.stored) << file.size() << " bytes stored";
        } else {
            EXPECT_TRUE(r.out.isEmpty());
            // EXPECT_TRUE on the comparison prints just the size on failure, not the whole content
            // as EXPECT_EQ would.
            EXPECT_TRUE(file == kEarlier) << "the earlier file changed: " << file.size() << " bytes";
            // The sentence that the file stays unchanged is required except with exit status 4, in
            // rows that keep an incomplete file, and in rows whose description contains "CA file".
            // That last test reads the why text, so rewording such a row changes what is checked.
            EXPECT_TRUE(r.err.contains("bleibt unverändert") || c.exit == 4 || QString(c.why).contains("CA file")
                    || !c.kept.isEmpty())
                << r.err.toStdString();
        }
        if (c.kept.isEmpty()) {
            EXPECT_EQ(entries(), QStringList{"24011512_syn.wmo"});
        } else {
            // entryList sorts by name, which puts the shorter name first.
            EXPECT_EQ(entries(), (QStringList{"24011512_syn.wmo", "24011512_syn.wmo.incomplete"}));
            EXPECT_TRUE(readAll(target() + ".incomplete") == c.kept);
            // Otherwise the next row would find this file and fail its check of the folder.
            QFile::remove(target() + ".incomplete");
        }
    }
}

TEST_F(FetchTool, AsksForGzip)
{
    // Earlier tests wrote to the same log. Without this, the first header found below could belong
    // to one of their requests.
    QFile::remove(env->log);
    const ToolRun r = runTool(base(httpUrl()) + QStringList{"--path", "/gzip/", "24011512"}, data.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Header names are not case sensitive, so the log is lowered before the search.
    const QByteArray log = readAll(env->log).toLower();
    const qsizetype at = log.indexOf("accept-encoding:");
    ASSERT_GE(at, 0) << log.toStdString();
    // Only the rest of this one header line is searched: with the header at 40 and the line end at
    // 70, 30 bytes are taken. The path /gzip/ in the request line therefore cannot satisfy the
    // check.
    EXPECT_TRUE(log.mid(at, log.indexOf("\r\n", at) - at).contains("gzip")) << log.toStdString();
}

// The chunked transfer announces no total length, so the tool has to join the pieces and recognise
// the end by the last chunk. A server of its own is needed because the shared ones serve the small
// file.
TEST_F(FetchTool, ABigFileArrivesWhole)
{
    TestServer big(kBig, data.filePath("big.log"));
    ASSERT_NE(big.port, 0);
    const ToolRun r = runTool(base("http://127.0.0.1:" + QString::number(big.port))
                                  + QStringList{"--path", "/chunked/", "24011512"},
                              data.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(readAll(target()) == readAll(kBig));
}

TEST_F(FetchTool, ThroughTinyproxyOverHttpAndHttps)
{
    // A machine without a working tinyproxy skips this test and does not fail it.
    if (env->proxy->port == 0)
        GTEST_SKIP() << "tinyproxy could not be started";
    const QString proxy = "127.0.0.1:" + QString::number(env->proxy->port);
    for (const QString& url : {httpUrl(), httpsUrl()}) {
        SCOPED_TRACE(url.toStdString());
        // Both rounds expect the same bytes, so a file left from the HTTP round would hide a
        // failure of the HTTPS round.
        QFile::remove(target());
        const ToolRun r = runTool(base(url) + QStringList{"--path", "/ok/", "--proxy", proxy, "--ca-file",
                                                          env->caFile, "24011512"},
                                  data.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(readAll(target()) == readAll(kSmall));
    }
}

TEST_F(FetchTool, SettingsFileGivesTheDefaults)
{
    // Address, folder, name pattern and CA file from the settings file alone.
    const QString ini = data.filePath("own.ini");
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    // The folder "daten" is not created by the test, so the tool has to make it. For 24011512 the
    // pattern asks the server for 24011512.syn, while the local name stays 24011512_syn.wmo; the
    // two checks below tell these names apart.
    f.write(("[Local]\r\nLocalPath=" + data.filePath("daten") + "\r\nLanguage=en\r\n[Remote]\r\nRemoteURL=" + httpsUrl()
             + "\r\nRemotePath=/ok/\r\nRemoteName={YY}{MM}{DD}{HH}.syn\r\nCAFile=" + env->caFile + "\r\n")
                .toUtf8());
    f.close();
    // The request line looked for below must come from this run.
    QFile::remove(env->log);
    const ToolRun r = runTool({"--settings", ini, "24011512"}, data.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString stored = data.filePath("daten/24011512_syn.wmo");
    EXPECT_EQ(r.out, (stored + "\n").toUtf8());
    EXPECT_TRUE(readAll(stored) == readAll(kSmall));
    EXPECT_TRUE(readAll(env->log).contains("GET /ok/24011512.syn HTTP/1.1")) << readAll(env->log).toStdString();

    // The language of the settings file is the language of the messages.
    const ToolRun missing = runTool({"--settings", ini, "--path", "/notfound/", "24011512"}, data.path());
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_TRUE(missing.err.contains("The server has no reports of this date and time"))
        << missing.err.toStdString();
}

TEST_F(FetchTool, ASymlinkAtTheOldTemporaryNameIsNotFollowed)
{
    const QString victim = data.filePath("victim.txt");
    QFile v(victim);
    v.open(QIODevice::WriteOnly);
    v.write("keep me");
    v.close();
    // Creates the symbolic link target().part that points to victim.txt. A tool that opened this
    // name for writing would overwrite the victim through the link.
    ASSERT_TRUE(QFile::link(victim, target() + ".part"));
    const ToolRun r = runTool(base(httpUrl()) + QStringList{"--path", "/ok/", "24011512"}, data.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(victim), "keep me");
    EXPECT_TRUE(readAll(target()) == readAll(kSmall));
}

TEST_F(FetchTool, NoConnectionNamesTheHost)
{
    writeEarlier();
    // The test needs a port without a listener at the moment the tool connects, so that the
    // connection is refused at once.
    const ToolRun r = runTool(base("http://127.0.0.1:" + QString::number(freePort()))
                                  + QStringList{"--path", "/ok/", "24011512"},
                              data.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Die Übertragung von 127.0.0.1 ist fehlgeschlagen")) << r.err.toStdString();
    EXPECT_TRUE(readAll(target()) == kEarlier);
}

TEST_F(FetchTool, UsageAndTime)
{
    // An empty piece of text is contained in any output, so "" means that this stream is not
    // checked.
    struct Case {
        const char* why;
        QStringList args;
        int exit;
        const char* out;  // a piece of stdout
        const char* err;  // a piece of stderr
    };
    // "xcludes" leaves out the first letter, so it matches the word with a capital or a small one.
    const Case cases[] = {
        {"help", {"--help"}, 0, "--max-size", ""},
        {"version", {"--version"}, 0, "brisowell-fetch 2.0.25", ""},
        {"no time", {"--settings", env->settings}, 2, "", "YYMMDDHH or --latest"},
        {"a time and --latest", {"--settings", env->settings, "--latest", "24011512"}, 2, "", "xcludes"},
        {"month 13", {"--settings", env->settings, "24131512"}, 2, "", "kein Beobachtungstermin"},
        {"a bad proxy", {"--settings", env->settings, "--proxy", "nohost", "24011512"}, 2, "", "HOST:PORT"},
        {"a bad address", {"--settings", env->settings, "--url", "ftp://x", "24011512"}, 2, "",
         "nicht verwendbar: ftp://x"},
        {"a bad name pattern", {"--settings", env->settings, "--name", "a b", "24011512"}, 2, "",
         "Namensmuster a b"},
        {"a missing settings file", {"--settings", "/nonexistent/x.ini", "24011512"}, 2, "",
         "Diese Einstellungsdatei gibt es nicht"},
        {"timeout zero", {"--settings", env->settings, "--timeout", "0", "24011512"}, 2, "", "--timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun r = runTool(c.args, data.path());
        EXPECT_EQ(r.exitCode, c.exit) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    }

    // --latest asks for the most recent main synoptic hour.
    const ToolRun latest = runTool(base(httpUrl()) + QStringList{"--path", "/ok/", "--latest"}, data.path());
    ASSERT_EQ(latest.exitCode, 0) << latest.err.toStdString();
    // The expected name is worked out from the current time with the program's own functions, as
    // no fixed name could match --latest.
    const brisowell::ObservationTexts t =
        brisowell::ObservationTextsOf(brisowell::LatestMainHour(brisowell::DateTime{std::time(nullptr)}));
    const QString name = QString::fromStdString(brisowell::FetchFileName(t.year, t.month, t.day, t.hour));
    EXPECT_TRUE(latest.out.endsWith(("/" + name + "\n").toUtf8())) << latest.out.toStdString();
}

TEST_F(FetchTool, EveryMessageIsInTheLanguageOfLang)
{
    // --lang decides over the settings' Language (German here), for the tool's own messages,
    // the settings' and files' faults and the transfer's messages alike.
    const QString blocker = data.filePath("blocker");
    QFile plain(blocker);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // a plain file where a folder would be made
    plain.close();
    const QString huge = data.filePath("huge.ini");
    QFile tooLarge(huge);
    ASSERT_TRUE(tooLarge.open(QIODevice::WriteOnly));
    // 65 << 20 is 68157440 bytes, one megabyte above the 64 MB that the message for such a file
    // names.
    ASSERT_TRUE(tooLarge.resize(65 << 20)); // sparse: above the settings file's cap without using the disk
    tooLarge.close();
    const QStringList settings{"--settings", env->settings};
    const QString refused = "http://127.0.0.1:" + QString::number(freePort());
    struct Case {
        const char* why;
        QStringList args;
        int exit;
    };
    // Each row has to end in an error, because the language is judged from the message on stderr.
    const Case cases[] = {
        {"a time that is none", settings + QStringList{"24131512"}, 2},
        {"a proxy without a port", settings + QStringList{"--proxy", "nohost", "24011512"}, 2},
        {"a missing settings file", {"--settings", "/nonexistent/x.ini", "24011512"}, 2},
        {"a folder that cannot be made", settings + QStringList{"--dir", blocker + "/sub", "24011512"}, 2},
        {"a settings file that cannot be read", {"--settings", huge, "24011512"}, 2},
        {"the archive has no such file", base(httpUrl()) + QStringList{"--path", "/notfound/", "24011512"}, 4},
        {"the server takes no connection", base(refused) + QStringList{"--path", "/ok/", "24011512"}, 2},
    };
    for (const Case& c : cases) {
        for (const char* language : {"de", "en"}) {
            SCOPED_TRACE(std::string(c.why) + ", " + language);
            // The settings used here say German, so the "en" round is the one that shows --lang
            // winning over them.
            const ToolRun r = runTool(QStringList{"--lang", language} + c.args, data.path());
            EXPECT_EQ(r.exitCode, c.exit) << r.err.toStdString();
            EXPECT_TRUE(r.err.startsWith("brisowell-fetch: ")) << r.err.toStdString();
            // LanguageFault has to return an empty string, which is read here as no fault found;
            // otherwise its text appears in the failure.
            EXPECT_EQ(brisowell::testing::LanguageFault(r.err.toStdString(), language), "") << r.err.toStdString();
        }
    }
}

TEST_F(FetchTool, SettingsAndFilesThatCannotBeUsed)
{
    const QString fifo = data.filePath("ca.fifo");
    // Opening a FIFO for reading blocks until a writer opens it, and nobody does here. A tool that
    // simply opened it would hang until runTool kills it after 10 seconds.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = data.filePath("huge.ini");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Remote]\r\n");
        ASSERT_TRUE(f.resize(65 << 20)); // sparse: above the settings file's cap without using the disk
    }
    // Writes a settings file and returns its path. [Remote] is the last section, so the added
    // lines belong to it. The rows of the table are all built before the first run, so each call
    // needs its own file name or a later row would overwrite the settings of an earlier one.
    auto settingsWith = [this](const QString& name, const QByteArray& remote) {
        const QString path = data.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("[Local]\r\nLanguage=de\r\n[Remote]\r\nUseProxy=0\r\n" + remote);
        return path;
    };
    struct Case {
        const char* why;
        QStringList args;
        const char* message;
    };
    const QString url = httpUrl();
    // 2147484 seconds are 2147484000 milliseconds, 353 more than a signed 32-bit integer holds,
    // and 2147483 would still fit. Other rows lie just outside a range: 1000 is below the smallest
    // size of 1024 bytes, 3601 above the longest timeout of 3600 seconds. "%2e" is an encoded dot,
    // so the name pattern begins with "../../".
    const Case cases[] = {
        {"a timeout that would overflow the timer",
         {"--settings", settingsWith("t1.ini", "Timeout=2147484\r\n"), "--url", url}, "Timeout=2147484"},
        {"a timeout as a fraction", {"--settings", settingsWith("t2.ini", "Timeout=1e12\r\n"), "--url", url},
         "Timeout=1e12 ist nicht verwendbar: erlaubt ist eine ganze Zahl von 1 bis 3600"},
        {"a size as a fraction", {"--settings", settingsWith("t3.ini", "MaxSize=1e3\r\n"), "--url", url},
         "MaxSize=1e3"},
        {"a size below a kilobyte", {"--settings", settingsWith("t4.ini", "MaxSize=1000\r\n"), "--url", url},
         "von 1024 bis 1073741824"},
        {"a time limit of none", {"--settings", settingsWith("t5.ini", "MaxTime=0\r\n"), "--url", url}, "MaxTime=0"},
        {"a settings file over its cap is no fallback to the defaults", {"--settings", huge}, "höchstens 64 MB"},
        {"a CA file that is a FIFO does not wait for a writer",
         {"--settings", settingsWith("t6.ini", "CAFile=" + fifo.toUtf8() + "\r\n"), "--url", url},
         "eine Pipe (FIFO)"},
        {"percent-encoded dots climb out of the folder",
         {"--settings", env->settings, "--url", url, "--name", "%2e%2e/%2E%2e/{YY}{MM}{DD}{HH}_syn.wmo"},
         "Namensmuster"},
        {"an option out of range", {"--settings", env->settings, "--timeout", "3601"}, "--timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Deleted before the run so that its absence afterwards shows that no request reached the
        // server.
        QFile::remove(env->log);
        writeEarlier();
        const ToolRun r = runTool(c.args + QStringList{"--dir", data.path(), "--path", "/ok/", "24011512"}, data.path(), 10);
        EXPECT_FALSE(r.killed);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(readAll(target()) == kEarlier);
        EXPECT_FALSE(QFile::exists(env->log)) << "nothing is asked for";
    }
    // An option replaces a bad setting of its own key.
    const ToolRun fixed = runTool({"--settings", settingsWith("t7.ini", "Timeout=1e12\r\n"), "--url", url, "--timeout",
                                   "5", "--dir", data.path(), "--path", "/ok/", "24011512"},
                                  data.path());
    EXPECT_EQ(fixed.exitCode, 0) << fixed.err.toStdString();
}

TEST_F(FetchTool, AFailedWriteSaysWhyAndKeepsTheEarlierFile)
{
    // A file size limit makes every write past it fail as a full disk would, with the
    // system's own description. The signal is ignored, so the write returns the error.
    writeEarlier();
    TestServer big(kBig, QString()); // no request log: it would meet the limit too
    ASSERT_NE(big.port, 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    // An ignored signal stays ignored in a started program, so this reaches the tool. With the
    // default action SIGXFSZ would end it before it could report anything.
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard limit is kept, so the old value can be set again
    // without privileges. The server was started before this and does not inherit the limit. The
    // tool's captured output does fall under it and has to stay within 1000 bytes.
    rlimit small{1000, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small); // inherited by the tool; this test writes nothing meanwhile
    const ToolRun r = runTool(base("http://127.0.0.1:" + QString::number(big.port)) + QStringList{"--path", "/ok/", "24011512"},
                              data.path());
    // Limit and signal are restored before the first check. No ASSERT may be placed between
    // setting and restoring them, as its early return would leave the limit in force for the tests
    // that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Datei zu groß")) << r.err.toStdString();
    EXPECT_TRUE(readAll(target()) == kEarlier);
    EXPECT_EQ(entries(), QStringList{"24011512_syn.wmo"});
}

TEST_F(FetchTool, AProxyRefusingWithAnEndlessBody)
{
    // The test server as the proxy: it answers every request, CONNECT included, with 407 and
    // a body without end.
    TestServer proxy(kSmall, QString(), {"--mode", "s407endless"});
    ASSERT_NE(proxy.port, 0);
    // No server is needed at port 1, because the proxy refuses before anything is passed on. The
    // first address tests the refusal of a plain request, the second that of the CONNECT which
    // opens an HTTPS tunnel.
    for (const QString& url : {QString("http://127.0.0.1:1"), QString("https://127.0.0.1:1")}) {
        SCOPED_TRACE(url.toStdString());
        writeEarlier();
        const ToolRun r = runTool(base(url) + QStringList{"--path", "/ok/", "--proxy",
                                                          "127.0.0.1:" + QString::number(proxy.port), "24011512"},
                                  data.path());
        EXPECT_FALSE(r.killed);
        EXPECT_LT(r.seconds, 10.0);
        EXPECT_LT(r.maxRssKb, 200 * 1024);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("407 Proxy Authentication Required")) << r.err.toStdString();
        EXPECT_TRUE(readAll(target()) == kEarlier);
    }
}

TEST_F(FetchTool, ALinkAtTheFinalNameIsFollowed)
{
    // The linked file lies in a second folder, so the last check can show that nothing else was
    // left beside it either.
    QTemporaryDir elsewhere;
    const QString kept = elsewhere.filePath("kept.wmo");
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kEarlier);
    f.close();
    ASSERT_TRUE(QFile::link(kept, target()));
    const ToolRun r = runTool(base(httpUrl()) + QStringList{"--path", "/ok/", "24011512"}, data.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Renaming a finished file onto the link's own name would replace the link by a plain file and
    // leave kept.wmo with the earlier bytes; this check and the next exclude that.
    EXPECT_TRUE(QFileInfo(target()).isSymLink());
    EXPECT_TRUE(readAll(kept) == readAll(kSmall));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.wmo"});
}

TEST_F(FetchTool, ABufrFileKeepsItsKindInTheLocalName)
{
    // The German service's collections end in ".bin": the local name keeps the kind, the
    // body check takes the BUFR bytes, and a name without a BUFR extension stays a .wmo name.
    const QString bufr = QStringLiteral(BRISOWELL_FIXTURES "/bufr/syn_new.bufr");
    TestServer server(bufr, data.filePath("bufr.log"));
    const QString url = "http://127.0.0.1:" + QString::number(server.port);
    struct Case {
        const char* why;
        QString name;
        QString local;
    };
    // The name pattern forms the name asked for, and its extension decides the local one: 24011512
    // is requested as 2024011512.bin and stored as 24011512_syn.bin, and .BUFR becomes .bufr in
    // small letters.
    const std::vector<Case> cases = {
        {"the service's extension", "{YYYY}{MM}{DD}{HH}.bin", "24011512_syn.bin"},
        {"any case", "{YY}{MM}{DD}{HH}.BUFR", "24011512_syn.bufr"},
        {"no BUFR extension: the bulletin name, the bytes decide", "{YY}{MM}{DD}{HH}.dat", "24011512_syn.wmo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun r = runTool(QStringList{"--settings", env->settings, "--url", url, "--path", "/ok/", "--name",
                                              c.name, "--dir", data.path(), "24011512"},
                                  data.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Stdout has to name the file with the extension the tool chose, not the name that was
        // requested.
        EXPECT_EQ(r.out, (data.filePath(c.local) + "\n").toUtf8());
        EXPECT_TRUE(readAll(data.filePath(c.local)) == readAll(bufr));
        QFile::remove(data.filePath(c.local));
    }
}
