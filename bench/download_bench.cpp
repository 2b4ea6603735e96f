// Downloads a large bulletin file from a local test server with the program's transfer
// code and, in the same run, with curl, over HTTP and over HTTPS (a throw-away CA made with
// openssl, trusted by both); reports the rates. The program should reach at least half of
// curl's rate.
#include "core/common/input_file.h"
#include "transfer/bulletin_transfer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace brisowell;

// True only if the program ended within 60 seconds with exit code 0; one that cannot be started
// also gives false.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// Both servers serve one payload from `dir`. `dir` is declared first and so destroyed last: the
// folder is removed only after the destructor body has stopped the processes that use it.
struct Servers {
    QTemporaryDir dir;
    QString file, caFile;
    QProcess http, https;
    quint16 httpPort = 0, httpsPort = 0;
    qint64 size = 0;

    // Takes the first line the script prints as its port. No output within 10 seconds, or a line
    // that is no number, gives 0, which the benchmarks read as "not started".
    static quint16 start(QProcess& process, const QStringList& args)
    {
        process.start("python3", args);
        return process.waitForReadyRead(10000) ? static_cast<quint16>(process.readLine().trimmed().toUInt()) : 0;
    }

    Servers()
    {
        // 64 MB of real bulletins, so the rate and not the connection set-up is measured.
        QFile big(BRISOWELL_BIG_BULLETIN);
        big.open(QIODevice::ReadOnly);
        const QByteArray sample = big.readAll();
        file = dir.filePath("payload.wmo");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        // Whole copies of the sample are appended until the limit is reached, so the payload can
        // exceed 64 MiB: a 5 MiB sample is written 13 times and gives 65 MiB. Hence `size` is read
        // back from the file.
        while (out.size() < 64LL * 1024 * 1024)
            out.write(sample);
        size = out.size();
        out.close();
        const QString d = dir.path();
        caFile = d + "/ca.pem";
        QFile ext(d + "/ext.cnf");
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        ext.close();
        // Each step needs the files of the one before: the CA, then the server's key and request,
        // then the signing. If one fails, `httpsPort` stays 0 and only the HTTPS benchmarks are
        // skipped.
        const bool tls =
            run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out", caFile,
                            "-days", "2", "-subj", "/CN=Brisowell bench CA"})
            && run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/server.key", "-out",
                               d + "/server.csr", "-subj", "/CN=127.0.0.1"})
            && run("openssl", {"x509", "-req", "-in", d + "/server.csr", "-CA", caFile, "-CAkey", d + "/ca.key",
                               "-CAcreateserial", "-out", d + "/server.pem", "-days", "2", "-extfile", d + "/ext.cnf"});
        const QString script = BRISOWELL_TEST_SUPPORT "/http_test_server.py";
        httpPort = start(http, {script, "--mode", "ok", "--file", file});
        if (tls)
            httpsPort = start(https, {script, "--mode", "ok", "--file", file, "--tls-cert", d + "/server.pem",
                                      "--tls-key", d + "/server.key"});
    }
    ~Servers()
    {
        for (QProcess* p : {&http, &https}) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    QString url(bool tls) const
    {
        return QString(tls ? "https" : "http") + "://127.0.0.1:" + QString::number(tls ? httpsPort : httpPort)
               + "/syn/payload.wmo";
    }
};

// Set in main before the benchmarks run; they use it without a null check.
Servers* g_servers = nullptr;

void BM_ProgramTransfer(benchmark::State& st, bool tls)
{
    Servers& s = *g_servers;
    if (!(tls ? s.httpsPort : s.httpPort)) {
        st.SkipWithError("test server did not start");
        return;
    }
    transfer::TransferRequest request;
    request.url = s.url(tls).toStdString();
    request.localPath = s.dir.filePath("program.wmo").toStdString();
    // 1 GiB, far above the 64 MiB the payload aims at.
    request.maxBytes = 1LL << 30;
    // The request takes the PEM text itself, while curl is given the path of the same file.
    if (tls)
        request.extraCaPem = brisowell::readWholeFile(s.caFile.toStdString(), brisowell::InputKind::Certificates);
    for (auto _ : st) {
        transfer::BulletinTransfer transfer;
        QEventLoop loop;
        TransferReport report;
        // Connected before the start so that the end of the transfer is not missed; with `loop` as
        // context, the connection ends with this iteration's locals.
        QObject::connect(&transfer, &transfer::BulletinTransfer::finished, &loop, [&](const TransferReport& r) {
            report = r;
            loop.quit();
        });
        // A true result means failure here; the event loop is then not entered, as nothing would
        // end it.
        if (transfer.start(request)) {
            st.SkipWithError("the transfer could not open the local file");
            break;
        }
        loop.exec();
        // The byte count is compared too, so a shortened download does not pass as a fast one.
        if (report.outcome != TransferOutcome::Stored || report.received != s.size)
            st.SkipWithError("the transfer did not store the whole file");
    }
    st.SetBytesProcessed(st.iterations() * s.size);
}

void BM_Curl(benchmark::State& st, bool tls)
{
    Servers& s = *g_servers;
    if (!(tls ? s.httpsPort : s.httpPort)) {
        st.SkipWithError("test server did not start");
        return;
    }
    // `-f` turns an HTTP error status into a non-zero exit code, which the check below relies on.
    QStringList args{"-s", "-f", "-o", s.dir.filePath("curl.wmo"), s.url(tls)};
    if (tls)
        args << "--cacert" << s.caFile;
    // The start of the curl process is part of the measured time.
    for (auto _ : st) {
        QProcess curl;
        curl.start("curl", args);
        curl.waitForFinished(60000);
        if (curl.exitCode() != 0)
            st.SkipWithError("curl failed");
    }
    st.SetBytesProcessed(st.iterations() * s.size);
}

// Real time, because the servers and curl work in other processes, whose CPU time would not be
// counted here.
BENCHMARK_CAPTURE(BM_ProgramTransfer, http, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_Curl, http, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_ProgramTransfer, https, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_Curl, https, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Made after the application object and deleted before it goes, since the servers are QProcess
    // objects.
    g_servers = new Servers;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_servers;
    return 0;
}
