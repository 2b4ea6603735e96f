#pragma once

// The values of one observation of a station's history as lines of text, for the hover
// text of the meteogram: the same quantities and units the meteogram draws.

#include "core/history/station_history.h"
#include "core/presentation/catalog.h"

#include <string>

namespace brisowell {

// "15.01.2024 12:00 UTC" and a line per quantity the report has ("Temperatur (°C): 3.4").
std::string ObservationText(const HistoryPoint& point, const CatalogHistory& texts);

} // namespace brisowell
