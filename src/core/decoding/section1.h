#pragma once

#include "core/decoding/observation_table.h"
#include "core/presentation/catalog.h"

#include <string_view>

namespace brisowell {

// Decodes IIiii iRiXhVV Nddff (fixed positions) and the groups 1, 2, 3, 4, 5 and 7 of
// section 1 into the section-1 columns of a row (all but station fields, gust and snow).
void DecodeSection1(std::string_view section1Text, int iw, const Catalog& catalog, Observation& row);

} // namespace brisowell
