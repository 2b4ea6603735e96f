// Stations of the German weather service's hourly BUFR collection, each value checked
// against what `bufr_dump -p` prints for the subset (key names and numbers as sent in the
// comments; K, Pa and % converted by hand to the record's units and code figures).

#include "bufr/bufr_reader.h"
#include "report_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisowell::test {
namespace {

// Reads one file of German BUFR observations and compares what the reader stored with figures
// worked out from a separate dump of the same file. The file is read once, and the four tests
// share that result without changing it. A table gives for each chosen station its message,
// identity, position, time and expected values, and one test looks each up and compares it. The
// others check the totals over the collection, a station known only by a national identifier, and
// the numbering of subsets. A further station is added as a table row.
const std::string kGerman = std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr";

const BufrFileResult& german()
{
    // Read on the first call and kept for the whole run. A failed read throws inside the calling
    // test, which then fails by itself, and the next call tries again; as a constant at namespace
    // level it would end the program before main.
    static const BufrFileResult result = ReadBufrFile(kGerman);
    return result;
}

// message and station together find the report, and the rest is compared with it. A name has to be
// spelled as the file sends it, as in Wangen/Allgaeu-Schwa.
struct StationCase {
    const char* why;
    int message;
    const char* station; // WMO number, or the name where there is none
    // Degrees, and metres for the height. The position is compared within 0.0001 degree, about 11
    // m of latitude, but the height within a millionth of a metre, so it must be given just as
    // sent: 21.3 and not 21.
    double latitude, longitude, height;
    // The rows of messages 1 and 2 are for 12:00, those of messages 4 to 6 for 11:50. Year, month
    // and day are the same for all rows and stand in the tests instead.
    int hour, minute;
    // An entry names a quantity with its number and unit, or its figure and code table; totals and
    // gusts add the period in minutes, so timePeriod=-6 hours becomes 360. The rows use NotSent
    // for an element sent as MISSING or, for weather, as 509, and Absent for one the message does
    // not carry in that form, such as the visibility of the ten-minute station 10015. Keep the two
    // apart when adding rows.
    std::vector<ExpectedValue> values;
};

// Worked from the dump: 286.65 K less 273.15 is 13.5 degrees, 280.88 K gives 7.73, rounded to 7.7,
// and 99560 Pa is 995.6 hPa. Visibility figures 56 to 80 are kilometres plus 50, so 19000 m is 69.
// A cover of 63 per cent of 8 oktas is 5.04, so five. Layer heights in table 1677 count steps of
// 30 m up to figure 50, so 450 m is 15; from 56 to 80 they are 50 plus steps of 300 m, rounded
// down, so 2677 m is 58 and not 59.
const std::vector<StationCase> kStations = {
    {"automatic synoptic station whose thermometer sent nothing: MISSING is not reported, the "
     "pressure and wind it did send are read, weather 509 (no observation) is not reported",
     1, "10033", 54.8272, 9.5083, 27, 12, 0,
     {
         NotSent(Q::AirTemperature),            // airTemperature=MISSING
         NotSent(Q::DewpointTemperature),       // dewpointTemperature=MISSING
         NotSent(Q::RelativeHumidity),          // relativeHumidity=MISSING, no T to derive it
         Is(Q::StationPressure, 995.6, Unit::Hectopascal), // nonCoordinatePressure=99560
         NotSent(Q::SeaLevelPressure),          // pressureReducedToMeanSeaLevel=MISSING
         Code(Q::VisibilityCode, 69, 4377),     // horizontalVisibility=19000
         Is(Q::WindDirection, 70, Unit::Degree),  // windDirection=70
         Is(Q::WindSpeed, 4, Unit::MetrePerSecond), // windSpeed=4
         NotSent(Q::PresentWeather),            // presentWeather=509
         Code(Q::StationOperation, 6, 1860),    // stationType=0: automatic, weather not available
         NotSent(Q::CloudCoverTotal),           // cloudCoverTotal=MISSING
         {Q::Gust10min, ValueState::NotReported, 0, Unit::None, -1}, // #11#timePeriod=-10, MISSING
     }},
    {"automatic synoptic station: pressures, tendency and temperatures converted, the humidity "
     "derived from T and Td because the template's relativeHumidity is MISSING",
     1, "10037", 54.455, 9.51944, 21.3, 12, 0,
     {
         Is(Q::StationPressure, 996.6, Unit::Hectopascal),  // nonCoordinatePressure=99660
         Is(Q::SeaLevelPressure, 999.7, Unit::Hectopascal), // pressureReducedToMeanSeaLevel=99970
         Is(Q::PressureChange3h, -0.5, Unit::Hectopascal),  // 3HourPressureChange=-50
         Code(Q::TendencyCharacteristic, 8, 200),           // characteristicOfPressureTendency=8
         Is(Q::AirTemperature, 13.5, Unit::DegreeCelsius),  // airTemperature=286.65
         Is(Q::DewpointTemperature, 9.0, Unit::DegreeCelsius), // dewpointTemperature=282.15
         Is(Q::RelativeHumidity, 74.2, Unit::Percent),
         Code(Q::VisibilityCode, 56, 4377),                 // horizontalVisibility=6000
         Is(Q::WindDirection, 150, Unit::Degree),           // windDirection=150
         Is(Q::WindSpeed, 2, Unit::MetrePerSecond),         // windSpeed=2
     }},
    {"manned station: ww of table 4677 with ix 1, past weather, cloud genera CL/CM/CH from "
     "0 20 012 less their tens, cloud cover per cent to oktas, three cloud layers",
     1, "10038", 54.3147, 9.53889, 10, 12, 0,
     {
         Code(Q::PresentWeather, 25, 4677),   // presentWeather=25
         Code(Q::StationOperation, 1, 1860),  // stationType=1
         Code(Q::PastWeather1, 8, 4561),      // pastWeather1=8
         Code(Q::PastWeather2, 2, 4561),      // pastWeather2=2
         Code(Q::CloudCoverTotal, 7, 2700),   // cloudCoverTotal=88
         Code(Q::CloudAmount, 5, 2700),       // #1#cloudAmount=5
         Code(Q::CloudBaseCode, 4, 1600),     // #1#heightOfBaseOfCloud=450
         Code(Q::CloudTypeLow, 8, 513),       // #1#cloudType=38
         Code(Q::CloudTypeMiddle, 3, 515),    // #2#cloudType=23
         Code(Q::CloudTypeHigh, 0, 509),      // #3#cloudType=10
         Code(Q::Layer1Amount, 2, 2700),      // #2#cloudAmount=2
         Code(Q::Layer1Type, 8, 500),         // #4#cloudType=8
         Code(Q::Layer1Height, 15, 1677),     // #2#heightOfBaseOfCloud=450
         Code(Q::Layer2Amount, 3, 2700),      // #3#cloudAmount=3
         Code(Q::Layer2Height, 25, 1677),     // #3#heightOfBaseOfCloud=750
         Code(Q::Layer3Amount, 5, 2700),      // #4#cloudAmount=5
         Code(Q::Layer3Type, 3, 500),         // #6#cloudType=3
         Code(Q::Layer3Height, 59, 1677),     // #4#heightOfBaseOfCloud=2700
         Absent(Q::Layer4Amount),
         Is(Q::AirTemperature, 11.9, Unit::DegreeCelsius),      // airTemperature=285.05
         Is(Q::DewpointTemperature, 9.3, Unit::DegreeCelsius),  // dewpointTemperature=282.45
         Code(Q::VisibilityCode, 62, 4377),   // horizontalVisibility=12000
         Is(Q::WindDirection, 270, Unit::Degree), // windDirection=270
         Is(Q::HailDiameter, 0, Unit::Millimetre), // maximumDiameterOfHailstones=0
     }},
    {"station without WMO number (national Q999): precipitation totals with the periods of the "
     "timePeriod before each, -6 and -3 hours",
     2, "Wangen/Allgaeu-Schwa", 47.7096, 9.86596, 666, 12, 0,
     {
         Is(Q::Precipitation1, 0, Unit::Millimetre, 360), // #4#timePeriod=-6, #1#total...=0
         Is(Q::Precipitation3, 0, Unit::Millimetre, 180), // #5#timePeriod=-3, #2#total...=0
         NotSent(Q::AirTemperature),
         NotSent(Q::PresentWeather), // presentWeather=509
     }},
    {"automatic ten-minute station: wawa 100 is table 4680 figure 0 with ix 7, the cover of "
     "63 % five oktas, the cloud base before any cloud group, instrument-found layers",
     4, "10015", 54.175, 7.89199, 4.4, 11, 50,
     {
         Code(Q::PresentWeather, 0, 4680),   // presentWeather=100 (the last of the minutes)
         Code(Q::StationOperation, 7, 1860),
         Is(Q::AirTemperature, 12.5, Unit::DegreeCelsius),     // #1#airTemperature=285.65
         Is(Q::DewpointTemperature, 9.9, Unit::DegreeCelsius), // dewpointTemperature=283
         Is(Q::RelativeHumidity, 83.9, Unit::Percent),         // relativeHumidity=83.9
         Is(Q::StationPressure, 999.3, Unit::Hectopascal),     // nonCoordinatePressure=99930
         Is(Q::SeaLevelPressure, 999.7, Unit::Hectopascal),    // pressureReducedToMeanSeaLevel=99970
         Is(Q::Precipitation1, 0, Unit::Millimetre, 10),       // timePeriod=-10 min, total=0
         Absent(Q::Precipitation3),                            // the one-minute series is not a total
         Is(Q::SnowDepth, 0, Unit::Centimetre),                // totalSnowDepth=0
         Is(Q::WindSpeed, 2.2, Unit::MetrePerSecond),
         Is(Q::WindDirection, 150, Unit::Degree),
         Is(Q::Gust10min, 3.3, Unit::MetrePerSecond, 10),      // timePeriod=-10 min, gust 3.3
         Code(Q::CloudCoverTotal, 5, 2700),                    // cloudCoverTotal=63
         Code(Q::CloudBaseCode, 9, 1600),                      // heightOfBaseOfCloud=2677
         Code(Q::Layer1Amount, 3, 2700),                       // significance 21, cloudAmount=3
         Code(Q::Layer1Height, 58, 1677),                      // heightOfBaseOfCloud=2677
         Code(Q::Layer2Amount, 5, 2700),                       // significance 22, cloudAmount=5
         Code(Q::Layer2Height, 70, 1677),                      // heightOfBaseOfCloud=6006
         Absent(Q::VisibilityCode),                            // sent as meteorologicalOpticalRange
         Absent(Q::CloudAmount),                               // no general cloud group
     }},
    {"automatic station in light rain: wawa 161 of the latest minute, overcast 8 oktas",
     4, "10147", 53.6332, 9.98808, 14.1, 11, 50,
     {
         Code(Q::PresentWeather, 61, 4680),  // presentWeather=161 (last of the series)
         Is(Q::AirTemperature, 12.2, Unit::DegreeCelsius),     // airTemperature=285.35
         Is(Q::DewpointTemperature, 9.8, Unit::DegreeCelsius), // dewpointTemperature=282.94
         Is(Q::RelativeHumidity, 85.2, Unit::Percent),
         Is(Q::SeaLevelPressure, 1000.7, Unit::Hectopascal),   // 100070
         Code(Q::CloudCoverTotal, 8, 2700),                    // cloudCoverTotal=100
         Code(Q::CloudBaseCode, 6, 1600),                      // heightOfBaseOfCloud=1437
         Code(Q::Layer3Height, 57, 1677),                      // heightOfBaseOfCloud=2140
         Is(Q::Gust10min, 5.1, Unit::MetrePerSecond, 10),
     }},
    {"one-minute amounts of 0.01 within a ten-minute total of 0 are not read as totals",
     4, "10035", 54.5275, 9.54867, 42.7, 11, 50,
     {
         Is(Q::Precipitation1, 0, Unit::Millimetre, 10),
         Absent(Q::Precipitation3),
         Absent(Q::Precipitation24h),
         Code(Q::PresentWeather, 0, 4680), // 161 161 100 151 100 ... 100: the last is 100
     }},
    {"mountain station in fog and drizzle: a 0.9 mm ten-minute total, the geopotential height of "
     "its pressure, snow depth 0.02 m in centimetres, a base of 16 m",
     6, "10791", 49.1129, 13.1338, 1436, 11, 50,
     {
         Is(Q::Precipitation1, 0.9, Unit::Millimetre, 10),       // total...=0.9
         Code(Q::PresentWeather, 40, 4680),                      // presentWeather=140, later minutes MISSING
         Is(Q::SnowDepth, 2, Unit::Centimetre),                  // totalSnowDepth=0.02
         Is(Q::AirTemperature, 3.2, Unit::DegreeCelsius),        // airTemperature=276.35
         Is(Q::DewpointTemperature, 3.1, Unit::DegreeCelsius),   // dewpointTemperature=276.22
         Is(Q::RelativeHumidity, 99.1, Unit::Percent),
         Is(Q::StationPressure, 845.5, Unit::Hectopascal),       // nonCoordinatePressure=84550
         Is(Q::GeopotentialHeight, 1402, Unit::GeopotentialMetre), // nonCoordinateGeopotentialHeight=1402
         Code(Q::CloudCoverTotal, 7, 2700),                      // cloudCoverTotal=88
         Code(Q::CloudBaseCode, 0, 1600),                        // heightOfBaseOfCloud=16
         Code(Q::Layer1Amount, 7, 2700),
         Code(Q::Layer1Height, 0, 1677),
         Is(Q::Gust10min, 10.2, Unit::MetrePerSecond, 10),
     }},
    {"wawa 110 (mist) as the latest minute after 161 and 100",
     5, "10544", 50.4973, 9.94274, 921, 11, 50,
     {
         Code(Q::PresentWeather, 10, 4680),
         Is(Q::StationPressure, 898.1, Unit::Hectopascal),            // 89810
         Is(Q::GeopotentialHeight, 1378, Unit::GeopotentialMetre),
         Is(Q::AirTemperature, 7.8, Unit::DegreeCelsius),             // 280.95
         Is(Q::RelativeHumidity, 95, Unit::Percent),
         Is(Q::WindSpeed, 6.8, Unit::MetrePerSecond),
         Is(Q::WindDirection, 230, Unit::Degree),
     }},
    {"a 28 m cloud base is the lowest figure of both tables 1600 and 1677",
     5, "10091", 54.6791, 13.4344, 42, 11, 50,
     {
         Code(Q::CloudBaseCode, 0, 1600),
         Code(Q::Layer1Amount, 4, 2700),
         Code(Q::Layer1Height, 0, 1677),
         Code(Q::Layer2Amount, 7, 2700),
         Code(Q::Layer2Height, 58, 1677), // heightOfBaseOfCloud=2413
         Is(Q::WindDirection, 60, Unit::Degree),
         Is(Q::WindSpeed, 3.7, Unit::MetrePerSecond),
         Is(Q::SeaLevelPressure, 1001.9, Unit::Hectopascal), // 100190
     }},
    {"dry inland station: sea-level pressure above 1000 hPa, a low dew point",
     4, "10393", 52.2085, 14.118, 98, 11, 50,
     {
         Is(Q::SeaLevelPressure, 1002.9, Unit::Hectopascal),   // 100290
         Is(Q::StationPressure, 990.7, Unit::Hectopascal),     // 99070
         Is(Q::AirTemperature, 15.8, Unit::DegreeCelsius),     // 288.95
         Is(Q::DewpointTemperature, 7.7, Unit::DegreeCelsius), // 280.88
         Is(Q::RelativeHumidity, 58.7, Unit::Percent),
         Code(Q::CloudCoverTotal, 7, 2700),
         Code(Q::Layer3Amount, 7, 2700),
         Code(Q::Layer3Height, 56, 1677), // heightOfBaseOfCloud=1974: 1,800 m up to 2,100 m
     }},
};

// Checks the totals first and then what all reports have in common, so a subset that is lost,
// doubled or read with shifted data can show up even when no table row covers its station.
TEST(GermanBufrCollection, EveryMessageIsALandMessageAndEverySubsetAReport)
{
    const BufrFileResult& result = german();
    EXPECT_EQ(result.messageCount, 44u);
    // The first fault is printed to tell what went wrong; the test for empty keeps front() from
    // being called when no text was kept.
    EXPECT_EQ(result.faultCount, 0u) << (result.faults.empty() ? "" : EnglishDescription(result.faults.front()));
    EXPECT_EQ(result.skippedMessages, 0u);
    // One report for each subset, including those with elements missing, such as 10033 without a
    // temperature.
    EXPECT_EQ(result.reports.size(), 1031u); // the numberOfSubsets of the 44 messages add up to this
    // EXPECT inside the loop goes on after a failure, so each report that differs is listed.
    for (const BufrReport& r : result.reports) {
        EXPECT_EQ(r.originatingCentre, 78);
        EXPECT_TRUE(r.hasPosition);
        EXPECT_EQ(r.time.year, 2021);
        // The year alone does not tell where the time was taken from, so the flag is checked as
        // well.
        EXPECT_TRUE(r.time.fromSubset);
    }
}

TEST(GermanBufrCollection, StationsAsBufrDumpShowsThem)
{
    const BufrFileResult& result = german();
    for (const StationCase& c : kStations) {
        // The trace puts the station and the reason for its row into each failure message below,
        // since one loop serves all rows.
        SCOPED_TRACE(std::string(c.station) + ": " + c.why);
        const BufrReport* r = FindReport(result, c.message, c.station);
        // A report that is not found ends the test here, because the lines below follow the
        // pointer; the rows after it are then not checked.
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->latitude, c.latitude, 1e-4);
        EXPECT_NEAR(r->longitude, c.longitude, 1e-4);
        EXPECT_NEAR(r->height, c.height, 1e-6);
        // Month and day are fixed because the whole table comes from one collection; a row from
        // another day would need its own date fields.
        EXPECT_EQ(r->time.month, 5);
        EXPECT_EQ(r->time.day, 16);
        EXPECT_EQ(r->time.hour, c.hour);
        EXPECT_EQ(r->time.minute, c.minute);
        ExpectValues(r->values, c.values, c.station);
    }
}

// Such a station is found by its name, because both parts of the WMO number are MISSING. The test
// makes sure that this gives an empty number rather than one built from missing values, and that
// the national identifier is still there to tell the station by.
TEST(GermanBufrCollection, StationWithoutWmoNumberKeepsItsNationalIdentifierAndName)
{
    const BufrReport* r = FindReport(german(), 2, "Wangen/Allgaeu-Schwa");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->wmoNumber(), "");        // blockNumber and stationNumber MISSING
    EXPECT_EQ(r->nationalIdentifier, "Q999"); // shortStationName="Q999"
    // 0 is itself a code figure, the automatic station, as in the row of 10033, and not a sign
    // that the type is missing.
    EXPECT_EQ(r->stationType, 0);
}

// Takes the first two subsets of message 1, so a numbering that starts from 0 or skips a subset
// would be seen.
TEST(GermanBufrCollection, SubsetsOfOneMessageAreNumberedInOrder)
{
    const BufrFileResult& result = german();
    const BufrReport* first = FindReport(result, 1, "10033");
    const BufrReport* second = FindReport(result, 1, "10037");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->subsetNumber, 1);
    EXPECT_EQ(second->subsetNumber, 2);
    // Names are compared whole, as sent: this one has exactly 20 characters, and
    // Wangen/Allgaeu-Schwa in the table breaks off at the same length.
    EXPECT_EQ(first->name, "GLUECKSBURG-MEIERWIK");
}

} // namespace
} // namespace brisowell::test
