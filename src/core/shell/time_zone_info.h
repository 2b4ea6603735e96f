#pragma once

#include "core/common/date_time.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace brisowell {

// When a time begins, in the day-in-month form: year 0, month 1-12, weekday 0 = Sunday to
// 6 = Saturday, day 1-4 for the first to fourth such weekday of the month, 5 for the last.
// Month 0 means there is no such transition.
struct TransitionRule {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t weekday = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;

    bool operator==(const TransitionRule&) const = default;
};

// The time-zone record in the form the program reasons with. Biases are in minutes with
// UTC = local time + Bias (+ StandardBias or DaylightBias), so negative east of Greenwich.
struct TimeZoneRecord {
    std::int32_t Bias = 0;
    std::array<char16_t, 32> StandardName{}; // NUL-terminated when shorter
    TransitionRule StandardDate;
    std::int32_t StandardBias = 0;
    std::array<char16_t, 32> DaylightName{};
    TransitionRule DaylightDate;
    std::int32_t DaylightBias = 0;
};

enum class TimeZoneId : int {
    Unknown = 0,  // the zone has no transitions
    Standard = 1, // standard time in effect
    Daylight = 2, // daylight time in effect
};

struct TimeZoneReading {
    TimeZoneId id = TimeZoneId::Unknown;
    TimeZoneRecord record;
};

using TimeZoneService = std::function<TimeZoneReading()>;
using LocalClock = std::function<DateTime()>;

// The record of the system time zone (TZ or /etc/localtime) at the given moment. The rules
// are found by scanning that local year for the switches between standard and daylight
// time; a switch within the last seven days of its month is written as "last" (day 5).
// A zone without both switches in the year reads as one without daylight time.
TimeZoneReading SystemTimeZoneAt(std::time_t instant);
TimeZoneReading SystemTimeZone(); // at this moment
DateTime SystemLocalTime();       // the current local date and time

// Answers about the local time zone; keeps no state and asks its service anew each time.
// Offsets are in minutes, positive east of Greenwich.
class TimeZoneInfo {
public:
    TimeZoneInfo(); // the system's time zone and clock
    TimeZoneInfo(TimeZoneService service, LocalClock localClock);

    bool DaylightSavingExists() const;
    bool DaylightSaving() const;
    std::int16_t StandardBias() const;
    std::int16_t DaylightBias() const;
    std::int16_t CurrentBias() const;
    std::string DaylightName() const; // UTF-8
    std::string StandardName() const;
    DateTime LocalTime() const;
    DateTime GMTTime() const;

    // Local date and time at which daylight (standard) time begins in the year, year 0
    // meaning the current local year; the zero DateTime when the zone has no such rule.
    DateTime FirstDateDaylight(std::int32_t year) const;
    DateTime FirstDateStandard(std::int32_t year) const;

private:
    static DateTime TransitionDate(const TransitionRule& rule, std::int32_t year);
    std::int32_t resolveYear(std::int32_t year) const;

    TimeZoneService m_service;
    LocalClock m_localClock;
};

} // namespace brisowell
