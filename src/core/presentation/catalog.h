#pragma once

#include "core/common/build_settings.h"

#include <array>
#include <string>

namespace brisowell {

// Captions of the main window and the observation-time dialog that follow the language.
struct CatalogCaptions {
    std::string mnuDatei, mnuOpen, mnuPrint, mnuExit;
    std::string mnuEdit, mnuCopy;
    std::string mnuSettings, mnuOptions, mnuLanguage, mnuEnglish, mnuGerman;
    std::string mnuAbout;
    std::string cmdEnde, cmdDisplay, cmdFetch;
    std::string Label5;                                    // "Aktuelle Zeit (UTC):"
    std::string fetchLabel1, fetchLabel2, fetchLabel3, fetchLabel4, fetchFrame1; // frmFetch
    std::string fetchCancel; // frmFetch's Cancel button: msgAbort
};

// Every text that changes with the interface language. Before a filler runs every slot
// is empty; each filler writes every slot, so no slot keeps the other language.
struct Catalog {
    std::string msgAboutText;
    std::string msgNumCopies;
    std::string msgPrinterDriver;
    std::string msgQuality;
    std::string msgAbort;
    std::string msgFetchData;
    std::string msgLocalPath;
    std::string msgGeneral;
    std::string msgUseProxy;
    std::string msgReopenLastFile;
    std::string msgConnecting;
    std::string msgConnected;
    std::string msgReceiving;
    std::string msgOpenFile;
    std::string msgOverwritePrompt;
    std::string msgTransferAborted;
    std::string msgNoReportsFrom;
    std::string msgAvailableSuffix;
    std::string msgNoReportsForTermin;
    std::string msgNotReported;
    std::string TendencyRising;
    std::string TendencySteady;
    std::string TendencyFalling;

    // Warnings this program gives beyond the texts above, in both languages.
    std::string msgProxyIncomplete;     // the proxy is on without server or port
    std::string msgUnusableAddress;     // before the server address; ends with a blank
    std::string msgCoastlineIncomplete; // before the reader's fault
    std::string msgCoastlineMissing;    // after it: what the map shows instead

    std::array<std::string, 12> ColumnTitle;
    std::array<std::string, 4> QualityText;
    std::array<std::string, 10> CloudBaseText;
    std::array<std::string, 10> CloudCoverText;
    // north, north-east, east, south-east, south, south-west, west, north-west, variable
    std::array<std::string, 9> WindDirText;
    std::array<std::string, 100> WeatherText;

    CatalogCaptions captions;
};

namespace modMetdic_de {
void CatalogLoad(Catalog& catalog, const BuildSettings& build);
}
namespace modMetdic_en {
void CatalogLoad(Catalog& catalog, const BuildSettings& build);
}

// Fills the catalog for "de" or "en" and returns true; any other code leaves it as it was.
bool CatalogLoadForLanguage(Catalog& catalog, const std::string& code, const BuildSettings& build);

} // namespace brisowell
