#pragma once

#include "core/common/build_settings.h"
#include "core/common/error.h"

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace brisowell {

// Captions of the main window and the observation-time dialog that follow the language, and the
// lead line of the error box. Before a language is loaded they are the German ones the windows
// were designed with (DesignCaptions), also when the settings name no language the program has.
struct CatalogCaptions {
    std::string mnuDatei, mnuOpen, mnuPrint, mnuExit;
    std::string mnuEdit, mnuCopy;
    std::string mnuCopyValues, mnuExport; // the table as numbers: to the clipboard, to a CSV file
    std::string mnuSettings, mnuOptions, mnuLanguage, mnuEnglish, mnuGerman;
    std::string mnuAbout;
    std::string cmdEnde, cmdDisplay, cmdFetch;
    std::string cmdStop; // cmdFetch while a download runs
    std::string cmdGrafik; // opens the map
    std::string Label5;                                    // "Aktuelle Zeit (UTC):"
    std::string fetchLabel1, fetchLabel2, fetchLabel3, fetchLabel4, fetchFrame1; // frmFetch
    std::string fetchOk, fetchCancel; // frmFetch's buttons: CatalogWindows::cmdOk, msgAbort
    // The View menu: the optional columns of the grid, and the filter field above it.
    std::string mnuView, mnuColumnStationNo, mnuColumnCountry, mnuColumnPosition;
    std::string mnuColumnPrecipitation, mnuColumnExtremes, mnuColumnPressure, mnuColumnSunshine;
    std::string mnuColumnClouds, mnuColumnPastWeather, mnuColumnGround;
    std::string txtFilterHint; // shown in the empty filter field
    std::string errorLead;     // the error box's first line, above the fault's description
};

// Copying and exporting the table as values, one quantity a column, for spreadsheets. The
// separators follow the language as spreadsheets of that language read them; the titles
// carry the units, so the cells can be bare numbers.
struct CatalogExport {
    std::string decimalSeparator; // "," in German, "." in English
    std::string csvSeparator;     // ";" where the comma is the decimal separator
    // A title broken after a hyphen for the narrow grid ("Wind- richtung") joins into one word
    // on one line in German; English puts a blank there ("Wind direction").
    bool titleBreaksJoin = true;
    std::string dewPoint, windDirection, seaLevelPressure, tendency;
    std::string windSpeed, gust; // %1 the unit: "m/s" or "kn"
    std::string precipitation1, period1, precipitation3, period3; // amounts (mm) and their periods (h)
    std::string maximumPeriod, minimumPeriod;                    // periods of the extremes (h)
    std::string cloudLowCode, cloudMiddleCode, cloudHighCode, pastWeather1Code, pastWeather2Code;
    std::string titleExport;     // the save dialog
    std::string exportFilter;    // the save dialog's file type
    std::string msgExportFailed; // %1 path, %2 the system's description
};

// Messages of a download that did not store a file (and of brisowell-fetch). "%1", "%2"
// stand for the values FormatMessage inserts: a host, a status, a number, a path.
struct CatalogDownload {
    std::string msgHttpStatus;        // %1 status code and text
    std::string msgTransferTimeout;   // %1 seconds
    std::string msgTransferTooLarge;  // %1 bytes allowed
    std::string msgTransferTooSlow;   // %1 bytes a second, %2 seconds
    std::string msgTransferTimeLimit; // %1 seconds
    std::string msgLengthUnknown;     // %1 bytes received, %2 where they were kept
    std::string msgConflictingLengths;
    std::string msgPartialContent;
    std::string msgHeadersTooLarge;   // %1 bytes allowed
    std::string msgBadEncoding;       // %1 the decoder's description
    std::string msgEmptyAnswer;
    std::string msgHtmlAnswer;        // %1 media type, %2 bytes
    std::string msgNotABulletin;      // %1 media type, %2 bytes
    std::string msgNoMediaType;       // for %1 above when the server named none
    std::string msgBadSetting;        // %1 key, %2 value, %3 and %4 the smallest and largest allowed
    std::string msgTransferIncomplete; // %1 bytes received, %2 announced or "?"
    std::string msgTransferFailed;    // %1 host, %2 the network's description or one of these:
    std::string msgCauseRefused;
    std::string msgCauseHostNotFound;
    std::string msgCauseProxyNotFound;
    std::string msgCauseTlsFailed;
    std::string msgCertificateError;  // %1 host, %2 what is wrong with its certificate
    std::string msgInsecureRedirect;  // %1 host
    std::string msgTooManyRedirects;  // %1 host, %2 most hops followed
    std::string msgFileNotWritten;    // %1 path, %2 the system's description
    std::string msgBadAddress;        // %1 the address
    std::string msgBadProxy;
    std::string msgBadCaFile;         // %1 the file
    std::string msgBadRemoteName;     // %1 the pattern
    std::string msgEarlierFileKept;   // appended to every message above that ends a transfer
    // While a file arrives (the window's status bar, brisowell-fetch): %1 the file, %2 bytes
    // received, %3 bytes announced or "?", %4 kilobytes a second.
    std::string msgProgress;
};

// The options dialog's own texts. The messages name the field that keeps OK from storing
// the values: %1 is the field's label.
struct CatalogOptions {
    std::string tabProxy, tabArchive;
    std::string lblProxyServer, lblProxyPort;
    std::string grpServer, grpLimits;
    std::string lblRemoteURL, lblRemotePath, lblRemoteName, lblCAFile;
    std::string hintRemoteName; // what the braces of the name pattern stand for
    std::string hintCAFile;     // what an empty field means
    std::string cmdBrowse, titleCAFile, filterCAFile;
    std::string lblTimeout, lblMaxSize, lblMaxTime, lblSpeedLimit, lblSpeedTime;
    std::string msgNotANumber;       // %2 and %3 the smallest and largest allowed
    std::string msgNotAnAddress;
    std::string msgNotAServerFolder;
    std::string msgNotAPattern;
    std::string msgNotAReadableFile; // %2 the path
    std::string msgTooLong;          // %2 the most characters
};

// The system's common errors, named in the interface language; any other is named in the
// system's own words (strerror).
enum class SystemCause : std::uint8_t {
    NoSuchFile, AccessDenied, NotPermitted, DiskFull, QuotaExceeded, FileTooLarge, ReadOnly,
    IsFolder, NotFolder, NameTooLong, LinkLoop, InputOutput, TooManyOpen, NoMemory, BrokenPipe,
};
inline constexpr std::size_t kSystemCauses = static_cast<std::size_t>(SystemCause::BrokenPipe) + 1;

// The texts of the core's faults. The English ones are also what CoreError::what() holds, which
// the windows show in their error box.
struct CatalogFaults {
    std::array<std::string, kFaultKinds> text;       // by FaultKind; "%1" ... its values in order
    std::array<std::string, kSystemCauses> system;   // by SystemCause
};

// The command-line tools' own messages (brisowell-decode, brisowell-fetch), in the language of
// --lang (brisowell-fetch: else the settings' Language). Not in the catalog, and English in
// both languages: the tools' --help texts and the option parser's own messages (an unknown
// option, a missing or unknown value of --lang, --format, --jobs, --timeout ...), which CLI11
// words and prints itself.
struct CatalogTools {
    // brisowell-decode
    std::string msgNoBulletinFile;          // no file to decode
    std::string msgNoBulletinFileInRange;   // none within --from and --to
    std::string msgNoReportsOfStation;      // %1 the station number: not in any file
    std::string msgNoReportsOfStationInRange; // %1 the station number: not within --from and --to
    std::string msgMoreDamagedMessages;     // %1 how many BUFR messages beyond those named
    std::string msgNoChosenReports;         // %1 the BUFR file
    std::string msgNoLandReports;           // %1 the BUFR file, %2 how many messages it holds
    std::string msgOutputNotWritten;        // %1 the system's description
    std::string msgWriteError;              // that description when the system gives none
    std::string msgNoCountryCode;           // %1 the code of --country
    std::string msgNoMapDrawing;            // a build without the desktop program
    std::string msgNoPlotDrawing;
    std::string msgMapOneFile;
    std::string msgBadElement;              // %1 the value of --element
    std::string msgBadView;                 // %1 the value of --view
    std::string msgBadSize;                 // %1 the value of --size
    std::string msgPlotFileType;            // %1 the path of --plot
    std::string msgMapNotWritten;           // %1 the path, %2 the picture writer's description
    std::string msgMapCoastline;            // %1 the coastline file's fault
    std::string msgBadStationNumber;        // %1 the value of --station
    std::string msgBadTime;                 // %1 the option, %2 its value
    std::string msgBadColumns;              // %1 the value of --columns
    std::string msgSizeNeedsPicture;
    std::string msgPlotOneStation;
    // brisowell-fetch
    std::string msgNoSettingsFile;          // %1 the path of --settings
    std::string msgBadObservationTime;      // %1 the time given
    std::string msgBadProxyOption;          // %1 the value of --proxy
    std::string msgFolderNotCreated;        // %1 the folder
};

// The station history window and the meteogram it draws (also for brisowell-decode --plot).
struct CatalogHistory {
    std::string languageCode;    // "de" or "en": texts made outside the catalog follow it
    std::string mnuHistory;      // "Verlauf…": the table's context menu
    std::string title;           // window title, "%1" the station
    std::string from, to;        // the range picker's labels
    std::string cmdFolder, cmdShow, cmdSavePicture, cmdCopy, cmdPrint, cmdClose;
    std::string filterPicture;   // the file types of the picture's save dialog
    std::string temperature, dewPoint, pressure, windSpeed, gust, precipitation, cloudCover;
    std::string unitOktas;       // the cloud axis
    std::string msgNoFiles;      // no bulletin file in the folder or the range
    std::string msgNoReports;    // "%1" the station: no report of it in the files
    std::string msgFilesUnread;  // "%1" how many files could not be read
    std::string trace;           // precipitation less than 0.1 mm, in the hover text
    std::string calm, variable;
    // The daily table's column titles.
    std::array<std::string, 12> dailyTitle;
};

// The windows' own texts beyond the main window's captions: buttons, labels, file dialogs.
struct CatalogWindows {
    std::string cmdOk;                      // the OK button of every dialog
    std::string lblAboutTitle;              // the about box's first line, %1 the version
    std::string lblSymbolsNotice;           // the about box: whose weather symbols, under which licence
    std::string tipSymbolsNotice;           // its tooltip: where they come from, what was changed
    std::string cmdRezoom, cmdMapCopy, cmdMapExit; // the map window's buttons
    // The map's element selector in list order (MapElement): temperature ... weather, the
    // station model (msgMapStationModel), precipitation ... snow depth.
    std::array<std::string, 12> mapElements;
    std::string lblZoom;                    // the print dialog's zoom field, in per cent
    std::string msgPdfFilePrinter;          // the printer list's entry that writes a PDF file
    std::string titlePdfFile, filterPdfFile, msgPdfFileName; // the dialog asking for that file
};

namespace modMetdic_de {
// The captions the windows were designed with: German, "Ende" without its access key.
CatalogCaptions DesignCaptions();
}

// Every text that changes with the interface language. Before a filler runs every slot
// is empty but the captions, which are the design ones; each filler writes every slot, so no
// slot keeps the other language.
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
    // What the parts of the station model mean: T, Td, PPP, the tendency's change, wind barb,
    // cloud-cover circle.
    std::array<std::string, 6> MapLegendModel;
    // The legend's titles and notes of the other elements. The titles carry the unit the
    // labels are written in.
    std::string msgLegendHumidityImpossible; // "-99": the dew point above the temperature
    std::string msgLegendPressure;
    std::string msgLegendMountainPressure;   // the " (Bergst.)" suffix
    std::string msgLegendTendency;
    std::string msgLegendWind;
    std::string msgLegendGust;
    std::string msgLegendCloudCover;         // %1 oktas, %2 the cover's text: the pictogram without weather
    std::string msgLegendPrecipitation;
    std::string msgLegendPrecipitationSources;
    std::string msgLegendPrecipitationTrace; // "<0.1"
    std::string msgLegendSnow;
    std::string msgLegendSnowTrace;          // "<1"
    std::string msgLegendMore;               // %1 lines left out where the legend has no room
    // The characteristic of the pressure tendency, code table 0200.
    std::array<std::string, 9> TendencyText;

    // Warnings this program gives beyond the texts above, in both languages.
    std::string msgCoastlineIncomplete; // before the reader's fault
    std::string msgCoastlineMissing;    // after it: what the map shows instead
    // The windows' own texts, so that nothing of the other language shows.
    std::string titleOptions;
    std::string titlePrint;
    std::string titleMap;
    std::string tipMapCopy;
    std::string msgNoDataLoaded;
    // Over the empty table of a first start: how to get reports.
    std::string msgFirstStart;
    std::string msgQuitWhileDownloading;
    std::string msgDeleteOldFiles;
    std::string msgDays;
    // %1 the path of a file whose name is not YYMMDDHH_syn.wmo of a real date and hour.
    std::string msgBadBulletinName;

    std::array<std::string, 12> ColumnTitle;
    // Titles of the optional columns: WMO station number, country, latitude, longitude;
    // precipitation of section 1, of section 3, of 24 hours; maximum and minimum
    // temperature; station pressure; sunshine of the previous day and of the last hour;
    // low, middle and high clouds, cloud layers; past weather W1 and W2; state of the
    // ground, ground minimum temperature.
    std::array<std::string, 20> ExtraColumnTitle;
    // Code tables as texts: CL 0513, CM 0515, CH 0509; past weather W 4561 and, of automatic
    // stations, Wa 4531; state of the ground without snow E 0901, with snow E' 0975.
    std::array<std::string, 10> CloudLowText, CloudMiddleText, CloudHighText;
    std::array<std::string, 10> PastWeatherText, PastWeatherAutomaticText;
    std::array<std::string, 10> GroundText, GroundSnowText;
    std::string msgTrace; // precipitation 990: less than 0.1 mm
    std::string msgRowsShown; // "%1 of %2": rows shown with the filter, rows shown without
    std::array<std::string, 4> QualityText;
    std::array<std::string, 10> CloudBaseText;
    std::array<std::string, 10> CloudCoverText;
    // north, north-east, east, south-east, south, south-west, west, north-west, variable
    std::array<std::string, 9> WindDirText;
    std::array<std::string, 100> WeatherText;
    // Present weather reported by automatic stations with ix 7 (code table 4680).
    std::array<std::string, 100> WeatherTextAutomatic;
    // A reported calm (wind direction 00 or speed 0) and the snow depths that are no depth.
    std::string msgCalm;
    std::string msgSnowNotContinuous; // 998
    std::string msgSnowNotMeasurable; // 999
    // Why a report breaks its code form, by ReportCheck; entry 0 (well-formed) is empty.
    std::array<std::string, 5> ReportCheckText; // kReportChecks entries

    CatalogCaptions captions = modMetdic_de::DesignCaptions();
    CatalogWindows windows;
    CatalogExport exporting;
    CatalogDownload download;
    CatalogHistory history;
    CatalogOptions options;
    CatalogFaults faults;
    CatalogTools tools;
};

namespace modMetdic_de {
void CatalogLoad(Catalog& catalog, const BuildSettings& build);
CatalogCaptions Captions();
CatalogWindows WindowTexts();
CatalogDownload DownloadTexts();
CatalogOptions OptionsTexts();
CatalogFaults FaultTexts();
CatalogTools ToolTexts();
}
namespace modMetdic_en {
void CatalogLoad(Catalog& catalog, const BuildSettings& build);
CatalogCaptions Captions();
CatalogWindows WindowTexts();
CatalogDownload DownloadTexts();
CatalogOptions OptionsTexts();
CatalogFaults FaultTexts();
CatalogTools ToolTexts();
}

// The text with "%1" ... "%9" replaced by the values in that order; a placeholder
// without a value and every other "%" stay as they are.
std::string FormatMessage(std::string_view text, std::initializer_list<std::string_view> values);
std::string FormatMessage(std::string_view text, std::span<const std::string> values);

// The fault's text in the catalog's language.
std::string DescribeFault(const FaultDetail& fault, const CatalogFaults& texts);
// The text of a fault caught as an exception: a CoreError's fault in the catalog's language, a
// lack of memory, anything else in its own words.
std::string FaultText(const std::exception& e, const Catalog& catalog);
// The system error's description (an errno), in the catalog's language where the catalog has it.
std::string SystemErrorText(int error, const CatalogFaults& texts);

// Fills the catalog for "de" or "en" and returns true; any other code leaves it as it was.
bool CatalogLoadForLanguage(Catalog& catalog, const std::string& code, const BuildSettings& build);

} // namespace brisowell
