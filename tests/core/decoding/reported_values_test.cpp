// Values a report does not contain are never shown as measured ones: slashes give the
// catalog's not-reported text, absent groups "-", in the table, the grid cells and on the map.

#include "catalogs.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/report_decoder.h"
#include "core/map/station_plot.h"

#include <gtest/gtest.h>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// Runs one report through the decoding chain and hands back the finished texts. Each call starts
// from a fresh row, so nothing of an earlier case carries over. The wording depends on the
// catalog, so a test that checks two languages has to decode the same report twice.
Observation decodeReport(std::string_view reportText, const Catalog& catalog)
{
    // The whole text goes in, with iw still in front: it decides the unit of the wind. With 4 the
    // figures are knots and come out halved, so a gust group 91098 gives 49; with 1 a figure of
    // 105 stays 105.
    const ReportParts parts = SplitReport(reportText);
    DecodedRow row;
    // The language is settled in this step: toObservation takes no catalog, so the row must hold
    // its final texts before it is converted.
    DecodeSections(parts, -1, catalog, row);
    return row.toObservation();
}

// Names the value a case looks at. A new enumerator needs its own line in info(), which says where
// that value can be read back.
enum class Field { Temp, DewPoint, Humidity, WindDir, WindSpeed, Gust, Pressure, Tendency, Weather, SnowDepth };

// Ties a field to the places where its value surfaces: the column text, the grid cell and the map
// label. With it one loop can check every field without a branch for each.
struct FieldInfo {
    // A pointer to member, applied to the German and the English observation alike. It takes
    // std::string members only, so numeric ones such as ObsWindDirCode cannot be tested through
    // this table.
    std::string Observation::*column;
    int cell;           // grid column, -1 for none
    MapElement element; // None: not plotted
};

// Looks up the places for a field. The switch has no default label, so a compiler that checks
// switches over enums can report an enumerator left out here.
FieldInfo info(Field f)
{
    switch (f) {
    case Field::Temp: return {&Observation::ObsTemp, 1, MapElement::Temperature};
    // The dew point has neither a cell nor a map label: its cases check the column alone and leave
    // the other expected texts empty.
    case Field::DewPoint: return {&Observation::ObsDewPoint, -1, MapElement::None};
    case Field::Humidity: return {&Observation::ObsHumidity, 4, MapElement::Humidity};
    case Field::WindDir: return {&Observation::ObsWindDir, 5, MapElement::None};
    // The three places format the speed differently. For 7//05 with iw 1 the column keeps two
    // digits, "05", the cell adds the Beaufort force, "5 / 3", and the map shows "5".
    case Field::WindSpeed: return {&Observation::ObsWindSpeed, 6, MapElement::Wind};
    case Field::Gust: return {&Observation::ObsGust, 7, MapElement::Gust};
    // Pressure shares cell 9 with the tendency, joined by a comma. A pressure case must therefore
    // spell out the tendency as well: 40000 with 51016 gives "1000" in the column but "1000, /
    // 1.6" in the cell.
    case Field::Pressure: return {&Observation::ObsPressure, 9, MapElement::Pressure};
    // The same cell 9, seen from the tendency. Its map label is not the column text: for 54000 the
    // column says "steady" and the label "0.0 hPa".
    case Field::Tendency: return {&Observation::ObsTendency, 9, MapElement::Tendency};
    case Field::Weather: return {&Observation::ObsWeather, 3, MapElement::None};
    case Field::SnowDepth: return {&Observation::ObsSnowDepth, 10, MapElement::None};
    }
    // Not reached while each enumerator returns above. The empty value does not mean "shown
    // nowhere": its column pointer is null, which must not be applied to an observation, and its
    // cell is 0, a real index, not -1.
    return {};
}

// One row checks one field of one report, so a report with several telling groups appears once for
// each. Rows are filled by position, and nearly all members are const char*: the compiler would
// not notice two texts in the wrong order.
struct Case {
    // Need not be unique: two rows may share a reason and differ in the field.
    const char* why;
    const char* report; // as the reader delivers it: iw, "/", the report, "="
    Field field;
    // Compared character by character, so leading zeros and decimals count. "-" is the same in
    // both languages, while the not-reported text differs: "n.g." here, "n.r." in English.
    const char* de;     // column text, German catalog
    const char* en;     // column text, English catalog
    // The text of the whole cell, including what a neighbouring field adds to it.
    const char* cellDe; // grid cell ("" when the field has none)
    const char* cellEn;
    // One text serves both languages. Absent and not reported both give "" here, so only the
    // column and the cell tell the two apart.
    const char* label;  // map label (ignored when the field is not plotted)
};

// Reports marked "real" are taken from the bulletins under data/samples.
const Case kCases[] = {
    // Temperature, dew point, humidity
    {"real: 1//// is no temperature of 0, and no humidity without it",
     "1/94012 17860 82702 1//// 20210 30251 40258 51035 60021 70371 87127=", Field::Temp, "n.g.", "n.r.", "n.g.",
     "n.r.", ""},
    {"real: the same report", "1/94012 17860 82702 1//// 20210 30251 40258 51035 60021 70371 87127=",
     Field::Humidity, "-", "-", "-", "-", ""},
    {"real: the dew point of that report is reported",
     "1/94012 17860 82702 1//// 20210 30251 40258 51035 60021 70371 87127=", Field::DewPoint, "21", "21", "", "", ""},
    {"10/// holds a slash in TTT", "1/10384 11458 72806 10/// 20089=", Field::Temp, "n.g.", "n.r.", "n.g.", "n.r.", ""},
    {"absent group 1: '-' in the cell and no label, not 0.0", "1/10384 11458 72806 20089 40123 52015=", Field::Temp,
     "-", "-", "-", "-", ""},
    {"absent group 1: no humidity from T = 0", "1/10384 11458 72806 20089 40123 52015=", Field::Humidity, "-", "-",
     "-", "-", ""},
    {"real: 20/// dew point not reported",
     "1/78330 12/20 70000 10276 20/// 30080 40109 51009 60001 70222 84908 333 10321 20205=", Field::DewPoint, "n.g.",
     "n.r.", "", "", ""},
    {"real: no humidity without a dew point",
     "1/78330 12/20 70000 10276 20/// 30080 40109 51009 60001 70222 84908 333 10321 20205=", Field::Humidity, "-",
     "-", "-", "-", ""},
    {"29UUU is the relative humidity itself", "1/10384 11458 72806 10123 29067=", Field::Humidity, "67", "67", "67",
     "67", "67"},
    {"29UUU holds no dew point", "1/10384 11458 72806 10123 29067=", Field::DewPoint, "n.g.", "n.r.", "", "", ""},
    {"29100: saturated", "1/10384 11458 72806 10123 29100=", Field::Humidity, "100", "100", "100", "100", "100"},
    {"29/// humidity not reported", "1/10384 11458 72806 10123 29///=", Field::Humidity, "n.g.", "n.r.", "n.g.",
     "n.r.", ""},
    {"29101 is no humidity: the group is there, its figure out of range", "1/10384 11458 72806 10123 29101=",
     Field::Humidity, "n.g.", "n.r.", "n.g.", "n.r.", ""},
    {"both reported, Td above T: -99 as before", "1/10384 11458 72806 10070 20071=", Field::Humidity, "-99", "-99",
     "-99", "-99", "-99"},
    {"a group 1 of section 5 is no temperature", "1/10384 11458 72806 40123 555 10150=", Field::Temp, "-", "-", "-",
     "-", ""},
    {"a group 2 of section 2 (coastal station) is no dew point",
     "1/10384 11458 72806 10123 40123 222// 00103 20301 333 91120=", Field::Humidity, "-", "-", "-", "-", ""},

    // Wind
    {"real: 8//// is no calm", "4/64550 42460 8//// 10250 20234 30//0 40//0 888// 333 5//// 84813 88626 94939 95839=",
     Field::WindSpeed, "n.g.", "n.r.", "n.g.", "n.r.", ""},
    {"real: direction not reported either",
     "4/64550 42460 8//// 10250 20234 30//0 40//0 888// 333 5//// 84813 88626 94939 95839=", Field::WindDir, "n.g.",
     "n.r.", "n.g.", "n.r.", ""},
    {"direction given, speed slashed", "1/10384 11458 727// 10123=", Field::WindDir, "West", "West", "West", "West",
     ""},
    {"direction given, speed slashed", "1/10384 11458 727// 10123=", Field::WindSpeed, "n.g.", "n.r.", "n.g.", "n.r.",
     ""},
    {"direction slashed, speed given", "1/10384 11458 7//05 10123=", Field::WindDir, "n.g.", "n.r.", "n.g.", "n.r.",
     ""},
    {"direction slashed, speed given", "1/10384 11458 7//05 10123=", Field::WindSpeed, "05", "05", "5 / 3", "5 / 3",
     "5"},
    {"real: ff 99 in knots, 116 kt in 00fff, halved",
     "4/71122 11989 00299 00116 11110 21126 38391 48452 58024 60007 70222=", Field::WindSpeed, "58", "58",
     "58 / >12", "58 / >12", "58"},
    {"ff 99 in m/s, 105 in 00fff", "1/10384 11458 79999 00105 10123=", Field::WindSpeed, "105", "105", "105 / >12",
     "105 / >12", "105"},
    {"ff 99 without 00fff stays 99", "1/10384 11458 72899 10123=", Field::WindSpeed, "99", "99", "99 / >12",
     "99 / >12", "99"},
    {"ff 99 with 00/// : not reported", "1/10384 11458 72899 00/// 10123=", Field::WindSpeed, "n.g.", "n.r.", "n.g.",
     "n.r.", ""},

    // Pressure and tendency
    {"real: 40000 is 1000.0 hPa", "1/08575 11883 11305 10050 20031 39187 40000 51016 60007 70071 80600=",
     Field::Pressure, "1000", "1000", "1000, / 1.6", "1000, / 1.6", "1000"},
    {"real: 4//// is not reported", "1/01441 17405 71008 11091 21106 30104 4//// 50005 60021 73243 87307=",
     Field::Pressure, "n.g.", "n.r.", "n.g., / 0.5", "n.r., / 0.5", ""},
    {"real: 40//0 is not reported either",
     "4/64550 42460 8//// 10250 20234 30//0 40//0 888// 333 5//// 84813 88626 94939 95839=", Field::Pressure, "n.g.",
     "n.r.", "n.g., -", "n.r., -", ""},
    {"real: mountain station (48452) shows group 3",
     "4/71122 11989 00299 00116 11110 21126 38391 48452 58024 60007 70222=", Field::Pressure, "839.1 (Bergst.)",
     "839.1 (Bergst.)", "839.1 (Bergst.), \\ 2.4", "839.1 (Bergst.), \\ 2.4", "839.1 (Bergst.)"},
    {"real: mountain station with group 3 slashed", "3/64453 42960 53204 10235 20206 39/// 48/// 83032 333 5//// 83360 85076=",
     Field::Pressure, "n.g.", "n.r.", "n.g., -", "n.r., -", ""},
    {"mountain station without group 3: 4a3hhh is a height", "1/11146 11458 72806 48512 52015=", Field::Pressure, "-",
     "-", "-, / 1.5", "-, / 1.5", ""},
    {"real: 5//// has no symbol and no amount",
     "4/08184 02980 20000 10204 20125 30068 40219 5//// 60002 80001 333 20152 3/015 55087 60007 70000=",
     Field::Tendency, "n.g.", "n.r.", "1021.9, n.g.", "1021.9, n.r.", ""},
    {"real: 5/011, characteristic not reported",
     "1/78371 11350 70000 10227 20217 39413 48526 5/011 60001 70522 87260 333 02490 10287 20195 31/// 57843=",
     Field::Tendency, "n.g.", "n.r.", "941.3 (Bergst.), n.g.", "941.3 (Bergst.), n.r.", ""},
    {"52///: rising, amount not reported", "1/10384 11458 72806 40123 52///=", Field::Tendency, "/ n.g.", "/ n.r.",
     "1012.3, / n.g.", "1012.3, / n.r.", ""},
    // Steady in words, not "-", which stands for an absent group.
    {"steady: a change of 0 on the map", "1/10384 11458 72806 40123 54000=", Field::Tendency, "gleichbleibend",
     "steady", "1012.3, gleichbleibend", "1012.3, steady", "0.0 hPa"},
    {"absent group 5: \"-\", nothing on the map", "1/10384 11458 72806 40123=", Field::Tendency, "-",
     "-", "1012.3, -", "1012.3, -", ""},

    // Present weather
    {"real: 7//4/ is not reported",
     "4/71133 17/// /2613 10151 20104 39343 40026 51025 69921 7//4/ 333 10170 20115 70012 555 32833 40212=",
     Field::Weather, "n.g.", "n.r.", "n.g.", "n.r.", ""},

    // Section 3: gust and snow depth
    {"real: 911// is no gust of 0",
     "1/15108 01/92 92514 11028 21028 37901 48315 50001 69941 77174 333 48013 55300 0//// 20270 3//// 69947 91020 "
     "911// 92727 92913 96047=",
     Field::Gust, "n.g.", "n.r.", "n.g.", "n.r.", ""},
    {"real: the snow group of that report, before 55300",
     "1/15108 01/92 92514 11028 21028 37901 48315 50001 69941 77174 333 48013 55300 0//// 20270 3//// 69947 91020 "
     "911// 92727 92913 96047=",
     Field::SnowDepth, "13", "13", "13", "13", ""},
    {"real: gust 98 kt halved", "4/93440 11056 62099 00131 10272 20263 39913 40062 53028 69951 71086 83939 333 91098 91198=",
     Field::Gust, "49", "49", "49 / >12", "49 / >12", "49"},
    {"gust 911 99 with 00fff", "1/10384 11458 72806 10123 333 91199 00110=", Field::Gust, "110", "110", "110 / >12",
     "110 / >12", "110"},
    {"absent gust: '-' in the cell, not 0", "1/10384 11458 72806 10123 333 41005=", Field::Gust, "-", "-", "-", "-",
     ""},
    {"real: 41284 after 55304 is a radiation group, not 284 cm of snow",
     "1/10147 12882 50605 10213 20111 30048 40065 58008 69902 81031 333 10265 20152 30017 55304 20454 30310 41284 "
     "81358 84076=",
     Field::SnowDepth, "-", "-", "-", "-", ""},
    {"real: 444 starts section 4, it is no snow group",
     "1/15108 02298 62702 10135 20135 38165 48563 53002 60022 86500 333 10151 20131 30/// 60007 70022 95080 444 86154=",
     Field::SnowDepth, "-", "-", "-", "-", ""},
    {"real: 40231 lies in section 5",
     "4/71079 11574 61403 10153 20131 39624 49887 58011 69981 78082 86100 333 10278 20150 70104 90932 555 10000 "
     "20000 31628 40231=",
     Field::SnowDepth, "-", "-", "-", "-", ""},
    {"a gust group of section 5 is no gust", "1/10384 11458 72806 10123 333 20012 555 91120=", Field::Gust, "-", "-",
     "-", "-", ""},
    {"41/// : depth not reported", "1/10384 11458 72806 10123 333 41/// 91120=", Field::SnowDepth, "n.g.", "n.r.",
     "n.g.", "n.r.", ""},
    {"4//// : depth not reported", "1/10384 11458 72806 10123 333 4////=", Field::SnowDepth, "n.g.", "n.r.", "n.g.",
     "n.r.", ""},
    {"a snow group of line-break blanks and a section 555 after it", "1/10384 11458 72806 10123 333  4/012   555 41997=",
     Field::SnowDepth, "12", "12", "12", "12", ""},
};

} // namespace

// Decodes each row in both languages and compares the places its field appears in. The checks are
// EXPECT, not ASSERT, so a mismatch does not keep later rows from running.
TEST(ReportedValues, AbsentAndNotReportedGroupsInColumnsCellsAndMap)
{
    for (const Case& c : kCases) {
        // Names the row in the message of any failure up to the end of this pass. The report is
        // added because the reason alone can repeat.
        SCOPED_TRACE(std::string(c.why) + ": " + c.report);
        const FieldInfo f = info(c.field);
        const Observation de = decodeReport(c.report, german());
        const Observation en = decodeReport(c.report, english());
        // The member access f.column binds first, then .* applies it to the observation, and the
        // comparison comes last, so no parentheses are needed.
        EXPECT_EQ(de.*f.column, c.de);
        EXPECT_EQ(en.*f.column, c.en);
        // The guard must come before the cast: -1 turned into std::size_t would be a huge index,
        // far past the last cell.
        if (f.cell >= 0) {
            EXPECT_EQ(GridRowCells(de)[static_cast<std::size_t>(f.cell)], c.cellDe);
            EXPECT_EQ(GridRowCells(en)[static_cast<std::size_t>(f.cell)], c.cellEn);
        }
        // Cell and label are both derived from the same observation as the column. For a field
        // that is not plotted the expected label is not looked at.
        if (f.element != MapElement::None) {
            EXPECT_EQ(StationContent(de, f.element).label, c.label);
            EXPECT_EQ(StationContent(en, f.element).label, c.label);
        }
    }
}
