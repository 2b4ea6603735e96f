#pragma once

#include "core/decoding/grid_columns.h"
#include "core/shell/profile_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace brisowell {

// Widths of the report grid's columns in twips, the grid's own unit, for every column of
// kColumns (the twelve of the grid first, then the optional ones).
using ColumnWidths = std::array<std::int32_t, kColumnCount>;

// The widths of kColumns.
extern const ColumnWidths kDefaultColumnWidths;

// Section Appearance keys of the optional column groups ("1" shown, "0" not), in the order
// of kColumnGroupNames.
inline constexpr std::array<std::string_view, kColumnGroups> kColumnGroupKeys = {
    "ColumnStationNo", "ColumnCountry", "ColumnPosition", "ColumnPrecipitation",
    "ColumnExtremes",  "ColumnPressure", "ColumnSunshine", "ColumnClouds", "ColumnPastWeather", "ColumnGround"};

inline constexpr std::string_view kDefaultRemotePath = "/weather/data1/surface/syn/";
// A download that receives nothing for this long ends; real archives answer within seconds.
inline constexpr std::int32_t kDefaultTimeoutSeconds = 30;
// Real bulletin files are a few MB; a server that sends more is broken or hostile.
inline constexpr std::int32_t kDefaultMaxSizeBytes = 64 * 1024 * 1024;
// However a server behaves, a download ends: after this long in all, ...
inline constexpr std::int32_t kDefaultMaxTimeSeconds = 600;
// ... or when fewer bytes a second than this arrive over that many seconds (curl's
// --speed-limit and --speed-time): a peer that sends a byte now and then is never silent.
inline constexpr std::int32_t kDefaultSpeedLimit = 1000;
inline constexpr std::int32_t kDefaultSpeedTimeSeconds = 30;

// A number setting of section Remote and the whole numbers it may hold.
struct SettingRange {
    std::string_view key = {};
    std::int32_t defaultValue = 0, min = 0, max = 0;
};
inline constexpr SettingRange kTimeoutRange{"Timeout", kDefaultTimeoutSeconds, 1, 3600};
inline constexpr SettingRange kMaxSizeRange{"MaxSize", kDefaultMaxSizeBytes, 1024, 1024 * 1024 * 1024};
inline constexpr SettingRange kMaxTimeRange{"MaxTime", kDefaultMaxTimeSeconds, 1, 86400};
inline constexpr SettingRange kSpeedLimitRange{"SpeedLimit", kDefaultSpeedLimit, 0, 1000000000};
inline constexpr SettingRange kSpeedTimeRange{"SpeedTime", kDefaultSpeedTimeSeconds, 1, 3600};

// A value of the settings file that cannot be used, kept as it stands in the file.
struct BadSetting {
    std::string key, value;
    std::int32_t min = 0, max = 0;
};

// The whole number a text of a setting holds within its range; nullopt for anything else
// (a fraction, an exponent, text after the digits, a value outside the range).
std::optional<std::int32_t> SettingNumber(std::string_view text, const SettingRange& range);

// The settings file's values held during a run, one field per key.
struct Settings {
    std::string LocalPath;
    std::string RemoteURL;
    std::string RemotePath;
    std::string Language;
    bool UseProxy = false;
    std::string ProxyServer;
    std::int32_t ProxyPort = 0;
    bool FileToOpenFlag = true; // reopen the last file at start-up
    // The country chosen last, by its code ("DL"), or "region" for the region row; empty
    // for the country list's own preselection.
    std::string Country;
    // The main window's last place and size in twips (section Appearance), its inner area
    // as the window system reports it. A width or height of 0: never stored, and not
    // written until the window has a place.
    std::int32_t WindowLeft = 0;
    std::int32_t WindowTop = 0;
    std::int32_t WindowWidth = 0;
    std::int32_t WindowHeight = 0;
    bool WindowMaximized = false;
    // The station history window's last place and size in pixels, "x,y,width,height".
    std::string HistoryGeometry;
    // Section Remote, for archives that differ from the default one.
    std::string RemoteName;  // the archive's file name, with {YYYY} {YY} {MM} {DD} {HH}
    std::string CAFile;      // extra trusted certificates (PEM) beside the system's, or empty
    std::int32_t Timeout = kDefaultTimeoutSeconds; // seconds without data that end a download
    std::int32_t MaxSize = kDefaultMaxSizeBytes;   // bytes a bulletin file may have
    std::int32_t MaxTime = kDefaultMaxTimeSeconds; // seconds a download may take in all
    std::int32_t SpeedLimit = kDefaultSpeedLimit;  // bytes a second, 0: no speed limit
    std::int32_t SpeedTime = kDefaultSpeedTimeSeconds;
    // The limits above whose text in the file could not be used: the default stands in for
    // each during the run, a download refuses to start, and writing keeps the text.
    std::vector<BadSetting> BadRemoteValues;
    // The map window's check boxes: avoid overlapping plots (on by default: a dense map is
    // unreadable otherwise), show the legend.
    bool MapDeclutter = true;
    bool MapLegend = true;
    // The optional columns of the grid (View menu), in the order of kColumnGroupNames.
    ColumnChoice ColumnGroupShown{};
    // Switches whose text in the file was neither "1" nor "0" ("yes", an empty value): each
    // reads as on or off, and its text is written back as long as the switch still holds
    // what the text read as. Hand-edited files keep their spelling until a choice replaces it.
    std::vector<BadSetting> UnusualSwitchTexts;
};

// Everything one reading of the settings file yields.
struct SettingsFromFile {
    Settings settings;
    // Why a settings file that exists could not be read (too large, not a regular file ...);
    // none when it was read or does not exist. The defaults stand in for it.
    std::optional<FaultDetail> readFault;
    std::string FileToOpen;    // becomes the current file at start-up
    ColumnWidths TableColSize; // report grid column widths, in the order of kColumns
};

// Every character below 32 becomes a blank, then surrounding blanks go.
std::string CleanProfileText(std::string_view text);

// Reads the file; a missing key, or a missing or unreadable file, gives the defaults.
// programFolder is the executable's folder, defaultRemoteUrl the build's archive address.
SettingsFromFile SettingsRead(const std::string& settingsFilePath, const std::string& programFolder,
                              const std::string& defaultRemoteUrl);

// Writes every key in one go, keeping all other lines of the file. Throws CoreError when
// the file cannot be read or written; the file on disk then stays as it was.
void SettingsWrite(const std::string& settingsFilePath, const Settings& settings, const std::string& currentFile,
                   const ColumnWidths& columnWidths, const FileWriter& writer = {});

// The settings file sits beside the executable and is named like it, with ".ini".
std::string SettingsFilePath(const std::string& executablePath);

// The default data folder: "daten" inside the program folder.
std::string DefaultLocalPath(const std::string& programFolder);

// "TableColSize(3)" for column 3.
std::string TableColSizeKey(std::size_t column);

} // namespace brisowell
