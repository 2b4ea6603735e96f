// The column texts made from a values record are the texts the alphanumeric decoder shows for
// a report with the same values: a BUFR report looks in the table like the SYNOP report of
// the same observation.

#include "catalogs.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/report_decoder.h"
#include "core/decoding/texts_from_values.h"

#include <gtest/gtest.h>

#include <string>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// expectSameCells walks this list, so a text column missing here is not compared. A new column
// that TextsFromValues fills has to be added.
constexpr ObsText kValueColumns[] = {
    ObsText::Temp,     ObsText::DewPoint,  ObsText::CloudBase, ObsText::CloudCover, ObsText::Tendency,
    ObsText::WindDir,  ObsText::WindSpeed, ObsText::Gust,      ObsText::Pressure,   ObsText::Humidity,
    ObsText::Visibility, ObsText::Weather, ObsText::SnowDepth,
};

// Names a column in failure traces by the number of its enumerator, since the enum has no text of
// its own here.
std::string columnName(ObsText column)
{
    return std::to_string(static_cast<int>(column));
}

struct SameCase {
    const char* why;
    const char* report; // as the reader delivers it: iw, "/", the report
};

// In "1/10384 11458 72806" the leading 1 is iw and 10384 the station. The second digit of the next
// group is ix, so 17580 marks an automatic station with ix 7. In 72806 the cover is 7, the
// direction 28 and the speed 06. A speed of 99 points to the group after it: 79999 00123 means
// 123.
const SameCase kSame[] = {
    {"manned station, all of section 1", "1/10384 11458 72806 10123 20045 30138 40148 52015 60001 72598 82972"},
    {"automatic station with wawa (ix 7)", "1/10015 17580 52303 10156 20110 30138 40148 51008 76162 333 91114"},
    {"wawa 0 at an automatic station", "1/10015 17580 52303 10156 20110 40148 70000"},
    {"knots: speed and gust halved", "4/10384 11458 72812 10123 333 91125"},
    {"m/s speed 99 with 00fff", "1/10384 11458 79999 00123 10123"},
    {"calm", "1/10384 11458 70000 10123"},
    {"variable direction", "1/10384 11458 79904 10123"},
    {"slashed positions", "1/10384 1//// ///// 1//// 2//// 3//// 4//// 5////"},
    {"no clouds: no cloud base", "1/10384 11458 00506 10023"},
    {"negative temperatures", "1/10384 11458 72806 11023 21045"},
    {"29UUU humidity", "1/10384 11458 72806 10123 29087"},
    {"29/// humidity slashed", "1/10384 11458 72806 10123 29///"},
    {"dew point above temperature", "1/10384 11458 72806 10100 20123"},
    {"mountain station: 850 hPa surface", "1/10961 11458 72806 10123 30138 48456"},
    {"mountain station without group 3", "1/10961 11458 72806 10123 48456"},
    {"steady tendency", "1/10384 11458 72806 54000"},
    {"falling tendency with amount", "1/10384 11458 72806 56012"},
    {"tendency amount slashed", "1/10384 11458 72806 57///"},
    {"ix 3: weather not reported", "1/10384 13458 72806 10123"},
    {"ix 2: no weather group", "1/10384 12458 72806 10123"},
    {"group 7 slashed", "1/10384 11458 72806 7////"},
    {"snow depth and gust", "1/10384 11458 72806 333 91210 47012"},
    {"snow trace", "1/10384 11458 72806 333 40997"},
    {"snow not continuous", "1/10384 11458 72806 333 40998"},
    {"snow not measurable", "1/10384 11458 72806 333 40999"},
    {"station number twice: positions unreliable", "1/10384 10384 11458 72806 10123 76162"},
    {"only the station", "1/10384"},
};

// Decodes the report once, then builds a second row from nothing but the values record of the
// first. A text that depends on something the record does not keep would therefore differ between
// the two rows.
void expectSameCells(const char* report, const Catalog& catalog)
{
    DecodedRow decoded;
    DecodeSections(SplitReport(report), 12, catalog, decoded);
    // A fresh row, so that no text of the decoder can be left in it and pass for one made from the
    // values.
    DecodedRow made;
    TextsFromValues(decoded.values, catalog, made);
    for (const ObsText column : kValueColumns) {
        SCOPED_TRACE("column " + columnName(column));
        EXPECT_EQ(made.text(column), decoded.text(column));
    }
    // Equal texts do not prove equal codes, so the four codes beside the texts are compared on
    // their own.
    EXPECT_EQ(made.windDirCode, decoded.windDirCode);
    EXPECT_EQ(made.tendencyCode, decoded.tendencyCode);
    EXPECT_EQ(made.cloudCoverCode, decoded.cloudCoverCode);
    EXPECT_EQ(made.weatherCode, decoded.weatherCode);
}

} // namespace

TEST(TextsFromValues, SameCellsAsTheDecodedReport)
{
    for (const SameCase& c : kSame) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.report);
        {
            // The braces around each language end its trace, so a failure in English is not also
            // labelled German.
            SCOPED_TRACE("German");
            expectSameCells(c.report, german());
        }
        {
            SCOPED_TRACE("English");
            expectSameCells(c.report, english());
        }
    }
}

// Values a BUFR report sends that no FM 12 report could: finer numbers, missing elements.
TEST(TextsFromValues, FinerAndAbsentValuesAsAReportWouldWriteThem)
{
    // The cast cuts toward zero, so half a unit is added away from zero first to round to the
    // nearest tenth: 3.6 becomes 36.5 and then 36. This also catches a product that lands just
    // below the whole number, as 1013.2 times 10 may.
    auto reported = [](double number, Unit unit, int detail = 0) {
        return Quantity{static_cast<std::int32_t>(number * 10.0 + (number < 0 ? -0.5 : 0.5)), ValueState::Reported,
                        unit, static_cast<std::int16_t>(detail)};
    };
    struct Case {
        const char* why;
        Q q;
        Quantity value;
        ObsText column;
        const char* text;
    };
    // Not reported and absent are different states: this one shows the catalog's "not reported"
    // text, while a default Quantity{} shows "-". The unit None plays no part in that.
    const Quantity notReported{0, ValueState::NotReported, Unit::None, 0};
    // Numbers are held in tenths, so 3.6 m/s is 36 and shows as "04", rounded and padded to two
    // digits. For present weather the detail names the code table; 150 has no text in 4677 and
    // falls back to the "not reported" text.
    const Case cases[] = {
        {"speed in tenths rounds to whole m/s as ff", Q::WindSpeed, reported(3.6, Unit::MetrePerSecond),
         ObsText::WindSpeed, "04"},
        {"missing speed", Q::WindSpeed, notReported, ObsText::WindSpeed, "n.g."},
        {"absent speed", Q::WindSpeed, Quantity{}, ObsText::WindSpeed, "-"},
        {"missing temperature", Q::AirTemperature, notReported, ObsText::Temp, "n.g."},
        {"absent present weather", Q::PresentWeather, Quantity{}, ObsText::Weather, "-"},
        {"missing present weather", Q::PresentWeather, notReported, ObsText::Weather, "n.g."},
        {"code beyond table 4677 is no text", Q::PresentWeather, reported(150, Unit::Code, 4677), ObsText::Weather,
         "n.g."},
        {"sea-level pressure in tenths", Q::SeaLevelPressure, reported(1013.2, Unit::Hectopascal),
         ObsText::Pressure, "1013.2"},
        {"absent visibility", Q::VisibilityCode, Quantity{}, ObsText::Visibility, "-"},
        {"absent cloud cover", Q::CloudCoverTotal, Quantity{}, ObsText::CloudCover, "-"},
        {"humidity sent alone", Q::RelativeHumidity, reported(87, Unit::Percent), ObsText::Humidity, "87"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // One quantity is set and the others keep their default, so the text under test cannot
        // come from another element.
        ReportValues values;
        values[c.q] = c.value;
        DecodedRow row;
        TextsFromValues(values, german(), row);
        // "n.g." in the table is exchanged for the catalog's own message, so a new wording there
        // does not break these cases.
        const std::string expected = std::string(c.text) == "n.g." ? std::string(german().msgNotReported) : c.text;
        EXPECT_EQ(row.text(c.column), expected);
    }
}

TEST(TextsFromValues, DirectionInDegreesGivesTheCodeOfItsTens)
{
    ReportValues values;
    // 2540 tenths are 254.0 degrees, which gives code 25, the direction in the group 72505 of the
    // report below. The speed of 5.0 m/s matches its 05, so both rows describe the same wind.
    values[Q::WindDirection] = Quantity{2540, ValueState::Reported, Unit::Degree, 0};
    values[Q::WindSpeed] = Quantity{50, ValueState::Reported, Unit::MetrePerSecond, 0};
    DecodedRow fromDegrees;
    TextsFromValues(values, english(), fromDegrees);
    DecodedRow decoded;
    DecodeSections(SplitReport("1/10384 11458 72505"), 12, english(), decoded);
    EXPECT_EQ(fromDegrees.windDirCode, 25);
    EXPECT_EQ(fromDegrees.text(ObsText::WindDir), decoded.text(ObsText::WindDir));
}

TEST(TextsFromValues, SeaLevelPressureWinsOverAStandardSurfaceSlot)
{
    // BUFR templates carry a standard-surface slot for every station: only where no
    // sea-level pressure is sent does the station pressure show as a mountain station's.
    ReportValues values;
    values[Q::StationPressure] = Quantity{9956, ValueState::Reported, Unit::Hectopascal, 0};
    values[Q::StandardSurface] = Quantity{8500, ValueState::Reported, Unit::Hectopascal, 0};
    // The slot was sent but holds no value. That state alone is enough to keep the 995.6 hPa of
    // the station out of the column.
    values[Q::SeaLevelPressure] = Quantity{0, ValueState::NotReported, Unit::Hectopascal, 0};
    DecodedRow withSlot;
    TextsFromValues(values, german(), withSlot);
    EXPECT_EQ(withSlot.text(ObsText::Pressure), german().msgNotReported);

    // Now the sea-level pressure is absent instead of not reported, with the rest of the record
    // unchanged. This lets the station pressure through, marked as a mountain station's.
    values[Q::SeaLevelPressure] = Quantity{};
    DecodedRow mountain;
    TextsFromValues(values, german(), mountain);
    EXPECT_EQ(mountain.text(ObsText::Pressure), "995.6 (Bergst.)");
}
