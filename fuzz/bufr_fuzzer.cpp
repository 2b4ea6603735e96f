// The BUFR reader over any bytes: it never throws for a damaged message and never crashes;
// every fault names the file and a message that exists, every report comes from a message
// that was found, and what it holds is within the ranges the rest of the program relies on.

#include "fuzz_support.h"

#include "bufr/bufr_reader.h"
#include "core/presentation/catalog.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace brisowell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const BufrFileResult result = ReadBufrBytes(bytes, "fuzz.bufr");

    FUZZ_CHECK(result.faultCount <= result.messageCount);
    FUZZ_CHECK(result.skippedMessages + result.faultCount <= result.messageCount);
    FUZZ_CHECK(result.faults.size() <= BufrFileResult::kMaxFaultTexts);
    FUZZ_CHECK(result.faults.size() == std::min(result.faultCount, BufrFileResult::kMaxFaultTexts));
    static const CatalogFaults german = modMetdic_de::FaultTexts();
    for (const FaultDetail& fault : result.faults) {
        const std::string english = EnglishDescription(fault);
        FUZZ_CHECK(english.rfind("fuzz.bufr: message ", 0) == 0);
        FUZZ_CHECK(fuzz::isValidUtf8(english));
        const std::string text = DescribeFault(fault, german);
        FUZZ_CHECK(text.rfind("fuzz.bufr: Nachricht ", 0) == 0);
        FUZZ_CHECK(fuzz::isValidUtf8(text));
    }
    int lastMessage = 0;
    for (const BufrReport& r : result.reports) {
        FUZZ_CHECK(r.messageNumber >= 1 && static_cast<std::size_t>(r.messageNumber) <= result.messageCount);
        FUZZ_CHECK(r.messageNumber >= lastMessage); // in file order
        lastMessage = r.messageNumber;
        FUZZ_CHECK(r.subsetNumber >= 1);
        FUZZ_CHECK(fuzz::isValidUtf8(r.name) && fuzz::isValidUtf8(r.nationalIdentifier) &&
                   fuzz::isValidUtf8(r.wigosIdentifier));
        const std::string wmo = r.wmoNumber();
        FUZZ_CHECK(wmo.empty() || wmo.size() == 5);
        if (r.hasPosition)
            FUZZ_CHECK(std::fabs(r.latitude) <= 90.0 && std::fabs(r.longitude) <= 180.0);
        if (r.hasHeight)
            FUZZ_CHECK(std::isfinite(r.height));
        for (const Quantity& q : r.values.quantities) {
            if (q.unit == Unit::Code && q.reported())
                FUZZ_CHECK(q.tenths >= 0 && q.tenths % 10 == 0 && q.tenths <= 990); // a code figure 0-99
        }
    }
    return 0;
}
