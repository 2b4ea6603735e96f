#pragma once

#include "core/common/date_time.h"
#include "core/decoding/report_values.h"

#include <array>
#include <compare>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisowell {

struct Catalog;

// ObsLat and ObsLon of a station the station list does not know.
inline constexpr double kNoCoordinate = -999.0;

// One decoded report: the columns of the observation table, in table order.
// Numbers held as text are number texts ("12.3", "-4"), read back with LeadingNumber.
struct Observation {
    std::string ObsStationName;
    std::string ObsStationNo;
    std::string ObsElevation;
    double ObsLat = 0.0;
    double ObsLon = 0.0;
    std::string ObsTemp;
    std::string ObsDewPoint;
    std::string ObsCloudBase;
    std::string ObsCloudCover;
    std::uint8_t ObsCloudCoverCode = 0;
    std::string ObsTendency;
    std::string ObsWindDir;
    std::int16_t ObsWindDirCode = 0;
    std::uint8_t ObsWeatherCode = 0;
    std::string ObsWindSpeed;
    std::string ObsGust;
    std::string ObsPressure;
    std::string ObsHumidity;
    std::string ObsVisibility;
    std::int16_t ObsIx = 0;
    std::string ObsWeather;
    std::string ObsSnowDepth;
    // Characteristic a of the pressure tendency (0-9); -1 when group 5 is absent or its a is
    // not reported. Tells a steady tendency from an absent one, whose texts are both "-".
    std::int16_t ObsTendencyCode = 0;
    // The report's values, from which the texts above were made.
    ReportValues values;
    // The groups of sections 1 to 5 that no value holds, as they stand, blank-separated.
    std::string rawGroups;
};

inline constexpr int kGridColumns = 12;
using GridRow = std::array<std::string, kGridColumns>;

// The text columns of an Observation, in declaration order, for reading one cell of a
// packed row without making the whole row. The station's three come first.
enum class ObsText : std::uint8_t {
    StationName, StationNo, Elevation, Temp, DewPoint, CloudBase, CloudCover, Tendency,
    WindDir, WindSpeed, Gust, Pressure, Humidity, Visibility, Weather, SnowDepth,
};
inline constexpr std::size_t kObsTexts = 16;
inline constexpr std::size_t kStationTexts = 3; // name, number, elevation

// The Observation member of each text column, in ObsText order.
inline constexpr std::array<std::string Observation::*, kObsTexts> kObsTextFields = {
    &Observation::ObsStationName, &Observation::ObsStationNo, &Observation::ObsElevation, &Observation::ObsTemp,
    &Observation::ObsDewPoint, &Observation::ObsCloudBase, &Observation::ObsCloudCover, &Observation::ObsTendency,
    &Observation::ObsWindDir, &Observation::ObsWindSpeed, &Observation::ObsGust, &Observation::ObsPressure,
    &Observation::ObsHumidity, &Observation::ObsVisibility, &Observation::ObsWeather, &Observation::ObsSnowDepth,
};

class DecodedRow;

// Every distinct text once, in one block of bytes; a text is named by its number. The
// decoded columns repeat few texts (catalog words, number texts, station names), so a large
// table holds four bytes per cell instead of a string object. The index is a flat table of
// hashes and numbers: a lookup allocates nothing, reads the text only when the hash matches,
// and the pool copies and moves as plain vectors.
class TextPool {
public:
    // The number of the text, added unless it is there already.
    std::uint32_t add(std::string_view text);
    // Adds the text without looking for it and without indexing it, for texts that are
    // mostly new (a station's name): add() never finds it, so the text may be held twice,
    // and equal numbers still mean equal texts.
    std::uint32_t append(std::string_view text);
    // Room for this many texts of this many bytes in all, without growing on the way.
    void reserve(std::size_t texts, std::size_t bytes);
    std::string_view at(std::uint32_t index) const
    {
        const std::uint32_t start = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_bytes).substr(start, m_ends[index] - start);
    }

private:
    void grow(std::size_t slots);
    // Appends the text with the hash kept for it; its number.
    std::uint32_t store(std::string_view text, std::uint32_t hash);

    std::string m_bytes;
    std::vector<std::uint32_t> m_ends;   // text i is m_bytes[m_ends[i-1], m_ends[i])
    std::vector<std::uint32_t> m_hashes; // hash of text i
    // Open addressing: the hash in the high half, text number + 1 in the low half (0 for a
    // free slot), so a probe compares hashes without touching the texts.
    std::vector<std::uint64_t> m_slots;
};

// The rows of the observation table, kept packed: the texts in a pool, a station's name,
// number, elevation and position once per table, a row that repeats an earlier one (the same
// report selected again) stored once. A row is handed out as an Observation value;
// position() reads the coordinates alone.
class ObservationRows {
    struct Packed; // one stored row, below

public:
    // Adds the rows of one decoding run. Texts the rows view in lasting places (catalog,
    // station list, literals) are pooled once per place, a station once per station list
    // entry; so it must not outlive the run's catalog and station list.
    class Appender {
    public:
        explicit Appender(ObservationRows& rows);
        void add(const DecodedRow& row);

    private:
        std::uint32_t lastingText(std::string_view text);
        std::uint32_t madeText(std::string_view text);
        std::uint32_t numberText(double value);
        std::uint32_t stationEntry(const DecodedRow& row);
        // With numbersKept a column that holds a number keeps the text p has: p was made from
        // the same values before.
        void fillTexts(const DecodedRow& row, Packed& p, bool numbersKept = false);
        friend class ObservationRows;

        struct CachedText {
            const char* data = nullptr;
            std::size_t size = 0;
            std::uint32_t index = 0;
        };
        struct ShortText {
            std::uint64_t bytes = 0;
            std::uint32_t sizePlusOne = 0; // 0 for a free slot
            std::uint32_t index = 0;
        };
        ObservationRows& m_rows;
        std::vector<CachedText> m_lasting; // by the place of the text, one slot each
        // Number texts are short and repeat within a run: the recent ones of up to eight
        // bytes, by their bytes, so that most never reach the pool's larger index.
        std::vector<ShortText> m_short;
        // The text of a number, by the number's bits: decoded values repeat (temperatures,
        // pressures), so most are never written out.
        struct NumberSlot {
            std::uint64_t bits = 0;
            std::uint32_t indexPlusOne = 0; // 0 for a free slot
        };
        std::vector<NumberSlot> m_numbers;
        // Open addressing from a station key (list entry address, or the pooled number of
        // a station the list lacks) to its station entry + 1; 0 for a free slot.
        std::vector<std::pair<std::uintptr_t, std::uint32_t>> m_stationSlots;
        std::size_t m_stationCount = 0;
    };

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Observation;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const Observation;

        const_iterator() = default;
        const_iterator(const ObservationRows* rows, std::size_t i) : m_rows(rows), m_i(i) {}
        const Observation operator*() const { return (*m_rows)[m_i]; }
        const Observation operator[](difference_type n) const { return (*m_rows)[m_i + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { auto t = *this; ++m_i; return t; }
        const_iterator& operator--() { --m_i; return *this; }
        const_iterator operator--(int) { auto t = *this; --m_i; return t; }
        const_iterator& operator+=(difference_type n) { m_i += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { m_i -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return static_cast<difference_type>(a.m_i) - static_cast<difference_type>(b.m_i);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_i <=> b.m_i; }

    private:
        const ObservationRows* m_rows = nullptr;
        std::size_t m_i = 0;
    };

    ObservationRows() = default;
    ObservationRows(std::initializer_list<Observation> rows);
    ObservationRows(const std::vector<Observation>& rows);
    ObservationRows& operator=(std::initializer_list<Observation> rows);
    ObservationRows& operator=(const std::vector<Observation>& rows);

    std::size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    // A row is made from the packed columns; it comes const, so that assigning to a field of
    // it, which would change nothing in the table, does not compile.
    const Observation operator[](std::size_t i) const;
    const Observation front() const { return (*this)[0]; }
    const Observation back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(const Observation& row);
    // Appends a row equal to the earlier row i without storing it again.
    void repeat(std::size_t i);
    // Room for rows in all, of which distinct are stored (the others repeat earlier ones).
    void reserve(std::size_t rows, std::size_t distinct);
    void clear();

    // The table's stations: rows of one station share an entry, 0 to stationCount() - 1.
    std::size_t stationCount() const { return m_stations.size(); }
    std::uint32_t stationOf(std::size_t i) const { return m_unique[m_order[i]].station; }
    std::string_view stationNoOfEntry(std::uint32_t station) const;

    // Longitude and latitude of row i, without making the whole row.
    std::pair<double, double> position(std::size_t i) const;
    std::string_view stationNo(std::size_t i) const;
    std::string_view stationName(std::size_t i) const;
    // One text of row i, read in place: a grid reads its cells this way, on demand.
    std::string_view text(std::size_t i, ObsText column) const;
    // The pool number of that text: within one table, equal numbers are equal texts.
    std::uint32_t textIndex(std::size_t i, ObsText column) const;
    // The values of row i, made from the table's compact form of them; one quantity alone
    // is read without making the whole record.
    ReportValues values(std::size_t i) const { return valuesAt(m_valueAt[m_order[i]]); }
    Quantity value(std::size_t i, Q q) const;
    std::string_view rawGroups(std::size_t i) const { return m_texts.at(m_raw[m_order[i]]); }

    // The country whose bulletin heading brought row i (its name in the country list);
    // empty when none was set. Kept per row, not per stored row: a report selected under
    // two headings is stored once but belongs to both countries.
    void setCountry(std::size_t i, std::string_view countryName) { setCountry(i, i + 1, countryName); }
    // The same for the rows [first, end).
    void setCountry(std::size_t first, std::size_t end, std::string_view countryName);
    std::string_view country(std::size_t i) const;
    // Gives every country the name rename makes of its present one (the other language's).
    void renameCountries(const std::function<std::string(std::string_view)>& rename);

    // The catalog of the run that decoded the rows: cells made from the values take their
    // words ("n.g.", "Spuren") from it. Null for rows made without one.
    void setCatalog(const Catalog* catalog) { m_catalog = catalog; }

    // Makes every row's texts anew from its values in the catalog's language, which then
    // becomes the table's: a language switch re-formats, it does not decode again. For
    // rows that came from values (every decoding run's); a row pushed as texts alone has
    // none to make them from.
    void reformat(const Catalog& catalog);
    const Catalog* catalog() const { return m_catalog; }

private:
    // A station's texts and position, shared by its rows.
    struct StationEntry {
        std::array<std::uint32_t, kStationTexts> text{};
        double lat = 0.0;
        double lon = 0.0;
        bool operator==(const StationEntry&) const = default;
    };
    // 64 bytes a row: the station entry, the other texts' pool numbers, the codes.
    struct Packed {
        std::uint32_t station = 0;
        std::array<std::uint32_t, kObsTexts - kStationTexts> text{};
        std::int16_t windDirCode = 0;
        std::int16_t ix = 0;
        std::int16_t tendencyCode = 0;
        std::uint8_t cloudCoverCode = 0;
        std::uint8_t weatherCode = 0;
    };
    void store(const Packed& row, const ReportValues& values, std::uint32_t raw);
    std::uint32_t addStation(const StationEntry& entry);

    TextPool m_texts;
    std::vector<StationEntry> m_stations;
    std::vector<Packed> m_unique;
public:
    // Unit and detail that most values of a quantity share (those of the first stored), so
    // that a record holds for most quantities an index byte and one short number.
    struct ValueShape {
        bool known = false;
        Unit unit = Unit::None;
        std::int16_t detail = 0;
        std::int32_t step = 1; // 10 for codes, whose tenths are whole codes
        std::int32_t bias = 0; // the first reported value, in steps
    };

private:
    // The values records, each as the quantities it has (most slots of a record are absent),
    // in the form encodeValues writes. A record equal to a recent one is stored once. One
    // offset per stored row.
    std::array<ValueShape, kQuantities> m_shapes{};
    std::size_t encodeValues(const ReportValues& values, std::uint8_t* out);
    ReportValues valuesAt(std::uint32_t at) const;
    // The record at `at` into values, whose slots must all be absent; clearValues makes the
    // ones it filled absent again.
    void valuesInto(std::uint32_t at, ReportValues& values) const;
    void clearValues(std::uint32_t at, ReportValues& values) const;
    std::uint32_t storeValues(const ReportValues& values);
    std::vector<std::uint8_t> m_valueBytes;
    std::vector<std::uint32_t> m_valueAt; // beside m_unique
    struct ValueSlot {
        std::uint64_t hash = 0;
        std::uint32_t atPlusOne = 0; // 0 for a free slot
    };
    std::vector<ValueSlot> m_valueSlots; // recent records by their hash
    std::vector<std::uint32_t> m_raw;   // beside m_unique: the pooled groups no value holds
    std::vector<std::uint32_t> m_order; // row i is m_unique[m_order[i]]
    // Per row 0 (none) or 1 + the place of its country's pooled name in m_countryNames: a
    // table holds few countries, so two bytes a row. Shorter than m_order until set.
    std::vector<std::uint16_t> m_country;
    std::vector<std::uint32_t> m_countryNames;
    const Catalog* m_catalog = nullptr;
};

// The decoded reports of the current bulletin file, in the order the reader delivers them.
struct ObservationTable {
    ObservationRows rows; // row i of the grid is rows[i - 1]
    std::int32_t ObsCount = 0;
    DateTime ObsDateTime;
};

} // namespace brisowell
