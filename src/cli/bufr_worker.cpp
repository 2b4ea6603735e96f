/*
 * Serves one request at a time over a socket: receives a frame, decodes the request, runs the BUFR
 * reader on its bytes and sends the framed reply. A file that cannot be read still gets a reply,
 * carrying the fault, and the loop goes on; a broken frame, an undecodable request or a failed
 * send ends it.
 */
#include "cli/bufr_worker.h"

#include "bufr/bufr_reader.h"
#include "cli/bufr_wire.h"
#include "cli/worker_socket.h"
#include "core/common/input_file.h"

#include <exception>
#include <new>

namespace brisowell::cli {
namespace {

// A file's bytes, its name and the task: the largest bulletin file the reader takes, and room.
constexpr std::size_t kMaxRequest = kMaxBulletinBytes + (std::size_t{1} << 20);

WorkerReply answer(const WorkerRequest& request)
{
    WorkerReply reply;
    try {
        std::optional<ValuesFile> file = ReadBufrValues(request.bytes, std::string(request.path));
        reply.isBufr = file.has_value();
        // A BUFR file without reports leaves time unset while isBufr stays true, so the two cases
        // remain distinct.
        if (file && request.task == WorkerTask::Time && !file->reports.empty())
            reply.time = MainObservationTime(file->reports);
        if (file && request.task == WorkerTask::Values)
            reply.values = std::move(*file);
    } catch (const CoreError& e) {
        // isBufr may already be set when a later step throws; starting afresh leaves the fault
        // alone in the reply.
        reply = WorkerReply{};
        reply.fault = e.fault();
    } catch (const std::bad_alloc&) {
        reply = WorkerReply{};
        reply.fault = FaultDetail{FaultKind::OutOfMemory, {}, 0, {}};
    } catch (const std::exception& e) {
        reply = WorkerReply{};
        reply.fault = DescribedFault(e.what());
    }
    return reply;
}

} // namespace

int RunBufrWorker(int socket)
{
    for (;;) {
        const ReceivedFrame frame = ReceiveFrame(socket, kMaxRequest);
        if (frame.status == Received::Closed)
            return 0;
        if (frame.status != Received::Frame)
            return 2;
        // The request only views the frame's payload, so the frame has to live until the answer is
        // made.
        const std::optional<WorkerRequest> request = DecodeRequest(frame.payload);
        if (!request)
            return 2;
        const WorkerReply reply = answer(*request);
        if (!SendAll(socket, Frame(EncodeReply(request->task, reply))))
            return 2;
    }
}

} // namespace brisowell::cli
