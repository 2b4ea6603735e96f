#include "core/decoding/observation_table.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace brisowell {

TextPool::TextPool() : m_index(16, Hash{this}, Equal{this}) {}

TextPool::TextPool(const TextPool& other)
    : m_bytes(other.m_bytes), m_ends(other.m_ends), m_index(16, Hash{this}, Equal{this})
{
    rebuildIndex();
}

TextPool::TextPool(TextPool&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_ends(std::move(other.m_ends)), m_index(16, Hash{this}, Equal{this})
{
    rebuildIndex();
    other.m_bytes.clear();
    other.m_ends.clear();
    other.m_index.clear();
}

TextPool& TextPool::operator=(TextPool other) noexcept
{
    // The index's functions point at their own pool: swap the texts, rebuild the index.
    m_bytes.swap(other.m_bytes);
    m_ends.swap(other.m_ends);
    rebuildIndex();
    return *this;
}

void TextPool::rebuildIndex()
{
    m_index = std::unordered_set<std::uint32_t, Hash, Equal>(m_ends.size() + 16, Hash{this}, Equal{this});
    for (std::uint32_t i = 0; i < m_ends.size(); ++i)
        m_index.insert(i);
}

std::string_view TextPool::at(std::uint32_t index) const
{
    const std::uint32_t start = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_bytes).substr(start, m_ends[index] - start);
}

std::uint32_t TextPool::add(std::string_view text)
{
    if (const auto it = m_index.find(text); it != m_index.end())
        return *it;
    if (m_bytes.size() + text.size() > std::numeric_limits<std::uint32_t>::max()
        || m_ends.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the decoded texts exceed 4 GB");
    m_bytes.append(text);
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
    const auto index = static_cast<std::uint32_t>(m_ends.size() - 1);
    m_index.insert(index);
    return index;
}

ObservationRows::ObservationRows(std::initializer_list<Observation> rows)
{
    for (const Observation& row : rows)
        push_back(row);
}

ObservationRows::ObservationRows(const std::vector<Observation>& rows)
{
    for (const Observation& row : rows)
        push_back(row);
}

ObservationRows& ObservationRows::operator=(std::initializer_list<Observation> rows)
{
    clear();
    for (const Observation& row : rows)
        push_back(row);
    return *this;
}

ObservationRows& ObservationRows::operator=(const std::vector<Observation>& rows)
{
    clear();
    for (const Observation& row : rows)
        push_back(row);
    return *this;
}

// The text columns in declaration order; packing and unpacking walk the same list.
#define BRISOWELL_TEXT_COLUMNS(X)                                                                              \
    X(0, ObsStationName) X(1, ObsStationNo) X(2, ObsElevation) X(3, ObsTemp) X(4, ObsDewPoint)                 \
    X(5, ObsCloudBase) X(6, ObsCloudCover) X(7, ObsTendency) X(8, ObsWindDir) X(9, ObsWindSpeed) X(10, ObsGust) \
    X(11, ObsPressure) X(12, ObsHumidity) X(13, ObsVisibility) X(14, ObsWeather) X(15, ObsSnowDepth)

const Observation ObservationRows::operator[](std::size_t i) const
{
    const Packed& p = m_unique[m_order[i]];
    Observation o;
#define UNPACK(n, field) o.field = m_texts.at(p.text[n]);
    BRISOWELL_TEXT_COLUMNS(UNPACK)
#undef UNPACK
    o.ObsLat = p.lat;
    o.ObsLon = p.lon;
    o.ObsCloudCoverCode = p.cloudCoverCode;
    o.ObsWindDirCode = p.windDirCode;
    o.ObsWeatherCode = p.weatherCode;
    o.ObsIx = p.ix;
    o.ObsTendencyCode = p.tendencyCode;
    return o;
}

void ObservationRows::push_back(const Observation& o)
{
    Packed p;
#define PACK(n, field) p.text[n] = m_texts.add(o.field);
    BRISOWELL_TEXT_COLUMNS(PACK)
#undef PACK
    p.lat = o.ObsLat;
    p.lon = o.ObsLon;
    p.cloudCoverCode = o.ObsCloudCoverCode;
    p.windDirCode = o.ObsWindDirCode;
    p.weatherCode = o.ObsWeatherCode;
    p.ix = o.ObsIx;
    p.tendencyCode = o.ObsTendencyCode;
    if (m_unique.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many decoded rows");
    m_unique.push_back(p);
    m_order.push_back(static_cast<std::uint32_t>(m_unique.size() - 1));
}

#undef BRISOWELL_TEXT_COLUMNS

void ObservationRows::repeat(std::size_t i)
{
    m_order.push_back(m_order.at(i));
}

void ObservationRows::reserve(std::size_t rows, std::size_t distinct)
{
    m_order.reserve(rows);
    m_unique.reserve(distinct);
}

void ObservationRows::clear()
{
    *this = ObservationRows();
}

std::pair<double, double> ObservationRows::position(std::size_t i) const
{
    const Packed& p = m_unique[m_order[i]];
    return {p.lon, p.lat};
}

std::string_view ObservationRows::stationNo(std::size_t i) const
{
    return m_texts.at(m_unique[m_order[i]].text[1]);
}

std::string_view ObservationRows::stationName(std::size_t i) const
{
    return m_texts.at(m_unique[m_order[i]].text[0]);
}

std::string_view ObservationRows::text(std::size_t i, ObsText column) const
{
    static_assert(static_cast<int>(ObsText::SnowDepth) + 1 == kTexts);
    return m_texts.at(textIndex(i, column));
}

std::uint32_t ObservationRows::textIndex(std::size_t i, ObsText column) const
{
    return m_unique[m_order[i]].text[static_cast<std::size_t>(column)];
}

void ObservationRows::setCountry(std::size_t i, std::string_view countryName)
{
    if (i >= size())
        throw std::out_of_range("no such row");
    if (m_country.size() < size())
        m_country.resize(size(), 0);
    const std::uint32_t name = m_texts.add(countryName);
    auto known = std::find(m_countryNames.begin(), m_countryNames.end(), name);
    if (known == m_countryNames.end()) {
        if (m_countryNames.size() >= std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("too many countries in one table");
        m_countryNames.push_back(name);
        known = m_countryNames.end() - 1;
    }
    m_country[i] = static_cast<std::uint16_t>(known - m_countryNames.begin() + 1);
}

std::string_view ObservationRows::country(std::size_t i) const
{
    if (i >= m_country.size() || m_country[i] == 0)
        return {};
    return m_texts.at(m_countryNames[m_country[i] - 1u]);
}

} // namespace brisowell
