#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brisowell {

// A position in geographic degrees: longitude east positive, latitude north positive.
struct GeoPoint {
    double lon = 0.0;
    double lat = 0.0;
    bool operator==(const GeoPoint&) const = default;
};

// A position on the drawing surface in pixels, counted from its top-left corner.
struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PixelPoint&) const = default;
};

// The map's view rectangle in degrees. A dragged rectangle gives whole degrees; the mouse
// wheel scales the view around the pointer, so its edges fall anywhere in between. Left may
// exceed right (or bottom exceed top): the map is then drawn mirrored, as the projection
// below says.
struct MapView {
    double ViewLeft = -7;
    double ViewTop = 60;
    double ViewRight = 20;
    double ViewBottom = 40;
    bool operator==(const MapView&) const = default;
};

// 7 deg W to 20 deg E, 40 deg N to 60 deg N.
inline constexpr MapView kFullView{-7, 60, 20, 40};

// Plate carree: longitude and latitude are plotted directly, the top-left corner of the
// surface is (left, top) and the bottom-right corner (right, bottom) of the shown extent.
// Made from a view, the extent is the view itself and each axis is scaled on its own, so the
// view fills the surface and stretches with it. Proportional() keeps a degree of longitude as
// wide as a degree of latitude is high: the view, centred, is widened along one axis to the
// surface's shape, so a window of any shape shows the whole view without stretching it.
class MapProjection {
public:
    MapProjection(const MapView& view, double width, double height)
        : MapProjection(view, width, height, view.ViewLeft, view.ViewTop, view.ViewRight, view.ViewBottom)
    {
    }

    static MapProjection Proportional(const MapView& view, double width, double height)
    {
        const double spanX = static_cast<double>(view.ViewRight) - view.ViewLeft;
        const double spanY = static_cast<double>(view.ViewBottom) - view.ViewTop;
        if (!(width > 0) || !(height > 0) || spanX == 0.0 || spanY == 0.0)
            return MapProjection(view, width, height);
        // Pixels per degree: the smaller of the two, so the whole view fits.
        const double scale = std::min(width / std::fabs(spanX), height / std::fabs(spanY));
        const double halfX = width / scale / 2 * (spanX < 0 ? -1 : 1);
        const double halfY = height / scale / 2 * (spanY < 0 ? -1 : 1);
        const double midX = (static_cast<double>(view.ViewLeft) + view.ViewRight) / 2;
        const double midY = (static_cast<double>(view.ViewTop) + view.ViewBottom) / 2;
        return MapProjection(view, width, height, midX - halfX, midY - halfY, midX + halfX, midY + halfY);
    }

    const MapView& view() const { return m_view; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // The extent shown: the view, or the view widened to the surface's shape.
    double left() const { return m_left; }
    double top() const { return m_top; }
    double right() const { return m_right; }
    double bottom() const { return m_bottom; }

    PixelPoint toPixel(double lon, double lat) const
    {
        return {scaled(lon - m_left, spanX(), m_width), scaled(lat - m_top, spanY(), m_height)};
    }
    PixelPoint toPixel(const GeoPoint& p) const { return toPixel(p.lon, p.lat); }

    // The inverse: a mouse position on the surface in map coordinates.
    GeoPoint toMap(double x, double y) const
    {
        return {m_left + scaled(x, m_width, spanX()), m_top + scaled(y, m_height, spanY())};
    }

private:
    MapProjection(const MapView& view, double width, double height, double left, double top, double right,
                  double bottom)
        : m_view(view), m_width(width), m_height(height), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
    {
    }
    double spanX() const { return m_right - m_left; }
    double spanY() const { return m_bottom - m_top; }
    // value / from * to; an empty axis maps everything onto its origin instead of dividing by 0.
    static double scaled(double value, double from, double to) { return from == 0.0 ? 0.0 : value / from * to; }

    MapView m_view;
    double m_width;
    double m_height;
    double m_left;
    double m_top;
    double m_right;
    double m_bottom;
};

} // namespace brisowell
