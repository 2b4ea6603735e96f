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
    file.FindSections({kLocal, kRemote, kAppearance});
    auto text = [&file](std::string_view section, std::string_view key, std::string_view defaultValue) {
        return CleanProfileText(file.GetString(section, key, defaultValue));
    };
    // A cut path names another folder or file: the program would create and use it and
    // write the cut path back. Paths are read whole; the other values keep the 255 cut.
    auto path = [&file](std::string_view section, std::string_view key, std::string_view defaultValue) {
        return CleanProfileText(file.GetString(section, key, defaultValue, ProfileFile::kWholeValue));
    };

    SettingsFromFile result;
    Settings& s = result.settings;
    s.LocalPath = path(kLocal, "LocalPath", DefaultLocalPath(programFolder));
    s.RemoteURL = text(kRemote, "RemoteURL", defaultRemoteUrl);
    s.RemotePath = path(kRemote, "RemotePath", kDefaultRemotePath);
    s.Language = text(kLocal, "Language", "de");
    s.UseProxy = text(kRemote, "UseProxy", "0");
    s.ProxyServer = text(kRemote, "ProxyServer", "0.0.0.0");
    s.FileToOpenFlag = text(kLocal, "FileToOpenFlag", "1");
    result.FileToOpen = path(kLocal, "FileToOpen", "");
    s.ProxyPort = file.GetInt(kRemote, "ProxyPort", 0);
    for (std::size_t n = 0; n < kTableColumnCount; ++n)
        result.TableColSize[n] = file.GetInt(kAppearance, TableColSizeKey(n), kDefaultColumnWidths[n]);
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
    for (std::size_t n = 0; n < kTableColumnCount; ++n)
        file.WriteString(kAppearance, TableColSizeKey(n), std::to_string(columnWidths[n]));
    file.Save(settingsFilePath, writer);
}

bool ProxyEnabled(const Settings& settings) { return settings.UseProxy == "1"; }

bool ReopenLastFile(const Settings& settings) { return settings.FileToOpenFlag == "1"; }

std::string SettingsFilePath(const std::string& executablePath)
{
    std::filesystem::path path(executablePath);
    path.replace_extension(".ini");
    return path.string();
}

} // namespace brisowell
