// The country list loader over any bytes: a table ending with the region row, or a
// CoreError that names the file. The preselected row is the last one with code DL.

#include "fuzz_support.h"

#include "core/common/error.h"
#include "core/presentation/catalog.h"
#include "core/reference/country_table.h"

#include <cstdint>

using namespace brisowell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string label = "countrylist.csv";
    CountryTable table;
    try {
        table = ParseCountryList(fuzz::bytesOf(data, size), label, ',');
    } catch (const CoreError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(label));
        // Named the same way in German: the file first, so the message says which list it is.
        static const CatalogFaults german = modMetdic_de::FaultTexts();
        FUZZ_CHECK(DescribeFault(e.fault(), german).starts_with(label));
        return 0;
    }
    FUZZ_CHECK(!table.rows.empty() && table.rows.back().CountryName == kRegionName);
    int lastDl = -1;
    for (std::size_t i = 0; i + 1 < table.rows.size(); ++i) {
        const CountryRow& row = table.rows[i];
        FUZZ_CHECK(fuzz::isValidUtf8(row.CountryName) && fuzz::isValidUtf8(row.CountryCode)
                   && fuzz::isValidUtf8(row.CountryExtra));
        if (row.CountryCode == "DL")
            lastDl = static_cast<int>(i);
    }
    FUZZ_CHECK(table.preselected == lastDl);
    return 0;
}
