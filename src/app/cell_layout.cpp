#include "app/cell_layout.h"

#include <limits>

namespace brisowell::app::cell_layout {
namespace {

constexpr int kBase = Qt::AlignHCenter | Qt::AlignTop;
constexpr qreal kTall = 1e6; // room enough below for any wrapped text

QRectF measure(const QFontMetricsF& metrics, const QString& text, qreal width, int wrap)
{
    return metrics.boundingRect(QRectF(0, 0, width, kTall), kBase | wrap, text);
}

} // namespace

int flags(const QFontMetricsF& metrics, const QString& text, qreal width)
{
    // A little tolerance: the measured width of a line that fits exactly may differ in
    // the last bits from the width it was laid out in.
    if (measure(metrics, text, width, Qt::TextWordWrap).width() <= width + 0.01)
        return kBase | Qt::TextWordWrap;
    return kBase | Qt::TextWrapAnywhere;
}

qreal textHeight(const QFontMetricsF& metrics, const QString& text, qreal width)
{
    if (text.isEmpty())
        return 0.0;
    return textBounds(metrics, text, QRectF(0, 0, width, kTall)).height();
}

QRectF textBounds(const QFontMetricsF& metrics, const QString& text, const QRectF& rect)
{
    return metrics.boundingRect(rect, flags(metrics, text, rect.width()), text);
}

} // namespace brisowell::app::cell_layout
