// The mapping of BUFR elements to the values record, fed element by element as a message
// would send them, and the code figures made from measured numbers.

#include "bufr/subset_values.h"
#include "bufr/wmo_code_figures.h"
#include "report_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace brisowell::test {
namespace {

// Checks the mapping from BUFR elements to a report without any file, by handing elements to
// SubsetValues one at a time. The rows of kMappings go through feed(), which returns the finished
// report, and ExpectValues compares the quantities each row lists. Identity, time and position are
// checked on the report's own fields. The last table calls the converters from measured numbers to
// code figures directly. Element order matters throughout, since a period or time increment
// affects the totals and extremes that follow it.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// One element of a subset: a number (NaN for MISSING), a time period in its unit's seconds,
// or a text.
struct Element {
    const char* key;
    // Ignored when text is set, but a text element must still give a number here because the
    // fields are filled by position.
    double value;
    // Multiplied by value to get seconds: -3 with 3600 is -10800. A timePeriod row that leaves it
    // out would pass a period of 0.
    int periodSeconds = 0; // for timePeriod: 3600 hours, 60 minutes
    // When not null, it decides that the element is fed as text, whatever its key.
    const char* text = nullptr;
};

// Plays the part of the message decoder for one subset: each element goes to text(), timePeriod()
// or number(), in the order given. A period has to stand before the amounts it belongs to, exactly
// as in a message. finish() follows the last element, and only then is the report ready to be
// checked.
BufrReport feed(const std::vector<Element>& elements)
{
    BufrReport report;
    SubsetValues subset(report);
    for (const Element& e : elements) {
        // NaN is unequal to itself, so a comparison with kMissing would never be true; isnan is
        // needed. number() then gets 0.0 with the missing flag, so the NaN itself does not reach
        // it.
        const bool missing = std::isnan(e.value);
        if (e.text)
            subset.text(e.key, e.text);
        else if (std::string(e.key) == "timePeriod")
            subset.timePeriod(e.value * e.periodSeconds, missing);
        else
            subset.number(e.key, missing ? 0.0 : e.value, missing);
    }
    subset.finish();
    return report;
}

struct MappingCase {
    // Shown when the row fails, both as a trace and as the place named by ExpectValues.
    const char* why;
    std::vector<Element> elements;
    // Quantities not listed go unchecked, so a row that must prove something was left out lists it
    // as Absent.
    std::vector<ExpectedValue> values;
};

// Rows for Trace and NotContinuous are written out in braces because Is() always means Reported;
// for them ExpectValues compares the state alone. Some figures traced: 42 minutes of sunshine are
// 0.7 h; 1,500,000 J/m² over an hour are 1500 kJ/m²; -2,000,000 J/m² over a day are -200 J/cm².
// Cloud types come in the order low, middle, high, so 20 gives figure 0 for middle and 15 gives
// figure 5 for high.
const std::vector<MappingCase> kMappings = {
    {"edition-3 spellings mean the same as the common names",
     {{"airTemperatureAt2M", 300.15}, {"dewpointTemperatureAt2M", 290.15}, {"windSpeedAt10M", 5.5},
      {"windDirectionAt10M", 360}},
     {Is(Q::AirTemperature, 27.0, Unit::DegreeCelsius), Is(Q::DewpointTemperature, 17.0, Unit::DegreeCelsius),
      Is(Q::WindSpeed, 5.5, Unit::MetrePerSecond), Is(Q::WindDirection, 360, Unit::Degree)}},
    {"a MISSING element is not reported; one never sent stays absent",
     {{"airTemperature", kMissing}},
     {NotSent(Q::AirTemperature), Absent(Q::DewpointTemperature), Absent(Q::SeaLevelPressure)}},
    {"present weather 0-99 is ww of 4677 (ix 1 when manned), 100-199 wawa of 4680 less 100 (ix 7)",
     {{"stationType", 1}, {"presentWeather", 95}},
     {Code(Q::PresentWeather, 95, 4677), Code(Q::StationOperation, 1, 1860)}},
    {"wawa from an automatic station",
     {{"stationType", 0}, {"presentWeather", 189}},
     {Code(Q::PresentWeather, 89, 4680), Code(Q::StationOperation, 7, 1860)}},
    {"508 (nothing to report) leaves the weather out as ix 2 does for a manned station",
     {{"stationType", 1}, {"presentWeather", 508}},
     {Absent(Q::PresentWeather), Code(Q::StationOperation, 2, 1860)}},
    {"510 (missing though expected) and 511 (MISSING) are not reported, ix 3 when manned",
     {{"stationType", 1}, {"presentWeather", 510}},
     {NotSent(Q::PresentWeather), Code(Q::StationOperation, 3, 1860)}},
    {"past weather of an automatic station: 10-19 are table 4531",
     {{"pastWeather1", 16}, {"pastWeather2", 3}},
     {Code(Q::PastWeather1, 6, 4531), Code(Q::PastWeather2, 3, 4561)}},
    {"a trace of precipitation (-0.1 kg/m²) and a 24-hour total beside a 3-hour one",
     {{"timePeriod", -3, 3600}, {"totalPrecipitationOrTotalWaterEquivalent", -0.1},
      {"timePeriod", -24, 3600}, {"totalPrecipitationOrTotalWaterEquivalent", 12.4}},
     {{Q::Precipitation1, ValueState::Trace, 0, Unit::Millimetre, 180},
      Is(Q::Precipitation24h, 12.4, Unit::Millimetre, 1440)}},
    {"snow depth: -0.01 m less than half a centimetre, -0.02 m cover not continuous",
     {{"totalSnowDepth", -0.02}},
     {{Q::SnowDepth, ValueState::NotContinuous, 0, Unit::Centimetre, 0}}},
    {"state of ground 10-19 is E' of table 0975",
     {{"stateOfGround", 14}},
     {Code(Q::StateOfGroundSnow, 4, 975), Absent(Q::StateOfGround)}},
    {"sunshine in minutes becomes hours, by the period before it",
     {{"timePeriod", -1, 3600}, {"totalSunshine", 42}, {"timePeriod", -24, 3600}, {"totalSunshine", 600}},
     {Is(Q::Sunshine1h, 0.7, Unit::Hour, 60), Is(Q::Sunshine24h, 10.0, Unit::Hour, 1440)}},
    {"extremes take the span of the two periods before them (from -12 h to 0)",
     {{"timePeriod", -12, 3600}, {"timePeriod", 0, 3600}, {"maximumTemperatureAtHeightAndOverPeriodSpecified", 295.15}},
     {Is(Q::MaximumTemperature, 22.0, Unit::DegreeCelsius, 720)}},
    {"a gust over ten minutes and one over six hours (periods in minutes)",
     {{"timePeriod", -10, 60}, {"maximumWindGustSpeed", 12.5}, {"timePeriod", -360, 60}, {"maximumWindGustSpeed", 20.1}},
     {Is(Q::Gust10min, 12.5, Unit::MetrePerSecond, 10), Is(Q::GustPeriod, 20.1, Unit::MetrePerSecond, 360)}},
    {"one-minute values after a time increment are no totals of the observation",
     {{"timePeriod", -10, 60}, {"totalPrecipitationOrTotalWaterEquivalent", 0.3}, {"timeIncrement", 1},
      {"totalPrecipitationOrTotalWaterEquivalent", 0.1}, {"totalPrecipitationOrTotalWaterEquivalent", 0.2}},
     {Is(Q::Precipitation1, 0.3, Unit::Millimetre, 10), Absent(Q::Precipitation3)}},
    {"a sky obscured (113 %) is 9 oktas; a cloud group below the station is no layer",
     {{"cloudCoverTotal", 113}, {"verticalSignificanceSurfaceObservations", 7}, {"cloudAmount", 9},
      {"verticalSignificanceSurfaceObservations", 11}, {"cloudAmount", 2}, {"cloudType", 6}},
     {Code(Q::CloudCoverTotal, 9, 2700), Code(Q::CloudAmount, 9, 2700), Absent(Q::Layer1Amount)}},
    {"cloud genera out of their range (62: CL not visible) are not reported",
     {{"cloudAmount", 0}, {"heightOfBaseOfCloud", kMissing}, {"cloudType", 62}, {"cloudType", 20}, {"cloudType", 15}},
     {NotSent(Q::CloudTypeLow), Code(Q::CloudTypeMiddle, 0, 515), Code(Q::CloudTypeHigh, 5, 509),
      NotSent(Q::CloudBaseCode)}},
    {"humidity derived from T and Td only where it is not sent",
     {{"airTemperature", 283.15}, {"dewpointTemperature", 283.15}},
     {Is(Q::RelativeHumidity, 100, Unit::Percent)}},
    {"numbers no station sends (infinite, absurdly large) are not reported, not stored",
     {{"nonCoordinatePressure", 1e300}, {"windSpeed", INFINITY}},
     {NotSent(Q::StationPressure), NotSent(Q::WindSpeed)}},
    {"radiation sums: an hour in kJ/m², a day in J/cm², other periods left out",
     {{"timePeriod", -1, 3600}, {"globalSolarRadiationIntegratedOverPeriodSpecified", 1500000},
      {"timePeriod", -24, 3600}, {"netRadiationIntegratedOverPeriodSpecified", -2000000},
      {"timePeriod", -10, 60}, {"diffuseSolarRadiationIntegratedOverPeriodSpecified", 5000}},
     {Is(Q::GlobalRadiation1h, 1500, Unit::KilojoulePerSquareMetre, 60),
      Is(Q::NetRadiation24h, -200, Unit::JoulePerSquareCentimetre, 1440), Absent(Q::DiffuseRadiation1h),
      Absent(Q::DiffuseRadiation24h)}},
};

TEST(SubsetValues, ElementsMapByMeaning)
{
    for (const MappingCase& c : kMappings) {
        SCOPED_TRACE(c.why);
        // Each row gets a new report and a new SubsetValues, so no period or value carries over
        // from the row before.
        const BufrReport report = feed(c.elements);
        ExpectValues(report.values, c.values, c.why);
    }
}

TEST(SubsetValues, IdentityTimeAndPosition)
{
    // The station number is padded to three digits behind the block number: 10 and 15 make 10015.
    // The text element carries two placeholder zeros to reach its fourth field.
    const BufrReport r = feed({{"blockNumber", 10}, {"stationNumber", 15}, {"year", 2021}, {"month", 5},
                               {"day", 16}, {"hour", 11}, {"minute", 50}, {"latitude", 54.175},
                               {"longitude", 352.5}, {"heightOfStationGroundAboveMeanSeaLevel", 4.4},
                               {"stationOrSiteName", 0, 0, "Helgoland   "},
                               {"latitude", 1.0}}); // a second position (of a sensor) is not the station's
    EXPECT_EQ(r.wmoNumber(), "10015");
    // The blanks that fill up the sent name are removed at its end.
    EXPECT_EQ(r.name, "Helgoland");
    // Year, month, day and hour were all sent, so the subset's own time is used.
    EXPECT_TRUE(r.time.fromSubset);
    EXPECT_EQ(r.time.minute, 50);
    EXPECT_TRUE(r.hasPosition);
    EXPECT_DOUBLE_EQ(r.latitude, 54.175);
    // 352.5 - 360 = -7.5.
    EXPECT_DOUBLE_EQ(r.longitude, -7.5); // 0-360 east turned to -180..180
}

TEST(SubsetValues, ThePoleAsTheDecoderHandsItBackIsAPosition)
{
    // Amundsen-Scott (89009) in the world-wide file: latitude=-90 comes back a few ulps beyond.
    const BufrReport r = feed({{"latitude", -90.000000000000014}, {"longitude", 0}});
    EXPECT_TRUE(r.hasPosition);
    // Exact equality is meant: a latitude beyond the pole by a rounding error is set to -90
    // itself, not merely accepted.
    EXPECT_EQ(r.latitude, -90.0);
}

TEST(SubsetValues, AnIncompleteDateLeavesTheMessageTime)
{
    // feed() starts from an empty report, but this test needs a message time in place beforehand,
    // so it drives SubsetValues by hand.
    BufrReport r;
    r.time = BufrTime{2020, 1, 2, 3, 0, false};
    SubsetValues subset(r);
    subset.number("year", 2021, false);
    // The month is flagged missing and no day follows, so the date cannot be completed.
    subset.number("month", 0, true);
    subset.finish();
    EXPECT_FALSE(r.time.fromSubset);
    // The year 2021 did arrive, yet it must not be mixed into the message time: the subset's date
    // is taken whole or not at all.
    EXPECT_EQ(r.time.year, 2020);
}

struct FigureCase {
    const char* why;
    // A plain function pointer, so one table can serve all the converters; each takes a double and
    // returns the figure.
    int (*convert)(double);
    // In metres for visibility and cloud heights, in percent for OktasFromPercent.
    double number;
    int figure;
};

// Rows sit mostly at the edges of the ranges, where a wrong comparison or rounding shows.
// Visibility is cut, not rounded: 4999 m gives 49. From 30 km, steps of 5 km count on from 80, so
// 45 km is 80 + 3 = 83. Layer bases go by 30 m at first, 450 / 30 = 15, and above 9,000 m by 1,500
// m, so 10,500 m is 81. Plain rounding to oktas would turn 2 % into 0 and 99 % into 8; the
// expected 1 and 7 forbid both.
const std::vector<FigureCase> kFigures = {
    {"visibility below 100 m", VisibilityCodeFromMetres, 80, 0},
    {"visibility in tenths of a kilometre up to 5 km", VisibilityCodeFromMetres, 4999, 49},
    {"5 km exactly", VisibilityCodeFromMetres, 5000, 50},
    {"between 5 and 6 km: 51-55 are unused", VisibilityCodeFromMetres, 5500, 50},
    {"whole kilometres from 6 km", VisibilityCodeFromMetres, 6000, 56},
    {"30 km", VisibilityCodeFromMetres, 30000, 80},
    {"steps of 5 km from 35 km", VisibilityCodeFromMetres, 45000, 83},
    {"70 km", VisibilityCodeFromMetres, 70000, 88},
    {"more than 70 km", VisibilityCodeFromMetres, 75000, 89},
    {"cloud base below 50 m", CloudBaseCodeFromMetres, 49, 0},
    {"cloud base 300-600 m", CloudBaseCodeFromMetres, 300, 4},
    {"cloud base 2,500 m or more", CloudBaseCodeFromMetres, 2500, 9},
    {"layer base in steps of 30 m", LayerHeightCodeFromMetres, 450, 15},
    {"layer base 1,800 m", LayerHeightCodeFromMetres, 1800, 56},
    {"layer base 9,000 m", LayerHeightCodeFromMetres, 9000, 80},
    {"layer base 10,500 m", LayerHeightCodeFromMetres, 10500, 81},
    {"layer base above 21,000 m", LayerHeightCodeFromMetres, 25000, 89},
    {"a trace of cloud is one okta, not none", OktasFromPercent, 2, 1},
    {"almost overcast is seven oktas, not eight", OktasFromPercent, 99, 7},
    {"overcast", OktasFromPercent, 100, 8},
};

TEST(WmoCodeFigures, FromMeasuredNumbers)
{
    // EXPECT_EQ does not stop the loop, so one run names every row that fails.
    for (const FigureCase& c : kFigures)
        EXPECT_EQ(c.convert(c.number), c.figure) << c.why;
}

} // namespace
} // namespace brisowell::test
