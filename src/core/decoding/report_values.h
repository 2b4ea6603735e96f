#pragma once

// The values of one report: every quantity its state, its number in the unit the station
// sent it in, and for totals and extremes the period they cover; codes stay codes with the
// number of their code table. The record knows nothing of the bulletin text, so any reader
// of reports (alphanumeric FM 12, BUFR) can fill it, and nothing of languages: texts are made
// from it and the catalog where they are shown.
//
// It is a fixed array of eight-byte slots, one per quantity, so a table of reports keeps
// one record per report without allocating, and a reader finds a quantity by its index.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brisowell {

enum class ValueState : std::uint8_t {
    Absent,       // the group that carries the quantity is not in the report
    NotReported,  // the group is there, the quantity slashed ("/") or marked not available
    Reported,     // number holds the value
    Variable,     // wind direction: variable (dd 99)
    Trace,        // precipitation 990, snow depth 997: less than the smallest amount
    NotContinuous, // snow depth 998: snow cover not continuous
    NotMeasurable, // snow depth 999: measurement impossible or inaccurate
};

enum class Unit : std::uint8_t {
    None,
    Code,             // number is a code figure of the quantity's code table
    DegreeCelsius,
    Hectopascal,
    Millimetre,
    Centimetre,
    MetrePerSecond,
    Knot,
    Percent,
    Degree,           // direction, from north clockwise
    Hour,
    Minute,
    GeopotentialMetre,
    JoulePerSquareCentimetre, // radiation sums over 24 hours
    KilojoulePerSquareMetre,  // radiation sums over one hour
};

// The short unit names of the command-line formats: "degC", "hPa", "m/s", "kn" ...
std::string_view UnitName(Unit unit);

// One quantity: its state, and when reported its number in tenths of its unit (FM 12 never
// reports finer; a whole number of tenths keeps 12.3 exactly 12.3 when it is read back).
// `detail` is the period in minutes the quantity covers (totals, extremes, gusts; 0 when
// the report does not say) or, for a code, the number of its code table when that depends
// on the report (present weather 4677 or 4680).
struct Quantity {
    std::int32_t tenths = 0;
    ValueState state = ValueState::Absent;
    Unit unit = Unit::None;
    std::int16_t detail = 0;

    bool present() const { return state != ValueState::Absent; }
    bool reported() const { return state == ValueState::Reported; }
    // The number when the state is Reported.
    std::optional<double> value() const
    {
        return reported() ? std::optional<double>(tenths / 10.0) : std::nullopt;
    }
    // A code figure or whole number when reported, otherwise -1.
    int whole() const { return reported() ? tenths / 10 : -1; }
};
static_assert(sizeof(Quantity) == 8);

// The quantities, in the order of the groups that carry them.
enum class Q : std::uint8_t {
    // section 1
    StationOperation,    // ix, code 1860
    PrecipitationIndicator, // iR, code 1819
    CloudBaseCode,       // h, code 1600
    VisibilityCode,      // VV, code 4377
    CloudCoverTotal,     // N, code 2700
    WindDirection,
    WindSpeed,
    AirTemperature,
    DewpointTemperature,
    RelativeHumidity,    // 29UUU, or from T and Td over water
    StationPressure,     // 3PoPoPoPo
    SeaLevelPressure,    // 4PPPP
    StandardSurface,     // 4a3hhh: the isobaric surface a3
    GeopotentialHeight,  // 4a3hhh: its height
    TendencyCharacteristic, // a, code 0200
    PressureChange3h,    // ppp, signed by a
    Precipitation1,      // 6RRRtR of section 1
    PresentWeather,      // ww 4677 or wawa 4680
    PastWeather1,        // W1 4561 or Wa1 4531
    PastWeather2,
    CloudAmount,         // Nh
    CloudTypeLow,        // CL 0513
    CloudTypeMiddle,     // CM 0515
    CloudTypeHigh,       // CH 0509
    ObservationHour,     // 9GGgg
    ObservationMinute,
    // section 2
    SeaSurfaceTemperature,
    // section 3
    MaximumTemperature,
    MinimumTemperature,
    StateOfGround,       // E, code 0901
    GroundMinimumTemperature,
    StateOfGroundSnow,   // E', code 0975
    SnowDepth,
    Sunshine24h,         // 55SSS, previous day
    Sunshine1h,          // 553SS, last hour
    NetRadiation24h,     // 0FFFF and 1FFFF after 55SSS (1 negative)
    GlobalRadiation24h,
    DiffuseRadiation24h,
    LongWaveDown24h,
    LongWaveUp24h,
    ShortWave24h,
    NetRadiation1h,      // the same after 553SS
    GlobalRadiation1h,
    DiffuseRadiation1h,
    LongWaveDown1h,
    LongWaveUp1h,
    ShortWave1h,
    CloudDriftLow,       // 56DLDMDH, code 0700
    CloudDriftMiddle,
    CloudDriftHigh,
    CloudGenusDirection, // 57CDaeC: C, code 0500
    CloudDirection,      // Da, code 0700
    CloudElevation,      // eC, code 1004
    PressureChange24h,   // 58p24p24p24 / 59p24p24p24
    Precipitation3,      // 6RRRtR of section 3
    Precipitation24h,    // 7R24R24R24R24
    Layer1Amount, Layer1Type, Layer1Height, // 8NsChshs: Ns 2700, C 0500, hshs 1677
    Layer2Amount, Layer2Type, Layer2Height,
    Layer3Amount, Layer3Type, Layer3Height,
    Layer4Amount, Layer4Type, Layer4Height,
    PeriodOfReference,   // 907tt, code 4077
    Gust10min,           // 910ff
    GustPeriod,          // 911ff
    MaximumMeanWind,     // 912ff
    WindDirection915,    // 915dd
    FreshSnowDepth,      // 931ss, code 3870
    HailDiameter,        // 932RR, mm
    PresentWeatherAt,    // 960ww, code 4677
    PresentWeatherNear,  // 961ww, code 4677
    Count,
};
inline constexpr std::size_t kQuantities = static_cast<std::size_t>(Q::Count);

// How a report breaks FM 12, found while its values are read; None for a well-formed one.
enum class ReportCheck : std::uint8_t {
    None,
    GroupLength,      // a group that is not five characters
    GroupOrder,       // section-1 groups out of order or a group number repeated
    RepeatedStation,  // the station number written twice
    Contradiction,    // an indicator that contradicts what follows
};
inline constexpr std::size_t kReportChecks = 5;

struct ReportValues {
    std::array<Quantity, kQuantities> quantities{};
    ReportCheck check = ReportCheck::None;
    // Section-1 groups after the station number whose values depend on their place
    // (iRixhVV, Nddff) could not be read without guessing: their quantities are NotReported.
    bool positionsUnreliable = false;

    Quantity& operator[](Q q) { return quantities[static_cast<std::size_t>(q)]; }
    const Quantity& operator[](Q q) const { return quantities[static_cast<std::size_t>(q)]; }
};

// A quantity's name: the ecCodes/BUFR key, and its rank among the quantities that share
// the key (ecCodes writes "#2#cloudType"); 0 where the key is used once. `codeTable` is
// the WMO code table of a code (0 for a measured number; the slot's detail overrides it
// where the table depends on the report).
struct QuantityName {
    std::string_view key;
    std::uint8_t rank = 0;
    std::uint16_t codeTable = 0;
};

extern const std::array<QuantityName, kQuantities> kQuantityNames;

inline const QuantityName& NameOf(Q q) { return kQuantityNames[static_cast<std::size_t>(q)]; }

// The code table of a quantity in one report.
inline int CodeTableOf(Q q, const Quantity& value)
{
    return value.unit == Unit::Code && value.detail != 0 ? value.detail : NameOf(q).codeTable;
}

} // namespace brisowell
