#pragma once

// The elements of one BUFR subset, read in their order, turned into a station report by
// what they mean rather than by their place in one template: a key's name (the WMO table B
// name as ecCodes spells it, edition-3 spellings such as airTemperatureAt2M included) says
// what it is, and the elements before it say the rest (the time period of a total, the
// vertical significance of a cloud group).
//
// BUFR element (unit as sent)              → values slot (unit kept)
// ---------------------------------------------------------------------------------------
// airTemperature[At2M], dewpoint…[At2M] K  → AirTemperature, DewpointTemperature  °C
// relativeHumidity %                       → RelativeHumidity %  (from T and Td when not sent)
// nonCoordinatePressure Pa                 → StationPressure hPa
// pressureReducedToMeanSeaLevel Pa         → SeaLevelPressure hPa
// pressure, nonCoordinateGeopotentialHeight → StandardSurface hPa, GeopotentialHeight gpm
// 3HourPressureChange, 24HourPressureChange Pa → PressureChange3h, PressureChange24h hPa
// characteristicOfPressureTendency 0 10 063 → TendencyCharacteristic, code 0200 (the same)
// windDirection[At10M] deg, windSpeed[At10M] m/s → WindDirection deg, WindSpeed m/s
// maximumWindGustSpeed m/s + timePeriod    → Gust10min (10 minutes) or GustPeriod (its period)
// maximumWindSpeed10MinuteMeanWind m/s     → MaximumMeanWind
// horizontalVisibility m                   → VisibilityCode, code 4377
// cloudCoverTotal %                        → CloudCoverTotal oktas, code 2700 (113 % → 9)
// cloudAmount 0 20 011 (first group)       → CloudAmount, code 2700 (the same)
// heightOfBaseOfCloud m (first group)      → CloudBaseCode, code 1600
// cloudType 0 20 012 (first group: 3 kinds) → CloudTypeLow/Middle/High 0513/0515/0509 (30-39,
//                                            20-29, 10-19 less their tens; 59-62 not visible)
// a heightOfBaseOfCloud before any cloudAmount   → CloudBaseCode as well
// later groups with significance 1-9 or 21-24: cloudAmount, cloudType, heightOfBaseOfCloud
//                                          → Layer1..4 Amount 2700, Type 0500, Height 1677
// presentWeather 0 20 003                  → PresentWeather: 0-99 table 4677, 100-199 table 4680
//                                            less 100; 508 nothing to report (omitted), 509/510
//                                            not available; StationOperation (ix) set to match
// pastWeather1/2 0 20 004/005              → PastWeather1/2: 0-9 table 4561, 10-19 table 4531
// totalPrecipitationOrTotalWaterEquivalent kg/m² + timePeriod h
//                                          → Precipitation24h (24 h), else Precipitation1, then
//                                            Precipitation3; -0.1 a trace; totalPrecipitationPastNHours
//                                            the same with its period
// totalSunshine min + timePeriod           → Sunshine1h (1 h) or Sunshine24h (24 h), in hours
// maximum/minimumTemperatureAtHeightAndOverPeriodSpecified K + the two timePeriods before
// (or …At2M, …Past12Hours)                 → MaximumTemperature, MinimumTemperature °C, period
// groundMinimumTemperaturePast12Hours K    → GroundMinimumTemperature °C
// stateOfGround 0 20 062                   → StateOfGround 0901 (0-9) or StateOfGroundSnow 0975 (10-19)
// totalSnowDepth m                         → SnowDepth cm (-0.01 less than 0.5 cm, -0.02 not continuous)
// maximumDiameterOfHailstones m            → HailDiameter mm
// global/diffuse/net/shortWave radiation J/m² + timePeriod
//                                          → …Radiation1h kJ/m² (1 h) or …24h J/cm² (24 h)
//
// Where an element comes more than once (air temperature at 2 m and at 5 cm), the first
// counts. Values of a series at time increments (one-minute precipitation) are left out;
// of a series of present weather the last one sent, the latest minute, is kept.
// A MISSING element is "not reported"; an element the template lacks leaves its slot absent.

#include "bufr/bufr_reader.h"

#include <string_view>

namespace brisowell {

// What the reader does with an element, decided from its name alone, so elements that
// nothing uses are never fetched from the message.
enum class ElementUse : std::uint8_t {
    Ignored,
    Number,
    Text,
    TimePeriod, // a number whose unit (0 04 023-0 04 026: day, hour, minute, second) matters
};

ElementUse UseOfElement(std::string_view key);

// The unit of a time period by its descriptor, in seconds: 0 04 024 hours, 0 04 025 minutes.
int SecondsOfTimePeriodUnit(int descriptor);

class SubsetValues {
public:
    explicit SubsetValues(BufrReport& report);

    // The elements in the subset's order; `key` without ecCodes' "#n#" rank.
    void number(std::string_view key, double value, bool missing);
    void text(std::string_view key, std::string_view value);
    // A time period in seconds (negative: before the observation).
    void timePeriod(double seconds, bool missing);

    // Values made from others once all elements are read (humidity from T and Td, ix).
    void finish();

private:
    enum class CloudGroup : std::uint8_t { None, General, Layer, Other };

    void cloudAmount(double value, bool missing);
    void cloudType(double value, bool missing);
    void cloudHeight(double value, bool missing);
    void precipitation(double value, bool missing, int periodMinutes);
    void extremeTemperature(Q q, double value, bool missing, int fixedMinutes);
    int lastPeriodMinutes() const;
    Q layerSlot(int part) const; // 0 amount, 1 type, 2 height of the current layer

    BufrReport& m_report;
    ReportValues& m_v;
    bool m_seen[8] = {}; // year, month, day, hour, minute, latitude, longitude, height
    int m_time[5] = {-1, -1, -1, -1, -1};
    bool m_latitude = false;
    bool m_longitude = false;
    // The last two time periods, in seconds, the later one second; m_periodCount of them seen.
    double m_period[2] = {0.0, 0.0};
    bool m_periodMissing[2] = {true, true};
    int m_periodCount = 0;
    int m_verticalSignificance = -1;
    CloudGroup m_cloudGroup = CloudGroup::None;
    int m_generalTypes = 0; // cloud types read of the first group (CL, CM, CH)
    int m_layers = 0;       // layer groups begun
    bool m_inSeries = false; // after a time increment, until the next time period
    bool m_precipitationMissing = false; // an amount without value or period was sent
    int m_presentWeather = -1; // 0 20 003 as sent, -1 absent, 511 missing
    bool m_wigos[4] = {};
    int m_wigosSeries = 0, m_wigosIssuer = 0, m_wigosIssue = 0;
    std::string m_wigosLocal;
};

} // namespace brisowell
