#include "core/shell/settings.h"

#include "core/common/error.h"
#include "core/download/fetch_request.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace brisowell {
namespace {

constexpr std::string_view kLocal = "Local";
constexpr std::string_view kRemote = "Remote";
constexpr std::string_view kAppearance = "Appearance";

} // namespace

std::string CleanProfileText(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string DefaultLocalPath(const std::string& programFolder)
{
    if (!programFolder.empty() && programFolder.back() == '/')
        return programFolder + "daten";
    return programFolder + "/daten";
}

std::optional<std::int32_t> SettingNumber(std::string_view text, const SettingRange& range)
{
    std::int64_t value = 0;
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < range.min || value > range.max)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string TableColSizeKey(std::size_t column) { return "TableColSize(" + std::to_string(column) + ")"; }

SettingsFromFile SettingsRead(const std::string& settingsFilePath, const std::string& programFolder,
                              const std::string& defaultRemoteUrl)
{
    ProfileFile file;
    SettingsFromFile result;
    try {
        file = ProfileFile::Load(settingsFilePath);
    } catch (const CoreError& e) {
        // An unreadable file counts as a missing one: the program starts with its defaults.
        // The callers that must not go on with defaults learn why.
        std::error_code ignored;
        if (std::filesystem::exists(settingsFilePath, ignored))
            result.readFault = e.fault();
    }
    file.FindSections({kLocal, kRemote, kAppearance});
    auto text = [&file](std::string_view section, std::string_view key, std::string_view defaultValue) {
        return CleanProfileText(file.GetString(section, key, defaultValue));
    };
    // A cut path names another folder or file: the program would create and use it and
    // write the cut path back. Paths are read whole; the other values keep the 255 cut.
    auto path = [&file](std::string_view section, std::string_view key, std::string_view defaultValue) {
        return CleanProfileText(file.GetPath(section, key, defaultValue));
    };

    Settings& s = result.settings;
    s.LocalPath = path(kLocal, "LocalPath", DefaultLocalPath(programFolder));
    s.RemoteURL = text(kRemote, "RemoteURL", defaultRemoteUrl);
    s.RemotePath = path(kRemote, "RemotePath", kDefaultRemotePath);
    s.Language = text(kLocal, "Language", "de");
    s.UseProxy = text(kRemote, "UseProxy", "0");
    s.ProxyServer = text(kRemote, "ProxyServer", "0.0.0.0");
    s.FileToOpenFlag = text(kLocal, "FileToOpenFlag", "1");
    s.Country = text(kLocal, "Country", "");
    result.FileToOpen = path(kLocal, "FileToOpen", "");
    s.ProxyPort = file.GetInt(kRemote, "ProxyPort", 0);
    s.RemoteName = text(kRemote, "RemoteName", kDefaultRemoteName);
    s.CAFile = path(kRemote, "CAFile", "");
    // Read strictly: "1e12" or "1e3" read as a leading number would be 1 second or 1 byte.
    auto limit = [&](const SettingRange& range) {
        const std::string value = text(kRemote, range.key, "");
        if (value.empty())
            return range.defaultValue;
        if (const auto number = SettingNumber(value, range))
            return *number;
        s.BadRemoteValues.push_back({std::string(range.key), value, range.min, range.max});
        return range.defaultValue;
    };
    s.Timeout = limit(kTimeoutRange);
    s.MaxSize = limit(kMaxSizeRange);
    s.MaxTime = limit(kMaxTimeRange);
    s.SpeedLimit = limit(kSpeedLimitRange);
    s.SpeedTime = limit(kSpeedTimeRange);
    s.MapDeclutter = text(kAppearance, "MapDeclutter", "1");
    s.MapLegend = text(kAppearance, "MapLegend", "1");
    for (std::size_t n = 0; n < kColumnCount; ++n)
        result.TableColSize[n] = file.GetInt(kAppearance, kColumns[n].widthKey, kColumns[n].defaultWidth);
    for (std::size_t g = 0; g < kColumnGroups; ++g)
        s.ColumnGroupShown[g] = text(kAppearance, kColumnGroupKeys[g], "0");
    // Read as text: a profile integer below zero reads as 0, but a window left of or above
    // the primary screen has a negative place.
    auto whole = [&text](std::string_view key) {
        const std::string value = text(kAppearance, key, "0");
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        return error == std::errc() && end == value.data() + value.size() ? number : 0;
    };
    s.WindowLeft = whole("WindowLeft");
    s.WindowTop = whole("WindowTop");
    s.WindowWidth = std::max(0, whole("WindowWidth"));
    s.WindowHeight = std::max(0, whole("WindowHeight"));
    s.WindowMaximized = text(kAppearance, "WindowMaximized", "0");
    s.HistoryGeometry = text(kAppearance, "HistoryWindow", "");
    return result;
}

void SettingsWrite(const std::string& settingsFilePath, const Settings& settings, const std::string& currentFile,
                   const ColumnWidths& columnWidths, const FileWriter& writer)
{
    // The order matters for a new file: it decides the order of sections and keys.
    ProfileFile file = ProfileFile::Load(settingsFilePath);
    file.FindSections({kLocal, kRemote, kAppearance});
    file.WriteString(kLocal, "LocalPath", settings.LocalPath);
    file.WriteString(kRemote, "RemoteURL", settings.RemoteURL);
    file.WriteString(kRemote, "RemotePath", settings.RemotePath);
    file.WriteString(kLocal, "Language", settings.Language);
    file.WriteString(kRemote, "UseProxy", settings.UseProxy);
    file.WriteString(kRemote, "ProxyServer", settings.ProxyServer);
    file.WriteString(kRemote, "ProxyPort", std::to_string(settings.ProxyPort));
    file.WriteString(kLocal, "FileToOpenFlag", settings.FileToOpenFlag);
    file.WriteString(kLocal, "FileToOpen", currentFile);
    file.WriteString(kLocal, "Country", settings.Country);
    file.WriteString(kRemote, "RemoteName", settings.RemoteName);
    file.WriteString(kRemote, "CAFile", settings.CAFile);
    // A value that could not be used is written back as it stood, not as the default that
    // stood in for it.
    auto limit = [&](const SettingRange& range, std::int32_t value) {
        for (const BadSetting& bad : settings.BadRemoteValues)
            if (bad.key == range.key) {
                file.WriteString(kRemote, range.key, bad.value);
                return;
            }
        file.WriteString(kRemote, range.key, std::to_string(value));
    };
    limit(kTimeoutRange, settings.Timeout);
    limit(kMaxSizeRange, settings.MaxSize);
    limit(kMaxTimeRange, settings.MaxTime);
    limit(kSpeedLimitRange, settings.SpeedLimit);
    limit(kSpeedTimeRange, settings.SpeedTime);
    for (std::size_t n = 0; n < kColumnCount; ++n)
        file.WriteString(kAppearance, kColumns[n].widthKey, std::to_string(columnWidths[n]));
    if (settings.WindowWidth > 0 && settings.WindowHeight > 0) {
        file.WriteString(kAppearance, "WindowLeft", std::to_string(settings.WindowLeft));
        file.WriteString(kAppearance, "WindowTop", std::to_string(settings.WindowTop));
        file.WriteString(kAppearance, "WindowWidth", std::to_string(settings.WindowWidth));
        file.WriteString(kAppearance, "WindowHeight", std::to_string(settings.WindowHeight));
        file.WriteString(kAppearance, "WindowMaximized", settings.WindowMaximized);
    }
    if (!settings.HistoryGeometry.empty())
        file.WriteString(kAppearance, "HistoryWindow", settings.HistoryGeometry);
    file.WriteString(kAppearance, "MapDeclutter", settings.MapDeclutter.empty() ? "1" : settings.MapDeclutter);
    file.WriteString(kAppearance, "MapLegend", settings.MapLegend.empty() ? "1" : settings.MapLegend);
    for (std::size_t g = 0; g < kColumnGroups; ++g)
        file.WriteString(kAppearance, kColumnGroupKeys[g],
                         settings.ColumnGroupShown[g].empty() ? "0" : settings.ColumnGroupShown[g]);
    file.Save(settingsFilePath, writer);
}

bool ProxyEnabled(const Settings& settings) { return settings.UseProxy == "1"; }

bool ReopenLastFile(const Settings& settings) { return settings.FileToOpenFlag == "1"; }

bool MapDeclutterOn(const Settings& settings) { return settings.MapDeclutter != "0"; }

// On unless switched off: a settings value never read (empty) keeps the legend.
bool MapLegendOn(const Settings& settings) { return settings.MapLegend != "0"; }

ColumnChoice ColumnsChosen(const Settings& settings)
{
    ColumnChoice choice{};
    for (std::size_t g = 0; g < kColumnGroups; ++g)
        choice[g] = settings.ColumnGroupShown[g] == "1";
    return choice;
}

void SetColumnsChosen(Settings& settings, const ColumnChoice& choice)
{
    for (std::size_t g = 0; g < kColumnGroups; ++g)
        settings.ColumnGroupShown[g] = choice[g] ? "1" : "0";
}

const ColumnWidths kDefaultColumnWidths = [] {
    ColumnWidths widths{};
    for (std::size_t n = 0; n < kColumnCount; ++n)
        widths[n] = kColumns[n].defaultWidth;
    return widths;
}();

std::string SettingsFilePath(const std::string& executablePath)
{
    std::filesystem::path path(executablePath);
    path.replace_extension(".ini");
    return path.string();
}

} // namespace brisowell
