#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

inline constexpr std::string_view kRegionName = "Mitteleuropa";
inline constexpr std::string_view kRegionNameEnglish = "Central Europe";

struct CountryRow {
    std::string CountryName;  // the German name: the selector's entry, and what a selection is known by
    std::string CountryCode;  // country part of the bulletin headings, e.g. DL
    std::string CountryExtra; // the English name; empty when the list gives none
};

// The name of a row in an interface language ("de" or "en"): in English the list's English
// name where it gives one, otherwise the German name.
std::string_view CountryNameIn(const CountryRow& row, std::string_view languageCode);

// The country list in file order plus the region row "Mitteleuropa" at the end;
// a row's index is the list position of its entry in the country selector.
struct CountryTable {
    std::vector<CountryRow> rows;
    int preselected = -1; // the last row with code DL, or -1 when there is none
};

// The word a settings file names the region row by, in place of a country code.
inline constexpr std::string_view kRegionKey = "region";

// The selector row of a remembered choice: the last row with the code (as the preselection
// takes the last DL row), compared case-blind, or the region row for kRegionKey; nothing
// for an empty or unknown one.
std::optional<int> CountryRowOf(const CountryTable& table, std::string_view codeOrRegion);
// What CountryRowOf finds row again by.
std::string CountryKeyOf(const CountryTable& table, int row);

// The WMO knows about 250 country designators; the shipped list has 46.
inline constexpr std::size_t kMaxCountries = 1000;

// Names, codes and the extra field are cut after 255 characters.
CountryTable ParseCountryList(std::string_view bytes, const std::string& fileLabel, char separator);

// Loads folder/fileName. Throws CoreError naming the file (and line) when the file is
// missing or unreadable, a data line has fewer than three fields or an empty name or code, or
// the list holds more than kMaxCountries countries.
CountryTable CountriesRead(const std::string& folder, const std::string& fileName, char separator = ',');

} // namespace brisowell
