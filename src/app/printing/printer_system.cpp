#include "app/printing/printer_system.h"

#include "core/common/error.h"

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

class PdfFileJob final : public PrintJob {
public:
    explicit PdfFileJob(QString fileName) : m_fileName(std::move(fileName)) {}

    void submit(const PrintSettings&) override
    {
        // The PDF engine reports a file it could not finish only by its absence.
        const QFileInfo written(m_fileName);
        if (!written.isFile() || written.size() == 0)
            throw CoreError("The PDF file " + utf8(QDir::toNativeSeparators(m_fileName)) + " was not written.");
    }

private:
    QString m_fileName;
};

// A job for a CUPS queue: Qt writes the document into a file of our own, which is handed
// to the spooler here; Qt's own hand-over ignores the spooler's answer.
class CupsJob final : public PrintJob {
public:
    CupsJob(QPrinter& printer, QString queue, std::unique_ptr<QTemporaryDir> folder, QString file)
        : m_printer(printer), m_queue(std::move(queue)), m_folder(std::move(folder)), m_file(std::move(file))
    {
    }

    void submit(const PrintSettings& settings) override
    {
        const QFileInfo written(m_file);
        if (!written.isFile() || written.size() == 0)
            throw CoreError("The print job for " + utf8(m_queue) + " was not written.");

        // The options Qt itself would pass, and the quality as the IPP print-quality.
        const QByteArray media = m_printer.pageLayout().pageSize().key().toUtf8();
        const QByteArray copies = QByteArray::number(std::max(1, settings.copies));
        const char* quality = settings.qualityCode <= -4 ? "5" : settings.qualityCode == -3 ? "4" : "3";
        cups_option_t* options = nullptr;
        int count = 0;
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
        std::string reason;
        if (!http) {
            reason = "the print spooler (CUPS) cannot be reached";
        } else {
            httpSetTimeout(http, 30.0, nullptr, nullptr);
            const QByteArray queue = m_queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
            const QByteArray title = m_printer.docName().toUtf8();
            job = cupsPrintFile2(http, queue.constData(), QFile::encodeName(m_file).constData(), title.constData(),
                                 count, options);
            if (job == 0)
                reason = cupsLastErrorString() ? cupsLastErrorString() : "no reason given";
            httpClose(http);
        }
        cupsFreeOptions(count, options);
        if (job == 0)
            throw CoreError("The printer " + utf8(m_queue) + " did not take the print job: " + reason);
    }

private:
    QPrinter& m_printer;
    QString m_queue;
    std::unique_ptr<QTemporaryDir> m_folder; // removed with the job
    QString m_file;
};

QString askPdfFileName(QWidget* parent)
{
    QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("PDF"),
                                                QDir::current().filePath(QStringLiteral("Wettermeldungen.pdf")),
                                                QStringLiteral("PDF (*.pdf)"));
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

SystemPrinters::SystemPrinters() : m_askFileName(askPdfFileName) {}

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
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != entry.name)
        throw CoreError("The printer " + utf8(entry.name) + " is not available.");
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw CoreError("No folder for the print job: " + utf8(folder->errorString()));
    // A name without ".pdf": QPrinter stays with the printer and writes its document there.
    const QString file = folder->filePath(QStringLiteral("job.prn"));
    printer.setOutputFileName(file);
    return std::make_unique<CupsJob>(printer, entry.name, std::move(folder), file);
}

} // namespace brisowell::app
