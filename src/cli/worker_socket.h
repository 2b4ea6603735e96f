#pragma once

// Frames (bufr_wire.h) over the socket between brisowell-decode and a worker process. Writes
// never raise SIGPIPE (a worker that died is a fault to report, not a reason for the tool to
// die); reads grow the payload as it arrives, so a length that lies allocates nothing it is
// not sent, and stop at maxPayload.

#include <cstddef>
#include <string>
#include <string_view>

namespace brisowell::cli {

// Sends all of the bytes; false (errno set) when the other end is gone or the send fails.
bool SendAll(int socket, std::string_view bytes);

enum class Received {
    Frame,       // payload holds a whole frame's payload, its checksum checked
    Closed,      // the other end closed the socket before a frame began
    Cut,         // it closed the socket within a frame
    NotAFrame,   // the bytes are not a frame, or its checksum does not match
    TooLarge,    // the frame announces more than maxPayload
    Failed,      // the socket could not be read (error holds errno)
};

struct ReceivedFrame {
    Received status = Received::Failed;
    std::string payload;
    int error = 0;
};

ReceivedFrame ReceiveFrame(int socket, std::size_t maxPayload);

} // namespace brisowell::cli
