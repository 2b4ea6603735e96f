/*
 * Draws each text once with QPainter, keeps its shape as horizontal runs of pixels, and afterwards
 * paints it by filling those runs straight into the image. Measuring and stamping share the same
 * stored entry, so a label that was measured first is already drawn when it is stamped.
 */
#include "render/label_stamps.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brisowell::render {
namespace {

// Room around the text box for glyphs that reach beyond it (overhangs, accents).
constexpr int kMargin = 4;
// Labels are numbers and short texts; a table with ever new ones starts the store afresh.
constexpr std::size_t kMaxStamps = 50000;

} // namespace

LabelStamps::LabelStamps(const QFont& font, double devicePixelRatio)
    : m_font(font), m_ratio(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
{
    const QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(m_font, &device);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
}

// The reference is good only until a later call, which may empty the store.
const LabelStamps::Stamp& LabelStamps::stampOf(std::string_view text)
{
    if (const auto known = m_stamps.find(std::string(text)); known != m_stamps.end())
        return known->second;
    if (m_stamps.size() >= kMaxStamps)
        m_stamps.clear();

    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    Stamp stamp;
    QImage mask(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(m_font, &mask);
    stamp.extent = {metrics.horizontalAdvance(qtext), m_height};
    // In device pixels: the margin a whole number of them, so every run lands on one.
    const int margin = static_cast<int>(std::ceil(kMargin * m_ratio));
    // Glyphs can reach past the advance width, so the larger of the two counts, up to 4000 units
    // before scaling. The extent itself is not capped.
    const double reach = std::ceil(std::min(std::max(stamp.extent.width, metrics.boundingRect(qtext).right()), 4000.0)
                                   * m_ratio);
    const int width = static_cast<int>(reach) + 2 * margin;
    const int height = static_cast<int>(std::ceil(m_height * m_ratio)) + 2 * margin;
    mask = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.scale(m_ratio, m_ratio);
    p.setFont(m_font);
    p.setPen(Qt::black);
    p.drawText(QPointF(margin / m_ratio, margin / m_ratio + m_ascent), qtext);
    p.end();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width;) {
            // Pixels at least half covered belong to the shape, the rest do not; edges are hard
            // and stamping needs no blending.
            if (qAlpha(line[x]) < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && qAlpha(line[x]) >= 128)
                ++x;
            // Offsets count from the corner of the text box, not of the mask: with a margin of 4,
            // a run starting at x = 2 gets dx = -2.
            stamp.runs.push_back({static_cast<std::int16_t>(y - margin), static_cast<std::int16_t>(start - margin),
                                  static_cast<std::int16_t>(x - start)});
        }
    }
    return m_stamps.emplace(std::string(text), std::move(stamp)).first->second;
}

TextExtent LabelStamps::size(std::string_view text) { return stampOf(text).extent; }

void LabelStamps::stamp(QImage& image, std::string_view text, const QPoint& topLeft, QRgb colour)
{
    const Stamp& s = stampOf(text);
    // The colour's own alpha is overridden, so labels are always opaque.
    const QRgb pixel = 0xff000000u | colour;
    const int width = image.width();
    const int height = image.height();
    for (const Run& run : s.runs) {
        const int y = topLeft.y() + run.dy;
        if (y < 0 || y >= height)
            continue;
        // Clips the run to the image: left edge -3, dx 1 and length 5 leave pixels 0 to 2.
        const int x0 = std::max(0, topLeft.x() + run.dx);
        const int x1 = std::min(width, topLeft.x() + run.dx + run.length);
        if (x0 >= x1)
            continue;
        // Pixels are written as 32-bit values, so the image must have a 32-bit format.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + x0, line + x1, pixel);
    }
}

} // namespace brisowell::render
