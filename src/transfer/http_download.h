#pragma once

#include "core/download/transfer_outcome.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace brisowell::transfer {

class StagedFile;

// What one download asks for.
struct TransferRequest {
    std::string url;                   // http:// or https://, already checked
    std::string localPath;             // the bulletin file; replaced only by a whole answer
    std::string proxyHost;             // empty: no proxy (the environment's proxy is not used either)
    std::uint16_t proxyPort = 0;
    std::string extraCaPem;            // certificates trusted beside the system's (PEM), or empty
    int timeoutSeconds = 30;           // without any data, the download ends
    int maxTimeSeconds = 600;          // the whole download ends after this long
    std::int64_t speedLimit = 1000;    // fewer bytes a second than this ...
    int speedTimeSeconds = 30;         // ... over this many seconds end it (0 bytes: no such limit)
    std::int64_t maxBytes = 64 * 1024 * 1024; // of the decoded body
};

// What a download tells its owner while it runs, from the thread it runs on.
class TransferEvents {
public:
    virtual ~TransferEvents() = default;
    virtual void connected() {}                      // the request goes out
    virtual void receiving() {}                      // the final answer's header arrived
    virtual void progress(std::int64_t /*received*/, std::int64_t /*announced*/) {}
};

// Header lines a server may send for one download, all answers (redirects) together.
inline constexpr std::int64_t kMaxHeaderBytes = 256 * 1024;

// Runs one download to its end on the calling thread (libcurl): only a 200 answer whose
// length is known and met, or whose compressed stream came to its end, and whose content is
// a bulletin file or a BUFR file, replaces the file at request.localPath (through file,
// staged beside it). Every answer is read through the same bounded path: an error answer's
// body is not read at all. The download ends within its time limits whatever the peer does;
// stop, set from another thread, ends it within a tenth of a second.
TransferReport RunTransfer(const TransferRequest& request, StagedFile& file, TransferEvents& events,
                           const std::atomic<bool>& stop);

} // namespace brisowell::transfer
