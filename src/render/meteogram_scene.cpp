/*
 * Turns a Meteogram into stacked charts and paints them to a view, an image or an SVG file. The
 * constructor builds each chart from its axes and series, then hands it to the scene and runs a
 * first layout. Every layout goes through layOut, which aligns the plot areas and then places the
 * wind arrows, since those are plain items pinned to plot positions. The time axes are built from
 * the same Meteogram range, and times pass through AxisMilliseconds on the way in and
 * SecondsFromAxis on the way back from a hover.
 */
#include "render/meteogram_scene.h"

#include <QAreaSeries>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTimeZone>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisowell::render {
namespace {

// The base margins of a chart. layOut goes back to them before it widens any side.
const QMargins kMargins(4, 2, 4, 2);

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The offset is looked up for the given instant, not for now, because summer time changes it
// through the year. It is positive east of Greenwich.
double localOffsetSeconds(double secondsSinceEpoch)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secondsSinceEpoch), QTimeZone::utc());
    return QTimeZone::systemTimeZone().offsetFromUtc(t);
}

// Builds a new axis on each call, since every chart needs one of its own. The range comes from m
// alone, so the axes of all charts agree.
QDateTimeAxis* timeAxis(const Meteogram& m, bool labels)
{
    auto* axis = new QDateTimeAxis;
    // Whole days, so that the ticks fall on midnights (UTC); a long range ticks every few days.
    const double first = std::floor(m.first / 86400.0) * 86400.0;
    // The end is at least one day after the start, so a range that begins and ends on the same
    // midnight still has a width.
    const double last = std::max(std::ceil(m.last / 86400.0) * 86400.0, first + 86400.0);
    const int days = static_cast<int>(std::lround((last - first) / 86400.0));
    int step = 1;
    // Integer division lets the axis have up to 13 intervals. 30 days give step 3 (30 / 3 = 10),
    // while 25 days stay at step 2 because 25 / 2 is 12.
    while (days / step > 12)
        ++step;
    // Rounded up so that the last days are covered: 25 days at step 2 give 13 intervals, and the
    // axis ends after 26 days.
    const int ticks = (days + step - 1) / step;
    axis->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(AxisMilliseconds(first))),
                   QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(AxisMilliseconds(first + ticks * step * 86400.0))));
    // The tick count includes both ends, hence one more than the intervals. The range is a whole
    // number of steps, which keeps each tick on a midnight.
    axis->setTickCount(ticks + 1);
    axis->setFormat(QStringLiteral("dd.MM."));
    axis->setLabelsVisible(labels);
    axis->setLabelsAngle(labels ? -30 : 0);
    return axis;
}

// A value axis over low..high with round labels, at most `ticks` of them: a short chart
// has no room for more and would show "..." instead of numbers.
QValueAxis* valueAxis(const QString& title, double low, double high, int ticks = 5)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    // A span of at least 1 keeps the logarithm defined when all values are equal.
    const double span = std::max(high - low, 1.0);
    // Starts from the power of ten at or below the ideal step, then takes the first round multiple
    // that needs no more than ticks - 1 steps for the span. For -5 to 20 and 5 ticks the ideal is
    // 6.25, the power is 1, and 25 / 5 is still 5 steps, so the step becomes 10.
    double step = std::pow(10.0, std::floor(std::log10(span / (ticks - 1))));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (span / (step * factor) <= ticks - 1) {
            step *= factor;
            break;
        }
    // The lower end moves down to a multiple of the step: -5 with step 10 starts at -10, and three
    // steps then reach 20.
    const double first = std::floor(low / step) * step;
    // The small subtraction keeps rounding noise from adding an empty step when high already lies
    // on a tick.
    const int count = static_cast<int>(std::ceil((high - first) / step - 1e-9));
    axis->setRange(first, first + std::max(count, 1) * step);
    axis->setTickCount(std::max(count, 1) + 1);
    // A fractional step such as 2.5 or 0.5 needs a decimal, or neighbouring labels would be
    // rounded to whole numbers.
    axis->setLabelFormat(std::fmod(step, 1.0) != 0 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    return axis;
}

// The range of the values of some series, with a margin; fallback when there are none.
std::pair<double, double> rangeOf(std::initializer_list<const ChartSeries*> series, double lowFallback,
                                  double highFallback, double margin)
{
    // The limits start crossed, so low stays above high exactly when no point was seen. The
    // fallback is then returned without the margin.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const ChartSeries* s : series)
        for (const ChartSegment& segment : s->segments)
            for (const ChartPoint& p : segment) {
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
    if (low > high)
        return {lowFallback, highFallback};
    return {low - margin, high + margin};
}

// One line series per segment, all named alike: the legend shows the first only. A segment
// of a single point is drawn as a dot, so a lone observation between gaps is still seen.
void addLines(QChart* chart, const ChartSeries& series, const QString& name, const QColor& colour,
              QAbstractAxis* x, QAbstractAxis* y, MeteogramScene* scene)
{
    // The axes must already belong to the chart, and the series is added before it is attached,
    // because Qt Charts attaches only what the chart holds.
    bool first = true;
    for (const ChartSegment& segment : series.segments) {
        QXYSeries* line = segment.size() == 1 ? static_cast<QXYSeries*>(new QScatterSeries)
                                              : static_cast<QXYSeries*>(new QLineSeries);
        line->setName(name);
        line->setColor(colour);
        if (auto* dots = qobject_cast<QScatterSeries*>(line)) {
            dots->setMarkerSize(6);
            dots->setBorderColor(colour);
        } else {
            QPen pen(colour);
            pen.setWidthF(2);
            line->setPen(pen);
        }
        for (const ChartPoint& p : segment)
            line->append(AxisMilliseconds(p.t), p.value);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        // The legend makes its markers when the series is added, so they can be hidden only from
        // here on.
        const auto markers = chart->legend()->markers(line);
        for (QLegendMarker* marker : markers)
            marker->setVisible(first);
        first = false;
        // The scene is the context object, so the connection ends with it. The axis value is
        // turned back into UTC seconds before it leaves the scene.
        QObject::connect(line, &QXYSeries::hovered, scene, [scene](const QPointF& point, bool state) {
            emit scene->pointHovered(SecondsFromAxis(point.x()), state);
        });
    }
}

QChart* newChart()
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setMargins(kMargins);
    chart->setBackgroundRoundness(0);
    return chart;
}

} // namespace

double AxisMilliseconds(double secondsSinceEpoch)
{
    // With a local offset of +2 h, 12:00 UTC is stored as 10:00 UTC, which the axis, adding the
    // offset, labels 12:00.
    return (secondsSinceEpoch - localOffsetSeconds(secondsSinceEpoch)) * 1000.0;
}

double SecondsFromAxis(double axisMilliseconds)
{
    // The axis value is itself taken as an instant to look up the offset, which is then added
    // back: 10:00 on the axis gives 12:00 at +2 h.
    const double approx = axisMilliseconds / 1000.0;
    return approx + localOffsetSeconds(approx);
}

// The Meteogram is copied into m_meteogram because the wind arrows are placed anew from it at
// every later layout, when the caller's object may be gone.
MeteogramScene::MeteogramScene(const Meteogram& m, const CatalogHistory& texts, QObject* parent)
    : QGraphicsScene(parent), m_meteogram(m)
{
    const QColor red(200, 30, 30), green(30, 140, 60), blue(30, 80, 200), grey(90, 90, 90), orange(230, 120, 0);

    // Temperature and dew point.
    QChart* temp = newChart();
    temp->setTitle(qs(m.stationName.empty() ? m.stationNo : m.stationName + " (" + m.stationNo + ")"));
    {
        auto* x = timeAxis(m, false);
        const auto [low, high] = rangeOf({&m.temperature, &m.dewPoint}, -5, 20, 1);
        auto* y = valueAxis(QStringLiteral("°C"), low, high);
        temp->addAxis(x, Qt::AlignBottom);
        temp->addAxis(y, Qt::AlignLeft);
        addLines(temp, m.temperature, qs(texts.temperature), red, x, y, this);
        addLines(temp, m.dewPoint, qs(texts.dewPoint), green, x, y, this);
    }

    // Sea-level pressure.
    QChart* pressure = newChart();
    {
        auto* x = timeAxis(m, false);
        const auto [low, high] = rangeOf({&m.pressure}, 1000, 1025, 1);
        auto* y = valueAxis(QStringLiteral("hPa"), low, high, 4);
        pressure->addAxis(x, Qt::AlignBottom);
        pressure->addAxis(y, Qt::AlignLeft);
        addLines(pressure, m.pressure, qs(texts.pressure), blue, x, y, this);
    }

    // Wind and gusts; arrows along the wind line show where the wind blows to.
    QChart* wind = newChart();
    {
        auto* x = timeAxis(m, false);
        const auto [low, high] = rangeOf({&m.windSpeed, &m.gust}, 0, 10, 1);
        // Wind speed is read from zero, so the lower limit goes unused. The top is at least 5 m/s,
        // which keeps light wind from filling the chart.
        auto* y = valueAxis(QStringLiteral("m/s"), 0, std::max(high, 5.0), 4);
        (void)low;
        wind->addAxis(x, Qt::AlignBottom);
        wind->addAxis(y, Qt::AlignLeft);
        addLines(wind, m.windSpeed, qs(texts.windSpeed), grey, x, y, this);
        addLines(wind, m.gust, qs(texts.gust), orange, x, y, this);
    }

    // Precipitation as bars over their periods, cloud cover on its own axis.
    QChart* rain = newChart();
    {
        auto* x = timeAxis(m, true);
        // The floor of 1 mm gives a dry period a usable axis and a trace a height: with nothing
        // above 1 mm, a trace is drawn as 0.01 mm.
        double most = 1.0;
        for (const PrecipitationBar& b : m.precipitation)
            most = std::max(most, b.millimetres);
        auto* y = valueAxis(QStringLiteral("mm"), 0, most * 1.1, 4);
        auto* oktas = new QValueAxis;
        oktas->setRange(0, 8);
        oktas->setTickCount(3);
        oktas->setLabelFormat(QStringLiteral("%d"));
        oktas->setTitleText(qs(texts.unitOktas));
        rain->addAxis(x, Qt::AlignBottom);
        rain->addAxis(y, Qt::AlignLeft);
        rain->addAxis(oktas, Qt::AlignRight);
        auto* upper = new QLineSeries;
        // Each bar is four points: up at its start, across, and down at its end. The outline runs
        // along zero to the next bar, so the area between them is empty.
        for (const PrecipitationBar& b : m.precipitation) {
            // A trace shows as a sliver, not as nothing.
            const double mm = b.trace ? most * 0.01 : b.millimetres;
            upper->append(AxisMilliseconds(b.start), 0);
            upper->append(AxisMilliseconds(b.start), mm);
            upper->append(AxisMilliseconds(b.end), mm);
            upper->append(AxisMilliseconds(b.end), 0);
        }
        auto* bars = new QAreaSeries(upper);
        bars->setName(qs(texts.precipitation));
        bars->setColor(QColor(60, 120, 230, 160));
        bars->setBorderColor(QColor(30, 60, 160));
        rain->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
        // Cloud cover is attached to the right-hand axis, so oktas do not affect the scale of the
        // millimetres.
        addLines(rain, m.cloudCover, qs(texts.cloudCover), QColor(120, 120, 120), x, oktas, this);
    }

    // The order matters: layOut assigns the height shares by index, and placeWindArrows takes the
    // wind chart from index 2.
    m_charts = {temp, pressure, wind, rain};
    for (QChart* chart : m_charts) {
        addItem(chart);
        // Qt may move a plot area outside layOut too, and arrows left at the old positions would
        // no longer sit on the line.
        connect(chart, &QChart::plotAreaChanged, this, [this] { placeWindArrows(); });
    }
    setBackgroundBrush(Qt::white);
    layOut(QSizeF(900, 700));
}

void MeteogramScene::layOut(const QSizeF& size)
{
    // The shares add up to 1. At a height of 700 the charts get 210, 154, 154 and 182.
    static constexpr std::array<double, kCharts> kShare = {0.3, 0.22, 0.22, 0.26};
    double top = 0;
    for (int i = 0; i < kCharts; ++i) {
        QChart* chart = m_charts[static_cast<std::size_t>(i)];
        const double height = size.height() * kShare[static_cast<std::size_t>(i)];
        // Without this reset, the margins widened by an earlier call would be measured as part of
        // the labels' need and grow again.
        chart->setMargins(kMargins);
        chart->setGeometry(QRectF(0, top, size.width(), height));
        if (chart->layout())
            chart->layout()->activate(); // now, not when the event loop comes round
        top += height;
    }
    // The plot areas line up so that one time is one x on every chart.
    double left = 0, right = size.width();
    // The widest label column on each side decides: the largest left edge and the smallest right
    // edge are the ones every chart can reach.
    for (QChart* chart : m_charts) {
        left = std::max(left, chart->plotArea().left());
        right = std::min(right, chart->plotArea().right());
    }
    // Each chart's margins grow by what its axis labels leave over.
    for (QChart* chart : m_charts) {
        const QRectF area = chart->plotArea();
        // If one plot starts at 48 and the common edge is 60, its left margin grows by 12, from 4
        // to 16. Margins are whole pixels, hence the rounding.
        chart->setMargins(QMargins(kMargins.left() + static_cast<int>(std::lround(left - area.left())), kMargins.top(),
                                   kMargins.right() + static_cast<int>(std::lround(area.right() - right)),
                                   kMargins.bottom()));
        if (chart->layout())
            chart->layout()->activate();
    }
    setSceneRect(QRectF(QPointF(0, 0), size));
    // Needed even though plotAreaChanged calls it too, because that signal is not sent when a plot
    // area stays the same.
    placeWindArrows();
}

void MeteogramScene::placeWindArrows()
{
    // Deleting an item also takes it out of its chart and the scene. The list is cleared at once
    // so that no pointer is deleted twice.
    for (QGraphicsItem* item : m_arrows)
        delete item;
    m_arrows.clear();
    QChart* wind = m_charts[2];
    if (!wind)
        return;
    const auto series = wind->series();
    if (series.isEmpty())
        return;
    // Any series of this chart would do, as speed and gusts share the same axes. If there is no
    // speed line, the first gust line serves.
    QAbstractSeries* reference = series.front();
    const QRectF area = wind->plotArea();
    // At most one arrow every 22 pixels, so that a month stays readable.
    double lastX = -1e9;
    for (const WindArrow& w : m_meteogram.wind) {
        const QPointF at = wind->mapToPosition(QPointF(AxisMilliseconds(w.t), w.speed), reference);
        // One pixel of tolerance keeps points on the edge of the plot. The distance counts from
        // the last arrow drawn, not the last point: points at x = 100, 110, 120 and 125 give
        // arrows at 100 and 125.
        if (!area.adjusted(-1, -1, 1, 1).contains(at) || at.x() - lastX < 22)
            continue;
        lastX = at.x();
        QPainterPath path;
        if (w.calm || w.variable) {
            path.addEllipse(QPointF(0, 0), 3, 3);
        } else {
            // Pointing where the wind blows to: the reported direction is where it comes from.
            path.moveTo(0, -8);
            path.lineTo(0, 8);
            path.moveTo(-4, 3);
            path.lineTo(0, 8);
            path.lineTo(4, 3);
        }
        // As a child of the chart the arrow uses the chart's coordinates, which are those
        // mapToPosition returned.
        auto* arrow = new QGraphicsPathItem(path, wind);
        arrow->setPen(QPen(QColor(20, 20, 20), 1.5));
        arrow->setPos(at);
        // Rotation is clockwise on screen, so wind from 90 degrees turns the downward arrow to
        // point left, to the west.
        if (!w.calm && !w.variable)
            arrow->setRotation(w.degrees); // 0: from the north, so pointing down (south)
        m_arrows.push_back(arrow);
    }
}

// Source and target are the same size, so nothing is scaled. The scene keeps this layout
// afterwards; a view of another size needs layOut again.
void MeteogramScene::renderTo(QPainter& painter, const QSizeF& size)
{
    layOut(size);
    render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
}

QImage MeteogramScene::image(const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before painting.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderTo(painter, QSizeF(size));
    return picture;
}

bool MeteogramScene::save(const QString& path, const QSize& size, QString* why)
{
    // Only the suffix svg, in any case, selects SVG. Every other name, even one without a suffix,
    // gets PNG data.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        // Declared after the generator so that it is destroyed first; a painter must not outlive
        // its device.
        QPainter painter;
        if (!painter.begin(&svg)) {
            if (why)
                *why = QStringLiteral("cannot write ") + path;
            return false;
        }
        renderTo(painter, QSizeF(size));
        return painter.end();
    }
    const QImage picture = image(size);
    if (!picture.save(path, "PNG")) {
        if (why)
            *why = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

// Gives one entry per segment, dots included. The precipitation area is no QXYSeries, so its name
// finds nothing.
QList<QXYSeries*> MeteogramScene::seriesNamed(const QString& name) const
{
    QList<QXYSeries*> found;
    for (QChart* chart : m_charts)
        for (QAbstractSeries* s : chart->series())
            if (s->name() == name)
                if (auto* xy = qobject_cast<QXYSeries*>(s))
                    found.push_back(xy);
    return found;
}

} // namespace brisowell::render
