#include "core/decoding/texts_from_values.h"

#include "core/decoding/code_tables.h"
#include "core/common/numbers.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace brisowell {
namespace {

using namespace modMetFunc;

// A code figure as the report would write it: `digits` (1 or 2) wide, slashes when not
// reported. Absent codes give an empty text. Held in place: it lives as long as the object.
class CodeText {
public:
    CodeText(const Quantity& q, int digits)
    {
        if (!q.present())
            return;
        m_size = static_cast<std::size_t>(digits == 1 ? 1 : 2);
        const int code = q.reported() ? q.whole() : -1;
        if (code < 0 || code > (digits == 1 ? 9 : 99)) {
            m_text = {'/', '/'};
        } else if (digits == 1) {
            m_text[0] = static_cast<char>('0' + code);
        } else {
            m_text = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
        }
    }
    std::string_view view() const { return {m_text.data(), m_size}; }
    operator std::string_view() const { return view(); }

private:
    std::array<char, 2> m_text{};
    std::size_t m_size = 0;
};

// A number column: "-" when absent, the not-reported text when not reported.
void numberOrMark(DecodedRow& row, ObsText column, const Quantity& q, const Catalog& catalog,
                  std::string_view absent = "-")
{
    if (q.reported())
        row.makeNumber(column, *q.value());
    else if (q.present())
        row.set(column, catalog.msgNotReported);
    else
        row.set(column, absent);
}

void cloudTexts(const ReportValues& v, const Catalog& catalog, DecodedRow& row)
{
    const Quantity& h = v[Q::CloudBaseCode];
    row.set(ObsText::CloudBase, h.present() ? CloudBaseFromCode(catalog, CodeText(h, 1)) : std::string_view("-"));
    const Quantity& vv = v[Q::VisibilityCode];
    row.set(ObsText::Visibility, vv.present() ? VisibilityFromCode(catalog, CodeText(vv, 2)) : std::string_view("-"));

    const Quantity& n = v[Q::CloudCoverTotal];
    if (!n.present()) {
        row.set(ObsText::CloudCover, "-");
        row.cloudCoverCode = 9;
        return;
    }
    const CodeText nText(n, 1);
    const std::string_view cover = CloudCoverFromCode(catalog, nText);
    row.set(ObsText::CloudCover, cover);
    row.cloudCoverCode = nText.view() == "/" ? 9 : static_cast<std::uint8_t>(n.whole());
    if (cover == catalog.CloudCoverText[0])
        row.set(ObsText::CloudBase, "-"); // no clouds, no cloud base
}

void windTexts(const ReportValues& v, const Catalog& catalog, DecodedRow& row)
{
    const Quantity& dir = v[Q::WindDirection];
    const Quantity& ff = v[Q::WindSpeed];
    row.windDirCode = 0;
    if (dir.state == ValueState::Absent) {
        row.set(ObsText::WindDir, "-");
    } else if (dir.state == ValueState::NotReported) {
        row.set(ObsText::WindDir, catalog.msgNotReported);
    } else {
        // Tens of degrees as code table 0877 counts them; 99 variable.
        std::int64_t dd = 99;
        if (dir.reported()) {
            const double degrees = *dir.value();
            dd = std::isfinite(degrees) && degrees >= 0.0 && degrees <= 360.0 ? RoundToWhole(degrees / 10.0) : 99;
        }
        row.windDirCode = static_cast<std::int16_t>(dd);
        // Decided on the speed as reported, before any unit conversion; without a speed
        // only a direction of 00 says calm.
        row.set(ObsText::WindDir, WindDirFromCode(catalog, dd, ff.reported() ? *ff.value() : 1.0));
    }

    SpeedText(ff, catalog, ObsText::WindSpeed, row);
}

void temperatureTexts(const ReportValues& v, const Catalog& catalog, DecodedRow& row)
{
    const Quantity& t = v[Q::AirTemperature];
    const Quantity& td = v[Q::DewpointTemperature];
    const Quantity& rh = v[Q::RelativeHumidity];
    numberOrMark(row, ObsText::Temp, t, catalog);
    numberOrMark(row, ObsText::DewPoint, td, catalog, {});

    // From temperature and dew point where both are there, as the column always showed
    // (a dew point above the temperature shows as -99); else the humidity sent itself.
    if (t.reported() && td.reported())
        row.makeNumber(ObsText::Humidity,
                       static_cast<double>(RoundToWhole(RelativeHumidity(*t.value(), *td.value()))));
    else if (rh.reported() && *rh.value() >= 0.0 && *rh.value() <= 100.0)
        row.makeNumber(ObsText::Humidity, static_cast<double>(RoundToWhole(*rh.value())));
    else if (rh.present() && !td.present() && !t.present())
        row.set(ObsText::Humidity, catalog.msgNotReported);
    else if (rh.present() && !rh.reported() && td.present() && !td.reported())
        row.set(ObsText::Humidity, catalog.msgNotReported); // 29///: the humidity group slashed
    else
        row.set(ObsText::Humidity, "-");
}

void pressureTexts(const ReportValues& v, const Catalog& catalog, DecodedRow& row)
{
    // A report gives either the sea-level pressure or, at a mountain station, the height of
    // a standard surface; one that sends a slot for both (BUFR) shows its sea-level pressure.
    if (!v[Q::SeaLevelPressure].present() && v[Q::StandardSurface].reported()) {
        // A mountain station sends the height of a standard surface: the station pressure
        // is shown, marked as such.
        const Quantity& p = v[Q::StationPressure];
        if (p.reported())
            row.make(ObsText::Pressure, {NumberText(*p.value()), " (Bergst.)"});
        else
            row.set(ObsText::Pressure, p.present() ? std::string_view(catalog.msgNotReported) : std::string_view("-"));
    } else {
        numberOrMark(row, ObsText::Pressure, v[Q::SeaLevelPressure], catalog);
    }

    const Quantity& a = v[Q::TendencyCharacteristic];
    const Quantity& ppp = v[Q::PressureChange3h];
    if (!a.reported()) {
        row.set(ObsText::Tendency, a.present() ? std::string_view(catalog.msgNotReported) : std::string_view("-"));
        row.tendencyCode = -1;
        return;
    }
    const int code = a.whole();
    row.tendencyCode = static_cast<std::int16_t>(code);
    const std::string_view symbol = TendencyFromCode(catalog, code);
    if (code == 4) // steady: said in words, as "-" stands for an absent group
        row.set(ObsText::Tendency, catalog.msgLegendSteady);
    else if (!ppp.reported())
        row.make(ObsText::Tendency, {symbol, " ", catalog.msgNotReported});
    else // the amount as the report writes it, the sign being the characteristic's
        row.make(ObsText::Tendency, {symbol, " ", NumberText(std::abs(ppp.tenths) / 10.0)});
}

void weatherTexts(const ReportValues& v, const Catalog& catalog, DecodedRow& row)
{
    const Quantity& ww = v[Q::PresentWeather];
    row.weatherCode = 0;
    const int code = ww.whole();
    if (!ww.present())
        row.set(ObsText::Weather, "-");
    else if (!ww.reported() || code < 0 || code > 99)
        row.set(ObsText::Weather, catalog.msgNotReported);
    else {
        row.set(ObsText::Weather, ww.detail == 4680 ? AutomaticWeatherFromCode(catalog, code)
                                                    : WeatherFromCode(catalog, code));
        row.weatherCode = static_cast<std::uint8_t>(code);
    }
}

} // namespace

void SpeedText(const Quantity& speed, const Catalog& catalog, ObsText column, DecodedRow& row)
{
    if (!speed.present())
        row.set(column, "-");
    else if (!speed.reported())
        row.set(column, catalog.msgNotReported);
    else if (speed.unit == Unit::Knot)
        row.makeNumber(column, *speed.value() / 2.0); // one knot counted as half a m/s
    else
        row.make(column, FormatTwoDigits(*speed.value())); // "05" as a report writes it
}

void SectionThreeTexts(const ReportValues& values, const Catalog& catalog, DecodedRow& row)
{
    SpeedText(values[Q::GustPeriod], catalog, ObsText::Gust, row);

    const Quantity& snow = values[Q::SnowDepth];
    switch (snow.state) {
    case ValueState::Absent: row.set(ObsText::SnowDepth, "-"); break;
    case ValueState::Reported: row.make(ObsText::SnowDepth, FormatTwoDigits(*snow.value())); break;
    case ValueState::Trace: row.set(ObsText::SnowDepth, "< 1"); break; // 997: less than 0.5 cm
    // 998 and 999 are no depth: the cover is not continuous, or could not be measured.
    case ValueState::NotContinuous: row.set(ObsText::SnowDepth, catalog.msgSnowNotContinuous); break;
    case ValueState::NotMeasurable: row.set(ObsText::SnowDepth, catalog.msgSnowNotMeasurable); break;
    default: row.set(ObsText::SnowDepth, catalog.msgNotReported); break; // 4////, and 000, no depth code
    }
}

void TextsFromValues(const ReportValues& values, const Catalog& catalog, DecodedRow& row)
{
    const Quantity& ix = values[Q::StationOperation];
    row.ix = static_cast<std::int16_t>(ix.reported() ? ix.whole() : 0);
    cloudTexts(values, catalog, row);
    windTexts(values, catalog, row);
    temperatureTexts(values, catalog, row);
    pressureTexts(values, catalog, row);
    weatherTexts(values, catalog, row);
    SectionThreeTexts(values, catalog, row);
    if (values.positionsUnreliable) {
        // Which group stood where is not known: nothing read by position is shown.
        for (const ObsText column :
             {ObsText::CloudBase, ObsText::Visibility, ObsText::CloudCover, ObsText::WindDir, ObsText::WindSpeed})
            row.set(column, "-");
        row.cloudCoverCode = 9;
        row.windDirCode = 0;
    }
}

} // namespace brisowell
