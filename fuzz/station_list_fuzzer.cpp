// The station list loader over any bytes: a directory or a CoreError that names the file.
// Every station is found again by its number, and its coordinates are finite.

#include "fuzz_support.h"

#include "core/common/error.h"
#include "core/common/text.h"
#include "core/presentation/catalog.h"
#include "core/reference/station_directory.h"

#include <cmath>
#include <cstdint>

using namespace brisowell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string label = "stationsliste_world.csv";
    StationDirectory dir;
    try {
        dir = ParseStationList(fuzz::bytesOf(data, size), label, ',');
    } catch (const CoreError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with(label));
        // Named the same way in German: the file first, so the message says which list it is.
        static const CatalogFaults german = modMetdic_de::FaultTexts();
        FUZZ_CHECK(DescribeFault(e.fault(), german).starts_with(label));
        return 0;
    }
    FUZZ_CHECK(dir.size() > 0);
    for (const Station& s : dir.stations()) {
        FUZZ_CHECK(std::isfinite(s.StationLat) && std::isfinite(s.StationLon));
        FUZZ_CHECK(fuzz::isValidUtf8(s.StationNo) && fuzz::isValidUtf8(s.StationName)
                   && fuzz::isValidUtf8(s.StationElevation));
        const Station* found = dir.find(s.StationNo);
        FUZZ_CHECK(found != nullptr && trimBlanks(found->StationNo) == trimBlanks(s.StationNo));
        FUZZ_CHECK(found <= &s); // the first entry of a number wins
    }
    return 0;
}
