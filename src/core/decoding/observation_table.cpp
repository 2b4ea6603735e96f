#include "core/decoding/observation_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace brisowell {

namespace {

// A quick hash for short texts, eight bytes at a time.
std::uint32_t textHash(std::string_view text)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    std::size_t i = 0;
    auto mix = [&h](std::uint64_t v) {
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    };
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, text.data() + i, 8);
        mix(v);
    }
    if (i < text.size()) {
        std::uint64_t v = 0;
        for (std::size_t k = 0; i + k < text.size(); ++k)
            v |= std::uint64_t{static_cast<unsigned char>(text[i + k])} << (8 * k);
        mix(v);
    }
    h *= 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h >> 32);
}

} // namespace

void TextPool::grow(std::size_t size)
{
    std::vector<std::uint32_t> slots(size, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t i = 0; i < m_hashes.size(); ++i) {
        std::size_t s = m_hashes[i] & mask;
        while (slots[s] != 0)
            s = (s + 1) & mask;
        slots[s] = i + 1;
    }
    m_slots = std::move(slots);
}

void TextPool::reserve(std::size_t texts, std::size_t bytes)
{
    m_ends.reserve(texts);
    m_hashes.reserve(texts);
    m_bytes.reserve(bytes);
    std::size_t size = m_slots.empty() ? 64 : m_slots.size();
    while (size < 2 * texts)
        size *= 2;
    if (size > m_slots.size())
        grow(size);
}

std::uint32_t TextPool::add(std::string_view text)
{
    // Load at most one half, so probe runs stay short.
    if (2 * (m_hashes.size() + 1) > m_slots.size())
        grow(m_slots.empty() ? 64 : m_slots.size() * 2);
    const std::uint32_t hash = textHash(text);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t s = hash & mask;
    for (; m_slots[s] != 0; s = (s + 1) & mask) {
        const std::uint32_t i = m_slots[s] - 1;
        if (m_hashes[i] == hash && at(i) == text)
            return i;
    }
    if (m_bytes.size() + text.size() > std::numeric_limits<std::uint32_t>::max()
        || m_ends.size() >= std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("the decoded texts exceed 4 GB");
    m_bytes.append(text);
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
    m_hashes.push_back(hash);
    const auto index = static_cast<std::uint32_t>(m_ends.size() - 1);
    m_slots[s] = index + 1;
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
    // A decoded row brings about four new texts (name, number, elevation, a value), 40 bytes.
    m_texts.reserve(4 * distinct, 40 * distinct);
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
