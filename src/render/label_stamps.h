#pragma once

#include "core/map/station_plot.h"

#include <QFont>
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brisowell::render {

// Station labels are written without smoothing, so a label is a fixed set of pixels in its
// colour, the same wherever it stands on a whole pixel. Each text is rasterised once by the
// painter and then stamped onto the surface pixel by pixel: thousands of labels per redraw
// cost little more than copying their pixels, and look exactly as if written one by one.
// On a screen of more device pixels than surface pixels the glyphs are rasterised at the
// device's resolution, so they stay sharp rather than enlarged.
class LabelStamps {
public:
    explicit LabelStamps(const QFont& font, double devicePixelRatio = 1.0);

    // Width and height of the text in the font, in surface pixels, as the layout centres
    // labels by them.
    TextExtent size(std::string_view text);
    // Writes the text with the top-left corner of its text box at topLeft, a device pixel of
    // the image, in colour.
    void stamp(QImage& image, std::string_view text, const QPoint& topLeft, QRgb colour);
    double devicePixelRatio() const { return m_ratio; }

    const QFont& font() const { return m_font; }
    double ascent() const { return m_ascent; }

private:
    struct Run {
        std::int16_t dy;
        std::int16_t dx;
        std::int16_t length;
    };
    struct Stamp {
        TextExtent extent;
        std::vector<Run> runs; // device pixels of the glyphs, relative to the text box's top-left corner
    };
    const Stamp& stampOf(std::string_view text);

    QFont m_font;
    double m_ratio = 1.0;
    double m_ascent = 0.0;
    double m_height = 0.0;
    std::unordered_map<std::string, Stamp> m_stamps;
};

} // namespace brisowell::render
