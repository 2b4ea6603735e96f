/*
 * Decides where a run finds its reference files and keeps its settings and data. The deciding
 * overload looks at the system only through the callbacks in its facts; the overload taking a path
 * fills them from the running process and hands them on. The place of the reference files is
 * settled first, because finding them beside the executable also counts in the choice of the
 * settings and data folders.
 */
#include "core/shell/program_locations.h"

#include "core/build_info.h"
#include "core/shell/settings.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace brisowell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStationListName = "stationsliste_world.csv";

std::string join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

// The XDG base folder named by the variable, or HOME's default below it.
std::string xdgFolder(const LocationFacts& facts, const char* variable, const char* homeDefault)
{
    const std::string value = facts.environment(variable);
    // XDG base folders must be absolute; a relative value is ignored.
    if (!value.empty() && value.front() == '/')
        return value;
    std::string home = facts.environment("HOME");
    // Joining onto an empty home would give a relative path that changes with the working
    // directory.
    if (home.empty())
        home = "/tmp";
    return join(home, homeDefault);
}

bool isRegularFile(const std::string& path)
{
    // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
    // does not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

ProgramLocations LocateProgramFiles(const LocationFacts& facts)
{
    const std::string programFolder = fs::path(facts.executablePath).parent_path().string();
    const bool referencesBeside = facts.fileExists(join(programFolder, kStationListName));

    ProgramLocations where;
    if (referencesBeside) {
        where.referenceFolder = programFolder;
    } else {
        // A program in /opt/x/bin gives /opt/x/share/brisowell. The installed folder is the last
        // resort and is returned without a check that the list is there.
        const std::string besidePrefix =
            (fs::path(programFolder).parent_path() / "share" / "brisowell").lexically_normal().string();
        where.referenceFolder = facts.fileExists(join(besidePrefix, kStationListName)) ? besidePrefix
                                                                                        : facts.installedDataFolder;
    }

    const std::string besideSettings = SettingsFilePath(facts.executablePath);
    // An existing settings file decides alone, even in a read-only folder; write access matters
    // only when the reference files are there too.
    if (facts.fileExists(besideSettings) || (referencesBeside && facts.folderWritable(programFolder))) {
        where.settingsFile = besideSettings;
        where.dataParent = programFolder;
        return where;
    }
    where.settingsFile = join(join(xdgFolder(facts, "XDG_CONFIG_HOME", ".config"), "brisowell"), "brisowell.ini");
    where.dataParent = join(xdgFolder(facts, "XDG_DATA_HOME", ".local/share"), "brisowell");
    return where;
}

ProgramLocations LocateProgramFiles(const std::string& executablePath)
{
    LocationFacts facts;
    facts.executablePath = executablePath;
    facts.installedDataFolder = BRISOWELL_INSTALLED_DATA_FOLDER;
    facts.environment = [](const char* name) {
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    facts.fileExists = isRegularFile;
    facts.folderWritable = [](const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; };
    return LocateProgramFiles(facts);
}

std::string ReferenceFolder(const std::string& executablePath)
{
    return LocateProgramFiles(executablePath).referenceFolder;
}

} // namespace brisowell
