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
// A wind or gust speed as the grid shows it: "-" absent, the not-reported text, knots
// counted as half a m/s, m/s as two figures as a report writes them ("05").
void SpeedText(const Quantity& speed, const Catalog& catalog, ObsText column, DecodedRow& row);

void SectionThreeTexts(const ReportValues& values, const Catalog& catalog, DecodedRow& row);

} // namespace brisowell
