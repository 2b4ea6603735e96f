#include "../decoding/catalogs.h"
#include "core/decoding/report_decoder.h"
#include "core/map/station_model.h"
#include "core/map/station_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// Labels 6 pixels a character and 10 high, so every position can be worked out by hand.
TextExtent fakeMeasure(std::string_view text) { return {6.0 * static_cast<double>(text.size()), 10.0}; }

std::string metresPerSecond(double knots) { return std::to_string(knots * 1852.0 / 3600.0); }

TEST(WindBarbFor, PennantsFullAndHalfBarbsFromTheSpeedInKnots)
{
    struct Case {
        double knots;
        int pennants, full, half;
        const char* why;
    };
    const Case cases[] = {
        {5, 0, 0, 1, "5 kn: a half barb"},
        {10, 0, 1, 0, "10 kn: a full barb"},
        {15, 0, 1, 1, "15 kn: a full and a half barb"},
        {50, 1, 0, 0, "50 kn: a pennant"},
        {65, 1, 1, 1, "65 kn: pennant, full and half barb"},
        {2, 0, 0, 0, "below 2.5 kn: the staff alone"},
        {12.4, 0, 1, 0, "rounded to 5 kn: 10"},
        {12.6, 0, 1, 1, "rounded to 5 kn: 15"},
        {105, 2, 0, 1, "two pennants and a half barb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const WindBarb barb = WindBarbFor(27, metresPerSecond(c.knots));
        EXPECT_EQ(barb.mark, WindMark::Barb);
        EXPECT_EQ(barb.pennants, c.pennants);
        EXPECT_EQ(barb.fullBarbs, c.full);
        EXPECT_EQ(barb.halfBarbs, c.half);
        // The staff and one line per barb; a filled triangle per pennant.
        EXPECT_EQ(barb.lines.size(), static_cast<std::size_t>(1 + c.full + c.half));
        EXPECT_EQ(barb.flags.size(), static_cast<std::size_t>(c.pennants));
    }
}

TEST(WindBarbFor, StormWindsFromTheReportedSpeed)
{
    // Speeds sent in knots are drawn as sent: 55 and 60 kn differ by a half barb. Halved into
    // m/s and turned back at 0.514 m/s a knot they used to draw alike. The reports are
    // decoded as the run decodes them.
    struct Case {
        const char* section1;
        int iw;
        int pennants, full, half;
        const char* why;
    };
    const Case cases[] = {
        {"10384 11458 72755 10123", 4, 1, 0, 1, "55 kn: pennant and half barb"},
        {"10384 11458 72760 10123", 4, 1, 1, 0, "60 kn: pennant and full barb"},
        {"10384 11458 72799 00105 10123", 3, 2, 0, 1, "105 kn from 00fff"},
        {"10384 11458 72726 10123", 1, 1, 0, 0, "26 m/s are 50.5 kn: a pennant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ReportValues values;
        DecodeReportValues(c.section1, "", c.iw, 12, values);
        const WindBarb barb = WindBarbFor(values);
        EXPECT_EQ(barb.mark, WindMark::Barb);
        EXPECT_EQ(barb.direction, 270);
        EXPECT_EQ(barb.pennants, c.pennants);
        EXPECT_EQ(barb.fullBarbs, c.full);
        EXPECT_EQ(barb.halfBarbs, c.half);
    }
    ReportValues calm;
    DecodeReportValues("10384 11458 70000 10123", "", 1, 12, calm);
    EXPECT_EQ(WindBarbFor(calm).mark, WindMark::Calm);
    ReportValues slashed;
    DecodeReportValues("10384 11458 727// 10123", "", 1, 12, slashed);
    EXPECT_EQ(WindBarbFor(slashed).mark, WindMark::None);
}

TEST(WindBarbFor, CalmVariableAndUnreportedWind)
{
    struct Case {
        int dd;
        std::string speed;
        WindMark mark;
        const char* why;
    };
    const Case cases[] = {
        {0, "0", WindMark::Calm, "dd 00 ff 00: calm, a circle around the station"},
        {27, "0", WindMark::Calm, "no speed whatever the direction: calm"},
        {99, "4", WindMark::Variable, "dd 99: variable, no barb"},
        {27, "n.g.", WindMark::None, "speed not reported: nothing"},
        {27, "-", WindMark::None, "speed absent: nothing"},
        {0, "5", WindMark::None, "a blowing wind without direction: nothing"},
        {37, "5", WindMark::None, "a direction beyond 360 deg: nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const WindBarb barb = WindBarbFor(c.dd, c.speed);
        EXPECT_EQ(barb.mark, c.mark);
        EXPECT_TRUE(barb.lines.empty());
        EXPECT_TRUE(barb.flags.empty());
    }
}

TEST(WindBarbFor, StaffPointsWhereTheWindComesFromBarbsClockwise)
{
    // West wind, 10 kn: the staff runs to the left, the barb rises to the north (up) from its end.
    const WindBarb west = WindBarbFor(27, metresPerSecond(10));
    ASSERT_EQ(west.lines.size(), 2u);
    EXPECT_NEAR(west.lines[0].a.x, -kModelCircleRadius, 1e-9);
    EXPECT_LT(west.lines[0].b.x, -20);
    EXPECT_NEAR(west.lines[0].b.y, 0, 1e-9);
    EXPECT_LT(west.lines[1].b.y, -5);
    // North wind: the staff runs up, the barb goes east (right).
    const WindBarb north = WindBarbFor(36, metresPerSecond(10));
    EXPECT_LT(north.lines[0].b.y, -20);
    EXPECT_GT(north.lines[1].b.x, 5);
    // A half barb alone stands one spacing in from the end of the staff.
    const WindBarb half = WindBarbFor(27, metresPerSecond(5));
    ASSERT_EQ(half.lines.size(), 2u);
    EXPECT_GT(half.lines[1].a.x, half.lines[0].b.x);
}

TEST(PressureCode, TenthsOfTheSeaLevelPressureLastThreeDigits)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1013.2", "132"}, {"998.7", "987"}, {"1000", "000"}, {"1030.05", "301"},
        {"-", ""}, {"n.g.", ""}, {"850 (Bergst.)", ""}, {"", ""},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(PressureCode(text), code) << text;
}

TEST(StationModelFor, ValuesAroundTheCircleWhereTheModelPutsThem)
{
    Observation o;
    o.ObsTemp = "12.3";
    o.ObsDewPoint = "-4";
    o.ObsPressure = "1013.2";
    o.ObsTendency = "/ 1.2";
    o.ObsTendencyCode = 2;
    o.ObsWeatherCode = 61;
    o.ObsCloudCoverCode = 4;
    o.ObsWindDirCode = 27;
    o.ObsWindSpeed = metresPerSecond(15);
    const StationModel m = StationModelFor(o, fakeMeasure);
    ASSERT_EQ(m.texts.size(), 4u);
    auto text = [&m](const std::string& t) -> const ModelText& {
        for (const ModelText& x : m.texts)
            if (x.text == t)
                return x;
        static const ModelText none;
        ADD_FAILURE() << "no text " << t;
        return none;
    };
    const ModelText& t = text("12");
    const ModelText& td = text("-4");
    const ModelText& ppp = text("132");
    const ModelText& tendency = text("+12");
    EXPECT_LT(t.topLeft.x + t.size.width, 0);          // temperature upper left
    EXPECT_LT(t.topLeft.y + t.size.height, 0);
    EXPECT_EQ(t.colour, TemperatureColour(12.3));
    EXPECT_LT(td.topLeft.x + td.size.width, 0);        // dew point lower left
    EXPECT_GT(td.topLeft.y, 0);
    EXPECT_GT(ppp.topLeft.x, 0);                       // pressure upper right
    EXPECT_LT(ppp.topLeft.y + ppp.size.height, 0);
    EXPECT_GT(tendency.topLeft.x, 0);                  // tendency right, on the station's row
    EXPECT_LT(tendency.topLeft.y, 0);
    EXPECT_GT(tendency.topLeft.y + tendency.size.height, 0);
    EXPECT_EQ(tendency.colour, (Rgb{0, 0, 255}));
    EXPECT_FALSE(m.tendencySymbol.empty());
    EXPECT_EQ(m.weatherSymbol, 61);                    // present weather left
    EXPECT_LT(m.weatherTopLeft.x + kModelSymbolSize, 0);
    EXPECT_EQ(m.cloudCover, 4);
    EXPECT_DOUBLE_EQ(m.cloudFillSpan, 180);
    EXPECT_EQ(m.wind.fullBarbs, 1);
    EXPECT_EQ(m.wind.halfBarbs, 1);
    // The bounds hold every part.
    for (const ModelText& x : m.texts) {
        EXPECT_LE(m.bounds.left, x.topLeft.x);
        EXPECT_GE(m.bounds.right, x.topLeft.x + x.size.width);
        EXPECT_LE(m.bounds.top, x.topLeft.y);
        EXPECT_GE(m.bounds.bottom, x.topLeft.y + x.size.height);
    }
    for (const Segment& s : m.wind.lines)
        EXPECT_LE(m.bounds.left, std::min(s.a.x, s.b.x));
}

TEST(StationModelFor, UnreportedValuesLeaveTheirPlaceEmpty)
{
    Observation o;
    o.ObsTemp = "-";
    o.ObsDewPoint = "n.g.";
    o.ObsPressure = "850 (Bergst.)";
    o.ObsTendency = "-";
    o.ObsTendencyCode = -1;
    o.ObsWeatherCode = 2;
    o.ObsCloudCoverCode = 9;
    o.ObsWindSpeed = "n.g.";
    const StationModel m = StationModelFor(o, fakeMeasure);
    EXPECT_TRUE(m.texts.empty());
    EXPECT_TRUE(m.tendencySymbol.empty());
    EXPECT_EQ(m.weatherSymbol, 0);
    EXPECT_EQ(m.wind.mark, WindMark::None);
    EXPECT_EQ(m.cloudCover, 9); // the cross in the circle
    EXPECT_EQ(m.cloudLines.size(), 2u);
    EXPECT_EQ(m.bounds, (PixelRect{-kModelCircleRadius, -kModelCircleRadius, kModelCircleRadius, kModelCircleRadius}));
}

TEST(StationModelFor, FromTheValuesOfADecodedReport)
{
    // A row as the decoding run makes it: the model reads the values, not the texts, whose
    // words follow the language ("gleichbleibend" for a steady tendency).
    struct Case {
        const char* report;
        std::vector<std::string> texts;
        int tendency;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"1/10384 11458 72806 10123 21040 40132 52012", {"12", "-4", "132", "+12"}, 2, "rising 1.2 hPa"},
        {"1/10384 11458 72806 10123 40132 54000", {"12", "132", "00"}, 4, "steady: 00, no sign"},
        {"1/10384 11458 72806 1//// 2//// 57///", {}, 7, "slashed: only the symbol"},
        {"1/10384 11458 72806 11005 21010 58005", {"-1", "-1", "-05"}, 8, "below 0, falling"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const Catalog* catalog : {&german(), &english()}) {
            DecodedRow row;
            DecodeSections(SplitReport(c.report), 12, *catalog, row);
            const StationModel m = StationModelFor(row.toObservation(), fakeMeasure);
            std::vector<std::string> texts;
            for (const ModelText& t : m.texts)
                texts.push_back(t.text);
            EXPECT_EQ(texts, c.texts);
            EXPECT_EQ(m.tendencyCode, c.tendency);
        }
    }
}

TEST(TendencyShape, EveryCharacteristicHasItsShapeInTheBox)
{
    for (int a = 0; a <= 8; ++a) {
        const auto shape = TendencyShape(a, 7, 7);
        ASSERT_FALSE(shape.empty()) << a;
        for (const Segment& s : shape) {
            for (const PixelPoint& p : {s.a, s.b}) {
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, 7);
                EXPECT_GE(p.y, 0);
                EXPECT_LE(p.y, 7);
            }
        }
    }
    EXPECT_TRUE(TendencyShape(9, 7, 7).empty());
    EXPECT_TRUE(TendencyShape(-1, 7, 7).empty());
}

} // namespace
