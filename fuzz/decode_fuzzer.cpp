// The decoding run over any bytes as a bulletin file: for every entry of the shipped
// country list and the region, in German, and for the region in English. A run ends with
// a result or a CoreError; a result is complete and every cell is valid UTF-8.

#include "fuzz_support.h"

#include "core/build_info.h"
#include "core/common/error.h"
#include "core/decoding/decoding_run.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace brisowell;

namespace {

struct Reference {
    StationDirectory stations;
    CountryTable countries;
    Catalog german;
    Catalog english;
};

const Reference& reference()
{
    static const std::unique_ptr<Reference> ref = [] {
        auto r = std::make_unique<Reference>();
        r->stations = StlistRead(BRISOWELL_DATA, "stationsliste_world.csv");
        r->countries = CountriesRead(BRISOWELL_DATA, "countrylist.csv");
        modMetdic_de::CatalogLoad(r->german, defaultBuildSettings());
        modMetdic_en::CatalogLoad(r->english, defaultBuildSettings());
        return r;
    }();
    return *ref;
}

// The hour in the file name decides which heading type is selected; follow the first
// heading of the bytes, so that real bulletins of any hour are decoded.
std::string fileNameFor(std::string_view bytes)
{
    for (std::size_t at = bytes.find("\nS"); at != std::string_view::npos; at = bytes.find("\nS", at + 1)) {
        if (at + 2 >= bytes.size())
            break;
        switch (bytes[at + 2]) {
        case 'M': return "/data/24011512_syn.wmo";
        case 'I': return "/data/24011515_syn.wmo";
        case 'N': return "/data/24011513_syn.wmo";
        default: break;
        }
    }
    return "/data/24011512_syn.wmo";
}

void decode(std::string_view bytes, const std::string& path, int listIndex, const Catalog& catalog)
{
    const Reference& ref = reference();
    DecodeInput in;
    in.fileBytes = bytes;
    in.filePath = path;
    in.selection = {ref.countries.rows[static_cast<std::size_t>(listIndex)].CountryName, listIndex};
    in.stations = &ref.stations;
    in.countries = &ref.countries;
    in.catalog = &catalog;
    int lastIndex = 0;
    in.progress = [&lastIndex](const std::string& name, int index, int count) {
        FUZZ_CHECK(index == lastIndex + 1 && index <= count);
        FUZZ_CHECK(fuzz::isValidUtf8(name));
        lastIndex = index;
    };

    DecodeResult r;
    try {
        r = ReadData(in);
    } catch (const CoreError& e) {
        FUZZ_CHECK(*e.what() != '\0');
        return;
    }
    switch (r.outcome) {
    case DecodeOutcome::Decoded: {
        const std::size_t n = r.table.rows.size();
        FUZZ_CHECK(n > 0 && static_cast<std::size_t>(r.table.ObsCount) == n);
        FUZZ_CHECK(r.cells.size() == n && r.RowVisible.size() == n);
        FUZZ_CHECK(r.RowVisible.back()); // the last report of a station is always shown
        FUZZ_CHECK(lastIndex == r.table.ObsCount);
        for (const GridRow& row : r.cells)
            for (const std::string& cell : row)
                FUZZ_CHECK(fuzz::isValidUtf8(cell));
        FUZZ_CHECK(fuzz::isValidUtf8(r.tableCaption));
        for (std::size_t i = 0; i < n; ++i) // every row came in a bulletin of a selected country
            FUZZ_CHECK(!r.table.rows.country(i).empty() && fuzz::isValidUtf8(r.table.rows.country(i)));
        break;
    }
    case DecodeOutcome::NoReports:
    case DecodeOutcome::NoSelection:
        FUZZ_CHECK(!r.warning.empty() && r.table.rows.empty() && r.cells.empty());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const Reference& ref = reference();
    const std::string path = fileNameFor(bytes);
    const int rows = static_cast<int>(ref.countries.rows.size());
    for (int k = 0; k < rows; ++k)
        decode(bytes, path, k, ref.german);
    const int region = rows - 1;
    decode(bytes, path, region, ref.english);

    // The file name is the user's choice too: any bytes but the path separator and NUL.
    std::string name(bytes.substr(0, 16));
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    decode(bytes, "/data/" + name, region, ref.german);
    return 0;
}
