#include "core/map/coastline.h"

#include "core/common/error.h"
#include "core/common/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace brisowell {
namespace {

// Degrees beyond this are no coordinates (a file may count longitudes up to 360); refusing
// them keeps the drawing arithmetic finite and every coordinate within 32 bits in millionths.
constexpr double kMaxDegrees = 1000.0;

std::int32_t micro(double degrees) { return static_cast<std::int32_t>(std::nearbyint(degrees * 1e6)); }

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the numbers of the file one after another, counting lines for the fault texts.
class NumberReader {
public:
    NumberReader(std::string_view text, std::size_t position, int line)
        : m_text(text), m_pos(position), m_line(line)
    {
    }

    bool atEnd()
    {
        skipSeparators();
        return m_pos >= m_text.size();
    }

    // The next number; nullopt at the end of the file. Sets fault for a field that is no number.
    std::optional<double> next(std::optional<FaultDetail>& fault)
    {
        if (atEnd())
            return std::nullopt;
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isSeparator(m_text[m_pos]))
            ++m_pos;
        const std::string_view field = m_text.substr(start, m_pos - start);
        std::string_view digits = field;
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
            digits.remove_prefix(1);
        double value = 0.0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                               std::chars_format::general);
        if (ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
            fault = FaultDetail{FaultKind::CoastlineNotANumber,
                                {std::to_string(m_line), std::string(field.substr(0, 40))}, 0, {}};
            return std::nullopt;
        }
        return value;
    }

    int line() const { return m_line; }

private:
    void skipSeparators()
    {
        while (m_pos < m_text.size() && isSeparator(m_text[m_pos])) {
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos;
    int m_line;
};

// Whole numbers are read as the nearest integer, halves to the even neighbour.
std::optional<std::int64_t> wholeIn(double value, double low, double high)
{
    const double r = std::nearbyint(value);
    if (!(r >= low && r <= high))
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}

// Start of the first line without "#" (0 when the file has no comment line), or npos when
// every line is a comment.
std::size_t afterCommentBlock(std::string_view text, int& line)
{
    std::size_t pos = 0;
    line = 1;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (text.substr(pos, end - pos).find('#') == std::string_view::npos)
            return pos;
        if (lf == std::string_view::npos)
            return std::string_view::npos;
        pos = lf + 1;
        ++line;
    }
    return std::string_view::npos;
}

} // namespace

std::string CoastlineFilePath(const std::string& programFolder)
{
    return (std::filesystem::path(programFolder) / kCoastlineFileName).string();
}

namespace {

// The two passes over the polylines: the first counts, the second keeps.
struct CountingSink {
    std::size_t polylines = 0;
    std::size_t points = 0;
    void polyline(std::int16_t) { ++polylines; }
    void point(double, double) { ++points; }
};

struct KeepingSink {
    Coastline& c;
    void polyline(std::int16_t kindCode)
    {
        c.polylines.push_back({static_cast<std::uint32_t>(c.points.size()), kindCode});
    }
    void point(double lon, double lat) { c.points.push_back({micro(lon), micro(lat)}); }
};

// Reads the polylines up to the end or the first fault, which it describes in fault.
template <class Sink>
void readPolylines(NumberReader in, std::optional<FaultDetail>& fault, Sink& sink)
{
    while (!in.atEnd()) {
        const int headerLine = in.line();
        const auto n = in.next(fault);
        if (!n)
            return;
        const auto kind = in.next(fault);
        if (!kind) {
            if (!fault)
                fault = FaultDetail{FaultKind::CoastlineHeaderCut, {std::to_string(headerLine)}, 0, {}};
            return;
        }
        const auto count = wholeIn(*n, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
        const auto kindCode = wholeIn(*kind, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max());
        if (!count || !kindCode) {
            fault = FaultDetail{FaultKind::CoastlineCountOutOfRange, {std::to_string(headerLine)}, 0, {}};
            return;
        }
        const std::int64_t wanted = std::max<std::int64_t>(1, *count);
        for (std::int64_t i = 0; i < wanted; ++i) {
            const auto lon = in.next(fault);
            const auto lat = lon ? in.next(fault) : std::nullopt;
            if (lon && lat && (std::fabs(*lon) > kMaxDegrees || std::fabs(*lat) > kMaxDegrees))
                fault = FaultDetail{FaultKind::CoastlineCoordinateOutOfRange, {std::to_string(in.line())}, 0, {}};
            if (!lon || !lat || fault) {
                if (!fault)
                    fault = FaultDetail{FaultKind::CoastlinePolylineCut,
                                        {std::to_string(headerLine), std::to_string(wanted), std::to_string(i)}, 0, {}};
                return;
            }
            // A polyline is kept from its first point on: the points read before a fault
            // are drawn like the polyline's start.
            if (i == 0)
                sink.polyline(static_cast<std::int16_t>(*kindCode));
            sink.point(*lon, *lat);
        }
    }
}

} // namespace

Coastline CoastlineParse(std::string_view text)
{
    Coastline c;
    std::optional<FaultDetail> problem;
    // Sets the fault found, if any; the coastline is then returned by name, so that its
    // points are moved out, never copied.
    const auto noteFault = [&c, &problem] {
        if (problem)
            c.fault = FaultOf(std::move(*problem));
    };
    int line = 1;
    const std::size_t start = afterCommentBlock(text, line);
    if (start == std::string_view::npos) {
        problem = FaultDetail{text.empty() ? FaultKind::CoastlineEmpty : FaultKind::CoastlineOnlyComments, {}, 0, {}};
        noteFault();
        return c;
    }
    NumberReader in(text, start, line);
    for (std::size_t k = 0; k < c.extent.size(); ++k) {
        const auto v = in.next(problem);
        if (!v) {
            if (!problem)
                problem =
                    FaultDetail{k == 0 ? FaultKind::CoastlineNoRecords : FaultKind::CoastlineExtentCut, {}, 0, {}};
            noteFault();
            return c;
        }
        c.extent[k] = *v;
    }

    // Counted first, so that the lists take exactly what they hold: growing them step by
    // step would leave up to half of each unused and copy it on the way.
    CountingSink counted;
    std::optional<FaultDetail> ignored;
    readPolylines(in, ignored, counted);
    c.polylines.reserve(counted.polylines);
    c.points.reserve(counted.points);
    KeepingSink keep{c};
    readPolylines(in, problem, keep);
    noteFault();
    return c;
}

Coastline CoastlineRead(const std::string& path)
{
    std::string bytes;
    try {
        bytes = readWholeFile(path, InputKind::Coastline);
    } catch (const CoreError& e) {
        Coastline c;
        c.fault = FaultOf(e.fault()); // it names the file
        return c;
    }
    Coastline c = CoastlineParse(bytes);
    if (c.fault)
        c.fault = FaultOf({FaultKind::CoastlineFault, {path}, 0, std::make_shared<FaultDetail>(c.fault->detail)});
    return c;
}

Rgb KindColour(std::int16_t kindCode)
{
    switch (std::abs(static_cast<int>(kindCode)) % 10) {
    case 1:
        return {180, 180, 255};
    case 2:
        return {130, 100, 150};
    case 9:
        return {150, 150, 150};
    default:
        return kBlack;
    }
}

} // namespace brisowell
