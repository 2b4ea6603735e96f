// A station's history over a small archive written by the test: which reports the points
// hold, where the meteogram's lines break, and the units and periods it draws.

#include "catalogs.h"
#include "core/history/meteogram.h"
#include "core/history/observation_text.h"
#include "core/history/station_history.h"
#include "history_archive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::german;
using brisowell::testing::reference;
using brisowell::testing::HistoryFolder;
using brisowell::testing::writeHistoryDay;

namespace {

// Lists the folder's files at once, so the day must be written before this is called. The request
// keeps addresses of the reference tables and the German catalog, which therefore have to outlive
// it.
HistoryRequest requestFor(const HistoryFolder& folder, long station)
{
    HistoryRequest r;
    r.files = CollectBulletinFiles({folder.path()}, german()).files;
    r.stationNumber = station;
    const CountryTable& countries = reference().countries;
    // The selection needs the country's name together with its row number, so the row is searched
    // for and not written down. If no row has the name, the selection keeps its default.
    for (std::size_t k = 0; k < countries.rows.size(); ++k)
        if (countries.rows[k].CountryName == "Deutschland")
            r.decoding.selection = {"Deutschland", static_cast<int>(k)};
    r.decoding.stations = &reference().stations;
    r.decoding.countries = &reference().countries;
    r.decoding.catalog = &german();
    r.jobs = 2;
    return r;
}

} // namespace

TEST(StationHistory, OnePointPerFileTimeWithTheReportTheTableShows)
{
    HistoryFolder f;
    writeHistoryDay(f);
    const StationHistory h = ReadStationHistory(requestFor(f, 10384));
    EXPECT_TRUE(h.faults.empty());
    EXPECT_EQ(h.stationNo, "10384");
    EXPECT_FALSE(h.stationName.empty());
    // The four points stand for 00, 06, 12 and 18 UTC. The check ends the test when the count
    // differs, because the lines below index the points directly.
    ASSERT_EQ(h.points.size(), 4u);
    const std::vector<bool> reported = {true, false, true, true};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(h.points[i].reported, reported[i]) << i;
    EXPECT_EQ(h.points[2].values[Q::AirTemperature].value(), 5.0) << "the later of two reports in a file";

    // A station the files do not hold: every time a gap.
    const StationHistory none = ReadStationHistory(requestFor(f, 10999));
    // The points come from the times of the files and not from the station's reports: an unknown
    // station still gets all four, each marked as not reported.
    ASSERT_EQ(none.points.size(), 4u);
    for (const HistoryPoint& p : none.points)
        EXPECT_FALSE(p.reported);
}

TEST(StationHistory, MeteogramBreaksItsLinesAtGapsAndDrawsInFixedUnits)
{
    HistoryFolder f;
    writeHistoryDay(f);
    const Meteogram m = MeteogramOf(ReadStationHistory(requestFor(f, 10384)));
    struct Case {
        const char* why;
        const ChartSeries& series;
        std::vector<std::vector<double>> segments; // values per segment
    };
    // The wind of 18 UTC is 10 knots, about 5.14 m/s. The expected value uses the program's own
    // factor, so the comparison can be as tight as 1e-9.
    const double knots10 = 10 * kMetresPerSecondPerKnot;
    const std::vector<Case> cases = {
        {"a missing observation ends a line: 00 alone, then 12 and 18", m.temperature, {{2.3}, {5.0, 3.1}}},
        {"pressure the same way", m.pressure, {{1012.3}, {1012.3, 1015.0}}},
        {"wind in m/s, the knots of 18 UTC converted", m.windSpeed, {{6.0}, {6.0, knots10}}},
        {"cloud cover in oktas", m.cloudCover, {{7.0}, {7.0, 8.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Sizes are asserted before the values are read, since a wrong number of segments or
        // points would otherwise index past the end.
        ASSERT_EQ(c.series.segments.size(), c.segments.size());
        for (std::size_t s = 0; s < c.segments.size(); ++s) {
            ASSERT_EQ(c.series.segments[s].size(), c.segments[s].size());
            for (std::size_t i = 0; i < c.segments[s].size(); ++i)
                EXPECT_NEAR(c.series.segments[s][i].value, c.segments[s][i], 1e-9);
        }
    }
    // Times on the meteogram are seconds since the epoch held as doubles. The axis runs from the
    // first point to the last, here 18 * 3600 = 64800 seconds.
    const double t0 = static_cast<double>(DateTime::FromParts(2024, 1, 15, 0, 0, 0).secondsSinceEpoch);
    EXPECT_EQ(m.first, t0);
    EXPECT_EQ(m.last, t0 + 18 * 3600);
    // The amounts over their periods: 5 mm in the 6 hours to 00 UTC, 10 mm in the 12 to 18 UTC.
    ASSERT_EQ(m.precipitation.size(), 2u);
    // A bar starts at its report's time less its period, so the one ending at 00 UTC begins 21600
    // seconds before m.first.
    EXPECT_EQ(m.precipitation[0].start, t0 - 6 * 3600);
    EXPECT_EQ(m.precipitation[0].millimetres, 5.0);
    EXPECT_EQ(m.precipitation[1].start, t0 + 6 * 3600);
    EXPECT_EQ(m.precipitation[1].millimetres, 10.0);
    // Directions: 280° at 00, 270° at 18 (in knots, converted).
    ASSERT_EQ(m.wind.size(), 3u);
    // The gap at 06 UTC has no wind entry, so index 2 is 18 UTC although the same time has index 3
    // among the history's points.
    EXPECT_EQ(m.wind[2].degrees, 270.0);
    EXPECT_NEAR(m.wind[2].speed, knots10, 1e-9);
}

TEST(StationHistory, PrecipitationBarsNeverOverlap)
{
    // 12 hours to 18 UTC and, in the same report, 1 hour: the shorter period is drawn; a
    // 24-hour amount at 06 UTC after a 12-hour bar to 18 UTC would overlap it and is left out.
    StationHistory h;
    h.stationNo = "10384";
    auto point = [](int day, int hour) {
        HistoryPoint p;
        p.time = DateTime::FromParts(2024, 1, day, hour, 0, 0);
        p.reported = true;
        return p;
    };
    HistoryPoint a = point(15, 18);
    // Amounts are in tenths of a millimetre and periods in minutes: 720 is 12 hours, and 12 with
    // 60 is 1.2 mm in one hour, the values expected below.
    a.values[Q::Precipitation1] = Quantity{40, ValueState::Reported, Unit::Millimetre, 720};
    a.values[Q::Precipitation3] = Quantity{12, ValueState::Reported, Unit::Millimetre, 60};
    HistoryPoint b = point(16, 6);
    // The period is 0 because the 24 hours follow from the quantity itself. Counted back from 06
    // UTC on the 16th they reach 06 UTC on the 15th and so cover the bar drawn from 17 to 18 UTC.
    b.values[Q::Precipitation24h] = Quantity{80, ValueState::Reported, Unit::Millimetre, 0};
    HistoryPoint c = point(16, 12);
    // A trace has the amount 0 but must still give a bar, marked as trace, over its 360 minutes.
    c.values[Q::Precipitation1] = Quantity{0, ValueState::Trace, Unit::Millimetre, 360};
    h.points = {a, b, c};
    const Meteogram m = MeteogramOf(h);
    ASSERT_EQ(m.precipitation.size(), 2u);
    EXPECT_EQ(m.precipitation[0].millimetres, 1.2);
    EXPECT_EQ(m.precipitation[0].end - m.precipitation[0].start, 3600.0);
    EXPECT_TRUE(m.precipitation[1].trace);
    EXPECT_EQ(m.precipitation[1].end - m.precipitation[1].start, 6 * 3600.0);
}

TEST(StationHistory, DefaultRangeIsTheLastTenDaysPresent)
{
    std::vector<BulletinInput> files;
    for (int day = 1; day <= 20; ++day)
        files.push_back({"f" + std::to_string(day), DateTime::FromParts(2024, 1, day, 12, 0, 0)});
    // Without bounds the range is counted back from the latest file and not from today: 20 January
    // 12 UTC less ten days is 10 January 12 UTC, and a file exactly on that limit belongs to it.
    const std::vector<BulletinInput> last = HistoryFiles(files, std::nullopt, std::nullopt);
    ASSERT_EQ(last.size(), 11u); // 10 to 20 January, both ends included
    EXPECT_EQ(last.front().path, "f10");
    const std::vector<BulletinInput> chosen =
        HistoryFiles(files, DateTime::FromParts(2024, 1, 3, 0, 0, 0), DateTime::FromParts(2024, 1, 5, 12, 0, 0));
    // The files are from 12 UTC: the 3rd lies after the lower bound, the 5th exactly on the upper
    // one, which is included.
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen.back().path, "f5");
    // With no files there is no latest time to count back from; the answer is an empty list.
    EXPECT_TRUE(HistoryFiles({}, std::nullopt, std::nullopt).empty());
}

TEST(StationHistory, HoverTextNamesEveryDrawnQuantity)
{
    HistoryFolder f;
    writeHistoryDay(f);
    const StationHistory h = ReadStationHistory(requestFor(f, 10384));
    // The whole text is compared, so order, units and decimals are fixed as well: 10 knots show as
    // 5.1 m/s, and the amount carries its period of 12 h.
    EXPECT_EQ(ObservationText(h.points[3], german().history),
              "15.01.2024 18:00 UTC\nTemperatur (°C): 3.1\nTaupunkt (°C): -1.2\nLuftdruck (hPa): 1015.0\n"
              "Wind (m/s): 5.1, 270°\nNiederschlag (mm): 10.0 / 12 h\nBedeckung (Achtel): 8");
    // A time without a report gives its date line alone, with no empty labels.
    EXPECT_EQ(ObservationText(h.points[1], german().history), "15.01.2024 06:00 UTC");
}
