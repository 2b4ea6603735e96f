#pragma once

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

// The map's view rectangle in whole degrees. Left may exceed right (or bottom exceed top):
// the map is then drawn mirrored, as the projection below says.
struct MapView {
    std::int32_t ViewLeft = -7;
    std::int32_t ViewTop = 60;
    std::int32_t ViewRight = 20;
    std::int32_t ViewBottom = 40;
    bool operator==(const MapView&) const = default;
};

// 7 deg W to 20 deg E, 40 deg N to 60 deg N.
inline constexpr MapView kFullView{-7, 60, 20, 40};

// Plate carree: longitude and latitude are plotted directly, each axis scaled on its own so
// the view fills the surface. The top-left corner of the surface is (ViewLeft, ViewTop), the
// bottom-right corner (ViewRight, ViewBottom).
class MapProjection {
public:
    MapProjection(const MapView& view, double width, double height)
        : m_view(view), m_width(width), m_height(height)
    {
    }

    const MapView& view() const { return m_view; }
    double width() const { return m_width; }
    double height() const { return m_height; }

    PixelPoint toPixel(double lon, double lat) const
    {
        return {scaled(lon - m_view.ViewLeft, spanX(), m_width), scaled(lat - m_view.ViewTop, spanY(), m_height)};
    }
    PixelPoint toPixel(const GeoPoint& p) const { return toPixel(p.lon, p.lat); }

    // The inverse: a mouse position on the surface in map coordinates.
    GeoPoint toMap(double x, double y) const
    {
        return {m_view.ViewLeft + scaled(x, m_width, spanX()), m_view.ViewTop + scaled(y, m_height, spanY())};
    }

private:
    double spanX() const { return static_cast<double>(m_view.ViewRight) - m_view.ViewLeft; }
    double spanY() const { return static_cast<double>(m_view.ViewBottom) - m_view.ViewTop; }
    // value / from * to; an empty axis maps everything onto its origin instead of dividing by 0.
    static double scaled(double value, double from, double to) { return from == 0.0 ? 0.0 : value / from * to; }

    MapView m_view;
    double m_width;
    double m_height;
};

} // namespace brisowell
