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
// leading blanks and line breaks dropped) as offset and size in the text the bulletins were
// selected from, and the section's wind-speed unit indicator. Twelve bytes, as a large file
// holds millions of them.
struct ReportPlace {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint8_t iw = 0;
};
static_assert(sizeof(ReportPlace) == 12);

// A run of consecutive places: the reports of one selected bulletin's AAXX section.
struct PlaceRun {
    std::uint32_t first = 0; // places[first, end)
    std::uint32_t end = 0;
    std::uint32_t bulletin = 0; // its position among the selected bulletins
};

// The report text "iw/report=" of a place in text, line breaks turned into blanks, into
// report, whose bytes are reused from report to report.
void ReportText(std::string_view text, const ReportPlace& place, std::string& report);

// The reports of the selected bulletins in order: each distinct place once, and the order in
// which the places stand in the selection as runs, one per bulletin with a section. Bulletins
// whose headings share one end-of-text mark hold the same AAXX section; it is searched once
// and its run of places is listed again, so a repeated section costs nothing per report.
struct SelectedReports {
    std::string_view text; // the places are offsets into it
    HugePageVector<ReportPlace> places;
    std::vector<PlaceRun> runs;
    std::size_t count = 0; // the reports in the selection, repeats counted
    bool repeats = false;  // some run lists the places of an earlier one again

    std::string_view piece(std::uint32_t p) const { return text.substr(places[p].offset, places[p].size); }
    void reportText(std::uint32_t p, std::string& report) const { ReportText(text, places[p], report); }
    std::string reportText(std::uint32_t p) const
    {
        std::string report;
        reportText(p, report);
        return report;
    }
    // Calls f(place index, run) for each report in selection order.
    template <typename F>
    void forEach(F&& f) const
    {
        for (const PlaceRun& run : runs)
            for (std::uint32_t p = run.first; p < run.end; ++p)
                f(p, run);
    }
};

// The reports of the AAXX sections of the selected bulletins, which are views into text;
// pieces of 25 characters or fewer are dropped. nullopt when the bulletins hold no "AAXX".
// Throws CoreError for a text of 4 GB or more (its offsets would not fit).
std::optional<SelectedReports> FindReports(std::string_view text, const std::vector<std::string_view>& bulletins);

// FindReports and ReportText over one selected text.
std::optional<std::vector<std::string>> ExtractReports(std::string_view selectedText);

struct ReportParts {
    int iw = 0;                  // wind-speed unit indicator
    std::string_view section1;   // station number up to section 3, blanks trimmed
    std::string_view section3;   // after " 333 ", blanks trimmed; empty without section 3
};

ReportParts SplitReport(std::string_view reportText);

} // namespace brisowell
