// The windows' buttons, labels and file dialogs beyond the main window's captions, in both
// languages.
#include "core/presentation/catalog.h"

namespace brisowell {

namespace modMetdic_de {
// Builds the texts in a default CatalogWindows and returns it by value. The English function sets
// the same fields, but its texts need not be literal translations: "Rezoom" here is "Whole map"
// there.
CatalogWindows WindowTexts()
{
    CatalogWindows w;
    w.cmdOk = "OK";
    w.lblAboutTitle = "Brisowell, Version: %1";
    w.lblSymbolsNotice = "Wettersymbole: WorldWeatherSymbols, Copyright (C) 2013-2021 OGC Meteorology and "
                         "Oceanography Domain Working Group, lizenziert unter CC BY 4.0";
    // The literals join into one string, so only the \n marks break lines; the last two pieces run
    // on as one line. CC BY 4.0 asks for credit, a link to the licence and a note of changes,
    // which the label above and this text give together. Further changes to the symbol files
    // belong in this note, in both languages.
    w.tipSymbolsNotice = "https://github.com/OGCMetOceanDWG/WorldWeatherSymbols\n"
                         "https://creativecommons.org/licenses/by/4.0/\n"
                         "Dateien umbenannt, ww57 und wawa47, 48, 54, 55, 56 ausgebessert (ein Verweis auf ein "
                         "fehlendes Element entfernt); die Karte zeichnet sie skaliert und eingefärbt.";
    w.cmdRezoom = "Rezoom";
    w.cmdMapCopy = "Kopieren";
    w.cmdMapExit = "Zurück";
    // Twelve names whose positions carry the meaning: index 3 is the pressure tendency in both
    // languages. Insert, remove or move an entry in both lists alike.
    w.mapElements = {"Temp.",          "Rel. F.",      "Luftdruck",  "Drucktendenz", "Wind",       "Böen",
                     "Wetter",         "Stationsmodell", "Niederschlag", "Max.-Temp.", "Min.-Temp.", "Schneehöhe"};
    // A plain percent sign: no digit follows, so it is not a placeholder like %1.
    w.lblZoom = "Zoom (%)";
    w.msgPdfFilePrinter = "PDF-Datei";
    w.titlePdfFile = "Als PDF-Datei drucken";
    w.filterPdfFile = "PDF-Dateien (*.pdf)";
    w.msgPdfFileName = "Wettermeldungen.pdf";
    return w;
}
} // namespace modMetdic_de

namespace modMetdic_en {
CatalogWindows WindowTexts()
{
    CatalogWindows w;
    w.cmdOk = "OK";
    w.lblAboutTitle = "Brisowell, version %1";
    w.lblSymbolsNotice = "Weather symbols: WorldWeatherSymbols, Copyright (C) 2013-2021 OGC Meteorology and "
                         "Oceanography Domain Working Group, licensed under CC BY 4.0";
    w.tipSymbolsNotice = "https://github.com/OGCMetOceanDWG/WorldWeatherSymbols\n"
                         "https://creativecommons.org/licenses/by/4.0/\n"
                         "Files renamed, ww57 and wawa47, 48, 54, 55, 56 mended (a reference to a missing element "
                         "removed); the map draws them scaled and coloured.";
    w.cmdRezoom = "Whole map";
    w.cmdMapCopy = "Copy";
    w.cmdMapExit = "Close";
    // The line breaks differ from the German list, the order does not: index 7 is the station
    // model in both.
    w.mapElements = {"Temperature",   "Humidity",      "Pressure",         "Pressure tendency",
                     "Wind",          "Gusts",         "Weather",          "Station model",
                     "Precipitation", "Max. temperature", "Min. temperature", "Snow depth"};
    w.lblZoom = "Zoom (%)";
    w.msgPdfFilePrinter = "PDF file";
    w.titlePdfFile = "Print to a PDF file";
    w.filterPdfFile = "PDF files (*.pdf)";
    // The name ends in .pdf, so it matches the filter above.
    w.msgPdfFileName = "weather-reports.pdf";
    return w;
}
} // namespace modMetdic_en

} // namespace brisowell
