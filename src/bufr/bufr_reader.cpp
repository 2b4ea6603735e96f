/*
 * Turns the bytes of a BUFR file into station reports and a bounded list of faults. ReadBufrBytes
 * drives the work: the scanner finds a message, the layout check vets it, and the decoder appends
 * its reports to the result, so a message that fails costs only its own reports. ReadBufrValues
 * sniffs the bytes first and reshapes that result for the decoding run; BufrFileTime builds on it
 * and so decodes the whole file to get one time.
 */
#include "bufr/bufr_reader.h"

#include "bufr/descriptor_check.h"
#include "bufr/eccodes_message.h"
#include "bufr/message_scan.h"
#include "core/common/input_file.h"

#include <filesystem>
#include <fstream>

#include <cmath>
#include <cstdio>

namespace brisowell {
namespace {

void addFault(BufrFileResult& result, const std::string& fileName, int messageNumber, FaultDetail what)
{
    // Counted even when the text is dropped: 130 faults give a faultCount of 130 but 100 entries
    // in faults.
    ++result.faultCount;
    if (result.faults.size() < BufrFileResult::kMaxFaultTexts)
        result.faults.push_back({FaultKind::BufrMessage, {fileName, std::to_string(messageNumber)}, 0,
                                 std::make_shared<const FaultDetail>(std::move(what))});
}

} // namespace

std::string BufrReport::wmoNumber() const
{
    if (blockNumber < 0 || stationNumber < 0)
        return {};
    // The remainders keep the text to five digits, so it fits the buffer; block 1 and station 25
    // give "01025".
    char text[8];
    std::snprintf(text, sizeof text, "%02d%03d", blockNumber % 100, stationNumber % 1000);
    return text;
}

bool LooksLikeBufr(std::string_view firstBytes)
{
    if (firstBytes.starts_with("BUFR"))
        return true;
    // A bulletin as the GTS sends it: an optional length and format field, SOH, the sequence
    // number and the abbreviated heading, each line ending in CR CR LF, then the message.
    // The first message starts a line within the first bulletin's heading lines; an
    // alphanumeric bulletin has its AAXX there instead.
    const std::string_view head = firstBytes.substr(0, kBufrSniffBytes);
    // Only the first "BUFR" is judged: if it stands inside a line, a later one at a line start is
    // not looked for.
    const std::size_t bufr = head.find("BUFR");
    if (bufr == std::string_view::npos || bufr == 0 || head[bufr - 1] != '\n')
        return false;
    return head.substr(0, bufr).find("AAXX") == std::string_view::npos;
}

BufrFileResult ReadBufrBytes(std::string_view bytes, const std::string& fileName)
{
    BufrFileResult result;
    MessageScanner scanner(bytes);
    MessageSpan span;
    while (scanner.next(span)) {
        ++result.messageCount;
        if (span.fault) {
            addFault(result, fileName, span.number, std::move(*span.fault));
            continue;
        }
        // Has to come before decoding: the decoder reads the master table and category straight
        // from section 1 and relies on its being there.
        if (auto fault = CheckMessageLayout(bytes.substr(span.offset, span.length))) {
            addFault(result, fileName, span.number, std::move(*fault));
            continue;
        }
        try {
            // When this throws, the decoder has already cut the reports back to their earlier
            // count, so no partly read message stays in the result.
            if (DecodeBufrMessage(bytes.substr(span.offset, span.length), span.number, result.reports) ==
                MessageOutcome::OtherCategory)
                ++result.skippedMessages;
        } catch (const MessageFault& fault) {
            addFault(result, fileName, span.number, fault.fault());
        } catch (const std::bad_alloc&) {
            // Stands before the std::exception handler, which would otherwise catch it too.
            addFault(result, fileName, span.number, {FaultKind::BufrNoMemory, {}, 0, {}});
        } catch (const std::exception& e) { // sizes the decoder reports beyond any vector
            addFault(result, fileName, span.number, {FaultKind::BufrNotDecoded, {e.what()}, 0, {}});
        }
    }
    ReturnDecoderMemory();
    return result;
}

BufrFileResult ReadBufrFile(const std::string& path)
{
    const FileBytes bytes = readFileBytes(path, InputKind::Bulletin);
    return ReadBufrBytes(bytes, path);
}

} // namespace brisowell

namespace brisowell {

ValuesReport ValuesReportOf(const BufrReport& report)
{
    ValuesReport v;
    v.wmoNumber = report.wmoNumber();
    v.identifier = !report.wigosIdentifier.empty() ? report.wigosIdentifier : report.nationalIdentifier;
    v.name = report.name;
    v.latitude = report.latitude;
    v.longitude = report.longitude;
    v.hasPosition = report.hasPosition;
    // Heights beyond any station's are no elevation (and would not fit a long).
    if (report.hasHeight && std::isfinite(report.height) && std::fabs(report.height) < 1.0e6)
        v.elevation = std::to_string(std::lround(report.height));
    const BufrTime& t = report.time;
    v.time = DateTime::FromParts(t.year, t.month, t.day, t.hour, t.minute, 0);
    v.originatingCentre = report.originatingCentre;
    v.values = report.values;
    return v;
}

std::optional<ValuesFile> ReadBufrValues(std::string_view bytes, const std::string& path)
{
    if (!LooksLikeBufr(bytes.substr(0, kBufrSniffBytes)))
        return std::nullopt;
    // From here on a file is returned even if every message was faulty: its reports are then empty
    // and its faults say why.
    const BufrFileResult result = ReadBufrBytes(bytes, path);
    ValuesFile file;
    file.reports.reserve(result.reports.size());
    for (const BufrReport& r : result.reports)
        file.reports.push_back(ValuesReportOf(r));
    file.faults = result.faults;
    file.faultCount = result.faultCount;
    file.messageCount = result.messageCount;
    return file;
}

std::optional<DateTime> BufrFileTime(const std::string& path)
{
    const FileBytes bytes = readFileBytes(path, InputKind::Bulletin);
    const std::optional<ValuesFile> file = ReadBufrValues(bytes, path);
    if (!file || file->reports.empty())
        return std::nullopt;
    return MainObservationTime(file->reports);
}

bool IsBufrFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char start[kBufrSniffBytes] = {};
    in.read(start, sizeof start);
    // Only the bytes really read are judged; a file that did not open yields none and so counts as
    // no BUFR.
    return LooksLikeBufr(std::string_view(start, static_cast<std::size_t>(in.gcount())));
}

bool BufrFileAndTime(const std::string& path, std::optional<DateTime>& time)
{
    // With an error code, a missing path gives false instead of an exception; time is then left as
    // it was.
    std::error_code notFound;
    if (!std::filesystem::is_regular_file(path, notFound) || !IsBufrFile(path))
        return false;
    time = BufrFileTime(path);
    return true;
}

} // namespace brisowell
