#pragma once

#include "core/common/error.h"
#include "core/decoding/observation_table.h"
#include "core/map/map_view.h"
#include "core/map/station_plot.h"
#include "core/presentation/catalog.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisowell::cli {

// --map: the map window's picture of the decoded table, drawn without a window.
struct MapPicture {
    std::string path; // PNG file to write
    MapElement element = MapElement::Temperature;
    MapView view = kFullView;
    bool declutter = false; // --declutter
    bool legend = true;     // --no-legend turns it off
    // The map surface of the map window as it opens (8320 x 6440 twips at 96 DPI).
    int width = 555;
    int height = 429;
};

// --element: the selector's entry text ("Temp.", "Böen", "Stationsmodell", ...) or an English
// name (temp, humidity, pressure, tendency, wind, gust, weather, model), case ignored.
std::optional<MapElement> ParseMapElement(const std::string& text);
// --view LEFT,TOP,RIGHT,BOTTOM in whole degrees; both axes must have extent.
std::optional<MapView> ParseMapView(const std::string& text);
// --size WxH in pixels, each side 1 ... 8000.
std::optional<std::pair<int, int>> ParseMapSize(const std::string& text);

// The picture the options ask for (empty options keep the defaults); throws CoreError naming
// the option that cannot be used, in the language of texts.
MapPicture MapPictureFromOptions(const std::string& path, const std::string& element, const std::string& view,
                                 const std::string& size, const CatalogTools& texts);

// Writes an output file of the tool. A regular file (or a new one) is replaced whole, so a
// failed write never leaves a cut file behind; a device or pipe is written in place. Every
// write and the close are checked; throws CoreError naming the path.
void WriteOutputFile(const std::string& path, std::string_view bytes);

// Draws the map as the window shows it and writes it as PNG. Returns the coastline file's
// fault (none when it was read whole); throws CoreError when the picture cannot be written.
// The catalog gives the station model's title and the legend's texts.
std::optional<Fault> WriteMapPicture(const ObservationTable& table, const MapPicture& picture,
                            const std::string& coastlinePath, const Catalog& catalog);

} // namespace brisowell::cli
