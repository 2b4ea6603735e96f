/*
 * Drawing and painting are separate: clear and draw change only the kept image and then request a
 * repaint, and paintEvent copies that image to the widget. The image gets its size in resizeEvent,
 * so before the first resize there is nothing to draw on.
 */
#include "app/main_window/progress_box.h"

#include "app/common/twips.h"
#include "core/download/progress.h"

#include <QPainter>

namespace brisowell::app {

void DrawProgress(QImage& surface, int value, int minimum, int maximum, const QColor& barColour,
                  const QColor& textColour, bool showText, const QColor& background)
{
    const auto bar = ProgressBarFor(value, minimum, maximum, surface.width());
    if (!bar || surface.isNull())
        return;
    surface.fill(background);
    // At 0 percent the box is left blank, without even a "0 %".
    if (bar->percent == 0)
        return;
    QPainter painter(&surface);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(bar->barWidth + 1, surface.height() - 1)), barColour);
    if (!showText)
        return;
    // A box 20 pixels high at 96 dpi is 300 twips, giving 12 points; the lower bound of 1 keeps
    // the size valid for Qt.
    QFont font = painter.font();
    // The font grows with the box: a point per 25 twips of its height.
    font.setPointSize(std::max(1, pixelsToTwips(surface.height(), surface.logicalDpiY()) / 25));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(textColour);
    const QString text = QString::number(bar->percent) + " %";
    const QFontMetrics metrics(font);
    // On a bar narrower than its text, the text starts at the left edge and runs past the bar.
    const int x = std::max(0, bar->barWidth / 2 - metrics.horizontalAdvance(text) / 2);
    painter.drawText(QPoint(x, metrics.ascent()), text);
}

ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent) { setObjectName("picProgbar"); }

void ProgressBox::clear()
{
    m_surface.fill(palette().color(QPalette::Window));
    update();
}

void ProgressBox::draw(int value, int minimum, int maximum)
{
    DrawProgress(m_surface, value, minimum, maximum, palette().color(QPalette::Highlight),
                 palette().color(QPalette::HighlightedText), true, palette().color(QPalette::Window));
    update();
}

void ProgressBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void ProgressBox::resizeEvent(QResizeEvent*)
{
    // At least one pixel each way, since a null image cannot be painted on.
    QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    resized.fill(palette().color(QPalette::Window));
    if (!m_surface.isNull()) {
        QPainter painter(&resized);
        // The old picture is kept unscaled at the top left until the next draw.
        painter.drawImage(0, 0, m_surface);
    }
    m_surface = resized;
}

} // namespace brisowell::app
