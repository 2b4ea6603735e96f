/*
 * Checks how a station's wind, values and pictures become the drawing around its circle.
 * WindBarbFor turns direction and speed into pennants, barbs and lines, and StationModelFor joins
 * that with texts, symbols and the cloud cover and encloses them in bounds. Positions are relative
 * to the centre of the circle with y growing downward, so negative x is left and negative y is up.
 * Some tests fill an Observation with texts by hand, others decode a report through SplitReport,
 * DecodeSections and toObservation; the two paths have different rules, since a row with decoded
 * values is not read from its texts. PressureCode and HasModelSymbol are checked by themselves at
 * their limits.
 */
#include "../decoding/catalogs.h"
#include "core/decoding/report_decoder.h"
#include "core/map/station_model.h"
#include "core/map/station_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;
using brisowell::testing::german;

namespace {

// Labels 6 pixels a character and 10 high, so every position can be worked out by hand.
TextExtent modelMeasure(std::string_view text) { return {6.0 * static_cast<double>(text.size()), 10.0}; }

// A knot is 1852 metres in 3600 seconds, so 10 kn become "5.144444". The result is text because
// the overload of WindBarbFor that takes a direction figure reads the speed as a row holds it. Six
// decimals are far finer than the 5 kn steps of the barbs.
std::string metresPerSecond(double knots) { return std::to_string(knots * 1852.0 / 3600.0); }

// The speed is rounded to the nearest 5 kn and then split from the largest mark down: pennants of
// 50, full barbs of 10, a half barb of 5. 65 kn give one of each. At most one half barb can
// remain, as two would be a full one.
TEST(WindBarbFor, PennantsFullAndHalfBarbsFromTheSpeedInKnots)
{
    struct Case {
        double knots;
        int pennants, full, half;
        const char* why;
    };
    // 12.4 and 12.6 lie on either side of 12.5, the border between 10 and 15. At 2 kn the count is
    // zero for every mark, yet the wind still blows: the mark stays Barb and the staff is drawn,
    // unlike in a calm.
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
        // Direction 27 stands for 270 degrees. Any valid direction would do, since the counts
        // depend on the speed alone.
        const WindBarb barb = WindBarbFor(27, metresPerSecond(c.knots));
        EXPECT_EQ(barb.mark, WindMark::Barb);
        EXPECT_EQ(barb.pennants, c.pennants);
        EXPECT_EQ(barb.fullBarbs, c.full);
        EXPECT_EQ(barb.halfBarbs, c.half);
        // The staff and one line per barb; a filled triangle per pennant.
        EXPECT_EQ(barb.lines.size(), static_cast<std::size_t>(1 + c.full + c.half));
        // Pennants are kept apart from the lines because they are filled areas; counting them
        // among the lines would draw them as strokes.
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
        // The unit indicator of the wind: 1 means metres per second, 3 and 4 mean knots. The same
        // two figures ff stand for different speeds depending on it.
        int iw;
        int pennants, full, half;
        const char* why;
    };
    // In 72755 the 7 is the cloud cover, 27 the direction and 55 the speed. An ff of 99 with a
    // following group 00fff takes the speed from that group, here 105. 26 m/s are 50.5 kn, which
    // round to 50 and give a single pennant.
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
        // This overload takes the decoded values, so a speed sent in knots reaches the barbs
        // without a detour through a rounded text in m/s.
        const WindBarb barb = WindBarbFor(values);
        EXPECT_EQ(barb.mark, WindMark::Barb);
        // The barb holds degrees, while the report sends tens of degrees: 27 becomes 270.
        EXPECT_EQ(barb.direction, 270);
        EXPECT_EQ(barb.pennants, c.pennants);
        EXPECT_EQ(barb.fullBarbs, c.full);
        EXPECT_EQ(barb.halfBarbs, c.half);
    }
    // The group 70000 has direction 00 and speed 00, a reported calm. It must stay apart from the
    // missing speed below, which draws nothing at all.
    ReportValues calm;
    DecodeReportValues("10384 11458 70000 10123", "", 1, 12, calm);
    EXPECT_EQ(WindBarbFor(calm).mark, WindMark::Calm);
    // The direction 27 is reported but the speed is slashed. A direction alone gives no staff,
    // since that would look like a very light wind.
    ReportValues slashed;
    DecodeReportValues("10384 11458 727// 10123", "", 1, 12, slashed);
    EXPECT_EQ(WindBarbFor(slashed).mark, WindMark::None);
}

// A speed of zero decides first, so direction 27 with speed 0 is calm. With a blowing wind the
// direction decides: 99 is variable, and 0 or 37 gives no mark because no staff could be pointed.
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
        // Without the mark Barb there is no geometry, so whoever draws the lines and flags draws
        // nothing for calm, variable or missing wind.
        EXPECT_TRUE(barb.lines.empty());
        EXPECT_TRUE(barb.flags.empty());
    }
}

TEST(WindBarbFor, StaffPointsWhereTheWindComesFromBarbsClockwise)
{
    // West wind, 10 kn: the staff runs to the left, the barb rises to the north (up) from its end.
    const WindBarb west = WindBarbFor(27, metresPerSecond(10));
    ASSERT_EQ(west.lines.size(), 2u);
    // The staff starts on the edge of the circle and not in its centre, so it does not cross the
    // cloud cover drawn inside.
    EXPECT_NEAR(west.lines[0].a.x, -kModelCircleRadius, 1e-9);
    EXPECT_LT(west.lines[0].b.x, -20);
    EXPECT_NEAR(west.lines[0].b.y, 0, 1e-9);
    // Up is negative y, so the tip of the barb lies north of a staff that points west: clockwise,
    // seen from the station.
    EXPECT_LT(west.lines[1].b.y, -5);
    // North wind: the staff runs up, the barb goes east (right).
    const WindBarb north = WindBarbFor(36, metresPerSecond(10));
    // The same turn for another direction: the staff points north and the barb east. A barb placed
    // by a fixed offset instead of a rotation would pass one of the two directions and fail here.
    EXPECT_LT(north.lines[0].b.y, -20);
    EXPECT_GT(north.lines[1].b.x, 5);
    // A half barb alone stands one spacing in from the end of the staff.
    const WindBarb half = WindBarbFor(27, metresPerSecond(5));
    ASSERT_EQ(half.lines.size(), 2u);
    // The staff runs to the left, so a larger x is nearer the station. The gap at the end of the
    // staff keeps a lone half barb from being taken for a full one.
    EXPECT_GT(half.lines[1].a.x, half.lines[0].b.x);
}

// The pressure is taken in tenths and its last three digits kept: 1013.2 is 10132 and gives 132.
// Zeros at the front stay, so 1000 gives "000", and 1030.05 is 10300.5 tenths and rounds up to
// 301. A text with anything after the number, such as the height of a mountain station, gives no
// digits, since 850 there is not a pressure at sea level.
TEST(PressureCode, TenthsOfTheSeaLevelPressureLastThreeDigits)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1013.2", "132"}, {"998.7", "987"}, {"1000", "000"}, {"1030.05", "301"},
        {"-", ""}, {"n.g.", ""}, {"850 (Bergst.)", ""}, {"", ""},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(PressureCode(text), code) << text;
}

// The row is filled by hand and has no decoded values, so the model has to read the texts and code
// fields. This is the counterpart of the tests that start from a report.
TEST(StationModelFor, ValuesAroundTheCircleWhereTheModelPutsThem)
{
    Observation o;
    o.ObsTemp = "12.3";
    o.ObsDewPoint = "-4";
    o.ObsPressure = "1013.2";
    o.ObsTendency = "/ 1.2"; // a text is no value: a row of texts alone draws no tendency
    o.ObsTendencyCode = 2;
    o.ObsWeatherCode = 61;
    o.ObsCloudCoverCode = 4;
    o.ObsWindDirCode = 27;
    o.ObsWindSpeed = metresPerSecond(15);
    const StationModel m = StationModelFor(o, modelMeasure);
    // Temperature, dew point and pressure. The text of the tendency adds no fourth entry.
    ASSERT_EQ(m.texts.size(), 3u);
    // Returns a reference, so a miss needs an object that outlives the call; the static empty text
    // serves for that. ADD_FAILURE marks the test as failed without leaving it, and the remaining
    // checks still run.
    auto text = [&m](const std::string& t) -> const ModelText& {
        for (const ModelText& x : m.texts)
            if (x.text == t)
                return x;
        static const ModelText none;
        ADD_FAILURE() << "no text " << t;
        return none;
    };
    // Temperatures are written in whole degrees, so 12.3 is found under "12".
    const ModelText& t = text("12");
    const ModelText& td = text("-4");
    const ModelText& ppp = text("132");
    // The left edge plus the width is the right edge, and it has to be below zero: the whole text
    // lies left of the centre, not just its corner. The line after does the same for the lower
    // edge.
    EXPECT_LT(t.topLeft.x + t.size.width, 0);          // temperature upper left
    EXPECT_LT(t.topLeft.y + t.size.height, 0);
    EXPECT_EQ(t.colour, TemperatureColour(12.3));
    EXPECT_LT(td.topLeft.x + td.size.width, 0);        // dew point lower left
    EXPECT_GT(td.topLeft.y, 0);
    EXPECT_GT(ppp.topLeft.x, 0);                       // pressure upper right
    EXPECT_LT(ppp.topLeft.y + ppp.size.height, 0);
    // -1 means no tendency. The row has tendency code 2, but without decoded values it is not
    // drawn.
    EXPECT_EQ(m.tendencyCode, -1);
    ASSERT_EQ(m.symbols.size(), 1u);                   // present weather left
    // The position is copied from the result itself, so this compares the set and the code alone.
    // The next line checks the place.
    EXPECT_EQ(m.symbols[0], (ModelSymbol{ModelSymbolSet::PresentWeather, 61, m.symbols[0].topLeft}));
    EXPECT_LT(m.symbols[0].topLeft.x + kModelSymbolSize, 0);
    EXPECT_EQ(m.cloudCover, 4);
    // An eighth of the sky is 45 degrees of the circle, so 4 eighths fill 4 * 45 = 180.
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
    // The wind comes from the west, so the staff reaches out to the left, and that is the side it
    // could break through. Both ends are compared, since a segment may run in either direction.
    for (const Segment& s : m.wind.lines)
        EXPECT_LE(m.bounds.left, std::min(s.a.x, s.b.x));
}

// Each field holds one form of missing: absent, not reported, a height instead of a pressure, or a
// code without a picture. The mark None for the wind also keeps it from looking like a calm.
TEST(StationModelFor, UnreportedValuesLeaveTheirPlaceEmpty)
{
    Observation o;
    o.ObsTemp = "-";
    o.ObsDewPoint = "n.g.";
    o.ObsPressure = "850 (Bergst.)";
    o.ObsTendency = "-";
    o.ObsTendencyCode = -1;
    // ww 0 to 3 describe changes of the sky and have no picture in the model, so the symbols stay
    // empty although a code is present.
    o.ObsWeatherCode = 2;
    o.ObsCloudCoverCode = 9;
    o.ObsWindSpeed = "n.g.";
    const StationModel m = StationModelFor(o, modelMeasure);
    EXPECT_TRUE(m.texts.empty());
    EXPECT_EQ(m.tendencyCode, -1);
    EXPECT_TRUE(m.symbols.empty());
    EXPECT_EQ(m.wind.mark, WindMark::None);
    EXPECT_EQ(m.cloudCover, 9); // the cross in the circle
    EXPECT_EQ(m.cloudLines.size(), 2u);
    // The bounds shrink to the square around the circle and not to nothing, so a station without
    // any value still takes up room. The cross lies within it.
    EXPECT_EQ(m.bounds, (PixelRect{-kModelCircleRadius, -kModelCircleRadius, kModelCircleRadius, kModelCircleRadius}));
}

TEST(StationModelFor, FromTheValuesOfADecodedReport)
{
    // A row as the decoding run makes it: the model reads the values, not the texts, whose
    // words follow the language ("gleichbleibend" for a steady tendency). The tendency's change
    // takes the language's decimal separator.
    struct Case {
        const char* report;
        // In the order temperature, dew point, pressure, change. A missing value leaves no blank
        // entry, so the later ones move up.
        std::vector<std::string> texts; // in English; German writes the change with a comma
        int tendency;
        const char* why;
    };
    // The figures come from the groups: 52012 is characteristic 2 with 1.2 hPa, 11005 is -0.5
    // degrees and is written "-1", and 40132 is 1013.2, as the group leaves out the thousand. The
    // change carries the minus sign U+2212, while the temperatures use a plain hyphen, so the two
    // must not be compared with the same character.
    const std::vector<Case> cases = {
        {"1/10384 11458 72806 10123 21040 40132 52012", {"12", "-4", "132", "+1.2 hPa"}, 2, "rising 1.2 hPa"},
        {"1/10384 11458 72806 10123 40132 54000", {"12", "132", "0.0 hPa"}, 4, "steady: no sign"},
        {"1/10384 11458 72806 1//// 2//// 57///", {}, 7, "slashed: only the symbol"},
        {"1/10384 11458 72806 11005 21010 58005", {"-1", "-1", "\u22120.5 hPa"}, 8, "below 0, falling"},
        {"1/10384 11458 72806 10123 49987", {"12", "987"}, -1, "998.7 hPa: the last three digits of its tenths"},
        {"1/10384 11458 72806 10123 48456", {"12"}, -1, "mountain station: a height of 850 hPa, no digits"},
        {"1/10384 11458 72806 10123 4////", {"12"}, -1, "slashed pressure: no digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both languages decode the same report. Codes and digits have to agree between them; the
        // one permitted difference is the decimal separator of the change.
        for (const Catalog* catalog : {&german(), &english()}) {
            DecodedRow row;
            DecodeSections(SplitReport(c.report), 12, *catalog, row);
            const StationModel m =
                StationModelFor(row.toObservation(), modelMeasure, catalog->exporting.decimalSeparator);
            std::vector<std::string> texts;
            for (const ModelText& t : m.texts)
                texts.push_back(t.text);
            // Copied because the table is const and the German pass rewrites the separator. Every
            // point may be replaced, since temperatures and pressure digits contain none.
            std::vector<std::string> expected = c.texts;
            if (catalog == &german())
                for (std::string& t : expected)
                    std::replace(t.begin(), t.end(), '.', ',');
            EXPECT_EQ(texts, expected);
            EXPECT_EQ(m.tendencyCode, c.tendency);
        }
    }
}

// A decoded report's row, as the decoding run makes it.
Observation decoded(const char* report)
{
    DecodedRow row;
    DecodeSections(SplitReport(report), 12, english(), row);
    return row.toObservation();
}

// A model symbol stores just its corner. All the pictures are squares of the same size, so that
// one constant completes the box.
PixelRect boxOf(const ModelSymbol& s)
{
    return {s.topLeft.x, s.topLeft.y, s.topLeft.x + kModelSymbolSize, s.topLeft.y + kModelSymbolSize};
}

// The pointer leads into the symbols of the model, so the model has to outlive it; don't pass a
// temporary. It gives the first match, which is why the test with two past weather pictures
// collects those in a loop of its own.
const ModelSymbol* findSymbol(const StationModel& m, ModelSymbolSet set)
{
    for (const ModelSymbol& s : m.symbols)
        if (s.set == set)
            return &s;
    return nullptr;
}

TEST(StationModelFor, WeatherAndCloudPicturesFromTheValuesByTheirCodeTable)
{
    // Each case: the pictures drawn, in the order the model lists them (present weather,
    // past weather, CL, CM, CH). ix 7 makes an automatic station, whose groups 7 are read
    // with tables 4680 and 4531.
    using S = ModelSymbolSet;
    struct Case {
        const char* report;
        std::vector<std::pair<S, int>> symbols;
        const char* why;
    };
    // In 76162 the figures are ww 61, W1 6 and W2 2; in 85462 they are the amount 5, then CL 4, CM
    // 6 and CH 2. Changing 11458 to 17458 sets ix to 7, and the same group 7 is read with the
    // automatic tables. There the 2 is a weather of its own and gets a picture, while on a manned
    // station it is cloud cover and gets none.
    const std::vector<Case> cases = {
        {"1/10384 11458 72806 76162 85462", {{S::PresentWeather, 61}, {S::PastWeather, 6}, {S::CloudLow, 4},
                                             {S::CloudMiddle, 6}, {S::CloudHigh, 2}},
         "manned: ww and W1, W2 2 (cloud cover) not plotted, the three genera"},
        {"1/10384 17458 72806 76162 85462", {{S::PresentWeatherAutomatic, 61}, {S::PastWeatherAutomatic, 6},
                                             {S::PastWeatherAutomatic, 2}, {S::CloudLow, 4}, {S::CloudMiddle, 6},
                                             {S::CloudHigh, 2}},
         "automatic: wawa and Wa1 Wa2; Wa 2 (blowing phenomena) is plotted"},
        {"1/10384 11458 72806 79593", {{S::PresentWeather, 95}, {S::PastWeather, 9}, {S::PastWeather, 3}},
         "W2 differs from W1: both"},
        {"1/10384 11458 72806 70066", {{S::PastWeather, 6}}, "W2 as W1: once; ww 00 not plotted"},
        {"1/10384 11458 72806 70322", {}, "ww 03, W 2: nothing to plot"},
        {"1/10384 17458 72806 70000 80000", {}, "wawa 00, Wa 0, CL CM CH 0: no weather, no such clouds"},
        {"1/10384 17458 72806 70610", {{S::PastWeatherAutomatic, 1}}, "wawa 06 is an unused figure of 4680"},
        {"1/10384 11458 72806 7//// 8////", {}, "slashed groups 7 and 8"},
        {"1/10384 11458 72806 7//6/ 85/0/", {{S::PastWeather, 6}}, "one figure of each group reported"},
        {"1/10384 11458 72806 10123", {}, "no groups 7 and 8"},
        {"1/10384 11458 72806 8100/", {}, "CL 0 and CM 0: nothing, CH slashed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const StationModel m = StationModelFor(decoded(c.report), modelMeasure);
        std::vector<std::pair<S, int>> drawn;
        for (const ModelSymbol& s : m.symbols)
            drawn.emplace_back(s.set, s.code);
        EXPECT_EQ(drawn, c.symbols);
        for (const ModelSymbol& s : m.symbols) {
            // Uniting a rectangle with one it already contains leaves it unchanged, so equality
            // with the bounds proves that the picture lies inside.
            PixelRect united = m.bounds;
            united.unite(boxOf(s));
            EXPECT_EQ(united, m.bounds) << "the bounds hold every picture, as the declutter needs";
        }
    }
}

TEST(StationModelFor, PicturesInTheirPlacesAroundTheCircle)
{
    // Every element of the model at once; modelMeasure makes each text 10 pixels high.
    const StationModel m =
        StationModelFor(decoded("1/10384 11458 72806 10123 21040 40132 52012 79593 85462"), modelMeasure);
    // The edge of the circle on each axis: "below the circle" means a top of at least r, "above" a
    // bottom of at most -r.
    const double r = kModelCircleRadius;
    const ModelSymbol* ww = findSymbol(m, ModelSymbolSet::PresentWeather);
    const ModelSymbol* cl = findSymbol(m, ModelSymbolSet::CloudLow);
    const ModelSymbol* cm = findSymbol(m, ModelSymbolSet::CloudMiddle);
    const ModelSymbol* ch = findSymbol(m, ModelSymbolSet::CloudHigh);
    // The pointers are dereferenced for the boxes further down, so a missing picture has to end
    // the test here.
    ASSERT_TRUE(ww && cl && cm && ch);
    std::vector<PixelRect> past;
    for (const ModelSymbol& s : m.symbols)
        if (s.set == ModelSymbolSet::PastWeather)
            past.push_back(boxOf(s));
    // W1 and W2 share a set and are told apart by their order in the list, W1 first. The checks
    // index both.
    ASSERT_EQ(past.size(), 2u);
    auto centreX = [](const PixelRect& b) { return (b.left + b.right) / 2; };
    // Gives back a box by value, an empty one when the text is missing. The test has then already
    // failed, and the checks after it merely compare against zeros.
    auto text = [&m](const std::string& t) {
        for (const ModelText& x : m.texts)
            if (x.text == t)
                return PixelRect{x.topLeft.x, x.topLeft.y, x.topLeft.x + x.size.width, x.topLeft.y + x.size.height};
        ADD_FAILURE() << "no text " << t;
        return PixelRect{};
    };
    struct Check {
        bool holds;
        const char* why;
    };
    const PixelRect wwBox = boxOf(*ww), clBox = boxOf(*cl), cmBox = boxOf(*cm), chBox = boxOf(*ch);
    const PixelRect t = text("12"), td = text("-4"), ppp = text("132"), tendency = text("+1.2 hPa");
    // All conditions are worked out while the table is built, so every box has to exist before it.
    // The vertical checks read against the eye, as y grows downward: a smaller top is higher up.
    const Check checks[] = {
        {wwBox.right <= -r, "present weather left of the circle"},
        {wwBox.top < 0 && wwBox.bottom > 0, "present weather on the station's row"},
        {clBox.top >= r && centreX(clBox) == 0, "CL below the circle, on the station's column"},
        {cmBox.bottom <= -r && centreX(cmBox) == 0, "CM above the circle, on the station's column"},
        {chBox.bottom < cmBox.bottom && chBox.top < cmBox.top && centreX(chBox) == 0, "CH above CM"},
        {chBox.bottom >= cmBox.top, "CH stands on CM, no gap between the genera"},
        {t.right <= cmBox.left && td.right <= clBox.left, "T and Td beside the column of the genera"},
        {ppp.left >= cmBox.right, "the pressure right of CM"},
        {past[0].left >= clBox.right && past[0].left >= r, "W1 lower right, beside CL"},
        {past[0].top >= tendency.bottom && past[0].top >= r, "W1 below the tendency"},
        {past[0].top < td.bottom && past[0].bottom > td.top, "W1 on Td's row"},
        {past[1].left > past[0].left && past[1].top == past[0].top, "W2 right of W1"},
    };
    // EXPECT instead of ASSERT, so one run names every place that is wrong. Moving one part of the
    // model often pushes several neighbours.
    for (const Check& c : checks)
        EXPECT_TRUE(c.holds) << c.why;
    for (const ModelSymbol& s : m.symbols) {
        PixelRect united = m.bounds;
        united.unite(boxOf(s));
        EXPECT_EQ(united, m.bounds);
    }
}

TEST(StationModelFor, ChKeepsItsPlaceWithoutCm)
{
    // A picture just above the circle reads as CM; CH alone stays where CH stands.
    const StationModel alone = StationModelFor(decoded("1/10384 11458 72806 80003"), modelMeasure);
    const StationModel both = StationModelFor(decoded("1/10384 11458 72806 80023"), modelMeasure);
    const ModelSymbol* chAlone = findSymbol(alone, ModelSymbolSet::CloudHigh);
    const ModelSymbol* chBoth = findSymbol(both, ModelSymbolSet::CloudHigh);
    ASSERT_TRUE(chAlone && chBoth);
    EXPECT_EQ(chAlone->topLeft, chBoth->topLeft);
}

TEST(StationModelFor, ARowWithValuesIsNotReadFromItsTexts)
{
    // The texts follow the language and the table's wording; a number is never read back out
    // of them when the row has values, even where a text and its value disagree.
    Observation row = decoded("1/10384 11458 72806 48456");
    // Set after decoding, so the texts now claim values the report did not send. It has a height
    // instead of a pressure, and no groups for temperature, dew point or weather.
    row.ObsPressure = "1013.2";
    row.ObsTemp = "12.3";
    row.ObsDewPoint = "-4";
    row.ObsWeatherCode = 61;
    const StationModel m = StationModelFor(row, modelMeasure);
    // Had the model fallen back on the texts for each missing value, "12", "-4" and "132" would
    // appear here. The choice between values and texts is made for the whole row.
    EXPECT_TRUE(m.texts.empty());
    // The code 61 was set by hand too and is passed over in the same way, although it is a number
    // and not a text.
    EXPECT_TRUE(m.symbols.empty());
}

TEST(HasModelSymbol, FiguresWithoutAPictureOrWithoutMeaningDrawNothing)
{
    using S = ModelSymbolSet;
    struct Case {
        S set;
        int code;
        bool plotted;
        const char* why;
    };
    // The same figure can differ between tables: 3 is drawn as past weather but not as present
    // weather, and 2 as past weather is dropped on a manned station. Zero means nothing to show in
    // the cloud and automatic tables. The last two cases lie outside the tables on either side; -1
    // is the code for a value not reported and has to be refused rather than used as an index.
    const Case cases[] = {
        {S::PresentWeather, 3, false, "ww 00-03: changes of the sky, not plotted"},
        {S::PresentWeather, 4, true, "ww 04 smoke"},
        {S::PresentWeatherAutomatic, 0, false, "wawa 00: no significant weather"},
        {S::PresentWeatherAutomatic, 4, true, "wawa 04 haze"},
        {S::PresentWeatherAutomatic, 13, false, "wawa 13: unused figure"},
        {S::PresentWeatherAutomatic, 88, false, "wawa 88: unused figure"},
        {S::PresentWeatherAutomatic, 99, true, "wawa 99 tornado"},
        {S::PastWeather, 2, false, "W 0-2 are cloud cover"},
        {S::PastWeather, 3, true, "W 3 blowing snow or dust"},
        {S::PastWeatherAutomatic, 0, false, "Wa 0: no significant weather"},
        {S::PastWeatherAutomatic, 1, true, "Wa 1: visibility reduced"},
        {S::CloudLow, 0, false, "CL 0: no low clouds"},
        {S::CloudHigh, 9, true, "CH 9 cirrocumulus"},
        {S::CloudMiddle, 10, false, "beyond the table"},
        {S::CloudLow, -1, false, "not reported"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasModelSymbol(c.set, c.code), c.plotted) << c.why;
}

} // namespace
