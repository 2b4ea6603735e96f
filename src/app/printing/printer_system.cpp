/*
 * Lists the installed CUPS printers with a PDF-file entry behind them, points a QPrinter at the
 * chosen one and checks that its output was made. startJob sets up the printer before painting and
 * returns a job, or null when no PDF name was given. Painting has to be finished before submit,
 * because both jobs begin by looking for a non-empty file. The PDF job ends there; the CUPS job
 * goes on to send its file to the spooler. Failures are thrown as CoreError.
 */
#include "app/printing/printer_system.h"

#include "core/common/error.h"
#include "core/presentation/catalog.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <algorithm>

namespace brisowell::app {
namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// Keeps only the name, since the PDF engine itself has written the file by the time of submit; the
// print settings are not used.
class PdfFileJob final : public PrintJob {
public:
    explicit PdfFileJob(QString fileName) : m_fileName(std::move(fileName)) {}

    void submit(const PrintSettings&) override
    {
        // The PDF engine reports a file it could not finish only by its absence.
        const QFileInfo written(m_fileName);
        if (!written.isFile() || written.size() == 0)
            throw CoreError(
                FaultDetail{FaultKind::PdfFileNotWritten, {utf8(QDir::toNativeSeparators(m_fileName))}, 0, {}});
    }

private:
    QString m_fileName;
};

// A job for a CUPS queue: Qt writes the document into a file of our own, which is handed
// to the spooler here; Qt's own hand-over ignores the spooler's answer.
class CupsJob final : public PrintJob {
public:
    // The printer is held by reference and must outlive the job, as submit reads its page layout
    // and document name. Owning the folder keeps the written file on disk until then.
    CupsJob(QPrinter& printer, QString queue, std::unique_ptr<QTemporaryDir> folder, QString file)
        : m_printer(printer), m_queue(std::move(queue)), m_folder(std::move(folder)), m_file(std::move(file))
    {
    }

    void submit(const PrintSettings& settings) override
    {
        const QFileInfo written(m_file);
        if (!written.isFile() || written.size() == 0)
            throw CoreError(FaultDetail{FaultKind::PrintJobNotWritten, {utf8(m_queue)}, 0, {}});

        // The options Qt itself would pass, and the quality as the IPP print-quality.
        const QByteArray media = m_printer.pageLayout().pageSize().key().toUtf8();
        const QByteArray copies = QByteArray::number(std::max(1, settings.copies));
        // -4 and below give 5 (high) and -3 gives 4 (normal); -2, -1 and anything above share 3
        // (draft).
        const char* quality = settings.qualityCode <= -4 ? "5" : settings.qualityCode == -3 ? "4" : "3";
        cups_option_t* options = nullptr;
        int count = 0;
        // cupsAddOption may move the array and returns the new number of options, so both count
        // and options must be carried from call to call.
        count = cupsAddOption("media", media.constData(), count, &options);
        if (settings.copies > 1) {
            count = cupsAddOption("copies", copies.constData(), count, &options);
            count = cupsAddOption("Collate", "True", count, &options);
        }
        count = cupsAddOption("sides", "one-sided", count, &options);
        if (m_printer.pageLayout().orientation() == QPageLayout::Landscape)
            count = cupsAddOption("landscape", "", count, &options);
        count = cupsAddOption("print-quality", quality, count, &options);

        // Bounded waits: a scheduler that does not answer must not freeze the program.
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
        int job = 0;
        // This first fault stands only when no connection is made; a refusal further down replaces
        // it.
        FaultDetail refused{FaultKind::SpoolerUnreachable, {utf8(m_queue)}, 0, {}};
        if (http) {
            // The 5000 milliseconds above limit the connecting; this gives a stalled transfer 30
            // seconds, and without a callback it then fails.
            httpSetTimeout(http, 30.0, nullptr, nullptr);
            // A printer name may carry a CUPS instance after a slash: for "office/draft" the job
            // goes to the queue "office".
            const QByteArray queue = m_queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
            const QByteArray title = m_printer.docName().toUtf8();
            // Returns the job number, or 0 on failure. The file's contents are sent during the
            // call, so the folder may go afterwards.
            job = cupsPrintFile2(http, queue.constData(), QFile::encodeName(m_file).constData(), title.constData(),
                                 count, options);
            if (job == 0 && cupsLastErrorString())
                refused = {FaultKind::PrintJobRefused, {utf8(m_queue), cupsLastErrorString()}, 0, {}};
            else if (job == 0)
                refused = {FaultKind::PrintJobRefusedSilently, {utf8(m_queue)}, 0, {}};
            httpClose(http);
        }
        cupsFreeOptions(count, options);
        if (job == 0)
            throw CoreError(std::move(refused));
    }

private:
    QPrinter& m_printer;
    QString m_queue;
    std::unique_ptr<QTemporaryDir> m_folder; // removed with the job
    QString m_file;
};

QString askPdfFileName(QWidget* parent, const CatalogWindows& texts)
{
    QString name = QFileDialog::getSaveFileName(parent, QString::fromStdString(texts.titlePdfFile),
                                                QDir::current().filePath(QString::fromStdString(texts.msgPdfFileName)),
                                                QString::fromStdString(texts.filterPdfFile));
    // "week.12" becomes "week.12.pdf", while "week.PDF" stays. An empty name from a cancelled
    // dialog must remain empty, since startJob takes it as declined.
    if (!name.isEmpty() && QFileInfo(name).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".pdf");
    return name;
}

} // namespace

QList<PrinterEntry> WithPdfFile(QList<PrinterEntry> installed)
{
    installed.append(PrinterEntry{kPdfFilePrinterName, kPdfFilePrinterDriver, true});
    return installed;
}

std::unique_ptr<PrintJob> StartPdfFileJob(QPrinter& printer, const QString& fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return std::make_unique<PdfFileJob>(fileName);
}

// Keeps a pointer and reads the texts at each question, so texts changed in place show in the next
// dialog. They must outlive this object unless setFileNameQuestion replaces the question.
SystemPrinters::SystemPrinters(const CatalogWindows& texts)
    : m_askFileName([shown = &texts](QWidget* parent) { return askPdfFileName(parent, *shown); })
{
}

QList<PrinterEntry> SystemPrinters::printers()
{
    QList<PrinterEntry> installed;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        installed.append(PrinterEntry{info.printerName(), info.makeAndModel(), false});
    return WithPdfFile(std::move(installed));
}

QString SystemPrinters::defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

std::unique_ptr<PrintJob> SystemPrinters::startJob(QPrinter& printer, const PrinterEntry& entry, QWidget* parent)
{
    if (entry.pdfFile) {
        const QString fileName = m_askFileName ? m_askFileName(parent) : QString();
        if (fileName.isEmpty())
            return nullptr;
        return StartPdfFileJob(printer, fileName);
    }
    // The printer may have gone since the list was read; QPrinter then keeps its last one.
    printer.setOutputFileName(QString());
    printer.setPrinterName(entry.name);
    // The empty file name set above ends the PDF output of an earlier job. A name that was not
    // accepted shows here, before anything is painted.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != entry.name)
        throw CoreError(FaultDetail{FaultKind::PrinterNotAvailable, {utf8(entry.name)}, 0, {}});
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw CoreError(FaultDetail{FaultKind::PrintFolderNotMade, {utf8(folder->errorString())}, 0, {}});
    // A name without ".pdf": QPrinter stays with the printer and writes its document there.
    const QString file = folder->filePath(QStringLiteral("job.prn"));
    printer.setOutputFileName(file);
    return std::make_unique<CupsJob>(printer, entry.name, std::move(folder), file);
}

} // namespace brisowell::app
