#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace brisowell::app {

// How a grid text is laid out in its cell, on screen and on paper alike: centred at the
// top, wrapped at word boundaries with a little room on either side. A word joined by a
// slash ("m/s", "km/h", "snow/ice", "1/8") wraps as one word, though Qt would break it
// after the slash. A word wider than the cell (a long station name) is broken anywhere
// instead of running out of the cell. The row heights are measured with these same rules,
// so no text is ever cut.
//
// Texts are measured in a font for a device (null: the screen), as QFontMetricsF does.
namespace cell_layout {

constexpr int kPaddingTwips = 15; // either side; a pixel at 96 DPI

// The rectangle the text is drawn in: the cell less the padding at the sides.
inline QRectF textRect(const QRectF& cell, qreal padding) { return cell.adjusted(padding, 0, -padding, 0); }

// The text to hand to drawText for a rectangle `width` wide, with the flags. A text with
// a slash word comes broken into its lines already (at '\n') and is not wrapped again;
// any other text is wrapped by drawText itself.
struct Placement {
    QString text;
    int flags = 0;
};
Placement place(const QFont& font, const QPaintDevice* device, const QString& text, qreal width);

// Draws `text` into `rect`; the painter's font is `font`.
void draw(QPainter& painter, const QFont& font, const QPaintDevice* device, const QRectF& rect, const QString& text);

// Whether the text has to be broken inside a word to fit `width`.
bool breaksAWord(const QFont& font, const QPaintDevice* device, const QString& text, qreal width);

// The height the text takes in a rectangle `width` wide (0 for an empty text).
qreal textHeight(const QFont& font, const QPaintDevice* device, const QString& text, qreal width);

// The rectangle the text covers, drawn into `rect`.
QRectF textBounds(const QFont& font, const QPaintDevice* device, const QString& text, const QRectF& rect);

// The width of the widest piece of the text that wrapping cannot break: lines break at
// blanks and after a hyphen, but never inside a word that holds a slash.
qreal longestWordWidth(const QFontMetricsF& metrics, const QString& text);

// The text with an invisible word joiner (U+2060) at each place inside a slash word where
// Qt's line breaking would allow a break; lines are found in it, never drawn from it, as
// the joiner would go into a PDF as a blank.
QString joinedText(const QString& text);

} // namespace cell_layout
} // namespace brisowell::app
