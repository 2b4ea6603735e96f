#pragma once

#include "core/decoding/decoded_row.h"
#include "core/decoding/report_values.h"
#include "core/presentation/catalog.h"

#include <string_view>

namespace brisowell {

// Decodes the highest gust (911ff, with 00fff for 99 units or more) and the snow depth
// (4E'sss) of section 3 into the gust and snow-depth texts. The section ends at a marker group
// 333, 444 or 555; slashes give the catalog's not-reported text.
void DecodeSection3(std::string_view section3Text, int iw, const Catalog& catalog, DecodedRow& row);
// The same texts from the values of a report already decoded.
void SectionThreeTexts(const ReportValues& values, const Catalog& catalog, DecodedRow& row);

} // namespace brisowell
