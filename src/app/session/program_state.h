#pragma once

#include "core/common/build_settings.h"
#include "core/decoding/observation_table.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"
#include "core/shell/settings.h"

#include <string>

namespace brisowell::app {

// The program-wide values, owned by main and handed to the windows.
struct ProgramState {
    BuildSettings build;
    std::string programFolder;  // folder of the reference files: the executable's, or the installed one
    std::string settingsFile;   // beside the executable, or the per-user one of an installed program
    std::string dataParent;     // the default data folder is "daten" in it; empty: programFolder
    char CsvSeparator = ',';

    StationDirectory stations;
    CountryTable countries;
    Catalog catalog;

    Settings settings;
    std::string CurrentFile;    // full path of the current bulletin file, empty when none

    ObservationTable table;     // the table of the last complete decoding run
};

} // namespace brisowell::app
