/*
 * Checks how TimeZoneInfo turns a zone record and a local time into biases, UTC, names and switch
 * dates. The first tests pass in two callbacks, one for the zone reading and one for the local
 * clock, so the machine's own zone and date play no part. The SystemTimeZoneTest cases read the
 * real zone data instead, after setting TZ for the whole process. Records hold the minutes to add
 * to local time to reach UTC, while TimeZoneInfo reports the opposite sign: a Bias of -60 comes
 * out as 60.
 */
#include "core/shell/time_zone_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace brisowell {
namespace {

// Weekday 0 is Sunday, and day counts that weekday within the month, with 5 meaning the last one.
// Nothing is range-checked, which lets the tests build rules such as day 0 or day 6.
TransitionRule Rule(int month, int weekday, int day, int hour, int minute = 0, int second = 0)
{
    TransitionRule r;
    r.month = static_cast<std::uint16_t>(month);
    r.weekday = static_cast<std::uint16_t>(weekday);
    r.day = static_cast<std::uint16_t>(day);
    r.hour = static_cast<std::uint16_t>(hour);
    r.minute = static_cast<std::uint16_t>(minute);
    r.second = static_cast<std::uint16_t>(second);
    return r;
}

std::array<char16_t, 32> Name(std::u16string_view text)
{
    // Zero-filled, so a shorter text ends in NUL; a text of 32 or more units fills the array and
    // leaves none.
    std::array<char16_t, 32> name{};
    for (std::size_t i = 0; i < text.size() && i < name.size(); ++i)
        name[i] = text[i];
    return name;
}

DateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

// One hour ahead of UTC, two in summer. Each switch hour is in the time being left: 02:00 standard
// time in March, 03:00 daylight time in October.
TimeZoneRecord CentralEurope()
{
    TimeZoneRecord r;
    r.Bias = -60;
    r.StandardName = Name(u"Mitteleurop\u00E4ische Zeit");
    r.StandardDate = Rule(10, 0, 5, 3);
    r.DaylightName = Name(u"Mitteleurop\u00E4ische Sommerzeit");
    r.DaylightDate = Rule(3, 0, 5, 2);
    r.DaylightBias = -60;
    return r;
}

TimeZoneRecord WithoutDaylightTime(std::int32_t bias)
{
    TimeZoneRecord r;
    r.Bias = bias;
    return r;
}

TimeZoneInfo Fixed(TimeZoneId id, const TimeZoneRecord& record, DateTime localNow)
{
    // Both lambdas capture by value, because the TimeZoneInfo outlives this function's parameters.
    return TimeZoneInfo([=] { return TimeZoneReading{id, record}; }, [=] { return localNow; });
}

TEST(TimeZoneInfo, BiasesAndUtcFromTheRecord)
{
    TimeZoneRecord newYork;
    newYork.Bias = 300;
    newYork.DaylightBias = -60;
    newYork.DaylightDate = Rule(3, 0, 2, 2);
    newYork.StandardDate = Rule(11, 0, 1, 2);
    TimeZoneRecord oddStandard = CentralEurope();
    // A standard bias applies to standard time alone: -(-60 - 30) = 90, while daylight time stays
    // at 120. So 13:30 local becomes 12:00 UTC.
    oddStandard.StandardBias = -30;

    // Expected biases have the sign turned: for New York, standard is -300 and daylight is -(300 -
    // 60) = -240. UTC is local time minus the current bias, so 22:30 plus 240 minutes is 02:30 the
    // next day.
    const struct {
        const char* name;
        TimeZoneId id;
        TimeZoneRecord record;
        DateTime local;
        std::int16_t standardBias, daylightBias, currentBias;
        bool exists, inEffect;
        const char* utc;
    } cases[] = {
        {"central Europe, winter", TimeZoneId::Standard, CentralEurope(), At(2007, 1, 18, 13, 5, 9), 60, 120, 60,
         true, false, "18.01.2007 12:05:09"},
        {"central Europe, summer", TimeZoneId::Daylight, CentralEurope(), At(2007, 7, 18, 14, 5, 9), 60, 120, 120,
         true, true, "18.07.2007 12:05:09"},
        {"local midnight east of Greenwich is still yesterday in UTC", TimeZoneId::Standard, CentralEurope(),
         At(2007, 1, 1, 0, 0, 30), 60, 120, 60, true, false, "31.12.2006 23:00:30"},
        {"west of Greenwich, summer evening is tomorrow in UTC", TimeZoneId::Daylight, newYork,
         At(2007, 7, 18, 22, 30, 0), -300, -240, -240, true, true, "19.07.2007 02:30:00"},
        {"Japan, no daylight time", TimeZoneId::Unknown, WithoutDaylightTime(-540), At(2007, 3, 1, 8, 0, 0), 540, 540,
         540, false, false, "28.02.2007 23:00:00"},
        {"India, half an hour", TimeZoneId::Unknown, WithoutDaylightTime(-330), At(2007, 1, 18, 5, 29, 59), 330, 330,
         330, false, false, "17.01.2007 23:59:59"},
        {"standard bias counts in standard time", TimeZoneId::Standard, oddStandard, At(2007, 1, 18, 13, 30, 0), 90,
         120, 90, true, false, "18.01.2007 12:00:00"},
    };
    for (const auto& c : cases) {
        const TimeZoneInfo tz = Fixed(c.id, c.record, c.local);
        EXPECT_EQ(tz.StandardBias(), c.standardBias) << c.name;
        EXPECT_EQ(tz.DaylightBias(), c.daylightBias) << c.name;
        EXPECT_EQ(tz.CurrentBias(), c.currentBias) << c.name;
        EXPECT_EQ(tz.DaylightSavingExists(), c.exists) << c.name;
        EXPECT_EQ(tz.DaylightSaving(), c.inEffect) << c.name;
        EXPECT_EQ(tz.LocalTime(), c.local) << c.name;
        EXPECT_EQ(FormatDateSeconds(tz.GMTTime()), c.utc) << c.name;
    }
}

TEST(TimeZoneInfo, AsksTheServiceAnewEachTime)
{
    TimeZoneId id = TimeZoneId::Standard;
    // id is captured by reference, so the assignment below changes what the next call reads. A
    // reading kept from construction would still give 60.
    const TimeZoneInfo tz([&] { return TimeZoneReading{id, CentralEurope()}; },
                          [] { return At(2007, 3, 25, 3, 0, 0); });
    EXPECT_EQ(tz.CurrentBias(), 60);
    id = TimeZoneId::Daylight;
    EXPECT_EQ(tz.CurrentBias(), 120);
    EXPECT_EQ(FormatDateSeconds(tz.GMTTime()), "25.03.2007 01:00:00");
}

// A name that fills all 32 units has to be read to the array's end and no further. The result is
// UTF-8, so the final accented letter takes two bytes.
TEST(TimeZoneInfo, NamesEndAtTheFirstNul)
{
    TimeZoneRecord r = CentralEurope();
    r.DaylightName = Name(u"0123456789012345678901234567890\u00E9"); // 32 characters, no NUL
    const TimeZoneInfo tz = Fixed(TimeZoneId::Standard, r, At(2007, 1, 1, 0, 0, 0));
    EXPECT_EQ(tz.StandardName(), "Mitteleurop\xC3\xA4ische Zeit");
    EXPECT_EQ(tz.DaylightName(), "0123456789012345678901234567890\xC3\xA9");
}

// The rule's day is an occurrence, not a date. March 2007 has Sundays on 4, 11, 18 and 25, so day
// 2 gives the 11th, and day 5, lacking a fifth Sunday, gives the 25th. In September 2007 the fifth
// exists, on the 30th.
TEST(TimeZoneInfo, TransitionDatesFromRules)
{
    const struct {
        const char* name;
        TransitionRule rule;
        std::int32_t year;
        std::optional<DateTime> expected; // nullopt: no transition
    } cases[] = {
        {"last Sunday of March", Rule(3, 0, 5, 2), 2007, At(2007, 3, 25, 2, 0, 0)},
        {"second Sunday of March", Rule(3, 0, 2, 2), 2007, At(2007, 3, 11, 2, 0, 0)},
        {"last Sunday of October", Rule(10, 0, 5, 3), 2007, At(2007, 10, 28, 3, 0, 0)},
        {"last weekday on the month's last day", Rule(9, 0, 5, 1), 2007, At(2007, 9, 30, 1, 0, 0)},
        {"first weekday on the month's first day", Rule(4, 0, 1, 2), 2007, At(2007, 4, 1, 2, 0, 0)},
        {"fourth Thursday of November", Rule(11, 4, 4, 0), 2007, At(2007, 11, 22, 0, 0, 0)},
        {"last Friday of a leap February", Rule(2, 5, 5, 23, 59, 59), 2008, At(2008, 2, 29, 23, 59, 59)},
        {"last Sunday of December", Rule(12, 0, 5, 0, 30, 15), 2007, At(2007, 12, 30, 0, 30, 15)},
        {"same rule, another year", Rule(3, 0, 5, 2), 2030, At(2030, 3, 31, 2, 0, 0)},
        {"day 0", Rule(3, 0, 0, 2), 2007, std::nullopt},
        {"day 6", Rule(3, 0, 6, 2), 2007, std::nullopt},
        {"month 0", Rule(0, 0, 0, 0), 2007, std::nullopt},
    };
    for (const auto& c : cases) {
        TimeZoneRecord r = CentralEurope();
        r.DaylightDate = c.rule;
        r.StandardDate = c.rule;
        // Local time lies in 2020, a year no case asks for, so a result taken from the clock
        // instead of the argument would show.
        const TimeZoneInfo tz = Fixed(TimeZoneId::Standard, r, At(2020, 6, 1, 0, 0, 0));
        const DateTime expected = c.expected.value_or(DateTime{});
        EXPECT_EQ(FormatDateSeconds(tz.FirstDateDaylight(c.year)), FormatDateSeconds(expected)) << c.name;
        EXPECT_EQ(FormatDateSeconds(tz.FirstDateStandard(c.year)), FormatDateSeconds(expected)) << c.name;
    }
}

TEST(TimeZoneInfo, YearZeroIsTheCurrentLocalYear)
{
    // The clock is one second short of 2008, and year 0 must still resolve to 2007.
    const TimeZoneInfo tz = Fixed(TimeZoneId::Standard, CentralEurope(), At(2007, 12, 31, 23, 59, 59));
    EXPECT_EQ(tz.FirstDateDaylight(0), At(2007, 3, 25, 2, 0, 0));
    EXPECT_EQ(tz.FirstDateStandard(0), At(2007, 10, 28, 3, 0, 0));
}

TEST(TimeZoneInfo, ZoneWithoutDaylightTimeHasNoTransitions)
{
    const TimeZoneInfo tz = Fixed(TimeZoneId::Unknown, WithoutDaylightTime(-540), At(2007, 1, 1, 0, 0, 0));
    EXPECT_FALSE(tz.DaylightSavingExists());
    EXPECT_EQ(tz.FirstDateDaylight(2007), DateTime{});
    EXPECT_EQ(tz.FirstDateStandard(2007), DateTime{});
}

// The system layer, with TZ set for this process.
class SystemTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getenv's pointer may not survive a later setenv, so the text is copied. An empty
        // optional records that TZ was unset, which differs from being set to an empty string.
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
    }
    // Without the closing tzset, the C library could go on using the last test's zone for later
    // tests in this process.
    void TearDown() override
    {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    static void Use(const char* zone)
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    static std::time_t Utc(int year, int month, int day, int hour)
    {
        return static_cast<std::time_t>(DateTime::FromParts(year, month, day, hour, 0, 0).secondsSinceEpoch);
    }

private:
    std::optional<std::string> saved_;
};

// Needs the named zones in the machine's time zone database. Sydney is on daylight time in January
// although its daylight rule starts in October, so the order of the two dates within a year does
// not decide the id. Zones without switches are expected to give Unknown, default rules and an
// empty daylight name.
TEST_F(SystemTimeZoneTest, RecordsOfRealZones)
{
    const struct {
        const char* zone;
        std::time_t at;
        TimeZoneId id;
        std::int32_t bias, daylightBias;
        TransitionRule daylightDate, standardDate;
        const char* standardName;
        const char* daylightName;
    } cases[] = {
        {"Europe/Berlin", Utc(2007, 1, 18, 12), TimeZoneId::Standard, -60, -60, Rule(3, 0, 5, 2), Rule(10, 0, 5, 3),
         "CET", "CEST"},
        {"Europe/Berlin", Utc(2007, 7, 18, 12), TimeZoneId::Daylight, -60, -60, Rule(3, 0, 5, 2), Rule(10, 0, 5, 3),
         "CET", "CEST"},
        {"America/New_York", Utc(2007, 7, 18, 12), TimeZoneId::Daylight, 300, -60, Rule(3, 0, 2, 2), Rule(11, 0, 1, 2),
         "EST", "EDT"},
        // Southern summer: daylight time spans the turn of the year.
        {"Australia/Sydney", Utc(2010, 1, 18, 12), TimeZoneId::Daylight, -600, -60, Rule(10, 0, 1, 2), Rule(4, 0, 1, 3),
         "AEST", "AEDT"},
        {"Asia/Tokyo", Utc(2007, 7, 18, 12), TimeZoneId::Unknown, -540, 0, TransitionRule{}, TransitionRule{}, "JST",
         ""},
        {"Asia/Kolkata", Utc(2007, 7, 18, 12), TimeZoneId::Unknown, -330, 0, TransitionRule{}, TransitionRule{}, "IST",
         ""},
        {"UTC", Utc(2007, 7, 18, 12), TimeZoneId::Unknown, 0, 0, TransitionRule{}, TransitionRule{}, "UTC", ""},
    };
    for (const auto& c : cases) {
        // Must come before SystemTimeZoneAt and localtime_r, which both depend on the process's
        // zone.
        Use(c.zone);
        const TimeZoneReading reading = SystemTimeZoneAt(c.at);
        const std::string where = std::string(c.zone) + " at " + FormatDateSeconds(DateTime{c.at});
        EXPECT_EQ(reading.id, c.id) << where;
        EXPECT_EQ(reading.record.Bias, c.bias) << where;
        EXPECT_EQ(reading.record.StandardBias, 0) << where;
        EXPECT_EQ(reading.record.DaylightBias, c.daylightBias) << where;
        EXPECT_EQ(reading.record.DaylightDate, c.daylightDate) << where;
        EXPECT_EQ(reading.record.StandardDate, c.standardDate) << where;

        const TimeZoneInfo tz([&] { return reading; }, [] { return DateTime{}; });
        EXPECT_EQ(tz.StandardName(), c.standardName) << where;
        EXPECT_EQ(tz.DaylightName(), c.daylightName) << where;
        std::tm local{};
        localtime_r(&c.at, &local);
        // A cross-check against the C library: tm_gmtoff is seconds east of UTC, so Berlin's
        // summer 7200 / 60 gives 120.
        EXPECT_EQ(tz.CurrentBias(), local.tm_gmtoff / 60) << where;
    }
}

// The last Sundays of March and October 2007 are also the fourth ones. A rule read as day 4 would
// fit 2007 but give 24 March in 2030, when that month has five Sundays.
TEST_F(SystemTimeZoneTest, RulesFoundInOneYearGiveTheSwitchesOfOthers)
{
    Use("Europe/Berlin");
    const TimeZoneInfo tz([] { return SystemTimeZoneAt(Utc(2007, 1, 18, 12)); },
                          [] { return DateTime{}; });
    EXPECT_EQ(tz.FirstDateDaylight(2007), At(2007, 3, 25, 2, 0, 0));
    EXPECT_EQ(tz.FirstDateStandard(2007), At(2007, 10, 28, 3, 0, 0));
    EXPECT_EQ(tz.FirstDateDaylight(2030), At(2030, 3, 31, 2, 0, 0));
}

TEST_F(SystemTimeZoneTest, SystemClockGivesUtc)
{
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Asia/Kolkata", "UTC"}) {
        Use(zone);
        const TimeZoneInfo tz;
        // The two clock readings bracket the call, so a second ticking over in between does no
        // harm. A wrong offset falls far outside: leaving out Kolkata's 330 minutes would miss by
        // 19800 seconds.
        const std::int64_t before = std::time(nullptr);
        const std::int64_t utc = tz.GMTTime().secondsSinceEpoch;
        const std::int64_t after = std::time(nullptr);
        EXPECT_GE(utc, before) << zone;
        EXPECT_LE(utc, after) << zone;
    }
}

} // namespace
} // namespace brisowell
