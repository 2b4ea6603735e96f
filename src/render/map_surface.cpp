/*
 * Paints a weather map in layers into one persistent image: a coastline layer is copied in, then
 * the title, station plots and legend go on top. MapDraw redraws the coastline layer only when
 * something it was drawn for has changed, then StationsPlot lays out and thins the plots into
 * m_plots, from which symbols, models, labels and legend are drawn. Positions stay in surface
 * pixels until device() rounds them for drawing. A new size, view or ratio reaches the image at
 * the next MapDraw, while drawRubberBand changes the finished picture in place.
 */
#include "render/map_surface.h"

#include "render/map_symbols.h"
#include "core/map/declutter.h"
#include "core/map/map_legend.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace brisowell::render {
namespace {

QColor qcolour(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

// Positions far outside any surface are not drawn at all; this also keeps them in int range.
constexpr double kFarAway = 1e7;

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

// Qt reports a point size of -1 for a font set in pixels; the fixed size then stands in.
double ownFontPoints()
{
    const double points = QGuiApplication::font().pointSizeF();
    return points > 0 ? points : 8.25;
}

} // namespace

MapSurface::MapSurface() : m_fontPoints(ownFontPoints()), m_labels(surfaceFont(kLabelFontPoints)) {}

void MapSurface::setDevicePixelRatio(double ratio)
{
    // NaN would pass through clamp unchanged and, being unequal even to itself, rebuild the labels
    // at each call. Infinity becomes 1, not 4; 0.5 is raised to 1.
    ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0, 4.0) : 1.0;
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    // Labels and glyphs are pixels of the old resolution.
    m_labels = LabelStamps(surfaceFont(kLabelFontPoints), m_ratio);
    // The glyph key does not contain the ratio, so old entries would be found again at the wrong
    // size. The coastline layer needs no clearing here, as MapDraw compares its ratio.
    m_glyphs.clear();
}

int MapSurface::device(double v) const { return pixel(v * m_ratio); }

// The small subtraction keeps floating-point error from adding a column: 100 * 1.1 comes out just
// above 110 and would become 111. A real fraction still counts: 101 * 1.25 is 126.25 and gives
// 127.
QSize MapSurface::deviceSize() const
{
    // Enough device pixels to cover the surface: a fraction of one still shows.
    return QSize(static_cast<int>(std::ceil(m_size.width() * m_ratio - 1e-9)),
                 static_cast<int>(std::ceil(m_size.height() * m_ratio - 1e-9)));
}

// Draws without decluttering or legend, and with "." as the decimal separator, since no catalog is
// passed.
std::optional<Fault> MapSurface::MapDraw(const std::string& coastlinePath, const ObservationTable& table,
                                         MapElement element, std::string_view elementText)
{
    MapOptions options;
    options.element = element;
    options.elementText = std::string(elementText);
    return MapDraw(coastlinePath, table, options);
}

std::optional<Fault> MapSurface::MapDraw(const std::string& coastlinePath, const ObservationTable& table,
                                         const MapOptions& options)
{
    // Dereferenced without a test, so the cache must hand back an object for an unreadable file
    // too, with the fault inside it.
    const std::shared_ptr<const Coastline> coastline = m_coastlines.Get(coastlinePath);
    // True when either side is zero or less. The null image makes drawRubberBand do nothing, and
    // the plots are emptied so that they do not describe an older picture; the file's fault is
    // still reported.
    if (m_size.isEmpty()) {
        m_image = QImage();
        m_plots.clear();
        return coastline->fault;
    }
    // The coastline is compared by pointer, not by content, which relies on a file read again
    // arriving as a new object.
    if (coastline != m_layerCoastline || m_view != m_layerView || m_size != m_layerSize || m_ratio != m_layerRatio
        || m_proportional != m_layerProportional || m_coastLayer.isNull())
        drawCoastline(coastline);
    // Drawn in device pixels; the ratio is set when the picture is done, so that later
    // drawings (the rubber band) work in surface pixels as the window's mouse does.
    m_image = m_images.take(deviceSize(), QImage::Format_RGB32);
    // One block copy, so both images must agree in size and format. They do because a change of
    // size or ratio has just forced a new layer.
    std::copy_n(m_coastLayer.constBits(), m_coastLayer.sizeInBytes(), m_image.bits());
    {
        QPainter painter(&m_image);
        StationsPlot(painter, table, options);
    }
    // A painter opened on the image from now on scales by the ratio itself. Were it set before the
    // painter above was opened, positions from device() would be scaled twice: 10 at ratio 1.5
    // would land at 22.5 instead of 15.
    m_image.setDevicePixelRatio(m_ratio);
    return coastline->fault;
}

void MapSurface::drawCoastline(const std::shared_ptr<const Coastline>& file)
{
    const Coastline& coastline = *file;
    m_coastLayer = m_images.take(deviceSize(), QImage::Format_RGB32);
    m_coastLayer.fill(kBackground);
    QPainter p(&m_coastLayer);
    p.setRenderHint(QPainter::Antialiasing, false);
    // On white this mix gives the pen's own colour, and a second pass restores the white: for a
    // channel of 0x40, 0xBF xor 0xFF is 0x40, then 0xBF xor 0x40 is 0xFF. The layer must therefore
    // be filled before any line is drawn.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.scale(m_ratio, m_ratio); // the pen stays one device pixel wide

    const MapProjection projection = this->projection();
    // A polyline whose box lies wholly off the surface draws nothing; a margin of a few pixels
    // keeps those that touch the edge.
    constexpr double margin = 4;
    const double width = m_size.width();
    const double height = m_size.height();
    std::vector<QPointF> points;
    std::int16_t penKind = 0;
    bool penSet = false;
    for (std::size_t k = 0; k < coastline.polylines.size(); ++k) {
        const CoastPolyline& line = coastline.polylines[k];
        const auto geo = coastline.pointsOf(k);
        if (geo.size() < 2)
            continue;
        // The box of the projected points: projecting is monotonic along each axis.
        double minX = std::numeric_limits<double>::infinity();
        double minY = minX;
        double maxX = -minX;
        double maxY = -minX;
        points.clear();
        for (const CoastPoint& at : geo) {
            const PixelPoint q = projection.toPixel(at);
            // The box takes the unclamped values and only the points to be drawn are clamped, so
            // the test below judges the true extent.
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
            points.emplace_back(std::clamp(q.x, -kFarAway, kFarAway), std::clamp(q.y, -kFarAway, kFarAway));
        }
        if (maxX < -margin || minX > width + margin || maxY < -margin || minY > height + margin)
            continue;
        // The flag is needed for the first line: a kind code of 0 would equal the initial penKind
        // and leave the painter's default pen in use.
        if (!penSet || line.kindCode != penKind) {
            p.setPen(linePen(qcolour(KindColour(line.kindCode)), Qt::DashLine));
            penKind = line.kindCode;
            penSet = true;
        }
        // One call for the whole polyline lets the dash pattern run on across its points; single
        // segments would restart it at each.
        p.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    p.end();
    // These are the values MapDraw compares, so anything new that affects the layer belongs both
    // here and in that condition. Keeping the shared pointer also prevents a later coastline from
    // getting the same address and passing for this one.
    m_layerCoastline = file;
    m_layerView = m_view;
    m_layerSize = m_size;
    m_layerRatio = m_ratio;
    m_layerProportional = m_proportional;
}

void MapSurface::StationsPlot(QPainter& painter, const ObservationTable& table, const MapOptions& options)
{
    // Title at the top-left corner in the surface's current font.
    const QFont titleFont = surfaceFont(m_fontPoints);
    // Only the title is drawn in scaled coordinates; the drawing after restore() passes device
    // pixels.
    painter.save();
    painter.scale(m_ratio, m_ratio);
    painter.setFont(titleFont);
    painter.setPen(qcolour(kTitleColour));
    // drawText takes the baseline, so the ascent as y puts the top of the text at the surface's
    // edge.
    painter.drawText(QPointF(0, QFontMetricsF(titleFont, &m_image).ascent()),
                     QString::fromStdString(MapTitle(options.elementText, table)));
    painter.restore();

    // The sizes come from the same LabelStamps that later writes the labels, so the layout's boxes
    // fit the stamped pixels.
    m_plots = LayoutStations(table, options.element, projection(),
                             [this](std::string_view text) { return m_labels.size(text); },
                             options.catalog ? std::string_view(options.catalog->exporting.decimalSeparator) : ".");
    // Must precede the drawing and the legend, which both work from m_plots.
    if (options.declutter)
        m_plots = Declutter(std::move(m_plots), table);
    // The title above was drawn in the previous size, so this change shows in the title only at
    // the next drawing.
    if (PlotsSetLabelFont(table))
        m_fontPoints = kLabelFontPoints;
    const MapSymbols& symbols = MapSymbols::instance(m_ratio);
    if (options.element == MapElement::StationModel) {
        drawModels(painter);
        // Makes plots() report only what this element draws. Each plot left has a model, so the
        // loop below skips them all.
        m_plots.erase(std::remove_if(m_plots.begin(), m_plots.end(), [](const StationPlot& p) { return !p.model; }),
                      m_plots.end());
    }
    for (const StationPlot& plot : m_plots) {
        const PlotContent& c = plot.content;
        if (plot.model)
            continue;
        if (c.symbol.set != SymbolSet::None) {
            const QImage& picture = symbols.picture(c.symbol);
            const int side = SymbolSize(c.symbol.set);
            if (!picture.isNull() && onSurface(plot.symbolTopLeft.x, plot.symbolTopLeft.y, side, side, m_size)) {
                // White source pixels are all ones and leave the map as it is, so a picture's
                // white square does not cover its neighbours. The normal mode is set again
                // afterwards for later drawing.
                painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                // The picture was made for this ratio and is copied pixel for pixel; only its
                // corner is rounded.
                painter.drawImage(device(plot.symbolTopLeft.x), device(plot.symbolTopLeft.y), picture);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
        }
        if (!c.label.empty()) {
            const TextExtent size = m_labels.size(c.label);
            // Four pixels of room on each side: a label 10 wide at left -12 is tested as 18 wide
            // at -16, ends at 2 and is still written. Skipping concerns the label alone, as the
            // symbol is already drawn.
            if (!onSurface(plot.topLeft.x - 4, plot.topLeft.y - 4, size.width + 8, size.height + 8, m_size))
                continue;
            text(c.label, plot.topLeft.x, plot.topLeft.y, qcolour(c.colour).rgb());
        }
    }
    // Comes last so that its white box covers the plots under it.
    if (options.legend && options.catalog)
        drawLegend(painter, options);
}

void MapSurface::text(std::string_view label, double left, double top, QRgb colour)
{
    // Goes straight into the image, past the open painter, so the painter's mode, pen and
    // transformation have no effect on labels.
    m_labels.stamp(m_image, label, QPoint(device(left), device(top)), colour);
}

const QImage& MapSurface::modelGlyph(const StationModel& m, QPoint& offset)
{
    const WindBarb& w = m.wind;
    // Packs cloud cover into bits 0-3, mark into 4-7, direction into 8-19 and whole knots into
    // 20-35; cover 8, mark 1, direction 270 and 15 knots give 8 + 16 + 69120 + 15728640. The casts
    // come before the shifts because the knots reach past 32 bits. Everything else drawn below,
    // radii included, must follow from these four values.
    const std::uint64_t key = static_cast<std::uint64_t>(m.cloudCover & 0xf)
                              | static_cast<std::uint64_t>(static_cast<int>(w.mark) & 0xf) << 4
                              | static_cast<std::uint64_t>(w.direction & 0xfff) << 8
                              | static_cast<std::uint64_t>(static_cast<int>(w.knots) & 0xffff) << 20;
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end()) {
        // The glyph's own box: circle (or the calm circle) and barb, a pixel of room around.
        PixelRect box{-m.circleRadius, -m.circleRadius, m.circleRadius, m.circleRadius};
        if (m.calmRadius > 0)
            box.unite({-m.calmRadius, -m.calmRadius, m.calmRadius, m.calmRadius});
        for (const Segment& s : w.lines)
            box.unite({std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)});
        for (const auto& flag : w.flags)
            for (const PixelPoint& p : flag)
                box.unite({p.x, p.y, p.x, p.y});
        // In device pixels, the station at the centre of its pixel.
        const int left = static_cast<int>(std::floor(box.left * m_ratio)) - 2;
        const int top = static_cast<int>(std::floor(box.top * m_ratio)) - 2;
        const int right = static_cast<int>(std::ceil(box.right * m_ratio)) + 2;
        const int bottom = static_cast<int>(std::ceil(box.bottom * m_ratio)) + 2;
        QImage image(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the map must show through around the glyph.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Translating before scaling keeps the shift in device pixels. A box reaching 5 each way
        // at ratio 1.5 gives left -10 and right 10: 20 columns with the station in the middle of
        // column 10, which drawing at x - 10 puts back on x.
        p.translate(-left + 0.5, -top + 0.5);
        p.scale(m_ratio, m_ratio);
        // Not cosmetic, unlike linePen: this width grows with the ratio.
        const QPen black(Qt::black, 1.0);
        p.setPen(black);
        const double r = m.circleRadius;
        const QRectF circle(-r, -r, 2 * r, 2 * r);
        p.setBrush(Qt::white);
        p.drawEllipse(circle);
        if (m.cloudFillSpan > 0) {
            p.setBrush(Qt::black);
            // Qt counts sixteenths of a degree anticlockwise from three o'clock, the model's
            // angles run clockwise from twelve. Start 0 and span 90 become 1440 and -1440, the
            // quarter from twelve to three.
            if (m.cloudFillSpan >= 360)
                p.drawEllipse(circle);
            else
                p.drawPie(circle, static_cast<int>((90 - m.cloudFillStart) * 16), static_cast<int>(-m.cloudFillSpan * 16));
        }
        p.setBrush(Qt::NoBrush);
        for (const Segment& s : m.cloudLines)
            p.drawLine(QPointF(s.a.x, s.a.y), QPointF(s.b.x, s.b.y));
        // White strokes cut the gaps out of the black filling, so they must follow it.
        p.setPen(QPen(Qt::white, 1.2));
        for (const Segment& s : m.cloudGaps)
            p.drawLine(QPointF(s.a.x, s.a.y), QPointF(s.b.x, s.b.y));
        p.setPen(black);
        // Still without a brush, or this ring would paint over the sky circle.
        if (m.calmRadius > 0)
            p.drawEllipse(QPointF(0, 0), m.calmRadius, m.calmRadius);
        for (const Segment& s : w.lines)
            p.drawLine(QPointF(s.a.x, s.a.y), QPointF(s.b.x, s.b.y));
        p.setBrush(Qt::black);
        for (const auto& flag : w.flags) {
            const QPointF corners[] = {{flag[0].x, flag[0].y}, {flag[1].x, flag[1].y}, {flag[2].x, flag[2].y}};
            p.drawPolygon(corners, 3);
        }
        p.end();
        // Tested before inserting, so up to 4097 glyphs are held before all are dropped at once.
        // This invalidates references returned by earlier calls.
        if (m_glyphs.size() > 4096)
            m_glyphs.clear();
        found = m_glyphs.emplace(key, Glyph{image, QPoint(left, top)}).first;
    }
    offset = found->second.offset;
    return found->second.image;
}

// In layers, each with one painter state: the pictures of weather and clouds ("destination
// AND source": the white margins of neighbouring squares leave each other whole), then the
// circles and barbs, then the texts.
void MapSurface::drawModels(QPainter& painter)
{
    // These pointers lead into m_plots, which must stay unchanged until this method returns;
    // StationsPlot erases from it only afterwards.
    std::vector<const StationPlot*> shown;
    shown.reserve(m_plots.size());
    for (const StationPlot& plot : m_plots) {
        const PixelRect& b = plot.bounds;
        // The bounds are surface positions already, whereas the symbols and texts of a model are
        // placed relative to its station.
        if (plot.model && onSurface(b.left, b.top, b.right - b.left, b.bottom - b.top, m_size))
            shown.push_back(&plot);
    }
    const MapSymbols& symbols = MapSymbols::instance(m_ratio);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    for (const StationPlot* plot : shown) {
        const StationModel& m = *plot->model;
        // A code without a picture yields a null image, which drawImage ignores.
        for (const ModelSymbol& s : m.symbols)
            painter.drawImage(device(plot->station.x + s.topLeft.x), device(plot->station.y + s.topLeft.y),
                              symbols.model(s.set, s.code));
        // A negative code means that there is no tendency to draw.
        if (m.tendencyCode >= 0)
            painter.drawImage(device(plot->station.x + m.tendencyTopLeft.x),
                              device(plot->station.y + m.tendencyTopLeft.y), symbols.tendency(m.tendencyCode));
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const StationPlot* plot : shown) {
        const StationModel& m = *plot->model;
        const int x = device(plot->station.x);
        const int y = device(plot->station.y);
        QPoint offset;
        // To be used before the next call, which may empty the glyph store.
        const QImage& glyph = modelGlyph(m, offset);
        painter.drawImage(x + offset.x(), y + offset.y(), glyph);
    }
    for (const StationPlot* plot : shown) {
        for (const ModelText& t : plot->model->texts)
            text(t.text, plot->station.x + t.topLeft.x, plot->station.y + t.topLeft.y, qcolour(t.colour).rgb());
    }
}

// The legend's layout comes from the core; here its box, pictures and texts are drawn.
void MapSurface::drawLegend(QPainter& painter, const MapOptions& options)
{
    // The caller has checked that there is a catalog.
    const Catalog& catalog = *options.catalog;
    const double width = m_size.width();
    const double height = m_size.height();
    const std::vector<LegendLine> lines = LegendFor(options.element, catalog, m_plots, {0, 0, width, height});
    const LegendLayout layout = LayoutLegend(
        lines, catalog, [this](std::string_view text) { return m_labels.size(text); }, width, height);
    if (layout.box.empty())
        return;
    const PixelRect& box = layout.box;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen(qcolour(kTitleColour), Qt::SolidLine));
    painter.setBrush(Qt::white);
    // The size is rounded up by itself rather than taken from rounded edges: from 5.3 to 105.8 at
    // ratio 2 the box starts at 10 and is 202 wide. The outline adds one more pixel.
    painter.drawRect(QRect(device(std::floor(box.left)), device(std::floor(box.top)),
                           device(std::ceil(box.right - box.left)), device(std::ceil(box.bottom - box.top))));
    painter.setBrush(Qt::NoBrush);
    const MapSymbols& symbols = MapSymbols::instance(m_ratio);
    for (const LegendItem& item : layout.items) {
        switch (item.mark) {
        case LegendMark::TemperatureScale: {
            // A column of device pixels at a time, each in the colour of its own temperature.
            const PixelRect& bar = item.markBox;
            const int left = device(bar.left);
            const int columns = device(bar.right) - left;
            const int top = device(bar.top);
            const int rows = device(bar.bottom) - top;
            for (int i = 0; i < columns; ++i) {
                // The half takes the middle of the column: at ratio 2 the first two lie 0.25 and
                // 0.75 surface pixels from the bar's left edge.
                const double celsius = kScaleLow + (i + 0.5) / (kScalePixelsPerDegree * m_ratio);
                painter.fillRect(QRect(left + i, top, 1, rows), qcolour(TemperatureColour(celsius)));
            }
            break;
        }
        case LegendMark::Symbol:
        case LegendMark::ModelSymbol: {
            const QImage& picture = item.mark == LegendMark::Symbol ? symbols.picture(item.symbol)
                                                                    : symbols.model(item.model.set, item.model.code);
            // Leaves only the switch, so the item's text is still written.
            if (picture.isNull())
                break;
            painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter.drawImage(device(item.markBox.left), device(item.markBox.top), picture);
            // A temperature scale or picture that follows must not inherit the AND mix.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        }
        case LegendMark::None:
            break;
        }
        if (!item.text.empty())
            text(item.text, item.textTopLeft.x, item.textTopLeft.y, qcolour(item.colour).rgb());
    }
}

void MapSurface::drawRubberBand(const GeoPoint& corner1, const GeoPoint& corner2)
{
    if (m_image.isNull())
        return;
    // Uses the current view, size and proportions, so these must not change between drawing a band
    // and erasing it.
    const MapProjection projection = this->projection();
    const PixelPoint a = projection.toPixel(corner1);
    const PixelPoint b = projection.toPixel(corner2);
    auto at = [](double x, double y) {
        return QPointF(std::clamp(x, -kFarAway, kFarAway), std::clamp(y, -kFarAway, kFarAway));
    };
    // One closed path visits each side once; a side drawn twice would erase itself.
    const QPointF band[] = {at(a.x, a.y), at(b.x, a.y), at(b.x, b.y), at(a.x, b.y), at(a.x, a.y)};
    // No scaling here, unlike in drawCoastline: the finished image carries its ratio and the
    // painter applies it.
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(linePen(qcolour(kTitleColour), Qt::DashDotLine));
    p.drawPolyline(band, 5);
}

} // namespace brisowell::render
