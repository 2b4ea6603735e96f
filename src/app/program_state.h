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
    std::string programFolder;  // folder of the executable: reference files and settings file
    std::string settingsFile;   // <programFolder>/<executable name>.ini
    char CsvSeparator = ',';

    StationDirectory stations;
    CountryTable countries;
    Catalog catalog;

    Settings settings;
    bool ProxyEnabled = false;
    bool ReopenLastFile = false;
    std::string CurrentFile;    // full path of the current bulletin file, empty when none
    bool FileChosen = false;    // set by the file dialog when the user confirmed a file
    int NumCopies = 1;

    ObservationTable table;     // the table of the last complete decoding run
};

} // namespace brisowell::app
