#include "core/map/station_model.h"

#include "core/common/text.h"
#include "core/decoding/numbers.h"
#include "core/map/station_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace brisowell {
namespace {

constexpr double kKnotsPerMetreSecond = 3600.0 / 1852.0;
constexpr double kStaffLength = 26.0;  // from the station to the outer end
constexpr double kBarbLength = 10.0;
constexpr double kBarbSpacing = 4.0;
constexpr double kPennantBase = 5.0;
constexpr double kGap = 2.0;           // between the circle and the texts
constexpr double kTextRow = 8.0;       // T and pressure end this far above the station, Td starts as far below
// A speed beyond any real wind is drawn no larger than this: the staff stays short enough.
constexpr double kMaxBarbKnots = 300.0;

const Rgb kDewPointColour{0, 128, 0};
const Rgb kRising{0, 0, 255};
const Rgb kFalling{255, 0, 0};

PixelPoint along(const PixelPoint& from, const PixelPoint& dir, double length)
{
    return {from.x + dir.x * length, from.y + dir.y * length};
}

PixelRect rectOf(const PixelPoint& topLeft, double width, double height)
{
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}

void extendBy(PixelRect& bounds, const PixelPoint& p) { bounds.unite({p.x, p.y, p.x, p.y}); }

// The amount of a tendency text ("/ 1.2", "\ 0,4"): the text after the symbol.
std::string_view tendencyAmount(std::string& cleaned, std::string_view stored)
{
    cleaned.clear();
    for (char c : stored) {
        if (c != ' ')
            cleaned.push_back(c == ',' ? '.' : c);
    }
    if (cleaned.empty())
        return {};
    const unsigned char lead = static_cast<unsigned char>(cleaned[0]);
    const std::size_t symbol = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::string_view(cleaned).substr(std::min(symbol, cleaned.size()));
}

// A number of the report: from its values where the row has them, else (a row made of texts
// alone) read from the text; nothing for an absent or unreported one.
std::optional<double> numberOf(const Observation& row, Q q, const std::string& text)
{
    if (row.values[q].present())
        return row.values[q].value();
    if (!IsWholeTextNumeric(text))
        return std::nullopt;
    const double v = LeadingNumber(trimBlanks(text));
    return std::fabs(v) < 1e6 ? std::optional<double>(v) : std::nullopt;
}

void cloudCover(int n, StationModel& m)
{
    const double r = kModelCircleRadius;
    m.cloudCover = n >= 0 && n <= 8 ? n : 9;
    const Segment upper{{0, -r}, {0, 0}};
    const Segment lower{{0, 0}, {0, r}};
    switch (m.cloudCover) {
    case 1:
        m.cloudLines = {upper, lower};
        break;
    case 2:
        m.cloudFillSpan = 90;
        break;
    case 3:
        m.cloudFillSpan = 90;
        m.cloudLines = {lower};
        break;
    case 4:
        m.cloudFillSpan = 180;
        break;
    case 5:
        m.cloudFillSpan = 180;
        m.cloudLines = {{{-r, 0}, {0, 0}}};
        break;
    case 6:
        m.cloudFillSpan = 270;
        break;
    case 7:
        m.cloudFillSpan = 360;
        m.cloudGaps = {upper, lower};
        break;
    case 8:
        m.cloudFillSpan = 360;
        break;
    case 9: {
        const double d = r * std::numbers::sqrt2 / 2;
        m.cloudLines = {{{-d, -d}, {d, d}}, {{-d, d}, {d, -d}}};
        break;
    }
    default:
        break;
    }
}

} // namespace

void PixelRect::unite(const PixelRect& o)
{
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
}

WindBarb WindBarbFor(int dd, std::string_view speedMetresPerSecond)
{
    if (!IsWholeTextNumeric(speedMetresPerSecond))
        return {};
    return WindBarbForKnots(dd, LeadingNumber(trimBlanks(speedMetresPerSecond)) * kKnotsPerMetreSecond);
}

WindBarb WindBarbFor(const ReportValues& values)
{
    const Quantity& speed = values[Q::WindSpeed];
    const Quantity& direction = values[Q::WindDirection];
    if (!speed.reported())
        return {};
    const double knots = speed.unit == Unit::Knot ? speed.tenths / 10.0 : speed.tenths / 10.0 * kKnotsPerMetreSecond;
    int dd = -1;
    if (direction.state == ValueState::Variable)
        dd = 99;
    else if (direction.reported())
        dd = direction.tenths / 100; // tenths of a degree to tens of degrees
    return WindBarbForKnots(dd, knots);
}

WindBarb WindBarbForKnots(int dd, double speed)
{
    WindBarb barb;
    if (!std::isfinite(speed) || speed < 0)
        return barb;
    if (speed == 0) {
        barb.mark = WindMark::Calm;
        return barb;
    }
    if (dd == 99) {
        barb.mark = WindMark::Variable;
        return barb;
    }
    if (dd < 1 || dd > 36)
        return barb; // no direction for a wind that blows
    barb.mark = WindMark::Barb;
    barb.direction = dd * 10;
    barb.knots = std::min(kMaxBarbKnots, 5.0 * std::round(speed / 5.0));
    int rest = static_cast<int>(barb.knots);
    barb.pennants = rest / 50;
    rest %= 50;
    barb.fullBarbs = rest / 10;
    barb.halfBarbs = rest % 10 >= 5 ? 1 : 0;

    // Pixels are counted downward, so north is -y; the direction is where the wind comes from.
    const double angle = dd * 10.0 * std::numbers::pi / 180.0;
    const PixelPoint out{std::sin(angle), -std::cos(angle)};
    const PixelPoint side{-out.y, out.x}; // clockwise of the staff, looking outward
    // Barbs lean outward, 60 degrees from the staff.
    const PixelPoint lean{side.x * 0.866 + out.x * 0.5, side.y * 0.866 + out.y * 0.5};
    const double needed =
        barb.pennants * (kPennantBase + 1) + (barb.fullBarbs + barb.halfBarbs) * kBarbSpacing + kModelCircleRadius + 4;
    const double length = std::max(kStaffLength, needed);
    const PixelPoint origin{0, 0};
    barb.lines.push_back({along(origin, out, kModelCircleRadius), along(origin, out, length)});
    double at = length;
    for (int i = 0; i < barb.pennants; ++i) {
        const PixelPoint outer = along(origin, out, at);
        const PixelPoint inner = along(origin, out, at - kPennantBase);
        barb.flags.push_back({outer, along(outer, side, kBarbLength), inner});
        at -= kPennantBase + 1;
    }
    for (int i = 0; i < barb.fullBarbs; ++i) {
        const PixelPoint root = along(origin, out, at);
        barb.lines.push_back({root, along(root, lean, kBarbLength)});
        at -= kBarbSpacing;
    }
    if (barb.halfBarbs) {
        // A half barb alone stands one spacing in from the end, so it is not read as a full one.
        if (barb.pennants == 0 && barb.fullBarbs == 0)
            at -= kBarbSpacing;
        const PixelPoint root = along(origin, out, at);
        barb.lines.push_back({root, along(root, lean, kBarbLength / 2)});
    }
    return barb;
}

std::string PressureCode(std::string_view pressureText)
{
    if (!IsWholeTextNumeric(pressureText))
        return {};
    const double hPa = LeadingNumber(trimBlanks(pressureText));
    if (!std::isfinite(hPa) || hPa < 0 || hPa > 1e6)
        return {};
    const long long tenths = std::llround(hPa * 10);
    char text[8];
    std::snprintf(text, sizeof text, "%03lld", tenths % 1000);
    return text;
}

std::vector<Segment> TendencyShape(int a, double width, double height)
{
    static const std::vector<std::vector<PixelPoint>> kShapes = {
        {{0, 1}, {0.5, 0}, {1, 0.5}},  // 0 rising, then falling
        {{0, 1}, {0.5, 0}, {1, 0}},    // 1 rising, then steady
        {{0, 1}, {1, 0}},              // 2 rising
        {{0, 1}, {0.45, 1}, {1, 0}},   // 3 falling or steady, then rising
        {{0, 0.5}, {1, 0.5}},          // 4 steady
        {{0, 0}, {0.5, 1}, {1, 0.5}},  // 5 falling, then rising
        {{0, 0}, {0.5, 1}, {1, 1}},    // 6 falling, then steady
        {{0, 0}, {1, 1}},              // 7 falling
        {{0, 0}, {0.45, 0}, {1, 1}},   // 8 steady or rising, then falling
    };
    std::vector<Segment> shape;
    if (a < 0 || a > 8)
        return shape;
    const auto& points = kShapes[static_cast<std::size_t>(a)];
    for (std::size_t i = 1; i < points.size(); ++i)
        shape.push_back({{points[i - 1].x * width, points[i - 1].y * height}, {points[i].x * width, points[i].y * height}});
    return shape;
}

StationModel StationModelFor(const Observation& row, const TextMeasure& measure)
{
    StationModel m;
    const double r = kModelCircleRadius;
    m.circleRadius = r;
    m.bounds = {-r, -r, r, r};
    cloudCover(row.ObsCloudCoverCode, m);

    // The values where the row has them; a row made of texts alone (older callers) by its text.
    m.wind = row.values[Q::WindSpeed].present() ? WindBarbFor(row.values)
                                                : WindBarbFor(row.ObsWindDirCode, row.ObsWindSpeed);
    if (m.wind.mark == WindMark::Calm) {
        m.calmRadius = r + 3;
        m.bounds.unite({-m.calmRadius, -m.calmRadius, m.calmRadius, m.calmRadius});
    }
    for (const Segment& s : m.wind.lines) {
        extendBy(m.bounds, s.a);
        extendBy(m.bounds, s.b);
    }
    for (const auto& flag : m.wind.flags) {
        for (const PixelPoint& p : flag)
            extendBy(m.bounds, p);
    }

    auto addText = [&](std::string text, Rgb colour, auto place) {
        if (text.empty())
            return;
        const TextExtent size = measure(text);
        const PixelPoint topLeft = place(size);
        m.bounds.unite(rectOf(topLeft, size.width, size.height));
        m.texts.push_back({std::move(text), colour, topLeft, size});
    };
    const double leftEdge = -r - kGap;
    if (const auto t = numberOf(row, Q::AirTemperature, row.ObsTemp))
        addText(FormatWhole(*t), TemperatureColour(*t),
                [&](TextExtent s) { return PixelPoint{leftEdge - s.width, -kTextRow - s.height}; });
    if (const auto td = numberOf(row, Q::DewpointTemperature, row.ObsDewPoint))
        addText(FormatWhole(*td), kDewPointColour, [&](TextExtent s) { return PixelPoint{leftEdge - s.width, kTextRow}; });
    addText(PressureCode(row.ObsPressure), kBlack,
            [&](TextExtent s) { return PixelPoint{r + kGap, -kTextRow - s.height}; });

    const bool tendencyValues = row.values[Q::TendencyCharacteristic].present();
    const int a = tendencyValues ? row.values[Q::TendencyCharacteristic].whole() : row.ObsTendencyCode;
    if (a >= 0 && a <= 8) {
        m.tendencyColour = a < 4 ? kRising : a > 4 ? kFalling : kBlack;
        std::optional<double> change;
        if (tendencyValues) {
            change = row.values[Q::PressureChange3h].value();
        } else {
            std::string cleaned;
            const std::string_view amount = tendencyAmount(cleaned, row.ObsTendency);
            if (!amount.empty() && IsWholeTextNumeric(amount))
                change = LeadingNumber(amount);
        }
        double x = r + kGap;
        if (change) {
            const double hPa = std::fabs(*change);
            if (hPa < 1e6) {
                const long long tenths = std::llround(hPa * 10);
                char digits[24];
                std::snprintf(digits, sizeof digits, "%s%02lld", a < 4 ? "+" : a > 4 ? "-" : "", tenths);
                addText(digits, m.tendencyColour, [&](TextExtent s) { return PixelPoint{x, -s.height / 2}; });
                x += m.texts.back().size.width + 1;
            }
        }
        m.tendencyCode = a;
        m.tendencyTopLeft = {x, -kTendencyBox / 2};
        for (Segment s : TendencyShape(a, kTendencyBox, kTendencyBox)) {
            s.a = {s.a.x + x, s.a.y - kTendencyBox / 2};
            s.b = {s.b.x + x, s.b.y - kTendencyBox / 2};
            m.tendencySymbol.push_back(s);
        }
        m.bounds.unite({x, -kTendencyBox / 2, x + kTendencyBox, kTendencyBox / 2});
    }

    const int ww = row.ObsWeatherCode;
    if (ww >= 4 && ww <= 99) {
        m.weatherSymbol = ww;
        m.weatherTopLeft = {leftEdge - kModelSymbolSize, -kModelSymbolSize / 2.0};
        m.bounds.unite(rectOf(m.weatherTopLeft, kModelSymbolSize, kModelSymbolSize));
    }
    return m;
}

} // namespace brisowell
