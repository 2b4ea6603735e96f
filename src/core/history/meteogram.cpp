/*
 * Turns a station's time-ordered history points into drawable data: six line series, wind arrows
 * and precipitation bars. MeteogramOf walks the points once and hands each quantity to its own
 * SeriesBuilder, which appends to the series inside the result and starts a new segment after a
 * gap. Gusts and precipitation are first reduced to one value per observation by gustOf and
 * precipitationOf. A bar is checked against the one kept before it, so the points must come in
 * time order.
 */
#include "core/history/meteogram.h"

#include <algorithm>
#include <optional>

namespace brisowell {
namespace {

// Adds a value at t, or breaks the line when there is none.
class SeriesBuilder {
public:
    explicit SeriesBuilder(ChartSeries& series) : m_series(series) {}
    void add(double t, std::optional<double> value)
    {
        if (!value) {
            m_open = false;
            return;
        }
        // The segment is created only when a value arrives, so leading, trailing or repeated gaps
        // leave no empty segments: 3, none, none, 4 gives two segments of one point each.
        if (!m_open)
            m_series.segments.emplace_back();
        m_open = true;
        m_series.segments.back().push_back({t, *value});
    }

private:
    ChartSeries& m_series;
    bool m_open = false;
};

std::optional<double> metresPerSecond(const Quantity& q)
{
    const std::optional<double> v = q.value();
    if (!v)
        return std::nullopt;
    return q.unit == Unit::Knot ? *v * kMetresPerSecondPerKnot : *v;
}

std::optional<double> gustOf(const ReportValues& v)
{
    std::optional<double> gust;
    for (const Q q : {Q::Gust10min, Q::GustPeriod})
        if (const auto s = metresPerSecond(v[q]); s && (!gust || *s > *gust))
            gust = s;
    return gust;
}

// The amount with the shortest stated period, or none.
std::optional<PrecipitationBar> precipitationOf(double t, const ReportValues& v)
{
    std::optional<PrecipitationBar> best;
    for (const Q q : {Q::Precipitation1, Q::Precipitation3, Q::Precipitation24h}) {
        const Quantity& p = v[q];
        if (p.state != ValueState::Reported && p.state != ValueState::Trace)
            continue;
        // Only the 24-hour amount has a period to fall back on; the other two are skipped when
        // theirs is not positive.
        const int minutes = q == Q::Precipitation24h && p.detail <= 0 ? 24 * 60 : p.detail;
        if (minutes <= 0)
            continue;
        PrecipitationBar bar{t - minutes * 60.0, t, p.state == ValueState::Trace ? 0.0 : p.tenths / 10.0,
                             p.state == ValueState::Trace};
        // All candidates end at t, so the latest start means the shortest period: of 360 and 1440
        // minutes, the 360 wins.
        if (!best || bar.start > best->start)
            best = bar;
    }
    return best;
}

} // namespace

Meteogram MeteogramOf(const StationHistory& history)
{
    Meteogram m;
    m.stationNo = history.stationNo;
    m.stationName = history.stationName;
    if (history.points.empty())
        return m;
    m.first = static_cast<double>(history.points.front().time.secondsSinceEpoch);
    m.last = static_cast<double>(history.points.back().time.secondsSinceEpoch);
    SeriesBuilder temperature(m.temperature), dewPoint(m.dewPoint), pressure(m.pressure), wind(m.windSpeed),
        gust(m.gust), cloud(m.cloudCover);
    for (const HistoryPoint& p : history.points) {
        const double t = static_cast<double>(p.time.secondsSinceEpoch);
        if (!p.reported) {
            for (SeriesBuilder* b : {&temperature, &dewPoint, &pressure, &wind, &gust, &cloud})
                b->add(t, std::nullopt);
            continue;
        }
        const ReportValues& v = p.values;
        temperature.add(t, v[Q::AirTemperature].value());
        dewPoint.add(t, v[Q::DewpointTemperature].value());
        pressure.add(t, v[Q::SeaLevelPressure].value());
        const std::optional<double> speed = metresPerSecond(v[Q::WindSpeed]);
        wind.add(t, speed);
        gust.add(t, gustOf(v));
        const int oktas = v[Q::CloudCoverTotal].whole();
        cloud.add(t, oktas >= 0 && oktas <= 8 ? std::optional<double>(oktas) : std::nullopt);

        const Quantity& dd = v[Q::WindDirection];
        if (speed && (dd.reported() || dd.state == ValueState::Variable)) {
            WindArrow mark{t, dd.reported() ? dd.tenths / 10.0 : 0.0, *speed, false, dd.state == ValueState::Variable};
            // A reported direction of 0 counts as calm even with a speed above zero.
            mark.calm = *speed == 0 || (dd.reported() && dd.tenths == 0);
            m.wind.push_back(mark);
        }
        if (const auto bar = precipitationOf(t, v)) {
            // Periods may touch but not overlap, and the earlier bar wins: after a bar for 00 to
            // 06, six hours ending at 09 start at 03 and are dropped, while three hours start at
            // 06 and are kept.
            if (m.precipitation.empty() || bar->start >= m.precipitation.back().end)
                m.precipitation.push_back(*bar);
        }
    }
    return m;
}

} // namespace brisowell
