#pragma once

#include <cstdint>
#include <string>

namespace brisowell {

// A calendar date and time of day to the second, without time zone (UTC where it matters).
struct DateTime {
    std::int64_t secondsSinceEpoch = 0; // seconds since 1970-01-01 00:00:00

    // Builds a date from parts that may lie outside their ranges: month 13 is January of
    // the next year, day 0 the last day of the month before, hour 24 the next day.
    static DateTime FromParts(std::int64_t year, std::int64_t month, std::int64_t day,
                              std::int64_t hour, std::int64_t minute, std::int64_t second);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    bool operator==(const DateTime&) const = default;
};

std::string FormatDateMinutes(const DateTime& t); // "DD.MM.YYYY hh:mm"
std::string FormatDateSeconds(const DateTime& t); // "DD.MM.YYYY hh:mm:ss"

} // namespace brisowell
