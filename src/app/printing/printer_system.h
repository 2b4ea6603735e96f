#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace brisowell {
struct CatalogWindows;
}

namespace brisowell::app {

// One entry of the system's printer list.
struct PrinterEntry {
    QString name;         // device name
    QString driver;       // driver name (make and model)
    bool pdfFile = false; // the PDF-file printer, offered after the installed printers
};

// Device name and driver of the PDF-file printer; the print dialog shows the catalog's name
// for it (CatalogWindows::msgPdfFilePrinter).
inline const QString kPdfFilePrinterName = QStringLiteral("pdf-file");
inline const QString kPdfFilePrinterDriver = QStringLiteral("PDF");

// What the printer receives besides the painted pages.
struct PrintSettings {
    int copies = 1;
    int qualityCode = -1; // -1 draft, -2 low, -3 medium, -4 high
};

// One print job, from painting to the hand-over to the printer.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // Hands the painted document to the printer. Throws CoreError with the reason when the
    // printer or its spooler does not take it.
    virtual void submit(const PrintSettings& settings) = 0;
};

// The printers of the machine.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // The installed printers in the system's order, never empty: with none installed the
    // PDF-file printer is the one entry.
    virtual QList<PrinterEntry> printers() = 0;
    // The printer that is current when the program starts; empty when the system names none.
    virtual QString defaultPrinterName() = 0;
    // Points `printer` at `entry` for one job. Nothing when the user declined (no file name
    // for the PDF-file printer); throws CoreError when the printer cannot be used.
    virtual std::unique_ptr<PrintJob> startJob(QPrinter& printer, const PrinterEntry& entry, QWidget* parent) = 0;
};

// The list offered for the installed printers: those, then the PDF-file printer.
QList<PrinterEntry> WithPdfFile(QList<PrinterEntry> installed);

// The machine's printers through CUPS. Jobs are written to a file first and handed to the
// spooler here, so a spooler that refuses a job is reported instead of losing it silently.
class SystemPrinters final : public PrinterSystem {
public:
    // Asks for the PDF file to write; an empty result declines.
    using FileNameQuestion = std::function<QString(QWidget* parent)>;

    // The texts of the dialog asking for the PDF file, in the interface language of the moment.
    explicit SystemPrinters(const CatalogWindows& texts);
    void setFileNameQuestion(FileNameQuestion ask) { m_askFileName = std::move(ask); }

    QList<PrinterEntry> printers() override;
    QString defaultPrinterName() override;
    std::unique_ptr<PrintJob> startJob(QPrinter& printer, const PrinterEntry& entry, QWidget* parent) override;

private:
    FileNameQuestion m_askFileName;
};

// Points `printer` at a PDF file; the job checks that the file was written.
std::unique_ptr<PrintJob> StartPdfFileJob(QPrinter& printer, const QString& fileName);

} // namespace brisowell::app
