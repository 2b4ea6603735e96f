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
    // The map window's additions: the station-model entry of the element selector, the
    // check boxes beside it and the legend.
    std::string msgMapStationModel;
    std::string msgMapAvoidOverlaps;
    std::string msgMapLegend;
    std::string msgLegendRising;
    std::string msgLegendSteady;
    std::string msgLegendFalling;
    // What the parts of the station model mean: T, Td, PPP, pp, wind barb.
    std::array<std::string, 5> MapLegendModel;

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
