#pragma once

#include "core/decoding/observation_table.h"
#include "core/map/station_plot.h"

#include <vector>

namespace brisowell {

// How many values a report holds (temperature, dew point, pressure, tendency, wind, gust,
// humidity, snow depth, cloud cover, present weather): the more, the more a plot is worth.
int ReportedValueCount(const Observation& row);

// Thins out the plots so none overlaps another: in a stable order of priority (more reported
// values first, then the lower station number, then the earlier row) a plot is kept when its
// rectangle overlaps no plot kept before. Plots that draw nothing are dropped. The kept plots
// come back in table order.
std::vector<StationPlot> Declutter(std::vector<StationPlot> plots, const ObservationTable& table);

} // namespace brisowell
