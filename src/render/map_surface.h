#pragma once

#include "render/image_pool.h"
#include "render/label_stamps.h"
#include "core/common/error.h"
#include "core/decoding/observation_table.h"
#include "core/map/coastline_cache.h"
#include "core/map/map_view.h"
#include "core/map/station_plot.h"
#include "core/presentation/catalog.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

namespace brisowell::render {

// What a drawing of the map shows besides the coastline.
struct MapOptions {
    MapElement element = MapElement::None;
    std::string elementText;   // the title's first part
    bool declutter = false;    // keep only plots that overlap no plot of higher priority
    bool legend = false;       // the legend of the element in the bottom-left corner
    // The legend's texts and the tendency's decimal separator; no legend without it.
    const Catalog* catalog = nullptr;
};

// The map's drawing surface: a persistent image in the map coordinate system of a view.
// MapDraw clears it and draws the coastline and the station plots; the rubber band of a zoom
// drag is drawn onto the same image. Lines use the not-XOR mix, so a line drawn twice
// vanishes again; symbols are painted "destination AND source"; text is written plainly.
//
// Redraws come at every resize step, so the costly parts are kept between them: the parsed
// coastline file (read again when its size or modification time changes), the image of the
// cleared surface with the coastline for the last view and size, the image memory and the
// pixels of each label text. The picture is the same as drawing everything afresh.
class MapSurface {
public:
    MapSurface();

    // The inner size of the surface in pixels; the image takes it at the next MapDraw.
    void setSize(const QSize& size) { m_size = size; }
    QSize size() const { return m_size; }
    // Device pixels per surface pixel (1 ... 4), taken at the next MapDraw: the image has as
    // many more pixels and says so (QImage::devicePixelRatio), and lines, labels and symbols
    // are drawn at that resolution. Positions, the projection and the layout stay in surface
    // pixels.
    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return m_ratio; }
    void setView(const MapView& view) { m_view = view; }
    const MapView& view() const { return m_view; }
    // On by default: a degree of longitude as wide as one of latitude, the view widened to the
    // surface's shape. Off: the view fills the surface and stretches with it.
    void setProportional(bool on) { m_proportional = on; }
    MapProjection projection() const
    {
        return m_proportional ? MapProjection::Proportional(m_view, m_size.width(), m_size.height())
                              : MapProjection(m_view, m_size.width(), m_size.height());
    }

    // Redraws the whole map: clears the image, draws the coastline file and then the title and
    // the station plots (StationsPlot). Returns the coastline file's fault, none when the file
    // was read whole; the stations are drawn either way.
    std::optional<Fault> MapDraw(const std::string& coastlinePath, const ObservationTable& table,
                                 MapElement element, std::string_view elementText);
    std::optional<Fault> MapDraw(const std::string& coastlinePath, const ObservationTable& table,
                                 const MapOptions& options);

    // The plots of the last drawing, as drawn (after decluttering).
    const std::vector<StationPlot>& plots() const { return m_plots; }

    // A rectangle between two map positions with the grey dash-dot pen in not-XOR mix:
    // drawing the same rectangle again erases it.
    void drawRubberBand(const GeoPoint& corner1, const GeoPoint& corner2);

    // The persistent image: what the window shows and what the copy puts on the clipboard;
    // size() times the device pixel ratio.
    const QImage& image() const { return m_image; }

    // The surface's current font size: the title takes it. It starts at the surface's own
    // size and becomes the label size once a station plot was drawn.
    double fontPoints() const { return m_fontPoints; }

    static inline const QColor kBackground{255, 255, 255};

private:
    void drawCoastline(const std::shared_ptr<const Coastline>& file);
    void StationsPlot(QPainter& painter, const ObservationTable& table, const MapOptions& options);
    void drawModels(QPainter& painter);
    void drawLegend(QPainter& painter, const MapOptions& options);
    void text(std::string_view text, double left, double top, QRgb colour);
    // A surface position as the device pixel it falls in.
    int device(double surfacePixels) const;
    QSize deviceSize() const;
    // The circle and barb of a station model, antialiased once per kind and then copied.
    const QImage& modelGlyph(const StationModel& model, QPoint& offset);

    QSize m_size{0, 0};
    double m_ratio = 1.0;
    MapView m_view = kFullView;
    bool m_proportional = true;
    QImage m_image;
    double m_fontPoints;
    LabelStamps m_labels;
    ImagePool m_images;
    std::vector<StationPlot> m_plots;
    struct Glyph {
        QImage image;
        QPoint offset; // of its top-left corner from the station
    };
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;

    CoastlineCache m_coastlines;
    // The cleared surface with the coastline, and what it was drawn for.
    QImage m_coastLayer;
    std::shared_ptr<const Coastline> m_layerCoastline;
    MapView m_layerView;
    QSize m_layerSize;
    double m_layerRatio = 1.0;
    bool m_layerProportional = true;
};

} // namespace brisowell::render
