#include "core/decoding/report_decoder.h"
#include "core/decoding/texts_from_values.h"

#include "core/decoding/code_tables.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace brisowell {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a group part as a number; -1 when a character is no digit (a slash).
int digits(std::string_view group, std::size_t from, std::size_t count)
{
    if (from + count > group.size())
        return -1;
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!isDigit(group[i]))
            return -1;
        v = v * 10 + (group[i] - '0');
    }
    return v;
}

// The blank-separated groups of a section, the end mark "=" taken off, read one by one
// in place (a report is decoded without allocating).
class GroupReader {
public:
    explicit GroupReader(std::string_view text) : m_text(text) { advance(); }
    bool done() const { return m_current.empty(); }
    std::string_view current() const { return m_current; }
    void next() { advance(); }
    // The group after the current one, without moving on.
    std::string_view peek() const
    {
        GroupReader copy = *this;
        copy.advance();
        return copy.m_current;
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void advance()
    {
        std::string_view g;
        do { // a lone "=" between blanks is no group
            while (m_at < m_text.size() && blank(m_text[m_at]))
                ++m_at;
            const std::size_t start = m_at;
            while (m_at < m_text.size() && !blank(m_text[m_at]))
                ++m_at;
            g = m_text.substr(start, m_at - start);
            while (!g.empty() && g.back() == '=')
                g.remove_suffix(1);
        } while (g.empty() && m_at < m_text.size());
        m_current = g;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string_view m_current;
};

void set(ReportValues& v, Q q, double number, Unit unit, int detail = 0)
{
    v[q] = Quantity{static_cast<std::int32_t>(std::lround(number * 10.0)), ValueState::Reported, unit,
                    static_cast<std::int16_t>(detail)};
}

// A number already in tenths (most FM 12 figures are).
void setTenths(ReportValues& v, Q q, int tenths, Unit unit, int detail = 0)
{
    v[q] = Quantity{tenths, ValueState::Reported, unit, static_cast<std::int16_t>(detail)};
}

void notReported(ReportValues& v, Q q, Unit unit = Unit::None, int detail = 0)
{
    v[q] = Quantity{0, ValueState::NotReported, unit, static_cast<std::int16_t>(detail)};
}

// A code figure of `count` digits at `from`; not reported when slashed.
void code(ReportValues& v, Q q, std::string_view group, std::size_t from, std::size_t count, int table = 0)
{
    const int c = digits(group, from, count);
    if (c < 0)
        notReported(v, q, Unit::Code, table);
    else
        setTenths(v, q, c * 10, Unit::Code, table);
}

// snTTT in tenths of a degree: sign 0 positive, 1 negative (other signs are no temperature).
void temperature(ReportValues& v, Q q, std::string_view group, int period = 0)
{
    const int t = digits(group, 2, 3);
    const char sn = group.size() > 1 ? group[1] : '/';
    if (t < 0 || (sn != '0' && sn != '1'))
        notReported(v, q, Unit::DegreeCelsius, period);
    else
        setTenths(v, q, sn == '1' ? -t : t, Unit::DegreeCelsius, period);
}

// PPPP in tenths of hPa with the thousands left off.
void pressure(ReportValues& v, Q q, std::string_view group)
{
    // Tenths of hPa with the thousands figure left out: 0132 is 1013.2, 9950 is 995.0. A
    // pressure above 1100 hPa does not occur, so 4901 at a high station is 490.1.
    const int p = digits(group, 1, 4);
    if (p < 0)
        notReported(v, q, Unit::Hectopascal);
    else
        setTenths(v, q, p + (p <= 1000 ? 10000 : 0), Unit::Hectopascal);
}

// Code table 4019: the period of a precipitation amount, in minutes; 0 when not given.
int precipitationPeriod(char tR)
{
    static constexpr std::array<int, 10> kMinutes = {0, 360, 720, 1080, 1440, 60, 120, 180, 540, 900};
    return isDigit(tR) ? kMinutes[static_cast<std::size_t>(tR - '0')] : 0;
}

// RRR of code table 3590: 990 a trace, 991-999 tenths of a millimetre.
void precipitation(ReportValues& v, Q q, int rrr, int periodMinutes)
{
    if (rrr < 0)
        notReported(v, q, Unit::Millimetre, periodMinutes);
    else if (rrr == 990)
        v[q] = Quantity{0, ValueState::Trace, Unit::Millimetre, static_cast<std::int16_t>(periodMinutes)};
    else if (rrr > 990)
        setTenths(v, q, rrr - 990, Unit::Millimetre, periodMinutes);
    else
        setTenths(v, q, rrr * 10, Unit::Millimetre, periodMinutes);
}

Unit speedUnit(int iw)
{
    if (iw == 0 || iw == 1)
        return Unit::MetrePerSecond;
    if (iw == 3 || iw == 4)
        return Unit::Knot;
    return Unit::None;
}

// ff of a wind or gust group; with 99 the speed is the fff of a following 00fff, which is
// then consumed.
void speed(ReportValues& v, Q q, std::string_view ff, GroupReader& groups, Unit unit, int period = 0)
{
    int value = digits(ff, 0, 2);
    if (value == 99) {
        const std::string_view next = groups.peek();
        if (next.size() == 5 && next.starts_with("00")) {
            value = digits(next, 2, 3);
            groups.next();
        }
    }
    if (value < 0 || unit == Unit::None)
        notReported(v, q, unit, period);
    else
        setTenths(v, q, value * 10, unit, period);
}

// dd of code table 0877 in degrees: 00 calm (direction 0), 99 variable.
void direction(ReportValues& v, Q q, std::string_view dd)
{
    const int d = digits(dd, 0, 2);
    if (d == 99)
        v[q] = Quantity{0, ValueState::Variable, Unit::Degree, 0};
    else if (d < 0 || d > 36)
        notReported(v, q, Unit::Degree);
    else
        setTenths(v, q, d * 100, Unit::Degree);
}

// Heights of 4a3hhh (geopotential metres with the thousands left off), by surface.
double geopotentialHeight(int a3, int hhh)
{
    switch (a3) {
    case 1: return hhh > 500 ? 500 - hhh : hhh;      // 1000 hPa, below sea level above 500
    case 2: return hhh < 300 ? 1000 + hhh : hhh;     // 925 hPa: about 300-1000 m
    case 5: return 5000 + hhh;                       // 500 hPa
    case 7: return hhh < 500 ? 3000 + hhh : 2000 + hhh; // 700 hPa: about 2500-3500 m
    case 8: return 1000 + hhh;                       // 850 hPa
    }
    return hhh;
}

constexpr std::array<int, 10> kSurfaces = {0, 1000, 925, 0, 0, 500, 0, 700, 850, 0};

// Periods of the wind groups of section 3: the reference period of a 907tt (code 4077)
// in minutes, 0 when it gives none.
int referencePeriod(int tt)
{
    if (tt >= 0 && tt <= 60)
        return tt * 6;
    if (tt >= 61 && tt <= 66)
        return (tt - 60) * 60;
    return 0;
}

class Decoder {
public:
    Decoder(ReportValues& values, int iw, int hour, std::string* raw)
        : m_v(values), m_unit(speedUnit(iw)), m_hour(hour), m_raw(raw)
    {
    }

    void section1(std::string_view text);
    void section3(std::string_view text);

private:
    // A group kept as it stands: no quantity of the record holds it.
    void keep(std::string_view group)
    {
        if (!m_raw)
            return;
        if (!m_raw->empty())
            m_raw->push_back(' ');
        m_raw->append(group);
    }
    // The marker and every group after it (sections 4 and 5).
    void keepRest(GroupReader& groups)
    {
        for (; !groups.done(); groups.next())
            keep(groups.current());
    }
    void mark(ReportCheck check)
    {
        if (m_v.check == ReportCheck::None)
            m_v.check = check;
    }
    void positions(std::string_view irixhvv, std::string_view nddff, GroupReader& groups);
    void numbered(std::string_view g);
    void section2(GroupReader& groups);
    bool fivesGroup(std::string_view g, GroupReader& groups);
    void radiation(GroupReader& groups, bool hourly);
    bool ninesGroup(std::string_view g, GroupReader& groups);

    ReportValues& m_v;
    Unit m_unit;
    int m_hour;
    std::string* m_raw;
    int m_ir = -1;
    int m_ix = -1;
    int m_gustPeriod = -1; // from 907tt
    int m_layer = 0;
    bool m_precipitationInSection1 = false;
};

void Decoder::positions(std::string_view irixhvv, std::string_view nddff, GroupReader& groups)
{
    code(m_v, Q::PrecipitationIndicator, irixhvv, 0, 1, 1819);
    code(m_v, Q::StationOperation, irixhvv, 1, 1, 1860);
    code(m_v, Q::CloudBaseCode, irixhvv, 2, 1, 1600);
    code(m_v, Q::VisibilityCode, irixhvv, 3, 2, 4377);
    m_ir = digits(irixhvv, 0, 1);
    m_ix = digits(irixhvv, 1, 1);
    if (m_ir > 4 || m_ix == 0 || m_ix > 7)
        mark(ReportCheck::Contradiction);
    if (m_ir == 3) // no precipitation: the amount is 0, the groups 6 left out
        set(m_v, Q::Precipitation1, 0, Unit::Millimetre);
    else if (m_ir == 4)
        notReported(m_v, Q::Precipitation1, Unit::Millimetre);

    code(m_v, Q::CloudCoverTotal, nddff, 0, 1, 2700);
    direction(m_v, Q::WindDirection, nddff.substr(1, 2));
    speed(m_v, Q::WindSpeed, nddff.substr(3, 2), groups, m_unit);
}

void Decoder::section1(std::string_view text)
{
    GroupReader groups(text);
    if (groups.done())
        return;
    const std::string_view station = groups.current();
    if (station.size() != 5)
        mark(ReportCheck::GroupLength);
    groups.next();
    const std::string_view irixhvv = groups.current();
    if (irixhvv == station && !groups.done()) {
        // The station number twice: which group is which can only be guessed from here on,
        // so the groups read by their place are not read at all.
        mark(ReportCheck::RepeatedStation);
        m_v.positionsUnreliable = true;
        groups.next();
        groups.next();
        groups.next();
    } else {
        groups.next();
        const std::string_view nddff = groups.current();
        if (irixhvv.size() != 5 || nddff.size() != 5) {
            mark(ReportCheck::GroupLength);
            m_v.positionsUnreliable = true;
        } else {
            positions(irixhvv, nddff, groups);
        }
        groups.next();
    }

    int last = 0; // the groups 1 to 9 come in that order, each once
    for (; !groups.done(); groups.next()) {
        const std::string_view g = groups.current();
        if (g.size() == 5 && g.starts_with("222")) {
            keep(g);
            groups.next();
            section2(groups);
            break;
        }
        if (g == "444" || g == "555") {
            keepRest(groups);
            break;
        }
        if (g.size() != 5 || !isDigit(g[0]) || g[0] == '0') {
            mark(ReportCheck::GroupLength);
            keep(g);
            continue;
        }
        const int number = g[0] - '0';
        if (number <= last) {
            mark(ReportCheck::GroupOrder);
            keep(g);
            continue; // the first of two is the one read
        }
        last = number;
        numbered(g);
    }
    if (m_ix >= 0 && (m_ix == 2 || m_ix == 3 || m_ix == 5 || m_ix == 6) && m_v[Q::PresentWeather].present())
        mark(ReportCheck::Contradiction); // group 7 announced as left out, yet there
    if ((m_ir == 2 || m_ir == 3 || m_ir == 4) && m_precipitationInSection1)
        mark(ReportCheck::Contradiction); // group 6 in section 1 announced as left out
    if (m_ix == 3 || m_ix == 6) {
        if (!m_v[Q::PresentWeather].present()) {
            notReported(m_v, Q::PresentWeather, Unit::Code, m_ix == 6 ? 4680 : 4677);
            notReported(m_v, Q::PastWeather1, Unit::Code, m_ix == 6 ? 4531 : 4561);
            notReported(m_v, Q::PastWeather2, Unit::Code, m_ix == 6 ? 4531 : 4561);
        }
    }
    if (const auto t = m_v[Q::AirTemperature].value(); t && !m_v[Q::RelativeHumidity].present()) {
        if (const auto td = m_v[Q::DewpointTemperature].value()) {
            if (*td <= *t)
                set(m_v, Q::RelativeHumidity, modMetFunc::HumidityOverWater(*t, *td), Unit::Percent);
            else
                notReported(m_v, Q::RelativeHumidity, Unit::Percent);
        }
    }
}

void Decoder::numbered(std::string_view g)
{
    switch (g[0]) {
    case '1':
        temperature(m_v, Q::AirTemperature, g);
        break;
    case '2':
        if (g[1] == '9') { // 29UUU: the humidity itself
            const int u = digits(g, 2, 3);
            if (u < 0 || u > 100)
                notReported(m_v, Q::RelativeHumidity, Unit::Percent);
            else
                set(m_v, Q::RelativeHumidity, u, Unit::Percent);
            notReported(m_v, Q::DewpointTemperature, Unit::DegreeCelsius);
        } else {
            temperature(m_v, Q::DewpointTemperature, g);
        }
        break;
    case '3':
        pressure(m_v, Q::StationPressure, g);
        break;
    case '4': {
        const int a3 = digits(g, 1, 1);
        if (a3 > 0 && kSurfaces[static_cast<std::size_t>(a3)] != 0) {
            set(m_v, Q::StandardSurface, kSurfaces[static_cast<std::size_t>(a3)], Unit::Hectopascal);
            const int hhh = digits(g, 2, 3);
            if (hhh < 0)
                notReported(m_v, Q::GeopotentialHeight, Unit::GeopotentialMetre);
            else
                set(m_v, Q::GeopotentialHeight, geopotentialHeight(a3, hhh), Unit::GeopotentialMetre);
        } else {
            pressure(m_v, Q::SeaLevelPressure, g);
        }
        break;
    }
    case '5': {
        const int a = digits(g, 1, 1);
        code(m_v, Q::TendencyCharacteristic, g, 1, 1, 200);
        const int ppp = digits(g, 2, 3);
        if (ppp < 0 || a < 0 || a > 8)
            notReported(m_v, Q::PressureChange3h, Unit::Hectopascal);
        else // a 0-3: higher than or as three hours ago, 4 steady, 5-8 lower or as
            set(m_v, Q::PressureChange3h, (a >= 5 ? -ppp : a == 4 ? 0 : ppp) / 10.0, Unit::Hectopascal);
        break;
    }
    case '6':
        precipitation(m_v, Q::Precipitation1, digits(g, 1, 3), precipitationPeriod(g[4]));
        m_precipitationInSection1 = true;
        break;
    case '7': {
        // Automatic stations with ix 7 use the tables 4680 and 4531.
        const bool automatic = m_ix == 7;
        code(m_v, Q::PresentWeather, g, 1, 2, automatic ? 4680 : 4677);
        code(m_v, Q::PastWeather1, g, 3, 1, automatic ? 4531 : 4561);
        code(m_v, Q::PastWeather2, g, 4, 1, automatic ? 4531 : 4561);
        break;
    }
    case '8':
        code(m_v, Q::CloudAmount, g, 1, 1, 2700);
        code(m_v, Q::CloudTypeLow, g, 2, 1, 513);
        code(m_v, Q::CloudTypeMiddle, g, 3, 1, 515);
        code(m_v, Q::CloudTypeHigh, g, 4, 1, 509);
        break;
    case '9': {
        const int hh = digits(g, 1, 2);
        const int mm = digits(g, 3, 2);
        if (hh >= 0 && hh <= 24)
            set(m_v, Q::ObservationHour, hh, Unit::Hour);
        if (mm >= 0 && mm < 60)
            set(m_v, Q::ObservationMinute, mm, Unit::Minute);
        break;
    }
    }
}

void Decoder::section2(GroupReader& groups)
{
    for (; !groups.done(); groups.next()) {
        const std::string_view g = groups.current();
        if (g == "444" || g == "555")
            return keepRest(groups);
        if (g.size() != 5 || g[0] != '0' || m_v[Q::SeaSurfaceTemperature].present()) {
            keep(g); // the other groups of section 2 (waves, ice) are not read
            continue;
        }
        {
            // sn of code table 3850: an odd figure is a negative temperature.
            const int sn = digits(g, 1, 1);
            const int t = digits(g, 2, 3);
            if (sn < 0 || t < 0 || sn > 7)
                notReported(m_v, Q::SeaSurfaceTemperature, Unit::DegreeCelsius);
            else
                set(m_v, Q::SeaSurfaceTemperature, (sn % 2 == 1 ? -t : t) / 10.0, Unit::DegreeCelsius);
        }
    }
}

void Decoder::section3(std::string_view text)
{
    GroupReader groups(text);
    if (groups.done())
        return;
    const std::size_t before = m_raw ? m_raw->size() : 0;
    keep("333");
    const std::size_t marker = m_raw ? m_raw->size() : 0;
    bool afterFives = false;
    for (; !groups.done(); groups.next()) {
        const std::string_view g = groups.current();
        if (g == "444" || g == "555" || g == "333") {
            if (g != "333")
                keepRest(groups);
            break;
        }
        if (g.size() != 5) {
            mark(ReportCheck::GroupLength);
            keep(g);
            continue;
        }
        // The groups 0 to 4 stand before the groups 5: after them a figure 0 to 4 begins a
        // radiation group (or a group out of place), never a snow depth or ground state.
        if (g[0] == '5')
            afterFives = true;
        else if (afterFives && g[0] >= '0' && g[0] <= '4') {
            keep(g);
            continue;
        }
        bool used = false; // a group read into no quantity is kept as it stands
        switch (g[0]) {
        case '1':
            if (!m_v[Q::MaximumTemperature].present()) { // the maximum of the day ends at 18 UTC
                temperature(m_v, Q::MaximumTemperature, g, m_hour == 18 ? 720 : 0);
                used = true;
            }
            break;
        case '2':
            if (!m_v[Q::MinimumTemperature].present()) { // the minimum of the night ends at 06 UTC
                temperature(m_v, Q::MinimumTemperature, g, m_hour == 6 ? 720 : 0);
                used = true;
            }
            break;
        case '3':
            if (!m_v[Q::StateOfGround].present()) {
                used = true;
                code(m_v, Q::StateOfGround, g, 1, 1, 901);
                const int t = digits(g, 3, 2);
                if (t < 0 || (g[2] != '0' && g[2] != '1'))
                    notReported(m_v, Q::GroundMinimumTemperature, Unit::DegreeCelsius);
                else
                    set(m_v, Q::GroundMinimumTemperature, g[2] == '1' ? -t : t, Unit::DegreeCelsius);
            }
            break;
        case '4':
            if (!m_v[Q::SnowDepth].present()) {
                used = true;
                code(m_v, Q::StateOfGroundSnow, g, 1, 1, 975);
                const int sss = digits(g, 2, 3);
                auto special = [&](ValueState s) { m_v[Q::SnowDepth] = Quantity{0, s, Unit::Centimetre, 0}; };
                if (sss < 0 || sss == 0)
                    notReported(m_v, Q::SnowDepth, Unit::Centimetre); // 000 is no depth of table 3889
                else if (sss == 997)
                    special(ValueState::Trace);
                else if (sss == 998)
                    special(ValueState::NotContinuous);
                else if (sss == 999)
                    special(ValueState::NotMeasurable);
                else
                    set(m_v, Q::SnowDepth, sss, Unit::Centimetre);
            }
            break;
        case '5':
            used = fivesGroup(g, groups);
            break;
        case '6':
            if (!m_v[Q::Precipitation3].present()) {
                precipitation(m_v, Q::Precipitation3, digits(g, 1, 3), precipitationPeriod(g[4]));
                used = true;
            }
            if (m_ir == 1 || m_ir == 3 || m_ir == 4)
                mark(ReportCheck::Contradiction); // announced for section 1 only, or left out
            break;
        case '7':
            if (!m_v[Q::Precipitation24h].present()) {
                used = true;
                const int r = digits(g, 1, 4);
                if (r < 0)
                    notReported(m_v, Q::Precipitation24h, Unit::Millimetre, 1440);
                else if (r == 9999) // a trace
                    m_v[Q::Precipitation24h] = Quantity{0, ValueState::Trace, Unit::Millimetre, 1440};
                else
                    set(m_v, Q::Precipitation24h, r / 10.0, Unit::Millimetre, 1440);
            }
            break;
        case '8':
            if (m_layer < 4) {
                used = true;
                const auto first = static_cast<std::size_t>(Q::Layer1Amount) + 3 * static_cast<std::size_t>(m_layer);
                code(m_v, static_cast<Q>(first), g, 1, 1, 2700);
                code(m_v, static_cast<Q>(first + 1), g, 2, 1, 500);
                code(m_v, static_cast<Q>(first + 2), g, 3, 2, 1677);
                ++m_layer;
            }
            break;
        case '9':
            used = ninesGroup(g, groups);
            break;
        }
        if (!used)
            keep(g);
    }
    if (m_raw && m_raw->size() == marker) // nothing kept after the marker
        m_raw->resize(before);
}

bool Decoder::fivesGroup(std::string_view g, GroupReader& groups)
{
    if (g[1] == '5') {
        if (g[2] == '3') { // 553SS: sunshine of the last hour, in tenths of an hour
            const int ss = digits(g, 3, 2);
            if (ss < 0 || ss > 10)
                notReported(m_v, Q::Sunshine1h, Unit::Hour, 60);
            else
                set(m_v, Q::Sunshine1h, ss / 10.0, Unit::Hour, 60);
            radiation(groups, true);
            return true;
        } else if (g[2] == '/' || (g[2] >= '0' && g[2] <= '2')) { // 55SSS: the previous day
            const int sss = digits(g, 2, 3);
            if (sss < 0 || sss > 240)
                notReported(m_v, Q::Sunshine24h, Unit::Hour, 1440);
            else
                set(m_v, Q::Sunshine24h, sss / 10.0, Unit::Hour, 1440);
            radiation(groups, false);
            return true;
        }
    } else if (g[1] == '6') {
        code(m_v, Q::CloudDriftLow, g, 2, 1, 700);
        code(m_v, Q::CloudDriftMiddle, g, 3, 1, 700);
        code(m_v, Q::CloudDriftHigh, g, 4, 1, 700);
        return true;
    } else if (g[1] == '7') {
        code(m_v, Q::CloudGenusDirection, g, 2, 1, 500);
        code(m_v, Q::CloudDirection, g, 3, 1, 700);
        code(m_v, Q::CloudElevation, g, 4, 1, 1004);
        return true;
    } else if (g[1] == '8' || g[1] == '9') { // 58: higher than 24 hours ago, 59: lower
        const int p = digits(g, 2, 3);
        if (p < 0)
            notReported(m_v, Q::PressureChange24h, Unit::Hectopascal, 1440);
        else
            set(m_v, Q::PressureChange24h, (g[1] == '9' ? -p : p) / 10.0, Unit::Hectopascal, 1440);
        return true;
    }
    return false; // 5EEEiE, 54g0sndT, 554.. and the like: kept as they stand
}

// The radiation groups j5FFFF after 55SSS or 553SS, j5 rising from 0 to 6. A group 5 after
// them is radiation only with a second figure 0-4 (56 to 59 are groups of their own), and
// a group 6 only when a second group 6 (the precipitation) follows it.
void Decoder::radiation(GroupReader& groups, bool hourly)
{
    static constexpr std::array<Q, 7> kDay = {Q::NetRadiation24h, Q::NetRadiation24h, Q::GlobalRadiation24h,
                                              Q::DiffuseRadiation24h, Q::LongWaveDown24h, Q::LongWaveUp24h,
                                              Q::ShortWave24h};
    static constexpr std::array<Q, 7> kHour = {Q::NetRadiation1h, Q::NetRadiation1h, Q::GlobalRadiation1h,
                                               Q::DiffuseRadiation1h, Q::LongWaveDown1h, Q::LongWaveUp1h,
                                               Q::ShortWave1h};
    const Unit unit = hourly ? Unit::KilojoulePerSquareMetre : Unit::JoulePerSquareCentimetre;
    const int period = hourly ? 60 : 1440;
    int last = -1;
    while (true) {
        const std::string_view g = groups.peek();
        if (g.size() != 5 || !isDigit(g[0]))
            return;
        const int j = g[0] - '0';
        if (j <= last || j > 6)
            return;
        if (j == 5 && !(g[1] == '/' || (g[1] >= '0' && g[1] <= '4')))
            return;
        if (j == 6) {
            GroupReader after = groups;
            after.next();
            const std::string_view next = after.peek();
            if (next.size() != 5 || next[0] != '6')
                return;
        }
        groups.next();
        last = j;
        const Q q = (hourly ? kHour : kDay)[static_cast<std::size_t>(j)];
        const int f = digits(g, 1, 4);
        if (f < 0)
            notReported(m_v, q, unit, period);
        else
            set(m_v, q, j == 1 ? -f : f, unit, period);
    }
}

bool Decoder::ninesGroup(std::string_view g, GroupReader& groups)
{
    const int kind = digits(g, 1, 2);
    const std::string_view ff = g.substr(3, 2);
    // The gust of 911ff covers the period of the past weather (RA VI): six hours at the
    // main synoptic hours, three at the others; a 907tt before it says otherwise.
    const int pastWeatherPeriod = m_hour < 0 ? 0 : (m_hour % 6 == 0 ? 360 : m_hour % 3 == 0 ? 180 : 0);
    switch (kind) {
    case 7: {
        code(m_v, Q::PeriodOfReference, g, 3, 2, 4077);
        const int tt = digits(g, 3, 2);
        m_gustPeriod = tt < 0 ? 0 : referencePeriod(tt);
        return true;
    }
    case 10:
        if (!m_v[Q::Gust10min].present()) {
            speed(m_v, Q::Gust10min, ff, groups, m_unit, 10);
            return true;
        }
        break;
    case 11:
        if (!m_v[Q::GustPeriod].present()) {
            speed(m_v, Q::GustPeriod, ff, groups, m_unit, m_gustPeriod >= 0 ? m_gustPeriod : pastWeatherPeriod);
            return true;
        }
        break;
    case 12:
        if (!m_v[Q::MaximumMeanWind].present()) {
            speed(m_v, Q::MaximumMeanWind, ff, groups, m_unit, m_gustPeriod >= 0 ? m_gustPeriod : pastWeatherPeriod);
            return true;
        }
        break;
    case 15:
        if (!m_v[Q::WindDirection915].present()) {
            direction(m_v, Q::WindDirection915, ff);
            return true;
        }
        break;
    case 31:
        code(m_v, Q::FreshSnowDepth, g, 3, 2, 3870);
        return true;
    case 32: {
        const int rr = digits(g, 3, 2);
        if (rr < 0)
            notReported(m_v, Q::HailDiameter, Unit::Millimetre);
        else
            set(m_v, Q::HailDiameter, rr, Unit::Millimetre);
        return true;
    }
    case 60:
        code(m_v, Q::PresentWeatherAt, g, 3, 2, 4677);
        return true;
    case 61:
        code(m_v, Q::PresentWeatherNear, g, 3, 2, 4677);
        return true;
    }
    return false; // the other 9-groups of table 3778 are kept as they stand
}

} // namespace

void DecodeReportValues(std::string_view section1, std::string_view section3, int iw, int observationHour,
                        ReportValues& values, std::string* raw)
{
    values = ReportValues{};
    if (raw)
        raw->clear();
    Decoder decoder(values, iw, observationHour, raw);
    decoder.section1(section1);
    decoder.section3(section3);
}

void DecodeSections(const ReportParts& parts, int observationHour, const Catalog& catalog, DecodedRow& row)
{
    // Once into values; the texts are made from them, as for any other reader of reports.
    DecodeReportValues(parts.section1, parts.section3, parts.iw, observationHour, row.values, &row.rawGroups);
    TextsFromValues(row.values, catalog, row);
}

} // namespace brisowell
