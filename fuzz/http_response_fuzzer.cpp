// The HTTP response handling over any bytes as the server's response: however the bytes
// are cut into blocks, the file receives the same bytes and the transfer ends the same
// way (body, not found, failure), with "not found" told at most once.

#include "fuzz_support.h"

#include "core/download/response_receiver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace brisowell;

namespace {

struct Outcome {
    std::string file;
    int notFoundTold = 0;
    int headerDoneTold = 0;
    ResponseReceiver::State state = ResponseReceiver::State::AwaitingHeader;
    std::int32_t contentLength = 0;
    bool chunked = false;
    bool complete = false;
    std::string failure;

    bool operator==(const Outcome&) const = default;
};

// Feeds the bytes cut after every position in cuts (ascending).
Outcome receive(std::string_view bytes, const std::vector<std::size_t>& cuts)
{
    ResponseReceiver r;
    Outcome o;
    std::size_t pos = 0;
    auto feed = [&](std::size_t end) {
        const ResponseReceiver::Result result = r.feed(bytes.substr(pos, end - pos));
        o.file += result.body;
        o.notFoundTold += result.notFound;
        o.headerDoneTold += result.headerDone;
        pos = end;
    };
    for (std::size_t cut : cuts)
        if (cut > pos && cut < bytes.size())
            feed(cut);
    if (pos < bytes.size())
        feed(bytes.size());
    o.state = r.state();
    o.contentLength = r.contentLength();
    o.chunked = r.chunked();
    o.complete = r.complete();
    o.failure = r.failure();
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::bytesOf(data, size);

    // As the program reads the socket: at most 400 bytes first, then all that waits.
    const Outcome reference = receive(bytes, {ResponseReceiver::kFirstBlockLimit});
    FUZZ_CHECK(reference.notFoundTold <= 1 && reference.headerDoneTold <= 1);
    FUZZ_CHECK(reference.file.size() <= bytes.size());
    if (reference.state != ResponseReceiver::State::Body)
        FUZZ_CHECK(reference.file.empty() || reference.state == ResponseReceiver::State::Failed);

    // Everything in one block, one byte per block, and cuts chosen from the bytes themselves.
    FUZZ_CHECK(receive(bytes, {}) == reference);
    std::vector<std::size_t> everyByte(bytes.size());
    for (std::size_t i = 0; i < everyByte.size(); ++i)
        everyByte[i] = i + 1;
    FUZZ_CHECK(receive(bytes, everyByte) == reference);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        std::vector<std::size_t> cuts;
        std::uint32_t x = seed * 2654435761u + static_cast<std::uint32_t>(bytes.size());
        for (std::size_t pos = 0; pos < bytes.size();) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            pos += 1 + x % (seed == 1 ? 7u : seed == 2 ? 97u : 1024u);
            cuts.push_back(pos);
        }
        FUZZ_CHECK(receive(bytes, cuts) == reference);
    }
    return 0;
}
