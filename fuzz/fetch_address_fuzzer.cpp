// The hand-written pieces of a download over any text from the settings file or the
// command line: the address, the remote name pattern, the proxy and the observation time.
// Whatever they accept can go into a request without a blank, a control character or a
// way out of the archive's folder; a parsed address put together again parses the same.

#include "fuzz_support.h"

#include "core/download/fetch_request.h"

#include <cstdint>

using namespace brisowell;

namespace {

bool clean(std::string_view s)
{
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u == 127)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::bytesOf(data, size);

    if (const auto a = ParseFetchAddress(text)) {
        FUZZ_CHECK(a->scheme == "http" || a->scheme == "https");
        FUZZ_CHECK(!a->host.empty() && clean(a->host));
        FUZZ_CHECK(a->port > 0);
        FUZZ_CHECK(!a->target.empty() && a->target[0] == '/' && clean(a->target));
        const std::string again = a->scheme + "://" + a->host + ":" + std::to_string(a->port) + a->target;
        const auto b = ParseFetchAddress(again);
        FUZZ_CHECK(b && b->host == a->host && b->port == a->port && b->target == a->target);
    }

    if (const auto name = RemoteFileName(text, "2024", "01", "15", "12")) {
        FUZZ_CHECK(!name->empty() && clean(*name));
        FUZZ_CHECK(name->find("..") == std::string::npos);
        FUZZ_CHECK(name->find_first_of("?#\\") == std::string::npos);
    }

    if (const auto proxy = ProxyFromText(text)) {
        FUZZ_CHECK(proxy->useProxy && !proxy->host.empty() && clean(proxy->host) && proxy->port > 0);
    }

    if (const auto t = ObservationFromText(text)) {
        const std::string name = FetchFileName(t->year, t->month, t->day, t->hour);
        FUZZ_CHECK(name.size() == 16 && name.substr(0, 8) == text);
    }
    return 0;
}
