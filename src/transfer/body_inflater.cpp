#include "transfer/body_inflater.h"

#include <zlib.h>

#include <array>

namespace brisowell::transfer {

struct BodyInflater::Stream {
    z_stream z{};
    bool open = false;
    std::array<char, 64 * 1024> out{};
    ~Stream()
    {
        if (open)
            inflateEnd(&z);
    }
};

BodyInflater::BodyInflater(Coding coding, Sink sink) : m_coding(coding), m_sink(std::move(sink))
{
    restart(false);
}

BodyInflater::~BodyInflater() = default;

// gzip: the gzip wrapper (15 + 16 would take only gzip; 15 + 32 also takes a zlib stream,
// which some servers send as gzip). deflate: the zlib wrapper the standard asks for, or the
// raw stream some servers send instead.
bool BodyInflater::restart(bool raw)
{
    m_stream = std::make_unique<Stream>();
    const int windowBits = raw ? -15 : (m_coding == Coding::Gzip ? 15 + 32 : 15);
    if (inflateInit2(&m_stream->z, windowBits) != Z_OK) {
        m_error = "zlib could not be started";
        return false;
    }
    m_stream->open = true;
    m_finished = false;
    return true;
}

bool BodyInflater::add(const char* data, std::size_t size)
{
    if (!m_error.empty())
        return false;
    std::string_view input(data, size);
    while (!input.empty()) {
        if (m_finished) {
            // Further gzip members may follow one another; anything else after the end is
            // not part of the stream.
            if (m_coding == Coding::Gzip && input.size() >= 2 && static_cast<unsigned char>(input[0]) == 0x1f
                && static_cast<unsigned char>(input[1]) == 0x8b) {
                if (!restart(false))
                    return false;
            } else {
                m_error = "data after the end of the compressed stream";
                return false;
            }
        }
        z_stream& z = m_stream->z;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        z.avail_in = static_cast<uInt>(std::min<std::size_t>(input.size(), 1u << 30));
        const std::size_t offered = z.avail_in;
        int status = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(m_stream->out.data());
            z.avail_out = static_cast<uInt>(m_stream->out.size());
            status = inflate(&z, Z_NO_FLUSH);
            if (status == Z_DATA_ERROR && m_coding == Coding::Deflate && !m_anyOutput && !m_triedRaw
                && input.data() == data) {
                // No zlib header: a raw deflate stream, from the beginning again.
                m_triedRaw = true;
                if (!restart(true))
                    return false;
                return add(data, size);
            }
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                m_error = z.msg ? z.msg : "the compressed data is damaged";
                return false;
            }
            const std::size_t made = m_stream->out.size() - z.avail_out;
            if (made > 0) {
                m_anyOutput = true;
                if (!m_sink(m_stream->out.data(), made))
                    return false;
            }
            if (status == Z_BUF_ERROR && made == 0)
                break; // needs more input
        } while (status != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
        const std::size_t used = offered - z.avail_in;
        input.remove_prefix(used);
        if (status == Z_STREAM_END)
            m_finished = true;
        else if (used == 0 && !input.empty())
            break;
    }
    return true;
}

} // namespace brisowell::transfer
