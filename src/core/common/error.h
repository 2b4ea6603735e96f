#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brisowell {

// The faults the program names, as values: the catalog holds each one's text in both languages
// (CatalogFaults), so that whoever shows a fault says it in the language of its other texts.
// The comment of each kind lists the values its text inserts, in order.
enum class FaultKind : std::uint8_t {
    Described,              // a text made elsewhere (a library's words, a text of the catalog)
    FileNotOpened,          // path, the system's description
    FileNotRead,            // path, the system's description
    FileIsFolder,           // path
    FileIsPipe,             // path
    FileIsSocket,           // path
    FileIsDevice,           // path
    FileNotRegular,         // path
    BulletinTooLarge,       // path, the most allowed ("1 GB"); one kind per InputKind, in its order
    StationListTooLarge,    // path, the most allowed
    CountryListTooLarge,    // path, the most allowed
    CoastlineTooLarge,      // path, the most allowed
    SettingsTooLarge,       // path, the most allowed
    CertificatesTooLarge,   // path, the most allowed
    FileNotWritten,         // path, the system's description
    OutputIsFolder,         // path: a file to write that is a folder
    FolderNotRead,          // folder, the system's description
    SettingsNotConverted,   // none
    StationLineFields,      // list file, line, fields found
    NoStationLine,          // list file
    NoStationNumber,        // list file
    CountryLineFields,      // list file, line, fields found
    CountryNameEmpty,       // list file, line
    CountryCodeEmpty,       // list file, line
    TooManyCountries,       // list file, line, most countries
    NoEndOfText,            // heading ("SMDL"), byte
    TooManyReports,         // none
    Overflow,               // none
    SubscriptOutOfRange,    // the code
    OutOfMemory,            // none
    TableTooLarge,          // none: a decoded table outgrew what its indices can number
    NoBufrLandReports,      // path
    CoastlineNotANumber,    // line, the field's first 40 characters
    CoastlineHeaderCut,     // line
    CoastlineCountOutOfRange, // line
    CoastlineCoordinateOutOfRange, // line
    CoastlinePolylineCut,   // line, points announced, points read
    CoastlineEmpty,         // none
    CoastlineOnlyComments,  // none
    CoastlineNoRecords,     // none
    CoastlineExtentCut,     // none
    CoastlineFault,         // coastline file, the fault in it
    BufrMessage,            // file, message number, the message's fault
    BufrSection0Cut,        // none
    BufrEdition,            // edition
    BufrLengthTooShort,     // bytes
    BufrLengthBeyondFile,   // bytes, bytes left in the file
    BufrNoEndMark,          // bytes
    BufrTooShortForSections, // none
    BufrSectionBeyondEnd,   // section
    BufrSectionTooShort,    // section, bytes
    BufrSectionBeyondMessage, // section, bytes
    BufrReplicationAtEnd,   // descriptor
    BufrReplicationBeyond,  // descriptor, descriptors repeated, descriptors that follow
    BufrTooManyElements,    // the most a subset may describe
    BufrMoreElementsThanData, // elements, bytes of section 4, subsets
    BufrTooManyValues,      // elements, subsets, the most values
    BufrNoMemory,           // none
    BufrNotDecoded,         // the decoder's description
    BufrNotUnpacked,        // the library's description
    BufrNoKeys,             // none
    BufrSubsetsMismatch,    // subsets announced, subsets decoded
    BufrMoreSubsets,        // subsets announced
    BufrElementValues,      // element, values, subsets
    BufrNoMasterTable,      // table, version
    BufrNoSections,         // none
    BufrNoSubsets,          // none
    BufrSubsetsBeyondData,  // subsets, bytes of section 4
    WorkerNotStarted,       // the worker's program, the system's description
    WorkerExited,           // file, exit status
    WorkerSignalled,        // file, signal number
    WorkerNoReply,          // file
    // The desktop program's own.
    DataFolderNotCreated,   // folder
    DataFolderNotEntered,   // folder
    PrinterNotAvailable,    // printer
    PrintFolderNotMade,     // the system's description
    PrinterNotStarted,      // printer
    PdfFileNotStarted,      // printer, the PDF file
    PrinterPageFailed,      // printer, page
    PrinterNotFinished,     // printer
    PrintJobNotWritten,     // printer
    PdfFileNotWritten,      // the PDF file
    SpoolerUnreachable,     // printer
    PrintJobRefused,        // printer, the spooler's reason
    PrintJobRefusedSilently, // printer
};
inline constexpr std::size_t kFaultKinds = static_cast<std::size_t>(FaultKind::PrintJobRefusedSilently) + 1;

// One fault: its kind and the values its text inserts. A system error (an errno) is described
// after the values, then the fault it came from, when there is one.
struct FaultDetail {
    FaultKind kind = FaultKind::Described;
    std::vector<std::string> values;
    int systemError = 0;
    std::shared_ptr<const FaultDetail> cause;
};

// A text made elsewhere, kept as it is.
inline FaultDetail DescribedFault(std::string text) { return {FaultKind::Described, {std::move(text)}, 0, {}}; }

// The fault's English text, from the catalog's English fault texts.
std::string EnglishDescription(const FaultDetail& fault);

// The one way the core reports a fault: an exception holding the fault as a value. what() is
// its English text, which the windows show in the error box; the command-line tools say it in
// their language through the catalog (FaultText).
class CoreError : public std::runtime_error {
public:
    explicit CoreError(const std::string& description)
        : std::runtime_error(description), m_fault(std::make_shared<FaultDetail>(DescribedFault(description)))
    {
    }
    explicit CoreError(FaultDetail fault)
        : std::runtime_error(EnglishDescription(fault)), m_fault(std::make_shared<FaultDetail>(std::move(fault)))
    {
    }
    const FaultDetail& fault() const { return *m_fault; }

private:
    // Shared, so that copying the exception cannot fail.
    std::shared_ptr<const FaultDetail> m_fault;
};

// A fault that does not end the operation: what could be done was done, and the description
// says what is missing (a coastline read up to its damage, a map drawn without part of it).
// Operations that may succeed in part return std::optional<Fault>, empty when nothing failed.
struct Fault {
    std::string description; // English, as CoreError's what()
    FaultDetail detail;
};

inline Fault FaultOf(FaultDetail detail)
{
    std::string description = EnglishDescription(detail);
    return {std::move(description), std::move(detail)};
}

// Source named in the error box for the program's own faults.
inline constexpr const char* kErrorSource = "Brisowell";

} // namespace brisowell
