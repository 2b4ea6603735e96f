#pragma once

#include <functional>
#include <string>

namespace brisowell {

// Where a run of the program finds its reference files and keeps its settings and data.
struct ProgramLocations {
    std::string referenceFolder; // station list, country list, coastline
    std::string settingsFile;    // the settings file to read and write
    std::string dataParent;      // the default data folder is "daten" inside it
};

// What the choice depends on, gathered by the caller so the rule itself is testable.
struct LocationFacts {
    std::string executablePath;                           // absolute path of the running program
    std::string installedDataFolder;                      // the build's <prefix>/share/brisowell
    std::function<std::string(const char*)> environment;  // getenv; empty text for an unset variable
    std::function<bool(const std::string&)> fileExists;   // a regular file at that path
    std::function<bool(const std::string&)> folderWritable;
};

// Portable use first: a settings file beside the executable is always used. A program
// folder that holds the reference files and is writable (a build folder, an unpacked copy)
// keeps settings and data beside the executable as well. Otherwise — an installed program,
// or a read-only program folder — the settings go to $XDG_CONFIG_HOME/brisowell/brisowell.ini
// and the data to $XDG_DATA_HOME/brisowell/daten (defaults ~/.config and ~/.local/share).
// Reference files come from the program folder when they are there, else from
// <program folder>/../share/brisowell, else from the build's installation folder.
ProgramLocations LocateProgramFiles(const LocationFacts& facts);

// The same, with the facts of the running process.
ProgramLocations LocateProgramFiles(const std::string& executablePath);

// Only the reference folder, for the command-line tools.
std::string ReferenceFolder(const std::string& executablePath);

} // namespace brisowell
