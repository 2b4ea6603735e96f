/*
 * Shows the print dialog and runs the print job it leads to. PrintGrid drives it all: Load refills
 * the controls, the handlers keep m_current in step with the printer list, and cmdOKClick stores
 * the settings in m_choice before the dialog closes. An empty m_choice then means cancelled;
 * otherwise the title is completed and printPages asks the ReportGrid for page after page until it
 * reports the last one. m_current is both the preselected printer of the next opening and the
 * target of the job, so after a confirmed run restoreDefaultPrinter puts the earlier one back.
 */
#include "app/printing/frm_print.h"

#include "app/common/qt_text.h"
#include "app/common/twips.h"
#include "app/common/window_placement.h"
#include "app/dialogs/up_down.h"
#include "app/grid/report_grid.h"
#include "core/common/error.h"
#include "core/printing/grid_page_range.h"
#include "core/printing/number_box.h"
#include "core/printing/page_heading.h"
#include "core/printing/printed_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brisowell::app {
namespace {

// The clock is read once and then split, so date and time belong to the same moment even around
// midnight.
DateTime localNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return DateTime::FromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

} // namespace

// Builds the controls and their connections only; lists, values and most texts are filled in by
// Load at each opening.
frmPrint::frmPrint(const ProgramState& state, PrinterSystem& printers, UserMessages& messages, QWidget* parent)
    : QDialog(parent), clock(localNow), m_state(state), m_printers(printers), m_messages(messages)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(qs(m_state.catalog.titlePrint));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    const int dpi = logicalDpi(this);
    // Sizes are given in twips, 1440 to the inch: at 96 dpi the frame's 5772 are about 385 pixels.
    auto px = [dpi](double twips) { return twipsToPixels(twips, dpi); };

    m_framePrint = new QGroupBox(this);
    m_framePrint->setObjectName(QStringLiteral("framePrint"));
    // The designed size is the least; a larger font or scale makes the frame grow.
    m_framePrint->setMinimumSize(px(5772), px(1752));

    m_cmbDrucker = new QComboBox(m_framePrint);
    m_cmbDrucker->setObjectName(QStringLiteral("cmbDrucker"));

    auto label = [this](const char* name) {
        auto* l = new QLabel(m_framePrint);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto numberBox = [this, &px](const char* name, int maxLength) {
        auto* box = new QLineEdit(m_framePrint);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMaxLength(maxLength);
        box->setMinimumWidth(px(900));
        return box;
    };
    m_lblExemplare = label("lblExemplare");
    // Two characters are enough for the largest count, 10; the zoom box takes three for 100.
    m_txtNumCopies = numberBox("txtNumCopies", 2);
    m_numCopiesUpDown = new UpDown(m_txtNumCopies, m_framePrint);
    m_numCopiesUpDown->setObjectName(QStringLiteral("UpDown1"));
    m_numCopiesUpDown->setIncrement(1);

    m_lblPrintQuality = label("lblPrintQuality");
    m_cmbPrintQuality = new QComboBox(m_framePrint);
    m_cmbPrintQuality->setObjectName(QStringLiteral("cmbPrintQuality"));
    m_cmbPrintQuality->setMinimumWidth(px(1068));

    m_lblZoom = label("lblZoom");
    m_txtZoom = numberBox("txtZoom", 3);
    m_zoomUpDown = new UpDown(m_txtZoom, m_framePrint);
    m_zoomUpDown->setObjectName(QStringLiteral("UpDown2"));
    m_zoomUpDown->setIncrement(5);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_cmdAbort = m_buttons->button(QDialogButtonBox::Cancel);
    m_cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    // An auto-default button becomes the default while it has the focus; without this, Cancel
    // could take the Enter key from OK.
    m_cmdAbort->setAutoDefault(false);
    m_cmdOK = m_buttons->button(QDialogButtonBox::Ok);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    for (QPushButton* button : {m_cmdAbort, m_cmdOK})
        button->setMinimumSize(px(972), px(336));

    // A text box and its arrows make one control: no gap between them.
    auto withArrows = [](QLineEdit* box, UpDown* arrows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(box, 1);
        row->addWidget(arrows);
        return row;
    };
    auto* grid = new QGridLayout(m_framePrint);
    grid->addWidget(m_cmbDrucker, 0, 0, 1, 2);
    grid->addWidget(m_lblExemplare, 1, 0);
    grid->addLayout(withArrows(m_txtNumCopies, m_numCopiesUpDown), 1, 1);
    grid->addWidget(m_lblPrintQuality, 2, 0);
    grid->addWidget(m_cmbPrintQuality, 2, 1);
    grid->addWidget(m_lblZoom, 3, 0);
    grid->addLayout(withArrows(m_txtZoom, m_zoomUpDown), 3, 1);
    // The labels take the free width, so they end right where the boxes begin.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_framePrint, 1);
    layout->addWidget(m_buttons);
    // The window follows its size hint and cannot be resized by hand, so it adapts when Load sets
    // texts of another length.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Click and Change of the list both make the chosen printer current.
    connect(m_cmbDrucker, &QComboBox::activated, this, &frmPrint::selectPrinter);
    // This signal also comes from changes made in code, which is why Load blocks it while
    // refilling the list. A click on another printer runs the slot twice; the second run assigns
    // the same entry.
    connect(m_cmbDrucker, &QComboBox::currentIndexChanged, this, &frmPrint::selectPrinter);
    connect(m_txtNumCopies, &QLineEdit::textChanged, this, &frmPrint::txtNumCopiesChange);
    connect(m_txtZoom, &QLineEdit::textChanged, this, &frmPrint::txtZoomChange);
    // Connected to cmdOKClick rather than accept, because the settings must be stored before the
    // dialog closes.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &frmPrint::cmdOKClick);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &frmPrint::reject);

    // Just the name is set here; Load looks it up in the printer list and takes over the whole
    // entry.
    m_current.name = m_printers.defaultPrinterName();
}

// Defined here because the header only declares QPrinter, and the unique_ptr needs the complete
// type to delete it.
frmPrint::~frmPrint() = default;

// Prepares a showing. The current printer must be noted before selectPrinter runs below, since
// that call may replace it.
void frmPrint::Load()
{
    m_choice.reset();
    m_defaultPrinterName = m_current.name;
    m_currentAtOpening = m_current;

    // The list is read afresh: printers come and go between two print commands.
    m_list = m_printers.printers();
    m_defaultPrinterIndex = -1;
    {
        // Without the blocker, clearing the box and adding its first item would already run
        // selectPrinter and change m_current.
        const QSignalBlocker blocker(m_cmbDrucker);
        m_cmbDrucker->clear();
        for (int i = 0; i < m_list.size(); ++i) {
            // Items go in with the order of m_list, so an index of the box is also an index of the
            // list. selectPrinter relies on this; sorting the box would break it.
            m_cmbDrucker->addItem(shownName(m_list[i]));
            if (m_list[i].name == m_defaultPrinterName)
                m_defaultPrinterIndex = i; // of several with that name the last wins
        }
        // A current printer that is not (or no longer) in the list: the first one is offered.
        m_cmbDrucker->setCurrentIndex(m_defaultPrinterIndex >= 0 ? m_defaultPrinterIndex : 0);
    }
    // Called by hand because the signals were blocked. With an empty list the index is -1 and
    // m_current stays as it was.
    selectPrinter(m_cmbDrucker->currentIndex());

    m_cmbPrintQuality->clear();
    for (const std::string& text : m_state.catalog.QualityText)
        m_cmbPrintQuality->addItem(qs(text));
    m_cmbPrintQuality->setCurrentIndex(0);

    // The box's own texts would follow Qt's translation, not the program's language.
    m_cmdOK->setText(qs(m_state.catalog.windows.cmdOk));
    m_cmdAbort->setText(qs(m_state.catalog.msgAbort));
    m_lblZoom->setText(qs(m_state.catalog.windows.lblZoom));
    m_lblExemplare->setText(qs(m_state.catalog.msgNumCopies));
    m_lblPrintQuality->setText(qs(m_state.catalog.msgQuality));
    m_framePrint->setTitle(qs(m_state.catalog.msgPrinterDriver) + QStringLiteral(": ") + m_current.driver);

    // The same upper limits, 10 and 100, are passed to CorrectNumberBox in the change handlers;
    // change them together.
    m_numCopiesUpDown->setRange(1, 10);
    m_zoomUpDown->setRange(1, 100);
    m_numCopiesUpDown->setValue(m_copies);
    // Zoom is not remembered as the copies are: it starts at 100 at each opening, just as the
    // quality starts at its first entry.
    m_zoomUpDown->setValue(100);
    m_txtNumCopies->setText(QString::number(m_numCopiesUpDown->value()));
    m_txtZoom->setText(QString::number(m_zoomUpDown->value()));
}

// An index outside the list, such as the -1 of an empty box, leaves printer and frame title
// unchanged.
void frmPrint::selectPrinter(int index)
{
    if (index < 0 || index >= m_list.size())
        return;
    makeCurrent(m_list[index]);
    m_framePrint->setTitle(qs(m_state.catalog.msgPrinterDriver) + QStringLiteral(": ") + m_current.driver);
}

// Sets the dialog's own current printer; the system's default printer is not touched here.
void frmPrint::makeCurrent(const PrinterEntry& entry) { m_current = entry; }

// For display only. Printers are compared by entry.name, which does not change with the language.
QString frmPrint::shownName(const PrinterEntry& entry) const
{
    return entry.pdfFile ? qs(m_state.catalog.windows.msgPdfFilePrinter) : entry.name;
}

// Corrects the text while it is typed and passes its value to the arrows. A corrected text
// re-enters this handler through textChanged; that ends as soon as CorrectNumberBox gives back the
// text it was given.
void frmPrint::txtNumCopiesChange()
{
    const std::string text = m_txtNumCopies->text().toStdString();
    const NumberBoxCorrection corrected = CorrectNumberBox(text, 10);
    if (corrected.text != text)
        m_txtNumCopies->setText(qs(corrected.text)); // runs this rule again on the new text
    m_numCopiesUpDown->setValue(corrected.value);
}

// Works as txtNumCopiesChange does, with 100 as the limit.
void frmPrint::txtZoomChange()
{
    const std::string text = m_txtZoom->text().toStdString();
    const NumberBoxCorrection corrected = CorrectNumberBox(text, 100);
    if (corrected.text != text)
        m_txtZoom->setText(qs(corrected.text));
    m_zoomUpDown->setValue(corrected.value);
}

void frmPrint::cmdOKClick()
{
    selectPrinter(m_cmbDrucker->currentIndex());
    PrintChoice chosen;
    chosen.copies = m_numCopiesUpDown->value();
    // The position in the list gives the code: the first entry is -1, the fourth -4. An empty list
    // has index -1, which max turns into 0, so the code is -1 and not 0.
    chosen.qualityCode = -1 - std::max(0, m_cmbPrintQuality->currentIndex());
    // Clamped once more, so a 0 in the box prints at 1 percent and the scale cannot become zero.
    chosen.zoomPercent = std::clamp(RoundedLeadingNumber(m_txtZoom->text().toStdString()), 1, 100);
    m_copies = chosen.copies;
    // Must be set before accept, because PrintGrid looks at m_choice as soon as exec returns.
    m_choice = chosen;
    accept();
}

// Cancel, the Esc key and the window's close button all end here.
void frmPrint::reject()
{
    m_choice.reset();
    QDialog::reject();
}

void frmPrint::PrintGrid(ReportGrid* Grid, float LeftMargin, float TopMargin, float RightMargin, float BottomMargin,
                         std::string& Titel)
{
    Load();
    centreOnScreen(this);
    exec();
    if (!m_choice)
        return;
    const PrintChoice choice = *m_choice;
    // Taken after the dialog has closed, once for the run, so every page carries the same time. An
    // empty clock falls back to localNow.
    const DateTime printedAt = clock ? clock() : localNow();
    // The caller's string is completed even if Grid is null or refuses the query below, but not
    // after a cancel.
    Titel = CompletePrintTitle(Titel, m_state.build.version, printedAt);
    if (Grid && Grid->PrintQuery() == ReportGrid::kPrintAcknowledge)
        printPages(*Grid, LeftMargin, TopMargin, RightMargin, BottomMargin, Titel, choice);
    // printPages handles standard exceptions itself, so this also runs after a failed job.
    restoreDefaultPrinter();
}

void frmPrint::printPages(ReportGrid& grid, float LeftMargin, float TopMargin, float RightMargin, float BottomMargin,
                          const std::string& title, const PrintChoice& choice)
{
    // Zero until the job has been submitted, so an early return or a failure reports no pages.
    m_lastPageCount = 0;
    // A printer object for each job, so no setting of an earlier job's target stays on it.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *m_printer;
    // Declared outside the try block so that the catch block can still end it.
    QPainter painter;
    try {
        const std::unique_ptr<PrintJob> job = m_printers.startJob(printer, m_current, parentWidget());
        if (!job)
            return; // no file name given: nothing to print
        printer.setFullPage(false);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setCopyCount(choice.copies);
        printer.setResolution(QualityResolution(choice.qualityCode));
        printer.setDocName(qs(title));

        // Read only after orientation and resolution are set: the one swaps width and height, the
        // other changes how many device pixels the page has.
        const QRectF area = printer.pageRect(QPrinter::DevicePixel);
        const double dpiX = printer.logicalDpiX();
        const double dpiY = printer.logicalDpiY();
        const GridPageRange range = MakeGridPageRange(area.width(), area.height(), dpiX, dpiY,
                                                      PageMargins{LeftMargin, TopMargin, RightMargin, BottomMargin});

        // Lives until the end of the try block, so it is gone before the catch block shows its
        // message.
        const BusyCursor busy;
        const std::string name = shownName(m_current).toStdString();
        if (!painter.begin(&printer)) {
            // For a PDF the message names the output file as well as the printer.
            if (printer.outputFormat() == QPrinter::PdfFormat)
                throw CoreError(FaultDetail{FaultKind::PdfFileNotStarted,
                                            {name, QDir::toNativeSeparators(printer.outputFileName()).toStdString()},
                                            0,
                                            {}});
            throw CoreError(FaultDetail{FaultKind::PrinterNotStarted, {name}, 0, {}});
        }
        // The heading starts 5 mm below the top of the printable area, in the top margin.
        const QPointF headingAt(MillimetresToPixels(LeftMargin, dpiX),
                                MillimetresToPixels(5.0, dpiY) + QFontMetricsF(painter.font(), &printer).ascent());
        int page = 1;
        // A new page is begun only when PrintPage reports more rows, so no blank page follows the
        // last. With three pages the calls for 1 and 2 return a row number, the third returns -1,
        // and page stays at 3 as the count.
        for (;; ++page) {
            painter.drawText(headingAt, qs(PageHeading(title, page)));
            if (grid.PrintPage(painter, range, choice.zoomPercent) < 0)
                break;
            if (!printer.newPage())
                throw CoreError(FaultDetail{FaultKind::PrinterPageFailed, {name, std::to_string(page + 1)}, 0, {}});
        }
        const bool ended = painter.end();
        // Comes before the check, which may throw; the catch block then calls PrintEnd again, so
        // it has to bear a second call.
        grid.PrintEnd();
        if (!ended || printer.printerState() == QPrinter::Error)
            throw CoreError(FaultDetail{FaultKind::PrinterNotFinished, {name}, 0, {}});
        // Submitted only after the painter has ended without an error, when the output is
        // complete.
        job->submit(PrintSettings{choice.copies, choice.qualityCode});
        m_lastPageCount = page;
    } catch (const std::exception& e) {
        // Nothing else is changed: the table stays, and the user can print again.
        if (painter.isActive())
            painter.end();
        grid.PrintEnd();
        m_messages.beep();
        m_messages.errorBox(parentWidget(), errorBoxText(m_state.catalog, faultText(e, m_state.catalog),
                                                         QString::fromLatin1(kErrorSource)));
    }
}

// Keeps the printer chosen for one job from becoming the preselection of the next opening.
void frmPrint::restoreDefaultPrinter()
{
    // By the list as it was read at the opening, so a list that changed during the run
    // cannot put another printer in its place. A printer that was not in the list (the
    // system named none, or one since removed) is current again all the same.
    if (m_defaultPrinterIndex >= 0 && m_defaultPrinterIndex < m_list.size())
        makeCurrent(m_list[m_defaultPrinterIndex]);
    else
        makeCurrent(m_currentAtOpening);
}

} // namespace brisowell::app
