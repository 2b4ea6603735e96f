#include "core/decoding/bulletin_reader.h"

#include "core/common/error.h"
#include "core/common/text.h"
#include "core/common/numbers.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace brisowell {
namespace {

constexpr std::size_t kMinReportLength = 29; // "iw/" + piece + "=" longer than 28 characters

// Cuts the body of one AAXX segment (from "AAXX" up to, not including, the next "AAXX"
// or end-of-text) into report places.
void splitSegment(const char* base, std::string_view segment, HugePageVector<ReportPlace>& reports)
{
    const auto iw = static_cast<std::uint8_t>(LeadingNumber(mid(segment, 10, 1)));
    const std::string_view body = segment.size() > 10 ? segment.substr(10) : std::string_view{};
    std::size_t start = 0;
    while (true) {
        const std::size_t eq = body.find('=', start);
        const std::size_t stop = eq == std::string_view::npos ? body.size() : eq;
        std::string_view piece = body.substr(start, stop - start);
        // Leading blanks include line breaks, which become blanks themselves.
        const std::size_t first = piece.find_first_not_of(" \r\n");
        piece = first == std::string_view::npos ? std::string_view{} : piece.substr(first);
        if (piece.size() + 3 >= kMinReportLength)
            reports.push_back({static_cast<std::uint32_t>(piece.data() - base), static_cast<std::uint32_t>(piece.size()), iw});
        if (eq == std::string_view::npos)
            break;
        start = eq + 1;
    }
}

// The reports of one selected text that ends with an end-of-text mark (or of a bare text).
void findReportsIn(const char* base, std::string_view selected, HugePageVector<ReportPlace>& reports)
{
    std::size_t pos = 0;
    while (true) {
        const std::size_t a = selected.find(kSectionAaxx, pos);
        if (a == std::string_view::npos)
            break;
        std::size_t etx = selected.find(kEndOfText, a);
        if (etx == std::string_view::npos)
            etx = selected.size();
        const std::string_view section = selected.substr(a, etx - a);
        // A second "AAXX" inside the same bulletin starts a segment of its own.
        std::size_t segStart = 0;
        while (segStart < section.size()) {
            std::size_t next = section.find(kSectionAaxx, segStart + kSectionAaxx.size());
            if (next == std::string_view::npos)
                next = section.size();
            splitSegment(base, section.substr(segStart, next - segStart), reports);
            segStart = next;
        }
        pos = etx;
    }
}

} // namespace

std::string_view FileNameFromPath(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<DateTime> ParseObservationTime(std::string_view text)
{
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int year = two(0) + (two(0) < 30 ? 2000 : 1900);
    const int month = two(2);
    const int day = two(4);
    const int hour = two(6);
    if (month < 1 || month > 12 || day < 1 || hour > 23)
        return std::nullopt;
    const DateTime t = DateTime::FromParts(year, month, day, hour, 0, 0);
    if (t.day() != day) // 31 April, 29 February of a common year: rolled over into the next month
        return std::nullopt;
    return t;
}

std::optional<DateTime> ObservationTimeFromFileName(std::string_view name)
{
    if (name.size() != 8 + kBulletinNameSuffix.size() || name.substr(8) != kBulletinNameSuffix)
        return std::nullopt;
    return ParseObservationTime(name.substr(0, 8));
}

std::string_view HeadingTypeFromFileName(std::string_view name)
{
    const std::string_view hour = mid(name, 7, 2);
    if (hour == "00" || hour == "06" || hour == "12" || hour == "18")
        return "SM";
    if (hour == "03" || hour == "09" || hour == "15" || hour == "21")
        return "SI";
    return "SN";
}

std::vector<std::string_view> SelectBulletinViews(std::string_view fileText, std::string_view headingType,
                                                  const std::vector<std::string_view>& countryCodes,
                                                  std::vector<std::uint32_t>* codeOfBulletin)
{
    if (codeOfBulletin)
        codeOfBulletin->clear();
    // One scan finds every heading of the type; each code then takes its own in file order.
    // The scan looks for the heading's first letter, which is rare in report bodies, rather
    // than for every line feed.
    const std::string typePattern = "\n" + std::string(headingType);
    std::vector<std::size_t> headings;
    if (!headingType.empty()) {
        for (std::size_t at = fileText.find(headingType[0], 1); at != std::string_view::npos;
             at = fileText.find(headingType[0], at + 1))
            if (fileText[at - 1] == '\n'
                && (headingType.size() == 2 ? at + 1 < fileText.size() && fileText[at + 1] == headingType[1]
                                            : fileText.substr(at, headingType.size()) == headingType))
                headings.push_back(at - 1);
    }

    // The country part after each heading's type, as it stands (a code is two letters; the
    // comparison below stays exact for codes of any length).
    std::vector<std::string_view> partOf(headings.size());
    for (std::size_t h = 0; h < headings.size(); ++h)
        partOf[h] = fileText.substr(headings[h] + typePattern.size(), 2);
    std::vector<std::string_view> selected;
    for (std::size_t k = 0; k < countryCodes.size(); ++k) {
        const std::string_view code = countryCodes[k];
        std::size_t pos = 0;
        for (std::size_t h = 0; h < headings.size(); ++h) {
            const std::size_t lf = headings[h];
            // A search for the next heading continues at the end-of-text mark of the last one.
            if (lf < pos)
                continue;
            if (code.size() == 2 ? (partOf[h].size() != 2 || partOf[h][0] != code[0] || partOf[h][1] != code[1])
                                 : fileText.substr(lf + typePattern.size(), code.size()) != code)
                continue;
            const std::size_t etx = fileText.find(kEndOfText, lf + 1);
            if (etx == std::string_view::npos)
                throw CoreError(FaultDetail{FaultKind::NoEndOfText,
                                            {std::string(headingType) + std::string(code), std::to_string(lf + 2)},
                                            0, {}});
            selected.push_back(fileText.substr(lf + 1, etx - lf));
            if (codeOfBulletin)
                codeOfBulletin->push_back(static_cast<std::uint32_t>(k));
            pos = etx;
        }
    }
    return selected;
}

std::string SelectBulletins(std::string_view fileText, std::string_view headingType,
                            const std::vector<std::string_view>& countryCodes)
{
    std::string joined;
    for (std::string_view bulletin : SelectBulletinViews(fileText, headingType, countryCodes))
        joined += bulletin;
    return joined;
}

std::optional<SelectedReports> FindReports(std::string_view text, const std::vector<std::string_view>& bulletins)
{
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw CoreError(FaultDetail{FaultKind::TooManyReports, {}, 0, {}});
    // Every bulletin ends with its end-of-text mark, so an "AAXX" section never runs from
    // one into the next: each is searched on its own, as the joined text would be. A bulletin
    // holds one section, from its first "AAXX" to its end-of-text mark; bulletins whose first
    // "AAXX" is the same byte of the file hold the same section.
    bool anyAaxx = false;
    SelectedReports reports;
    reports.text = text;
    std::unordered_map<const char*, PlaceRun> sections;
    for (std::size_t b = 0; b < bulletins.size(); ++b) {
        const std::string_view bulletin = bulletins[b];
        const std::size_t a = bulletin.find(kSectionAaxx);
        if (a == std::string_view::npos)
            continue;
        anyAaxx = true;
        auto found = sections.find(bulletin.data() + a);
        if (found == sections.end()) {
            const std::size_t first = reports.places.size();
            findReportsIn(text.data(), bulletin.substr(a), reports.places);
            if (reports.places.size() >= std::numeric_limits<std::uint32_t>::max())
                throw CoreError(FaultDetail{FaultKind::TooManyReports, {}, 0, {}});
            found = sections
                        .emplace(bulletin.data() + a, PlaceRun{static_cast<std::uint32_t>(first),
                                                               static_cast<std::uint32_t>(reports.places.size()), 0})
                        .first;
        } else {
            reports.repeats = true;
        }
        PlaceRun run = found->second;
        run.bulletin = static_cast<std::uint32_t>(b);
        if (run.end > run.first) {
            reports.runs.push_back(run);
            reports.count += run.end - run.first;
        }
    }
    if (!anyAaxx)
        return std::nullopt;
    return reports;
}

void ReportText(std::string_view text, const ReportPlace& place, std::string& report)
{
    const std::string_view piece = text.substr(place.offset, place.size);
    report.resize(piece.size() + 3);
    report[0] = static_cast<char>('0' + place.iw);
    report[1] = '/';
    if (!piece.empty())
        std::memcpy(report.data() + 2, piece.data(), piece.size());
    report.back() = '=';
    // A report spans a few lines: its line breaks are found, not every byte tested.
    char* const body = report.data() + 2;
    for (const char lineBreak : {'\r', '\n'}) {
        char* end = body + piece.size();
        for (char* at = body; (at = static_cast<char*>(std::memchr(at, lineBreak, static_cast<std::size_t>(end - at))));)
            *at++ = ' ';
    }
}

std::optional<std::vector<std::string>> ExtractReports(std::string_view selected)
{
    if (selected.find(kSectionAaxx) == std::string_view::npos)
        return std::nullopt;
    if (selected.size() >= std::numeric_limits<std::uint32_t>::max())
        throw CoreError(FaultDetail{FaultKind::TooManyReports, {}, 0, {}});
    HugePageVector<ReportPlace> places;
    findReportsIn(selected.data(), selected, places);
    std::vector<std::string> reports;
    reports.reserve(places.size());
    for (const ReportPlace& place : places) {
        reports.emplace_back();
        ReportText(selected, place, reports.back());
    }
    return reports;
}

ReportParts SplitReport(std::string_view report)
{
    ReportParts parts;
    parts.iw = static_cast<int>(LeadingNumber(mid(report, 1, 1)));
    constexpr std::string_view kSection3 = " 333 ";
    const std::size_t s3 = findShort(report, kSection3);
    const std::string_view first = s3 == std::string_view::npos ? report : report.substr(0, s3);
    parts.section1 = trimBlanks(first.size() > 2 ? first.substr(2) : std::string_view{});
    if (s3 != std::string_view::npos) {
        std::string_view rest = report.substr(s3 + kSection3.size());
        const std::size_t again = findShort(rest, kSection3);
        if (again != std::string_view::npos)
            rest = rest.substr(0, again);
        parts.section3 = trimBlanks(rest);
    }
    return parts;
}

} // namespace brisowell
