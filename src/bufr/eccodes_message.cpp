#include "bufr/eccodes_message.h"

#include "bufr/element_descriptors.h"
#include "bufr/quality_tail.h"
#include "bufr/slab_memory.h"
#include "bufr/subset_values.h"
#include "core/common/windows1252.h"

#include <eccodes.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace brisowell {
namespace {

// AddressSanitizer checks ecCodes' blocks only when they come from malloc.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlabsForEccodes = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSlabsForEccodes = false;
#else
constexpr bool kSlabsForEccodes = true;
#endif
#else
constexpr bool kSlabsForEccodes = true;
#endif

// Address space for ecCodes' small blocks: a message of a few thousand subsets needs tens of
// megabytes; what a larger one needs beyond the range comes from malloc.
constexpr std::size_t kSlabRange = std::size_t{1} << 30;

// Made once and never destroyed: ecCodes keeps blocks in its context until the process ends.
SlabMemory* slabs()
{
    static SlabMemory* memory = kSlabsForEccodes ? new SlabMemory(kSlabRange) : nullptr;
    return memory;
}

// Frees what ecCodes hands out to be freed by the caller (the texts of a string array).
void freeEccodesBlock(void* block)
{
    if (SlabMemory* memory = slabs())
        memory->release(block);
    else
        std::free(block);
}

// ecCodes writes its own complaints to standard error; the reader reports faults itself.
// Its blocks come from the slabs from the start, before the first message is read.
void prepareEccodes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        codes_context* context = codes_context_get_default();
        codes_context_set_logging_proc(context, [](const codes_context*, int, const char*) {});
        if (slabs())
            codes_context_set_memory_proc(
                context, [](const codes_context*, std::size_t bytes) { return slabs()->allocate(bytes); },
                [](const codes_context*, void* block) { slabs()->release(block); },
                [](const codes_context*, void* block, std::size_t bytes) { return slabs()->resize(block, bytes); });
    });
}

struct HandleDeleter {
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
struct IteratorDeleter {
    void operator()(codes_bufr_keys_iterator* it) const { codes_bufr_keys_iterator_delete(it); }
};

long getLong(codes_handle* h, const char* key, long fallback)
{
    long value = 0;
    return codes_get_long(h, key, &value) == CODES_SUCCESS ? value : fallback;
}

// The data cannot be unpacked: said in the library's own words.
[[noreturn]] void failUnpacking(int err)
{
    throw MessageFault(FaultDetail{FaultKind::BufrNotUnpacked, {codes_get_error_message(err)}, 0, {}});
}

// The key's name without ecCodes' "#n#" rank.
std::string_view baseName(std::string_view name)
{
    if (name.size() > 2 && name.front() == '#') {
        const std::size_t end = name.find('#', 1);
        if (end != std::string_view::npos)
            return name.substr(end + 1);
    }
    return name;
}

// The unit of a time period: its descriptor tells hours (0 04 024) from minutes (0 04 025).
int periodUnitSeconds(codes_handle* h, const std::string& name)
{
    const std::string key = name + "->code";
    long code = 0;
    if (codes_get_long(h, key.c_str(), &code) != CODES_SUCCESS)
        return 0;
    return SecondsOfTimePeriodUnit(static_cast<int>(code));
}

// Texts are CCITT IA5 as sent; a station name may still carry Latin-1 letters.
std::string textOf(const char* bytes, std::size_t length)
{
    std::string_view text(bytes, length);
    while (!text.empty() && (text.back() == '\0' || static_cast<unsigned char>(text.back()) == 0xFF))
        text.remove_suffix(1);
    if (text.find('\xFF') != std::string_view::npos)
        return {}; // all bits set: missing
    return utf8FromWindows1252(text);
}


// A message of one subset: its elements read in one go as the expanded descriptors and
// their values, which ecCodes hands out as arrays far faster than key by key; the key names
// come from the descriptors (asking ecCodes for them costs a third more time and memory it
// does not give back). Returns false when the arrays do not line up; the caller then reads
// key by key.
bool readSingleSubset(codes_handle* h, BufrReport& report)
{
    std::size_t count = 0;
    if (codes_get_size(h, "expandedDescriptors", &count) != CODES_SUCCESS || count == 0)
        return false;
    std::vector<long> descriptors(count);
    std::size_t got = count;
    if (codes_get_long_array(h, "expandedDescriptors", descriptors.data(), &got) != CODES_SUCCESS || got != count)
        return false;
    std::vector<double> values(count);
    got = count;
    std::size_t valueCount = 0;
    if (codes_get_size(h, "numericValues", &valueCount) != CODES_SUCCESS || valueCount != count ||
        codes_get_double_array(h, "numericValues", values.data(), &got) != CODES_SUCCESS || got != count)
        return false;

    SubsetValues subset(report);
    std::unordered_map<std::string_view, int> ranks; // of the texts, to fetch them by ranked name
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view key = ElementKeyOfDescriptor(descriptors[i], report.originatingCentre);
        if (key.empty())
            continue;
        const bool missing = values[i] == CODES_MISSING_DOUBLE;
        switch (UseOfElement(key)) {
        case ElementUse::Ignored:
            break;
        case ElementUse::Number:
            subset.number(key, values[i], missing);
            break;
        case ElementUse::TimePeriod: {
            const int unit = SecondsOfTimePeriodUnit(static_cast<int>(descriptors[i]));
            subset.timePeriod(values[i] * unit, missing || unit == 0);
            break;
        }
        case ElementUse::Text: {
            const int rank = ++ranks[key];
            char buffer[256];
            std::size_t length = sizeof buffer;
            const std::string ranked = "#" + std::to_string(rank) + "#" + std::string(key);
            int err = codes_get_string(h, ranked.c_str(), buffer, &length);
            if (err != CODES_SUCCESS && rank == 1) { // a key that occurs once has no rank
                length = sizeof buffer;
                err = codes_get_string(h, std::string(key).c_str(), buffer, &length);
            }
            if (err == CODES_SUCCESS)
                subset.text(key, textOf(buffer, ::strnlen(buffer, length)));
            break;
        }
        }
    }
    subset.finish();
    return true;
}

class MessageReader {
public:
    MessageReader(codes_handle* h, long subsets, bool compressed, std::vector<BufrReport>& reports)
        : m_h(h), m_compressed(compressed), m_subsets(static_cast<std::size_t>(subsets)), m_reports(reports),
          m_first(reports.size())
    {
    }

    void read(const BufrReport& common)
    {
        m_reports.resize(m_first + (m_compressed ? m_subsets : 0), common);
        if (m_compressed)
            for (std::size_t i = 0; i < m_subsets; ++i)
                m_builders.emplace_back(m_reports[m_first + i]);

        std::unique_ptr<codes_bufr_keys_iterator, IteratorDeleter> it(codes_bufr_keys_iterator_new(m_h, 0));
        if (!it)
            throw MessageFault(FaultDetail{FaultKind::BufrNoKeys, {}, 0, {}});
        bool inData = false;
        while (codes_bufr_keys_iterator_next(it.get())) {
            const char* raw = codes_bufr_keys_iterator_get_name(it.get());
            if (!raw)
                continue;
            const std::string_view name(raw);
            if (!inData) {
                inData = name == "unexpandedDescriptors";
                continue;
            }
            if (name == "subsetNumber") {
                beginSubset(common);
                continue;
            }
            if (name.find("->") != std::string_view::npos)
                continue; // attributes: quality marks of the element before
            const std::string_view key = baseName(name);
            const ElementUse use = UseOfElement(key);
            if (use == ElementUse::Ignored)
                continue;
            if (!m_compressed && m_builders.empty())
                beginSubset(common); // a message without subset marks
            element(raw, key, use);
        }
        for (SubsetValues& builder : m_builders)
            builder.finish();
        const std::size_t read = m_reports.size() - m_first;
        if (read != m_subsets)
            throw MessageFault(
                FaultDetail{FaultKind::BufrSubsetsMismatch, {std::to_string(m_subsets), std::to_string(read)}, 0, {}});
    }

private:
    void beginSubset(const BufrReport& common)
    {
        if (m_compressed)
            return;
        if (m_reports.size() - m_first >= m_subsets)
            throw MessageFault(FaultDetail{FaultKind::BufrMoreSubsets, {std::to_string(m_subsets)}, 0, {}});
        // Reports are kept in a vector that grows: builders refer to them by index.
        if (!m_builders.empty())
            m_builders.back().finish();
        m_reports.push_back(common);
        m_reports.back().subsetNumber = static_cast<int>(m_reports.size() - m_first);
        m_builders.clear();
        m_builders.emplace_back(m_reports.back());
    }

    void element(const char* name, std::string_view key, ElementUse use)
    {
        if (use == ElementUse::Text) {
            text(name, key);
            return;
        }
        const int unitSeconds = use == ElementUse::TimePeriod ? periodUnitSeconds(m_h, name) : 0;
        auto feed = [&](SubsetValues& builder, double value) {
            const bool missing = value == CODES_MISSING_DOUBLE;
            if (use == ElementUse::TimePeriod)
                builder.timePeriod(value * unitSeconds, missing || unitSeconds == 0);
            else
                builder.number(key, value, missing);
        };
        if (!m_compressed) {
            double value = CODES_MISSING_DOUBLE;
            if (codes_get_double(m_h, name, &value) != CODES_SUCCESS)
                value = CODES_MISSING_DOUBLE;
            feed(m_builders.back(), value);
            return;
        }
        std::size_t size = 0;
        if (codes_get_size(m_h, name, &size) != CODES_SUCCESS || size == 0)
            return;
        if (size != 1 && size != m_subsets)
            throw MessageFault(FaultDetail{FaultKind::BufrElementValues,
                                           {std::string(key), std::to_string(size), std::to_string(m_subsets)}, 0, {}});
        m_values.resize(size);
        std::size_t got = size;
        if (codes_get_double_array(m_h, name, m_values.data(), &got) != CODES_SUCCESS || got != size)
            return;
        for (std::size_t i = 0; i < m_subsets; ++i)
            feed(m_builders[i], m_values[size == 1 ? 0 : i]);
    }

    void text(const char* name, std::string_view key)
    {
        if (!m_compressed) {
            char buffer[256];
            std::size_t length = sizeof buffer;
            if (codes_get_string(m_h, name, buffer, &length) == CODES_SUCCESS)
                m_builders.back().text(key, textOf(buffer, ::strnlen(buffer, length)));
            return;
        }
        std::size_t size = 0;
        if (codes_get_size(m_h, name, &size) != CODES_SUCCESS || (size != 1 && size != m_subsets))
            return;
        // The texts are the caller's to free, also when not all of them came.
        struct Texts {
            std::vector<char*> t;
            ~Texts()
            {
                for (char* text : t)
                    freeEccodesBlock(text);
            }
        } texts{std::vector<char*>(size, nullptr)};
        std::size_t got = size;
        if (codes_get_string_array(m_h, name, texts.t.data(), &got) != CODES_SUCCESS || got != size)
            return;
        for (std::size_t i = 0; i < m_subsets; ++i) {
            const char* t = texts.t[size == 1 ? 0 : i];
            if (t)
                m_builders[i].text(key, textOf(t, std::strlen(t)));
        }
    }

    codes_handle* m_h;
    bool m_compressed;
    std::size_t m_subsets;
    std::vector<BufrReport>& m_reports;
    std::size_t m_first;
    std::vector<SubsetValues> m_builders;
    std::vector<double> m_values;
};

// One message at a time: ecCodes guards its shared tables and caches with OpenMP critical
// sections, and two threads decoding at once took twice the processor time and longer than
// one (the world-wide sample: 3.5 s instead of 3.2 s). The rest of a run (rows, texts, output)
// still goes on beside it.
std::mutex& eccodesLock()
{
    static std::mutex lock;
    return lock;
}

// Whether ecCodes has the master table a message names. For a version it lacks, together
// with a local table version, ecCodes fails an assertion and aborts the program.
bool knowsMasterTable(int table, int version)
{
    static std::map<std::pair<int, int>, bool> known; // under eccodesLock
    const auto [at, added] = known.try_emplace({table, version}, false);
    if (added) {
        const char* definitions = codes_definition_path(codes_context_get_default());
        std::error_code ec;
        // The path may list several folders, separated by colons.
        std::string_view paths = definitions ? definitions : "";
        while (!at->second && !paths.empty()) {
            const std::size_t colon = paths.find(':');
            const std::string_view folder = paths.substr(0, colon);
            paths = colon == std::string_view::npos ? std::string_view{} : paths.substr(colon + 1);
            at->second = !folder.empty() &&
                         std::filesystem::is_directory(std::filesystem::path(folder) / "bufr" / "tables" /
                                                           std::to_string(table) / "wmo" / std::to_string(version),
                                                       ec);
        }
    }
    return at->second;
}

// Master table number and version from section 1 (editions 2 and 3: octets 4 and 11;
// edition 4: octets 4 and 14); the caller has checked that section 1 is there.
std::pair<int, int> masterTableOf(std::string_view bytes)
{
    const int edition = static_cast<unsigned char>(bytes[7]);
    const std::size_t s1 = 8;
    const auto octet = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[s1 + i - 1])); };
    return {octet(4), octet(edition >= 4 ? 14 : 11)};
}

} // namespace

void ReturnDecoderMemory()
{
    const std::lock_guard<std::mutex> locked(eccodesLock());
    if (SlabMemory* memory = slabs())
        memory->returnEmptySlabs();
}

MessageOutcome DecodeBufrMessage(std::string_view bytes, int messageNumber, std::vector<BufrReport>& reports)
{
    prepareEccodes();
    const std::lock_guard<std::mutex> locked(eccodesLock());
    if (bytes.size() >= 8 + 22) {
        const auto [table, version] = masterTableOf(bytes);
        if (!knowsMasterTable(table, version))
            throw MessageFault(
                FaultDetail{FaultKind::BufrNoMasterTable, {std::to_string(table), std::to_string(version)}, 0, {}});
    }
    // The data category (section 1, octet 9; in edition 4 octet 11) tells a land message
    // before ecCodes builds anything for the message.
    const std::size_t categoryAt = bytes.size() > 7 && static_cast<unsigned char>(bytes[7]) >= 4 ? 8 + 10 : 8 + 8;
    if (bytes.size() > categoryAt && bytes[categoryAt] != 0)
        return MessageOutcome::OtherCategory;
    // ecCodes reads the message where it lies: the copy without the quality part outlives
    // the handle.
    const std::optional<std::string> trimmed = WithoutQualityTail(bytes);
    const std::string_view message = trimmed ? std::string_view(*trimmed) : bytes;
    std::unique_ptr<codes_handle, HandleDeleter> handle(
        codes_handle_new_from_message(nullptr, message.data(), message.size()));
    if (!handle)
        throw MessageFault(FaultDetail{FaultKind::BufrNoSections, {}, 0, {}});
    codes_handle* h = handle.get();
    if (getLong(h, "dataCategory", -1) != 0)
        return MessageOutcome::OtherCategory;

    const long subsets = getLong(h, "numberOfSubsets", 0);
    if (subsets <= 0)
        throw MessageFault(FaultDetail{FaultKind::BufrNoSubsets, {}, 0, {}});
    // Every subset takes at least one bit of section 4: a larger count is a lie that would
    // only make the decoder allocate for subsets that are not there.
    const long section4Bytes = getLong(h, "section4Length", 0);
    const bool compressed = getLong(h, "compressedData", 0) != 0;
    if (!compressed && section4Bytes > 0 && subsets > section4Bytes * 8)
        throw MessageFault(FaultDetail{FaultKind::BufrSubsetsBeyondData,
                                       {std::to_string(subsets), std::to_string(section4Bytes)}, 0, {}});

    BufrReport common;
    common.messageNumber = messageNumber;
    common.subsetNumber = 1;
    common.originatingCentre = static_cast<int>(getLong(h, "bufrHeaderCentre", -1));
    const long date = getLong(h, "typicalDate", 0); // YYYYMMDD
    const long time = getLong(h, "typicalTime", 0); // HHMMSS
    common.time = BufrTime{static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                           static_cast<int>(date % 100), static_cast<int>(time / 10000),
                           static_cast<int>(time / 100 % 100), false};

    // The reader asks for values and for the descriptor code of time periods only: the other
    // attributes of every element (units, scale, width ...) are not made, which halves unpacking.
    codes_set_long(h, "skipExtraKeyAttributes", 1);
    if (const int err = codes_set_long(h, "unpack", 1); err != CODES_SUCCESS)
        failUnpacking(err);

    const std::size_t before = reports.size();
    if (subsets == 1 && !compressed) {
        BufrReport report = common;
        if (readSingleSubset(h, report)) {
            reports.push_back(std::move(report));
            return MessageOutcome::Decoded;
        }
    }
    try {
        MessageReader reader(h, subsets, compressed, reports);
        reader.read(common);
        for (std::size_t i = before; i < reports.size(); ++i)
            reports[i].subsetNumber = static_cast<int>(i - before + 1);
    } catch (...) {
        reports.resize(before, BufrReport{});
        throw;
    }
    return MessageOutcome::Decoded;
}

} // namespace brisowell
