// The map drawing on images: coastline, projection, pen mix, station plots and symbols.
#include "render/map_surface.h"
#include "render/map_symbols.h"
#include "core/map/coastline.h"
#include "core/presentation/catalog.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace brisowell;
using brisowell::render::MapSurface;
using brisowell::render::MapSymbols;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
constexpr int kWidth = 540; // the full view's 27 degrees: 20 pixels a degree
constexpr int kHeight = 400;

QRgb rgb(const Rgb& c) { return qRgb(c.red, c.green, c.blue); }

// A station of its own: every call gives a new station number, so no row supersedes another.
Observation station(double lon, double lat)
{
    static int number = 10000;
    Observation o;
    o.ObsStationNo = std::to_string(++number);
    o.ObsLon = lon;
    o.ObsLat = lat;
    return o;
}

ObservationTable tableOf(std::vector<Observation> rows)
{
    ObservationTable t;
    t.rows = std::move(rows);
    t.ObsCount = static_cast<std::int32_t>(t.rows.size());
    return t;
}

// A coastline file in a folder of its own.
class CoastFile {
public:
    explicit CoastFile(const std::string& text) { write(text); }
    void write(const std::string& text, std::chrono::seconds age = std::chrono::seconds(0))
    {
        std::ofstream(path(), std::ios::binary) << text;
        std::filesystem::last_write_time(path(), std::filesystem::file_time_type::clock::now() - age);
    }
    std::string path() const { return m_dir.filePath("europe.bln").toStdString(); }

private:
    QTemporaryDir m_dir;
};

// A horizontal polyline at a latitude across the whole full view, with a kind code.
std::string horizontalLine(double lat, int kind = 0)
{
    return std::to_string(2) + "," + std::to_string(kind) + "\n-7," + std::to_string(lat) + "\n20,"
           + std::to_string(lat) + "\n";
}

QImage draw(const std::string& coastline, const ObservationTable& table = {}, MapElement element = MapElement::None,
            QSize size = QSize(kWidth, kHeight), const MapView& view = kFullView)
{
    const CoastFile file("# test\n0,0,0,0\n" + coastline);
    MapSurface surface;
    surface.setSize(size);
    surface.setView(view);
    surface.MapDraw(file.path(), table, element, MapElementText(element));
    return surface.image();
}

std::set<QRgb> coloursIn(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

// The bounding box of every pixel that is not white.
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) != kWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool isWhite(const QImage& image) { return inkBox(image, image.rect()).isNull(); }

// A dashed line: the ink lies on exactly the line's row or column and reaches to within one
// dash period (six pixels) of both its ends.
::testing::AssertionResult isDashedLine(const QRect& ink, const QRect& line)
{
    constexpr int period = 6;
    const bool horizontal = line.height() == 1;
    const bool across = horizontal ? ink.top() == line.top() && ink.bottom() == line.top()
                                   : ink.left() == line.left() && ink.right() == line.left();
    const int inkStart = horizontal ? ink.left() : ink.top();
    const int inkEnd = horizontal ? ink.right() : ink.bottom();
    const int start = horizontal ? line.left() : line.top();
    const int end = horizontal ? line.right() : line.bottom();
    if (!ink.isNull() && across && inkStart >= start && inkStart < start + period && inkEnd <= end
        && inkEnd > end - period)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                         << ink.height() << " is not the line " << line.x() << "," << line.y()
                                         << " " << line.width() << "x" << line.height();
}

// ---------------------------------------------------------------------------------------------
// Coastline and projection

TEST(MapSurfaceCoastline, KindColourByLastDigitDashedOnWhite)
{
    const std::vector<std::pair<int, QRgb>> cases = {
        {1, qRgb(180, 180, 255)}, {11, qRgb(180, 180, 255)}, {21, qRgb(180, 180, 255)}, {-1, qRgb(180, 180, 255)},
        {2, qRgb(130, 100, 150)}, {12, qRgb(130, 100, 150)}, {9, qRgb(150, 150, 150)}, {19, qRgb(150, 150, 150)},
        {0, qRgb(0, 0, 0)},       {3, qRgb(0, 0, 0)},       {10, qRgb(0, 0, 0)},
    };
    for (const auto& [kind, colour] : cases) {
        SCOPED_TRACE(kind);
        const QImage image = draw(horizontalLine(50, kind));
        // Only the row of 50 deg N has ink, in the kind's colour, with gaps between the dashes.
        EXPECT_TRUE(isDashedLine(inkBox(image, image.rect()), QRect(0, 200, kWidth, 1)));
        EXPECT_EQ(coloursIn(image, QRect(0, 200, kWidth, 1)), (std::set<QRgb>{colour, kWhite}));
    }
}

TEST(MapSurfaceCoastline, CornersAndCentreOfTheFullView)
{
    // Lines through 6.5 E and 50 N meet in the centre; the diagonal starts in the top-left corner.
    const QImage cross = draw("2,0\n6.5,60\n6.5,40\n" + horizontalLine(50));
    EXPECT_TRUE(isDashedLine(inkBox(cross, QRect(0, 0, kWidth, 199)), QRect(270, 0, 1, 199)));
    EXPECT_TRUE(isDashedLine(inkBox(cross, QRect(0, 0, 269, kHeight)), QRect(0, 200, 269, 1)));
    const QImage diagonal = draw("2,0\n-7,60\n20,40\n");
    EXPECT_EQ(diagonal.pixel(0, 0) | 0xff000000u, qRgb(0, 0, 0));
    EXPECT_EQ(inkBox(diagonal, diagonal.rect()).topLeft(), QPoint(0, 0));
    EXPECT_GE(inkBox(diagonal, diagonal.rect()).bottomRight().x(), kWidth - 6);
}

TEST(MapSurfaceCoastline, WiderSurfaceShowsMoreLongitudeWithoutStretching)
{
    // 1080 x 400 keeps 20 pixels a degree: the view -7 ... 20 E sits in the middle, 270 to 810.
    const std::string lines = "2,0\n6.5,60\n6.5,40\n" + horizontalLine(45);
    const QImage wide = draw(lines, {}, MapElement::None, QSize(2 * kWidth, kHeight));
    EXPECT_TRUE(isDashedLine(inkBox(wide, QRect(0, 0, 2 * kWidth, 299)), QRect(540, 0, 1, 299)));
    EXPECT_TRUE(isDashedLine(inkBox(wide, QRect(0, 0, 539, kHeight)), QRect(270, 300, 269, 1)));
    // Without proportions the view fills the surface and stretches.
    const CoastFile file("#\n0,0,0,0\n" + lines);
    MapSurface stretched;
    stretched.setProportional(false);
    stretched.setSize(QSize(2 * kWidth, kHeight));
    stretched.MapDraw(file.path(), {}, MapElement::None, "");
    EXPECT_TRUE(isDashedLine(inkBox(stretched.image(), QRect(0, 0, 539, kHeight)), QRect(0, 300, 539, 1)));
}

TEST(MapSurfaceCoastline, SegmentDrawnTwiceVanishes)
{
    EXPECT_TRUE(isWhite(draw(horizontalLine(50, 1) + horizontalLine(50, 1))));
    EXPECT_FALSE(isWhite(draw(horizontalLine(50, 1) + horizontalLine(50, 2))));
}

TEST(MapSurfaceCoastline, ClippedAtTheEdgeAndNothingFromOutside)
{
    EXPECT_TRUE(isWhite(draw("1,0\n6.5,50\n")));                       // a single point: no segment
    EXPECT_TRUE(isWhite(draw("3,0\n25,50\n30,55\n25,58\n")));          // wholly east of the view
    EXPECT_TRUE(isWhite(draw("2,0\n-20,30\n40,30\n")));                // wholly south of the view
    const QImage across = draw("2,0\n10,50\n40,50\n");                  // runs out to the east
    EXPECT_TRUE(isDashedLine(inkBox(across, across.rect()), QRect(340, 200, kWidth - 340, 1)));
}

TEST(MapSurfaceCoastline, ZoomedViewShowsItsPart)
{
    // View 5 E ... 13 E, 52 N ... 48 N on 800 x 400: 100 pixels a degree.
    const QImage image = draw(horizontalLine(50) + "2,0\n8,60\n8,40\n", {}, MapElement::None, QSize(800, 400),
                              MapView{5, 52, 13, 48});
    EXPECT_TRUE(isDashedLine(inkBox(image, QRect(0, 0, 800, 199)), QRect(300, 0, 1, 199)));
    EXPECT_TRUE(isDashedLine(inkBox(image, QRect(0, 0, 299, 400)), QRect(0, 200, 299, 1)));
}

TEST(MapSurfaceCoastline, FileChangedOnDiskIsDrawnAtTheNextRedraw)
{
    CoastFile file("#\n0,0,0,0\n" + horizontalLine(50));
    MapSurface surface;
    surface.setSize(QSize(kWidth, kHeight));
    surface.MapDraw(file.path(), {}, MapElement::None, "");
    EXPECT_EQ(inkBox(surface.image(), surface.image().rect()).top(), 200);
    file.write("#\n0,0,0,0\n" + horizontalLine(45), std::chrono::seconds(30)); // same size, other time
    surface.MapDraw(file.path(), {}, MapElement::None, "");
    EXPECT_TRUE(isDashedLine(inkBox(surface.image(), surface.image().rect()), QRect(0, 300, kWidth, 1)));
}

TEST(MapSurfaceCoastline, DamagedOrMissingFileStillDrawsTheStations)
{
    Observation o = station(6.5, 50);
    o.ObsTemp = "12.3";
    const ObservationTable table = tableOf({o});
    for (const char* name : {"only_comment_lines.bln", "non_numeric_field.bln", "ends_inside_polyline.bln",
                             "no_such_file.bln"}) {
        SCOPED_TRACE(name);
        MapSurface surface;
        surface.setSize(QSize(kWidth, kHeight));
        const auto fault =
            surface.MapDraw(std::string(BRISOWELL_FIXTURES) + "/map/" + name, table, MapElement::Temperature, "Temp.");
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->description, "");
        EXPECT_EQ(coloursIn(surface.image(), QRect(250, 190, 40, 20)).count(qRgb(150, 0, 0)), 1u);
    }
}

// Redraws reuse the parsed file and the coastline image; the result must be the picture a
// first drawing gives.
TEST(MapSurfaceCoastline, RepeatedRedrawsGiveTheSamePictureAsAFreshOne)
{
    const CoastFile file(std::string("#\n0,0,0,0\n") + horizontalLine(50, 1) + "3,2\n0,45\n10,55\n15,42\n");
    Observation o = station(8, 50);
    o.ObsTemp = "-4";
    o.ObsWindSpeed = "7.6";
    const ObservationTable table = tableOf({o});
    auto fresh = [&](QSize size, MapElement element) {
        MapSurface s;
        s.setSize(size);
        s.MapDraw(file.path(), table, element, MapElementText(element));
        s.MapDraw(file.path(), table, element, MapElementText(element));
        return s.image();
    };
    MapSurface surface;
    surface.setSize(QSize(kWidth, kHeight));
    surface.MapDraw(file.path(), table, MapElement::Temperature, "Temp.");
    for (const auto& [size, element] : std::vector<std::pair<QSize, MapElement>>{
             {{kWidth, kHeight}, MapElement::Temperature}, {{600, 300}, MapElement::Temperature},
             {{600, 300}, MapElement::Wind}, {{kWidth, kHeight}, MapElement::Temperature}}) {
        surface.setSize(size);
        surface.MapDraw(file.path(), table, element, MapElementText(element));
        EXPECT_EQ(surface.image(), fresh(size, element));
    }
}

// ---------------------------------------------------------------------------------------------
// Title and station plots

TEST(MapSurfaceStations, TitleIsGreyAndTakesTheLabelSizeAfterTheFirstPlots)
{
    ObservationTable table = tableOf({station(8, 50)});
    table.ObsDateTime = DateTime::FromParts(2008, 12, 1, 12, 0, 0);
    const CoastFile file("#\n0,0,0,0\n");
    MapSurface surface;
    surface.setSize(QSize(kWidth, kHeight));
    const double ownSize = surface.fontPoints();
    surface.MapDraw(file.path(), table, MapElement::Wind, "Wind");
    const QRect firstTitle = inkBox(surface.image(), QRect(0, 0, kWidth, 40));
    EXPECT_EQ(surface.fontPoints(), kLabelFontPoints);
    surface.MapDraw(file.path(), table, MapElement::Wind, "Wind");
    const QRect title = inkBox(surface.image(), QRect(0, 0, kWidth, 40));
    EXPECT_TRUE(coloursIn(surface.image(), title).count(qRgb(100, 100, 100)));
    EXPECT_LE(title.left(), 2);
    EXPECT_LE(title.top(), 4);
    if (ownSize > kLabelFontPoints) {
        EXPECT_LT(title.width(), firstTitle.width());
    }

    // Without any station with coordinates the font stays the surface's own.
    MapSurface empty;
    empty.setSize(QSize(kWidth, kHeight));
    empty.MapDraw(file.path(), tableOf({station(-999, -999)}), MapElement::Wind, "Wind");
    EXPECT_EQ(empty.fontPoints(), ownSize);
}

TEST(MapSurfaceStations, LabelsAreCentredOnTheStationInTheirColour)
{
    struct Case {
        MapElement element;
        std::string value;
        QRgb colour;
    };
    const std::vector<Case> cases = {
        {MapElement::Temperature, "12.3", qRgb(150, 0, 0)},
        {MapElement::Temperature, "-4", qRgb(0, 0, 121)},
        {MapElement::Temperature, "40", qRgb(255, 0, 0)},
        {MapElement::Temperature, "-30", qRgb(0, 0, 255)},
        {MapElement::Gust, "14", qRgb(0, 0, 0)},
        {MapElement::Wind, "7.6", qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MapElementText(c.element)) + " " + c.value);
        Observation o = station(6.5, 50); // the centre: pixel 270, 200
        o.ObsTemp = o.ObsTendency = o.ObsGust = o.ObsWindSpeed = c.value;
        const QImage image = draw("", tableOf({o}), c.element);
        const QRect ink = inkBox(image, QRect(0, 40, kWidth, kHeight - 40));
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.center().x(), 270, 2);
        EXPECT_NEAR(ink.center().y(), 200, 3);
        EXPECT_TRUE(coloursIn(image, ink).count(c.colour));
    }
}

// The tendency: its change in the language's separator and the picture of its characteristic
// right of it, both in the colour of the direction, the pair centred on the station.
TEST(MapSurfaceStations, TendencyChangeAndPictureCentredOnTheStation)
{
    Catalog german;
    CatalogLoadForLanguage(german, "de", BuildSettings{});
    struct Case {
        int a;
        std::int32_t tenths;
        QRgb colour;
    };
    for (const Case& c : {Case{2, 12, qRgb(0, 0, 255)}, Case{7, -4, qRgb(255, 0, 0)}}) {
        SCOPED_TRACE(c.a);
        Observation o = station(6.5, 50); // the centre: pixel 270, 200
        o.values[Q::TendencyCharacteristic] = {c.a * 10, ValueState::Reported, Unit::Code, 0};
        o.values[Q::PressureChange3h] = {c.tenths, ValueState::Reported, Unit::Hectopascal, 0};
        const CoastFile file("# test\n0,0,0,0\n");
        MapSurface surface;
        surface.setSize(QSize(kWidth, kHeight));
        render::MapOptions options;
        options.element = MapElement::Tendency;
        options.catalog = &german;
        surface.MapDraw(file.path(), tableOf({o}), options);
        const QImage& image = surface.image();
        const QRect ink = inkBox(image, QRect(0, 40, kWidth, kHeight - 40));
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.center().x(), 270, 2);
        EXPECT_NEAR(ink.center().y(), 200, 3);
        ASSERT_EQ(surface.plots().size(), 1u);
        const StationPlot& plot = surface.plots()[0];
        EXPECT_EQ(plot.content.label, c.tenths > 0 ? "+1,2 hPa" : "\u22120,4 hPa");
        // The picture right of the change, in the same colour.
        const QRect picture(static_cast<int>(std::floor(plot.symbolTopLeft.x + 0.5)),
                            static_cast<int>(std::floor(plot.symbolTopLeft.y + 0.5)), kTendencySymbolSize,
                            kTendencySymbolSize);
        EXPECT_GT(picture.left(), 270);
        EXPECT_TRUE(coloursIn(image, picture).count(c.colour));
        EXPECT_TRUE(coloursIn(image, QRect(ink.left(), ink.top(), picture.left() - ink.left(), ink.height())).count(c.colour));
    }
}

// Labels are rasterised once per text and stamped; the result must be what writing each
// label with the painter gives, also where a label runs over the edge.
TEST(MapSurfaceStations, StampedLabelsLookAsIfWrittenOneByOne)
{
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSizeF(kLabelFontPoints);
    const std::vector<std::pair<GeoPoint, std::string>> stations = {
        {{6.5, 50}, "12.3"}, {{-7.0, 47}, "-4.0"}, {{20.0, 45}, "38.5"}, {{0.03, 40.0}, "0.0"}, {{10, 48.05}, "-27.5"}};
    std::vector<Observation> rows;
    QImage expected(kWidth, kHeight, QImage::Format_RGB32);
    expected.fill(kWhite);
    QPainter p(&expected);
    p.setFont(font);
    const QFontMetricsF metrics(font, &expected);
    const MapProjection projection(kFullView, kWidth, kHeight);
    for (const auto& [at, text] : stations) {
        Observation o = station(at.lon, at.lat);
        o.ObsTemp = text;
        rows.push_back(o);
        const PixelPoint centre = projection.toPixel(at);
        const QString label = QString::fromStdString(text);
        const double left = std::floor(centre.x - metrics.horizontalAdvance(label) / 2 + 0.5);
        const double top = std::floor(centre.y - metrics.height() / 2 + 0.5);
        p.setPen(rgb(StationContent(o, MapElement::Temperature).colour));
        p.drawText(QPointF(left, top + metrics.ascent()), label);
    }
    p.end();
    const QImage drawn = draw("", tableOf(rows), MapElement::Temperature);
    EXPECT_EQ(drawn.copy(0, 40, kWidth, kHeight - 40), expected.copy(0, 40, kWidth, kHeight - 40));
}

TEST(MapSurfaceStations, AbsentOrNotReportedValuesAndWeatherWithoutPictureLeaveNoTrace)
{
    // "-": the group is absent; "n.g.": its value is slashed. Neither is drawn as a 0.
    for (const std::string value : {"-", "n.g."}) {
        Observation o = station(6.5, 50);
        o.ObsTemp = o.ObsHumidity = o.ObsPressure = o.ObsTendency = o.ObsWindSpeed = o.ObsGust = value;
        o.ObsTendencyCode = -1;
        o.ObsWeatherCode = 0;
        o.ObsCloudCoverCode = 9;
        for (int e = static_cast<int>(MapElement::None); e <= static_cast<int>(MapElement::Weather); ++e) {
            const auto element = static_cast<MapElement>(e);
            const QImage image = draw("", tableOf({o}), element);
            EXPECT_TRUE(inkBox(image, QRect(0, 40, kWidth, kHeight - 40)).isNull())
                << MapElementText(element) << " " << value;
        }
    }
}

TEST(MapSurfaceStations, LabelOfAStationJustOutsideTheViewShowsAtTheEdge)
{
    Observation o = station(20.01, 50);
    o.ObsTemp = "12.3";
    const QImage image = draw("", tableOf({o}), MapElement::Temperature);
    const QRect ink = inkBox(image, QRect(0, 40, kWidth, kHeight - 40));
    ASSERT_FALSE(ink.isNull());
    EXPECT_EQ(ink.right(), kWidth - 1);
}

// Symbols are combined "destination AND source": wherever the picture is white the map stays,
// elsewhere each pixel is the map's AND the picture's. The picture's top-left corner lies half
// the size of "00" in the label font left of and above the station.
TEST(MapSurfaceStations, SymbolsArePaintedDestinationAndSource)
{
    const std::string coast = horizontalLine(50, 1) + "2,2\n6.6,60\n6.6,40\n";
    QFont labelFont = QGuiApplication::font();
    labelFont.setStyleStrategy(QFont::NoAntialias);
    labelFont.setPointSizeF(kLabelFontPoints);
    const QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetricsF zeros(labelFont, &device);
    const QPoint corner(static_cast<int>(std::floor(270 - zeros.horizontalAdvance("00") / 2 + 0.5)),
                        static_cast<int>(std::floor(200 - zeros.height() / 2 + 0.5)));
    struct Case {
        int ww;
        int n;
        PlotSymbol symbol;
    };
    const std::vector<Case> cases = {
        {61, 8, {SymbolSet::Weather, 61}},
        {95, 8, {SymbolSet::Weather, 95}},
        {2, 5, {SymbolSet::CloudCover, 5}},
        {4, 8, {SymbolSet::Weather, 4}},
    };
    const QImage map = draw(coast);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ww);
        Observation o = station(6.5, 50);
        o.ObsWeatherCode = static_cast<std::uint8_t>(c.ww);
        o.ObsCloudCoverCode = static_cast<std::uint8_t>(c.n);
        const QImage plotted = draw(coast, tableOf({o}), MapElement::Weather);
        const QImage& picture = MapSymbols::instance().picture(c.symbol);
        ASSERT_EQ(picture.size(), QSize(kSymbolSize, kSymbolSize));
        const QRect box(corner, picture.size());
        int mismatches = 0;
        for (int y = 40; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const QRgb before = map.pixel(x, y) | 0xff000000u;
                const QRgb expected = box.contains(x, y) ? before & (picture.pixel(QPoint(x, y) - corner) | 0xff000000u)
                                                         : before;
                mismatches += (plotted.pixel(x, y) | 0xff000000u) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_TRUE(coloursIn(plotted, box).count(
            rgb(c.symbol.set == SymbolSet::CloudCover ? kCloudCoverColour : WeatherSymbolColour(c.ww))));
    }
}

TEST(MapSurfaceRubberBand, DrawnTwiceIsGoneAgain)
{
    const CoastFile file("#\n0,0,0,0\n" + horizontalLine(50, 1));
    MapSurface surface;
    surface.setSize(QSize(kWidth, kHeight));
    surface.MapDraw(file.path(), {}, MapElement::None, "");
    const QImage map = surface.image();
    surface.drawRubberBand({5, 52.3}, {13, 48});
    const QImage band = surface.image();
    EXPECT_NE(band, map);
    // Grey on white, the band's corners at 5 E 52.3 N (pixel 240, 154) and 13 E 48 N (400, 240).
    EXPECT_EQ(inkBox(band, QRect(0, 0, kWidth, 199)).topLeft(), QPoint(240, 154));
    EXPECT_EQ(coloursIn(band, QRect(240, 154, 161, 1)), (std::set<QRgb>{qRgb(100, 100, 100), kWhite}));
    surface.drawRubberBand({5, 52.3}, {13, 48});
    EXPECT_EQ(surface.image(), map);
}

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------
// Station model, decluttering, legend

QImage drawWith(const ObservationTable& table, const render::MapOptions& options, MapSurface* keep = nullptr)
{
    const CoastFile file("# test\n0,0,0,0\n");
    MapSurface own;
    MapSurface& surface = keep ? *keep : own;
    surface.setSize(QSize(kWidth, kHeight));
    surface.MapDraw(file.path(), table, options);
    return surface.image();
}

Catalog germanCatalog()
{
    Catalog c;
    CatalogLoadForLanguage(c, "de", BuildSettings{});
    return c;
}

TEST(MapSurfaceStationModel, CircleBarbAndValuesAroundTheStation)
{
    Observation o = station(6.5, 50); // the centre: pixel 270, 200
    o.ObsTemp = "12.3";
    o.ObsDewPoint = "-4";
    o.ObsPressure = "1013.2";
    o.ObsCloudCoverCode = 8;
    o.ObsWindDirCode = 27; // west: the staff runs to the left
    o.ObsWindSpeed = "5";  // about 10 kn
    render::MapOptions options;
    options.element = MapElement::StationModel;
    const QImage image = drawWith(tableOf({o}), options);
    auto black = [](QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; };
    EXPECT_TRUE(black(image.pixel(270, 200)));                               // N 8: the filled circle
    int staff = 0;
    for (int x = 245; x < 264; ++x)
        staff += black(image.pixel(x, 200)) ? 1 : 0;
    EXPECT_GE(staff, 15);                                                     // the staff, west of the circle
    EXPECT_TRUE(coloursIn(image, QRect(230, 180, 40, 20)).count(rgb(TemperatureColour(12.3)))); // T upper left
    EXPECT_TRUE(coloursIn(image, QRect(230, 205, 40, 20)).count(qRgb(0, 128, 0)));               // Td lower left
    EXPECT_FALSE(inkBox(image, QRect(273, 180, 40, 14)).isNull());                               // PPP upper right
}

TEST(MapSurfaceStationModel, DeclutteredPlotsDoNotOverlapAndTheSettingIsOffByDefault)
{
    std::vector<Observation> rows;
    for (int i = 0; i < 200; ++i) {
        Observation o = station(4 + (i % 20) * 0.3, 47 + (i / 20) * 0.3);
        o.ObsTemp = "12.3";
        o.ObsPressure = "1013.2";
        o.ObsWindDirCode = 27;
        o.ObsWindSpeed = "5";
        rows.push_back(o);
    }
    const ObservationTable table = tableOf(rows);
    render::MapOptions options;
    options.element = MapElement::StationModel;
    EXPECT_FALSE(options.declutter);
    MapSurface surface;
    drawWith(table, options, &surface);
    EXPECT_EQ(surface.plots().size(), rows.size());
    options.declutter = true;
    drawWith(table, options, &surface);
    const auto& kept = surface.plots();
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), rows.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = i + 1; j < kept.size(); ++j)
            ASSERT_FALSE(kept[i].bounds.overlaps(kept[j].bounds));
}

// Every element has its legend in the bottom-left corner when asked: the colours of its labels,
// the pictures the map shows; nothing there without it.
TEST(MapSurfaceLegend, ShownForEveryElementWhenAsked)
{
    const Catalog catalog = germanCatalog();
    // Two stations on the right half, clear of the legend's corner: rising and falling, rain
    // and a thunderstorm.
    std::vector<Observation> rows;
    for (const auto& [lon, a, ww] : {std::tuple{14.0, 2, 61}, std::tuple{17.0, 7, 95}}) {
        Observation o = station(lon, 50);
        o.values[Q::AirTemperature] = {0, ValueState::Reported, Unit::DegreeCelsius, 0};
        o.values[Q::TendencyCharacteristic] = {a * 10, ValueState::Reported, Unit::Code, 0};
        o.values[Q::PressureChange3h] = {a < 4 ? 12 : -12, ValueState::Reported, Unit::Hectopascal, 0};
        o.values[Q::PresentWeather] = {ww * 10, ValueState::Reported, Unit::Code, 4677};
        o.ObsWeatherCode = static_cast<std::uint8_t>(ww);
        rows.push_back(o);
    }
    const ObservationTable table = tableOf(rows);
    const QRect corner(0, kHeight / 3, kWidth / 2, kHeight - kHeight / 3);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = rgb(WeatherSymbolColour(61));
    struct Case {
        MapElement element;
        bool legend;
        std::set<QRgb> colours; // that must be in the corner
        const char* why;
    };
    const Case cases[] = {
        {MapElement::Temperature, true, {blue, red}, "the colour scale from -30 to 40 deg C"},
        {MapElement::Temperature, false, {}, "switched off: the corner stays white"},
        {MapElement::MaximumTemperature, true, {blue, red}, "the same scale"},
        {MapElement::Tendency, true, {blue, red}, "the rising and the falling picture shown"},
        {MapElement::StationModel, true, {blue, red}, "the model's tendencies"},
        {MapElement::Weather, true, {green, red}, "rain and thunderstorm, as on the map"},
        {MapElement::Wind, true, {qRgb(0, 0, 0)}, "the unit of the numbers"},
        {MapElement::Humidity, true, {qRgb(0, 0, 0)}, "the unit of the numbers"},
        {MapElement::Precipitation, true, {rgb(kPrecipitationColour)}, "written in the labels' green"},
        {MapElement::SnowDepth, true, {rgb(kSnowColour)}, "written in the labels' blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        render::MapOptions options;
        options.element = c.element;
        options.legend = c.legend;
        options.catalog = &catalog;
        const QImage image = drawWith(table, options);
        const std::set<QRgb> found = coloursIn(image, corner);
        for (QRgb colour : c.colours)
            EXPECT_TRUE(found.count(colour)) << std::hex << colour;
        EXPECT_EQ(found == std::set<QRgb>{kWhite}, !c.legend);
        if (c.legend) {
            EXPECT_FALSE(inkBox(image, QRect(0, kHeight - 12, 12, 12)).isNull()) << "the box's corner";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Device pixel ratio

// At 1.5 device pixels a surface pixel the picture has one and a half times the pixels, and
// they are drawn at that resolution, not enlarged: a line stays one device pixel thin, a label
// keeps its exact colour and grows by the ratio, a symbol is drawn from its SVG at 29 pixels.
TEST(MapSurfaceDevicePixels, DrawnAtTheRatioNotEnlarged)
{
    Observation o = station(6.5, 50); // the centre: 270, 200
    o.ObsTemp = "-12.3";
    const ObservationTable table = tableOf({o});
    const CoastFile file("# test\n0,0,0,0\n" + horizontalLine(45, 1));
    auto drawAt = [&](double ratio, MapElement element) {
        MapSurface surface;
        surface.setSize(QSize(kWidth, kHeight));
        surface.setDevicePixelRatio(ratio);
        surface.MapDraw(file.path(), table, element, MapElementText(element));
        return surface.image();
    };
    const QImage plain = drawAt(1.0, MapElement::Temperature);
    const QImage fine = drawAt(1.5, MapElement::Temperature);
    EXPECT_EQ(plain.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(fine.size(), QSize(810, 600));
    EXPECT_EQ(fine.devicePixelRatio(), 1.5);
    EXPECT_EQ(fine.deviceIndependentSize(), QSizeF(kWidth, kHeight));

    // The coastline at 45 N: row 300 of the surface, one device row thin at 450.
    EXPECT_TRUE(isDashedLine(inkBox(fine, QRect(0, 420, 810, 60)), QRect(0, 450, 810, 1)));

    // The label: one and a half times as large, every pixel in its own colour.
    const QRect small = inkBox(plain, QRect(200, 170, 140, 60));
    const QRect large = inkBox(fine, QRect(300, 255, 210, 90));
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(large.isNull());
    EXPECT_NEAR(large.width(), small.width() * 1.5, 3);
    EXPECT_NEAR(large.height(), small.height() * 1.5, 3);
    EXPECT_NEAR(large.center().x(), 405, 3);
    EXPECT_NEAR(large.center().y(), 300, 3);
    EXPECT_EQ(coloursIn(fine, large), (std::set<QRgb>{kWhite, rgb(TemperatureColour(-12.3))}));

    // The symbols: drawn from the SVG at the device size, not a copy of the small picture.
    const QImage& rain = MapSymbols::instance(1.5).imgWW(61);
    EXPECT_EQ(rain.size(), QSize(29, 29));
    EXPECT_NE(rain, MapSymbols::instance(1.0).imgWW(61).scaled(29, 29, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    EXPECT_EQ(MapSymbols::instance(1.5).tendency(7).size(), QSize(17, 17));
    EXPECT_EQ(&MapSymbols::instance(1.5), &MapSymbols::instance(1.5)) << "made once per ratio";

    // The rubber band, drawn after the picture, takes surface pixels as the mouse gives them.
    MapSurface surface;
    surface.setSize(QSize(kWidth, kHeight));
    surface.setDevicePixelRatio(1.5);
    surface.MapDraw(file.path(), {}, MapElement::None, "");
    const QImage before = surface.image();
    surface.drawRubberBand({5, 52.3}, {13, 48}); // surface pixels 240, 154 to 400, 240
    EXPECT_EQ(inkBox(surface.image(), QRect(0, 0, 810, 420)).topLeft(), QPoint(360, 231));
    surface.drawRubberBand({5, 52.3}, {13, 48});
    EXPECT_EQ(surface.image(), before);
}

TEST(MapSymbols, EveryPictureIs19PixelsSquareInItsColour)
{
    const MapSymbols& symbols = MapSymbols::instance();
    for (int ww = kFirstWeatherSymbol; ww <= kLastWeatherSymbol; ++ww) {
        SCOPED_TRACE(ww);
        const QImage& picture = symbols.imgWW(ww);
        ASSERT_EQ(picture.size(), QSize(kSymbolSize, kSymbolSize));
        EXPECT_TRUE(coloursIn(picture, picture.rect()).count(rgb(WeatherSymbolColour(ww))));
        EXPECT_EQ(picture.pixel(0, 0) | 0xff000000u, kWhite);
    }
    for (int n = 0; n <= kLastCloudCoverSymbol; ++n) {
        SCOPED_TRACE(n);
        const QImage& picture = symbols.imgNN(n);
        ASSERT_EQ(picture.size(), QSize(kSymbolSize, kSymbolSize));
        EXPECT_TRUE(coloursIn(picture, QRect(0, 10, kSymbolSize, 9)).count(rgb(kCloudCoverColour)));
        // The sky: empty at N 0, solid bars at N 8.
        const QRect sky(0, 0, kSymbolSize, 9);
        EXPECT_EQ(inkBox(picture, sky).isNull(), n == 0);
        if (n == kLastCloudCoverSymbol) {
            EXPECT_EQ(coloursIn(picture, QRect(0, 2, kSymbolSize, 1)), (std::set<QRgb>{rgb(kCloudCoverColour)}));
        }
    }
    EXPECT_TRUE(symbols.imgWW(3).isNull());
    EXPECT_TRUE(symbols.imgNN(9).isNull());
    EXPECT_TRUE(symbols.imgWW(100).isNull());
    EXPECT_TRUE(symbols.imgNN(-1).isNull());
}

} // namespace
