/*
 * One table of declarations drives how settings are read, checked, shown, stored and written. A
 * declaration names its section, key and kind, and carries a function that returns a typed pointer
 * into a SettingsFromFile, so the code below picks its branch by the kind or by the pointer's type
 * instead of by key. ReadSetting fills the values and puts odd switch and number texts aside in
 * two lists inside the settings. SettingText prefers such a text while the value still agrees with
 * it, and WriteSetting writes what SettingText returns. StoreSettingText checks first, then
 * replaces the value and drops the text put aside.
 */
#include "core/shell/settings_table.h"

#include "core/download/fetch_request.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <vector>

#include <unistd.h>

namespace brisowell {
namespace {

// Naming the member as a template argument gives a plain function for it, which fits the function
// pointer in SettingDecl. The member's type decides which pointer the SettingField holds, and
// later code branches on that. The index plays no part here.
template <auto Member>
SettingField settingsField(SettingsFromFile& values, std::size_t)
{
    return &(values.settings.*Member);
}

SettingField fileToOpen(SettingsFromFile& values, std::size_t) { return &values.FileToOpen; }

// One function serves the whole set of widths: the declaration's index, set in makeTable, picks
// the column.
SettingField columnWidth(SettingsFromFile& values, std::size_t column) { return &values.TableColSize.at(column); }

SettingField columnGroup(SettingsFromFile& values, std::size_t group)
{
    // Taking this address needs real bool elements, which a std::vector<bool> would not offer.
    return &values.settings.ColumnGroupShown.at(group);
}

// Options left out of a declaration take the defaults in SettingDecl: UseProxy, for example, is
// off by default, reads as on from "1" alone and is always written.
std::vector<SettingDecl> makeTable()
{
    using K = SettingKind;
    // The smallest 32-bit number as lower bound means that std::max in ReadSetting and
    // StoreSettingText leaves a negative place unchanged. Width and height do not use it, they
    // keep the lower bound SettingRange starts with.
    constexpr std::int32_t kAnyPlace = std::numeric_limits<std::int32_t>::min();
    // Section, key and default text are held as views, so they must point to literals or constants
    // that live as long as the table.
    std::vector<SettingDecl> table = {
        {.section = kSectionLocal, .key = "LocalPath", .kind = K::Path, .field = settingsField<&Settings::LocalPath>,
         .defaultFrom = SettingDefault::DataFolder},
        {.section = kSectionRemote, .key = "RemoteURL", .kind = K::WebAddress,
         .field = settingsField<&Settings::RemoteURL>, .defaultFrom = SettingDefault::ArchiveAddress},
        {.section = kSectionRemote, .key = "RemotePath", .kind = K::ServerFolder,
         .field = settingsField<&Settings::RemotePath>, .defaultText = kDefaultRemotePath},
        {.section = kSectionLocal, .key = "Language", .kind = K::Text, .field = settingsField<&Settings::Language>,
         .defaultText = "de"},
        {.section = kSectionRemote, .key = "UseProxy", .kind = K::Switch, .field = settingsField<&Settings::UseProxy>},
        {.section = kSectionRemote, .key = "ProxyServer", .kind = K::Text,
         .field = settingsField<&Settings::ProxyServer>, .defaultText = "0.0.0.0"},
        {.section = kSectionRemote, .key = "ProxyPort", .kind = K::ProfileNumber,
         .field = settingsField<&Settings::ProxyPort>},
        {.section = kSectionLocal, .key = "FileToOpenFlag", .kind = K::Switch,
         .field = settingsField<&Settings::FileToOpenFlag>, .defaultOn = true},
        {.section = kSectionLocal, .key = "FileToOpen", .kind = K::Path, .field = fileToOpen},
        {.section = kSectionLocal, .key = "Country", .kind = K::Text, .field = settingsField<&Settings::Country>},
        {.section = kSectionRemote, .key = "RemoteName", .kind = K::NamePattern,
         .field = settingsField<&Settings::RemoteName>, .defaultText = kDefaultRemoteName},
        {.section = kSectionRemote, .key = "CAFile", .kind = K::FilePath, .field = settingsField<&Settings::CAFile>},
        {.section = kSectionRemote, .key = kTimeoutRange.key, .kind = K::Number,
         .field = settingsField<&Settings::Timeout>, .range = kTimeoutRange},
        {.section = kSectionRemote, .key = kMaxSizeRange.key, .kind = K::Number,
         .field = settingsField<&Settings::MaxSize>, .range = kMaxSizeRange},
        {.section = kSectionRemote, .key = kMaxTimeRange.key, .kind = K::Number,
         .field = settingsField<&Settings::MaxTime>, .range = kMaxTimeRange},
        {.section = kSectionRemote, .key = kSpeedLimitRange.key, .kind = K::Number,
         .field = settingsField<&Settings::SpeedLimit>, .range = kSpeedLimitRange},
        {.section = kSectionRemote, .key = kSpeedTimeRange.key, .kind = K::Number,
         .field = settingsField<&Settings::SpeedTime>, .range = kSpeedTimeRange},
    };
    // The column widths and the column switches are declared with the columns themselves.
    for (std::size_t n = 0; n < kColumnCount; ++n)
        table.push_back({.section = kSectionAppearance, .key = kColumns[n].widthKey, .kind = K::ProfileNumber,
                         .field = columnWidth, .index = n,
                         .range = {.key = kColumns[n].widthKey, .defaultValue = kColumns[n].defaultWidth}});
    // A separate array, because these keys have to follow the column widths in the table's order.
    // The five WindowPlaced keys share one condition in WriteSetting, so they are written together
    // or not at all.
    const SettingDecl window[] = {
        {.section = kSectionAppearance, .key = "WindowLeft", .kind = K::Coordinate,
         .field = settingsField<&Settings::WindowLeft>, .range = {.min = kAnyPlace},
         .written = SettingWritten::WindowPlaced},
        {.section = kSectionAppearance, .key = "WindowTop", .kind = K::Coordinate,
         .field = settingsField<&Settings::WindowTop>, .range = {.min = kAnyPlace},
         .written = SettingWritten::WindowPlaced},
        {.section = kSectionAppearance, .key = "WindowWidth", .kind = K::Coordinate,
         .field = settingsField<&Settings::WindowWidth>, .written = SettingWritten::WindowPlaced},
        {.section = kSectionAppearance, .key = "WindowHeight", .kind = K::Coordinate,
         .field = settingsField<&Settings::WindowHeight>, .written = SettingWritten::WindowPlaced},
        {.section = kSectionAppearance, .key = "WindowMaximized", .kind = K::Switch,
         .field = settingsField<&Settings::WindowMaximized>, .written = SettingWritten::WindowPlaced},
        {.section = kSectionAppearance, .key = "HistoryWindow", .kind = K::Text,
         .field = settingsField<&Settings::HistoryGeometry>, .written = SettingWritten::NotEmpty},
        {.section = kSectionAppearance, .key = "MapDeclutter", .kind = K::Switch,
         .field = settingsField<&Settings::MapDeclutter>, .defaultOn = true, .reading = SwitchReading::OnlyZeroIsOff},
        {.section = kSectionAppearance, .key = "MapLegend", .kind = K::Switch,
         .field = settingsField<&Settings::MapLegend>, .defaultOn = true, .reading = SwitchReading::OnlyZeroIsOff},
    };
    table.insert(table.end(), std::begin(window), std::end(window));
    // No default is given, so a group whose key the file lacks reads as "0" and is off.
    for (std::size_t g = 0; g < kColumnGroups; ++g)
        table.push_back({.section = kSectionAppearance, .key = kColumnGroupKeys[g], .kind = K::Switch,
                         .field = columnGroup, .index = g});
    return table;
}

// Folds the letters A to Z alone and does not depend on the locale. Bytes outside that range, such
// as those of an umlaut, must match exactly.
bool sameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal gets no end for b and would otherwise read
    // past it when b is shorter.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// These kinds are read with GetPath and measured in bytes, the others in characters. A new path
// kind must be added here as well as in the switches below.
bool readsAsPath(SettingKind kind)
{
    return kind == SettingKind::Path || kind == SettingKind::FilePath || kind == SettingKind::ServerFolder;
}

// The two readings differ for texts such as "yes": OnlyOneIsOn makes it off, OnlyZeroIsOff makes
// it on.
bool switchOn(const SettingDecl& decl, std::string_view text)
{
    return decl.reading == SwitchReading::OnlyZeroIsOff ? text != "0" : text == "1";
}

std::size_t characters(std::string_view utf8)
{
    // Counts the bytes that begin a character and skips continuation bytes, whose top bits are 10.
    // "ä" is C3 A4: C3 counts, A4 does not, so the result is 1.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Digits only, within 32 bits: the number the profile functions read from such a text.
std::optional<std::int32_t> digitsNumber(std::string_view text)
{
    return SettingNumber(text, {.min = 0, .max = std::numeric_limits<std::int32_t>::max()});
}

// The whole text must be the number: "-12" gives -12, but "12px" stops at the "p" and gives
// nothing. An empty text, a leading "+" or blank, and a number beyond 32 bits give nothing either.
std::optional<std::int32_t> signedNumber(std::string_view text)
{
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// With the error_code a missing file or a folder that may not be searched gives false instead of
// an exception. A symbolic link is followed to its target, and access() judges by the real user id
// of the process.
bool readableFile(const std::string& path)
{
    std::error_code error;
    // access() opens nothing: a FIFO named here is refused without waiting for a writer.
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

// The text kept for the key, when its value still reads as that text.
const BadSetting* keptText(const SettingDecl& decl, const Settings& settings, SettingField field)
{
    // Switches and numbers have separate lists, filled by ReadSetting. The pointer returned leads
    // into one of them and holds until that list changes; SettingText copies the text at once.
    const auto& kept = decl.kind == SettingKind::Switch ? settings.UnusualSwitchTexts : settings.BadRemoteValues;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const BadSetting& b) { return b.key == decl.key; });
    if (found == kept.end())
        return nullptr;
    // "yes" read under OnlyOneIsOn gives off. While the switch is off the text still fits and is
    // returned; once it is turned on, the text is stale and SettingText gives "1".
    if (bool* const* on = std::get_if<bool*>(&field))
        return **on == switchOn(decl, found->value) ? &*found : nullptr;
    // A refused number left the default in the field, so any other value there was set later and
    // the old text no longer applies.
    if (std::int32_t* const* number = std::get_if<std::int32_t*>(&field))
        return **number == decl.range.defaultValue ? &*found : nullptr;
    return nullptr;
}

// The field of a key in values that are only read here.
SettingField readOnlyField(const SettingDecl& decl, const SettingsFromFile& values)
{
    // The declarations have a single accessor, which takes changeable values. Nothing may be
    // written through this result, since the object behind it may really be const.
    return decl.field(const_cast<SettingsFromFile&>(values), decl.index);
}

} // namespace

std::span<const SettingDecl> SettingsTable()
{
    // Built on the first call and never changed afterwards, so spans and the pointers from
    // FindSetting stay valid while the program runs.
    static const std::vector<SettingDecl> table = makeTable();
    return table;
}

const SettingDecl* FindSetting(std::string_view key)
{
    // The first match wins: of two keys that differ in letter case alone, the second could never
    // be found.
    for (const SettingDecl& decl : SettingsTable())
        if (sameName(decl.key, key))
            return &decl;
    return nullptr;
}

std::size_t SettingMaxLength(const SettingDecl& decl)
{
    // Bytes for the path kinds, characters for the rest. A caller must count in the same unit, as
    // CheckSettingText does.
    return readsAsPath(decl.kind) ? ProfileFile::kMaxPathBytes : ProfileFile::kMaxValueLength;
}

// Judges the cleaned text, the same form StoreSettingText keeps. Length comes first, so a text
// that is too long gets TooLong whatever else is wrong with it.
SettingFault CheckSettingText(const SettingDecl& decl, std::string_view typed)
{
    const std::string text = CleanProfileText(typed);
    // 200 letters "ä" are 400 bytes, yet count as 200 characters in a text; in a path they count
    // as 400.
    if (readsAsPath(decl.kind) ? text.size() > SettingMaxLength(decl) : characters(text) > SettingMaxLength(decl))
        return SettingFault::TooLong;
    switch (decl.kind) {
    // No rule beyond the length: an empty text passes, and a path need not exist.
    case SettingKind::Text:
    case SettingKind::Path:
        return SettingFault::None;
    // The empty text passes before the disk is asked, so the setting can be cleared.
    case SettingKind::FilePath:
        return text.empty() || readableFile(text) ? SettingFault::None : SettingFault::NotAReadableFile;
    case SettingKind::ServerFolder:
        // The folder goes between the address and the file name: a blank or control
        // character would end up in the request.
        return text.starts_with('/') && text.ends_with('/') && ParseFetchAddress("http://host" + text)
                   ? SettingFault::None
                   : SettingFault::NotAServerFolder;
    case SettingKind::WebAddress:
        // The folder that follows the address begins with "/".
        return ParseFetchAddress(text) && !text.ends_with('/') ? SettingFault::None : SettingFault::NotAnAddress;
    // Tries the pattern on a sample, 15 January 2024 at 12 hours; it passes when that yields a
    // file name.
    case SettingKind::NamePattern:
        return RemoteFileName(text, "2024", "01", "15", "12") ? SettingFault::None : SettingFault::NotAPattern;
    // Stricter than ReadSetting, which takes any text from the file and sets unusual ones aside.
    case SettingKind::Switch:
        return text == "1" || text == "0" ? SettingFault::None : SettingFault::NotASwitch;
    case SettingKind::Number:
        return SettingNumber(text, decl.range) ? SettingFault::None : SettingFault::NotANumber;
    case SettingKind::ProfileNumber:
        return digitsNumber(text) ? SettingFault::None : SettingFault::NotANumber;
    // The lower bound is not tested here: a number below it passes and StoreSettingText raises it
    // to the bound.
    case SettingKind::Coordinate:
        return signedNumber(text) ? SettingFault::None : SettingFault::NotANumber;
    }
    // The switch names each kind and has no default branch, so a compiler can warn when a new kind
    // is not handled.
    return SettingFault::None;
}

std::string SettingText(const SettingDecl& decl, const SettingsFromFile& values)
{
    const SettingField field = readOnlyField(decl, values);
    // This comes first so that a text such as "1e3" for a number goes back into the file as it
    // was, and not the default that stands in for it.
    if (const BadSetting* kept = keptText(decl, values.settings, field))
        return kept->value;
    if (std::string* const* text = std::get_if<std::string*>(&field))
        return **text;
    if (bool* const* on = std::get_if<bool*>(&field))
        return **on ? "1" : "0";
    return std::to_string(*std::get<std::int32_t*>(field));
}

SettingFault StoreSettingText(const SettingDecl& decl, std::string_view typed, SettingsFromFile& values)
{
    // The optionals dereferenced below rely on this check: the same cleaned text has passed the
    // same parser. Nothing in values is touched before it.
    if (const SettingFault fault = CheckSettingText(decl, typed); fault != SettingFault::None)
        return fault;
    const std::string text = CleanProfileText(typed);
    const SettingField field = decl.field(values, decl.index);
    if (std::string* const* target = std::get_if<std::string*>(&field))
        **target = text;
    else if (bool* const* on = std::get_if<bool*>(&field))
        **on = text == "1";
    else if (decl.kind == SettingKind::Number)
        *std::get<std::int32_t*>(field) = *SettingNumber(text, decl.range);
    else if (decl.kind == SettingKind::ProfileNumber)
        *std::get<std::int32_t*>(field) = *digitsNumber(text);
    else
        *std::get<std::int32_t*>(field) = std::max(decl.range.min, *signedNumber(text));
    // Without this an old text could come back: if "1e3" was set aside and the default is then
    // stored, keptText would find the field equal to the default and return "1e3" again.
    for (auto* kept : {&values.settings.BadRemoteValues, &values.settings.UnusualSwitchTexts})
        std::erase_if(*kept, [&decl](const BadSetting& b) { return b.key == decl.key; });
    return SettingFault::None;
}

// Texts set aside are appended without a search for earlier ones, so a key should be read once
// into a given SettingsFromFile.
void ReadSetting(const SettingDecl& decl, const ProfileFile& file, const SettingsDefaults& defaults,
                 SettingsFromFile& values)
{
    const SettingField field = decl.field(values, decl.index);
    // A view into the defaults or the declaration, used within this call. The string kinds use it;
    // switches and numbers have defaults of their own.
    const std::string_view defaultText = decl.defaultFrom == SettingDefault::DataFolder      ? defaults.dataFolder
                                         : decl.defaultFrom == SettingDefault::ArchiveAddress ? defaults.archiveAddress
                                                                                              : decl.defaultText;
    auto text = [&](std::string_view fallback) {
        return CleanProfileText(file.GetString(decl.section, decl.key, fallback));
    };
    switch (decl.kind) {
    case SettingKind::Text:
    case SettingKind::WebAddress:
    case SettingKind::NamePattern:
        *std::get<std::string*>(field) = text(defaultText);
        return;
    case SettingKind::Path:
    case SettingKind::FilePath:
    case SettingKind::ServerFolder:
        *std::get<std::string*>(field) = CleanProfileText(file.GetPath(decl.section, decl.key, defaultText));
        return;
    case SettingKind::Switch: {
        // The default is passed as text, so a missing key takes the same way as a present one and
        // "1" or "0" is never recorded as unusual.
        const std::string value = text(decl.defaultOn ? "1" : "0");
        *std::get<bool*>(field) = switchOn(decl, value);
        if (value != "1" && value != "0")
            values.settings.UnusualSwitchTexts.push_back({std::string(decl.key), value});
        return;
    }
    case SettingKind::Number: {
        // Read strictly: "1e12" or "1e3" read as a leading number would be 1 second or 1 byte.
        const std::string value = text("");
        // An empty value means the default without complaint. "1e3" gives no number: it is
        // recorded with the key's range, and the default goes into the field.
        const auto number = value.empty() ? decl.range.defaultValue : SettingNumber(value, decl.range);
        if (!number)
            values.settings.BadRemoteValues.push_back(
                {std::string(decl.key), value, decl.range.min, decl.range.max});
        *std::get<std::int32_t*>(field) = number.value_or(decl.range.defaultValue);
        return;
    }
    // No range is checked and no text is kept: "120px" becomes 120, and the next write puts "120"
    // in the file.
    case SettingKind::ProfileNumber:
        *std::get<std::int32_t*>(field) = file.GetInt(decl.section, decl.key, decl.range.defaultValue);
        return;
    // "-1280" for WindowLeft stays -1280, "abc" becomes 0, and the result is then raised to the
    // key's lower bound if it is below it.
    case SettingKind::Coordinate:
        // Read as text: a profile integer below zero reads as 0, but a window left of or
        // above the primary screen has a negative place.
        *std::get<std::int32_t*>(field) = std::max(decl.range.min, signedNumber(text("0")).value_or(0));
        return;
    }
}

void WriteSetting(const SettingDecl& decl, const SettingsFromFile& values, ProfileFile& file)
{
    const Settings& s = values.settings;
    // Returning here leaves whatever the file already holds for the key untouched.
    if (decl.written == SettingWritten::WindowPlaced && (s.WindowWidth <= 0 || s.WindowHeight <= 0))
        return;
    const std::string text = SettingText(decl, values);
    if (decl.written == SettingWritten::NotEmpty && text.empty())
        return;
    file.WriteString(decl.section, decl.key, text);
}

} // namespace brisowell
