/*
 * Builds the hover text of one history point: a UTC time line, then a labelled line for each
 * quantity that has a value. Labels and the words for calm, variable and trace come from the
 * catalog texts. The unit conversion, the calm rule and the choice of gust repeat those behind
 * MeteogramOf, so a change to either must be made in both or text and drawing disagree.
 */
#include "core/history/observation_text.h"

#include "core/history/meteogram.h"

#include <cstdio>
#include <optional>

namespace brisowell {
namespace {

std::string oneDecimal(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::optional<double> metresPerSecond(const Quantity& q)
{
    const std::optional<double> v = q.value();
    if (!v)
        return std::nullopt;
    return q.unit == Unit::Knot ? *v * kMetresPerSecondPerKnot : *v;
}

} // namespace

std::string ObservationText(const HistoryPoint& point, const CatalogHistory& texts)
{
    const DateTime& t = point.time;
    char head[40];
    std::snprintf(head, sizeof head, "%02d.%02d.%04d %02d:%02d UTC", t.day(), t.month(), t.year(), t.hour(), t.minute());
    std::string text = head;
    if (!point.reported)
        return text;
    const ReportValues& v = point.values;
    // The line break goes before each line, so no empty line is left at the end.
    auto line = [&text](const std::string& label, const std::string& value) {
        text += "\n" + label + ": " + value;
    };
    if (const auto x = v[Q::AirTemperature].value())
        line(texts.temperature, oneDecimal(*x));
    if (const auto x = v[Q::DewpointTemperature].value())
        line(texts.dewPoint, oneDecimal(*x));
    if (const auto x = v[Q::SeaLevelPressure].value())
        line(texts.pressure, oneDecimal(*x));
    if (const auto speed = metresPerSecond(v[Q::WindSpeed])) {
        const Quantity& dd = v[Q::WindDirection];
        std::string wind = oneDecimal(*speed);
        // Calm is tested first, so a variable direction at zero speed reads as calm. Tenths of a
        // degree become whole degrees, 2700 giving 270; without a direction the speed stands
        // alone.
        if (*speed == 0 || (dd.reported() && dd.tenths == 0))
            wind += ", " + texts.calm;
        else if (dd.state == ValueState::Variable)
            wind += ", " + texts.variable;
        else if (dd.reported())
            wind += ", " + std::to_string(dd.tenths / 10) + "°";
        line(texts.windSpeed, wind);
    }
    std::optional<double> gust;
    for (const Q q : {Q::Gust10min, Q::GustPeriod})
        if (const auto s = metresPerSecond(v[q]); s && (!gust || *s > *gust))
            gust = s;
    if (gust)
        line(texts.gust, oneDecimal(*gust));
    // Each amount reported gets a line here, where the chart draws one at most; an amount without
    // a period is still listed, without the hours.
    for (const Q q : {Q::Precipitation1, Q::Precipitation3, Q::Precipitation24h}) {
        const Quantity& p = v[q];
        if (p.state != ValueState::Reported && p.state != ValueState::Trace)
            continue;
        std::string amount = p.state == ValueState::Trace ? texts.trace : oneDecimal(p.tenths / 10.0);
        const int minutes = q == Q::Precipitation24h && p.detail <= 0 ? 1440 : p.detail;
        if (minutes > 0)
            amount += " / " + std::to_string(minutes / 60) + " h";
        line(texts.precipitation, amount);
    }
    if (const int n = v[Q::CloudCoverTotal].whole(); n >= 0 && n <= 8)
        line(texts.cloudCover, std::to_string(n));
    return text;
}

} // namespace brisowell
