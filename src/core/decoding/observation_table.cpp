#include "core/decoding/observation_table.h"

#include "core/decoding/texts_from_values.h"

#include "core/decoding/decoded_row.h"
#include "core/common/error.h"
#include "core/common/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <cstring>
#include <functional>
#include <string_view>
#include <limits>
#include <stdexcept>

namespace brisowell {

namespace {

// A quick hash for short texts, eight bytes at a time.
std::uint32_t textHash(std::string_view text)
{
    // The size goes into the seed because the tail below is padded with zero bits: "a" and "a"
    // followed by a zero byte give the same word and differ by size alone.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    std::size_t i = 0;
    auto mix = [&h](std::uint64_t v) {
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    };
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t v;
        // Copied rather than read through a cast pointer, since a text may start at any address.
        std::memcpy(&v, text.data() + i, 8);
        mix(v);
    }
    // The last one to seven bytes form one more word. A text of 11 bytes is mixed as one word of
    // eight bytes and one of three.
    if (i < text.size()) {
        std::uint64_t v = 0;
        for (std::size_t k = 0; i + k < text.size(); ++k)
            v |= std::uint64_t{static_cast<unsigned char>(text[i + k])} << (8 * k);
        mix(v);
    }
    h *= 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h >> 32) | 1u; // never kUnindexed
}

constexpr std::uint32_t kUnindexed = 0; // the hash kept for a text append() added

} // namespace

// Rebuilds the index from the kept hashes, without reading a text. The size must be a power of
// two, as the mask depends on it, and larger than the number of indexed texts, or the probe for a
// free slot would not end.
void TextPool::grow(std::size_t size)
{
    std::vector<std::uint64_t> slots(size, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t i = 0; i < m_hashes.size(); ++i) {
        if (m_hashes[i] == kUnindexed)
            continue;
        std::size_t s = m_hashes[i] & mask;
        while (slots[s] != 0)
            s = (s + 1) & mask;
        // Number + 1 keeps a used slot apart from a free one: text 4 with hash 0x80000001 becomes
        // 0x8000000100000005.
        slots[s] = (std::uint64_t{m_hashes[i]} << 32) | (i + 1);
    }
    m_slots = std::move(slots);
}

void TextPool::reserve(std::size_t texts, std::size_t bytes)
{
    m_ends.reserve(texts);
    m_hashes.reserve(texts);
    m_bytes.reserve(bytes);
    std::size_t size = m_slots.empty() ? 64 : m_slots.size();
    // Doubling keeps the size a power of two and holds the load at one half: 100 texts take 64 to
    // 128 and then to 256 slots. An index that is already larger stays as it is.
    while (size < 2 * texts)
        size *= 2;
    if (size > m_slots.size())
        grow(size);
}

// Growing comes before probing, because it moves the entries and a slot found earlier would be
// wrong. Texts from append() count towards the load although they take no slot, so the index may
// be emptier than one half.
std::uint32_t TextPool::add(std::string_view text)
{
    // Load at most one half, so probe runs stay short.
    if (2 * (m_hashes.size() + 1) > m_slots.size())
        grow(m_slots.empty() ? 64 : m_slots.size() * 2);
    const std::uint32_t hash = textHash(text);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t s = hash & mask;
    for (; m_slots[s] != 0; s = (s + 1) & mask) {
        // Different texts can share a hash, so a match here still needs the comparison of the
        // texts below; a mismatch spares it.
        if (static_cast<std::uint32_t>(m_slots[s] >> 32) != hash)
            continue;
        const auto i = static_cast<std::uint32_t>(m_slots[s]) - 1;
        if (at(i) == text)
            return i;
    }
    // The probe ended at a free slot, and store() does not touch the index, so s still holds. If
    // store() throws, the slot stays free.
    const std::uint32_t index = store(text, hash);
    m_slots[s] = (std::uint64_t{hash} << 32) | (index + 1);
    return index;
}

std::uint32_t TextPool::append(std::string_view text)
{
    return store(text, kUnindexed);
}

std::uint32_t TextPool::store(std::string_view text, std::uint32_t hash)
{
    if (m_bytes.size() + text.size() > std::numeric_limits<std::uint32_t>::max()
        || m_ends.size() >= std::numeric_limits<std::uint32_t>::max() / 2)
        throw CoreError(FaultDetail{FaultKind::TableTooLarge, {}, 0, {}});
    m_bytes.append(text);
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
    m_hashes.push_back(hash);
    return static_cast<std::uint32_t>(m_ends.size() - 1);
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
    // This drops the countries and the catalog along with the rows, so setCatalog() has to come
    // after an assignment.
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

// Takes two steps, from row to stored row and from there to the station entry, and copies the
// texts out of the pool. The row number is not checked.
const Observation ObservationRows::operator[](std::size_t i) const
{
    const Packed& p = m_unique[m_order[i]];
    const StationEntry& station = m_stations[p.station];
    Observation o;
    for (std::size_t c = 0; c < kStationTexts; ++c)
        o.*kObsTextFields[c] = m_texts.at(station.text[c]);
    // The stored row leaves out the station's three columns, so the temperature, column 3, is
    // text[0].
    for (std::size_t c = kStationTexts; c < kObsTexts; ++c)
        o.*kObsTextFields[c] = m_texts.at(p.text[c - kStationTexts]);
    o.ObsLat = station.lat;
    o.ObsLon = station.lon;
    o.ObsCloudCoverCode = p.cloudCoverCode;
    o.ObsWindDirCode = p.windDirCode;
    o.ObsWeatherCode = p.weatherCode;
    o.ObsIx = p.ix;
    o.ObsTendencyCode = p.tendencyCode;
    o.values = values(i);
    o.rawGroups = m_texts.at(m_raw[m_order[i]]);
    return o;
}

std::uint32_t ObservationRows::addStation(const StationEntry& entry)
{
    if (m_stations.size() >= std::numeric_limits<std::uint32_t>::max())
        throw CoreError(FaultDetail{FaultKind::TableTooLarge, {}, 0, {}});
    m_stations.push_back(entry);
    return static_cast<std::uint32_t>(m_stations.size() - 1);
}

namespace {

// Records repeat (reports of one layout, a file selected under several headings): the last
// few thousand are looked up by hash, in memory that does not grow with the table.
constexpr std::size_t kValueSlots = 4096;

// Writes at out, returns the end. A number takes at most five bytes.
std::uint8_t* putUnsigned(std::uint8_t* out, std::uint32_t v)
{
    while (v >= 0x80) {
        *out++ = static_cast<std::uint8_t>(v | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(v);
    return out;
}

std::uint32_t takeUnsigned(const std::uint8_t*& p)
{
    std::uint32_t v = *p++;
    if (v < 0x80)
        return v;
    v &= 0x7F;
    for (int shift = 7;; shift += 7) {
        const std::uint8_t b = *p++;
        v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return v;
    }
}

// Zigzag, so that small negative numbers take one byte too.
std::uint32_t zigzag(std::int32_t v) { return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31); }
std::int32_t unzigzag(std::uint32_t v) { return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1)); }

std::uint8_t* putNumber(std::uint8_t* out, std::int32_t v) { return putUnsigned(out, zigzag(v)); }
std::int32_t takeNumber(const std::uint8_t*& p) { return unzigzag(takeUnsigned(p)); }

// The record's encoding: check and flag in a byte, the count, then per quantity present
// either its short form, when unit and detail are those the table learned for the
// quantity: index | 0x80, then one number holding the state in its low three bits and the
// tenths above them (in steps of the shape, from its bias when reported); or its long form:
// index, state and unit, tenths, detail. Written into a buffer on the stack, as large as any
// record needs.
constexpr std::size_t kMaxEncoded = 2 + kQuantities * (2 + 5 + 5);
using Encoded = std::array<std::uint8_t, kMaxEncoded>;

static_assert(kQuantities <= 0x80, "a quantity's index is seven bits");
static_assert(kReportChecks <= 8, "a check is three bits");
static_assert(static_cast<unsigned>(ValueState::NotMeasurable) < 8, "a state is three bits");
static_assert(static_cast<unsigned>(Unit::KilojoulePerSquareMetre) < 16, "a unit is four bits");

} // namespace

std::size_t ObservationRows::encodeValues(const ReportValues& values, std::uint8_t* out)
{
    out[0] = static_cast<std::uint8_t>(static_cast<unsigned>(values.check) | (values.positionsUnreliable ? 8u : 0u));
    std::uint8_t* p = out + 2;
    std::uint8_t count = 0;
    // Which quantities are present, gathered without a branch first: a report holds a
    // changing few of them, and a test per quantity mispredicts often.
    static_assert(kQuantities <= 128, "two words of presence bits");
    auto presence = [&values](std::size_t from, std::size_t to) {
        std::uint64_t bits = 0; // in a register: no store and reload per quantity
        for (std::size_t k = from; k < to; ++k)
            bits |= std::uint64_t{values.quantities[k].state != ValueState::Absent} << (k - from);
        return bits;
    };
    const std::array<std::uint64_t, 2> present = {presence(0, std::min<std::size_t>(64, kQuantities)),
                                                  presence(64, std::max<std::size_t>(64, kQuantities))};
    for (std::size_t word = 0; word < present.size(); ++word) {
        for (std::uint64_t bits = present[word]; bits != 0; bits &= bits - 1) {
            const std::size_t k = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            const Quantity& q = values.quantities[k];
            ValueShape& shape = m_shapes[k];
            if (!shape.known) { // the first of its kind sets the shape the table keeps
                shape.known = true;
                shape.unit = q.unit;
                shape.detail = q.detail;
                shape.step = q.unit == Unit::Code && q.tenths % 10 == 0 ? 10 : 1;
                shape.bias = q.reported() ? q.tenths / shape.step : 0;
            }
            ++count;
            // Steps are 1 or 10: divided by constants, as a division by a variable is slow.
            const bool whole = shape.step == 1 || q.tenths % 10 == 0;
            if (q.unit == shape.unit && q.detail == shape.detail && whole) {
                const std::int32_t inSteps = shape.step == 1 ? q.tenths : q.tenths / 10;
                const std::int64_t steps = std::int64_t{inSteps} - (q.reported() ? shape.bias : 0);
                // Out of range the number would not fit its 29 bits: the long form.
                if (steps > -(1 << 27) && steps < (1 << 27)) {
                    *p++ = static_cast<std::uint8_t>(k | 0x80);
                    p = putUnsigned(p, (zigzag(static_cast<std::int32_t>(steps)) << 3)
                                           | static_cast<std::uint32_t>(q.state));
                    continue;
                }
            }
            *p++ = static_cast<std::uint8_t>(k);
            *p++ = static_cast<std::uint8_t>((static_cast<unsigned>(q.state) << 4) | static_cast<unsigned>(q.unit));
            p = putNumber(p, q.tenths);
            p = putNumber(p, q.detail);
        }
    }
    out[1] = count;
    return static_cast<std::size_t>(p - out);
}

namespace {

// Calls f(index, quantity) for each quantity of the record at p, in index order.
template <typename F>
void forEachStored(const std::uint8_t* p, const std::array<ObservationRows::ValueShape, kQuantities>& shapes, F&& f)
{
    const int count = p[1];
    p += 2;
    for (int n = 0; n < count; ++n) {
        const std::uint8_t first = *p++;
        const std::uint8_t k = first & 0x7F;
        Quantity q;
        if (first & 0x80) {
            const ObservationRows::ValueShape& shape = shapes[k];
            const std::uint32_t v = takeUnsigned(p);
            q.state = static_cast<ValueState>(v & 7);
            const std::int32_t steps = unzigzag(v >> 3) + (q.state == ValueState::Reported ? shape.bias : 0);
            q.tenths = shape.step == 1 ? steps : steps * 10;
            q.unit = shape.unit;
            q.detail = shape.detail;
        } else {
            const std::uint8_t stateUnit = *p++;
            q.state = static_cast<ValueState>(stateUnit >> 4);
            q.unit = static_cast<Unit>(stateUnit & 0x0F);
            q.tenths = takeNumber(p);
            q.detail = static_cast<std::int16_t>(takeNumber(p));
        }
        if (!f(k, q))
            return;
    }
}

} // namespace

ReportValues ObservationRows::valuesAt(std::uint32_t at) const
{
    ReportValues values;
    valuesInto(at, values);
    return values;
}

void ObservationRows::valuesInto(std::uint32_t at, ReportValues& values) const
{
    const std::uint8_t* p = m_valueBytes.data() + at;
    values.check = static_cast<ReportCheck>(p[0] & 7);
    values.positionsUnreliable = (p[0] & 8) != 0;
    forEachStored(p, m_shapes, [&values](std::uint8_t k, const Quantity& q) {
        values.quantities[k] = q;
        return true;
    });
}

void ObservationRows::clearValues(std::uint32_t at, ReportValues& values) const
{
    forEachStored(m_valueBytes.data() + at, m_shapes, [&values](std::uint8_t k, const Quantity&) {
        values.quantities[k] = Quantity{};
        return true;
    });
    values.check = ReportCheck::None;
    values.positionsUnreliable = false;
}

Quantity ObservationRows::value(std::size_t i, Q q) const
{
    const auto wanted = static_cast<std::uint8_t>(q);
    Quantity found;
    forEachStored(m_valueBytes.data() + m_valueAt[m_order[i]], m_shapes, [&](std::uint8_t k, const Quantity& v) {
        if (k == wanted)
            found = v;
        return k < wanted; // stored in index order
    });
    return found;
}

namespace {

// A hash of a record's bytes, eight at a time: records are short, and their bytes are
// compared anyway when two hashes meet.
std::uint64_t recordHash(const std::uint8_t* bytes, std::size_t size)
{
    std::uint64_t h = size * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

} // namespace

std::uint32_t ObservationRows::storeValues(const ReportValues& values)
{
    Encoded buffer;
    const std::size_t size = encodeValues(values, buffer.data());
    const std::span<const std::uint8_t> encoded(buffer.data(), size);
    const std::uint64_t hash = recordHash(buffer.data(), size);
    if (m_valueSlots.empty())
        m_valueSlots.resize(kValueSlots);
    ValueSlot& slot = m_valueSlots[hash & (kValueSlots - 1)];
    if (slot.atPlusOne != 0 && slot.hash == hash) {
        const std::size_t at = slot.atPlusOne - 1;
        if (m_valueBytes.size() - at >= encoded.size()
            && std::equal(encoded.begin(), encoded.end(), m_valueBytes.begin() + static_cast<std::ptrdiff_t>(at)))
            return static_cast<std::uint32_t>(at);
    }
    if (m_valueBytes.size() + encoded.size() >= std::numeric_limits<std::uint32_t>::max())
        throw CoreError(FaultDetail{FaultKind::TableTooLarge, {}, 0, {}});
    const auto at = static_cast<std::uint32_t>(m_valueBytes.size());
    m_valueBytes.insert(m_valueBytes.end(), encoded.begin(), encoded.end());
    slot = ValueSlot{hash, at + 1};
    return at;
}

void ObservationRows::store(const Packed& row, const ReportValues& values, std::uint32_t raw)
{
    static_assert(sizeof(Packed) == 64);
    if (m_unique.size() >= std::numeric_limits<std::uint32_t>::max())
        throw CoreError(FaultDetail{FaultKind::TableTooLarge, {}, 0, {}});
    m_unique.push_back(row);
    m_valueAt.push_back(storeValues(values));
    m_raw.push_back(raw);
    m_order.push_back(static_cast<std::uint32_t>(m_unique.size() - 1));
}

void ObservationRows::push_back(const Observation& o)
{
    StationEntry station;
    // add() gives equal texts equal numbers, so comparing two entries by their numbers below
    // compares their texts. A station that comes back after another one gets a new entry: A, A, B,
    // A makes three.
    for (std::size_t c = 0; c < kStationTexts; ++c)
        station.text[c] = m_texts.add(o.*kObsTextFields[c]);
    station.lat = o.ObsLat;
    station.lon = o.ObsLon;
    Packed p;
    // Rows of one station mostly come together: the last entry is the one to share.
    p.station = !m_stations.empty() && m_stations.back() == station ? static_cast<std::uint32_t>(m_stations.size() - 1)
                                                                     : addStation(station);
    for (std::size_t c = kStationTexts; c < kObsTexts; ++c)
        p.text[c - kStationTexts] = m_texts.add(o.*kObsTextFields[c]);
    p.cloudCoverCode = o.ObsCloudCoverCode;
    p.windDirCode = o.ObsWindDirCode;
    p.weatherCode = o.ObsWeatherCode;
    p.ix = o.ObsIx;
    p.tendencyCode = o.ObsTendencyCode;
    store(p, o.values, m_texts.add(o.rawGroups));
}

namespace {

// Takes the high half of the product: list entries are aligned, so the low bits of their addresses
// are zero and stay zero in the product. Masking those would crowd the entries into few slots.
std::size_t addressHash(std::uintptr_t key)
{
    std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32);
}

constexpr std::size_t kLastingSlots = 1024; // catalog and fixed texts: a few hundred places
constexpr int kShortBits = 10;
constexpr std::size_t kShortSlots = std::size_t{1} << kShortBits;

} // namespace

// The caches start empty even if the table already has rows, so a station added by an earlier
// Appender gets another entry. The station slots must remain a power of two in number, as lookups
// use a mask.
ObservationRows::Appender::Appender(ObservationRows& rows)
    : m_rows(rows), m_lasting(kLastingSlots), m_short(kShortSlots), m_numbers(kShortSlots), m_stationSlots(64)
{
}

std::uint32_t ObservationRows::Appender::numberText(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The top ten bits of the product choose one of 1024 slots. The number's bits are compared
    // rather than its value, and the free mark is tested first because 0.0 has the same bits as an
    // unused slot.
    NumberSlot& slot = m_numbers[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kShortBits)];
    if (slot.indexPlusOne == 0 || slot.bits != bits)
        slot = NumberSlot{bits, m_rows.m_texts.add(NumberText(value)) + 1};
    return slot.indexPlusOne - 1;
}

std::uint32_t ObservationRows::Appender::madeText(std::string_view text)
{
    if (text.size() > sizeof(std::uint64_t))
        return m_rows.m_texts.add(text);
    // The unused bytes stay zero, so that equal short texts give equal words. The copy is skipped
    // for an empty text, whose data pointer may be null.
    std::uint64_t bytes = 0;
    if (!text.empty())
        std::memcpy(&bytes, text.data(), text.size());
    const auto sizePlusOne = static_cast<std::uint32_t>(text.size() + 1);
    ShortText& slot = m_short[((bytes + sizePlusOne) * 0x9E3779B97F4A7C15ull) >> (64 - kShortBits)];
    // A free slot has sizePlusOne 0 and a text at least 1, so even the empty text does not match a
    // free slot. The sum above merely picks the slot; bytes and size together decide.
    if (slot.sizePlusOne != sizePlusOne || slot.bytes != bytes)
        slot = ShortText{bytes, sizePlusOne, m_rows.m_texts.add(text)};
    return slot.index;
}

// Recognises a text by its address and length and does not compare its content, so the bytes there
// must stay unchanged while the Appender is in use. Length counts because two views may start at
// one place.
std::uint32_t ObservationRows::Appender::lastingText(std::string_view text)
{
    CachedText& slot = m_lasting[addressHash(reinterpret_cast<std::uintptr_t>(text.data())) & (kLastingSlots - 1)];
    // A view without data would match a free slot and get number 0, some other text's; the null
    // test sends it to the pool instead.
    if (slot.data != text.data() || slot.size != text.size() || slot.data == nullptr)
        slot = CachedText{text.data(), text.size(), m_rows.m_texts.add(text)};
    return slot.index;
}

// Returns the row's station entry and makes it on first sight of the key. That first row decides
// the name, elevation and position; later rows with the same key are not compared with them.
std::uint32_t ObservationRows::Appender::stationEntry(const DecodedRow& row)
{
    // The key: the list entry's address, or for a station the list lacks its pooled number
    // with the lowest bit set (list entries are aligned, so the two never meet).
    const std::uint32_t number = row.station ? 0 : m_rows.m_texts.add(row.text(ObsText::StationNo));
    // Pooled number 5 gives key 11, which is odd, while an aligned address is even.
    const std::uintptr_t key = row.station ? reinterpret_cast<std::uintptr_t>(row.station)
                                           : (static_cast<std::uintptr_t>(number) << 1) | 1u;
    // Doubled before the probe, at a load of one half, so that the probe finds a free slot and the
    // slot stays valid for the new entry. Keys have to be placed afresh because the mask changes.
    if (2 * (m_stationCount + 1) > m_stationSlots.size()) {
        std::vector<std::pair<std::uintptr_t, std::uint32_t>> slots(m_stationSlots.size() * 2);
        for (const auto& old : m_stationSlots) {
            if (old.second == 0)
                continue;
            std::size_t s = addressHash(old.first) & (slots.size() - 1);
            while (slots[s].second != 0)
                s = (s + 1) & (slots.size() - 1);
            slots[s] = old;
        }
        m_stationSlots = std::move(slots);
    }
    const std::size_t mask = m_stationSlots.size() - 1;
    std::size_t s = addressHash(key) & mask;
    for (; m_stationSlots[s].second != 0; s = (s + 1) & mask)
        if (m_stationSlots[s].first == key)
            return m_stationSlots[s].second - 1;
    // A station from the list comes here once per run: its texts are new, not looked for.
    StationEntry entry;
    // For a station the list lacks, add() finds the number pooled above again instead of holding
    // it twice.
    for (std::size_t c = 0; c < kStationTexts; ++c) {
        const std::string_view text = row.text(static_cast<ObsText>(c));
        entry.text[c] = row.station ? m_rows.m_texts.append(text) : m_rows.m_texts.add(text);
    }
    entry.lat = row.station ? row.station->StationLat : kNoCoordinate;
    entry.lon = row.station ? row.station->StationLon : kNoCoordinate;
    const std::uint32_t index = m_rows.addStation(entry);
    m_stationSlots[s] = {key, index + 1};
    ++m_stationCount;
    return index;
}

void ObservationRows::Appender::fillTexts(const DecodedRow& row, Packed& p, bool numbersKept)
{
    for (std::size_t c = kStationTexts; c < kObsTexts; ++c) {
        const auto column = static_cast<ObsText>(c);
        double number = 0.0;
        if (row.lasting(column))
            p.text[c - kStationTexts] = lastingText(row.text(column));
        else if (row.number(column, number))
            p.text[c - kStationTexts] = numbersKept ? p.text[c - kStationTexts] : numberText(number);
        else
            p.text[c - kStationTexts] = madeText(row.text(column));
    }
    p.cloudCoverCode = row.cloudCoverCode;
    p.windDirCode = row.windDirCode;
    p.weatherCode = row.weatherCode;
    p.ix = row.ix;
    p.tendencyCode = row.tendencyCode;
}

// Does not look for an equal earlier row; sharing a stored row takes a call of repeat().
void ObservationRows::Appender::add(const DecodedRow& row)
{
    Packed p;
    p.station = stationEntry(row);
    fillTexts(row, p);
    m_rows.store(p, row.values, madeText(row.rawGroups));
}

void ObservationRows::reformat(const Catalog& catalog)
{
    // The texts of the other language join the pool; numbers, stations and raw groups are
    // the same in both and stay where they are. Switching back finds the old texts again,
    // so the pool grows by one language's distinct texts at most.
    Appender appender(*this);
    DecodedRow row;
    ReportValues values; // filled and emptied again record by record: only its present slots are touched
    // A row's texts come from its values record alone, and rows with equal records share one
    // stored record: each recent record is formatted once and its texts given to the others.
    struct Formatted {
        std::uint32_t atPlusOne = 0; // 0: a free slot
        Packed texts;
    };
    constexpr int kRecentBits = 10;
    std::vector<Formatted> recent(std::size_t{1} << kRecentBits);
    for (std::size_t u = 0; u < m_unique.size(); ++u) {
        const std::uint32_t at = m_valueAt[u];
        Formatted& slot = recent[(at * 0x9E3779B1u) >> (32 - kRecentBits)];
        Packed& p = m_unique[u];
        const std::uint32_t station = p.station;
        if (slot.atPlusOne == at + 1) {
            p = slot.texts;
            p.station = station;
            continue;
        }
        valuesInto(at, values);
        TextsFromValues(values, catalog, row);
        clearValues(at, values);
        // A number is written alike in every language, and the same values give the same
        // numbers: the row's number texts stay.
        appender.fillTexts(row, p, true);
        slot = Formatted{at + 1, p};
    }
    m_catalog = &catalog;
}

void ObservationRows::repeat(std::size_t i)
{
    // With order 0, 1 a repeat of row 0 gives 0, 1, 0 and still two stored rows. A row number out
    // of range throws. The country is not taken over; the new row has none until setCountry().
    m_order.push_back(m_order.at(i));
}

void ObservationRows::reserve(std::size_t rows, std::size_t distinct)
{
    m_order.reserve(rows);
    m_unique.reserve(distinct);
    m_valueAt.reserve(distinct);
    m_raw.reserve(distinct);
    // The texts are reserved for a few per row only up to a bound: a large file repeats a few
    // thousand stations and number texts, and a pool sized by its rows would be mostly empty
    // index. Stations are not reserved at all.
    const std::size_t texts = std::min<std::size_t>(4 * distinct, std::size_t{1} << 16);
    // 1000 distinct rows reserve 4000 texts, 40000 bytes and an index of 8192 slots. The bound of
    // 65536 texts is reached at 16384 distinct rows.
    m_texts.reserve(texts, 10 * texts);
}

// Resets the catalog and the countries too. Views, pool numbers and station indices taken before
// no longer belong to the table.
void ObservationRows::clear()
{
    *this = ObservationRows();
}

std::pair<double, double> ObservationRows::position(std::size_t i) const
{
    const StationEntry& s = m_stations[m_unique[m_order[i]].station];
    // Longitude comes first. A station that the list lacked when an Appender added it has
    // kNoCoordinate for both.
    return {s.lon, s.lat};
}

std::string_view ObservationRows::stationNoOfEntry(std::uint32_t station) const
{
    return m_texts.at(m_stations[station].text[static_cast<std::size_t>(ObsText::StationNo)]);
}

std::string_view ObservationRows::stationNo(std::size_t i) const
{
    return text(i, ObsText::StationNo);
}

std::string_view ObservationRows::stationName(std::size_t i) const
{
    return text(i, ObsText::StationName);
}

// The view points into the pool's bytes, which may move when a text is added, so it should not be
// kept across a change of the table.
std::string_view ObservationRows::text(std::size_t i, ObsText column) const
{
    static_assert(static_cast<std::size_t>(ObsText::SnowDepth) + 1 == kObsTexts);
    return m_texts.at(textIndex(i, column));
}

std::uint32_t ObservationRows::textIndex(std::size_t i, ObsText column) const
{
    const Packed& p = m_unique[m_order[i]];
    const auto c = static_cast<std::size_t>(column);
    // Wind direction, column 8, is text[5] of the stored row. Different numbers can still stand
    // for equal texts, because append() does not look for an earlier copy.
    return c < kStationTexts ? m_stations[p.station].text[c] : p.text[c - kStationTexts];
}

void ObservationRows::setCountry(std::size_t first, std::size_t end, std::string_view countryName)
{
    if (first >= end)
        return;
    if (end > size())
        throw std::out_of_range("no such row");
    if (m_country.size() < size())
        m_country.resize(size(), 0);
    const std::uint32_t name = m_texts.add(countryName);
    auto known = std::find(m_countryNames.begin(), m_countryNames.end(), name);
    if (known == m_countryNames.end()) {
        if (m_countryNames.size() >= std::numeric_limits<std::uint16_t>::max())
            throw CoreError(FaultDetail{FaultKind::TableTooLarge, {}, 0, {}});
        m_countryNames.push_back(name);
        known = m_countryNames.end() - 1;
    }
    std::fill(m_country.begin() + static_cast<std::ptrdiff_t>(first), m_country.begin() + static_cast<std::ptrdiff_t>(end),
              static_cast<std::uint16_t>(known - m_countryNames.begin() + 1));
}

// Replaces the names in the list alone. The rows refer to places in it, so they follow without
// being touched.
void ObservationRows::renameCountries(const std::function<std::string(std::string_view)>& rename)
{
    for (std::uint32_t& name : m_countryNames)
        name = m_texts.add(rename(m_texts.at(name)));
}

std::string_view ObservationRows::country(std::size_t i) const
{
    if (i >= m_country.size() || m_country[i] == 0)
        return {};
    return m_texts.at(m_countryNames[m_country[i] - 1u]);
}

} // namespace brisowell
