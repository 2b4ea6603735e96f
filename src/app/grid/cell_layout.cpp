#include "app/grid/cell_layout.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace brisowell::app::cell_layout {
namespace {

constexpr int kBase = Qt::AlignHCenter | Qt::AlignTop;
constexpr qreal kTall = 1e6; // room enough below for any wrapped text
constexpr QChar kWordJoiner(0x2060);

QFontMetricsF metricsOf(const QFont& font, const QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// Whether Qt's word wrap fits the (joined) text into `width` without breaking a word.
bool wrapsAtWords(const QFontMetricsF& metrics, const QString& joined, qreal width)
{
    // A little tolerance: the measured width of a line that fits exactly may differ in
    // the last bits from the width it was laid out in.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, kTall), kBase | Qt::TextWordWrap, joined);
    return bounds.width() <= width + 0.01;
}

// Per character: whether it belongs to a run of non-blanks that holds a slash.
std::vector<bool> slashWords(const QString& text)
{
    std::vector<bool> inside(static_cast<std::size_t>(text.size()), false);
    qsizetype start = 0;
    while (start < text.size()) {
        if (text.at(start).isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        bool slash = false;
        for (; end < text.size() && !text.at(end).isSpace(); ++end)
            slash = slash || text.at(end) == QLatin1Char('/');
        if (slash)
            std::fill(inside.begin() + start, inside.begin() + end, true);
        start = end;
    }
    return inside;
}

// The joined text broken into the lines Qt makes of it in `width`, as drawText would wrap
// it (a '\n' counts as a line break there too), without the joiners and without the
// blanks at the breaks. Drawn unwrapped, the lines stand as the wrapped ones would, but
// for a fraction of a pixel: an unwrapped line counts the overhang of its last letter.
QString brokenText(const QFont& font, const QPaintDevice* device, const QString& joined, qreal width,
                   QTextOption::WrapMode mode)
{
    QString laid = joined;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, device);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString shown = laid.mid(line.textStart(), line.textLength()).remove(kWordJoiner);
        qsizetype end = shown.size();
        while (end > 0 && shown.at(end - 1).isSpace())
            --end;
        lines << shown.left(end);
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString joinedText(const QString& text)
{
    if (!text.contains(QLatin1Char('/')))
        return text;
    const std::vector<bool> inside = slashWords(text);
    QString joined;
    joined.reserve(text.size() + 4);
    qsizetype copied = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size(); at = breaks.toNextBoundary()) {
        if (!inside[static_cast<std::size_t>(at - 1)] || !inside[static_cast<std::size_t>(at)])
            continue; // a break at a blank or in a word without a slash
        joined += QStringView(text).mid(copied, at - copied);
        joined += kWordJoiner;
        copied = at;
    }
    joined += QStringView(text).mid(copied);
    return joined;
}

Placement place(const QFont& font, const QPaintDevice* device, const QString& text, qreal width)
{
    const QString joined = joinedText(text);
    const bool atWords = wrapsAtWords(metricsOf(font, device), joined, width);
    if (joined.size() == text.size()) // no slash word: drawText wraps as it would anyway
        return {text, kBase | (atWords ? Qt::TextWordWrap : Qt::TextWrapAnywhere)};
    return {brokenText(font, device, joined, width, atWords ? QTextOption::WordWrap : QTextOption::WrapAnywhere),
            kBase};
}

void draw(QPainter& painter, const QFont& font, const QPaintDevice* device, const QRectF& rect, const QString& text)
{
    const Placement placed = place(font, device, text, rect.width());
    painter.drawText(rect, placed.flags, placed.text);
}

bool breaksAWord(const QFont& font, const QPaintDevice* device, const QString& text, qreal width)
{
    return !wrapsAtWords(metricsOf(font, device), joinedText(text), width);
}

qreal textHeight(const QFont& font, const QPaintDevice* device, const QString& text, qreal width)
{
    if (text.isEmpty())
        return 0.0;
    return textBounds(font, device, text, QRectF(0, 0, width, kTall)).height();
}

QRectF textBounds(const QFont& font, const QPaintDevice* device, const QString& text, const QRectF& rect)
{
    const Placement placed = place(font, device, text, rect.width());
    return metricsOf(font, device).boundingRect(rect, placed.flags, placed.text);
}

qreal longestWordWidth(const QFontMetricsF& metrics, const QString& text)
{
    const std::vector<bool> inside = slashWords(text);
    qreal widest = 0.0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar(' ') : text.at(i);
        const bool hyphen = c == QLatin1Char('-') && !inside[static_cast<std::size_t>(i)];
        if (c.isSpace() || hyphen) {
            const qsizetype stop = c.isSpace() ? i : i + 1; // the hyphen stays on its line
            if (stop > start)
                widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, stop - start)));
            start = i + 1;
        }
    }
    return widest;
}

} // namespace brisowell::app::cell_layout
