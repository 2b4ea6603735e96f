// The station model's labels stay off its wind barb whichever way the wind blows.
#include "../decoding/catalogs.h"
#include "core/decoding/report_decoder.h"
#include "core/decoding/bulletin_reader.h"
#include "core/map/barb_clearance.h"
#include "core/map/station_model.h"
#include "core/map/station_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace brisowell;
using brisowell::testing::english;

namespace {

// About the label font's size: five pixels a character, eleven high.
TextExtent measure(std::string_view text)
{
    double characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    return {5.0 * characters, 11.0};
}

Observation decoded(const std::string& report)
{
    DecodedRow row;
    DecodeSections(SplitReport(report), 12, english(), row);
    return row.toObservation();
}

// Every label of the model as a box: the texts and the tendency's picture.
std::vector<std::pair<std::string, PixelRect>> labelBoxes(const StationModel& m)
{
    std::vector<std::pair<std::string, PixelRect>> boxes;
    for (const ModelText& t : m.texts)
        boxes.push_back({t.text, {t.topLeft.x, t.topLeft.y, t.topLeft.x + t.size.width, t.topLeft.y + t.size.height}});
    if (m.tendencyCode >= 0) {
        const PixelPoint p = m.tendencyTopLeft;
        boxes.push_back({"tendency symbol", {p.x, p.y, p.x + kTendencySymbolSize, p.y + kTendencySymbolSize}});
    }
    return boxes;
}

// Points along every line of the barb and over every pennant, a quarter pixel apart: a check
// of its own, apart from the geometry the layout uses.
std::vector<PixelPoint> barbPoints(const WindBarb& barb)
{
    std::vector<PixelPoint> points;
    for (const Segment& s : barb.lines) {
        const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        const int steps = static_cast<int>(std::ceil(length * 4));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps ? static_cast<double>(i) / steps : 0.0;
            points.push_back({s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t});
        }
    }
    for (const auto& f : barb.flags) {
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; i + j <= 20; ++j) {
                const double u = i / 20.0;
                const double v = j / 20.0;
                points.push_back({f[0].x + (f[1].x - f[0].x) * u + (f[2].x - f[0].x) * v,
                                  f[0].y + (f[1].y - f[0].y) * u + (f[2].y - f[0].y) * v});
            }
    }
    return points;
}

bool near(const PixelPoint& p, const PixelRect& r, double by)
{
    return p.x > r.left - by && p.x < r.right + by && p.y > r.top - by && p.y < r.bottom + by;
}

bool crossedBy(const std::vector<PixelPoint>& barb, const PixelRect& box, double by)
{
    for (const PixelPoint& p : barb)
        if (near(p, box, by))
            return true;
    return false;
}

// A full report: T -12.3, Td -15.0, pressure 1013.2, falling 12.3 hPa, rain, its past weather
// and the three cloud genera; the wind as given, in knots.
std::string fullReport(int dd, int knots)
{
    char wind[32];
    if (knots >= 100)
        std::snprintf(wind, sizeof wind, "8%02d99 00%03d", dd, knots);
    else
        std::snprintf(wind, sizeof wind, "8%02d%02d", dd, knots);
    return std::string("4/10384 11458 ") + wind + " 11123 21150 40132 57123 76162 85462";
}

TEST(BarbTouches, TheStaffBarbsAndPennantsWithTheirClearance)
{
    const WindBarb east = WindBarbForKnots(9, 10);   // staff along y = 0 from x 4.5 to 26, barb below its end
    const WindBarb staff = WindBarbForKnots(9, 2);   // the staff alone
    const WindBarb pennant = WindBarbForKnots(9, 50); // a filled triangle below the staff's end
    ASSERT_EQ(pennant.flags.size(), 1u);
    const auto& f = pennant.flags[0];
    const PixelPoint centre{(f[0].x + f[1].x + f[2].x) / 3, (f[0].y + f[1].y + f[2].y) / 3};
    struct Case {
        const WindBarb& barb;
        PixelRect rect;
        bool touches;
        const char* why;
    };
    const Case cases[] = {
        {east, {8, -12, 20, -3}, false, "above the staff, clear by more than the clearance"},
        {east, {8, -12, 20, -1}, true, "a pixel above the staff: within the clearance"},
        {east, {8, -12, 20, 2}, true, "crossed by the staff"},
        {staff, {28, -6, 40, 6}, false, "beyond the staff's end by two pixels"},
        {staff, {27, -6, 40, 6}, true, "beyond the staff's end by one pixel"},
        {east, {28, -6, 40, 6}, true, "the barb at the end leans outward, beyond the staff"},
        {east, {-20, -6, -6, 6}, false, "on the other side of the station"},
        {east, {-40, -40, 60, 60}, true, "around the whole barb"},
        {pennant, {centre.x - 0.5, centre.y - 0.5, centre.x + 0.5, centre.y + 0.5}, true,
         "wholly inside a pennant, touching none of its edges"},
        {WindBarbForKnots(99, 10), {-40, -40, 60, 60}, false, "a variable wind draws no barb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarbTouches(c.barb, c.rect, kBarbClearance), c.touches) << c.why;
}

// Every direction of the compass at speeds from a half barb to two pennants: no label of the
// model lies on the barb, on the circle or on another label, and a label the barb leaves
// alone keeps its WMO place.
TEST(StationModelFor, NoLabelOverTheBarbInAnyDirection)
{
    // A variable wind draws no barb and no calm circle: every label in its WMO place.
    const StationModel variable = StationModelFor(decoded(fullReport(99, 5)), measure, ".");
    ASSERT_EQ(variable.wind.mark, WindMark::Variable);
    const auto homes = labelBoxes(variable);
    ASSERT_EQ(homes.size(), 5u); // T, Td, pressure, tendency change and its picture
    constexpr std::size_t kTendency = 3;
    ASSERT_EQ(homes[kTendency].first, "\u221212.3 hPa");
    const double r = kModelCircleRadius;
    const PixelRect circle{-r, -r, r, r};
    for (const int knots : {5, 15, 25, 35, 65, 115}) {
        for (int dd = 1; dd <= 36; ++dd) {
            SCOPED_TRACE(std::to_string(dd * 10) + " deg, " + std::to_string(knots) + " kn");
            const StationModel m = StationModelFor(decoded(fullReport(dd, knots)), measure, ".");
            ASSERT_EQ(m.wind.mark, WindMark::Barb);
            const auto boxes = labelBoxes(m);
            ASSERT_EQ(boxes.size(), homes.size());
            const std::vector<PixelPoint> barb = barbPoints(m.wind);
            // The tendency's change and picture are one label: both move when the barb crosses either.
            auto crossedAtHome = [&](std::size_t i) {
                if (i >= kTendency)
                    return crossedBy(barb, homes[kTendency].second, 1.5) || crossedBy(barb, homes[kTendency + 1].second, 1.5);
                return crossedBy(barb, homes[i].second, 1.5);
            };
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const auto& [name, box] = boxes[i];
                EXPECT_FALSE(crossedBy(barb, box, 1.0)) << name << " lies on the barb";
                EXPECT_FALSE(box.overlaps(circle)) << name << " lies on the circle";
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(box.overlaps(boxes[j].second)) << name << " lies on " << boxes[j].first;
                if (!crossedAtHome(i)) {
                    EXPECT_EQ(box, homes[i].second) << name << " moved though the barb leaves its place free";
                }
                EXPECT_LE(std::fabs(box.left - homes[i].second.left), kLabelReach) << name;
                EXPECT_LE(std::fabs(box.top - homes[i].second.top), kLabelReach) << name;
                PixelRect united = m.bounds;
                united.unite(box);
                EXPECT_EQ(united, m.bounds) << name << " outside the bounds the declutter reads";
            }
        }
    }
}

// The tendency's change and its picture move together: an easterly wind used to run through both.
TEST(StationModelFor, TheTendencyMovesAsOnePiece)
{
    const StationModel variable = StationModelFor(decoded(fullReport(99, 5)), measure, ".");
    const StationModel east = StationModelFor(decoded(fullReport(9, 15)), measure, ".");
    auto tendencyText = [](const StationModel& m) {
        for (const ModelText& t : m.texts)
            if (t.text == "\u221212.3 hPa")
                return t.topLeft;
        ADD_FAILURE() << "no tendency";
        return PixelPoint{};
    };
    const PixelPoint shiftText{tendencyText(east).x - tendencyText(variable).x,
                               tendencyText(east).y - tendencyText(variable).y};
    const PixelPoint shiftPicture{east.tendencyTopLeft.x - variable.tendencyTopLeft.x,
                                  east.tendencyTopLeft.y - variable.tendencyTopLeft.y};
    EXPECT_NE(shiftText, (PixelPoint{0, 0}));
    EXPECT_EQ(shiftText, shiftPicture);

    // A calm wind's circle is wider than the station's: the tendency starts right of it.
    const StationModel calm = StationModelFor(decoded(fullReport(0, 0)), measure, ".");
    ASSERT_EQ(calm.wind.mark, WindMark::Calm);
    EXPECT_GT(tendencyText(calm).x, calm.calmRadius);
}

} // namespace
