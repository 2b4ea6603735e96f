#pragma once

#include "core/decoding/observation_table.h"
#include "core/map/map_colour.h"
#include "core/map/map_view.h"
#include "core/map/station_model.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

// The element plotted at the stations: the list position of the map's element selector.
enum class MapElement {
    None = -1, // nothing selected yet (only while the map window is set up)
    Temperature = 0,
    Humidity,
    Pressure,
    Tendency,
    Wind,
    Gust,
    Weather,
    StationModel, // the WMO station model; its entry text follows the language
    // Made from the report's values, after the station model in the selector.
    Precipitation, // the amount of section 1, else section 3, else 24 hours, in mm
    MaximumTemperature,
    MinimumTemperature,
    SnowDepth, // cm
};
inline constexpr int kMapElementCount = 12;

// The German names of the elements in the map window's list order, which brisowell-decode
// --element takes and names its map with (the window's selector shows the catalog's
// CatalogWindows::mapElements, in the interface language).
inline constexpr std::array<std::string_view, 7> kMapElementTexts = {
    "Temp.", "Rel. F.", "Luftdruck", "Drucktendenz", "Wind", "Böen", "Wetter"};

// The names of the elements after the station model, in list order, German as the first ones.
inline constexpr std::array<std::string_view, 4> kValueMapElementTexts = {"Niederschlag", "Max.-Temp.", "Min.-Temp.",
                                                                          "Schneehöhe"};

// The German name of an element ("" for None and StationModel, whose text is the catalog's).
std::string_view MapElementText(MapElement element);
// The element of a German name, or nullopt.
std::optional<MapElement> MapElementFromText(std::string_view text);

// Station labels are written at this size; the title takes the surface's size of the moment.
inline constexpr double kLabelFontPoints = 7.0;
inline constexpr Rgb kTitleColour{100, 100, 100};

// Symbol pictures: present weather ww 4 ... 99, total cloud cover N 0 ... 8 and the
// characteristic of the pressure tendency a 0 ... 8.
enum class SymbolSet { None, Weather, CloudCover, Tendency };
struct PlotSymbol {
    SymbolSet set = SymbolSet::None;
    int index = 0;
    bool operator==(const PlotSymbol&) const = default;
};
inline constexpr int kSymbolSize = 19; // pixels, width and height of the weather and cloud pictures
// The tendency's picture stands beside a label: about as high as its digits.
inline constexpr int kTendencySymbolSize = 11;
inline constexpr double kTendencySymbolGap = 2.0; // between the picture and the change
// The square a symbol is drawn in.
int SymbolSize(SymbolSet set);
inline constexpr int kFirstWeatherSymbol = 4;
inline constexpr int kLastWeatherSymbol = 99;
inline constexpr int kLastCloudCoverSymbol = 8;
inline constexpr Rgb kCloudCoverColour{0, 0, 255};
inline constexpr Rgb kPrecipitationColour{0, 110, 60};
inline constexpr Rgb kSnowColour{70, 70, 200};

// Colour of a temperature: red above 0 deg C, deeper with warmth (7 steps a degree), blue at
// and below 0 (10 steps a degree). The darkest shade is bounded so a temperature near 0 stays
// clearly red or blue rather than black: the 0 ... 255 scale is laid over kDarkestShade ... 255.
inline constexpr int kDarkestShade = 96;
Rgb TemperatureColour(double celsius);

// Colour of a present-weather symbol: red for thunderstorms and lightning, freezing drizzle
// or rain and fog depositing rime; green for precipitation; black for the rest.
Rgb WeatherSymbolColour(int ww);

// What one station shows for an element: a label in a colour, a symbol, both (the tendency:
// the change, its picture right of it) or nothing. Numbers are read from the row's values; the
// tendency's change is written with the decimal separator given.
struct PlotContent {
    std::string label; // empty: no text
    Rgb colour = kBlack;
    PlotSymbol symbol;
};
PlotContent StationContent(const Observation& row, MapElement element, std::string_view decimalSeparator = ".");

// One station on the map: what to draw and where. A label is centred on the station; a
// weather or cloud symbol's top-left corner lies half the size of the text "00" left of and
// above the station; the tendency's picture and change are centred on it together.
struct StationPlot {
    int row = 0;       // 1-based row of the observation table
    PixelPoint station; // the station's position on the surface
    PlotContent content;
    PixelPoint topLeft;       // of the label; unused without one
    PixelPoint symbolTopLeft; // of the symbol's square; unused without one
    std::shared_ptr<const StationModel> model; // the station model, relative to the station
    PixelRect bounds;   // what the plot covers on the surface; empty when it draws nothing
};

// Every row with coordinates that the grid shows, in table order. Rows with the latitude
// -999 have no coordinates, and rows superseded by a later report of the same station are
// hidden as in the grid; both are left out.
std::vector<StationPlot> LayoutStations(const ObservationTable& table, MapElement element,
                                        const MapProjection& projection, const TextMeasure& measure,
                                        std::string_view decimalSeparator);

// True when the table has a row with coordinates: drawing the plots sets the surface's
// font to the label size, which the title of every later drawing then takes.
bool PlotsSetLabelFont(const ObservationTable& table);

// "Temp., 01.12.2008 12:00": the element's entry text and the observation time. A table
// that was never filled has no observation time; its title is the entry text alone.
std::string MapTitle(std::string_view elementText, const ObservationTable& table);

} // namespace brisowell
