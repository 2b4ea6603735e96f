#include "render/map_symbols.h"

#include "core/map/pressure_tendency.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

// Resources of a static library are registered by hand; Q_INIT_RESOURCE must stand outside
// any namespace.
static void initMapSymbolResources() { Q_INIT_RESOURCE(map_symbols); }

namespace brisowell::render {
namespace {

QColor qcolour(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

// Black artwork from an SVG file, drawn in a colour into a rectangle of the picture. At 19
// pixels most strokes are about one pixel wide and fall across two; doubling the coverage
// keeps them in full colour instead of a pale blur.
void paintSvg(QImage& target, const QString& path, const QRectF& into, const QColor& colour)
{
    QImage ink(target.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    QPainter p(&ink);
    QSvgRenderer svg(path);
    svg.render(&p, into);
    p.end();
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const int a = std::min(255, 2 * qAlpha(ink.pixel(x, y)));
            if (a == 0)
                continue;
            const QRgb under = target.pixel(x, y);
            auto mix = [a](int below, int above) { return (below * (255 - a) + above * a + 127) / 255; };
            target.setPixel(x, y, qRgb(mix(qRed(under), colour.red()), mix(qGreen(under), colour.green()),
                                       mix(qBlue(under), colour.blue())));
        }
    }
}

QImage whitePicture(int size)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// The sky of the cloud-cover pictogram: two rows of four marks, the second row shifted by half
// a mark; a mark is a dot at one okta and grows until the marks join into bars at eight.
// Worked out in surface pixels, each mark then aligned to whole device pixels.
void paintSky(QImage& picture, int n, const QColor& colour, double ratio)
{
    if (n <= 0)
        return;
    QPainter p(&picture);
    const double cell = kSymbolSize / 4.0;
    const double length = 1.5 + (cell - 1.5) * (n - 1) / (kLastCloudCoverSymbol - 1);
    const QRect sky(0, 0, picture.width(), static_cast<int>(std::lround(9 * ratio)));
    for (int row = 0; row < 2; ++row) {
        const double y = 2 + 4 * row;
        const double shift = row == 0 ? 0.0 : cell / 2;
        for (int k = -1; k < 4; ++k) {
            const double x = k * cell + shift + (cell - length) / 2;
            p.fillRect(QRectF(x * ratio, y * ratio, length * ratio, 2 * ratio).toAlignedRect().intersected(sky), colour);
        }
    }
}

} // namespace

const MapSymbols& MapSymbols::instance(double devicePixelRatio)
{
    // One set per ratio in use: a window on two screens, or a picture drawn for another.
    // Ratios are told apart in hundredths, and kept within what screens have.
    static std::map<int, std::unique_ptr<const MapSymbols>> sets;
    static std::mutex lock;
    const double ratio = std::clamp(devicePixelRatio > 0 ? devicePixelRatio : 1.0, 1.0, 4.0);
    const int key = static_cast<int>(std::lround(ratio * 100));
    const std::lock_guard<std::mutex> guard(lock);
    auto& set = sets[key];
    if (!set)
        set = std::make_unique<const MapSymbols>(key / 100.0);
    return *set;
}

int MapSymbols::devicePixels(int surfacePixels) const
{
    return static_cast<int>(std::lround(surfacePixels * m_ratio));
}

MapSymbols::MapSymbols(double devicePixelRatio) : m_ratio(devicePixelRatio)
{
    initMapSymbolResources();
    const int side = devicePixels(kSymbolSize);
    const QRectF whole(0, 0, side, side);
    for (int ww = kFirstWeatherSymbol; ww <= kLastWeatherSymbol; ++ww) {
        QImage picture = whitePicture(side);
        paintSvg(picture, modelFile(ModelSymbolSet::PresentWeather, ww), whole, qcolour(WeatherSymbolColour(ww)));
        m_ww[static_cast<std::size_t>(ww)] = picture;
    }
    const QColor blue = qcolour(kCloudCoverColour);
    const int half = (side + 1) / 2;
    for (int n = 0; n <= kLastCloudCoverSymbol; ++n) {
        QImage picture = whitePicture(side);
        paintSky(picture, n, blue, m_ratio);
        paintSvg(picture, QStringLiteral(":/map/symbols/nn/n%1.svg").arg(n), QRectF(0, half, side, side - half), blue);
        m_nn[static_cast<std::size_t>(n)] = picture;
    }
    const int tendencySide = devicePixels(kTendencySymbolSize);
    for (int a = 0; a < static_cast<int>(m_tendency.size()); ++a) {
        QImage picture = whitePicture(tendencySide);
        paintSvg(picture, tendencyFile(a), QRectF(0, 0, tendencySide, tendencySide), qcolour(TendencyColour(a)));
        m_tendency[static_cast<std::size_t>(a)] = picture;
    }
    for (const ModelSymbolSet set : kModelSymbolSets) {
        auto& pictures = m_model[static_cast<std::size_t>(set)];
        for (int code = 0; code < static_cast<int>(pictures.size()); ++code) {
            if (!HasModelSymbol(set, code))
                continue;
            if (set == ModelSymbolSet::PresentWeather) {
                pictures[static_cast<std::size_t>(code)] = m_ww[static_cast<std::size_t>(code)];
                continue;
            }
            QImage picture = whitePicture(side);
            paintSvg(picture, modelFile(set, code), whole, qcolour(ModelSymbolColour(set, code)));
            pictures[static_cast<std::size_t>(code)] = picture;
        }
    }
}

QString MapSymbols::modelFile(ModelSymbolSet set, int code)
{
    const QString number = QString::number(code);
    switch (set) {
    case ModelSymbolSet::PresentWeather:
        return QStringLiteral(":/map/symbols/ww/ww%1.svg").arg(code, 2, 10, QLatin1Char('0'));
    case ModelSymbolSet::PresentWeatherAutomatic:
        return QStringLiteral(":/map/symbols/wawa/wawa%1.svg").arg(code, 2, 10, QLatin1Char('0'));
    case ModelSymbolSet::PastWeather:
        // W 3 is "sandstorm, duststorm or blowing snow"; over Europe it is nearly always blowing
        // snow (see resources/symbols/LICENSE.md).
        return QStringLiteral(":/map/symbols/w1w2/w%1.svg").arg(code == 3 ? QStringLiteral("3b") : number);
    case ModelSymbolSet::PastWeatherAutomatic:
        return QStringLiteral(":/map/symbols/wa1wa2/wa%1.svg").arg(number);
    case ModelSymbolSet::CloudLow:
        return QStringLiteral(":/map/symbols/cl/cl%1.svg").arg(number);
    case ModelSymbolSet::CloudMiddle:
        return QStringLiteral(":/map/symbols/cm/cm%1.svg").arg(number);
    case ModelSymbolSet::CloudHigh:
        return QStringLiteral(":/map/symbols/ch/ch%1.svg").arg(number);
    }
    return {};
}

QString MapSymbols::tendencyFile(int a) { return QStringLiteral(":/map/symbols/a/a%1.svg").arg(a); }

const QImage& MapSymbols::tendency(int a) const
{
    return a >= 0 && a < static_cast<int>(m_tendency.size()) ? m_tendency[static_cast<std::size_t>(a)] : m_none;
}

const QImage& MapSymbols::model(ModelSymbolSet set, int code) const
{
    const auto& pictures = m_model[static_cast<std::size_t>(set)];
    return code >= 0 && code < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(code)] : m_none;
}

const QImage& MapSymbols::imgWW(int ww) const
{
    return ww >= 0 && ww < static_cast<int>(m_ww.size()) ? m_ww[static_cast<std::size_t>(ww)] : m_none;
}

const QImage& MapSymbols::imgNN(int n) const
{
    return n >= 0 && n < static_cast<int>(m_nn.size()) ? m_nn[static_cast<std::size_t>(n)] : m_none;
}

const QImage& MapSymbols::picture(const PlotSymbol& symbol) const
{
    switch (symbol.set) {
    case SymbolSet::Weather:
        return imgWW(symbol.index);
    case SymbolSet::CloudCover:
        return imgNN(symbol.index);
    case SymbolSet::Tendency:
        return tendency(symbol.index);
    case SymbolSet::None:
        break;
    }
    return m_none;
}

} // namespace brisowell::render
