/*
 * Packs the caller's arguments into one DecodeInput by plain assignment; nothing is read, checked
 * or decoded here.
 */
#include "core/decoding/decode_setup.h"

namespace brisowell {

DecodeInput TableDecodeInput(std::string_view fileBytes, const std::string& filePath,
                             const CountrySelection& selection, const StationDirectory& stations,
                             const CountryTable& countries, const Catalog& catalog)
{
    DecodeInput in;
    in.fileBytes = fileBytes;
    in.filePath = filePath;
    in.selection = selection;
    // Stations, countries and catalog go in by address, so the caller's objects must outlive every
    // use of the returned input.
    in.stations = &stations;
    in.countries = &countries;
    in.catalog = &catalog;
    in.withCells = false;
    return in;
}

} // namespace brisowell
