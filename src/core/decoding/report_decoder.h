#pragma once

#include "core/decoding/bulletin_reader.h"
#include "core/decoding/decoded_row.h"
#include "core/decoding/report_values.h"
#include "core/presentation/catalog.h"

#include <string>
#include <string_view>

namespace brisowell {

// Reads the groups of sections 1, 2 and 3 of one FM 12 report into its values, group by
// group in the order the code form sets, and checks that order on the way.
//
// section1: the report from the station number up to section 3 (section 2 included);
// section3: the groups after "333" (later sections are not read); iw: the wind-speed unit
// indicator of the AAXX group; observationHour: the hour (UTC) of the observation, which
// sets the periods of the extreme temperatures and of the gust 911ff, -1 when unknown.
// raw, when given, receives every group that has no quantity, as it stands, blank-separated,
// with the markers of the sections they belong to ("222//", "333", "444", "555"); sections 4
// and 5 whole.
void DecodeReportValues(std::string_view section1, std::string_view section3, int iw, int observationHour,
                        ReportValues& values, std::string* raw = nullptr);

// A report's values and, made from the report and its values, the texts of sections 1 and 3
// in the catalog's language (the station's fields are the caller's).
void DecodeSections(const ReportParts& parts, int observationHour, const Catalog& catalog, DecodedRow& row);

} // namespace brisowell
