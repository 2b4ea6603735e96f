#pragma once

#include "core/decoding/decoding_run.h"

#include <string>
#include <string_view>

namespace brisowell {

// The decoding of a whole file into a table that is shown or written row by row, as the window
// runs it: the file and the selection with the reference data the run looks stations,
// countries and texts up in. The grid texts are left to the table (withCells off), which makes
// a row's cells when it is shown. The caller adds what its run needs besides (a BUFR reader,
// progress).
DecodeInput TableDecodeInput(std::string_view fileBytes, const std::string& filePath,
                             const CountrySelection& selection, const StationDirectory& stations,
                             const CountryTable& countries, const Catalog& catalog);

} // namespace brisowell
