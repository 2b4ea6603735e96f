/*
 * Carries the settings between memory and an INI file. Reading and writing both walk the same
 * settings table, looking up the three sections beforehand, so an entry in that table takes part
 * in both directions. They differ on a file that cannot be loaded: reading goes on with an empty
 * one and may report the fault, whereas writing lets the exception out before anything is saved.
 */
#include "core/shell/settings.h"

#include "core/common/error.h"
#include "core/shell/settings_table.h"

#include <filesystem>

namespace brisowell {

std::string CleanProfileText(std::string_view text)
{
    std::string s(text);
    // Where char is signed, the bytes of UTF-8 letters are negative; without the cast they would
    // count as below 32 and be blanked.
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
    // Ten digits are enough for any 32-bit number, and at most 9999999999 they cannot overflow the
    // 64-bit value. Longer texts fail even if they only have leading zeros.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The limits are 32-bit themselves, so a value that passes fits the cast below.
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
        // When Load throws, file is still the empty one from above, so the table is read against
        // no keys. The error_code overload keeps exists from throwing inside the handler.
        if (std::filesystem::exists(settingsFilePath, ignored))
            result.readFault = e.fault();
    }
    file.FindSections({kSectionLocal, kSectionRemote, kSectionAppearance});
    const SettingsDefaults defaults{DefaultLocalPath(programFolder), defaultRemoteUrl};
    for (const SettingDecl& decl : SettingsTable())
        ReadSetting(decl, file, defaults, result);
    return result;
}

void SettingsWrite(const std::string& settingsFilePath, const Settings& settings, const std::string& currentFile,
                   const ColumnWidths& columnWidths, const FileWriter& writer)
{
    // Loading afresh brings in the lines that the table does not cover, so that Save writes them
    // back.
    ProfileFile file = ProfileFile::Load(settingsFilePath);
    file.FindSections({kSectionLocal, kSectionRemote, kSectionAppearance});
    const SettingsFromFile values{settings, {}, currentFile, columnWidths};
    for (const SettingDecl& decl : SettingsTable())
        WriteSetting(decl, values, file);
    file.Save(settingsFilePath, writer);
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
    // An extension already there is replaced, not added to: tool.bin gives tool.ini, and plain
    // tool does too.
    path.replace_extension(".ini");
    return path.string();
}

} // namespace brisowell
