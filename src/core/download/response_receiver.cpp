#include "core/download/response_receiver.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace brisowell {
namespace {

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of a header line "name: value" of a lower-cased header, or empty.
std::string_view headerValue(std::string_view lowerHeader, std::string_view name)
{
    std::size_t at = 0;
    while ((at = lowerHeader.find(name, at)) != std::string_view::npos) {
        const bool lineStart = at == 0 || lowerHeader[at - 1] == '\n';
        std::size_t p = at + name.size();
        if (lineStart && p < lowerHeader.size() && lowerHeader[p] == ':') {
            ++p;
            const std::size_t end = lowerHeader.find('\r', p);
            std::string_view value = lowerHeader.substr(p, end == std::string_view::npos ? end : end - p);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            return value;
        }
        at = p;
    }
    return {};
}

// Status code of "HTTP/1.x NNN ...", or 0.
int statusCode(std::string_view header)
{
    if (!header.starts_with("http/"))
        return 0;
    const auto blank = header.find(' ');
    if (blank == std::string_view::npos || blank + 4 > header.size())
        return 0;
    int code = 0;
    for (std::size_t i = blank + 1; i < blank + 4; ++i) {
        if (header[i] < '0' || header[i] > '9')
            return 0;
        code = code * 10 + (header[i] - '0');
    }
    return code;
}

} // namespace

std::int32_t ContentLengthFromHeader(std::string_view lowerHeader)
{
    const std::string_view value = headerValue(lowerHeader, "content-length");
    std::int64_t n = 0;
    std::size_t digits = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        n = std::min<std::int64_t>(n * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
        ++digits;
    }
    return digits ? static_cast<std::int32_t>(n) : 0;
}

void ResponseReceiver::fail(std::string why)
{
    m_state = State::Failed;
    m_failure = std::move(why);
}

void ResponseReceiver::parseHeader(std::string_view header)
{
    const std::string lower = lowered(header);
    m_contentLength = ContentLengthFromHeader(lower);
    m_chunked = headerValue(lower, "transfer-encoding").find("chunked") != std::string_view::npos;
}

ResponseReceiver::Result ResponseReceiver::feed(std::string_view block)
{
    Result result;
    if (m_state == State::NotFound || m_state == State::Failed)
        return result;
    if (m_state == State::Body) {
        appendBody(block, result.body);
        return result;
    }

    // The header is judged by its bytes alone, never by where a block ended, so that every
    // cut of the response stores the same file. The search for the blank line goes on
    // from the bytes already seen.
    const std::size_t searchFrom = m_header.size() < 3 ? 0 : m_header.size() - 3;
    m_header.append(block);
    const std::size_t end = m_header.find("\r\n\r\n", searchFrom);
    const std::size_t headerSize = end == std::string::npos ? m_header.size() : end;
    if (m_responseHeader.size() < kFirstBlockLimit)
        m_responseHeader = lowered(std::string_view(m_header).substr(0, std::min(headerSize, kFirstBlockLimit)));

    // "not found" in the status line or the first header lines, or status 404. Bytes of the
    // body do not count, even when they came in the same block as the header.
    if (m_responseHeader.find("not found") != std::string::npos || statusCode(m_responseHeader) == 404) {
        m_state = State::NotFound;
        result.notFound = true;
        m_header.clear();
        m_header.shrink_to_fit();
        return result;
    }
    // A header end beyond the limit fails however the bytes came, and so does a missing one
    // once so many bytes arrived that any later end would lie beyond it.
    if (end == std::string::npos ? m_header.size() >= kHeaderLimit + 4 : end > kHeaderLimit) {
        fail("The response header does not end within " + std::to_string(kHeaderLimit) + " bytes");
        m_header.clear();
        m_header.shrink_to_fit();
        return result;
    }
    if (end == std::string::npos)
        return result;
    parseHeader(std::string_view(m_header).substr(0, end));
    m_state = State::Body;
    result.headerDone = true;
    const std::string body = m_header.substr(end + 4);
    m_header.clear();
    m_header.shrink_to_fit();
    appendBody(body, result.body);
    return result;
}

void ResponseReceiver::appendBody(std::string_view bytes, std::string& out)
{
    if (!m_chunked) {
        out.append(bytes);
        return;
    }
    std::size_t i = 0;
    while (i < bytes.size() && m_state == State::Body) {
        switch (m_chunkState) {
        case ChunkState::Size:
        case ChunkState::Trailer: {
            const std::size_t lf = bytes.find('\n', i);
            const std::size_t stop = lf == std::string_view::npos ? bytes.size() : lf;
            m_chunkLine.append(bytes.substr(i, stop - i));
            i = stop;
            if (m_chunkLine.size() > 4096) {
                fail("A chunk line of the response is too long");
                return;
            }
            if (lf == std::string_view::npos)
                break;
            ++i; // the LF
            if (!m_chunkLine.empty() && m_chunkLine.back() == '\r')
                m_chunkLine.pop_back();
            if (m_chunkState == ChunkState::Trailer) {
                if (m_chunkLine.empty())
                    m_chunkState = ChunkState::Done;
                m_chunkLine.clear();
                break;
            }
            // Hex size, optionally followed by ";extensions".
            std::uint64_t size = 0;
            std::size_t digits = 0;
            for (char c : m_chunkLine) {
                int v = -1;
                if (c >= '0' && c <= '9')
                    v = c - '0';
                else if (c >= 'a' && c <= 'f')
                    v = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F')
                    v = c - 'A' + 10;
                if (v < 0)
                    break;
                if (++digits > 15) {
                    fail("A chunk of the response is too large");
                    return;
                }
                size = size * 16 + static_cast<std::uint64_t>(v);
            }
            m_chunkLine.clear();
            if (digits == 0) {
                fail("The chunked body of the response is malformed");
                return;
            }
            m_chunkLeft = size;
            m_chunkState = size == 0 ? ChunkState::Trailer : ChunkState::Data;
            break;
        }
        case ChunkState::Data: {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(m_chunkLeft, bytes.size() - i));
            out.append(bytes.substr(i, take));
            i += take;
            m_chunkLeft -= take;
            if (m_chunkLeft == 0)
                m_chunkState = ChunkState::DataEnd;
            break;
        }
        case ChunkState::DataEnd: {
            // CR LF after the data; a lone LF is accepted too.
            const char c = bytes[i++];
            if (c == '\n')
                m_chunkState = ChunkState::Size;
            else if (c != '\r') {
                fail("The chunked body of the response is malformed");
                return;
            }
            break;
        }
        case ChunkState::Done:
            return; // anything after the last chunk is not part of the file
        }
    }
}

} // namespace brisowell
