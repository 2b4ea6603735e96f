// The values of a report: each quantity with its state, number, unit and period, read group
// by group; the real reports come from the sample bulletins, the crafted ones probe the edges
// of the code tables and the checks of a report's layout.

#include "catalogs.h"
#include "core/common/text.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/grid_rows.h"
#include "core/common/numbers.h"
#include "core/decoding/report_decoder.h"

#include <gtest/gtest.h>

#include <limits>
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
    // For a code, detail holds the number of its code table, such as 1860 or 4677, and not
    // minutes, so a period is built for other units only. A detail of 0 leaves the text bare:
    // group 60010, whose period digit names no period, becomes "1 mm", while 60011 becomes "1 mm
    // 360min".
    std::string period = v.unit != Unit::Code && v.detail > 0 ? " " + std::to_string(v.detail) + "min" : "";
    switch (v.state) {
    // Absent and "n.r." must stay apart in the expected texts. A layer with no group in the report
    // is absent, while a group sent as slashes, such as 3////, is there but gives no value.
    case ValueState::Absent: return "absent";
    case ValueState::NotReported: return "n.r.";
    case ValueState::Variable: return "variable";
    // A trace has no number to print, yet its unit and period still count: 69907 has to give
    // "trace mm 180min", and a snow depth of 997 gives "trace cm".
    case ValueState::Trace: return "trace " + std::string(UnitName(v.unit)) + period;
    case ValueState::NotContinuous: return "not continuous";
    case ValueState::NotMeasurable: return "not measurable";
    // This is the one state that leaves the switch. The code below relies on that, since it prints
    // a number and the other states have none.
    case ValueState::Reported: break;
    }
    // The table number is part of the text because the same figure means different weather in
    // different tables: 61 of table 4677 and 61 of table 4680 must not compare equal.
    if (v.unit == Unit::Code)
        return "code " + std::to_string(v.whole()) + "/" + std::to_string(CodeTableOf(q, v));
    // The dereference of value() needs a reported quantity. A new state added without its own case
    // above would fall through to this line.
    return NumberText(*v.value()) + " " + std::string(UnitName(v.unit)) + period;
}

// Runs one report through splitting and decoding and hands back the whole record. The hour is
// passed apart from the report because some periods depend on it and are not written in the
// groups; -1 stands for an hour that is not known.
ReportValues decode(std::string_view report, int hour)
{
    // The wind indicator iw comes out of the split on its own, apart from section 1. The decoder
    // needs it for the unit of the wind: the same ff 05 is 5 m/s with iw 1 and 5 kn with iw 4.
    const ReportParts parts = SplitReport(report);
    // A fresh record for each call, so a quantity that no group fills shows as absent and not as a
    // value of an earlier report.
    ReportValues values;
    DecodeReportValues(parts.section1, parts.section3, parts.iw, hour, values);
    return values;
}

using Expected = std::vector<std::pair<Q, const char*>>;

// One report with the quantities it is meant to prove. A quantity that is not listed is not
// compared, so a case that relies on something being missing has to name it with "absent".
struct Case {
    const char* why;
    const char* report; // as the reader delivers it: iw, "/", the report
    // Changes the expected periods: the same kind of maximum reads "21.5 degC 720min" at 18 and
    // has no period at -1. A gust over the past weather covers 360 minutes at 12 and 180 minutes
    // at 15.
    int hour;           // observation hour of the file
    // Pairs of quantity and text in the form that describe() writes. The texts must match to the
    // letter, including "13 degC" without a trailing ".0".
    Expected expected;
    // Left out, it demands that the decoder finds nothing wrong with the layout. A report with a
    // contradiction or a broken order must state its check here, or the case fails.
    ReportCheck check = ReportCheck::None;
};

// Decodes a case once and compares the texts, then the check. The comparisons do not stop at the
// first mismatch, so one run shows all the quantities of a report that differ.
void expectValues(const Case& c)
{
    // Adds the reason and the report to each failure below. Without it a failure inside the shared
    // loop would not tell which case of the table it belongs to.
    SCOPED_TRACE(std::string(c.why) + ": " + c.report);
    const ReportValues v = decode(c.report, c.hour);
    // The quantity goes to describe() along with its value, since a code is printed with the table
    // that belongs to both. Key and rank are printed on failure because the key alone can stand
    // for several quantities.
    for (const auto& [q, text] : c.expected)
        EXPECT_EQ(describe(q, v[q]), text) << NameOf(q).key << " #" << int(NameOf(q).rank);
    // Compared for each case, so a check raised without cause fails as surely as one that is
    // missed.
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

// To trace the first report: 07961 splits by place into iR 0, ix 7, h 9 and VV 61, and 20503 into
// N 2, dd 05 (50 deg) and ff 03. Pressures come without their thousands, so 30065 is 1006.5 hPa,
// but 38210 of the mountain station stays 821 hPa. Characteristics 5 to 8 turn the change
// negative: 55009 is -0.9 hPa. In 48624 the first digit names the 850 hPa surface and 624 becomes
// 1624 gpm.
TEST(ReportValues, RealReports)
{
    // A new report goes into the table and needs no code here. Its expected check has to be given
    // if the real report breaks the code form, as the one with the station number written twice
    // does.
    for (const Case& c : kReal)
        expectValues(c);
}

} // namespace

namespace {

// Crafted reports for the edges of the code tables and the checks of a report's layout.
const Case kCrafted[] = {
    // Table 3590 and 4019: amounts and periods of 6RRRtR
    {"990: a trace", "1/10384 01458 72806 69901", 12, {{Q::Precipitation1, "trace mm 360min"}}},
    {"991: 0.1 mm", "1/10384 01458 72806 69912", 12, {{Q::Precipitation1, "0.1 mm 720min"}}},
    {"999: 0.9 mm", "1/10384 01458 72806 69993", 12, {{Q::Precipitation1, "0.9 mm 1080min"}}},
    {"989: 989 mm or more", "1/10384 01458 72806 69894", 12, {{Q::Precipitation1, "989 mm 1440min"}}},
    {"000: none", "1/10384 01458 72806 60005", 12, {{Q::Precipitation1, "0 mm 60min"}}},
    {"tR 6, 7, 8, 9: 2, 3, 9 and 15 hours", "1/10384 01458 72806 60016 333 60018", 12,
     {{Q::Precipitation1, "1 mm 120min"}, {Q::Precipitation3, "1 mm 540min"}}},
    {"tR 9: 15 hours", "1/10384 01458 72806 60019", 12, {{Q::Precipitation1, "1 mm 900min"}}},
    {"tR 0 and /: the period not given", "1/10384 01458 72806 60010 333 6001/", 12,
     {{Q::Precipitation1, "1 mm"}, {Q::Precipitation3, "1 mm"}}},
    {"RRR slashed", "1/10384 01458 72806 6///1", 12, {{Q::Precipitation1, "n.r."}}},
    {"7R24 in tenths; 9999 a trace", "1/10384 01458 72806 333 70125", 6, {{Q::Precipitation24h, "12.5 mm 1440min"}}},
    {"7R24 9999", "1/10384 01458 72806 333 79999", 6, {{Q::Precipitation24h, "trace mm 1440min"}}},

    // iR: where the precipitation stands
    {"iR 3: no precipitation, amount 0 without a group 6", "1/10384 31458 72806 10123", 12,
     {{Q::Precipitation1, "0 mm"}}},
    {"iR 4: not available", "1/10384 41458 72806 10123", 12, {{Q::Precipitation1, "n.r."}}},
    {"iR 1 and the group in section 1: as announced", "1/10384 11458 72806 60011", 12,
     {{Q::Precipitation1, "1 mm 360min"}}},
    {"iR 3 yet a group 6 in section 1", "1/10384 31458 72806 60011", 12, {{Q::Precipitation1, "1 mm 360min"}},
     ReportCheck::Contradiction},
    {"iR 1 yet a group 6 in section 3", "1/10384 11458 72806 333 60017", 12, {{Q::Precipitation3, "1 mm 180min"}},
     ReportCheck::Contradiction},

    // ix 4 to 7: which weather tables, whether group 7 belongs there
    {"ix 4: automatic with tables 4677 and 4561", "1/10384 14458 72806 76162", 12,
     {{Q::PresentWeather, "code 61/4677"}, {Q::PastWeather1, "code 6/4561"}}},
    {"ix 7: tables 4680 and 4531", "1/10384 17458 72806 76162", 12,
     {{Q::PresentWeather, "code 61/4680"}, {Q::PastWeather1, "code 6/4531"}, {Q::PastWeather2, "code 2/4531"}}},
    {"ix 5: group 7 left out, no phenomenon", "1/10384 15458 72806 10123", 12, {{Q::PresentWeather, "absent"}}},
    {"ix 6: not observed", "1/10384 16458 72806 10123", 12,
     {{Q::PresentWeather, "n.r."}, {Q::PastWeather1, "n.r."}}},
    {"ix 5 yet a group 7", "1/10384 15458 72806 76162", 12, {{Q::PresentWeather, "code 61/4677"}},
     ReportCheck::Contradiction},
    {"ix 8 is no indicator", "1/10384 18458 72806 10123", 12, {{Q::StationOperation, "code 8/1860"}},
     ReportCheck::Contradiction},

    // Table 3889: snow depths that are no depth
    {"997: less than 0.5 cm", "1/10384 11458 72806 333 41997", 6, {{Q::SnowDepth, "trace cm"}}},
    {"998: not continuous", "1/10384 11458 72806 333 41998", 6, {{Q::SnowDepth, "not continuous"}}},
    {"999: not measurable", "1/10384 11458 72806 333 41999", 6, {{Q::SnowDepth, "not measurable"}}},
    {"000 is no depth of the table", "1/10384 11458 72806 333 41000", 6, {{Q::SnowDepth, "n.r."}}},
    {"a depth in cm and E'", "1/10384 11458 72806 333 47012", 6,
     {{Q::SnowDepth, "12 cm"}, {Q::StateOfGroundSnow, "code 7/975"}}},

    // Wind: 00fff, calm, variable, units
    {"ff 99 with 00fff", "1/10384 11458 72799 00123 10123", 12,
     {{Q::WindSpeed, "123 m/s"}, {Q::AirTemperature, "12.3 degC"}}},
    {"ff 99 without 00fff: 99", "4/10384 11458 72799 10123", 12, {{Q::WindSpeed, "99 kn"}}},
    {"calm", "1/10384 11458 60000", 12, {{Q::WindDirection, "0 deg"}, {Q::WindSpeed, "0 m/s"}}},
    {"dd 00 with a speed: the direction a calm", "1/10384 11458 /0001", 12,
     {{Q::WindDirection, "0 deg"}, {Q::WindSpeed, "1 m/s"}, {Q::CloudCoverTotal, "n.r."}}},
    {"variable", "1/10384 11458 79903", 12, {{Q::WindDirection, "variable"}}},
    {"north is 36", "1/10384 11458 73605", 12, {{Q::WindDirection, "360 deg"}}},
    {"a direction beyond 36", "1/10384 11458 75005", 12, {{Q::WindDirection, "n.r."}}},
    {"iw 2 is no unit", "2/10384 11458 72805", 12, {{Q::WindSpeed, "n.r."}}},
    {"gust 910 and 911 with 00fff; 907 sets the period", "3/10384 11458 72805 333 90710 91015 91199 00102", 12,
     {{Q::PeriodOfReference, "code 10/4077"}, {Q::Gust10min, "15 kn 10min"}, {Q::GustPeriod, "102 kn 60min"}}},
    {"912, 915, 931, 932, 960, 961", "1/10384 11458 72805 333 91225 91527 93105 93212 96066 96117", 12,
     {{Q::MaximumMeanWind, "25 m/s 360min"},
      {Q::WindDirection915, "270 deg"},
      {Q::FreshSnowDepth, "code 5/3870"},
      {Q::HailDiameter, "12 mm"},
      {Q::PresentWeatherAt, "code 66/4677"},
      {Q::PresentWeatherNear, "code 17/4677"}}},

    // Temperatures and their periods (RA VI)
    {"minimum of the night at 06 UTC", "1/10384 11458 72805 333 11012 21045", 6,
     {{Q::MaximumTemperature, "-1.2 degC"}, {Q::MinimumTemperature, "-4.5 degC 720min"}}},
    {"the hour unknown: no period", "1/10384 11458 72805 333 10250", -1, {{Q::MaximumTemperature, "25 degC"}}},
    {"a sign digit other than 0 and 1", "1/10384 11458 72805 12123", 12, {{Q::AirTemperature, "n.r."}}},
    {"29UUU: the humidity itself", "1/10384 11458 72805 10123 29085", 12,
     {{Q::RelativeHumidity, "85 %"}, {Q::DewpointTemperature, "n.r."}}},
    {"a dew point above the temperature: no humidity", "1/10384 11458 72805 10100 20110", 12,
     {{Q::RelativeHumidity, "n.r."}}},
    {"ground: E, sign, whole degrees", "1/10384 11458 72805 333 31103", 6,
     {{Q::StateOfGround, "code 1/901"}, {Q::GroundMinimumTemperature, "-3 degC"}}},

    // Pressure
    {"4PPPP below 1000 hPa and 3PPPP", "1/10384 11458 72805 39876 49912", 12,
     {{Q::StationPressure, "987.6 hPa"}, {Q::SeaLevelPressure, "991.2 hPa"}}},
    {"4a3hhh at 700 hPa", "1/10384 11458 72805 37012 47012", 12,
     {{Q::StandardSurface, "700 hPa"}, {Q::GeopotentialHeight, "3012 gpm"}, {Q::StationPressure, "701.2 hPa"}}},
    {"tendency: steady, falling, rising", "1/10384 11458 72805 54000", 12,
     {{Q::TendencyCharacteristic, "code 4/200"}, {Q::PressureChange3h, "0 hPa"}}},
    {"a falling tendency is a negative change", "1/10384 11458 72805 57015", 12, {{Q::PressureChange3h, "-1.5 hPa"}}},
    {"58 and 59: the change over 24 hours", "1/10384 11458 72805 333 58012", 12,
     {{Q::PressureChange24h, "1.2 hPa 1440min"}}},

    // Section 3 order: radiation groups after 55SSS
    {"55SSS with radiation 0 to 5, then 56 and 57", "1/10384 11458 72805 333 55102 01234 10012 20456 30123 40789 "
     "50987 56123 57456",
     6,
     {{Q::Sunshine24h, "10.2 h 1440min"},
      {Q::NetRadiation24h, "-12 J/cm2 1440min"}, // the second net group, 1FFFF, is negative
      {Q::GlobalRadiation24h, "456 J/cm2 1440min"},
      {Q::DiffuseRadiation24h, "123 J/cm2 1440min"},
      {Q::LongWaveDown24h, "789 J/cm2 1440min"},
      {Q::LongWaveUp24h, "987 J/cm2 1440min"},
      {Q::CloudDriftLow, "code 1/700"},
      {Q::CloudGenusDirection, "code 4/500"},
      {Q::CloudDirection, "code 5/700"},
      {Q::CloudElevation, "code 6/1004"}}},
    {"a group 6 after the radiation: radiation only when a second group 6 follows", "1/10384 01458 72805 333 55102 "
     "21234 61234 60017",
     6,
     {{Q::ShortWave24h, "1234 J/cm2 1440min"}, {Q::Precipitation3, "1 mm 180min"}}},
    {"four cloud layers and a fifth left over", "1/10384 11458 72805 333 81610 82620 83630 84640 85650", 6,
     {{Q::Layer1Type, "code 6/500"},
      {Q::Layer2Height, "code 20/1677"},
      {Q::Layer3Amount, "code 3/2700"},
      {Q::Layer4Height, "code 40/1677"}}},

    // Layouts that break the code form
    {"the station number twice: nothing read by its place", "1/10384 10384 11458 72806 10123", 12,
     {{Q::WindSpeed, "absent"}, {Q::CloudCoverTotal, "absent"}, {Q::AirTemperature, "12.3 degC"}},
     ReportCheck::RepeatedStation},
    {"a group of four characters in place of iRixhVV", "1/10384 1145 72806 10123", 12,
     {{Q::WindSpeed, "absent"}, {Q::AirTemperature, "12.3 degC"}}, ReportCheck::GroupLength},
    {"two groups run together", "1/10384 11458 72806 10123 4012352015", 12,
     {{Q::SeaLevelPressure, "absent"}, {Q::AirTemperature, "12.3 degC"}}, ReportCheck::GroupLength},
    {"groups out of order: the first read", "1/10384 11458 72806 20089 10123 10456", 12,
     {{Q::DewpointTemperature, "8.9 degC"}, {Q::AirTemperature, "absent"}}, ReportCheck::GroupOrder},
    {"a group repeated", "1/10384 11458 72806 10123 10456", 12, {{Q::AirTemperature, "12.3 degC"}},
     ReportCheck::GroupOrder},
    {"sections 4 and 5 are not read", "1/10384 11458 72806 10123 555 20089", 12,
     {{Q::DewpointTemperature, "absent"}}},
    {"an empty report", "1/", 12, {{Q::StationOperation, "absent"}}},
};

} // namespace

// Most cases keep the same opening groups and change one thing, so a failure points at one rule.
// The first digit of the second group is iR: 1 announces rain in section 1, 3 none, 4 not
// available. A group 6 that does not fit is still read, but the check becomes a contradiction.
// When the station number stands twice, the values found by place (wind, cloud cover) are absent,
// while the temperature survives because its leading 1 identifies it.
TEST(ReportValues, CodeTableEdgesAndBrokenLayouts)
{
    // The radiation cases depend on what follows: after 55102, group 61234 is short-wave radiation
    // of 1234 J/cm2 because 60017 comes later as a second group 6. With a single group 6, as 69907
    // in the first real report, it stays the precipitation. Order matters in the same way for
    // 20089 before 10123: the dew point is taken and the temperature refused.
    for (const Case& c : kCrafted)
        expectValues(c);
}

// Walks the name table by index, so a quantity added without a name, or with the key and rank of
// another, is caught here and not by a reader of its output.
TEST(ReportValues, EveryQuantityHasAName)
{
    // ecCodes names a quantity once per rank: two quantities never share key and rank.
    for (std::size_t a = 0; a < kQuantities; ++a) {
        // An empty key marks a quantity without a name. The index is printed because there is no
        // key to print.
        EXPECT_FALSE(kQuantityNames[a].key.empty()) << a;
        // Starts behind a, so a quantity is not compared with itself and a pair is tested once.
        // Equal keys are allowed as long as the ranks differ.
        for (std::size_t b = a + 1; b < kQuantities; ++b)
            EXPECT_FALSE(kQuantityNames[a].key == kQuantityNames[b].key && kQuantityNames[a].rank == kQuantityNames[b].rank)
                << kQuantityNames[a].key << " #" << int(kQuantityNames[a].rank);
    }
}

namespace {

// One report and the grid rows it must give in German and in English. Whole rows are compared, so
// a value that lands in a neighbouring cell fails too.
struct TextCase {
    const char* why;
    const char* report;
    // Observation hour, with the same meaning as in Case.
    int hour;
    GridRow de; // the twelve grid cells, station fields as the row has them without a station
    // Differs from the German row in words alone. The figures and the "-" of empty cells are the
    // same in both, so a new case can copy them over.
    GridRow en;
};

// Texts made beside the values, in both languages: the mended readings of real reports.
const TextCase kTexts[] = {
    {"ix 7: 76160 is slight rain of table 4680, not continuous rain; humidity below 0 over water",
     "1/06348 17415 72306 11012 21045 40123 54000 76160", 12,
     {"06348", "-1.2", "fast bedeckt, 1000 bis < 2000", "leichter Regen", "78", "Südwest", "6 / 4", "-", "1.5",
      "1012.3, gleichbleibend", "-", "-"},
     {"06348", "-1.2", "7/8ths, 1000 to < 2000", "light rain", "78", "South west", "6 / 4", "-", "1.5",
      "1012.3, steady", "-", "-"}},
    {"ix 7: 72006 is fog in the past hour; calm; snow cover not continuous",
     "1/06348 17415 70000 10012 72006 333 41998", 6,
     {"06348", "1.2", "fast bedeckt, 1000 bis < 2000", "nach Nebel", "-", "still", "0 / 0", "-", "1.5", "-, -",
      "nicht geschlossen", "-"},
     {"06348", "1.2", "7/8ths, 1000 to < 2000", "past fog", "-", "calm", "0 / 0", "-", "1.5", "-, -",
      "not continuous", "-"}},
    {"real 23053100 78370: the station number twice, nothing read by its place; group 7 after it",
     "1/78370 78370 11540 70000 10272 20246 30100 40124 51017 60001 70522 82270 333 02300 10290 20226 31/// 59002 "
     "70036 82820 87460=",
     0,
     {"78370", "27.2", "-, -", "trockener Dunst", "86", "-", "-", "-", "-", "1012.4, / 1.7", "-", "-"},
     {"78370", "27.2", "-, -", "haze", "86", "-", "-", "-", "-", "1012.4, / 1.7", "-", "-"}},
    {"snow depth not measurable; dd 00 with a speed is a calm", "1/10384 11458 /0003 333 41999", 6,
     {"10384", "-", "n.g., 1000 bis < 2000", "-", "-", "still", "3 / 2", "-", "8", "-, -", "nicht messbar", "-"},
     {"10384", "-", "n.r., 1000 to < 2000", "-", "-", "calm", "3 / 2", "-", "8", "-, -", "not measurable", "-"}},
};

// Takes the way from the report text to the twelve cells without a station list: the station
// fields are filled by hand, the sections are decoded into the row, and the row is turned into an
// observation before its cells are made. That conversion is therefore covered by the test as well.
GridRow cellsOf(const char* report, int hour, const Catalog& catalog)
{
    DecodedRow row;
    // The view outlives the split result it is taken from, which is gone at the end of this
    // statement. It therefore has to point into the report itself and not into storage owned by
    // the parts.
    const std::string_view number = mid(SplitReport(report).section1, 1, 5);
    row.make(ObsText::StationNo, number);
    // The number serves as the name too, since no station is looked up. That is why the expected
    // rows begin with the number, such as "06348".
    row.make(ObsText::StationName, number);
    // The elevation is set to the mark of an empty cell, as there is no station to take it from.
    row.set(ObsText::Elevation, "-");
    // The catalog supplies the words for the texts, so the language is settled here, during
    // decoding, and not when the cells are formed.
    DecodeSections(SplitReport(report), hour, catalog, row);
    return GridRowCells(row.toObservation());
}

} // namespace

// The first case shows the humidity rule in numbers: with the usual Magnus constants, -1.2 and
// -4.5 degC give about 78 % over water and about 76 % over ice, so the cell tells the two apart.
// Visibility in the same row comes from VV 15 as 1.5 km, and VV 58 in the last case gives 8 km.
TEST(ReportValues, TextsInBothLanguagesFollowTheValues)
{
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.report);
        // The report is decoded anew for each language, so the two rows do not share state, and a
        // failure in one does not hide the other.
        EXPECT_EQ(cellsOf(c.report, c.hour, german()), c.de);
        EXPECT_EQ(cellsOf(c.report, c.hour, english()), c.en);
    }
}

// Proves that reading goes on behind the marks. A reader that took the first "=" for the end of
// the report would leave the temperature absent, and one that called itself for each mark would
// run out of stack.
TEST(ReportValues, EndMarksAndBlanksAreNoGroups)
{
    // Lone end marks between the groups are skipped without reading deeper and deeper: a
    // hostile report of a million of them is read in one loop.
    std::string report = "1/10384 11458 72806";
    // The blank before each mark makes it a group of its own, and a million of them add two
    // million characters. A short run of marks would pass even with a call per mark.
    for (int i = 0; i < 1000000; ++i)
        report += " =";
    // The one group behind the marks. Its value can come out only if the whole run was passed
    // over.
    report += " 10123";
    const ReportValues v = decode(report, 12);
    EXPECT_EQ(describe(Q::AirTemperature, v[Q::AirTemperature]), "12.3 degC");
}

// Checks the optional raw output, which gathers the groups that no quantity took, in the order of
// the report, with single blanks and without the end mark. The section marks 222// and 333 appear
// when something behind them is left over: the report with 96481 gives "333 96481", while one
// whose groups were all read gives an empty text. A later section keeps the 333 before it as well,
// as in "333 555 1/036".
TEST(ReportValues, GroupsWithoutAQuantityAreKeptAsTheyStand)
{
    struct RawCase {
        const char* report;
        // The exact text expected, empty when nothing is left. A group refused for its order or
        // length belongs here too, such as a second 10456 or the run-together 4012352015.
        const char* raw;
        const char* why;
    };
    const RawCase cases[] = {
        {"1/10384 11458 72806 10123 333 91125 41997=", "", "every group read"},
        {"1/10015 21580 52303 10156 20110 30138 40148 51008 72598 82972 333 55304 21373 30784 60017 82930 83075 "
         "91114 91211 96481=",
         "333 96481", "real: 964 is no group the record holds"},
        {"1/26045 27/81 00505 10187 20068 30193 40195 56008 70000 80/// 333 10190 20104 60007 80/// 555 1/036 20104 "
         "3/010 50134=",
         "333 555 1/036 20104 3/010 50134", "real: section 5 whole"},
        {"1/10004 46/60 /0408 10124 20107 30077 40077 57015 222// 00103 20304 333 10141 20106 55304=",
         "222// 20304", "section 2: the waves, not the sea temperature"},
        {"1/10384 11458 72806 10123 10456 4012352015 444 86154", "10456 4012352015 444 86154",
         "section 1: a repeated and a run-together group; section 4"},
        {"1/10384 11458 72806 333 01234 50123 54012 55402 91010 91020 95100", "333 01234 50123 54012 55402 91020 95100",
         "section 3: regional 0, evaporation, 54 and 554, a second 910, 951"},
        {"1/10384 11458 72806 333 55300 20456 56010 41020 81010 82020 83030 84040 85050", "333 41020 85050",
         "a 4 after the groups 5 and a fifth layer"},
    };
    // In the last case 41020 is left over because it comes after groups 5, and 85050 because the
    // record has room for four cloud layers.
    for (const RawCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.report);
        const ReportParts parts = SplitReport(c.report);
        ReportValues values;
        // Filled beforehand, so the test shows that the decoder replaces the text and does not
        // append to it. The first case expects an empty text and would fail if the old one stayed.
        std::string raw = "left from the report before";
        // Called directly and not through decode(), which does not ask for the raw text. The
        // values are filled as well but not compared here.
        DecodeReportValues(parts.section1, parts.section3, parts.iw, 12, values, &raw);
        EXPECT_EQ(raw, c.raw);
    }
}

// The table keeps each record in a compact form: whatever a reader puts in a record (BUFR
// sends finer and larger numbers than FM 12 can) comes back unchanged, also when rows share
// a stored record, and one quantity read alone equals the record's.
TEST(ReportValues, TheTableGivesBackEveryRecordAsStored)
{
    // Builds a record by hand, without any report, so it can hold values that the decoder would
    // not produce. Quantities not listed keep their default, and those must come back from the
    // table too.
    auto record = [](std::initializer_list<std::pair<Q, Quantity>> quantities, ReportCheck check, bool unreliable) {
        ReportValues v;
        for (const auto& [q, value] : quantities)
            v[q] = value;
        v.check = check;
        // Set apart from the check, so the table has to store both: one record has a check for
        // group length with this flag false, another has a repeated station with it true.
        v.positionsUnreliable = unreliable;
        return v;
    };
    // The order of the records matters, as the first value of a quantity sets what later ones are
    // measured against. The sea-level pressure starts at the largest 32-bit number and later takes
    // the smallest; the difference, -4294967295, does not fit in 32 bits. The air temperature
    // moves from -123 to 1073741700 tenths, a step of 2^30 - 1. The station operation goes from 10
    // to 15 tenths, which is no whole code, and the wind speed changes from knots to m/s.
    const std::vector<ReportValues> records = {
        record({}, ReportCheck::None, false),
        record({{Q::StationOperation, {10, ValueState::Reported, Unit::Code, 1860}},
                {Q::AirTemperature, {-123, ValueState::Reported, Unit::DegreeCelsius, 0}},
                {Q::WindDirection, {0, ValueState::Variable, Unit::Degree, 0}},
                {Q::Precipitation1, {0, ValueState::Trace, Unit::Millimetre, -360}},
                {Q::SnowDepth, {0, ValueState::NotMeasurable, Unit::Centimetre, 0}},
                {Q::PresentWeatherNear, {0, ValueState::NotReported, Unit::Code, 4677}}},
               ReportCheck::RepeatedStation, true),
        record({{Q::SeaLevelPressure, {std::numeric_limits<std::int32_t>::max(), ValueState::Reported, Unit::Hectopascal,
                                       std::numeric_limits<std::int16_t>::max()}},
                {Q::GlobalRadiation1h, {std::numeric_limits<std::int32_t>::min(), ValueState::Reported,
                                        Unit::KilojoulePerSquareMetre, std::numeric_limits<std::int16_t>::min()}},
                {Q::PresentWeatherAt, {99, ValueState::NotContinuous, Unit::None, 0}}},
               ReportCheck::Contradiction, false),
        // The table keeps each quantity's first unit and detail and writes values of another
        // unit, detail or grain, or far from the first value, in full.
        record({{Q::StationOperation, {15, ValueState::Reported, Unit::Code, 1860}},
                {Q::AirTemperature, {-124, ValueState::NotReported, Unit::DegreeCelsius, 0}},
                {Q::WindDirection, {3600, ValueState::Reported, Unit::Degree, 0}},
                {Q::Precipitation1, {12, ValueState::Reported, Unit::Millimetre, 720}},
                {Q::SeaLevelPressure, {10132, ValueState::Reported, Unit::Hectopascal, 0}},
                {Q::GlobalRadiation1h, {std::numeric_limits<std::int32_t>::max(), ValueState::Reported,
                                        Unit::KilojoulePerSquareMetre, std::numeric_limits<std::int16_t>::min()}},
                {Q::PresentWeatherNear, {610, ValueState::Reported, Unit::Code, 4680}},
                {Q::WindSpeed, {40, ValueState::Reported, Unit::Knot, 0}}},
               ReportCheck::None, false),
        record({{Q::StationOperation, {70, ValueState::Reported, Unit::Code, 1860}},
                {Q::AirTemperature, {-124 + (1 << 30), ValueState::Reported, Unit::DegreeCelsius, 0}},
                {Q::SeaLevelPressure, {std::numeric_limits<std::int32_t>::min(), ValueState::Reported,
                                       Unit::Hectopascal, 0}},
                {Q::PresentWeatherNear, {610, ValueState::Reported, Unit::Code, 4677}},
                {Q::WindSpeed, {-70, ValueState::Reported, Unit::MetrePerSecond, 0}}},
               ReportCheck::GroupLength, false),
    };
    // One table takes all the rows, so the records meet in the same store, where they can share
    // entries or disturb one another.
    ObservationRows rows;
    for (int round = 0; round < 2; ++round) // the second round repeats every record
        for (const ReportValues& v : records) {
            Observation o;
            // Taken before the row is added, so it equals the row's index. Rows 0 and 5 therefore
            // hold the same values under different station numbers.
            o.ObsStationNo = std::to_string(rows.size());
            o.values = v;
            rows.push_back(o);
        }
    // Reading starts after the last row is in, so a later row that spoiled an earlier one would
    // show up here.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // The rows repeat the records in order: with five records, row 7 must equal record 2.
        const ReportValues& want = records[i % records.size()];
        // Reads the whole record back; the single reads in the loop below take the other way into
        // the table, and both have to agree with what was stored.
        const ReportValues got = rows.values(i);
        EXPECT_EQ(got.check, want.check);
        EXPECT_EQ(got.positionsUnreliable, want.positionsUnreliable);
        // Goes over all the quantities and not just the ones a record lists, so a value that turns
        // up where none was stored is found as well.
        for (std::size_t k = 0; k < kQuantities; ++k) {
            const Quantity& a = got.quantities[k];
            const Quantity& b = want.quantities[k];
            // The cast relies on the values of Q running from 0 in the same order as the array of
            // quantities.
            const Quantity alone = rows.value(i, static_cast<Q>(k));
            // The four fields are compared even where the state gives no number. The record with
            // 99 tenths under "not continuous" and the trace with a detail of -360 must come back
            // as they are and not be tidied to zero.
            EXPECT_TRUE(a.state == b.state && a.unit == b.unit && a.tenths == b.tenths && a.detail == b.detail) << k;
            EXPECT_TRUE(alone.state == b.state && alone.unit == b.unit && alone.tenths == b.tenths
                        && alone.detail == b.detail)
                << k;
        }
    }
}
