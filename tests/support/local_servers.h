#pragma once

// Peers for the download tests, each a separate process on 127.0.0.1 started for one test
// and killed at its end: the Python test server (tests/support/http_test_server.py) and
// tinyproxy. Needs BRISOWELL_TEST_SUPPORT, the folder of the server script.

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace brisowell::testing {

// A port on 127.0.0.1 that was free a moment ago: nothing listens there until someone binds it.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The test server serving file; its requests go to log. extra adds options such as
// {"--mode", "drip"} or the TLS certificate and key. port stays 0 if it did not start.
struct TestServer {
    QProcess process;
    quint16 port = 0;
    QString log;

    TestServer(const QString& file, const QString& logPath, const QStringList& extra = {})
        : log(logPath)
    {
        const QString script = QStringLiteral(BRISOWELL_TEST_SUPPORT) + "/http_test_server.py";
        process.start("python3", QStringList{script, "--file", file, "--log", logPath} + extra);
        if (process.waitForReadyRead(10000))
            port = static_cast<quint16>(process.readLine().trimmed().toUInt());
    }
    ~TestServer()
    {
        process.kill();
        process.waitForFinished(3000);
    }
};

// tinyproxy with its configuration in folder; port stays 0 if it does not accept connections.
struct TinyProxy {
    QProcess process;
    quint16 port = 0;

    explicit TinyProxy(const QString& folder)
    {
        const quint16 wanted = freePort();
        const QString conf = folder + "/tinyproxy.conf";
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly))
            return;
        // No ConnectPort line: CONNECT to any port, as an HTTPS test server's is random.
        f.write("Port " + QByteArray::number(wanted)
                + "\nListen 127.0.0.1\nTimeout 30\nAllow 127.0.0.1\nMaxClients 10\nLogLevel Error\n");
        f.close();
        process.start("tinyproxy", {"-d", "-c", conf});
        if (!process.waitForStarted(5000))
            return;
        for (int i = 0; i < 50; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, wanted);
            if (probe.waitForConnected(100)) {
                port = wanted;
                return;
            }
            QThread::msleep(50);
        }
    }
    ~TinyProxy()
    {
        process.kill();
        process.waitForFinished(3000);
    }
};

} // namespace brisowell::testing
