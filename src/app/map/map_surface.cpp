/*
 * Paints the map into an image: coastlines first, then the title and the stations, and on request
 * a rectangle over the result. The coastline has a layer of its own, kept between calls, which
 * MapDraw copies into the image before StationsPlot draws on it. The coastline, the stations and
 * the rectangle take their positions from projection(), so they fit together as long as view and
 * size stay the same between the calls.
 */
#include "app/map/map_surface.h"

#include "app/map/map_symbols.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brisowell::render {
namespace {

QColor qcolour(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

// Positions far outside any surface are not drawn at all; this also keeps them in int range.
constexpr double kFarAway = 1e7;

// The comparisons are strict, so a box that merely touches an edge is off the surface: with a left
// of -20 and a width of 20 the sum is 0 and the test fails. NaN and infinity are rejected too,
// before pixel() turns a position into an int.
bool onSurface(double left, double top, double width, double height, const QSize& size)
{
    return std::isfinite(left) && std::isfinite(top) && left < size.width() && top < size.height()
           && left + width > 0 && top + height > 0 && std::fabs(left) < kFarAway && std::fabs(top) < kFarAway;
}

// Whole pixels, as the surface draws text and pictures.
int pixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

QPen linePen(const QColor& colour, Qt::PenStyle style)
{
    QPen pen(colour);
    pen.setWidth(0); // cosmetic: one pixel whatever the transformation
    pen.setStyle(style);
    return pen;
}

// The surface's font is the system's proportional font. Labels are written with plain
// pixels, no smoothing: every label pixel is in its exact colour, as with the bitmap fonts
// such maps were first drawn with, and small text stays crisp.
QFont surfaceFont(double points)
{
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSizeF(points);
    return font;
}

// pointSizeF() is -1 for a font whose size was set in pixels, and setPointSizeF needs a size above
// 0; 8.25 is used then.
double ownFontPoints()
{
    const double points = QGuiApplication::font().pointSizeF();
    return points > 0 ? points : 8.25;
}

} // namespace

MapSurface::MapSurface() : m_fontPoints(ownFontPoints()), m_labels(surfaceFont(kLabelFontPoints)) {}

// A fault of the coastline file is returned, not thrown, and the map is still drawn with the
// polylines the coastline holds.
std::string MapSurface::MapDraw(const std::string& coastlinePath, const ObservationTable& table,
                                MapElement element, std::string_view elementText)
{
    const std::shared_ptr<const Coastline> coastline = m_coastlines.Get(coastlinePath);
    // The null image also makes drawRubberBand return at once.
    if (m_size.isEmpty()) {
        m_image = QImage();
        return coastline->fault;
    }
    // The coastline is compared by object. The layer's own shared pointer keeps the old object
    // alive, so a newly loaded one cannot turn up at the same address and pass for it.
    if (coastline != m_layerCoastline || m_view != m_layerView || m_size != m_layerSize
        || m_proportional != m_layerProportional || m_coastLayer.isNull())
        drawCoastline(coastline);
    m_image = m_images.take(m_size, QImage::Format_RGB32);
    // One run of bytes is enough because both images have the size m_size and the format RGB32.
    std::copy_n(m_coastLayer.constBits(), m_coastLayer.sizeInBytes(), m_image.bits());
    QPainter painter(&m_image);
    StationsPlot(painter, table, element, elementText);
    return coastline->fault;
}

// Rebuilds the layer and finally records what it was drawn from. Another value that affects the
// layer has to be recorded here and compared in MapDraw, or an outdated layer stays in use.
void MapSurface::drawCoastline(const std::shared_ptr<const Coastline>& file)
{
    const Coastline& coastline = *file;
    m_coastLayer = m_images.take(m_size, QImage::Format_RGB32);
    m_coastLayer.fill(kBackground);
    QPainter p(&m_coastLayer);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The inverted pen colour is XORed with the pixel. Over white this gives the pen colour
    // itself; a pixel drawn twice in one colour returns to what it was.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);

    const MapProjection projection = this->projection();
    // A polyline whose box lies wholly off the surface draws nothing; a margin of a few pixels
    // keeps those that touch the edge.
    constexpr double margin = 4;
    const double width = m_size.width();
    const double height = m_size.height();
    std::vector<QPointF> points;
    std::int16_t penKind = 0;
    bool penSet = false;
    for (const CoastPolyline& line : coastline.polylines) {
        if (line.count < 2)
            continue;
        // Two opposite corners are enough, in either order, because max and min sort them: a
        // larger latitude may well give a smaller y.
        const PixelPoint a = projection.toPixel(line.minLon, line.minLat);
        const PixelPoint b = projection.toPixel(line.maxLon, line.maxLat);
        if (std::max(a.x, b.x) < -margin || std::min(a.x, b.x) > width + margin || std::max(a.y, b.y) < -margin
            || std::min(a.y, b.y) > height + margin)
            continue;
        points.clear();
        for (std::uint32_t i = 0; i < line.count; ++i) {
            const PixelPoint q = projection.toPixel(coastline.points[line.first + i]);
            points.emplace_back(std::clamp(q.x, -kFarAway, kFarAway), std::clamp(q.y, -kFarAway, kFarAway));
        }
        // penSet covers the first polyline, whose kind may equal the initial 0.
        if (!penSet || line.kindCode != penKind) {
            p.setPen(linePen(qcolour(KindColour(line.kindCode)), Qt::DashLine));
            penKind = line.kindCode;
            penSet = true;
        }
        p.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    p.end();
    m_layerCoastline = file;
    m_layerView = m_view;
    m_layerSize = m_size;
    m_layerProportional = m_proportional;
}

void MapSurface::StationsPlot(QPainter& painter, const ObservationTable& table, MapElement element,
                              std::string_view elementText)
{
    // Title at the top-left corner in the surface's current font.
    const QFont titleFont = surfaceFont(m_fontPoints);
    painter.setFont(titleFont);
    painter.setPen(qcolour(kTitleColour));
    // drawText takes the baseline, so the ascent puts the top of the letters at the upper edge.
    painter.drawText(QPointF(0, QFontMetricsF(titleFont, &m_image).ascent()),
                     QString::fromStdString(MapTitle(elementText, table)));

    const std::vector<StationPlot> plots =
        LayoutStations(table, element, projection(), [this](std::string_view text) { return m_labels.size(text); });
    // The title above is already drawn, so a changed size first shows in the title of the next
    // call.
    if (PlotsSetLabelFont(table))
        m_fontPoints = kLabelFontPoints;
    const MapSymbols& symbols = MapSymbols::instance();
    for (const StationPlot& plot : plots) {
        const PlotContent& c = plot.content;
        if (c.symbol.set != SymbolSet::None) {
            const QImage& picture = symbols.picture(c.symbol);
            if (picture.isNull()
                || !onSurface(plot.topLeft.x, plot.topLeft.y, picture.width(), picture.height(), m_size))
                continue;
            // With AND, white parts of a picture leave the map as it is and black parts turn it
            // black.
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(pixel(plot.topLeft.x), pixel(plot.topLeft.y), picture);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else if (!c.label.empty()) {
            const TextExtent size = m_labels.size(c.label);
            // The box tested is 4 pixels larger than the label on each side: a label 30 wide at
            // left -32 still passes, as -36 + 38 is 2.
            if (!onSurface(plot.topLeft.x - 4, plot.topLeft.y - 4, size.width + 8, size.height + 8, m_size))
                continue;
            m_labels.stamp(m_image, c.label, QPoint(pixel(plot.topLeft.x), pixel(plot.topLeft.y)),
                           qcolour(c.colour).rgb());
        }
    }
}

// Draws by XOR into the finished image, so a second call with the same corners and view takes the
// rectangle away again.
void MapSurface::drawRubberBand(const GeoPoint& corner1, const GeoPoint& corner2)
{
    if (m_image.isNull())
        return;
    const MapProjection projection = this->projection();
    const PixelPoint a = projection.toPixel(corner1);
    const PixelPoint b = projection.toPixel(corner2);
    auto at = [](double x, double y) {
        return QPointF(std::clamp(x, -kFarAway, kFarAway), std::clamp(y, -kFarAway, kFarAway));
    };
    // The first corner is repeated because drawPolyline does not close the outline.
    const QPointF band[] = {at(a.x, a.y), at(b.x, a.y), at(b.x, b.y), at(a.x, b.y), at(a.x, a.y)};
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(linePen(qcolour(kTitleColour), Qt::DashDotLine));
    p.drawPolyline(band, 5);
}

} // namespace brisowell::render
