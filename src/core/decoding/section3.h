#pragma once

#include "core/decoding/observation_table.h"
#include "core/presentation/catalog.h"

#include <string_view>

namespace brisowell {

// Decodes the highest gust (911ff) and the snow depth (4E'sss) of section 3 into ObsGust and
// ObsSnowDepth. A snow depth that reads as 0 (4//// : not measured) shows as not reported.
void DecodeSection3(std::string_view section3Text, int iw, const Catalog& catalog, Observation& row);

} // namespace brisowell
