#pragma once

// Surface land observations (SYNOP) read from WMO BUFR messages. The messages are decoded
// with ecCodes; nothing of ecCodes shows through this interface, so the rest of the program
// sees reports with a station identity, a position, an observation time and the same values
// record the alphanumeric decoder fills (see subset_values.h for how BUFR elements map to it).

#include "core/common/error.h"
#include "core/decoding/report_values.h"
#include "core/decoding/values_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// The date and time of an observation (UTC).
struct BufrTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    // True when taken from the subset's own year ... minute, false when from the message's
    // typical date and time (section 1) because the subset carries none.
    bool fromSubset = false;
};

// One station report: one subset of a BUFR message.
struct BufrReport {
    int messageNumber = 0; // 1-based, counting every message found in the file
    int subsetNumber = 0;  // 1-based within its message

    int blockNumber = -1;   // WMO block and station number, -1 when not sent
    int stationNumber = -1;
    std::string wigosIdentifier; // "0-20000-0-12345" when the WIGOS identifier is sent
    std::string nationalIdentifier; // the short national station name (DWD "Q999")
    std::string name;               // stationOrSiteName or longStationName, UTF-8

    double latitude = 0.0; // degrees, north and east positive; valid when hasPosition
    double longitude = 0.0;
    bool hasPosition = false;
    double height = 0.0; // metres above sea level; valid when hasHeight
    bool hasHeight = false;

    BufrTime time;
    int originatingCentre = -1; // WMO common code table C-11 (78 Offenbach, 98 ECMWF)
    int stationType = -1;       // 0 automatic, 1 manned, 2 hybrid (0 02 001), -1 not sent

    ReportValues values;

    // The five-digit WMO station number, or an empty text when block or station is missing.
    std::string wmoNumber() const;
};

// The outcome of reading one file: the reports of every land-station message that could be
// decoded, and for every message that could not, its fault naming file and message.
struct BufrFileResult {
    std::vector<BufrReport> reports;
    std::vector<FaultDetail> faults; // the first kMaxFaultTexts
    std::size_t faultCount = 0;      // all faults, also those beyond the texts kept
    std::size_t messageCount = 0;    // messages found, faulty ones included
    std::size_t skippedMessages = 0; // messages of other data categories than surface land (0)

    static constexpr std::size_t kMaxFaultTexts = 100;
};

// True when the first bytes of a file are those of BUFR messages, as opposed to alphanumeric
// bulletins: "BUFR" at the start, or at the start of a line after a GTS bulletin heading
// (how the German weather service frames its files). kBufrSniffBytes are enough to tell.
inline constexpr std::size_t kBufrSniffBytes = 256;
bool LooksLikeBufr(std::string_view firstBytes);

// Decodes every message in `bytes`; `fileName` names the file in the fault descriptions.
// Never throws for a damaged message: it is counted and described, the others are read.
BufrFileResult ReadBufrBytes(std::string_view bytes, const std::string& fileName);

// Reads the file (throws CoreError when it cannot be read at all) and decodes it.
BufrFileResult ReadBufrFile(const std::string& path);

// A report as the decoding run takes it (DecodeInput::valuesFile): the station by its WMO
// number, else its WIGOS or national identifier; the elevation in whole metres.
ValuesReport ValuesReportOf(const BufrReport& report);
// The decoding run's reader of BUFR files: nullopt when the bytes are no BUFR messages.
std::optional<ValuesFile> ReadBufrValues(std::string_view bytes, const std::string& path);
// The main observation time of a BUFR file (MainObservationTime of its reports); nullopt
// when the file holds no BUFR messages or no land report. Throws CoreError when it cannot
// be read.
std::optional<DateTime> BufrFileTime(const std::string& path);

// Whether the file holds BUFR messages, by its first bytes (false for a file that cannot be
// opened: reading it later names the fault).
bool IsBufrFile(const std::string& path);

// For the collection of files of a run: true for a regular file that holds BUFR messages,
// with the main observation time of its land reports in time (nullopt: none).
bool BufrFileAndTime(const std::string& path, std::optional<DateTime>& time);

} // namespace brisowell
