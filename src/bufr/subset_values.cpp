/*
 * Turns the elements of one BUFR subset, fed in message order under their key names, into the
 * values of one station report. A table maps the names to a smaller set of elements, and
 * UseOfElement() tells the decoder whether an element goes to number(), timePeriod() or text().
 * Order matters, because time periods, vertical significance, cloud groups and time increments are
 * kept as state that gives later elements their meaning. finish() has to follow the last element:
 * date, WIGOS identifier, present weather and derived humidity are put together there.
 */
#include "bufr/subset_values.h"

#include "bufr/wmo_code_figures.h"
#include "core/decoding/code_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace brisowell {
namespace {

// The order matters in three runs: WigosSeries to WigosIssueNumber, Year to Minute and
// NetRadiation to ShortWaveRadiation are turned into array indexes by subtracting the first of the
// run. An element put in between would shift the indexes.
enum class Element : std::uint8_t {
    BlockNumber, StationNumber, StationName, ShortName, StationType,
    WigosSeries, WigosIssuer, WigosIssueNumber, WigosLocal,
    Year, Month, Day, Hour, Minute, Latitude, Longitude, Height,
    StationPressure, SeaLevelPressure, Change3h, Change24h, Tendency, StandardSurface,
    GeopotentialHeight, Geopotential,
    AirTemperature, Dewpoint, Humidity, Visibility,
    CloudCover, VerticalSignificance, CloudAmount, CloudType, CloudBase,
    PresentWeather, PastWeather1, PastWeather2, TimePeriod, TimeIncrement,
    Precipitation, Precipitation1h, Precipitation3h, Precipitation6h, Precipitation12h, Precipitation24h,
    Sunshine, SnowDepth, StateOfGround, GroundMinimum,
    Maximum, Maximum12h, Maximum24h, Minimum, Minimum12h, Minimum24h,
    WindDirection, WindSpeed, Gust, Gust10min, MaximumMeanWind, Hail,
    NetRadiation, GlobalRadiation, DiffuseRadiation, ShortWaveRadiation,
};

// Several names may lead to one element, such as both station heights; the handlers then decide
// whether the first or the last sent stands. The views point to string literals, so they stay
// valid as long as the map.
const std::unordered_map<std::string_view, Element>& elements()
{
    static const std::unordered_map<std::string_view, Element> kElements = {
        {"blockNumber", Element::BlockNumber},
        {"stationNumber", Element::StationNumber},
        {"stationOrSiteName", Element::StationName},
        {"longStationName", Element::StationName},
        {"shortStationName", Element::ShortName},
        {"stationType", Element::StationType},
        {"wigosIdentifierSeries", Element::WigosSeries},
        {"wigosIssuerOfIdentifier", Element::WigosIssuer},
        {"wigosIssueNumber", Element::WigosIssueNumber},
        {"wigosLocalIdentifierCharacter", Element::WigosLocal},
        {"year", Element::Year},
        {"month", Element::Month},
        {"day", Element::Day},
        {"hour", Element::Hour},
        {"minute", Element::Minute},
        {"latitude", Element::Latitude},
        {"longitude", Element::Longitude},
        {"heightOfStationGroundAboveMeanSeaLevel", Element::Height},
        {"heightOfStation", Element::Height},
        {"nonCoordinatePressure", Element::StationPressure},
        {"pressureReducedToMeanSeaLevel", Element::SeaLevelPressure},
        {"3HourPressureChange", Element::Change3h},
        {"24HourPressureChange", Element::Change24h},
        {"characteristicOfPressureTendency", Element::Tendency},
        {"pressure", Element::StandardSurface},
        {"nonCoordinateGeopotentialHeight", Element::GeopotentialHeight},
        {"nonCoordinateGeopotential", Element::Geopotential},
        {"airTemperature", Element::AirTemperature},
        {"airTemperatureAt2M", Element::AirTemperature},
        {"dewpointTemperature", Element::Dewpoint},
        {"dewpointTemperatureAt2M", Element::Dewpoint},
        {"relativeHumidity", Element::Humidity},
        {"horizontalVisibility", Element::Visibility},
        {"cloudCoverTotal", Element::CloudCover},
        {"verticalSignificanceSurfaceObservations", Element::VerticalSignificance},
        {"cloudAmount", Element::CloudAmount},
        {"cloudType", Element::CloudType},
        {"heightOfBaseOfCloud", Element::CloudBase},
        {"presentWeather", Element::PresentWeather},
        {"pastWeather1", Element::PastWeather1},
        {"pastWeather2", Element::PastWeather2},
        {"timePeriod", Element::TimePeriod},
    {"timeIncrement", Element::TimeIncrement},
        {"totalPrecipitationOrTotalWaterEquivalent", Element::Precipitation},
        {"totalPrecipitationPast1Hour", Element::Precipitation1h},
        {"totalPrecipitationPast3Hours", Element::Precipitation3h},
        {"totalPrecipitationPast6Hours", Element::Precipitation6h},
        {"totalPrecipitationPast12Hours", Element::Precipitation12h},
        {"totalPrecipitationPast24Hours", Element::Precipitation24h},
        {"totalSunshine", Element::Sunshine},
        {"totalSnowDepth", Element::SnowDepth},
        {"stateOfGround", Element::StateOfGround},
        {"groundMinimumTemperaturePast12Hours", Element::GroundMinimum},
        {"maximumTemperatureAtHeightAndOverPeriodSpecified", Element::Maximum},
        {"maximumTemperatureAt2M", Element::Maximum},
        {"maximumTemperatureAt2MPast12Hours", Element::Maximum12h},
        {"maximumTemperatureAt2MPast24Hours", Element::Maximum24h},
        {"minimumTemperatureAtHeightAndOverPeriodSpecified", Element::Minimum},
        {"minimumTemperatureAt2M", Element::Minimum},
        {"minimumTemperatureAt2MPast12Hours", Element::Minimum12h},
        {"minimumTemperatureAt2MPast24Hours", Element::Minimum24h},
        {"windDirection", Element::WindDirection},
        {"windDirectionAt10M", Element::WindDirection},
        {"windSpeed", Element::WindSpeed},
        {"windSpeedAt10M", Element::WindSpeed},
        {"maximumWindGustSpeed", Element::Gust},
        {"highestGustDuringThe10MinutePeriodPrecedingObservation", Element::Gust10min},
        {"maximumWindSpeed10MinuteMeanWind", Element::MaximumMeanWind},
        {"maximumDiameterOfHailstones", Element::Hail},
        {"netRadiationIntegratedOverPeriodSpecified", Element::NetRadiation},
        {"globalSolarRadiationIntegratedOverPeriodSpecified", Element::GlobalRadiation},
        {"diffuseSolarRadiationIntegratedOverPeriodSpecified", Element::DiffuseRadiation},
        {"shortWaveRadiationIntegratedOverPeriodSpecified", Element::ShortWaveRadiation},
    };
    return kElements;
}

constexpr double kKelvin = 273.15;
// Divides a geopotential in m²/s² into geopotential metres: 14709.975 gives 1500.
constexpr double kStandardGravity = 9.80665;

// A number kept in tenths must fit the slot: anything else (a value no station sends, or
// one that decodes as infinite) is treated as not reported.
bool fits(double number)
{
    // The bound leaves room for the factor ten in set(): 1.0e8 becomes 1.0e9, still below the
    // 2147483647 an int32 can hold.
    return std::isfinite(number) && std::fabs(number) < 1.0e8;
}

// Stores tenths, rounded to the nearest: 21.37 becomes 214. Code figures go the same way, so
// figure 5 is kept as 50. The detail is a period in minutes or the number of a code table,
// depending on the quantity.
void set(ReportValues& v, Q q, double number, Unit unit, int detail = 0)
{
    if (!fits(number)) {
        v[q] = Quantity{0, ValueState::NotReported, unit, static_cast<std::int16_t>(detail)};
        return;
    }
    v[q] = Quantity{static_cast<std::int32_t>(std::lround(number * 10.0)), ValueState::Reported, unit,
                    static_cast<std::int16_t>(detail)};
}

// Overwrites whatever the slot held, so callers that want to keep the first value test present()
// beforehand.
void notReported(ReportValues& v, Q q, Unit unit, int detail = 0)
{
    v[q] = Quantity{0, ValueState::NotReported, unit, static_cast<std::int16_t>(detail)};
}

// A number as sent or not reported.
void measured(ReportValues& v, Q q, double number, bool missing, Unit unit, double scale = 1.0, double offset = 0.0,
              int detail = 0)
{
    // The missing flag is tested first because the number may then be the decoder's mark for
    // missing, which must not be scaled into a value. With scale 0.01, 98760 Pa becomes 987.6 hPa
    // and is stored as 9876.
    if (missing)
        notReported(v, q, unit, detail);
    else
        set(v, q, number * scale + offset, unit, detail);
}

// A code figure when it lies in [low, high] (less `low - first`), otherwise not reported.
void codeFigure(ReportValues& v, Q q, double number, bool missing, int low, int high, int table, int first = 0)
{
    // NaN compares false with both bounds, so fits() has to turn it away before the cast. With low
    // 30 and high 39, a value of 35 becomes figure 5; 40 is not reported.
    if (missing || !fits(number) || number < low || number > high)
        notReported(v, q, Unit::Code, table);
    else
        set(v, q, static_cast<int>(number) - low + first, Unit::Code, table);
}

// Drops the sign, since periods before the observation are sent as negative: -21600 s gives 360. A
// length beyond what the int16 detail can hold becomes 0, the same as an unknown period.
int wholeMinutes(double seconds)
{
    const double minutes = std::fabs(seconds) / 60.0;
    return minutes > 32767.0 ? 0 : static_cast<int>(std::lround(minutes));
}

} // namespace

// A name that is not in the table is ignored. The default branch makes an element a number, so a
// new text or time element must be listed here too, or the decoder would hand it to the wrong
// method.
ElementUse UseOfElement(std::string_view key)
{
    const auto& map = elements();
    const auto it = map.find(key);
    if (it == map.end())
        return ElementUse::Ignored;
    switch (it->second) {
    case Element::StationName:
    case Element::ShortName:
    case Element::WigosLocal:
        return ElementUse::Text;
    case Element::TimePeriod:
        return ElementUse::TimePeriod;
    default:
        return ElementUse::Number;
    }
}

// Takes XXYYY as a number without leading zeros, so 0 04 024 is 4024 and -12 of its units are
// -43200 s. For other descriptors the result is 0, which the decoder passes on as a missing
// period.
int SecondsOfTimePeriodUnit(int descriptor)
{
    switch (descriptor) {
    case 4023: return 86400; // days
    case 4024: return 3600;  // hours
    case 4025: return 60;    // minutes
    case 4026: return 1;     // seconds
    }
    return 0;
}

// Both members refer into the caller's report, so values are written straight into it. The report
// must outlive this object and must not move, as it would when a vector holding it grows.
SubsetValues::SubsetValues(BufrReport& report) : m_report(report), m_v(report.values) {}

// The first text that is not blank stands. A blank one leaves the field empty, so that a later
// element, such as the long station name after an empty site name, can still fill it.
void SubsetValues::text(std::string_view key, std::string_view value)
{
    const auto it = elements().find(key);
    if (it == elements().end())
        return;
    // ecCodes pads texts with blanks; a text of only blanks or NULs is missing.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\0'))
        value.remove_suffix(1);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    switch (it->second) {
    case Element::StationName:
        if (m_report.name.empty())
            m_report.name = value;
        break;
    case Element::ShortName:
        if (m_report.nationalIdentifier.empty())
            m_report.nationalIdentifier = value;
        break;
    case Element::WigosLocal:
        // The local part counts as found only when it has characters; finish() needs this flag
        // together with those of the three numeric parts.
        if (!m_wigos[3]) {
            m_wigos[3] = !value.empty();
            m_wigosLocal = value;
        }
        break;
    default:
        break;
    }
}

// Keeps the last two periods, the newer in slot 1, because an extreme temperature may need both.
// The count stops at two and tells how many slots hold something. A missing period moves in as
// well, so an older one is not mistaken for the latest.
void SubsetValues::timePeriod(double seconds, bool missing)
{
    m_period[0] = m_period[1];
    m_periodMissing[0] = m_periodMissing[1];
    m_period[1] = seconds;
    m_inSeries = false; // a series of values ends where a new period is given
    m_periodMissing[1] = missing || !fits(seconds);
    if (m_periodCount < 2)
        ++m_periodCount;
}

// The length of the latest period, or 0 when none was sent or it was missing. Callers store that 0
// in the detail or find no slot for it.
int SubsetValues::lastPeriodMinutes() const
{
    if (m_periodCount == 0 || m_periodMissing[1])
        return 0;
    return wholeMinutes(m_period[1]);
}

void SubsetValues::number(std::string_view key, double value, bool missing)
{
    const auto it = elements().find(key);
    if (it == elements().end())
        return;
    // NaN and infinity are handled as missing from here on, so the branches below do not cast them
    // to integers.
    if (!missing && !std::isfinite(value))
        missing = true;
    // Values of a series at time increments (one-minute precipitation, ...) are not the
    // quantities of the observation; only the latest present weather is kept from them.
    if (m_inSeries && it->second != Element::PresentWeather && it->second != Element::TimeIncrement)
        return;
    // Claims a slot and tells whether it was still free: 0 to 4 are year to minute, 5 latitude, 6
    // longitude, 7 height. The call stands first in each condition, so a missing or impossible
    // first value uses up the slot too and later ones are passed over.
    auto first = [&](int slot) {
        if (m_seen[slot])
            return false;
        m_seen[slot] = true;
        return true;
    };
    switch (it->second) {
    case Element::BlockNumber:
        // Unlike the slots of first(), a missing or impossible number leaves the field negative,
        // so a later valid one can still fill it.
        if (!missing && value >= 0 && value <= 99 && m_report.blockNumber < 0)
            m_report.blockNumber = static_cast<int>(value);
        break;
    case Element::StationNumber:
        if (!missing && value >= 0 && value <= 999 && m_report.stationNumber < 0)
            m_report.stationNumber = static_cast<int>(value);
        break;
    case Element::StationType:
        if (!missing && value >= 0 && value <= 3 && m_report.stationType < 0)
            m_report.stationType = static_cast<int>(value);
        break;
    case Element::WigosSeries:
    case Element::WigosIssuer:
    case Element::WigosIssueNumber: {
        // Part 0 is the series, 1 the issuer and 2 the issue number; flag 3 belongs to the local
        // text and is set in text(). The first valid value of each part stands.
        const int part = static_cast<int>(it->second) - static_cast<int>(Element::WigosSeries);
        if (!missing && value >= 0 && value <= 65535 && !m_wigos[part]) {
            m_wigos[part] = true;
            (part == 0 ? m_wigosSeries : part == 1 ? m_wigosIssuer : m_wigosIssue) = static_cast<int>(value);
        }
        break;
    }
    case Element::Year:
    case Element::Month:
    case Element::Day:
    case Element::Hour:
    case Element::Minute: {
        const int part = static_cast<int>(it->second) - static_cast<int>(Element::Year);
        if (first(part) && !missing && value >= 0 && value <= 9999)
            m_time[part] = static_cast<int>(value);
        break;
    }
    case Element::Latitude:
        // Scaled values come back from the decoder a few ulps off: -90.000000000000014 is the pole.
        if (first(5) && !missing && value >= -90.0001 && value <= 90.0001) {
            m_report.latitude = std::clamp(value, -90.0, 90.0);
            m_latitude = true;
        }
        break;
    case Element::Longitude:
        // Longitudes counted eastward to 360 are brought to the range -180 to 180: 350 becomes
        // -10, while 180 stays. The clamp then takes off the decoder's rounding error at the
        // edges.
        if (first(6) && !missing && value >= -180.0001 && value <= 360.0001) {
            m_report.longitude = std::clamp(value > 180 ? value - 360 : value, -180.0, 180.0);
            m_longitude = true;
        }
        break;
    case Element::Height:
        if (first(7) && !missing && fits(value)) {
            m_report.height = value;
            m_report.hasHeight = true;
        }
        break;
    case Element::StationPressure:
        if (!m_v[Q::StationPressure].present())
            measured(m_v, Q::StationPressure, value, missing, Unit::Hectopascal, 0.01);
        break;
    case Element::SeaLevelPressure:
        if (!m_v[Q::SeaLevelPressure].present())
            measured(m_v, Q::SeaLevelPressure, value, missing, Unit::Hectopascal, 0.01);
        break;
    case Element::Change3h:
        // Written without a test for an earlier value: if the element occurs again the last one
        // stands, even a missing one. The same holds for the 24-hour change, the standard surface
        // and the geopotential.
        measured(m_v, Q::PressureChange3h, value, missing, Unit::Hectopascal, 0.01);
        break;
    case Element::Change24h:
        measured(m_v, Q::PressureChange24h, value, missing, Unit::Hectopascal, 0.01, 0.0, 1440);
        break;
    case Element::Tendency: // 0 10 063 has the figures of code table 0200
        codeFigure(m_v, Q::TendencyCharacteristic, value, missing, 0, 8, 200);
        break;
    case Element::StandardSurface:
        measured(m_v, Q::StandardSurface, value, missing, Unit::Hectopascal, 0.01);
        break;
    case Element::GeopotentialHeight:
        measured(m_v, Q::GeopotentialHeight, value, missing, Unit::GeopotentialMetre);
        break;
    case Element::Geopotential:
        // Shares its slot with the geopotential height, so whichever of the two comes last in the
        // subset stands.
        measured(m_v, Q::GeopotentialHeight, value, missing, Unit::GeopotentialMetre, 1.0 / kStandardGravity);
        break;
    case Element::AirTemperature:
        if (!m_v[Q::AirTemperature].present()) // the first: later ones are at other heights
            measured(m_v, Q::AirTemperature, value, missing, Unit::DegreeCelsius, 1.0, -kKelvin);
        break;
    case Element::Dewpoint:
        if (!m_v[Q::DewpointTemperature].present())
            measured(m_v, Q::DewpointTemperature, value, missing, Unit::DegreeCelsius, 1.0, -kKelvin);
        break;
    case Element::Humidity:
        // A value outside 0 to 100 is marked as not reported, which lets finish() work out the
        // humidity from temperature and dewpoint instead.
        if (!m_v[Q::RelativeHumidity].present())
            measured(m_v, Q::RelativeHumidity, value, missing || value < 0 || value > 100, Unit::Percent);
        break;
    case Element::Visibility:
        if (!m_v[Q::VisibilityCode].present()) {
            if (missing || value < 0)
                notReported(m_v, Q::VisibilityCode, Unit::Code, 4377);
            else
                set(m_v, Q::VisibilityCode, VisibilityCodeFromMetres(value), Unit::Code, 4377);
        }
        break;
    case Element::CloudCover:
        if (missing || value < 0)
            notReported(m_v, Q::CloudCoverTotal, Unit::Code, 2700);
        else
            set(m_v, Q::CloudCoverTotal, OktasFromPercent(value), Unit::Code, 2700);
        break;
    case Element::VerticalSignificance:
        // Holds until the next significance is sent and must come before the cloud amount it
        // describes. -1 lies in none of the ranges cloudAmount() tests, so it makes no layer.
        m_verticalSignificance = missing ? -1 : static_cast<int>(value);
        break;
    case Element::CloudAmount:
        cloudAmount(value, missing);
        break;
    case Element::CloudType:
        cloudType(value, missing);
        break;
    case Element::CloudBase:
        cloudHeight(value, missing);
        break;
    // The figure is held back for finish(), which picks its code table; 511 stands for a missing
    // or impossible one. Outside a series the first figure stands. Within one, 61, missing, 63
    // ends as 63, and a missing value at the end does not erase it.
    case Element::PresentWeather:
        // In a series of one-minute values the last one sent is the latest weather.
        if (m_presentWeather < 0 || (m_inSeries && !missing))
            m_presentWeather = missing || value < 0 || value > 511 ? 511 : static_cast<int>(value);
        break;
    case Element::PastWeather1:
    case Element::PastWeather2: {
        const Q q = it->second == Element::PastWeather1 ? Q::PastWeather1 : Q::PastWeather2;
        // The table number in the detail tells the two kinds apart: 13 is stored as figure 3 of
        // table 4531, and 3 as figure 3 of table 4561.
        if (!missing && value >= 10 && value <= 19) // automatic stations: table 4531 plus 10
            codeFigure(m_v, q, value, false, 10, 19, 4531);
        else
            codeFigure(m_v, q, value, missing, 0, 9, 4561);
        break;
    }
    case Element::TimeIncrement:
        // Even a missing increment starts a series. From here on the test at the top drops the
        // numbers that follow, apart from present weather, until timePeriod() ends the series.
        m_inSeries = true;
        break;
    case Element::TimePeriod: // times come through timePeriod() with their unit
    case Element::StationName: // texts come through text()
    case Element::ShortName:
    case Element::WigosLocal:
        break;
    case Element::Precipitation:
        precipitation(value, missing, lastPeriodMinutes());
        break;
    case Element::Precipitation1h: precipitation(value, missing, 60); break;
    case Element::Precipitation3h: precipitation(value, missing, 180); break;
    case Element::Precipitation6h: precipitation(value, missing, 360); break;
    case Element::Precipitation12h: precipitation(value, missing, 720); break;
    case Element::Precipitation24h: precipitation(value, missing, 1440); break;
    case Element::Sunshine: {
        // Q::Count stands for no slot: sunshine over a period other than one hour or one day is
        // dropped. 30 minutes within the last hour are kept as 0.5 h, stored as 5.
        const int period = lastPeriodMinutes();
        const Q q = period == 60 ? Q::Sunshine1h : period == 1440 ? Q::Sunshine24h : Q::Count;
        if (q != Q::Count && !m_v[q].present()) // minutes as sent, hours in the record
            measured(m_v, q, value, missing || value < 0, Unit::Hour, 1.0 / 60.0, 0.0, period);
        break;
    }
    case Element::SnowDepth:
        // The depth comes in metres, and two negative values carry a meaning of their own. They
        // have to be tested before the general test for negatives, with a tolerance because
        // decoded numbers are not exact. 0.12 m becomes 12 cm, stored as 120.
        if (m_v[Q::SnowDepth].present())
            break;
        if (missing)
            notReported(m_v, Q::SnowDepth, Unit::Centimetre);
        else if (std::fabs(value + 0.01) < 0.001) // less than half a centimetre
            m_v[Q::SnowDepth] = Quantity{0, ValueState::Trace, Unit::Centimetre, 0};
        else if (std::fabs(value + 0.02) < 0.001) // cover not continuous
            m_v[Q::SnowDepth] = Quantity{0, ValueState::NotContinuous, Unit::Centimetre, 0};
        else if (value < 0)
            notReported(m_v, Q::SnowDepth, Unit::Centimetre);
        else
            set(m_v, Q::SnowDepth, value * 100.0, Unit::Centimetre);
        break;
    case Element::StateOfGround:
        // Figures for ground with snow go to a slot of their own, so a subset can fill both: 12
        // becomes figure 2 of table 975. A missing value counts for the slot without snow, if that
        // is still free.
        if (!missing && value >= 10 && value <= 19)
            codeFigure(m_v, Q::StateOfGroundSnow, value, false, 10, 19, 975);
        else if (!m_v[Q::StateOfGround].present())
            codeFigure(m_v, Q::StateOfGround, value, missing, 0, 9, 901);
        break;
    case Element::GroundMinimum:
        measured(m_v, Q::GroundMinimumTemperature, value, missing, Unit::DegreeCelsius, 1.0, -kKelvin, 720);
        break;
    // -1 asks extremeTemperature() to work out the period from the time periods sent before; the
    // other names carry their period, passed in minutes.
    case Element::Maximum: extremeTemperature(Q::MaximumTemperature, value, missing, -1); break;
    case Element::Maximum12h: extremeTemperature(Q::MaximumTemperature, value, missing, 720); break;
    case Element::Maximum24h: extremeTemperature(Q::MaximumTemperature, value, missing, 1440); break;
    case Element::Minimum: extremeTemperature(Q::MinimumTemperature, value, missing, -1); break;
    case Element::Minimum12h: extremeTemperature(Q::MinimumTemperature, value, missing, 720); break;
    case Element::Minimum24h: extremeTemperature(Q::MinimumTemperature, value, missing, 1440); break;
    case Element::WindDirection:
        if (!m_v[Q::WindDirection].present())
            measured(m_v, Q::WindDirection, value, missing || value < 0 || value > 360, Unit::Degree);
        break;
    case Element::WindSpeed:
        if (!m_v[Q::WindSpeed].present())
            measured(m_v, Q::WindSpeed, value, missing || value < 0, Unit::MetrePerSecond);
        break;
    case Element::Gust: {
        // A gust over 10 minutes has its own slot, shared with the element named for that period.
        // Gusts over other periods compete for the second slot, where the detail keeps the
        // minutes, or 0 if unknown.
        const int period = lastPeriodMinutes();
        const Q q = period == 10 ? Q::Gust10min : Q::GustPeriod;
        // Templates repeat the gust for several periods; one sent MISSING gives way to one
        // sent with a value.
        if (!m_v[q].present() || (!missing && !m_v[q].reported()))
            measured(m_v, q, value, missing || value < 0, Unit::MetrePerSecond, 1.0, 0.0, period);
        break;
    }
    case Element::Gust10min:
        if (!m_v[Q::Gust10min].present())
            measured(m_v, Q::Gust10min, value, missing || value < 0, Unit::MetrePerSecond, 1.0, 0.0, 10);
        break;
    case Element::MaximumMeanWind:
        if (!m_v[Q::MaximumMeanWind].present())
            measured(m_v, Q::MaximumMeanWind, value, missing || value < 0, Unit::MetrePerSecond, 1.0, 0.0,
                     lastPeriodMinutes());
        break;
    case Element::Hail:
        measured(m_v, Q::HailDiameter, value, missing || value < 0, Unit::Millimetre, 1000.0);
        break;
    case Element::NetRadiation:
    case Element::GlobalRadiation:
    case Element::DiffuseRadiation:
    case Element::ShortWaveRadiation: {
        const int period = lastPeriodMinutes();
        if (period != 60 && period != 1440)
            break; // the record keeps hourly and daily sums only
        const bool hourly = period == 60;
        const int kind = static_cast<int>(it->second) - static_cast<int>(Element::NetRadiation);
        static constexpr Q kHour[] = {Q::NetRadiation1h, Q::GlobalRadiation1h, Q::DiffuseRadiation1h, Q::ShortWave1h};
        static constexpr Q kDay[] = {Q::NetRadiation24h, Q::GlobalRadiation24h, Q::DiffuseRadiation24h,
                                     Q::ShortWave24h};
        // Both tables must follow the order of the enum. Global radiation is kind 1, so a daily
        // sum goes to GlobalRadiation24h: 12340000 J/m² becomes 1234 J/cm². Negative sums are
        // kept.
        const Q q = (hourly ? kHour : kDay)[kind];
        if (!m_v[q].present()) // J/m² as sent: kJ/m² for an hour, J/cm² for a day
            measured(m_v, q, value, missing, hourly ? Unit::KilojoulePerSquareMetre : Unit::JoulePerSquareCentimetre,
                     hourly ? 1.0e-3 : 1.0e-4, 0.0, period);
        break;
    }
    }
}

// Opens a new cloud group, which decides where the types and heights that follow go. The first
// amount is the general group whatever its significance, unless that says 21 to 24: then it is a
// layer at once. Significances 7, 1, 10 give the general group, layer 1 and a group that is left
// out.
void SubsetValues::cloudAmount(double value, bool missing)
{
    const bool instrumentLayer = m_verticalSignificance >= 21 && m_verticalSignificance <= 24;
    if (m_cloudGroup == CloudGroup::None && !instrumentLayer) {
        m_cloudGroup = CloudGroup::General;
        codeFigure(m_v, Q::CloudAmount, value, missing, 0, 9, 2700);
        return;
    }
    // Later groups are layers when their significance says so (1-4 the first to fourth
    // layer, 7-9 low, middle, high, 21-24 the first to fourth layer found by an instrument);
    // bases below the station (10, 11) are not.
    const bool layer = (m_verticalSignificance >= 1 && m_verticalSignificance <= 9) || instrumentLayer;
    // There are slots for four layers. For a fifth, layerSlot() would still point at the fourth,
    // so the group becomes Other to keep its type and height from overwriting that one.
    if (!layer || m_layers >= 4) {
        m_cloudGroup = CloudGroup::Other;
        return;
    }
    m_cloudGroup = CloudGroup::Layer;
    ++m_layers;
    codeFigure(m_v, layerSlot(0), value, missing, 0, 9, 2700);
}

// Relies on Q listing amount, type and height of each layer in a row, layer after layer. The
// height (part 2) of layer 2 lies 3 * 1 + 2 = 5 places after Layer1Amount. At least one layer must
// have been counted.
Q SubsetValues::layerSlot(int part) const
{
    return static_cast<Q>(static_cast<int>(Q::Layer1Amount) + 3 * (m_layers - 1) + part);
}

void SubsetValues::cloudType(double value, bool missing)
{
    if (m_cloudGroup == CloudGroup::General) {
        // CL, CM, CH in that order: 0 20 012 sends them as 30-39, 20-29 and 10-19.
        static constexpr Q kSlots[] = {Q::CloudTypeLow, Q::CloudTypeMiddle, Q::CloudTypeHigh};
        static constexpr int kLow[] = {30, 20, 10};
        static constexpr int kTables[] = {513, 515, 509};
        if (m_generalTypes < 3) {
            // The position decides the slot, not the value, so a missing type uses up its turn too
            // and the next does not slip into the wrong slot. A first value of 35 is low cloud,
            // figure 5 of table 513; a first value of 25 is not reported.
            const int i = m_generalTypes++;
            codeFigure(m_v, kSlots[i], value, missing, kLow[i], kLow[i] + 9, kTables[i]);
        }
    } else if (m_cloudGroup == CloudGroup::Layer) {
        codeFigure(m_v, layerSlot(1), value, missing, 0, 9, 500); // the genera of code table 0500
    }
}

void SubsetValues::cloudHeight(double value, bool missing)
{
    // The height of the lowest base: in the first cloud group, or given before any group.
    const bool lowest = m_cloudGroup == CloudGroup::General || m_cloudGroup == CloudGroup::None;
    // Once the lowest base is set, further heights in the general group are passed over, as the
    // other branch asks for a layer. Heights somewhat below zero still go to the conversion; those
    // under -500 m count as not reported.
    if (lowest && !m_v[Q::CloudBaseCode].present()) {
        if (missing || value < -500)
            notReported(m_v, Q::CloudBaseCode, Unit::Code, 1600);
        else
            set(m_v, Q::CloudBaseCode, CloudBaseCodeFromMetres(value), Unit::Code, 1600);
    } else if (m_cloudGroup == CloudGroup::Layer) {
        if (missing || value < -500)
            notReported(m_v, layerSlot(2), Unit::Code, 1677);
        else
            set(m_v, layerSlot(2), LayerHeightCodeFromMetres(value), Unit::Code, 1677);
    }
}

// A 24-hour amount takes its own slot while that is free; others fill the two general slots in the
// order sent. Amounts over 6, 24 and 1 hours go to Precipitation1, Precipitation24h and
// Precipitation3. When no slot is left the amount is dropped. The detail keeps the period.
void SubsetValues::precipitation(double value, bool missing, int periodMinutes)
{
    if (missing && periodMinutes == 0) {
        // Nothing known, not even the period: no slot is taken from a later amount.
        m_precipitationMissing = true;
        return;
    }
    Q q = Q::Count;
    if (periodMinutes == 1440 && !m_v[Q::Precipitation24h].present())
        q = Q::Precipitation24h;
    else if (!m_v[Q::Precipitation1].present())
        q = Q::Precipitation1;
    else if (!m_v[Q::Precipitation3].present())
        q = Q::Precipitation3;
    if (q == Q::Count)
        return;
    if (!missing && std::fabs(value + 0.1) < 0.001) // -0.1 kg/m²: a trace
        m_v[q] = Quantity{0, ValueState::Trace, Unit::Millimetre, static_cast<std::int16_t>(periodMinutes)};
    else // kg/m² is mm of water
        measured(m_v, q, value, missing || value < 0, Unit::Millimetre, 1.0, 0.0, periodMinutes);
}

// The first extreme sent stands. With a negative fixedMinutes the period is the distance between
// the last two time periods: -24 h and -12 h give 720 minutes, and so do -12 h and 0. If either is
// missing or just one was sent, the latest alone counts.
void SubsetValues::extremeTemperature(Q q, double value, bool missing, int fixedMinutes)
{
    if (m_v[q].present())
        return;
    int period = fixedMinutes;
    if (period < 0) {
        // "from t1 to t2": the two time periods before the extreme.
        if (m_periodCount == 2 && !m_periodMissing[0] && !m_periodMissing[1])
            period = wholeMinutes(m_period[1] - m_period[0]);
        else
            period = lastPeriodMinutes();
    }
    measured(m_v, q, value, missing, Unit::DegreeCelsius, 1.0, -kKelvin, period);
}

void SubsetValues::finish()
{
    // Year, month, day and hour must all be there; a missing minute is taken as the full hour.
    // Otherwise the report keeps the time it came with, which the decoder fills from the message
    // header.
    if (m_time[0] >= 0 && m_time[1] >= 1 && m_time[1] <= 12 && m_time[2] >= 1 && m_time[2] <= 31 && m_time[3] >= 0 &&
        m_time[3] <= 24 && m_time[4] <= 59) {
        m_report.time = BufrTime{m_time[0], m_time[1], m_time[2], m_time[3], m_time[4] < 0 ? 0 : m_time[4], true};
    }
    m_report.hasPosition = m_latitude && m_longitude;
    // All four parts are needed, since a partial identifier would name no station. Series 0,
    // issuer 20000, issue 0 and local part 06610 give "0-20000-0-06610".
    if (m_wigos[0] && m_wigos[1] && m_wigos[2] && m_wigos[3] && m_report.wigosIdentifier.empty())
        m_report.wigosIdentifier = std::to_string(m_wigosSeries) + "-" + std::to_string(m_wigosIssuer) + "-" +
                                   std::to_string(m_wigosIssue) + "-" + m_wigosLocal;

    // Present weather and the station operation ix that goes with it in FM 12.
    const bool automatic = m_report.stationType == 0;
    if (m_presentWeather >= 0) {
        // If the element was never sent, neither weather nor station operation is touched. 61 from
        // a station not known to be automatic gives figure 61 of table 4677 and ix 1; 161 gives
        // figure 61 of table 4680 and ix 7. For 508 the weather slot stays as it was and ix alone
        // tells why.
        int ix = 0;
        if (m_presentWeather <= 99) {
            set(m_v, Q::PresentWeather, m_presentWeather, Unit::Code, 4677);
            ix = automatic ? 4 : 1;
        } else if (m_presentWeather <= 199) {
            set(m_v, Q::PresentWeather, m_presentWeather - 100, Unit::Code, 4680);
            ix = 7;
        } else if (m_presentWeather == 508) { // nothing to report: the group left out
            ix = automatic ? 5 : 2;
        } else {
            notReported(m_v, Q::PresentWeather, Unit::Code, automatic ? 4680 : 4677);
            ix = automatic ? 6 : 3;
        }
        set(m_v, Q::StationOperation, ix, Unit::Code, 1860);
    }

    // An amount sent as missing without a period is recorded only now, when it is certain that no
    // other amount took a slot. Done earlier, it would have blocked Precipitation1 for a later
    // value.
    if (m_precipitationMissing && !m_v[Q::Precipitation1].present() && !m_v[Q::Precipitation3].present() &&
        !m_v[Q::Precipitation24h].present())
        notReported(m_v, Q::Precipitation1, Unit::Millimetre);

    // Fills in the humidity when none was sent with a value. Both temperatures must be known, and
    // a dewpoint above the air temperature is turned away because it would give more than 100
    // percent.
    if (!m_v[Q::RelativeHumidity].reported()) {
        const auto t = m_v[Q::AirTemperature].value();
        const auto td = m_v[Q::DewpointTemperature].value();
        if (t && td && *td <= *t)
            set(m_v, Q::RelativeHumidity, modMetFunc::HumidityOverWater(*t, *td), Unit::Percent);
    }
}

} // namespace brisowell
