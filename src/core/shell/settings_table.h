#pragma once

#include "core/shell/settings.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace brisowell {

// The file's sections.
inline constexpr std::string_view kSectionLocal = "Local";
inline constexpr std::string_view kSectionRemote = "Remote";
inline constexpr std::string_view kSectionAppearance = "Appearance";

// How a key's value stands in the file, how it is read, and what the options dialog
// accepts for it.
enum class SettingKind {
    Text,          // control characters blanked, cut to 255 characters as the profile functions read
    Path,          // a local path: cleaned like a text but never cut, a cut path names another file
    FilePath,      // a local file; when given, it must be a readable regular file to be stored
    ServerFolder,  // the archive's folder on the server, read like a path: "/" at both ends
    WebAddress,    // read like a text: http:// or https:// and a host, no "/" at the end
    NamePattern,   // read like a text: the archive's file name with {YYYY} {YY} {MM} {DD} {HH}
    Switch,        // "1" on, "0" off
    Number,        // a whole number within its range; any other text is kept, the default stands in
    ProfileNumber, // the leading digits, as the profile functions read an integer: "120px" is 120
    Coordinate,    // a whole number that may be negative (a window's place); any other text is 0
};

// Where the default of a key comes from when the file lacks it.
enum class SettingDefault {
    Fixed,          // the declaration's own
    DataFolder,     // "daten" in the program folder
    ArchiveAddress, // the build's archive address
};

// When a key is written.
enum class SettingWritten {
    Always,
    WindowPlaced, // once the main window has a place: before, the file stays without the keys
    NotEmpty,
};

// What a switch makes of a text other than "1" and "0".
enum class SwitchReading {
    OnlyOneIsOn,
    OnlyZeroIsOff, // for switches that are on unless switched off by hand
};

// The value of a key in the values of one reading of the file.
using SettingField = std::variant<std::string*, bool*, std::int32_t*>;

// One key of the settings file.
struct SettingDecl {
    std::string_view section;
    std::string_view key;
    SettingKind kind;
    SettingField (*field)(SettingsFromFile& values, std::size_t index);
    std::size_t index = 0; // the column of a width, the group of a column switch
    std::string_view defaultText = {};
    bool defaultOn = false;
    SwitchReading reading = SwitchReading::OnlyOneIsOn;
    // Numbers: default, smallest and largest; ProfileNumber: the default; Coordinate: the
    // smallest, anything below reads as it.
    SettingRange range = {};
    SettingDefault defaultFrom = SettingDefault::Fixed;
    SettingWritten written = SettingWritten::Always;
};

// Every key of the settings file, in the order a new file receives them (which decides
// the order of its sections and keys).
std::span<const SettingDecl> SettingsTable();

// The declaration of a key, matched as the file matches names (without letter case);
// nullptr for a key the program does not keep.
const SettingDecl* FindSetting(std::string_view key);

// The defaults that depend on where the program runs.
struct SettingsDefaults {
    std::string dataFolder;
    std::string archiveAddress;
};

// Why a text cannot be stored in a setting.
enum class SettingFault {
    None,
    TooLong,          // more than the file keeps of a text (255 characters) or a path
    NotANumber,       // not a whole number within the key's range
    NotAnAddress,     // not http:// or https:// with a host, or "/" at the end
    NotAServerFolder, // not "/" at both ends, or blanks or control characters inside
    NotAPattern,      // gives no usable file name
    NotAReadableFile, // given, but no readable regular file
    NotASwitch,       // neither "1" nor "0"
};

// The most characters the file keeps of a text (TooLong).
std::size_t SettingMaxLength(const SettingDecl& decl);

// What keeps a text from being stored for the key; None when it can be. Blanks around the
// text do not count: they are not kept.
SettingFault CheckSettingText(const SettingDecl& decl, std::string_view text);

// The key's value as the file holds it: a kept text where the value still reads as it.
std::string SettingText(const SettingDecl& decl, const SettingsFromFile& values);

// Stores a text CheckSettingText accepts; any other leaves the values as they were. A text
// kept for the key (a bad or unusual one) goes: the new value replaces it.
SettingFault StoreSettingText(const SettingDecl& decl, std::string_view text, SettingsFromFile& values);

// The key's value from the file, or its default.
void ReadSetting(const SettingDecl& decl, const ProfileFile& file, const SettingsDefaults& defaults,
                 SettingsFromFile& values);

// Writes the key unless its declaration says it is not written now.
void WriteSetting(const SettingDecl& decl, const SettingsFromFile& values, ProfileFile& file);

} // namespace brisowell
