// The main window's print command.
#include "app/main_window/frm_main.h"

#include "app/grid/report_grid.h"
#include "app/printing/frm_print.h"
#include "app/printing/printer_system.h"
#include "core/printing/page_heading.h"

#include <QComboBox>

namespace brisowell::app {

void frmMain::setPrinterSystem(std::shared_ptr<PrinterSystem> printers)
{
    delete m_frmPrint; // made again over the new printers
    m_frmPrint = nullptr;
    m_printers = std::move(printers);
}

frmPrint* frmMain::printDialog()
{
    if (!m_printers)
        m_printers = std::make_shared<SystemPrinters>(m_state.catalog.windows);
    if (!m_frmPrint)
        m_frmPrint = new frmPrint(m_state, *m_printers, m_messages, this);
    return m_frmPrint;
}

void frmMain::PrintCommand()
{
    // The heading names the entry and time of the rows the grid shows, as the session keeps
    // them with the table, not the selector's entry of the moment.
    const auto& rows = m_state.countries.rows;
    const Session::Shown& shown = m_session.shown();
    const bool gridKnown = shown.countryRow >= 0 && shown.countryRow < static_cast<int>(rows.size());
    const int row = gridKnown ? shown.countryRow : m_cmbLand->currentIndex();
    const std::string name = row >= 0 && row < static_cast<int>(rows.size())
                                 ? rows[static_cast<std::size_t>(row)].CountryName
                                 : selection().text; // the printed heading is German in both languages
    std::string Titel = PrintTitle(name, gridKnown ? shown.obsDateTime : m_state.table.ObsDateTime);
    printDialog()->PrintGrid(m_grid, 5, 10, 5, 10, Titel);
}

} // namespace brisowell::app
