#pragma once

#include "core/map/station_model.h"
#include "core/map/station_plot.h"
#include "core/presentation/catalog.h"

#include <string>
#include <vector>

namespace brisowell {

// The legend of the plotted element: what its colours, numbers and pictures mean, with the
// units, in the interface language. A picture is listed only when the map shows it.

enum class LegendMark : std::uint8_t {
    None,             // the text alone
    Symbol,           // a picture of the map's symbols: weather, cloud cover, tendency
    ModelSymbol,      // a picture of the station model
    TemperatureScale, // the colours of the temperatures as a bar, its degrees below it
};

struct LegendLine {
    LegendMark mark = LegendMark::None;
    std::string text;
    Rgb colour = kBlack; // of the text: the colour the map writes such labels in
    PlotSymbol symbol;   // with Symbol
    ModelSymbol model;   // with ModelSymbol (its place unused)
};

// The first line is the title. Empty for no element.
std::vector<LegendLine> LegendFor(MapElement element, const Catalog& catalog, const std::vector<StationPlot>& plots,
                                  const PixelRect& surface);

// The temperature scale: -30 ... 40 deg C, three pixels a degree, ticks every ten degrees.
inline constexpr double kScaleLow = -30.0;
inline constexpr double kScaleHigh = 40.0;
inline constexpr double kScalePixelsPerDegree = 3.0;
inline constexpr double kScaleBarHeight = 8.0;

// The legend laid out in the bottom-left corner of the surface: a box, and in it each line's
// picture (markBox) and text. Lines that do not fit one column flow into the next; a text too
// wide is cut with "…"; lines beyond the room left give way to one "… N more".
struct LegendItem {
    LegendMark mark = LegendMark::None;
    PixelRect markBox;
    PlotSymbol symbol;
    ModelSymbol model;
    std::string text;
    PixelPoint textTopLeft;
    Rgb colour = kBlack;
};
struct LegendLayout {
    PixelRect box; // empty: nothing to draw
    std::vector<LegendItem> items;
};
inline constexpr double kLegendPadding = 4.0;
inline constexpr double kLegendMargin = 4.0; // from the surface's edges
inline constexpr double kLegendMaxWidthShare = 0.5;
inline constexpr double kLegendMaxHeightShare = 2.0 / 3.0;
LegendLayout LayoutLegend(const std::vector<LegendLine>& lines, const Catalog& catalog, const TextMeasure& measure,
                          double surfaceWidth, double surfaceHeight);

} // namespace brisowell
