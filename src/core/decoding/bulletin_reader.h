#pragma once

#include "core/common/huge_page_allocator.h"
#include "core/common/date_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell {

inline constexpr char kEndOfText = '\x03';
inline constexpr std::string_view kSectionAaxx = "AAXX";

// The twelve country parts of the region "Mitteleuropa", in search order.
inline constexpr std::array<std::string_view, 12> RegionCodes = {
    "DL", "DN", "FR", "UK", "BX", "NL", "OS", "SW", "IY", "CZ", "SQ", "PL",
};

// The text after the last path separator, or the whole text.
std::string_view FileNameFromPath(std::string_view path);

// The observation time a bulletin file name stands for: the name must be exactly
// YYMMDDHH_syn.wmo ("08120112_syn.wmo": 01.12.2008 12:00) and name a real date and hour;
// nullopt otherwise, so that no name can pass for a time that rolled over into another
// day, month or year (which would also select bulletins of another heading type).
std::optional<DateTime> ObservationTimeFromFileName(std::string_view fileName);

// YYMMDDHH as the file names spell the observation time (years 00-29: 2000-2029, 30-99:
// 1930-1999); nullopt when it is not exactly eight digits or names no real date and hour
// (month 1-12, a day of that month in that year, hour 0-23).
std::optional<DateTime> ParseObservationTime(std::string_view text);

inline constexpr std::string_view kBulletinNameSuffix = "_syn.wmo";

// "SM" for the main hours 00/06/12/18, "SI" for 03/09/15/21, "SN" otherwise.
std::string_view HeadingTypeFromFileName(std::string_view fileName);

// Every bulletin whose heading (at a line start) is headingType + one of the codes, from
// the heading to its end-of-text mark inclusive; the codes are searched one after another,
// each over the whole file. Throws CoreError for a heading without an end-of-text mark.
// The bulletins are views into fileText, in selection order: headings that share one
// end-of-text mark select the same text several times without copying it. With codeOfBulletin
// the position in countryCodes of the code that selected each bulletin is stored there.
std::vector<std::string_view> SelectBulletinViews(std::string_view fileText, std::string_view headingType,
                                                  const std::vector<std::string_view>& countryCodes,
                                                  std::vector<std::uint32_t>* codeOfBulletin = nullptr);

// The selected bulletins joined into one text.
std::string SelectBulletins(std::string_view fileText, std::string_view headingType,
                            const std::vector<std::string_view>& countryCodes);

// Where one report of an AAXX section stands: its piece of the bulletin (between two "=",
// leading blanks and line breaks dropped) and the section's wind-speed unit indicator.
struct ReportPlace {
    std::string_view piece;
    int iw = 0;
};

// The reports of the selected bulletins in order: each distinct place once, and the order in
// which the places stand in the selection. Bulletins whose headings share one end-of-text
// mark hold the same AAXX section; it is searched once and its places are repeated.
struct SelectedReports {
    HugePageVector<ReportPlace> places;
    HugePageVector<std::uint32_t> order; // report i is places[order[i]]
};

// The reports of the AAXX sections of the selected bulletins; pieces of 25 characters or
// fewer are dropped. nullopt when the bulletins hold no "AAXX". With reportsOfBulletin the
// number of reports of each bulletin (in order) is stored there: report i came in the bulletin
// whose running total first exceeds i.
std::optional<SelectedReports> FindReports(const std::vector<std::string_view>& bulletins,
                                           std::vector<std::size_t>* reportsOfBulletin = nullptr);

// The report text "iw/report=" of a place, line breaks turned into blanks.
std::string ReportText(const ReportPlace& place);
// The same into text, whose bytes are reused from report to report.
void ReportText(const ReportPlace& place, std::string& text);

// FindReports and ReportText over one selected text.
std::optional<std::vector<std::string>> ExtractReports(std::string_view selectedText);

struct ReportParts {
    int iw = 0;                  // wind-speed unit indicator
    std::string_view section1;   // station number up to section 3, blanks trimmed
    std::string_view section3;   // after " 333 ", blanks trimmed; empty without section 3
};

ReportParts SplitReport(std::string_view reportText);

} // namespace brisowell
