#pragma once

// The meteogram drawn with Qt Charts: four charts on one time axis, stacked in one graphics
// scene (temperature and dew point; sea-level pressure; wind and gusts with direction
// arrows; precipitation bars and cloud cover). The window shows the scene in a view; the
// command-line tool and the window's save, copy and print render the same scene.

#include "core/history/meteogram.h"
#include "core/presentation/catalog.h"

#include <QGraphicsScene>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <array>

QT_BEGIN_NAMESPACE
class QChart;
class QGraphicsItem;
class QPainter;
class QXYSeries;
QT_END_NAMESPACE

namespace brisowell::render {

class MeteogramScene : public QGraphicsScene {
    Q_OBJECT
public:
    MeteogramScene(const Meteogram& meteogram, const CatalogHistory& texts, QObject* parent = nullptr);

    // Lays the charts out over a picture of this size.
    void layOut(const QSizeF& size);
    void renderTo(QPainter& painter, const QSizeF& size);
    QImage image(const QSize& size);
    // PNG or SVG by the file's extension; false with why when it cannot be written.
    bool save(const QString& path, const QSize& size, QString* why = nullptr);

    QChart* chart(int i) const { return m_charts[static_cast<std::size_t>(i)]; }
    static constexpr int kCharts = 4;

    // The chart's series for a test: the lines of one quantity (one QLineSeries per segment).
    QList<QXYSeries*> seriesNamed(const QString& name) const;

signals:
    // The mouse is over a point of a series: its time (seconds since 1970, UTC).
    void pointHovered(double secondsSinceEpoch, bool over);

private:
    void placeWindArrows();

    Meteogram m_meteogram;
    std::array<QChart*, kCharts> m_charts{};
    QList<QGraphicsItem*> m_arrows;
};

// Axis values for a UTC time: the date-time axis labels in local time, so the value is moved
// by the local offset to show UTC.
double AxisMilliseconds(double secondsSinceEpoch);
double SecondsFromAxis(double axisMilliseconds);

} // namespace brisowell::render
