#pragma once

#include "core/decoding/date_time.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brisowell {

// One decoded report: the columns of the observation table, in table order.
// Numbers held as text are number texts ("12.3", "-4"), read back with LeadingNumber.
struct Observation {
    std::string ObsStationName;
    std::string ObsStationNo;
    std::string ObsElevation;
    double ObsLat = 0.0;
    double ObsLon = 0.0;
    std::string ObsTemp;
    std::string ObsDewPoint;
    std::string ObsCloudBase;
    std::string ObsCloudCover;
    std::uint8_t ObsCloudCoverCode = 0;
    std::string ObsTendency;
    std::string ObsWindDir;
    std::int16_t ObsWindDirCode = 0;
    std::uint8_t ObsWeatherCode = 0;
    std::string ObsWindSpeed;
    std::string ObsGust;
    std::string ObsPressure;
    std::string ObsHumidity;
    std::string ObsVisibility;
    std::int16_t ObsIx = 0;
    std::string ObsWeather;
    std::string ObsSnowDepth;
    // Characteristic a of the pressure tendency (0-9); -1 when group 5 is absent or its a is
    // not reported. Tells a steady tendency from an absent one, whose texts are both "-".
    std::int16_t ObsTendencyCode = 0;
};

inline constexpr int kGridColumns = 12;
using GridRow = std::array<std::string, kGridColumns>;

// The decoded reports of the current bulletin file, in the order the reader delivers them.
struct ObservationTable {
    std::vector<Observation> rows; // row i of the grid is rows[i - 1]
    std::int32_t ObsCount = 0;
    DateTime ObsDateTime;
};

} // namespace brisowell
