#pragma once

// Daily summaries per station and UTC day, built from the values of its reports, whatever
// read them (bulletins or BUFR). A report counts at the full hour nearest its time (05:50
// for 06 UTC); of two reports of one station at the same hour the first one given counts.
//
// What belongs to day D (all times UTC):
//   maximum       1snTxTxTx of the 18 UTC report of D (06-18 UTC); none there: the highest
//                 air temperature of D's reports, flagged MaximumFromTemperatures
//   minimum       2snTnTnTn of the 06 UTC report of D (18 UTC of D-1 to 06 UTC of D); none
//                 there: the lowest air temperature of D's reports, flagged
//   mean          of D's air temperatures, only from at least four of them
//   precipitation 06 UTC of D to 06 UTC of D+1: the 24-hour amount of the 06 UTC report of
//                 D+1 (7R24R24R24R24, or 6RRRtR of 24 hours); without it the 12-hour amounts
//                 of 6RRRtR (section 1 or 3) of the 18 UTC report of D (06-18) and of the
//                 06 UTC report of D+1 (18-06), added. Each amount is counted once: the
//                 24-hour amount is never added to the 12-hour ones. iR = 3 (no
//                 precipitation) gives 0 for its 12-hour period; a trace (990, 9999) counts 0,
//                 and a total of 0 with a trace in it is flagged PrecipitationTrace. One
//                 12-hour amount alone gives the total with the other one flagged missing.
//   sunshine      55SSS (the previous day) of the earliest report of D+1 that has it
//   snow depth    4E'sss of the 06 UTC report of D (997: 0, flagged)
//   gust          the strongest 910ff / 911ff, in m/s (knots converted), of the reports of D
//                 after 00 UTC and the 00 UTC report of D+1: a gust belongs to the day in
//                 which its period ends
//   wind, pressure the means of the wind speeds (m/s) and sea-level pressures of D's reports
//   reports       the reports of D
// A day gets a summary only when the station has a report on it; what the next day's
// reports give for a day without reports is left out.
//
// Memory follows the stations and days, not the reports: adding a report allocates nothing
// once its station and day are known.

#include "core/common/date_time.h"
#include "core/decoding/report_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brisowell {

// Why a value of a summary is built from incomplete data.
enum class DailyFlag : std::uint16_t {
    MaximumFromTemperatures = 1u << 0,  // no 18 UTC maximum: the highest air temperature
    MinimumFromTemperatures = 1u << 1,  // no 06 UTC minimum: the lowest air temperature
    PrecipitationDayMissing = 1u << 2,  // the 06-18 UTC amount (18 UTC report) is missing
    PrecipitationNightMissing = 1u << 3, // the 18-06 UTC amount (06 UTC report of the next day)
    PrecipitationTrace = 1u << 4,       // 0 mm with a trace in it
    SnowDepthTrace = 1u << 5,           // 997: less than 0.5 cm, given as 0
    SnowCoverNotContinuous = 1u << 6,   // 998: no depth given
};
inline constexpr std::size_t kDailyFlags = 7;

// The quantities of a report the summaries read: a report's values reduced to what a day
// needs, small enough to be handed between threads by the report.
struct DailyReading {
    Quantity air, maximum, minimum;
    Quantity precipitation1, precipitation3, precipitation24h, indicator;
    Quantity sunshine, snowDepth;
    Quantity gust10min, gustPeriod, windSpeed, seaLevelPressure;
};
DailyReading DailyReadingOf(const ReportValues& values);

// One station's day. Temperatures in °C, precipitation in mm, sunshine in hours, snow depth
// in cm, wind and gusts in m/s, pressure in hPa; nullopt where the day gives none.
struct DailySummary {
    std::string station;  // the station number as the reports were given
    std::int64_t day = 0; // days since 1970-01-01
    std::optional<double> maximum, minimum, mean;
    int temperatures = 0; // air temperatures of the day
    std::optional<double> precipitation, sunshine, snowDepth;
    std::optional<double> gust, meanWind, meanSeaLevelPressure;
    int reports = 0;
    std::uint16_t flags = 0; // DailyFlag bits

    bool has(DailyFlag flag) const { return (flags & static_cast<std::uint16_t>(flag)) != 0; }
    DateTime date() const { return DateTime{day * 86400}; }
};

class DailySummaries {
public:
    DailySummaries();

    void add(std::string_view station, const DateTime& time, const ReportValues& values)
    {
        add(station, time, DailyReadingOf(values));
    }
    void add(std::string_view station, const DateTime& time, const DailyReading& reading);

    // The days with reports, in station order (numbers by value, then other names), then day order.
    std::vector<DailySummary> summaries() const;

private:
    // What one station's day has collected; plain numbers, copied and grown as a block.
    struct Amount {
        std::int32_t tenths = 0;
        std::uint8_t state = 0; // kNone, kAmount, kTrace
    };
    struct Day {
        std::uint32_t station = 0;
        std::int32_t day = 0;
        std::uint32_t hoursSeen = 0; // bit h: a report of hour h counted
        std::uint16_t reports = 0;
        std::uint16_t temperatures = 0;
        std::int64_t temperatureSum = 0; // tenths
        std::int32_t temperatureMax = 0, temperatureMin = 0;
        std::int32_t maximum = 0, minimum = 0;
        bool hasMaximum = false, hasMinimum = false;
        Amount dayHalf, nightHalf, whole;
        std::int32_t sunshine = 0;
        std::int8_t sunshineHour = -1; // of the report of the next day that gave it
        Amount snow;
        bool snowNotContinuous = false;
        double gust = -1.0; // m/s
        double windSum = 0.0;
        std::uint16_t winds = 0;
        std::uint16_t pressures = 0;
        std::int64_t pressureSum = 0; // tenths
    };

    std::uint32_t stationIndex(std::string_view station);
    // The two days of a station looked up last; index is that of its Day + 1, 0: none.
    struct RecentDays {
        std::int32_t day[2] = {0, 0};
        std::uint32_t index[2] = {0, 0};
    };

    Day& dayOf(std::uint32_t station, std::int32_t day);
    Day& lookUp(std::uint32_t station, std::int32_t day);
    void grow();

    std::vector<std::string> m_stations;
    std::vector<RecentDays> m_recent; // by station
    std::vector<std::uint32_t> m_fiveDigit; // station index + 1 by five-digit number, 0: none yet
    std::unordered_map<std::string, std::uint32_t> m_otherStations;
    std::vector<Day> m_days;
    // Open addressing from (station, day) to the index of its Day + 1; 0 for a free slot.
    std::vector<std::uint64_t> m_slotKeys;
    std::vector<std::uint32_t> m_slotDays;
};

} // namespace brisowell
