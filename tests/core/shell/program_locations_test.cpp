/*
 * Checks LocateProgramFiles against invented machines, without touching the disk or the real
 * environment. A Case lists the files that exist, the writable folders, the environment variables
 * and the executable's path. The helper factsFor turns it into the callbacks that
 * LocateProgramFiles asks. The test then compares the three resulting paths, for reference files,
 * settings and data, with those the Case expects.
 */
#include "core/shell/program_locations.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace brisowell {
namespace {

// A folder has to be listed in writable by its own full path, since the lookup is an exact match:
// listing a parent does not make its subfolders writable. The same holds for files.
struct Case {
    const char* why;
    std::set<std::string> files;        // regular files that exist
    std::set<std::string> writable;     // writable folders
    std::map<std::string, std::string> env;
    const char* executable;
    ProgramLocations expected;
};

// The callbacks hold a reference to the Case, not a copy, so the Case must outlive the facts. The
// test meets this because its cases stay in an array for the whole loop.
LocationFacts factsFor(const Case& c)
{
    LocationFacts facts;
    facts.executablePath = c.executable;
    // A path that no Case lists as existing, so seeing it as the reference folder proves that the
    // last fallback was taken.
    facts.installedDataFolder = "/opt/prefix/share/brisowell";
    facts.environment = [&c](const char* name) {
        const auto it = c.env.find(name);
        // An unset variable reads as an empty string, so LocateProgramFiles cannot tell unset from
        // empty here.
        return it == c.env.end() ? std::string() : it->second;
    };
    facts.fileExists = [&c](const std::string& path) { return c.files.count(path) > 0; };
    facts.folderWritable = [&c](const std::string& path) { return c.writable.count(path) > 0; };
    return facts;
}

TEST(ProgramLocations, ChoosesSettingsDataAndReferenceFolders)
{
    const std::map<std::string, std::string> home{{"HOME", "/home/ann"}};
    // Neighbouring rows differ in few facts, so each shows one rule. With the reference file
    // beside the executable, a writable /src/build/bin takes settings and data as well, while the
    // read-only /media/cd sends both below HOME. The writable /usr/bin still gets per-user files,
    // because its reference file lies in ../share/brisowell.
    const Case cases[] = {
        {"build folder: everything beside the executable",
         {"/src/build/bin/stationsliste_world.csv"}, {"/src/build/bin"}, home, "/src/build/bin/brisowell",
         {"/src/build/bin", "/src/build/bin/brisowell.ini", "/src/build/bin"}},
        {"a settings file beside the executable wins even in a read-only folder",
         {"/media/stick/stationsliste_world.csv", "/media/stick/brisowell.ini"}, {}, home,
         "/media/stick/brisowell",
         {"/media/stick", "/media/stick/brisowell.ini", "/media/stick"}},
        {"read-only program folder with the reference files: settings and data per user",
         {"/media/cd/stationsliste_world.csv"}, {}, home, "/media/cd/brisowell",
         {"/media/cd", "/home/ann/.config/brisowell/brisowell.ini", "/home/ann/.local/share/brisowell"}},
        {"installed: reference files in ../share/brisowell, per-user files even for a writable bin",
         {"/usr/share/brisowell/stationsliste_world.csv"}, {"/usr/bin"}, home, "/usr/bin/brisowell",
         {"/usr/share/brisowell", "/home/ann/.config/brisowell/brisowell.ini", "/home/ann/.local/share/brisowell"}},
        {"the XDG variables are honoured",
         {"/usr/share/brisowell/stationsliste_world.csv"}, {},
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}}, "/usr/bin/brisowell",
         {"/usr/share/brisowell", "/cfg/brisowell/brisowell.ini", "/dat/brisowell"}},
        {"relative XDG values are ignored, as the base directory rules say",
         {"/usr/share/brisowell/stationsliste_world.csv"}, {},
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "dat"}}, "/usr/bin/brisowell",
         {"/usr/share/brisowell", "/home/ann/.config/brisowell/brisowell.ini", "/home/ann/.local/share/brisowell"}},
        {"no reference files anywhere near: the build's installation folder (its loader then names the path)",
         {}, {}, home, "/somewhere/bin/brisowell",
         {"/opt/prefix/share/brisowell", "/home/ann/.config/brisowell/brisowell.ini",
          "/home/ann/.local/share/brisowell"}},
        {"settings file named like the executable", {"/x/bin/stationsliste_world.csv"}, {"/x/bin"}, home,
         "/x/bin/brisowell-decode", {"/x/bin", "/x/bin/brisowell-decode.ini", "/x/bin"}},
    };
    for (const Case& c : cases) {
        const ProgramLocations got = LocateProgramFiles(factsFor(c));
        EXPECT_EQ(got.referenceFolder, c.expected.referenceFolder) << c.why;
        EXPECT_EQ(got.settingsFile, c.expected.settingsFile) << c.why;
        EXPECT_EQ(got.dataParent, c.expected.dataParent) << c.why;
    }
}

} // namespace
} // namespace brisowell
