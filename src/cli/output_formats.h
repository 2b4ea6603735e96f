#pragma once

#include "core/decoding/decoding_run.h"

#include <string>

namespace brisowell::cli {

// The grid's clip text with rows joined by line feeds: title row, then every row the
// grid shows (superseded rows left out).
std::string FormatTsv(const DecodeResult& result, const Catalog& catalog);

// The same rows as comma-separated values, quoted where a cell needs it.
std::string FormatCsv(const DecodeResult& result, const Catalog& catalog);

// Every row of the observation table under its column names, with a visible flag and
// the twelve grid texts; ObsDateTime and ObsCount at the top.
std::string FormatJson(const DecodeResult& result);

} // namespace brisowell::cli
