#pragma once

#include "core/decoding/decoded_row.h"
#include "core/presentation/catalog.h"

#include <string_view>

namespace brisowell {

// Decodes IIiii iRiXhVV Nddff (fixed positions, with 00fff when ff is 99) and the groups 1,
// 2, 3, 4, 5 and 7 of section 1 into the section-1 columns of a row (all but station fields,
// gust and snow). Slashed values give the catalog's not-reported text, absent groups "-";
// groups of a following section 2, 4 or 5 are not read.
void DecodeSection1(std::string_view section1Text, int iw, const Catalog& catalog, DecodedRow& row);

} // namespace brisowell
