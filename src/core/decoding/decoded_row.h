#pragma once

#include "core/decoding/observation_table.h"
#include "core/reference/station_directory.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace brisowell {

// One report as the decoder fills it. Most texts are catalog entries, station list fields or
// fixed texts, which outlive the decoding run: the row holds them as views. Texts made from
// numbers are kept in the row's own bytes. One row is reused from report to report, so
// decoding a report allocates nothing once the bytes have grown.
class DecodedRow {
public:
    // Every text empty, every code 0, no station.
    void clear();

    // A text that outlives the decoding run (catalog, station list, a literal).
    void set(ObsText column, std::string_view lasting);
    // A text made for this row: its pieces are copied, one after another.
    void make(ObsText column, std::initializer_list<std::string_view> pieces);
    void make(ObsText column, std::string_view text) { make(column, {text}); }
    // A number, shown as NumberText shows it. The text is made only when it is read: the
    // table keeps the text of each distinct number once, found by the number itself.
    void makeNumber(ObsText column, double value);
    // The number of a column set by makeNumber.
    bool number(ObsText column, double& value) const;

    std::string_view text(ObsText column) const;
    // Whether the text is a view of something lasting rather than one of the row's own.
    bool lasting(ObsText column) const { return m_place[index(column)].start == kLasting; }

    Observation toObservation() const;

    // The station list's entry for the report, or null when the list does not know it
    // (then the name is the number, the elevation "-" and the position kNoCoordinate).
    const Station* station = nullptr;
    std::int16_t windDirCode = 0;
    std::int16_t ix = 0;
    std::int16_t tendencyCode = 0;
    std::uint8_t cloudCoverCode = 0;
    std::uint8_t weatherCode = 0;
    // The values the texts are made from; filled by DecodeReportValues.
    ReportValues values;
    // The groups no value holds, as they stand (see DecodeReportValues).
    std::string rawGroups;

private:
    static constexpr std::uint32_t kLasting = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNumber = 0xFFFFFFFEu;
    static constexpr std::size_t index(ObsText column) { return static_cast<std::size_t>(column); }

    struct Place {
        std::uint32_t start = kLasting; // in m_bytes; kLasting: a view in m_views; kNumber: in m_numbers
        std::uint32_t size = 0;
    };
    std::array<std::string_view, kObsTexts> m_views{};
    std::array<Place, kObsTexts> m_place{};
    std::array<double, kObsTexts> m_numbers{};
    mutable std::array<std::string, kObsTexts> m_numberTexts; // made when read
    std::string m_bytes;
};

} // namespace brisowell
