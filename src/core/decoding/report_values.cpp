/*
 * Supplies the text side of the quantity record: a short unit name for each Unit, and for each Q
 * the key, rank and code table that NameOf and CodeTableOf read by index. The table is constant
 * data tied to Q by position alone, so an entry's place decides which quantity it describes. A
 * compile-time check walks the finished table and stops the build if an entry has been left
 * without a key. Nothing here changes at run time, and the views handed out point at string
 * literals, so callers may keep them.
 */
#include "core/decoding/report_values.h"

namespace brisowell {

std::string_view UnitName(Unit unit)
{
    // Without a default label, compilers that warn about unhandled enumerators can point out a
    // Unit added without its name here.
    switch (unit) {
    case Unit::None: return "";
    case Unit::Code: return "code";
    case Unit::DegreeCelsius: return "degC";
    case Unit::Hectopascal: return "hPa";
    case Unit::Millimetre: return "mm";
    case Unit::Centimetre: return "cm";
    case Unit::MetrePerSecond: return "m/s";
    case Unit::Knot: return "kn";
    case Unit::Percent: return "%";
    case Unit::Degree: return "deg";
    case Unit::Hour: return "h";
    case Unit::Minute: return "min";
    case Unit::GeopotentialMetre: return "gpm";
    // One J/cm2 equals 10 kJ/m2, so the daily and hourly radiation units need distinct names: 250
    // J/cm2 is 2500 kJ/m2.
    case Unit::JoulePerSquareCentimetre: return "J/cm2";
    case Unit::KilojoulePerSquareMetre: return "kJ/m2";
    }
    // Reached only by a value that matches no case, such as a number cast to Unit; it then reads
    // like Unit::None.
    return "";
}

// In Q order; the static_assert below finds a quantity added to Q without its name.
constexpr std::array<QuantityName, kQuantities> kQuantityNames = {{
    {"stationOperationIndicator", 0, 1860},
    {"precipitationGroupIndicator", 0, 1819},
    {"heightOfBaseOfCloud", 1, 1600},
    {"horizontalVisibility", 0, 4377},
    {"cloudCoverTotal", 0, 2700},
    {"windDirection", 1, 0},
    {"windSpeed", 0, 0},
    {"airTemperature", 0, 0},
    {"dewpointTemperature", 0, 0},
    {"relativeHumidity", 0, 0},
    {"nonCoordinatePressure", 0, 0},
    {"pressureReducedToMeanSeaLevel", 0, 0},
    {"pressure", 0, 0},
    {"nonCoordinateGeopotentialHeight", 0, 0},
    {"characteristicOfPressureTendency", 0, 200},
    {"3HourPressureChange", 0, 0},
    {"totalPrecipitationOrTotalWaterEquivalent", 1, 0},
    {"presentWeather", 1, 4677},
    {"pastWeather1", 0, 4561},
    {"pastWeather2", 0, 4561},
    {"cloudAmount", 1, 2700},
    {"cloudType", 1, 513},
    {"cloudType", 2, 515},
    {"cloudType", 3, 509},
    {"hour", 0, 0},
    {"minute", 0, 0},
    {"seaSurfaceTemperature", 0, 0},
    {"maximumTemperatureAtHeightAndOverPeriodSpecified", 0, 0},
    {"minimumTemperatureAtHeightAndOverPeriodSpecified", 0, 0},
    {"stateOfGround", 1, 901},
    {"groundMinimumTemperature", 0, 0},
    {"stateOfGround", 2, 975},
    {"totalSnowDepth", 0, 0},
    {"totalSunshine", 1, 0},
    {"totalSunshine", 2, 0},
    {"netRadiationIntegratedOverPeriodSpecified", 1, 0},
    {"globalSolarRadiationIntegratedOverPeriodSpecified", 1, 0},
    {"diffuseSolarRadiationIntegratedOverPeriodSpecified", 1, 0},
    {"downwardLongWaveRadiationIntegratedOverPeriodSpecified", 1, 0},
    {"upwardLongWaveRadiationIntegratedOverPeriodSpecified", 1, 0},
    {"shortWaveRadiationIntegratedOverPeriodSpecified", 1, 0},
    {"netRadiationIntegratedOverPeriodSpecified", 2, 0},
    {"globalSolarRadiationIntegratedOverPeriodSpecified", 2, 0},
    {"diffuseSolarRadiationIntegratedOverPeriodSpecified", 2, 0},
    {"downwardLongWaveRadiationIntegratedOverPeriodSpecified", 2, 0},
    {"upwardLongWaveRadiationIntegratedOverPeriodSpecified", 2, 0},
    {"shortWaveRadiationIntegratedOverPeriodSpecified", 2, 0},
    {"trueDirectionOfCloudDrift", 1, 700},
    {"trueDirectionOfCloudDrift", 2, 700},
    {"trueDirectionOfCloudDrift", 3, 700},
    {"cloudType", 4, 500},
    {"bearingOrAzimuth", 0, 700},
    {"elevation", 0, 1004},
    {"24HourPressureChange", 0, 0},
    {"totalPrecipitationOrTotalWaterEquivalent", 2, 0},
    {"totalPrecipitationOrTotalWaterEquivalent", 3, 0},
    {"cloudAmount", 2, 2700}, {"cloudType", 5, 500}, {"heightOfBaseOfCloud", 2, 1677},
    {"cloudAmount", 3, 2700}, {"cloudType", 6, 500}, {"heightOfBaseOfCloud", 3, 1677},
    {"cloudAmount", 4, 2700}, {"cloudType", 7, 500}, {"heightOfBaseOfCloud", 4, 1677},
    {"cloudAmount", 5, 2700}, {"cloudType", 8, 500}, {"heightOfBaseOfCloud", 5, 1677},
    {"durationOfPeriodOfReference", 0, 4077},
    {"maximumWindGustSpeed", 1, 0},
    {"maximumWindGustSpeed", 2, 0},
    {"maximumWindSpeedMeanWind", 0, 0},
    {"windDirection", 2, 0},
    {"depthOfFreshSnow", 0, 3870},
    {"diameterOfHailstones", 0, 0},
    {"presentWeather", 2, 4677},
    {"presentWeather", 3, 4677},
}};

constexpr bool everyQuantityNamed()
{
    // An enumerator added before Q::Count enlarges the array by one; with no new initializer the
    // last element keeps its default empty key, which this loop finds. It looks for empty keys
    // only, so a new entry has to go at the same position as its enumerator, or the names after it
    // shift by one.
    for (const QuantityName& name : kQuantityNames)
        if (name.key.empty())
            return false;
    return true;
}
// Evaluated during compilation, which is why both the table and the function are constexpr.
static_assert(everyQuantityNamed(), "a quantity of Q has no name in kQuantityNames");

} // namespace brisowell
