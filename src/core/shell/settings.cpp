#include "core/shell/settings.h"

#include "core/common/error.h"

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

std::string TableColSizeKey(std::size_t column) { return "TableColSize(" + std::to_string(column) + ")"; }

SettingsFromFile SettingsRead(const std::string& settingsFilePath, const std::string& programFolder,
                              const std::string& defaultRemoteUrl)
{
    ProfileFile file;
    try {
        file = ProfileFile::Load(settingsFilePath);
    } catch (const CoreError&) {
        // An unreadable file counts as a missing one: the program starts with its defaults.
    }
    auto text = [&file](std::string_view section, std::string_view key, std::string_view defaultValue) {
        return CleanProfileText(file.GetString(section, key, defaultValue));
    };

    SettingsFromFile result;
    Settings& s = result.settings;
    s.LocalPath = text(kLocal, "LocalPath", DefaultLocalPath(programFolder));
    s.RemoteURL = text(kRemote, "RemoteURL", defaultRemoteUrl);
    s.RemotePath = text(kRemote, "RemotePath", kDefaultRemotePath);
    s.Language = text(kLocal, "Language", "de");
    s.UseProxy = text(kRemote, "UseProxy", "0");
    s.ProxyServer = text(kRemote, "ProxyServer", "0.0.0.0");
    s.FileToOpenFlag = text(kLocal, "FileToOpenFlag", "1");
    result.FileToOpen = text(kLocal, "FileToOpen", "");
    s.ProxyPort = file.GetInt(kRemote, "ProxyPort", 0);
    s.MapDeclutter = text(kAppearance, "MapDeclutter", "0");
    s.MapLegend = text(kAppearance, "MapLegend", "1");
    for (std::size_t n = 0; n < kTableColumnCount; ++n)
        result.TableColSize[n] = file.GetInt(kAppearance, TableColSizeKey(n), kDefaultColumnWidths[n]);
    return result;
}

void SettingsWrite(const std::string& settingsFilePath, const Settings& settings, const std::string& currentFile,
                   const ColumnWidths& columnWidths, const FileWriter& writer)
{
    // The order matters for a new file: it decides the order of sections and keys.
    ProfileFile file = ProfileFile::Load(settingsFilePath);
    file.WriteString(kLocal, "LocalPath", settings.LocalPath);
    file.WriteString(kRemote, "RemoteURL", settings.RemoteURL);
    file.WriteString(kRemote, "RemotePath", settings.RemotePath);
    file.WriteString(kLocal, "Language", settings.Language);
    file.WriteString(kRemote, "UseProxy", settings.UseProxy);
    file.WriteString(kRemote, "ProxyServer", settings.ProxyServer);
    file.WriteString(kRemote, "ProxyPort", std::to_string(settings.ProxyPort));
    file.WriteString(kLocal, "FileToOpenFlag", settings.FileToOpenFlag);
    file.WriteString(kLocal, "FileToOpen", currentFile);
    for (std::size_t n = 0; n < kTableColumnCount; ++n)
        file.WriteString(kAppearance, TableColSizeKey(n), std::to_string(columnWidths[n]));
    file.WriteString(kAppearance, "MapDeclutter", settings.MapDeclutter.empty() ? "0" : settings.MapDeclutter);
    file.WriteString(kAppearance, "MapLegend", settings.MapLegend.empty() ? "1" : settings.MapLegend);
    file.Save(settingsFilePath, writer);
}

bool ProxyEnabled(const Settings& settings) { return settings.UseProxy == "1"; }

bool ReopenLastFile(const Settings& settings) { return settings.FileToOpenFlag == "1"; }

bool MapDeclutterOn(const Settings& settings) { return settings.MapDeclutter == "1"; }

// On unless switched off: a settings value never read (empty) keeps the legend.
bool MapLegendOn(const Settings& settings) { return settings.MapLegend != "0"; }

std::string SettingsFilePath(const std::string& executablePath)
{
    std::filesystem::path path(executablePath);
    path.replace_extension(".ini");
    return path.string();
}

} // namespace brisowell
