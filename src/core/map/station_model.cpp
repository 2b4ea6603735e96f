#include "core/map/station_model.h"

#include "core/common/text.h"
#include "core/common/numbers.h"
#include "core/map/barb_clearance.h"
#include "core/map/pressure_tendency.h"
#include "core/map/station_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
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
// T, Td and the pressure stand beside the column of the cloud genera, whose pictures are
// drawn almost as wide as their square: half the square and half a pixel off the station.
constexpr double kColumnEdge = kModelSymbolSize / 2.0 + 0.5;
// The pictures keep a margin of two or three pixels inside their square: CH stands on CM
// this much lower than a whole square, W2 beside W1 this much closer.
constexpr double kSymbolStep = kModelSymbolSize - 3.0;
// A speed beyond any real wind is drawn no larger than this: the staff stays short enough.
constexpr double kMaxBarbKnots = 300.0;

const Rgb kDewPointColour{0, 128, 0};

PixelPoint along(const PixelPoint& from, const PixelPoint& dir, double length)
{
    return {from.x + dir.x * length, from.y + dir.y * length};
}

PixelRect rectOf(const PixelPoint& topLeft, double width, double height)
{
    return {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}

void extendBy(PixelRect& bounds, const PixelPoint& p) { bounds.unite({p.x, p.y, p.x, p.y}); }

// A row the decoding made holds values (a decoded report has at least its section-1
// indicators); a row some callers make of texts alone holds none.
bool hasValues(const ReportValues& values)
{
    return std::any_of(values.quantities.begin(), values.quantities.end(),
                       [](const Quantity& q) { return q.present(); });
}

// A number of a row made of texts alone, read from its text; nothing for "-", "n.g." and
// the like.
std::optional<double> numberOfText(const std::string& text)
{
    if (!IsWholeTextNumeric(text))
        return std::nullopt;
    const double v = LeadingNumber(trimBlanks(text));
    return std::fabs(v) < 1e6 ? std::optional<double>(v) : std::nullopt;
}

// Where the model's pictures stand, the square's top-left corner; see the drawing in the header.
PixelPoint placeOf(ModelSymbolSet set, double circleRadius)
{
    const double half = kModelSymbolSize / 2.0;
    switch (set) {
    case ModelSymbolSet::PresentWeather:
    case ModelSymbolSet::PresentWeatherAutomatic:
        return {-circleRadius - kGap - kModelSymbolSize, -half};
    case ModelSymbolSet::PastWeather:
    case ModelSymbolSet::PastWeatherAutomatic:
        // Beside Td's row, clear below the tendency on the station's row.
        return {kColumnEdge, kTextRow - 2.0};
    // A pixel off the circle: the tallest genera (CL 8 and 9, CM 8) reach within two pixels
    // of their square's edge and would otherwise touch its line.
    case ModelSymbolSet::CloudLow:
        return {-half, circleRadius + 1};
    case ModelSymbolSet::CloudMiddle:
        return {-half, -circleRadius - 1 - kModelSymbolSize};
    case ModelSymbolSet::CloudHigh:
        return {-half, -circleRadius - 1 - kModelSymbolSize - kSymbolStep};
    }
    return {};
}

// A code figure of a reported code; -1 for an absent, slashed or otherwise unreported one.
int codeOf(const Quantity& q) { return q.reported() ? q.whole() : -1; }

void addSymbol(StationModel& m, ModelSymbolSet set, int code, PixelPoint topLeft)
{
    if (!HasModelSymbol(set, code))
        return;
    m.symbols.push_back({set, code, topLeft});
    m.bounds.unite(rectOf(topLeft, kModelSymbolSize, kModelSymbolSize));
}

void weatherAndClouds(const ReportValues& v, StationModel& m)
{
    const Quantity& ww = v[Q::PresentWeather];
    const ModelSymbolSet present = CodeTableOf(Q::PresentWeather, ww) == 4680 ? ModelSymbolSet::PresentWeatherAutomatic
                                                                               : ModelSymbolSet::PresentWeather;
    addSymbol(m, present, codeOf(ww), placeOf(present, m.circleRadius));

    // W1 is the more important of the two (code order); W2 only adds what differs from it.
    const Quantity& w1 = v[Q::PastWeather1];
    const Quantity& w2 = v[Q::PastWeather2];
    auto pastSet = [](const Quantity& w, Q q) {
        return CodeTableOf(q, w) == 4531 ? ModelSymbolSet::PastWeatherAutomatic : ModelSymbolSet::PastWeather;
    };
    const ModelSymbolSet set1 = pastSet(w1, Q::PastWeather1);
    const ModelSymbolSet set2 = pastSet(w2, Q::PastWeather2);
    PixelPoint at = placeOf(set1, m.circleRadius);
    const std::size_t before = m.symbols.size();
    addSymbol(m, set1, codeOf(w1), at);
    if (m.symbols.size() > before)
        at.x += kSymbolStep;
    if (!(set2 == set1 && codeOf(w2) == codeOf(w1)))
        addSymbol(m, set2, codeOf(w2), at);

    addSymbol(m, ModelSymbolSet::CloudLow, codeOf(v[Q::CloudTypeLow]), placeOf(ModelSymbolSet::CloudLow, m.circleRadius));
    addSymbol(m, ModelSymbolSet::CloudMiddle, codeOf(v[Q::CloudTypeMiddle]),
              placeOf(ModelSymbolSet::CloudMiddle, m.circleRadius));
    // CH keeps its place above CM's even without a CM: a picture above the circle is CM.
    addSymbol(m, ModelSymbolSet::CloudHigh, codeOf(v[Q::CloudTypeHigh]),
              placeOf(ModelSymbolSet::CloudHigh, m.circleRadius));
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
    const PixelPoint first = barb.lines.front().a;
    barb.extent = {first.x, first.y, first.x, first.y};
    for (const Segment& s : barb.lines) {
        extendBy(barb.extent, s.a);
        extendBy(barb.extent, s.b);
    }
    for (const auto& flag : barb.flags)
        for (const PixelPoint& p : flag)
            extendBy(barb.extent, p);
    return barb;
}

bool HasModelSymbol(ModelSymbolSet set, int code)
{
    switch (set) {
    case ModelSymbolSet::PresentWeather:
        return code >= 4 && code <= 99;
    case ModelSymbolSet::PresentWeatherAutomatic: {
        // Table 4680 leaves many figures unused; 00 to 03 (no significant weather, cloud
        // development) are not plotted, as ww 00 to 03.
        static constexpr int kPlotted[] = {4,  5,  10, 11, 12, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                           33, 34, 35, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56,
                                           57, 58, 60, 61, 62, 63, 64, 65, 66, 67, 68, 70, 71, 72, 73, 74, 75, 76, 77,
                                           78, 80, 81, 82, 83, 84, 85, 86, 87, 89, 90, 91, 92, 93, 94, 95, 96, 99};
        return std::binary_search(std::begin(kPlotted), std::end(kPlotted), code);
    }
    case ModelSymbolSet::PastWeather:
        return code >= 3 && code <= 9; // 0 to 2 are cloud cover, not weather
    case ModelSymbolSet::PastWeatherAutomatic:
    case ModelSymbolSet::CloudLow:
    case ModelSymbolSet::CloudMiddle:
    case ModelSymbolSet::CloudHigh:
        return code >= 1 && code <= 9; // 0: no such weather or clouds
    }
    return false;
}

Rgb ModelSymbolColour(ModelSymbolSet set, int code)
{
    constexpr Rgb red{255, 0, 0};
    constexpr Rgb green{0, 160, 0};
    switch (set) {
    case ModelSymbolSet::PresentWeather:
        return WeatherSymbolColour(code);
    case ModelSymbolSet::PresentWeatherAutomatic:
        // Lightning, freezing precipitation and thunderstorm in the past hour, fog depositing
        // rime, freezing drizzle, rain or precipitation, thunderstorm and tornado.
        if (code == 12 || code == 25 || code == 26 || code == 35 || code == 47 || code == 48
            || (code >= 54 && code <= 56) || (code >= 64 && code <= 66) || code >= 90)
            return red;
        // Precipitation in the past hour and at the station.
        if ((code >= 21 && code <= 24) || (code >= 40 && code <= 89))
            return green;
        return kBlack;
    case ModelSymbolSet::PastWeather:
    case ModelSymbolSet::PastWeatherAutomatic: {
        // Both tables: 9 thunderstorm; 5 to 8 drizzle, rain, snow, showers; 4 fog in 4561,
        // precipitation in 4531.
        const int firstPrecipitation = set == ModelSymbolSet::PastWeather ? 5 : 4;
        return code == 9 ? red : code >= firstPrecipitation && code <= 8 ? green : kBlack;
    }
    case ModelSymbolSet::CloudLow:
    case ModelSymbolSet::CloudMiddle:
    case ModelSymbolSet::CloudHigh:
        break;
    }
    return kBlack;
}

std::string PressureCode(std::string_view pressureText)
{
    if (!IsWholeTextNumeric(pressureText))
        return {};
    return PressureCode(LeadingNumber(trimBlanks(pressureText)));
}

std::string PressureCode(double hPa)
{
    if (!std::isfinite(hPa) || hPa < 0 || hPa > 1e6)
        return {};
    const long long tenths = std::llround(hPa * 10);
    char text[8];
    std::snprintf(text, sizeof text, "%03lld", tenths % 1000);
    return text;
}

StationModel StationModelFor(const Observation& row, const TextMeasure& measure, std::string_view decimalSeparator)
{
    StationModel m;
    const double r = kModelCircleRadius;
    m.circleRadius = r;
    m.bounds = {-r, -r, r, r};
    cloudCover(row.ObsCloudCoverCode, m);
    const ReportValues& v = row.values;
    const bool values = hasValues(v);

    m.wind = values ? WindBarbFor(v) : WindBarbFor(row.ObsWindDirCode, row.ObsWindSpeed);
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

    if (values)
        weatherAndClouds(v, m);
    else
        addSymbol(m, ModelSymbolSet::PresentWeather, row.ObsWeatherCode,
                  placeOf(ModelSymbolSet::PresentWeather, m.circleRadius));

    // The labels in their WMO places first, then each one the barb crosses moved off it.
    struct Label {
        std::vector<ModelText> texts; // the tendency: its change; the others: one text
        bool tendency = false;
        PixelRect box;
    };
    std::vector<Label> labels;
    auto addText = [&](std::string text, Rgb colour, auto place) {
        if (text.empty())
            return;
        const TextExtent size = measure(text);
        const PixelPoint topLeft = place(size);
        labels.push_back({{{std::move(text), colour, topLeft, size}}, false, rectOf(topLeft, size.width, size.height)});
    };
    const std::optional<double> t = values ? v[Q::AirTemperature].value() : numberOfText(row.ObsTemp);
    const std::optional<double> td = values ? v[Q::DewpointTemperature].value() : numberOfText(row.ObsDewPoint);
    if (t)
        addText(FormatWhole(*t), TemperatureColour(*t),
                [&](TextExtent s) { return PixelPoint{-kColumnEdge - s.width, -kTextRow - s.height}; });
    if (td)
        addText(FormatWhole(*td), kDewPointColour, [&](TextExtent s) { return PixelPoint{-kColumnEdge - s.width, kTextRow}; });
    // Only the sea-level pressure: a mountain station's 4a3hhh gives the height of a standard
    // surface, which three pressure digits would misread.
    const std::string pressure = values ? (v[Q::SeaLevelPressure].reported() ? PressureCode(*v[Q::SeaLevelPressure].value())
                                                                             : std::string())
                                        : PressureCode(row.ObsPressure);
    addText(pressure, kBlack, [&](TextExtent s) { return PixelPoint{kColumnEdge, -kTextRow - s.height}; });

    // The tendency: the change, then the picture of the characteristic, on the station's row.
    const TendencyMark tendency = values ? TendencyMarkOf(v, decimalSeparator) : TendencyMark{};
    if (!tendency.empty()) {
        Label label;
        label.tendency = true;
        double x = std::max(r, m.calmRadius) + kGap; // right of the calm circle too
        if (!tendency.change.empty()) {
            const TextExtent size = measure(tendency.change);
            const PixelPoint topLeft{x, -size.height / 2};
            label.texts.push_back({tendency.change, tendency.colour, topLeft, size});
            label.box = rectOf(topLeft, size.width, size.height);
            x += size.width + kTendencySymbolGap;
        }
        if (tendency.characteristic >= 0) {
            m.tendencyCode = tendency.characteristic;
            m.tendencyTopLeft = {x, -kTendencySymbolSize / 2.0};
            const PixelRect square = rectOf(m.tendencyTopLeft, kTendencySymbolSize, kTendencySymbolSize);
            if (label.texts.empty())
                label.box = square;
            else
                label.box.unite(square);
        }
        labels.push_back(std::move(label));
    }

    std::vector<PixelRect> hard{{-r - 1, -r - 1, r + 1, r + 1}};
    if (m.calmRadius > 0)
        hard.push_back({-m.calmRadius - 1, -m.calmRadius - 1, m.calmRadius + 1, m.calmRadius + 1});
    std::vector<PixelRect> soft;
    for (const ModelSymbol& s : m.symbols)
        soft.push_back(rectOf(s.topLeft, kModelSymbolSize, kModelSymbolSize));
    const bool barb = m.wind.mark == WindMark::Barb;
    std::vector<std::size_t> crossed;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (barb && BarbTouches(m.wind, labels[i].box, kBarbClearance))
            crossed.push_back(i);
        else
            hard.push_back(labels[i].box);
    }
    for (const std::size_t i : crossed) {
        Label& label = labels[i];
        const PixelPoint by = ClearShift(label.box, {&m.wind, hard, soft});
        auto move = [&by](PixelPoint& p) { p = {p.x + by.x, p.y + by.y}; };
        for (ModelText& text : label.texts)
            move(text.topLeft);
        if (label.tendency && m.tendencyCode >= 0)
            move(m.tendencyTopLeft);
        label.box = {label.box.left + by.x, label.box.top + by.y, label.box.right + by.x, label.box.bottom + by.y};
        hard.push_back(label.box);
    }
    for (Label& label : labels) {
        m.bounds.unite(label.box);
        for (ModelText& text : label.texts)
            m.texts.push_back(std::move(text));
    }
    return m;
}

} // namespace brisowell
