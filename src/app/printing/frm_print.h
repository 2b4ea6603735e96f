#pragma once

#include "app/common/user_messages.h"
#include "app/printing/printer_system.h"
#include "app/session/program_state.h"
#include "core/common/date_time.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace brisowell::app {

class ReportGrid;
class UpDown;

// What the print dialog was closed with OK on.
struct PrintChoice {
    int copies = 1;        // 1 to 10
    int qualityCode = -1;  // -1 draft, -2 low, -3 medium, -4 high
    int zoomPercent = 100; // 1 to 100
};

// The print dialog: printer, copies, quality and zoom; and PrintGrid, which shows it and
// prints the report grid with its heading line on every page. The form's variables keep
// their values between showings; the dialog is made once and shown for each print command.
class frmPrint final : public QDialog {
    Q_OBJECT
public:
    frmPrint(const ProgramState& state, PrinterSystem& printers, UserMessages& messages, QWidget* parent = nullptr);
    ~frmPrint() override;

    // The choice of the latest showing; empty when it was closed without OK.
    const std::optional<PrintChoice>& choice() const { return m_choice; }
    // The printer current when the dialog opened, and its list position (-1 when it is
    // not in the list).
    const QString& defaultPrinterName() const { return m_defaultPrinterName; }
    int defaultPrinterIndex() const { return m_defaultPrinterIndex; }

    // Shows the dialog and, when it is confirmed, prints `Grid` in landscape with the margins
    // in millimetres and the heading line on every page; `Titel` comes back completed.
    // A printer or spooler that fails is reported in a message box; the program goes on.
    void PrintGrid(ReportGrid* Grid, float LeftMargin, float TopMargin, float RightMargin, float BottomMargin,
                   std::string& Titel);

    // The opening of the dialog; PrintGrid runs it before each showing.
    void Load();

    // The current printer, where all printing goes.
    const PrinterEntry& currentPrinter() const { return m_current; }
    // The printer object of the latest job: its settings stay after the run.
    const QPrinter* lastPrinter() const { return m_printer.get(); }
    // Pages of the latest job, 0 when nothing was printed.
    int lastPageCount() const { return m_lastPageCount; }

    // The present local date and time, taken once for each print run.
    std::function<DateTime()> clock;

protected:
    void reject() override;

private:
    void selectPrinter(int index);
    void makeCurrent(const PrinterEntry& entry);
    // The printer's text in the list and in messages: the PDF-file printer's in the language.
    QString shownName(const PrinterEntry& entry) const;
    void txtNumCopiesChange();
    void txtZoomChange();
    void cmdOKClick();
    void printPages(ReportGrid& grid, float LeftMargin, float TopMargin, float RightMargin, float BottomMargin,
                    const std::string& title, const PrintChoice& choice);
    void restoreDefaultPrinter();

    const ProgramState& m_state;
    PrinterSystem& m_printers;
    UserMessages& m_messages;
    std::optional<PrintChoice> m_choice;
    int m_copies = 1; // offered at each opening: the copies of the latest OK
    QString m_defaultPrinterName;
    int m_defaultPrinterIndex = -1;
    QList<PrinterEntry> m_list;    // the system's list as read at the latest opening
    PrinterEntry m_current;
    PrinterEntry m_currentAtOpening;
    std::unique_ptr<QPrinter> m_printer;
    int m_lastPageCount = 0;

    QGroupBox* m_framePrint;
    QComboBox* m_cmbDrucker;
    QLabel* m_lblExemplare;
    QLineEdit* m_txtNumCopies;
    UpDown* m_numCopiesUpDown;
    QLabel* m_lblPrintQuality;
    QComboBox* m_cmbPrintQuality;
    QLabel* m_lblZoom;
    QLineEdit* m_txtZoom;
    UpDown* m_zoomUpDown;
    QDialogButtonBox* m_buttons;
    QPushButton* m_cmdAbort;
    QPushButton* m_cmdOK;
};

} // namespace brisowell::app
