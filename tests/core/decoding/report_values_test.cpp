// The values of a report: each quantity with its state, number, unit and period, read group
// by group; the real reports come from the sample bulletins, the crafted ones probe the edges
// of the code tables and the checks of a report's layout.

#include "catalogs.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/numbers.h"
#include "core/decoding/report_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// "21.5 degC 720min", "code 61/4680", "n.r.", "trace mm 180min", "absent".
std::string describe(Q q, const Quantity& v)
{
    std::string period = v.unit != Unit::Code && v.detail > 0 ? " " + std::to_string(v.detail) + "min" : "";
    switch (v.state) {
    case ValueState::Absent: return "absent";
    case ValueState::NotReported: return "n.r.";
    case ValueState::Variable: return "variable";
    case ValueState::Trace: return "trace " + std::string(UnitName(v.unit)) + period;
    case ValueState::NotContinuous: return "not continuous";
    case ValueState::NotMeasurable: return "not measurable";
    case ValueState::Reported: break;
    }
    if (v.unit == Unit::Code)
        return "code " + std::to_string(v.whole()) + "/" + std::to_string(CodeTableOf(q, v));
    return NumberText(*v.value()) + " " + std::string(UnitName(v.unit)) + period;
}

ReportValues decode(std::string_view report, int hour)
{
    const ReportParts parts = SplitReport(report);
    ReportValues values;
    DecodeReportValues(parts.section1, parts.section3, parts.iw, hour, values);
    return values;
}

using Expected = std::vector<std::pair<Q, const char*>>;

struct Case {
    const char* why;
    const char* report; // as the reader delivers it: iw, "/", the report
    int hour;           // observation hour of the file
    Expected expected;
    ReportCheck check = ReportCheck::None;
};

void expectValues(const Case& c)
{
    SCOPED_TRACE(std::string(c.why) + ": " + c.report);
    const ReportValues v = decode(c.report, c.hour);
    for (const auto& [q, text] : c.expected)
        EXPECT_EQ(describe(q, v[q]), text) << NameOf(q).key << " #" << int(NameOf(q).rank);
    EXPECT_EQ(v.check, c.check);
}

// Reports of the sample bulletins (data/bulletins and more/), as sent.
const Case kReal[] = {
    {"automatic station (ix 7), section 3 with hourly radiation: 12091218 Emden",
     "1/10200 07961 20503 10204 20155 30065 40063 55009 69932 70060 333 10215 20130 3/012 553// 2//// 3//// 69907 "
     "82/60=",
     18,
     {{Q::PrecipitationIndicator, "code 0/1819"},
      {Q::StationOperation, "code 7/1860"},
      {Q::CloudBaseCode, "code 9/1600"},
      {Q::VisibilityCode, "code 61/4377"},
      {Q::CloudCoverTotal, "code 2/2700"},
      {Q::WindDirection, "50 deg"},
      {Q::WindSpeed, "3 m/s"},
      {Q::AirTemperature, "20.4 degC"},
      {Q::DewpointTemperature, "15.5 degC"},
      {Q::StationPressure, "1006.5 hPa"},
      {Q::SeaLevelPressure, "1006.3 hPa"},
      {Q::TendencyCharacteristic, "code 5/200"},
      {Q::PressureChange3h, "-0.9 hPa"},
      {Q::Precipitation1, "0.3 mm 720min"}, // 993: tenths of table 3590, tR 2 of 4019
      {Q::PresentWeather, "code 0/4680"},
      {Q::PastWeather1, "code 6/4531"},
      {Q::PastWeather2, "code 0/4531"},
      {Q::MaximumTemperature, "21.5 degC 720min"}, // the day's maximum, ending at 18 UTC
      {Q::MinimumTemperature, "13 degC"},
      {Q::StateOfGround, "n.r."},
      {Q::GroundMinimumTemperature, "12 degC"},
      {Q::Sunshine1h, "n.r."},
      {Q::GlobalRadiation1h, "n.r."},
      {Q::DiffuseRadiation1h, "n.r."},
      {Q::ShortWave1h, "absent"},                     // 69907 is the precipitation, not radiation
      {Q::Precipitation3, "trace mm 180min"},         // 990
      {Q::Layer1Amount, "code 2/2700"},
      {Q::Layer1Type, "n.r."},
      {Q::Layer1Height, "code 60/1677"},
      {Q::Layer2Amount, "absent"}}},
    {"manned station in knots, precipitation and cloud genera, 9GGgg: 12091218 03204",
     "4/03204 12580 12505 10117 20064 30103 40123 57006 60002 81100 91750=",
     18,
     {{Q::StationOperation, "code 2/1860"},
      {Q::WindDirection, "250 deg"},
      {Q::WindSpeed, "5 kn"},
      {Q::RelativeHumidity, "70 %"},
      {Q::PressureChange3h, "-0.6 hPa"},
      {Q::Precipitation1, "0 mm 720min"},
      {Q::PresentWeather, "absent"},
      {Q::CloudAmount, "code 1/2700"},
      {Q::CloudTypeLow, "code 1/513"},
      {Q::CloudTypeMiddle, "code 0/515"},
      {Q::CloudTypeHigh, "code 0/509"},
      {Q::ObservationHour, "17 h"},
      {Q::ObservationMinute, "50 min"}}},
    {"daily sunshine with radiation, cloud layers, gusts: 12092215 Greifswald",
     "1/10015 21580 52303 10156 20110 30138 40148 51008 72598 82972 333 55304 21373 30784 60017 82930 83075 91114 "
     "91211 96481=",
     15,
     {{Q::PrecipitationIndicator, "code 2/1819"},
      {Q::PresentWeather, "code 25/4677"},
      {Q::PastWeather1, "code 9/4561"},
      {Q::Sunshine1h, "0.4 h 60min"}, // 553SS: the last hour
      {Q::Sunshine24h, "absent"},
      {Q::GlobalRadiation1h, "1373 kJ/m2 60min"},
      {Q::DiffuseRadiation1h, "784 kJ/m2 60min"},
      {Q::Precipitation3, "1 mm 180min"},
      {Q::Layer1Amount, "code 2/2700"},
      {Q::Layer1Type, "code 9/500"},
      {Q::Layer1Height, "code 30/1677"},
      {Q::Layer2Amount, "code 3/2700"},
      {Q::Layer2Height, "code 75/1677"},
      {Q::GustPeriod, "14 m/s 180min"}, // the period of the past weather at 15 UTC
      {Q::MaximumMeanWind, "11 m/s 180min"}}},
    {"mountain station: 850 hPa height and station pressure; 24-hour precipitation: 22032112 Romania",
     "1/15108 02698 20402 11039 21122 38210 48624 50002 60001 81041 333 49108 55310 0//// 22776 3//// 60007 91006 "
     "91107 95100=",
     12,
     {{Q::AirTemperature, "-3.9 degC"},
      {Q::RelativeHumidity, "52.5 %"},
      {Q::StationPressure, "821 hPa"},
      {Q::SeaLevelPressure, "absent"},
      {Q::StandardSurface, "850 hPa"},
      {Q::GeopotentialHeight, "1624 gpm"},
      {Q::Precipitation1, "0 mm 360min"},
      {Q::StateOfGroundSnow, "code 9/975"},
      {Q::SnowDepth, "108 cm"},
      {Q::Sunshine1h, "1 h 60min"},
      {Q::NetRadiation1h, "n.r."},
      {Q::GlobalRadiation1h, "2776 kJ/m2 60min"},
      {Q::DiffuseRadiation1h, "n.r."},
      {Q::Precipitation3, "0 mm 180min"},
      {Q::GustPeriod, "7 m/s 360min"},
      {Q::MaximumMeanWind, "absent"}}},
    {"coastal station with sea-surface temperature, ix 6: 12102018 10004",
     "1/10004 46/60 /0408 10124 20107 30077 40077 57015 222// 00103 333 10141 20106 55304=",
     18,
     {{Q::PrecipitationIndicator, "code 4/1819"},
      {Q::Precipitation1, "n.r."},                    // iR 4: not available
      {Q::PresentWeather, "n.r."},                    // ix 6: not observed
      {Q::CloudBaseCode, "n.r."},
      {Q::CloudCoverTotal, "n.r."},
      {Q::SeaSurfaceTemperature, "10.3 degC"},
      {Q::MaximumTemperature, "14.1 degC 720min"},
      {Q::Sunshine1h, "0.4 h 60min"}}},
    {"calm; the time group 9GGgg; section 5 not read: 12092212 72654",
     "1/72654 15966 60000 10167 20150 39718 40175 53006 69931 91155 333 10278 20139 70003 555 92212=",
     12,
     {{Q::WindDirection, "0 deg"},
      {Q::WindSpeed, "0 m/s"},
      {Q::Precipitation1, "0.3 mm 360min"},
      {Q::ObservationHour, "11 h"},                   // 91155 in section 1: 11:55
      {Q::ObservationMinute, "55 min"},
      {Q::Precipitation24h, "0.3 mm 1440min"},
      {Q::GustPeriod, "absent"}}},                   // section 5 is not read
    {"the station number written twice: 23053100 78370",
     "1/78370 78370 11540 70000 10272 20246 30100 40124 51017 60001 70522 82270 333 02300 10290 20226 31/// 59002 "
     "70036 82820 87460=",
     0,
     {{Q::WindSpeed, "absent"},
      {Q::WindDirection, "absent"},
      {Q::StationOperation, "absent"},
      {Q::AirTemperature, "27.2 degC"},
      {Q::PresentWeather, "code 5/4677"},
      {Q::PressureChange24h, "-0.2 hPa 1440min"},
      {Q::Precipitation24h, "3.6 mm 1440min"},
      {Q::Layer1Amount, "code 2/2700"},
      {Q::Layer2Amount, "code 7/2700"}},
     ReportCheck::RepeatedStation},
};

TEST(ReportValues, RealReports)
{
    for (const Case& c : kReal)
        expectValues(c);
}

} // namespace
