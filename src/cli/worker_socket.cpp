/*
 * Moves length-prefixed frames over a connected socket. ReceiveFrame reads head, payload and tail
 * in that order through fill, which hides short reads and interrupted calls, and turns each way a
 * read can end into a status. The payload is handed over only once its checksum matches; otherwise
 * it is left empty. SendAll writes bytes as given, so the caller frames them first.
 */
#include "cli/worker_socket.h"

#include "cli/bufr_wire.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace brisowell::cli {
namespace {

enum class Filled { Whole, Closed, Cut, Failed };

// Reads exactly `bytes` more bytes onto the end of `into`.
Filled fill(int socket, std::string& into, std::size_t bytes, int& error)
{
    constexpr std::size_t kPiece = 1 << 20; // grown as the bytes come
    std::size_t got = 0;
    while (got < bytes) {
        // A payload of 2.5 MiB is asked for as 1 MiB, 1 MiB and 0.5 MiB when each recv fills its
        // piece; a short recv only adds rounds.
        const std::size_t want = std::min(kPiece, bytes - got);
        const std::size_t at = into.size();
        into.resize(at + want);
        const ssize_t n = ::recv(socket, into.data() + at, want, 0);
        if (n < 0 && errno == EINTR) {
            into.resize(at);
            continue;
        }
        if (n <= 0) {
            // Drops the unfilled piece, so that into holds received bytes only.
            into.resize(at);
            error = n < 0 ? errno : 0;
            return n < 0 ? Filled::Failed : got == 0 ? Filled::Closed : Filled::Cut;
        }
        into.resize(at + static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
    }
    return Filled::Whole;
}

} // namespace

bool SendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // send may take only part of the bytes; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

ReceivedFrame ReceiveFrame(int socket, std::size_t maxPayload)
{
    ReceivedFrame frame;
    std::string head;
    switch (fill(socket, head, kFrameHeadBytes, frame.error)) {
    case Filled::Whole: break;
    case Filled::Closed: frame.status = Received::Closed; return frame;
    case Filled::Cut: frame.status = Received::Cut; return frame;
    case Filled::Failed: frame.status = Received::Failed; return frame;
    }
    const std::optional<std::uint32_t> length = FramePayloadLength(head);
    if (!length) {
        frame.status = Received::NotAFrame;
        return frame;
    }
    // Checked before any payload is read, so the payload is still in the socket after TooLarge.
    if (*length > maxPayload) {
        frame.status = Received::TooLarge;
        return frame;
    }
    std::string tail;
    Filled filled = fill(socket, frame.payload, *length, frame.error);
    if (filled == Filled::Whole)
        filled = fill(socket, tail, kFrameTailBytes, frame.error);
    if (filled != Filled::Whole) {
        frame.payload.clear();
        // The head has already arrived, so even a close before the first payload byte counts as
        // Cut.
        frame.status = filled == Filled::Failed ? Received::Failed : Received::Cut;
        return frame;
    }
    frame.status = FrameChecksumMatches(frame.payload, tail) ? Received::Frame : Received::NotAFrame;
    if (frame.status != Received::Frame)
        frame.payload.clear();
    return frame;
}

} // namespace brisowell::cli
