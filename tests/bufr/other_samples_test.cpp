// The other BUFR samples: stations named by WIGOS identifier, a message of twelve subsets,
// ECMWF's edition-3 world-wide file with its own key spellings, values with periods.

#include "bufr/bufr_reader.h"
#include "report_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace brisowell::test {
namespace {

// Decodes BUFR fixture files with ReadBufrFile and compares the reports with figures written out
// by hand from the key values in the messages. The tests share no state: each reads its own file,
// asserts the number of reports before indexing into them, and hands a table of expected rows to
// ExpectValues. That helper looks only at the quantities listed, and at number, unit and detail
// only where the row expects a reported value. One test compares two encodings of the same
// stations field by field instead, and the last depends on a large file that may not be there.
std::string fixture(const char* name)
{
    return std::string(BRISOWELL_FIXTURES) + "/bufr/" + name;
}

TEST(BufrSamples, WigosStationsAreNamedByIdentifierAndLongName)
{
    // Section by section the expected rows are unit conversions of the keys named beside them, so
    // a changed figure here means a changed conversion or rounding in the reader.
    const BufrFileResult result = ReadBufrFile(fixture("synop_wigos.bufr"));
    // ASSERT rather than EXPECT: a wrong count ends the test here, before reports[0] and
    // reports[1] are indexed.
    ASSERT_EQ(result.reports.size(), 3u);
    EXPECT_EQ(result.faultCount, 0u);
    const BufrReport& trojane = result.reports[0];
    // A station without a WMO number gives an empty string, not a zero or a placeholder, so code
    // that looks stations up needs the identifier or the name.
    EXPECT_EQ(trojane.wmoNumber(), "");
    EXPECT_EQ(trojane.wigosIdentifier, "0-705-0-1931"); // wigosIdentifierSeries ... LocalIdentifierCharacter
    EXPECT_EQ(trojane.name, "TROJANE - LIMOVCE");      // longStationName
    EXPECT_EQ(trojane.originatingCentre, 219);
    // Worked figures: 93240 Pa / 100 = 932.4 hPa, and 280.15 K - 273.15 = 7.0 degrees. A
    // visibility of 25570 m counts as 25 whole kilometres, which code table 4377 writes as 25 + 50
    // = 75. Full cover of 100 percent is 8 eighths, and weather 161 loses its leading 100 to
    // become figure 61 of table 4680. The last argument of Is is the period in minutes, that of
    // Code the table number.
    ExpectValues(trojane.values,
                 {
                     Is(Q::StationPressure, 932.4, Unit::Hectopascal),  // nonCoordinatePressure=93240
                     Is(Q::AirTemperature, 7.0, Unit::DegreeCelsius),   // airTemperature=280.15
                     Code(Q::VisibilityCode, 75, 4377),                 // horizontalVisibility=25570
                     Code(Q::CloudCoverTotal, 8, 2700),                 // cloudCoverTotal=100
                     Code(Q::CloudAmount, 8, 2700),                     // cloudAmount=8
                     Code(Q::CloudBaseCode, 3, 1600),                   // heightOfBaseOfCloud=240
                     Code(Q::PresentWeather, 61, 4680),                 // presentWeather=161
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 10),    // timePeriod=-10 (minutes)
                     Is(Q::Gust10min, 11.9, Unit::MetrePerSecond, 10),  // maximumWindGustSpeed=11.9
                     Absent(Q::Sunshine1h),                             // totalSunshine over 10 minutes
                 },
                 "TROJANE");
    const BufrReport& vrsic = result.reports[1];
    EXPECT_EQ(vrsic.wigosIdentifier, "0-705-0-1932");
    // NotSent and Absent are different states and must not be swapped: a dew point sent as MISSING
    // is NotReported, while the sunshine row of the station above expects Absent. Snow of 0.59 m
    // becomes 59 whole centimetres.
    ExpectValues(vrsic.values,
                 {
                     Is(Q::SnowDepth, 59, Unit::Centimetre),            // totalSnowDepth=0.59
                     Code(Q::PresentWeather, 68, 4680),                 // presentWeather=168
                     Is(Q::Precipitation1, 0.1, Unit::Millimetre, 10),
                     NotSent(Q::DewpointTemperature),                   // dewpointTemperature=MISSING
                 },
                 "VRSIC");
}

TEST(BufrSamples, UncompressedMessageOfTwelveSubsets)
{
    // One message with twelve subsets must give twelve reports, in the order of the subsets.
    const BufrFileResult result = ReadBufrFile(fixture("synop_multi_subset_uncompressed.bufr"));
    ASSERT_EQ(result.reports.size(), 12u);
    std::set<std::string> numbers;
    for (const BufrReport& r : result.reports) {
        // Messages are counted from 1, and subsets of one message share its number.
        EXPECT_EQ(r.messageNumber, 1);
        numbers.insert(r.wmoNumber());
    }
    // The set drops duplicates, so a reader that returned the first subset twelve times would pass
    // the size check above but leave one number here.
    EXPECT_EQ(numbers.size(), 12u); // twelve different stations, none read twice
    const BufrReport& tromso = result.reports[0];
    EXPECT_EQ(tromso.wmoNumber(), "01027");
    EXPECT_EQ(tromso.name, "TROMSO-HOLT");
    // 271.39 K - 273.15 = -1.76, stored in tenths as -1.8. The one-hour periods appear as a detail
    // of 60 minutes. Because an amount with neither value nor period is passed over, the next one
    // lands in Precipitation1 and Precipitation3 stays Absent.
    ExpectValues(tromso.values,
                 {
                     Is(Q::AirTemperature, 3.3, Unit::DegreeCelsius),       // airTemperature=276.45
                     Is(Q::DewpointTemperature, -1.8, Unit::DegreeCelsius), // dewpointTemperature=271.39
                     Is(Q::RelativeHumidity, 69, Unit::Percent),
                     // timePeriod=-1 then 0 before each: extremes of the last hour
                     Is(Q::MaximumTemperature, 3.4, Unit::DegreeCelsius, 60), // 276.55
                     Is(Q::MinimumTemperature, 3.1, Unit::DegreeCelsius, 60), // 276.25
                     // the first amount had neither value nor period: it takes no slot
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 60),
                     Absent(Q::Precipitation3),
                 },
                 "TROMSO");
    EXPECT_EQ(result.reports[1].wmoNumber(), "01084");
    // Subset numbers also start at 1, so index 1 holds subset 2.
    EXPECT_EQ(result.reports[1].subsetNumber, 2);
}

TEST(BufrSamples, CompressedMessageGivesTheSameReportsAsTheUncompressedOne)
{
    // The twelve stations above encoded again with compressed data (compress_sample.py):
    // each element is an array over the subsets, read key by key, where the uncompressed
    // message holds the subsets one after the other.
    const BufrFileResult plain = ReadBufrFile(fixture("synop_multi_subset_uncompressed.bufr"));
    const BufrFileResult compressed = ReadBufrFile(fixture("synop_multi_subset_compressed.bufr"));
    EXPECT_EQ(compressed.faultCount, 0u);
    // Both sizes are asserted because the loop runs over one vector and indexes the other with the
    // same i.
    ASSERT_EQ(compressed.reports.size(), 12u);
    ASSERT_EQ(plain.reports.size(), 12u);
    for (std::size_t i = 0; i < plain.reports.size(); ++i) {
        const BufrReport& a = plain.reports[i];
        const BufrReport& b = compressed.reports[i];
        SCOPED_TRACE(a.wmoNumber() + " " + a.name);
        // Reports are paired by position, so this also holds the reader to the same subset order
        // for both encodings.
        EXPECT_EQ(b.subsetNumber, a.subsetNumber);
        EXPECT_EQ(b.wmoNumber(), a.wmoNumber());
        EXPECT_EQ(b.name, a.name);
        // Compared without a tolerance: the compressed form must give the very same position, not
        // one that is merely close.
        EXPECT_EQ(b.latitude, a.latitude);
        EXPECT_EQ(b.longitude, a.longitude);
        EXPECT_EQ(b.height, a.height);
        EXPECT_EQ(b.stationType, a.stationType);
        // One comparison for the whole time, including fromSubset, so the two readings must also
        // agree on that flag and not only on the date and clock.
        EXPECT_EQ(std::tie(b.time.year, b.time.month, b.time.day, b.time.hour, b.time.minute, b.time.fromSubset),
                  std::tie(a.time.year, a.time.month, a.time.day, a.time.hour, a.time.minute, a.time.fromSubset));
        // Runs over every quantity, also those that neither report fills, so a value that turns up
        // in only one of them is caught. The stored tenths are compared directly, which is
        // stricter than the 0.051 that ExpectValues allows.
        for (std::size_t q = 0; q < kQuantities; ++q) {
            const Quantity& x = a.values.quantities[q];
            const Quantity& y = b.values.quantities[q];
            EXPECT_TRUE(x.state == y.state && x.tenths == y.tenths && x.unit == y.unit && x.detail == y.detail)
                << NameOf(static_cast<Q>(q)).key;
        }
    }
    // Two readings that both lost their data would agree in the loop above; this makes sure there
    // was a value to compare.
    EXPECT_TRUE(compressed.reports[0].values[Q::AirTemperature].reported()); // 276.45 K in both
}

TEST(BufrSamples, PeriodsOfTotalsExtremesGustsAndSunshine)
{
    const BufrFileResult result = ReadBufrFile(fixture("syn_new.bufr"));
    ASSERT_EQ(result.reports.size(), 3u);
    const BufrReport& cervena = result.reports[1];
    EXPECT_EQ(cervena.wmoNumber(), "11766");
    // 486 minutes / 60 = 8.1 hours of sunshine, and a period of -24 hours becomes 1440 minutes. A
    // visibility of 30000 m gives 30 + 50 = 80. Precipitation1 and Precipitation3 hold totals over
    // 360 and 60 minutes here, so the period has to be taken from the detail and not from the
    // quantity's name.
    ExpectValues(cervena.values,
                 {
                     Absent(Q::PresentWeather),              // presentWeather=508: nothing to report
                     Code(Q::StationOperation, 5, 1860),     // automatic, group left out
                     Code(Q::PastWeather1, 0, 4531),         // pastWeather1=10
                     Is(Q::Sunshine24h, 8.1, Unit::Hour, 1440), // timePeriod=-24, totalSunshine=486 min
                     Is(Q::StandardSurface, 925, Unit::Hectopascal), // pressure=92500
                     Is(Q::GeopotentialHeight, 854, Unit::GeopotentialMetre),
                     Is(Q::PressureChange3h, 0.6, Unit::Hectopascal), // 3HourPressureChange=60
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 360),
                     Is(Q::Precipitation3, 0, Unit::Millimetre, 60),
                     Code(Q::VisibilityCode, 80, 4377),      // horizontalVisibility=30000
                 },
                 "CERVENA");
    const BufrReport& litang = result.reports[2];
    // Kelvin to tenths of a degree: 288.35 gives 15.2 and 272.65 gives -0.5. The 24-hour amount
    // has a quantity of its own and leaves both other slots to the 12-hour and 6-hour totals.
    // Figures of 0 for weather, cloud and snow are reported values, unlike the Absent weather of
    // the station before.
    ExpectValues(litang.values,
                 {
                     Is(Q::Precipitation24h, 0, Unit::Millimetre, 1440),      // totalPrecipitationPast24Hours=0
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 720),         // timePeriod=-12
                     Is(Q::Precipitation3, 0, Unit::Millimetre, 360),         // timePeriod=-6
                     Is(Q::MaximumTemperature, 15.2, Unit::DegreeCelsius, 1440), // -24 to 0, 288.35
                     Is(Q::MinimumTemperature, -0.5, Unit::DegreeCelsius, 1440), // 272.65
                     Is(Q::GroundMinimumTemperature, -4.7, Unit::DegreeCelsius, 720), // 268.45
                     Is(Q::GustPeriod, 8.9, Unit::MetrePerSecond, 720),       // timePeriod=-720 min
                     Code(Q::CloudCoverTotal, 0, 2700),
                     Code(Q::PresentWeather, 0, 4677),
                     Code(Q::StationOperation, 4, 1860),                      // automatic, ww table 4677
                     Is(Q::SnowDepth, 0, Unit::Centimetre),
                     Is(Q::PressureChange24h, -1.3, Unit::Hectopascal, 1440), // -130 Pa
                 },
                 "LITANG");
}

TEST(BufrSamples, StationWithWmoNumberAndWigosIdentifierKeepsBoth)
{
    const BufrFileResult result = ReadBufrFile(fixture("synop_radiation.bufr"));
    ASSERT_EQ(result.reports.size(), 2u);
    const BufrReport& lisbon = result.reports[1];
    EXPECT_EQ(lisbon.wmoNumber(), "08579");
    EXPECT_EQ(lisbon.wigosIdentifier, "0-620-2001-08579");
    // 9.343e6 J/m² / 10000 = 934.3 J/cm². The hourly sum is kept in kJ/m² instead, so the two
    // radiation quantities differ in unit as well as in period.
    ExpectValues(lisbon.values,
                 {
                     Is(Q::Precipitation24h, 16.3, Unit::Millimetre, 1440),
                     Is(Q::Precipitation1, 2.1, Unit::Millimetre, 720),
                     Is(Q::Precipitation3, 0.1, Unit::Millimetre, 60),
                     Is(Q::MaximumTemperature, 16.0, Unit::DegreeCelsius, 720), // 289.15, -12 to 0
                     // 9.343e6 J/m² over 24 hours: J/cm² as FM 12 sends daily sums
                     Is(Q::ShortWave24h, 934.3, Unit::JoulePerSquareCentimetre, 1440),
                     Is(Q::ShortWave1h, 0, Unit::KilojoulePerSquareMetre, 60),
                     Is(Q::GustPeriod, 7.1, Unit::MetrePerSecond, 60),
                 },
                 "LISBOA");
    // The first station has only its WIGOS identifier and a time of 23:50.
    EXPECT_EQ(result.reports[0].wigosIdentifier, "0-348-1-37405");
    // The minutes are kept as sent, not rounded to the next full hour.
    EXPECT_EQ(result.reports[0].time.minute, 50);
}

TEST(BufrSamples, WorldWideEditionThreeFileDecodesEveryLandStation)
{
    const std::string path = std::string(BRISOWELL_SHARED_BUFR) + "/global_synop_2018110212.bufr";
    // GTEST_SKIP returns from the test, so a checkout without the file reports it as skipped and
    // not as failed.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "the shared world-wide sample is not beside this checkout: " << path;
    const BufrFileResult result = ReadBufrFile(path);
    EXPECT_EQ(result.messageCount, 15824u);
    // The check for an empty list comes first because front() on an empty vector is undefined.
    EXPECT_EQ(result.faultCount, 0u) << (result.faults.empty() ? "" : EnglishDescription(result.faults.front()));
    ASSERT_EQ(result.reports.size(), 15824u);
    std::size_t withTemperature = 0;
    for (const BufrReport& r : result.reports) {
        EXPECT_FALSE(r.wmoNumber().empty());
        EXPECT_TRUE(r.hasPosition);
        // reported() adds 1 or 0, which makes this a count of the stations with a temperature.
        withTemperature += r.values[Q::AirTemperature].reported();
    }
    // A lower bound, not an exact count: if the reader stopped recognising this file's spelling of
    // the key, the sum would fall far below it.
    EXPECT_GT(withTemperature, 7000u); // airTemperatureAt2M read by its meaning
    // The first message: bufr_dump -p prints airTemperatureAt2M=304.4, dewpointTemperatureAt2M=279.2,
    // windSpeedAt10M=0, pressureReducedToMeanSeaLevel=101310, totalPrecipitationPast6Hours=0.
    const BufrReport& first = result.reports[0];
    EXPECT_EQ(first.wmoNumber(), "40340");
    // 304.4 K - 273.15 = 31.25, which must round up to 31.3; 31.2 would miss by 0.1, more than the
    // 0.051 allowed. A base of 6150 m lies between the steps 6000 m (70) and 6300 m (71) of table
    // 1677 and takes the lower one.
    ExpectValues(first.values,
                 {
                     Is(Q::AirTemperature, 31.3, Unit::DegreeCelsius),
                     Is(Q::DewpointTemperature, 6.1, Unit::DegreeCelsius),
                     Is(Q::WindSpeed, 0, Unit::MetrePerSecond),
                     Is(Q::SeaLevelPressure, 1013.1, Unit::Hectopascal),
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 360),
                     Code(Q::PresentWeather, 2, 4677),
                     Code(Q::CloudTypeHigh, 1, 509), // #3#cloudType=11
                     Code(Q::Layer1Height, 70, 1677), // #2#heightOfBaseOfCloud=6150
                 },
                 "40340");
}

} // namespace
} // namespace brisowell::test
