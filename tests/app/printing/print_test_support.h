#pragma once

#include "app/printing/frm_print.h"
#include "app/printing/printer_system.h"
#include "core/common/error.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace brisowell::testing {

// Runs a program with a time limit; the exit code is -1 when it did not finish in time.
struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ProcessResult runProcess(const QString& program, const QStringList& arguments, int timeoutMs = 20000)
{
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(5000)) {
        result.err = process.errorString();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        result.err = QStringLiteral("timed out");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The text of a PDF, of one page (from 1) or of all; empty when pdftotext fails.
inline QString pdfText(const QString& file, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << "-enc" << "UTF-8" << file << "-";
    return runProcess("pdftotext", arguments).out;
}

// The words of a page (from 1) as pdftotext finds them, each with its box in points.
struct PdfWord {
    QRectF box;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& file, int page)
{
    const QString html =
        runProcess("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), file, "-"}).out;
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                  "yMax=\"([\\d.]+)\">([^<]*)</word>");
    std::vector<PdfWord> words;
    for (const auto& m : word.globalMatch(html))
        words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    return words;
}

// A value of pdfinfo's report ("Pages", "Page size"); empty when there is none.
inline QString pdfInfo(const QString& file, const QString& key)
{
    const QString report = runProcess("pdfinfo", {file}).out;
    const QRegularExpression line("^" + QRegularExpression::escape(key) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(report).captured(1).trimmed();
}

inline int pdfPages(const QString& file) { return pdfInfo(file, "Pages").toInt(); }

// The lines of a page's text that start with the printed heading.
inline QStringList headings(const QString& text)
{
    QStringList found;
    for (QString line : text.split('\n')) {
        line.remove('\f'); // pdftotext's page break
        if (line.startsWith("Wettermeldungen von "))
            found << line.trimmed();
    }
    return found;
}

// Printers of a test: each entry prints into "<folder>/<name>.pdf" on A4, so the file
// tells which printer got a job. Jobs can be declined or refused.
class FakePrinters final : public app::PrinterSystem {
public:
    QList<app::PrinterEntry> list;
    QString defaultName;
    QString folder;
    QString fileOverride;          // prints here instead, e.g. into a missing folder
    bool declineJobs = false;      // as a user giving no file name
    QString refusal;               // thrown by submit when not empty
    QStringList started;           // printer names of the jobs started
    std::vector<app::PrintSettings> submitted;

    QList<app::PrinterEntry> printers() override { return list; }
    QString defaultPrinterName() override { return defaultName; }
    std::unique_ptr<app::PrintJob> startJob(QPrinter& printer, const app::PrinterEntry& entry, QWidget*) override
    {
        started << entry.name;
        if (declineJobs)
            return nullptr;
        const QString file = fileOverride.isEmpty() ? outputOf(entry.name) : fileOverride;
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return std::make_unique<Job>(*this, app::StartPdfFileJob(printer, file));
    }
    QString outputOf(const QString& name) const { return QDir(folder).filePath(name + ".pdf"); }
    QStringList outputs() const { return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

private:
    struct Job final : app::PrintJob {
        Job(FakePrinters& owner, std::unique_ptr<app::PrintJob> file) : m_owner(owner), m_file(std::move(file)) {}
        void submit(const app::PrintSettings& settings) override
        {
            m_owner.submitted.push_back(settings);
            if (!m_owner.refusal.isEmpty())
                throw CoreError(m_owner.refusal.toStdString());
            m_file->submit(settings);
        }
        FakePrinters& m_owner;
        std::unique_ptr<app::PrintJob> m_file;
    };
};

// Acts in the print dialog once it is open (modal), then presses OK or Abort or closes it.
enum class Close { OK, Abort, CloseBox };

inline void whenDialogOpens(app::frmPrint* dialog, std::function<void(app::frmPrint&)> act, Close how = Close::OK)
{
    QTimer::singleShot(0, dialog, [dialog, act = std::move(act), how] {
        if (!dialog->isVisible())
            return;
        if (act)
            act(*dialog);
        switch (how) {
        case Close::OK: dialog->findChild<QPushButton*>("cmdOK")->click(); break;
        case Close::Abort: dialog->findChild<QPushButton*>("cmdAbort")->click(); break;
        case Close::CloseBox: dialog->close(); break;
        }
    });
}

inline void choosePrinter(app::frmPrint& dialog, const QString& name)
{
    auto* list = dialog.findChild<QComboBox*>("cmbDrucker");
    const int index = list->findText(name);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace brisowell::testing
