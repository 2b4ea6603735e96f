/*
 * Describes the system's time zone as a record of biases, names and two switch rules, and answers
 * questions from it. SystemTimeZoneAt builds the record by sampling localtime_r through the local
 * year around an instant. TimeZoneInfo stores no record: its methods ask the service or the clock
 * anew, so a changed zone shows at the next call. Biases in the record are minutes to add to local
 * time to reach UTC, while the methods of TimeZoneInfo return them with the sign turned, as
 * minutes east. TransitionDate turns a rule made by ruleFor back into a date.
 */
#include "core/shell/time_zone_info.h"

#include <string_view>

namespace brisowell {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division rounds toward zero: second -1 belongs to day -1, not to day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// 0 = Sunday; 1 January 1970 was a Thursday.
int weekdayOf(const DateTime& t)
{
    // Adding 7 lifts the negative remainder of days before 1970, and 4 is Thursday. Day 0 gives 11
    // % 7 = 4, day -1 gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>((floorDiv(t.secondsSinceEpoch, kSecondsPerDay) % 7 + 7 + 4) % 7);
}

// Relies on FromParts carrying over: day 0 of the next month is the last day of this one, and
// December asks for month 13.
int daysInMonth(int year, int month) { return DateTime::FromParts(year, month + 1, 0, 0, 0, 0).day(); }

// Turns UTF-16 into UTF-8. It ends at the first zero or after 32 units, so a name that fills the
// array needs no terminator.
std::string utf8FromName(const std::array<char16_t, 32>& name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size() && name[i] != 0; ++i) {
        char32_t cp = name[i];
        // A high and a low surrogate make one character, and ++i consumes the second: D83D DE00
        // gives 10000 + F400 + 200 = 1F600. A surrogate without its partner becomes the
        // replacement character FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (name[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        // One to four bytes by size of the code point: "ü" is FC and becomes C3 BC.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Zone abbreviations ("CET", "+03") are ASCII.
std::array<char16_t, 32> nameFromAbbreviation(std::string_view abbreviation)
{
    // Starts as zeros, which end a short name. An abbreviation of 32 or more characters is cut and
    // leaves no zero.
    std::array<char16_t, 32> name{};
    for (std::size_t i = 0; i < abbreviation.size() && i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(abbreviation[i]);
        name[i] = c < 0x80 ? c : u'?';
    }
    return name;
}

struct Sample {
    long offset = 0; // seconds east of UTC
    bool daylight = false;
    std::string abbreviation;
};

Sample sampleAt(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    // A negative tm_isdst means unknown and counts as standard time. The abbreviation is copied
    // because tm_zone points to memory of the C library.
    return {local.tm_gmtoff, local.tm_isdst > 0, local.tm_zone ? local.tm_zone : ""};
}

DateTime localDateTime(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    // The result counts the seconds of the local wall clock, not those of UTC; GMTTime depends on
    // that.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

struct Switch {
    bool found = false;
    Sample before;
    Sample after;
    DateTime wallClock; // local time just before the switch, as the clocks showed it
};

// The rule that gives back this date in its year.
TransitionRule ruleFor(const DateTime& t)
{
    TransitionRule rule;
    rule.month = static_cast<std::uint16_t>(t.month());
    rule.weekday = static_cast<std::uint16_t>(weekdayOf(t));
    // 5 stands for the last such weekday of the month. In March, day 24 gives 23 / 7 + 1 = 4,
    // while day 25 is within the last seven days and gives 5.
    rule.day = static_cast<std::uint16_t>(t.day() + 7 > daysInMonth(t.year(), t.month()) ? 5 : (t.day() - 1) / 7 + 1);
    rule.hour = static_cast<std::uint16_t>(t.hour());
    rule.minute = static_cast<std::uint16_t>(t.minute());
    rule.second = static_cast<std::uint16_t>(t.second());
    return rule;
}

} // namespace

TimeZoneReading SystemTimeZoneAt(std::time_t instant)
{
    tzset(); // follow a changed TZ, as the system service would
    const Sample now = sampleAt(instant);
    const int year = localDateTime(instant).year();

    // Day by day through the local year, then down to the second where the kind changes.
    const std::int64_t first = DateTime::FromParts(year, 1, 1, 0, 0, 0).secondsSinceEpoch - now.offset - kSecondsPerDay;
    // A day is added at both ends because the offset at the turn of the year can differ from the
    // one now. Switches this brings in from neighbouring years are dropped by the year test below.
    const std::int64_t last = DateTime::FromParts(year + 1, 1, 1, 0, 0, 0).secondsSinceEpoch - now.offset + kSecondsPerDay;
    Switch toDaylight;
    Switch toStandard;
    Sample previous = sampleAt(static_cast<std::time_t>(first));
    for (std::int64_t t = first + kSecondsPerDay; t <= last; t += kSecondsPerDay) {
        const Sample current = sampleAt(static_cast<std::time_t>(t));
        // Looks at the daylight flag alone; a change of offset that leaves the flag as it was is
        // no switch here.
        if (current.daylight != previous.daylight) {
            std::int64_t lo = t - kSecondsPerDay;
            std::int64_t hi = t;
            // lo keeps the old kind and hi the new one, so hi ends as the first second of the new
            // time, after at most 17 halvings of a day.
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (sampleAt(static_cast<std::time_t>(mid)).daylight == previous.daylight ? lo : hi) = mid;
            }
            // Uses the offset before the switch: 01:00 UTC with an old offset of 3600 gives 02:00,
            // although the clocks then jump to 03:00.
            const DateTime wallClock{hi + previous.offset};
            Switch& s = current.daylight ? toDaylight : toStandard;
            if (!s.found && wallClock.year() == year)
                s = {true, previous, sampleAt(static_cast<std::time_t>(hi)), wallClock};
        }
        previous = current;
    }

    TimeZoneReading reading;
    TimeZoneRecord& r = reading.record;
    // Without a switch in both directions there are no rules to give, so the offset in effect now
    // becomes the whole bias: 3600 seconds east gives -60.
    if (!toDaylight.found || !toStandard.found) {
        r.Bias = static_cast<std::int32_t>(-now.offset / 60);
        r.StandardName = nameFromAbbreviation(now.abbreviation);
        return reading;
    }

    // Offsets of the time in effect come from this moment, so the current one is exact.
    const Sample standard = now.daylight ? toStandard.after : now;
    const Sample daylight = now.daylight ? now : toDaylight.after;
    reading.id = now.daylight ? TimeZoneId::Daylight : TimeZoneId::Standard;
    r.Bias = static_cast<std::int32_t>(-standard.offset / 60);
    r.StandardBias = 0;
    // Counts relative to Bias: offsets 7200 and 3600 give -60, on top of a Bias of -60.
    r.DaylightBias = static_cast<std::int32_t>(-(daylight.offset - standard.offset) / 60);
    r.StandardName = nameFromAbbreviation(standard.abbreviation);
    r.DaylightName = nameFromAbbreviation(daylight.abbreviation);
    r.StandardDate = ruleFor(toStandard.wallClock);
    r.DaylightDate = ruleFor(toDaylight.wallClock);
    return reading;
}

TimeZoneReading SystemTimeZone() { return SystemTimeZoneAt(std::time(nullptr)); }

DateTime SystemLocalTime()
{
    tzset();
    return localDateTime(std::time(nullptr));
}

TimeZoneInfo::TimeZoneInfo() : TimeZoneInfo(SystemTimeZone, SystemLocalTime) {}

TimeZoneInfo::TimeZoneInfo(TimeZoneService service, LocalClock localClock)
    : m_service(std::move(service)), m_localClock(std::move(localClock))
{
}

// Month 0 marks a rule that is not set.
bool TimeZoneInfo::DaylightSavingExists() const { return m_service().record.DaylightDate.month != 0; }

bool TimeZoneInfo::DaylightSaving() const { return m_service().id == TimeZoneId::Daylight; }

std::int16_t TimeZoneInfo::StandardBias() const
{
    const TimeZoneRecord r = m_service().record;
    return static_cast<std::int16_t>(-(r.Bias + r.StandardBias));
}

std::int16_t TimeZoneInfo::DaylightBias() const
{
    const TimeZoneRecord r = m_service().record;
    return static_cast<std::int16_t>(-(r.Bias + r.DaylightBias));
}

std::int16_t TimeZoneInfo::CurrentBias() const
{
    // One reading for both the code and the record, so they belong together.
    const TimeZoneReading reading = m_service();
    const TimeZoneRecord& r = reading.record;
    // Any id but Daylight counts as standard time. In summer -60 and -60 add up to -120, returned
    // as 120.
    const std::int32_t bias = reading.id == TimeZoneId::Daylight ? r.DaylightBias : r.StandardBias;
    return static_cast<std::int16_t>(-(r.Bias + bias));
}

std::string TimeZoneInfo::DaylightName() const { return utf8FromName(m_service().record.DaylightName); }

std::string TimeZoneInfo::StandardName() const { return utf8FromName(m_service().record.StandardName); }

DateTime TimeZoneInfo::LocalTime() const { return m_localClock(); }

DateTime TimeZoneInfo::GMTTime() const
{
    const std::int16_t bias = CurrentBias();
    // With a bias of 120, 14:00 local becomes 12:00.
    return DateTime{LocalTime().secondsSinceEpoch - std::int64_t{bias} * 60};
}

std::int32_t TimeZoneInfo::resolveYear(std::int32_t year) const { return year != 0 ? year : LocalTime().year(); }

DateTime TimeZoneInfo::FirstDateDaylight(std::int32_t year) const
{
    // The present rule is applied to whatever year is asked for, even one in which other rules
    // were in force.
    return TransitionDate(m_service().record.DaylightDate, resolveYear(year));
}

DateTime TimeZoneInfo::FirstDateStandard(std::int32_t year) const
{
    return TransitionDate(m_service().record.StandardDate, resolveYear(year));
}

DateTime TimeZoneInfo::TransitionDate(const TransitionRule& rule, std::int32_t year)
{
    // Refuses a rule that is not set, with month 0, as well as values out of range, and returns a
    // default DateTime.
    if (rule.month < 1 || rule.month > 12 || rule.day < 1 || rule.day > 5 || rule.weekday > 6)
        return DateTime{};
    DateTime date;
    if (rule.day <= 4) {
        const DateTime firstOfMonth = DateTime::FromParts(year, rule.month, 1, 0, 0, 0);
        const int ahead = (rule.weekday - weekdayOf(firstOfMonth) + 7) % 7;
        // Second Sunday of March 2024: the 1st is a Friday, ahead is (0 - 5 + 7) % 7 = 2, and 1 +
        // 2 + 7 gives the 10th.
        date = DateTime::FromParts(year, rule.month, 1 + ahead + 7 * (rule.day - 1), 0, 0, 0);
    } else {
        const DateTime lastOfMonth = DateTime::FromParts(year, rule.month + 1, 0, 0, 0, 0);
        // Last Sunday of October 2024: the 31st is a Thursday, so back is 4 and the date is the
        // 27th.
        const int back = (weekdayOf(lastOfMonth) - rule.weekday + 7) % 7;
        date = DateTime{lastOfMonth.secondsSinceEpoch - back * kSecondsPerDay};
    }
    return DateTime{date.secondsSinceEpoch + rule.hour * 3600 + rule.minute * 60 + rule.second};
}

} // namespace brisowell
