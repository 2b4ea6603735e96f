/*
 * Turns the bytes of a country list into the rows of a selector and translates between row indexes
 * and the keys a choice is remembered by. Parsing appends the region row after the last country,
 * and both lookup directions rely on it being last. Rows must therefore keep their order once the
 * table is built.
 */
#include "core/reference/country_table.h"

#include "core/common/error.h"
#include "core/common/text.h"
#include "core/reference/csv_lines.h"

#include <algorithm>
#include <cctype>

namespace brisowell {
namespace {

// Real names are a few dozen letters and codes two; the selector shows no more.
constexpr std::size_t kMaxCountryText = 255;

} // namespace

CountryTable ParseCountryList(std::string_view bytes, const std::string& fileLabel, char separator)
{
    CountryTable table;
    ForEachDataLine(bytes, separator, 3, [&](DataLine& line) {
        if (line.fieldCount < 3)
            throw CoreError(FaultDetail{FaultKind::CountryLineFields,
                                        {fileLabel, std::to_string(line.lineNumber), std::to_string(line.fieldCount)},
                                        0, {}});
        // An empty code would match every heading of the type; an empty name cannot be chosen.
        if (trimBlanks(line.fields[0]).empty() || trimBlanks(line.fields[1]).empty())
            throw CoreError(FaultDetail{trimBlanks(line.fields[0]).empty() ? FaultKind::CountryNameEmpty
                                                                           : FaultKind::CountryCodeEmpty,
                                        {fileLabel, std::to_string(line.lineNumber)}, 0, {}});
        // Each row is an entry of the selector; a list of millions of short lines would take
        // a hundred times its size and make the selector useless.
        if (table.rows.size() == kMaxCountries)
            throw CoreError(FaultDetail{FaultKind::TooManyCountries,
                                        {fileLabel, std::to_string(line.lineNumber), std::to_string(kMaxCountries)},
                                        0, {}});
        // The blank check above trims only for its test; the texts are stored with their blanks.
        table.rows.push_back({ListText(line.fields[0], kMaxCountryText), ListText(line.fields[1], kMaxCountryText),
                              ListText(line.fields[2], kMaxCountryText)});
        // Later matches overwrite earlier ones, so the last DL row wins. The comparison is exact,
        // unlike the case-blind one in CountryRowOf.
        if (table.rows.back().CountryCode == "DL")
            table.preselected = static_cast<int>(table.rows.size()) - 1;
    });
    // Added after the limit check, so a full table has 1001 rows: 1000 countries and the region.
    table.rows.push_back({std::string(kRegionName), {}, std::string(kRegionNameEnglish)});
    return table;
}

// The result points into row and is valid only as long as that row is unchanged. Any language code
// other than exactly "en" gives the German name.
std::string_view CountryNameIn(const CountryRow& row, std::string_view languageCode)
{
    return languageCode == "en" && !row.CountryExtra.empty() ? std::string_view(row.CountryExtra)
                                                             : std::string_view(row.CountryName);
}

// Only fileName goes along as the label, so faults found while parsing name the file without its
// folder.
CountryTable CountriesRead(const std::string& folder, const std::string& fileName, char separator)
{
    return ParseCountryList(ReadListFile(folder, fileName, InputKind::CountryList), fileName, separator);
}

std::optional<int> CountryRowOf(const CountryTable& table, std::string_view codeOrRegion)
{
    if (codeOrRegion.empty() || table.rows.empty())
        return std::nullopt;
    const int region = static_cast<int>(table.rows.size()) - 1;
    if (codeOrRegion == kRegionKey)
        return region;
    auto same = [](std::string_view a, std::string_view b) {
        // std::toupper is undefined for negative values, which a plain char above 127 may have,
        // hence the casts.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    // Searching backwards from the row before the region finds the last of several equal codes:
    // with DL in rows 2 and 7 the result is 7. A table holding just the region row skips the loop.
    for (int k = region - 1; k >= 0; --k)
        if (same(table.rows[static_cast<std::size_t>(k)].CountryCode, codeOrRegion))
            return k;
    return std::nullopt;
}

std::string CountryKeyOf(const CountryTable& table, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= table.rows.size())
        return {};
    // The region row has an empty code, which CountryRowOf would reject, so it gets its own key.
    if (static_cast<std::size_t>(row) + 1 == table.rows.size())
        return std::string(kRegionKey);
    return table.rows[static_cast<std::size_t>(row)].CountryCode;
}

} // namespace brisowell
