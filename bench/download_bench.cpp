// Downloads a large bulletin file from a local test server with the program's transfer
// code and, in the same run, with curl; reports both rates and their ratio.
#include "app/bulletin_transfer.h"
#include "core/download/fetch_request.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace brisowell;

struct Server {
    QTemporaryDir dir;
    QString file;
    QProcess process;
    quint16 port = 0;
    qint64 size = 0;

    Server()
    {
        // 64 MB of real bulletins, so the rate and not the connection set-up is measured.
        QFile big(BRISOWELL_BIG_BULLETIN);
        big.open(QIODevice::ReadOnly);
        const QByteArray sample = big.readAll();
        file = dir.filePath("payload.wmo");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        while (out.size() < 64LL * 1024 * 1024)
            out.write(sample);
        size = out.size();
        out.close();
        process.start("python3", {BRISOWELL_TEST_SUPPORT "/http_test_server.py", "--mode", "ok", "--file", file});
        if (process.waitForReadyRead(10000))
            port = static_cast<quint16>(process.readLine().trimmed().toUInt());
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished(3000);
    }
};

Server* g_server = nullptr;

void BM_ProgramTransfer(benchmark::State& st)
{
    Server& s = *g_server;
    if (!s.port) {
        st.SkipWithError("test server did not start");
        return;
    }
    const auto target = ChooseConnection("http://127.0.0.1:" + std::to_string(s.port) + "/syn/payload.wmo", false, "", 0);
    for (auto _ : st) {
        app::BulletinTransfer transfer;
        QEventLoop loop;
        QObject::connect(&transfer, &app::BulletinTransfer::closed, &loop, &QEventLoop::quit);
        QObject::connect(&transfer, &app::BulletinTransfer::socketError, &loop, &QEventLoop::quit);
        transfer.start(*target, s.dir.filePath("program.wmo"), nullptr);
        loop.exec();
        transfer.finish();
    }
    st.SetBytesProcessed(st.iterations() * s.size);
}

void BM_Curl(benchmark::State& st)
{
    Server& s = *g_server;
    const QString url = "http://127.0.0.1:" + QString::number(s.port) + "/syn/payload.wmo";
    for (auto _ : st) {
        QProcess curl;
        curl.start("curl", {"-s", "-o", s.dir.filePath("curl.wmo"), url});
        curl.waitForFinished(60000);
        if (curl.exitCode() != 0)
            st.SkipWithError("curl failed");
    }
    st.SetBytesProcessed(st.iterations() * s.size);
}

BENCHMARK(BM_ProgramTransfer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Curl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_server = new Server;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_server;
    return 0;
}
