/*
 * Holds one report's texts column by column and gives them back as views or copied into an
 * Observation. Each column's Place tells text() where to look: a lasting view, a stored number or
 * a range of m_bytes. The last set, make or makeNumber for a column wins, and clear() must come
 * between reports, or old texts show through and m_bytes keeps growing.
 */
#include "core/decoding/decoded_row.h"

#include "core/common/error.h"
#include "core/common/numbers.h"

#include <stdexcept>

namespace brisowell {

void DecodedRow::clear()
{
    m_views = {};
    // A default Place is kLasting, so each column now reads its emptied view; m_numbers may keep
    // old values, as no Place leads there.
    m_place = {};
    m_bytes.clear();
    rawGroups.clear();
    station = nullptr;
    windDirCode = 0;
    ix = 0;
    tendencyCode = 0;
    cloudCoverCode = 0;
    weatherCode = 0;
}

void DecodedRow::set(ObsText column, std::string_view lasting)
{
    m_views[index(column)] = lasting;
    m_place[index(column)] = Place{};
}

void DecodedRow::make(ObsText column, std::initializer_list<std::string_view> pieces)
{
    const std::size_t start = m_bytes.size();
    for (std::string_view piece : pieces)
        m_bytes.append(piece);
    // A report is a few hundred bytes; its made texts cannot come near this.
    if (m_bytes.size() >= kNumber)
        throw CoreError(FaultDetail{FaultKind::TableTooLarge, {}, 0, {}});
    // Offsets stay right when a later make() reallocates m_bytes; views would dangle. With 5 bytes
    // held, pieces "12" and "/8" give start 5, size 4.
    m_place[index(column)] = Place{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(m_bytes.size() - start)};
}

void DecodedRow::makeNumber(ObsText column, double value)
{
    m_numbers[index(column)] = value;
    m_place[index(column)] = Place{kNumber, 0};
}

bool DecodedRow::number(ObsText column, double& value) const
{
    if (m_place[index(column)].start != kNumber)
        return false;
    value = m_numbers[index(column)];
    return true;
}

std::string_view DecodedRow::text(ObsText column) const
{
    const Place p = m_place[index(column)];
    if (p.start == kLasting)
        return m_views[index(column)];
    if (p.start == kNumber)
        return m_numberTexts[index(column)] = NumberText(m_numbers[index(column)]);
    // This view holds only until the next make() or clear().
    return std::string_view(m_bytes).substr(p.start, p.size);
}

Observation DecodedRow::toObservation() const
{
    Observation o;
    for (std::size_t c = 0; c < kObsTexts; ++c)
        o.*kObsTextFields[c] = text(static_cast<ObsText>(c));
    o.ObsLat = station ? station->StationLat : kNoCoordinate;
    o.ObsLon = station ? station->StationLon : kNoCoordinate;
    o.ObsWindDirCode = windDirCode;
    o.ObsIx = ix;
    o.ObsTendencyCode = tendencyCode;
    o.ObsCloudCoverCode = cloudCoverCode;
    o.ObsWeatherCode = weatherCode;
    o.values = values;
    o.rawGroups = rawGroups;
    return o;
}

} // namespace brisowell
