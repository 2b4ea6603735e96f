#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brisowell::transfer {

// Undoes the content coding of a body (gzip or deflate) as its blocks arrive, handing each
// decoded piece on at once: a small compressed body that decodes to gigabytes is stopped by
// the receiver's size limit while it unpacks, never held. finished() tells whether the
// compressed stream came to its proper end, which a body cut at a flush point does not.
class BodyInflater {
public:
    enum class Coding { Gzip, Deflate };
    // Returns false to stop (the receiver's size limit or a write error).
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    BodyInflater(Coding coding, Sink sink);
    ~BodyInflater();
    BodyInflater(const BodyInflater&) = delete;
    BodyInflater& operator=(const BodyInflater&) = delete;

    // False when the data does not decode (error() says why) or the sink said stop.
    bool add(const char* data, std::size_t size);
    bool finished() const { return m_finished; }
    const std::string& error() const { return m_error; }

private:
    struct Stream;
    bool restart(bool raw);

    Coding m_coding;
    Sink m_sink;
    std::unique_ptr<Stream> m_stream;
    bool m_finished = false;
    bool m_anyOutput = false;
    bool m_triedRaw = false;
    std::string m_error;
};

} // namespace brisowell::transfer
