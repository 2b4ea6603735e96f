#pragma once

#include "core/decoding/decoded_row.h"
#include "core/decoding/report_values.h"
#include "core/presentation/catalog.h"

namespace brisowell {

// The texts of the report columns (temperature, dew point, cloud cover and base, present
// weather, humidity, wind direction and speed, gust, visibility, pressure, tendency, snow
// depth) and the codes the map draws with, made from a report's values alone, in the
// catalog's language. Any reader that fills the values record (BUFR) gets the cells the
// alphanumeric decoder shows for the same values. The station's fields (name, number,
// elevation) are the caller's.
void TextsFromValues(const ReportValues& values, const Catalog& catalog, DecodedRow& row);

// A wind or gust speed as the grid shows it: "-" absent, the not-reported text, knots
// counted as half a m/s, m/s as two figures as a report writes them ("05").
void SpeedText(const Quantity& speed, const Catalog& catalog, ObsText column, DecodedRow& row);

// The gust and snow-depth texts.
void SectionThreeTexts(const ReportValues& values, const Catalog& catalog, DecodedRow& row);

} // namespace brisowell
