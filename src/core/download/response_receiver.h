#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brisowell {

// Turns the blocks of an HTTP response into the bytes of the bulletin file. The header is
// collected from as many blocks as it takes; a chunked body is decoded, so the file
// receives exactly the bulletin. However the response is cut into blocks, the file gets
// the same bytes and the transfer ends the same way.
class ResponseReceiver {
public:
    static constexpr std::size_t kFirstBlockLimit = 400;
    static constexpr std::size_t kHeaderLimit = 64 * 1024;

    enum class State {
        AwaitingHeader, // nothing of the body yet
        Body,           // header done, body bytes are passed on
        NotFound,       // the server has no such file; the rest of the response is dropped
        Failed,         // a header without end or a broken chunked body; the rest is dropped
    };

    struct Result {
        std::string body;       // bytes for the file
        bool headerDone = false; // this block completed the header
        bool notFound = false;   // this block revealed that the file is missing
    };

    // Feeds the next block of the response in arrival order.
    Result feed(std::string_view block);

    State state() const { return m_state; }
    bool awaitingHeader() const { return m_state == State::AwaitingHeader; }
    std::int32_t contentLength() const { return m_contentLength; }
    bool chunked() const { return m_chunked; }
    // The header's first kFirstBlockLimit bytes as text, lower-cased: where "not found"
    // and the status code are looked for.
    const std::string& responseHeader() const { return m_responseHeader; }
    // What went wrong when the state is Failed.
    const std::string& failure() const { return m_failure; }
    // True when a chunked body ended with its last chunk.
    bool complete() const { return m_chunkState == ChunkState::Done; }

private:
    enum class ChunkState { Size, Data, DataEnd, Trailer, Done };

    void parseHeader(std::string_view header);
    void appendBody(std::string_view bytes, std::string& out);
    void fail(std::string why);

    State m_state = State::AwaitingHeader;
    std::string m_header;          // header bytes collected so far
    std::string m_responseHeader;  // first block, lower-cased
    std::int32_t m_contentLength = 0;
    bool m_chunked = false;

    ChunkState m_chunkState = ChunkState::Size;
    std::string m_chunkLine;       // size or trailer line being collected
    std::uint64_t m_chunkLeft = 0; // data bytes left in the current chunk
    std::string m_failure;
};

// Content-Length of a lower-cased header: the decimal number after "content-length:"
// (blanks allowed around it); 0 when missing or not a number, capped at the int32 range.
std::int32_t ContentLengthFromHeader(std::string_view lowerHeader);

} // namespace brisowell
