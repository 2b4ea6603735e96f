#pragma once

#include <functional>
#include <streambuf>
#include <string>

namespace brisowell::cli {

// A stream buffer that hands its text on in pieces of about pieceSize bytes, so that an
// output of any length is passed along while it is made and never held whole. A piece that
// cannot be handed on (the receiver stopped) puts the stream into its bad state, which ends
// the writers' row loops.
class PieceBuffer final : public std::streambuf {
public:
    using Emit = std::function<bool(std::string&&)>;
    static constexpr std::size_t kPieceSize = 64 * 1024;

    explicit PieceBuffer(Emit emit, std::size_t pieceSize = kPieceSize)
        : m_emit(std::move(emit)), m_pieceSize(pieceSize)
    {
        m_piece.reserve(m_pieceSize);
    }

    // Hands on what has been collected; false when the receiver took nothing more.
    bool handOn()
    {
        if (m_piece.empty())
            return m_ok;
        if (m_ok)
            m_ok = m_emit(std::move(m_piece));
        m_piece.clear();
        m_piece.reserve(m_pieceSize);
        return m_ok;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        m_piece.push_back(traits_type::to_char_type(c));
        if (m_piece.size() >= m_pieceSize && !handOn())
            return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        m_piece.append(s, static_cast<std::size_t>(n));
        if (m_piece.size() >= m_pieceSize && !handOn())
            return 0;
        return n;
    }

    int sync() override { return handOn() ? 0 : -1; }

private:
    Emit m_emit;
    std::size_t m_pieceSize;
    std::string m_piece;
    bool m_ok = true;
};

} // namespace brisowell::cli
