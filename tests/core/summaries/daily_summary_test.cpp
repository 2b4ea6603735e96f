// Daily summaries from the values of real report texts, decoded as the bulletin reader
// decodes them: which report gives a day its extremes, precipitation, sunshine, snow depth
// and gust, and how missing parts are flagged.

#include "core/decoding/bulletin_reader.h"
#include "core/decoding/report_decoder.h"
#include "core/summaries/daily_summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace brisowell;

namespace {

// Both pointers are meant for string literals, as in kCases, so the struct owns nothing and copies
// freely.
struct TimedReport {
    const char* time;   // "2008-12-01 18" or "2008-12-01 05:50", UTC
    const char* report; // "iw/" and the report from its station number, as SplitReport takes it
};

// Reads the parts by their fixed positions, so the text needs leading zeros and exactly the
// layouts shown for TimedReport. A text cut short makes substr or stoi throw, which fails the test
// instead of yielding a wrong time.
DateTime timeOf(const std::string& text)
{
    // "2008-12-01 05:50" has 16 characters and gives 50 from index 14. "2008-12-01 18" has 13,
    // where substr(14, 2) would throw, so the minute is set to 0 without reading it.
    const int minute = text.size() > 13 ? std::stoi(text.substr(14, 2)) : 0;
    return DateTime::FromParts(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)),
                               std::stoi(text.substr(11, 2)), minute, 0);
}

// An absent value becomes "-", which keeps it apart from a real zero: the expected lines tell "rr
// -" (no amount known) from "rr 0.0" (no precipitation). One decimal is enough for values
// converted from knots, such as 40 kn = 20.58 m/s, shown as 20.6.
std::string number(const std::optional<double>& v)
{
    if (!v)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *v);
    return text;
}

// "10384 2008-12-01 max 12.3 min -1.5 mean - t 2 rr - sun - snow - gust - wind 6.0 slp 1011.5 n 2",
// then the flags.
std::string describe(const DailySummary& s)
{
    const DateTime d = s.date();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    // Each value is written even when absent, in a fixed order, so a value that turns up where
    // none is expected also breaks the comparison. The count after "t" is of air temperatures and
    // the one after "n" of reports; they differ when a report has no temperature, as in "t 3 ... n
    // 4".
    std::string text = s.station + " " + date + " max " + number(s.maximum) + " min " + number(s.minimum) + " mean "
                       + number(s.mean) + " t " + std::to_string(s.temperatures) + " rr " + number(s.precipitation)
                       + " sun " + number(s.sunshine) + " snow " + number(s.snowDepth) + " gust " + number(s.gust)
                       + " wind " + number(s.meanWind) + " slp " + number(s.meanSeaLevelPressure) + " n "
                       + std::to_string(s.reports);
    // The order here is the order of the flags in the text, and the expected lines must follow it.
    // A flag that is not in this table does not show in the text, so no case could notice it.
    const std::pair<DailyFlag, const char*> names[] = {
        {DailyFlag::MaximumFromTemperatures, "max-from-t"},
        {DailyFlag::MinimumFromTemperatures, "min-from-t"},
        {DailyFlag::PrecipitationDayMissing, "rr-18-missing"},
        {DailyFlag::PrecipitationNightMissing, "rr-06-missing"},
        {DailyFlag::PrecipitationTrace, "rr-trace"},
        {DailyFlag::SnowDepthTrace, "snow-trace"},
        {DailyFlag::SnowCoverNotContinuous, "snow-patchy"},
    };
    // The space goes before each name, so a day without flags ends right after its report count.
    for (const auto& [flag, name] : names)
        if (s.has(flag))
            text += std::string(" ") + name;
    return text;
}

// Takes the reports through the same steps one by one, in the order given, and only then asks for
// the summaries. The order matters to the case with two reports for one hour: the first one added
// is kept, giving 5.0 and not 9.0.
std::vector<std::string> summarize(const std::vector<TimedReport>& reports)
{
    DailySummaries summaries;
    for (const TimedReport& r : reports) {
        const DateTime time = timeOf(r.time);
        const ReportParts parts = SplitReport(r.report);
        // Made anew for each report, so that a value from one report cannot show up in the next
        // one that lacks it.
        ReportValues values;
        // The decoder gets the hour alone, so 05:50 reaches it as 5, while add() below gets the
        // full time and can count the report for 06 UTC.
        DecodeReportValues(parts.section1, parts.section3, parts.iw, time.hour(), values);
        // Skips the wind indicator and the slash: "1/10384 41458" gives "10384". The number stays
        // text, which keeps the leading zero of "07249".
        summaries.add(std::string_view(r.report).substr(2, 5), time, values);
    }
    std::vector<std::string> lines;
    for (const DailySummary& s : summaries.summaries())
        lines.push_back(describe(s));
    return lines;
}

struct Case {
    const char* why;
    std::vector<TimedReport> reports;
    // One line for each day that has a summary, by station and then by date. The whole list is
    // compared, so a surplus or missing day fails too.
    std::vector<std::string> expected;
};

// In the first case 21015 gives the minimum -1.5, 10123 after 333 the maximum 12.3, and 40120 and
// 40110 the mean pressure (1012.0 + 1011.0) / 2 = 1011.5. Amounts are picked so that a wrong
// source shows: 60052 and 60032 would add up to 8.0, but 70081 gives 8.1.
const std::vector<Case> kCases = {
    {"the maximum of the 18 UTC report and the minimum of the 06 UTC report belong to their own day",
     {{"2008-12-01 06", "1/10384 41458 72806 10012 40120 333 21015"},
      {"2008-12-01 18", "1/10384 41458 72806 10050 40110 333 10123"}},
     {"10384 2008-12-01 max 12.3 min -1.5 mean - t 2 rr - sun - snow - gust - wind 6.0 slp 1011.5 n 2"}},
    {"extremes outside 06 and 18 UTC are of other periods and not taken; then the air temperatures "
     "give them, flagged, and four of them a mean",
     {{"2008-12-01 00", "1/10384 41458 72806 10020 333 21030"},
      {"2008-12-01 06", "1/10384 41458 72806 11005"},
      {"2008-12-01 12", "1/10384 41458 72806 10065 333 10200"},
      {"2008-12-01 18", "1/10384 41458 72806 10032"}},
     {"10384 2008-12-01 max 6.5 min -0.5 mean 2.8 t 4 rr - sun - snow - gust - wind 6.0 slp - n 4 max-from-t "
      "min-from-t"}},
    {"three air temperatures give no mean; a report without temperature still counts as a report",
     {{"2008-12-01 00", "1/10384 41458 72806 10020"},
      {"2008-12-01 06", "1/10384 41458 72806 10005"},
      {"2008-12-01 09", "1/10384 41458 72806 1////"},
      {"2008-12-01 12", "1/10384 41458 72806 10065"}},
     {"10384 2008-12-01 max 6.5 min 0.5 mean - t 3 rr - sun - snow - gust - wind 6.0 slp - n 4 max-from-t "
      "min-from-t"}},
    {"the 24-hour amount of the next 06 UTC report is the day's, never added to the 12-hour amounts",
     {{"2008-12-01 18", "1/10384 11458 72806 10050 60052"},
      {"2008-12-02 06", "1/10384 11458 72806 10010 60032 333 70081"}},
     {"10384 2008-12-01 max 5.0 min 5.0 mean - t 1 rr 8.1 sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t",
      "10384 2008-12-02 max 1.0 min 1.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t"}},
    {"without a 24-hour amount the 12-hour amounts of 18 UTC (section 1) and of 06 UTC the next day "
     "(section 3) are added; a 6-hour amount at 12 UTC is not one of them",
     {{"2008-12-01 12", "1/10384 11458 72806 10050 60101"},
      {"2008-12-01 18", "1/10384 11458 72806 10050 60052"},
      {"2008-12-02 06", "1/10384 21458 72806 10010 333 60032"}},
     {"10384 2008-12-01 max 5.0 min 5.0 mean - t 2 rr 8.0 sun - snow - gust - wind 6.0 slp - n 2 max-from-t "
      "min-from-t",
      "10384 2008-12-02 max 1.0 min 1.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t"}},
    {"one 12-hour amount alone is given with the other period flagged missing: the 18 UTC one on the "
     "first day (iR 4), the 06 UTC one on the second (no report the next morning)",
     {{"2008-12-01 18", "1/10384 41458 72806 10050"},
      {"2008-12-02 06", "1/10384 11458 72806 10010 60032"},
      {"2008-12-02 18", "1/10384 11458 72806 10010 60072"}},
     {"10384 2008-12-01 max 5.0 min 5.0 mean - t 1 rr 3.0 sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t rr-18-missing",
      "10384 2008-12-02 max 1.0 min 1.0 mean - t 2 rr 7.0 sun - snow - gust - wind 6.0 slp - n 2 max-from-t "
      "min-from-t rr-06-missing"}},
    {"iR 3 is no precipitation, 0 for its period; a trace counts 0 and a total of 0 with a trace is flagged, "
     "a total above 0 is not",
     {{"2008-12-01 18", "1/10384 31458 72806 10050"},
      {"2008-12-02 06", "1/10384 11458 72806 10010 69902"},
      {"2008-12-02 18", "1/10384 11458 72806 10010 69902"},
      {"2008-12-03 06", "1/10384 11458 72806 10010 60022"}},
     {"10384 2008-12-01 max 5.0 min 5.0 mean - t 1 rr 0.0 sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t rr-trace",
      "10384 2008-12-02 max 1.0 min 1.0 mean - t 2 rr 2.0 sun - snow - gust - wind 6.0 slp - n 2 max-from-t "
      "min-from-t",
      "10384 2008-12-03 max 1.0 min 1.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t"}},
    {"55SSS of the next morning is the sunshine of the day before; the earliest report that has it counts",
     {{"2008-12-01 06", "1/10384 41458 72806 10010 333 55031"},
      {"2008-12-01 12", "1/10384 41458 72806 10050"},
      {"2008-12-02 06", "1/10384 41458 72806 10010 333 55052"},
      {"2008-12-02 09", "1/10384 41458 72806 10010 333 55099"}},
     {"10384 2008-12-01 max 5.0 min 1.0 mean - t 2 rr - sun 5.2 snow - gust - wind 6.0 slp - n 2 max-from-t "
      "min-from-t",
      "10384 2008-12-02 max 1.0 min 1.0 mean - t 2 rr - sun - snow - gust - wind 6.0 slp - n 2 max-from-t "
      "min-from-t"}},
    {"gusts and winds in knots are converted to m/s; the gust of the 00 UTC report ends the day before",
     {{"2008-12-01 12", "4/10384 41458 72810 10050 333 91030"},
      {"2008-12-02 00", "4/10384 41458 72806 10020 333 91140"}},
     {"10384 2008-12-01 max 5.0 min 5.0 mean - t 1 rr - sun - snow - gust 20.6 wind 5.1 slp - n 1 max-from-t "
      "min-from-t",
      "10384 2008-12-02 max 2.0 min 2.0 mean - t 1 rr - sun - snow - gust - wind 3.1 slp - n 1 max-from-t "
      "min-from-t"}},
    {"a second report of the same station and hour (another file of that time) is left out; 05:50 counts "
     "for 06 UTC, so its minimum is taken",
     {{"2008-12-01 12", "1/10384 41458 72806 10050"},
      {"2008-12-01 12", "1/10384 41458 72806 10090"},
      {"2008-12-01 05:50", "1/10384 41458 72806 10010 333 21020"}},
     {"10384 2008-12-01 max 5.0 min -2.0 mean - t 2 rr - sun - snow - gust - wind 6.0 slp - n 2 max-from-t"}},
    {"a day without reports has no summary, though the next morning's report gives amounts for it",
     {{"2008-12-01 18", "1/10384 11458 72806 10050 60052"},
      {"2008-12-03 06", "1/10384 11458 72806 10010 60032 333 55040 70081"}},
     {"10384 2008-12-01 max 5.0 min 5.0 mean - t 1 rr 5.0 sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t rr-06-missing",
      "10384 2008-12-03 max 1.0 min 1.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t"}},
    {"the snow depth is that of 06 UTC; 997 is 0 and flagged, 998 gives none and is flagged",
     {{"2008-12-01 06", "1/10384 41458 72806 10010 333 41010"},
      {"2008-12-01 12", "1/10384 41458 72806 10010 333 41020"},
      {"2008-12-02 06", "1/10384 41458 72806 10010 333 41997"},
      {"2008-12-03 06", "1/10384 41458 72806 10010 333 41998"}},
     {"10384 2008-12-01 max 1.0 min 1.0 mean - t 2 rr - sun - snow 10.0 gust - wind 6.0 slp - n 2 max-from-t "
      "min-from-t",
      "10384 2008-12-02 max 1.0 min 1.0 mean - t 1 rr - sun - snow 0.0 gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t snow-trace",
      "10384 2008-12-03 max 1.0 min 1.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t snow-patchy"}},
    {"stations in the order of their numbers, each station's days in order, whatever order they came in",
     {{"2008-12-02 12", "1/10384 41458 72806 10050"},
      {"2008-12-01 12", "1/10384 41458 72806 10040"},
      {"2008-12-01 12", "1/07249 41458 72806 10030"}},
     {"07249 2008-12-01 max 3.0 min 3.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t",
      "10384 2008-12-01 max 4.0 min 4.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t",
      "10384 2008-12-02 max 5.0 min 5.0 mean - t 1 rr - sun - snow - gust - wind 6.0 slp - n 1 max-from-t "
      "min-from-t"}},
};

TEST(DailySummary, DayAssignmentAndFlags)
{
    for (const Case& c : kCases) {
        // All cases fail at the same line below; the trace adds the sentence of the one that did.
        SCOPED_TRACE(c.why);
        // EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(summarize(c.reports), c.expected);
    }
}

// Many stations and days: the table of days grows while days of earlier stations are still
// being filled, and each day stays its own.
TEST(DailySummary, DaysStayApartWhileTheTableGrows)
{
    DailySummaries summaries;
    // Gives the numbers 10000 to 12999, all of five digits, so their order as text is also their
    // order as numbers.
    constexpr int kStations = 3000;
    constexpr int kDays = 3;
    // Shared by all reports of this test; only the air temperature is ever set, and its number
    // changes with each pass.
    ReportValues values;
    values[Q::AirTemperature] = Quantity{0, ValueState::Reported, Unit::DegreeCelsius, 0};
    // The station loop must stay innermost: each day then gets its reports over eight rounds, with
    // those of 2999 other stations in between. With the station loop outermost, each day would be
    // complete before the next began, and growth during filling would go untested.
    for (int day = 0; day < kDays; ++day)
        for (int hour = 0; hour < 24; hour += 3)
            for (int s = 0; s < kStations; ++s) {
                // Unique for each station and day, as day stays below 10: station 10007 on the
                // third day has 7 * 10 + 2 = 72, or 7.2 degrees. A report that landed in another
                // day would shift that day's mean.
                values[Q::AirTemperature].tenths = s * 10 + day;
                char station[8];
                std::snprintf(station, sizeof station, "%05d", 10000 + s);
                summaries.add(station, DateTime::FromParts(2008, 12, 1 + day, hour, 0, 0), values);
            }
    const std::vector<DailySummary> all = summaries.summaries();
    // Stops here on a wrong size, since the loop below derives station and day from the position
    // alone.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kStations * kDays));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The summaries come sorted by station, then day, with three days each: i = 7 is station
        // 10002 (7 / 3 = 2) on 2 December (7 % 3 = 1).
        const int s = static_cast<int>(i) / kDays;
        const int day = static_cast<int>(i) % kDays;
        ASSERT_EQ(all[i].station, std::to_string(10000 + s));
        ASSERT_EQ(all[i].date(), DateTime::FromParts(2008, 12, 1 + day, 0, 0, 0));
        // Hours 0 to 21 in steps of 3 make eight reports a day.
        ASSERT_EQ(all[i].reports, 8);
        // All eight temperatures of a day are equal, so the mean is that same value. The
        // comparison has no tolerance: a mean that picked up rounding errors on the way would
        // fail, as would an absent one.
        ASSERT_EQ(all[i].mean, (s * 10 + day) / 10.0);
    }
}

} // namespace
