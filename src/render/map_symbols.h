#pragma once

#include "core/map/station_plot.h"

#include <QImage>
#include <QString>

#include <array>
#include <iterator>

namespace brisowell::render {

// The symbol pictures of the map, rendered once per program run and device pixel ratio from
// the embedded SVG files: 19 x 19 surface pixels each (times the ratio in device pixels, drawn
// from the SVG at that size, not enlarged), coloured on white, for painting with "destination
// AND source" (the white leaves the map as it is, the coloured parts darken it).
//   imgWW(4 ... 99): the WMO present-weather symbols, coloured by WeatherSymbolColour.
//   imgNN(0 ... 8):  blue cloud-cover pictograms: the station-model circle as an oval in the
//                    lower half, a sky of dots that grow into bars with N in the upper half.
//   model(set, code): the station model's pictures (present and past weather of manned and
//                    automatic stations, cloud genera) for every code HasModelSymbol names,
//                    in ModelSymbolColour.
//   tendency(0 ... 8): the characteristic of the pressure tendency (table 0200), 11 x 11
//                    pixels in TendencyColour; for the map's tendencies and the model.
// Needs a QGuiApplication.
class MapSymbols {
public:
    static const MapSymbols& instance(double devicePixelRatio = 1.0);

    // The side of a picture of the given size in surface pixels, in device pixels.
    int devicePixels(int surfacePixels) const;

    const QImage& imgWW(int ww) const;
    const QImage& imgNN(int n) const;
    // The picture of a plot's symbol; a null image for none.
    const QImage& picture(const PlotSymbol& symbol) const;
    // A station-model picture; a null image for a code without one.
    const QImage& model(ModelSymbolSet set, int code) const;
    // The picture of a tendency characteristic; a null image for a code beyond the table.
    const QImage& tendency(int a) const;

    // The embedded SVG file of a station-model picture (":/map/symbols/..."), for any code
    // HasModelSymbol names.
    static QString modelFile(ModelSymbolSet set, int code);
    static QString tendencyFile(int a);

    explicit MapSymbols(double devicePixelRatio);

private:
    double m_ratio = 1.0;

    std::array<QImage, 100> m_ww;
    std::array<QImage, 10> m_nn;
    // By set (its enum value) and code; ww pictures of the model are m_ww's.
    std::array<std::array<QImage, 100>, std::size(kModelSymbolSets)> m_model;
    std::array<QImage, 9> m_tendency;
    QImage m_none;
};

} // namespace brisowell::render
