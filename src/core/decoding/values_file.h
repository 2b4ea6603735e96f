#pragma once

// Station reports read from a file of another form than alphanumeric bulletins (BUFR), as
// the decoding run takes them: the station's identity and the report's values, nothing of
// the library that read them. The reader itself is the caller's (see DecodeInput).

#include "core/common/date_time.h"
#include "core/common/error.h"
#include "core/decoding/report_values.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

struct ValuesReport {
    std::string wmoNumber;  // five digits IIiii, empty when the report has none
    std::string identifier; // what names the station otherwise (WIGOS or national identifier)
    std::string name;       // as the report sends it, UTF-8
    double latitude = 0.0, longitude = 0.0;
    bool hasPosition = false;
    std::string elevation; // whole metres, empty when not sent
    DateTime time;         // of the observation, UTC
    int originatingCentre = -1; // WMO common code table C-11
    ReportValues values;
};

struct ValuesFile {
    std::vector<ValuesReport> reports;
    std::vector<FaultDetail> faults; // damaged messages (the first ones)
    std::size_t faultCount = 0;
    std::size_t messageCount = 0;
};

// Reads a whole file's bytes when they are of the reader's form; nullopt when they are not
// (then they are read as bulletins). `path` names the file in fault descriptions.
using ValuesFileReader = std::function<std::optional<ValuesFile>(std::string_view bytes, const std::string& path)>;

// The country part (as in bulletin headings) of a station by its WMO number, for the
// countries of the region; empty for others.
std::string_view CountryOfStationNumber(std::string_view wmoNumber);
// The country of an originating centre (78 Offenbach: DL); empty for centres not known here.
std::string_view CountryOfCentre(int centre);

// The full hour most reports of the file were made nearest to (11:50 counts for 12:00), the
// earliest of equally frequent ones: the file's main observation time. Zero time for no
// reports.
DateTime MainObservationTime(const std::vector<ValuesReport>& reports);

} // namespace brisowell
