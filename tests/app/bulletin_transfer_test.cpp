/*
 * Replaces an existing bulletin by an HTTP download from a loopback server, once with room enough
 * and once under a file size limit that breaks the write off, then compares the transfer's verdict
 * with the bytes on disk. The server has no thread of its own: it answers only while the test's
 * wait runs the event loop.
 */
#include "app/bulletin_transfer.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

using namespace brisowell;
using namespace brisowell::app;

namespace {

// Serves one fixed response to every connection on 127.0.0.1, then closes.
class OneResponseServer {
public:
    explicit OneResponseServer(QByteArray response) : m_response(std::move(response))
    {
        // No port is given, so the system picks a free one, which port() reports.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write(m_response);
                    // Closes only after the queued bytes are sent, so a large response is not cut
                    // short.
                    s->disconnectFromHost();
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QByteArray m_response;
};

// Files of this process may grow to `bytes` only while it lives, as on a full disk: a write
// beyond fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Ignored before the limit drops, because the signal's default action would kill the test
        // process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
        // without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A file that cannot be opened reads as empty, which matches neither expected content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The old bulletin stays whole when the new one cannot be written completely; with room
// enough the new one takes its place.
TEST(BulletinTransfer, WriteFailingPartWayKeepsTheOldBulletin)
{
    const QByteArray oldBulletin = "\x01\r\r\n001\r\r\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n"
                                   "10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n\x03";
    QByteArray body;
    // Whole 57-byte lines are added until 524288 is reached: 9199 lines, 524343 bytes, about eight
    // times the 64 KB limit.
    while (body.size() < 512 * 1024)
        body += "10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n";
    OneResponseServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);

    const struct {
        const char* name;
        std::optional<rlim_t> fileSizeLimit;
        bool replaced;
    } cases[] = {
        {"room enough", std::nullopt, true},
        {"disk full after 64 KB", 64 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // The inner block closes the old file, so its content is flushed before the transfer
        // starts.
        const QString path = dir.filePath("24011512_syn.wmo");
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(oldBulletin);
        }

        bool replaced = false;
        {
            // Declared before the transfer, so it is destroyed after it and the limit also covers
            // the transfer's own cleanup.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit)
                limit.emplace(*c.fileSizeLimit);
            BulletinTransfer transfer;
            bool ended = false;
            QObject::connect(&transfer, &BulletinTransfer::closed, [&] { ended = true; });
            // Either signal ends the wait; finish() then tells whether the file was replaced.
            QObject::connect(&transfer, &BulletinTransfer::failed, [&] { ended = true; });
            ConnectionTarget target;
            target.ConnectHost = "127.0.0.1";
            target.port = server.port();
            target.RequestTarget = "/24011512_syn.wmo";
            target.hostHeader = "127.0.0.1";
            QString error;
            ASSERT_TRUE(transfer.start(target, path, &error)) << error.toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
            replaced = transfer.finish();
        }
        EXPECT_EQ(replaced, c.replaced);
        const QByteArray stored = readAll(path);
        EXPECT_TRUE(stored == (c.replaced ? body : oldBulletin)) << stored.size() << " bytes stored";
        EXPECT_FALSE(QFile::exists(path + ".part"));
    }
}
