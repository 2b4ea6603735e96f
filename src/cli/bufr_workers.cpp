#include "cli/bufr_workers.h"

#include "bufr/bufr_reader.h"
#include "cli/worker_socket.h"
#include "core/common/error.h"
#include "core/common/input_file.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

extern char** environ;

namespace brisowell::cli {
namespace {

// A reply holds a few hundred bytes a report; a compressed message of a few hundred bytes
// holds thousands of reports, so the bound is generous, there only against a length that lies.
std::size_t replyLimit(std::size_t fileBytes)
{
    constexpr std::size_t kLeast = std::size_t{256} << 20;
    const std::size_t limit = std::max(kLeast, fileBytes > kLeast ? std::numeric_limits<std::size_t>::max() / 2
                                                                   : 16 * fileBytes);
    return std::min<std::size_t>(limit, std::numeric_limits<std::uint32_t>::max());
}

// Waits for the child to end, up to two seconds when `patient`; kills it then. Sets how it
// ended when it ended by itself.
void reap(pid_t pid, bool patient, int& exitStatus, int& signal)
{
    exitStatus = -1;
    signal = 0;
    int status = 0;
    for (int tries = patient ? 200 : 0; tries > 0; --tries) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status))
                exitStatus = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                signal = WTERMSIG(status);
            return;
        }
        if (done < 0 && errno != EINTR)
            return; // not our child any more
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

BufrWorkers::BufrWorkers(std::vector<std::string> command, unsigned count)
    : m_command(std::move(command)), m_count(std::max(1u, count))
{
}

BufrWorkers::~BufrWorkers()
{
    // A worker ends when its socket closes.
    for (const Worker& w : m_idle)
        ::close(w.socket);
    for (const Worker& w : m_idle) {
        int exitStatus = 0, signal = 0;
        reap(w.pid, true, exitStatus, signal);
    }
}

BufrWorkers::Worker BufrWorkers::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_idle.empty() || m_running < m_count; });
    if (!m_idle.empty()) {
        const Worker w = m_idle.back();
        m_idle.pop_back();
        return w;
    }
    ++m_running;
    lock.unlock();
    auto fail = [&](int error) {
        {
            std::lock_guard again(m_mutex);
            --m_running;
        }
        m_changed.notify_all();
        throw CoreError(FaultDetail{FaultKind::WorkerNotStarted, {m_command.front()}, error, {}});
    };
    // Close-on-exec: no other worker inherits this one's socket, so its end is seen.
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        fail(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0); // the socket is the only channel
    std::vector<char*> argv;
    for (std::string& word : m_command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(sockets[1]);
    if (error != 0) {
        ::close(sockets[0]);
        fail(error);
    }
    return {pid, sockets[0]};
}

void BufrWorkers::giveBack(Worker worker)
{
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(worker);
    }
    m_changed.notify_all();
}

void BufrWorkers::end(Worker worker, bool ended, int& exitStatus, int& signal)
{
    ::close(worker.socket);
    reap(worker.pid, ended, exitStatus, signal);
    {
        std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_changed.notify_all();
}

WorkerReply BufrWorkers::ask(WorkerTask task, std::string_view bytes, const std::string& path)
{
    const Worker worker = take();
    // The file's bytes go from where they lie; the checksum runs over the whole payload.
    const std::string start = RequestPayloadStart(task, path, bytes.size());
    const std::uint32_t sum = Checksum(bytes, Checksum(start));
    const bool sent = SendAll(worker.socket, FrameHead(start.size() + bytes.size()) + start) &&
                      SendAll(worker.socket, bytes) && SendAll(worker.socket, FrameTail(sum));
    ReceivedFrame frame;
    frame.status = Received::Closed; // a send fails when the worker is gone
    if (sent)
        frame = ReceiveFrame(worker.socket, replyLimit(bytes.size()));
    if (frame.status == Received::Frame) {
        if (std::optional<WorkerReply> reply = DecodeReply(task, frame.payload)) {
            giveBack(worker);
            if (reply->fault)
                throw CoreError(*reply->fault);
            return std::move(*reply);
        }
        frame.status = Received::NotAFrame;
    }
    const bool ended = frame.status == Received::Closed || frame.status == Received::Cut ||
                       frame.status == Received::Failed;
    int exitStatus = -1, signal = 0;
    end(worker, ended, exitStatus, signal);
    if (signal != 0)
        throw CoreError(FaultDetail{FaultKind::WorkerSignalled, {path, std::to_string(signal)}, 0, {}});
    if (exitStatus >= 0)
        throw CoreError(FaultDetail{FaultKind::WorkerExited, {path, std::to_string(exitStatus)}, 0, {}});
    throw CoreError(FaultDetail{FaultKind::WorkerNoReply, {path}, 0, {}});
}

bool BufrWorkers::fileAndTime(const std::string& path, std::optional<DateTime>& time)
{
    std::error_code notFound;
    if (!std::filesystem::is_regular_file(path, notFound) || !IsBufrFile(path))
        return false;
    const FileBytes bytes = readFileBytes(path, InputKind::Bulletin);
    time = ask(WorkerTask::Time, bytes, path).time;
    return true;
}

std::optional<ValuesFile> BufrWorkers::valuesFile(std::string_view bytes, const std::string& path)
{
    if (!LooksLikeBufr(bytes.substr(0, kBufrSniffBytes)))
        return std::nullopt; // bulletins: no worker needed to tell
    WorkerReply reply = ask(WorkerTask::Values, bytes, path);
    if (!reply.isBufr)
        return std::nullopt;
    return std::move(reply.values);
}

} // namespace brisowell::cli
