#pragma once

// The binary form in which brisowell-decode and its BUFR worker processes talk (see
// bufr_workers.h): a request names a task and carries a file's bytes, a reply carries what
// the BUFR reader made of them. Every frame is "BRW1", the length of its payload, the payload
// and a checksum of it; whatever does not fit that form, or holds a value out of its range,
// is refused whole rather than read in part.

#include "core/common/date_time.h"
#include "core/common/error.h"
#include "core/decoding/values_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisowell::cli {

inline constexpr std::string_view kWireMagic = "BRW1";
inline constexpr std::size_t kFrameHeadBytes = 8; // magic, payload length
inline constexpr std::size_t kFrameTailBytes = 4; // checksum

enum class WorkerTask : std::uint8_t {
    Time = 1,   // the main observation time of the file's land reports
    Values = 2, // the file's reports with their values
};

// A request as read: views into its payload.
struct WorkerRequest {
    WorkerTask task = WorkerTask::Values;
    std::string_view path; // names the file in the reader's faults
    std::string_view bytes;
};

struct WorkerReply {
    bool isBufr = false;            // the bytes are BUFR messages
    std::optional<DateTime> time;   // Time: nullopt when there is no land report
    ValuesFile values;              // Values
    std::optional<FaultDetail> fault; // the file could not be read at all
};

// A frame in parts, for a payload that is sent in pieces (a request's file bytes are sent
// from where they lie): the checksum runs over the pieces in order, each continuing the last.
inline constexpr std::uint32_t kChecksumStart = 2166136261u;
std::uint32_t Checksum(std::string_view bytes, std::uint32_t sum = kChecksumStart);
std::string FrameHead(std::size_t payloadBytes);
std::string FrameTail(std::uint32_t checksum);
// A whole frame around the payload.
std::string Frame(std::string_view payload);
// The payload length a frame head announces; nullopt when it is no frame head.
std::optional<std::uint32_t> FramePayloadLength(std::string_view head);
// Whether the checksum after a payload is the payload's.
bool FrameChecksumMatches(std::string_view payload, std::string_view tail);

// A request's payload up to the file's bytes, which follow it.
std::string RequestPayloadStart(WorkerTask task, std::string_view path, std::size_t fileBytes);
std::optional<WorkerRequest> DecodeRequest(std::string_view payload);

std::string EncodeReply(WorkerTask task, const WorkerReply& reply);
std::optional<WorkerReply> DecodeReply(WorkerTask task, std::string_view payload);

} // namespace brisowell::cli
