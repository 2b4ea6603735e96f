/*
 * Decodes the gust and snow depth groups of a section 3 and checks the texts that reach the table.
 * The helper first turns the text into a values record and then makes the column texts from that
 * record, so an error in either step shows as a wrong text. The table of cases runs with the
 * German catalog through toObservation and SpeedCell; three English decodes follow, read from the
 * DecodedRow itself.
 */
#include "catalogs.h"
#include "core/decoding/grid_rows.h"
#include "core/decoding/report_decoder.h"
#include "core/decoding/texts_from_values.h"

#include <gtest/gtest.h>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// The gust and snow texts of a section 3 alone.
void DecodeSection3(std::string_view text, int iw, const Catalog& catalog, DecodedRow& row)
{
    DecodeReportValues({}, text, iw, -1, row.values);
    SectionThreeTexts(row.values, catalog, row);
}

} // namespace

TEST(Section3, GustAndSnowDepth)
{
    struct Case {
        const char* text;
        int iw;
        const char* gust;
        const char* gustCell;
        const char* snow;
    };
    // With iw 4 the speed is in knots and is halved: 91123 gives 11.5, which SpeedCell rounds to
    // 12 and puts at force 6.
    const Case cases[] = {
        {"20012 55300 91123=", 1, "23", "23 / 9", "-"},
        {"20012 55300 91123=", 4, "11.5", "12 / 6", "-"},
        {"91120=", 1, "20", "20 / 8", "-"},
        {"4/012 91120=", 1, "20", "20 / 8", "12"},
        {"41997=", 1, "-", "-", "< 1"},
        // 998 and 999 are no depths (table 3889): not continuous, not measurable.
        {"41998 91105", 1, "05", "5 / 3", "nicht geschlossen"},
        {"41999=", 1, "-", "-", "nicht messbar"},
        {"4/005=", 1, "-", "-", "05"},
        {"4/123=", 1, "-", "-", "123"},
        {"4////=", 1, "-", "-", "n.g."},
        {"911//=", 1, "n.g.", "n.g.", "-"},
        {"911//=", 4, "n.g.", "n.g.", "-"},
        {"", 1, "-", "-", "-"},
        // 91020 is no gust group; neither is a 911 inside another group.
        {"91020 20911=", 1, "-", "-", "-"},
        {"911", 1, "-", "-", "-"},
    };
    for (const auto& c : cases) {
        DecodedRow decoded;
        DecodeSection3(c.text, c.iw, german(), decoded);
        const Observation row = decoded.toObservation();
        EXPECT_EQ(row.ObsGust, c.gust) << c.text << " iw " << c.iw;
        EXPECT_EQ(SpeedCell(row.ObsGust), c.gustCell) << c.text << " iw " << c.iw;
        EXPECT_EQ(row.ObsSnowDepth, c.snow) << c.text << " iw " << c.iw;
    }
    // One row serves the three decodes without a reset, so each must replace the snow depth text
    // left by the one before.
    DecodedRow row;
    DecodeSection3("4////", 1, english(), row);
    EXPECT_EQ(row.text(ObsText::SnowDepth), "n.r.");
    DecodeSection3("41998", 1, english(), row);
    EXPECT_EQ(row.text(ObsText::SnowDepth), "not continuous");
    DecodeSection3("41999", 1, english(), row);
    EXPECT_EQ(row.text(ObsText::SnowDepth), "not measurable");
}
