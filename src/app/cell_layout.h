#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

namespace brisowell::app {

// How a grid text is laid out in its cell, on screen and on paper alike: centred at the
// top, wrapped at word boundaries with a little room on either side. A word wider than
// the cell (a long station name) is broken anywhere instead of running out of the cell.
// The row heights are measured with these same rules, so no text is ever cut.
namespace cell_layout {

constexpr int kPaddingTwips = 15; // either side; a pixel at 96 DPI

// The rectangle the text is drawn in: the cell less the padding at the sides.
inline QRectF textRect(const QRectF& cell, qreal padding) { return cell.adjusted(padding, 0, -padding, 0); }

// The drawText flags for `text` in a rectangle `width` wide.
int flags(const QFontMetricsF& metrics, const QString& text, qreal width);

// The height the text takes in a rectangle `width` wide (0 for an empty text).
qreal textHeight(const QFontMetricsF& metrics, const QString& text, qreal width);

// The rectangle the text covers, drawn into `rect`.
QRectF textBounds(const QFontMetricsF& metrics, const QString& text, const QRectF& rect);

} // namespace cell_layout
} // namespace brisowell::app
