/*
 * Converts between calendar parts and one count of seconds since 1970. FromParts folds months into
 * years and sums days and seconds; the getters split the count into a day and a second of that
 * day, then turn the day into year, month and day. Divisions that may meet a negative number round
 * down, so dates before 1970 follow the same path as later ones.
 */
#include "core/common/date_time.h"

#include <cstdio>

namespace brisowell {
namespace {

// Rounds down where C++ division rounds toward zero: second -1 falls in day -1, not day 0, and so
// reads 23:59:59 on 31 December 1969.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // Years run from March here, so January and February count to the year before and the leap day
    // comes last, shifting no other month.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil. Day 0 becomes 719468: era 4, day 135080 in it, year 369 of the
// era, day 306 counted from 1 March, thus 1 January 1970.
Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

std::int64_t secondOfDay(const DateTime& t) { return t.secondsSinceEpoch - floorDiv(t.secondsSinceEpoch, 86400) * 86400; }
Civil civil(const DateTime& t) { return civilFromDays(floorDiv(t.secondsSinceEpoch, 86400)); }

} // namespace

DateTime DateTime::FromParts(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                             std::int64_t minute, std::int64_t second)
{
    // Month 0 of 2009 gives 24107 months, which split into year 2008 and month 12.
    const std::int64_t months = year * 12 + (month - 1);
    const std::int64_t y = floorDiv(months, 12);
    const std::int64_t m = months - y * 12 + 1;
    const std::int64_t days = daysFromCivil(y, m, 1) + (day - 1);
    return DateTime{days * 86400 + hour * 3600 + minute * 60 + second};
}

int DateTime::year() const { return static_cast<int>(civil(*this).year); }
int DateTime::month() const { return civil(*this).month; }
int DateTime::day() const { return civil(*this).day; }
int DateTime::hour() const { return static_cast<int>(secondOfDay(*this) / 3600); }
int DateTime::minute() const { return static_cast<int>(secondOfDay(*this) / 60 % 60); }
int DateTime::second() const { return static_cast<int>(secondOfDay(*this) % 60); }

std::string FormatDateMinutes(const DateTime& t)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", t.day(), t.month(), t.year(), t.hour(), t.minute());
    return buf;
}

std::string FormatDateSeconds(const DateTime& t)
{
    return FormatDateMinutes(t) + ":" + (t.second() < 10 ? "0" : "") + std::to_string(t.second());
}

} // namespace brisowell
