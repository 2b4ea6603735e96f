#pragma once

// brisowell-decode over a BUFR file: the stations of its land messages as rows. A file is a
// BUFR file by its first bytes (LooksLikeBufr), whatever its name.

#include "core/decoding/grid_columns.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace brisowell::cli {


struct BufrOutputRequest {
    std::string path;
    std::string format; // tsv, csv, json, jsonl
    ColumnChoice choice{};
    const StationDirectory* stations = nullptr;
    const CountryTable* countries = nullptr;
    const Catalog* catalog = nullptr;
    // Only these WMO station numbers (empty: every report), only reports of this time or
    // later, or this time or earlier (by the report's own time).
    std::vector<long> stationNumbers;
    std::optional<DateTime> from, to;
};

// Writes one row per report: the station (a WMO number looked up in the station list, else
// the WIGOS or national identifier with the name and position from the message), the
// country of the originating centre, the observation time and, in json and jsonl, the values
// as the alphanumeric rows write them. The grid's text columns are made from the values as
// for a bulletin report (TextsFromValues). Damaged messages go to `err` one line each. Exit code as
// RunDecodeCommand's: 0, 3 without any report, 2 when the file cannot be read.
int WriteBufrRows(const BufrOutputRequest& request, std::ostream& out, std::ostream& err);

} // namespace brisowell::cli
