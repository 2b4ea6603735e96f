#pragma once

#include <QImage>
#include <QWidget>

namespace brisowell::app {

// Draws a horizontal percentage bar on the surface: the filled part in the bar colour
// and, when asked, "n %" centred on the filled part. Values outside minimum..maximum, or
// an empty range, leave the surface untouched.
void DrawProgress(QImage& surface, int value, int minimum, int maximum, const QColor& barColour,
                  const QColor& textColour, bool showText, const QColor& background);

// picProgbar: a box whose drawing persists in an image, so it survives being covered.
class ProgressBox final : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    QImage& surface() { return m_surface; }
    void clear();
    void draw(int value, int minimum, int maximum);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_surface;
};

} // namespace brisowell::app
