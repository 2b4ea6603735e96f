/*
 * Collects report readings into one Day record per station and UTC day, then turns those records
 * into summaries. For each report, add rounds the time to an hour, numbers the station, finds the
 * day (and the day before, where the report feeds it) and updates both. The days lie in one
 * growing vector, reached through a two-entry memory per station and, behind it, a hash table of
 * indices. Positions there are stored as index + 1, so 0 can mean none. Values stay in integer
 * tenths with a state or count beside them until summaries divides them, which changes nothing and
 * may be called between reports.
 */
#include "core/summaries/daily_summary.h"

#include <algorithm>
#include <cmath>

namespace brisowell {
namespace {

// Both kNone and kTrace go with 0 tenths, so the state alone tells a missing amount from a trace
// or a measured zero.
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kAmount = 1;
constexpr std::uint8_t kTrace = 2;

constexpr int kTwelveHours = 720;
constexpr int kDayMinutes = 1440;
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

// Division rounded down, where C++ rounds towards zero: -1 / 24 gives q = 0 with remainder -1, the
// signs differ, and the result is -1. Hours before 1970 thus fall in the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A speed in m/s, or a negative number when it is not reported in a known unit.
double metresPerSecond(const Quantity& q)
{
    if (!q.reported())
        return -1.0;
    if (q.unit == Unit::MetrePerSecond)
        return q.tenths / 10.0;
    // 100 tenths of a knot are 10 kn, about 5.14 m/s.
    if (q.unit == Unit::Knot)
        return q.tenths / 10.0 * kMetresPerSecondPerKnot;
    return -1.0;
}

// Stands in for DailySummaries::Amount, which is private and out of reach for the free functions
// here; add copies it over field by field.
struct Part {
    std::int32_t tenths = 0;
    std::uint8_t state = kNone;
};

Part partOf(const Quantity& q)
{
    if (q.state == ValueState::Reported)
        return {q.tenths, kAmount};
    if (q.state == ValueState::Trace)
        return {0, kTrace};
    return {};
}

// The 12-hour amount of a 06 or 18 UTC report: 6RRRtR of 12 hours in section 1, else in
// section 3; iR 3 says no precipitation, 0 for the period.
Part twelveHours(const DailyReading& r)
{
    // Tested before the groups, so an indicator of 3 decides even when a 12-hour group is there
    // too.
    if (r.indicator.whole() == 3)
        return {0, kAmount};
    // The first present 12-hour group ends the search whatever its state, whereas twentyFourHours
    // goes on until a group yields an amount or a trace.
    for (const Quantity* q : {&r.precipitation1, &r.precipitation3})
        if (q->present() && q->detail == kTwelveHours)
            return partOf(*q);
    return {};
}

// The 24-hour amount of a 06 UTC report: 7R24R24R24R24, else 6RRRtR of 24 hours.
Part twentyFourHours(const DailyReading& r)
{
    if (const Part p = partOf(r.precipitation24h); p.state != kNone)
        return p;
    for (const Quantity* q : {&r.precipitation1, &r.precipitation3})
        if (q->present() && q->detail == kDayMinutes)
            if (const Part p = partOf(*q); p.state != kNone)
                return p;
    return {};
}

// Section-3 extremes of the main hours: of 12 hours, or of a period the report does not say.
bool isTwelveHourExtreme(const Quantity& q)
{
    return q.reported() && (q.detail == kTwelveHours || q.detail == 0);
}

std::uint64_t keyOf(std::uint32_t station, std::int32_t day)
{
    // The day is narrowed to 32 bits before it is widened: day -1 fills just the lower half and
    // leaves the station bits alone.
    return (static_cast<std::uint64_t>(station) << 32) | static_cast<std::uint32_t>(day);
}

// The key mixed so that station and day both reach the low bits the table is indexed by.
std::size_t slotOf(std::uint64_t key, std::size_t mask)
{
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBull;
    key ^= key >> 31;
    // The mask works as a remainder only while the table size is a power of two: it starts at 1024
    // and grow doubles it.
    return static_cast<std::size_t>(key) & mask;
}

bool isFiveDigits(std::string_view s)
{
    return s.size() == 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers by value ("7249" beside "07249"), then names.
bool stationBefore(const std::string& a, const std::string& b)
{
    // At most nine digits keep the value below 10^9, which fits a 32-bit long, so std::stol cannot
    // throw for range.
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool da = digits(a), db = digits(b);
    if (da != db)
        return da;
    if (da) {
        const long va = std::stol(a), vb = std::stol(b);
        if (va != vb)
            return va < vb;
    }
    // Equal numbers fall through to the text, so "07249" and "7249" still have a fixed order and
    // no two different names tie.
    return a < b;
}

} // namespace

DailyReading DailyReadingOf(const ReportValues& v)
{
    DailyReading r;
    r.air = v[Q::AirTemperature];
    r.maximum = v[Q::MaximumTemperature];
    r.minimum = v[Q::MinimumTemperature];
    r.precipitation1 = v[Q::Precipitation1];
    r.precipitation3 = v[Q::Precipitation3];
    r.precipitation24h = v[Q::Precipitation24h];
    r.indicator = v[Q::PrecipitationIndicator];
    r.sunshine = v[Q::Sunshine24h];
    r.snowDepth = v[Q::SnowDepth];
    r.gust10min = v[Q::Gust10min];
    r.gustPeriod = v[Q::GustPeriod];
    r.windSpeed = v[Q::WindSpeed];
    r.seaLevelPressure = v[Q::SeaLevelPressure];
    return r;
}

DailySummaries::DailySummaries() : m_fiveDigit(100000, 0), m_slotKeys(1024, 0), m_slotDays(1024, 0) {}

// Gives each station a small number in order of arrival. Five digits index a table directly, other
// names go through a map; "7249" has four digits and is a different station from "07249".
std::uint32_t DailySummaries::stationIndex(std::string_view station)
{
    std::uint32_t* slot = nullptr;
    if (isFiveDigits(station)) {
        std::size_t n = 0;
        for (char c : station)
            n = n * 10 + static_cast<std::size_t>(c - '0');
        slot = &m_fiveDigit[n];
        if (*slot)
            return *slot - 1;
    } else {
        // Names other than five digits are rare (unlisted identifiers of BUFR reports).
        const auto found = m_otherStations.find(std::string(station));
        if (found != m_otherStations.end())
            return found->second;
    }
    // The index is the position in both m_stations and m_recent, so the two must grow together.
    const auto index = static_cast<std::uint32_t>(m_stations.size());
    m_stations.emplace_back(station);
    m_recent.emplace_back();
    if (slot)
        *slot = index + 1;
    else
        m_otherStations.emplace(std::string(station), index);
    return index;
}

// Doubles the table and places every entry anew, since a slot depends on the mask. The keys are
// all different, so the first free slot will do without comparing. m_days is not touched and
// indices into it stay valid.
void DailySummaries::grow()
{
    const std::size_t size = m_slotKeys.size() * 2;
    std::vector<std::uint64_t> keys(size, 0);
    std::vector<std::uint32_t> days(size, 0);
    for (std::size_t s = 0; s < m_slotKeys.size(); ++s) {
        if (!m_slotDays[s])
            continue;
        std::size_t k = slotOf(m_slotKeys[s], size - 1);
        while (days[k])
            k = (k + 1) & (size - 1);
        keys[k] = m_slotKeys[s];
        days[k] = m_slotDays[s];
    }
    m_slotKeys.swap(keys);
    m_slotDays.swap(days);
}

// The reference holds only until the next lookup that adds a day, because m_days may then move.
DailySummaries::Day& DailySummaries::dayOf(std::uint32_t station, std::int32_t day)
{
    // A station's reports come day after day: its last two days are found without the table.
    RecentDays& recent = m_recent[station];
    for (int k = 0; k < 2; ++k)
        if (recent.index[k] && recent.day[k] == day)
            return m_days[recent.index[k] - 1];
    Day& found = lookUp(station, day);
    // Fills an empty entry first, otherwise replaces the earlier day: with days 10 and 11
    // remembered, day 12 takes the place of 10.
    const int older = recent.index[0] == 0 || (recent.index[1] != 0 && recent.day[0] < recent.day[1]) ? 0 : 1;
    recent.day[older] = day;
    recent.index[older] = static_cast<std::uint32_t>(&found - m_days.data()) + 1;
    return found;
}

DailySummaries::Day& DailySummaries::lookUp(std::uint32_t station, std::int32_t day)
{
    const std::uint64_t key = keyOf(station, day);
    std::size_t mask = m_slotKeys.size() - 1;
    std::size_t k = slotOf(key, mask);
    // Entries are never removed, so a free slot proves that the key is absent. At least half of
    // the slots stay free, which also ends the loop.
    while (m_slotDays[k]) {
        if (m_slotKeys[k] == key)
            return m_days[m_slotDays[k] - 1];
        k = (k + 1) & mask;
    }
    // Keeps the table at most half full: 1024 slots take 512 days, and the 513th (513 * 2 = 1026)
    // doubles them. The slot found before is then void and must be searched again.
    if ((m_days.size() + 1) * 2 > m_slotKeys.size()) {
        grow();
        mask = m_slotKeys.size() - 1;
        k = slotOf(key, mask);
        while (m_slotDays[k])
            k = (k + 1) & mask;
    }
    m_days.emplace_back();
    m_days.back().station = station;
    m_days.back().day = day;
    m_slotKeys[k] = key;
    m_slotDays[k] = static_cast<std::uint32_t>(m_days.size());
    return m_days.back();
}

void DailySummaries::add(std::string_view station, const DateTime& time, const DailyReading& r)
{
    // Half an hour is added before rounding down: 05:50 is 21000 s, plus 1800 gives 22800, hour 6.
    // 23:40 becomes hour 24, which is hour 0 of the next day.
    const std::int64_t hourStart = floorDiv(time.secondsSinceEpoch + 1800, 3600);
    const auto day = static_cast<std::int32_t>(floorDiv(hourStart, 24));
    const auto hour = static_cast<int>(hourStart - static_cast<std::int64_t>(day) * 24);
    const std::uint32_t s = stationIndex(station);

    // The day before is looked up first: adding a day may move the others.
    const bool feedsDayBefore = hour == 0 || hour == 6 || r.sunshine.present();
    // This may create a day without any report of its own; summaries skips it while its count is
    // 0. The condition above must cover each use of previous below, as the pointer is null
    // otherwise.
    const std::size_t before = feedsDayBefore ? static_cast<std::size_t>(&dayOf(s, day - 1) - m_days.data()) : 0;
    Day& d = dayOf(s, day);
    const std::uint32_t bit = 1u << hour;
    if (d.hoursSeen & bit)
        return; // the same hour again (a second file of that time): the first one counts
    d.hoursSeen |= bit;
    ++d.reports;
    Day* previous = feedsDayBefore ? &m_days[before] : nullptr;

    if (r.air.reported()) {
        const std::int32_t t = r.air.tenths;
        // The first temperature sets both extremes; compared with the initial 0, a day of frost
        // throughout would get a maximum of 0.
        d.temperatureMax = d.temperatures ? std::max(d.temperatureMax, t) : t;
        d.temperatureMin = d.temperatures ? std::min(d.temperatureMin, t) : t;
        d.temperatureSum += t;
        ++d.temperatures;
    }
    if (hour == 18 && isTwelveHourExtreme(r.maximum)) {
        d.maximum = r.maximum.tenths;
        d.hasMaximum = true;
    }
    if (hour == 6 && isTwelveHourExtreme(r.minimum)) {
        d.minimum = r.minimum.tenths;
        d.hasMinimum = true;
    }
    if (const double w = metresPerSecond(r.windSpeed); w >= 0) {
        d.windSum += w;
        ++d.winds;
    }
    if (r.seaLevelPressure.reported()) {
        d.pressureSum += r.seaLevelPressure.tenths;
        ++d.pressures;
    }

    if (hour == 18) {
        const Part p = twelveHours(r);
        d.dayHalf = {p.tenths, p.state};
    }
    if (hour == 6) {
        const Part night = twelveHours(r);
        // The 06 UTC report closes the precipitation day that began at 06 UTC the day before, so
        // both amounts go there, while the snow depth belongs to the day itself.
        previous->nightHalf = {night.tenths, night.state};
        const Part whole = twentyFourHours(r);
        previous->whole = {whole.tenths, whole.state};
        if (r.snowDepth.state == ValueState::Reported)
            d.snow = {r.snowDepth.tenths, kAmount};
        else if (r.snowDepth.state == ValueState::Trace)
            d.snow = {0, kTrace};
        d.snowNotContinuous = r.snowDepth.state == ValueState::NotContinuous;
    }
    // The earliest hour wins in whatever order reports arrive: a value from hour 9 gives way to
    // one from hour 6, not the reverse.
    if (r.sunshine.reported() && (previous->sunshineHour < 0 || hour < previous->sunshineHour)) {
        previous->sunshine = r.sunshine.tenths;
        previous->sunshineHour = static_cast<std::int8_t>(hour);
    }

    // An unreported gust comes back as -1.0, the starting value, and so never displaces a real
    // one.
    Day& gustDay = hour == 0 ? *previous : d;
    for (const Quantity* g : {&r.gust10min, &r.gustPeriod})
        gustDay.gust = std::max(gustDay.gust, metresPerSecond(*g));
}

std::vector<DailySummary> DailySummaries::summaries() const
{
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = 0; i < m_days.size(); ++i)
        if (m_days[i].reports > 0)
            order.push_back(i);
    // Names are sorted once into ranks, so that sorting the days compares integers instead of
    // parsing station names each time.
    std::vector<std::uint32_t> stationRank(m_stations.size());
    {
        std::vector<std::uint32_t> byName(m_stations.size());
        for (std::uint32_t i = 0; i < byName.size(); ++i)
            byName[i] = i;
        std::sort(byName.begin(), byName.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return stationBefore(m_stations[a], m_stations[b]); });
        for (std::uint32_t r = 0; r < byName.size(); ++r)
            stationRank[byName[r]] = r;
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Day& x = m_days[a];
        const Day& y = m_days[b];
        if (x.station != y.station)
            return stationRank[x.station] < stationRank[y.station];
        return x.day < y.day;
    });

    std::vector<DailySummary> out;
    out.reserve(order.size());
    for (const std::uint32_t i : order) {
        const Day& d = m_days[i];
        DailySummary s;
        s.station = m_stations[d.station];
        s.day = d.day;
        s.reports = d.reports;
        s.temperatures = d.temperatures;
        auto flag = [&](DailyFlag f) { s.flags |= static_cast<std::uint16_t>(f); };

        if (d.hasMaximum) {
            s.maximum = d.maximum / 10.0;
        } else if (d.temperatures) {
            s.maximum = d.temperatureMax / 10.0;
            flag(DailyFlag::MaximumFromTemperatures);
        }
        if (d.hasMinimum) {
            s.minimum = d.minimum / 10.0;
        } else if (d.temperatures) {
            s.minimum = d.temperatureMin / 10.0;
            flag(DailyFlag::MinimumFromTemperatures);
        }
        // The cast keeps the fraction: a sum of 250 tenths over 4 temperatures gives 6.25, not
        // 6.2.
        if (d.temperatures >= 4)
            s.mean = static_cast<double>(d.temperatureSum) / d.temperatures / 10.0;

        // Precipitation: the 24-hour amount, else the two 12-hour amounts.
        bool trace = false;
        if (d.whole.state != kNone) {
            s.precipitation = d.whole.tenths / 10.0;
            trace = d.whole.state == kTrace;
        } else if (d.dayHalf.state != kNone || d.nightHalf.state != kNone) {
            // A missing half holds 0 tenths and adds nothing: 12 tenths by day and no night amount
            // give 1.2 mm, flagged PrecipitationNightMissing.
            s.precipitation = (d.dayHalf.tenths + d.nightHalf.tenths) / 10.0;
            trace = d.dayHalf.state == kTrace || d.nightHalf.state == kTrace;
            if (d.dayHalf.state == kNone)
                flag(DailyFlag::PrecipitationDayMissing);
            if (d.nightHalf.state == kNone)
                flag(DailyFlag::PrecipitationNightMissing);
        }
        // A trace beside a measurable amount is not flagged: 0.3 mm and a trace give plain 0.3 mm.
        if (trace && s.precipitation && *s.precipitation == 0.0)
            flag(DailyFlag::PrecipitationTrace);

        // The hour, not the value, shows whether sunshine was given, so a day of 0 hours still
        // gets its 0.
        if (d.sunshineHour >= 0)
            s.sunshine = d.sunshine / 10.0;
        if (d.snow.state != kNone)
            s.snowDepth = d.snow.tenths / 10.0;
        if (d.snow.state == kTrace)
            flag(DailyFlag::SnowDepthTrace);
        if (d.snowNotContinuous)
            flag(DailyFlag::SnowCoverNotContinuous);

        if (d.gust >= 0)
            s.gust = d.gust;
        if (d.winds)
            s.meanWind = d.windSum / d.winds;
        if (d.pressures)
            s.meanSeaLevelPressure = static_cast<double>(d.pressureSum) / d.pressures / 10.0;
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace brisowell
