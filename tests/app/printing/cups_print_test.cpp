// Printing through a real CUPS queue with the cups-pdf driver: the queue writes what it
// receives as a PDF file, which is read back. Needs root (to start the scheduler and add
// queues) and the Debian packages cups and printer-driver-cups-pdf; skipped otherwise.
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/printing/frm_print.h"
#include "app/printing/printer_system.h"
#include "core/build_info.h"
#include "print_test_support.h"
#include "recording_messages.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

using namespace brisowell;
using namespace brisowell::app;
using namespace brisowell::testing;

namespace {

const QString kQueue = QStringLiteral("BrisowellPDF");

// Gone, or a zombie that nobody reaps (a container's first process may not).
bool processGone(pid_t pid)
{
    if (kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const int close = fields.lastIndexOf(')');
    return close >= 0 && fields.mid(close + 2, 1) == "Z";
}

bool schedulerRunning()
{
    const ProcessResult status = runProcess("lpstat", {"-r"}, 10000);
    return status.exitCode == 0 && status.out.contains("scheduler is running");
}

// Waits up to `limitMs` for `done`, letting events through.
template <typename Done>
bool waitFor(Done done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QTest::qWait(200);
    }
    return true;
}

// The folders cups-pdf writes into: its "Out" setting with ${HOME} and ${USER} of the
// job's user (this process's), and the folder for anonymous jobs.
QStringList cupsPdfFolders()
{
    const passwd* user = getpwuid(geteuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    QStringList folders = {"/var/spool/cups-pdf/ANONYMOUS", home + "/PDF", "/var/spool/cups-pdf/" + name};
    QFile conf("/etc/cups/cups-pdf.conf");
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(conf.readAll()).split('\n')) {
            const QStringList parts = line.trimmed().split(QRegularExpression("\\s+"));
            if (parts.size() == 2 && (parts[0] == "Out" || parts[0] == "AnonDirName")) {
                QString folder = parts[1];
                folder.replace("${HOME}", home).replace("${USER}", name);
                folders.prepend(folder);
            }
        }
    }
    folders.removeDuplicates();
    return folders;
}

QSet<QString> pdfFilesIn(const QStringList& folders)
{
    QSet<QString> files;
    for (const QString& folder : folders)
        for (QDirIterator it(folder, {"*.pdf"}, QDir::Files); it.hasNext();)
            files.insert(it.next());
    return files;
}

// The scheduler (started here when it was not running) and the test queue; both are
// taken down again at the end.
class CupsQueue {
public:
    QString skipReason;

    CupsQueue()
    {
        if (geteuid() != 0) {
            skipReason = "needs root to start the CUPS scheduler and to add a print queue";
            return;
        }
        const QStringList ppds = QDir("/usr/share/ppd/cups-pdf").entryList({"CUPS-PDF*.ppd"}, QDir::Files);
        if (!QFileInfo::exists("/usr/sbin/cupsd") || !QFileInfo::exists("/usr/lib/cups/backend/cups-pdf")
            || ppds.isEmpty()) {
            skipReason = "CUPS with the cups-pdf driver is not installed (Debian packages cups and "
                         "printer-driver-cups-pdf, installed by scripts/install-deps.sh)";
            return;
        }
        if (!schedulerRunning()) {
            const ProcessResult start = runProcess("/usr/sbin/cupsd", {}, 15000);
            if (start.exitCode != 0 || !waitFor(schedulerRunning, 15000)) {
                skipReason = "the CUPS scheduler could not be started here (cupsd: exit " +
                             QString::number(start.exitCode) + " " + start.err.trimmed() + ")";
                return;
            }
            QFile pidFile("/run/cups/cupsd.pid");
            if (pidFile.open(QIODevice::ReadOnly))
                m_startedPid = pidFile.readAll().trimmed().toInt();
        }
        // cups-pdf takes PostScript; turned into PostScript by pdftocairo the text stays
        // readable in the PDF it makes (Ghostscript's way leaves glyphs without their letters).
        const ProcessResult add = runProcess("lpadmin", {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-P",
                                                         "/usr/share/ppd/cups-pdf/" + ppds.first(), "-o",
                                                         "pdftops-renderer-default=pdftocairo"});
        m_added = add.exitCode == 0;
        m_addError = add.err;
    }

    ~CupsQueue()
    {
        if (m_added)
            runProcess("lpadmin", {"-x", kQueue});
        if (m_startedPid > 0 && kill(m_startedPid, SIGTERM) == 0)
            waitFor([this] { return processGone(m_startedPid); }, 10000);
    }
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    bool added() const { return m_added; }
    QString addError() const { return m_addError; }

private:
    pid_t m_startedPid = 0;
    bool m_added = false;
    QString m_addError;
};

} // namespace

TEST(CupsPrinting, TheTablePrintsThroughARealQueueAndARefusalIsReported)
{
    CupsQueue cups;
    if (!cups.skipReason.isEmpty())
        GTEST_SKIP() << "CUPS test skipped: " << cups.skipReason.toStdString();
    ASSERT_TRUE(cups.added()) << "lpadmin could not add the queue: " << cups.addError().toStdString();

    ProgramState state;
    state.build = defaultBuildSettings();
    CatalogLoadForLanguage(state.catalog, "de", state.build);
    RecordingMessages messages;
    SystemPrinters printers(state.catalog.windows);
    ReportGrid grid;
    grid.reportModel()->setTitles(state.catalog.ColumnTitle);
    std::vector<GridRow> rows(3);
    rows[0][0] = "Düsseldorf";
    rows[1][0] = "Berlin-Tempelhof";
    rows[2][0] = "Zugspitze";
    grid.reportModel()->setRows(rows);
    grid.setColumnWidthsTwips(kDefaultColumnWidths);
    frmPrint dialog(state, printers, messages);
    dialog.clock = [] { return DateTime::FromParts(2008, 12, 2, 9, 15, 7); };
    const QString before = dialog.currentPrinter().name;

    const QStringList folders = cupsPdfFolders();
    const QSet<QString> existing = pdfFilesIn(folders);
    std::string title = "Wettermeldungen von Deutschland vom 01.12.2008 12:00";
    whenDialogOpens(&dialog, [](frmPrint& d) { choosePrinter(d, kQueue); });
    dialog.PrintGrid(&grid, 5, 10, 5, 10, title);
    ASSERT_TRUE(messages.errors.isEmpty()) << messages.errors.join("\n").toStdString();
    EXPECT_EQ(dialog.currentPrinter().name, before);

    QString produced;
    const bool arrived = waitFor(
        [&] {
            const QSet<QString> now = pdfFilesIn(folders) - existing;
            if (now.isEmpty())
                return false;
            produced = *now.begin();
            return QFileInfo(produced).size() > 0;
        },
        30000);
    ASSERT_TRUE(arrived) << "no PDF from the queue in " << folders.join(", ").toStdString();
    QTest::qWait(500); // cups-pdf may still be closing the file
    const QString text = pdfText(produced);
    QFile::remove(produced);
    EXPECT_TRUE(text.contains("Wettermeldungen von Deutschland vom 01.12.2008 12:00, erstellt mit Brisowell 2.0.25"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Seite: 1"));
    EXPECT_TRUE(text.contains("Zugspitze"));

    // The queue stops taking jobs: the user is told, nothing else changes.
    ASSERT_EQ(runProcess("cupsreject", {kQueue}).exitCode, 0);
    title = "Wettermeldungen von Deutschland vom 01.12.2008 12:00";
    whenDialogOpens(&dialog, [](frmPrint& d) { choosePrinter(d, kQueue); });
    dialog.PrintGrid(&grid, 5, 10, 5, 10, title);
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains("Der Drucker " + kQueue + " hat den Druckauftrag nicht angenommen"))
        << messages.errors[0].toStdString();
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(dialog.currentPrinter().name, before);
    EXPECT_EQ(grid.reportModel()->rows().size(), 3u);
}
