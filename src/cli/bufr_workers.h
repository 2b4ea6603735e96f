#pragma once

// BUFR files of an archive run decoded in worker processes. ecCodes guards its tables and
// caches with OpenMP critical sections and decodes one message at a time in a process, so
// threads do not make it faster (two took longer than one); processes do. Each worker is the
// tool itself started again (kBufrWorkerOption) with a socket as its standard input: it is
// sent a file's bytes and sends back the file's time or its reports in the binary form of
// bufr_wire.h. The rows, texts and output are made in the tool as for any file, so the output
// is the same as when the tool reads the files itself.
//
// A worker that dies, closes the socket or answers with what is no reply is ended, and the
// file it had is a fault naming the file; the next file gets a new worker.

#include "cli/bufr_wire.h"
#include "core/common/date_time.h"
#include "core/decoding/values_file.h"

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisowell::cli {

class BufrWorkers {
public:
    // command: the worker's program and its arguments. At most `count` workers run, started
    // when a file needs one.
    BufrWorkers(std::vector<std::string> command, unsigned count);
    // Closes the sockets and waits for the workers to end.
    ~BufrWorkers();
    BufrWorkers(const BufrWorkers&) = delete;
    BufrWorkers& operator=(const BufrWorkers&) = delete;

    // As BufrFileAndTime and ReadBufrValues of the BUFR reader; from any number of threads at
    // once. Throw CoreError naming the file when it cannot be read or its worker fails.
    bool fileAndTime(const std::string& path, std::optional<DateTime>& time);
    std::optional<ValuesFile> valuesFile(std::string_view bytes, const std::string& path);

private:
    struct Worker {
        pid_t pid = -1;
        int socket = -1;
    };
    Worker take();
    void giveBack(Worker worker);
    // Ends a worker that failed. One that `ended` (closed its socket) is waited for a moment
    // and its exit status or signal set (-1 and 0 when it had to be killed); any other is
    // killed.
    void end(Worker worker, bool ended, int& exitStatus, int& signal);
    // The worker's reply; a fault of the file itself is thrown as the reader throws it.
    WorkerReply ask(WorkerTask task, std::string_view bytes, const std::string& path);

    std::vector<std::string> m_command;
    unsigned m_count;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Worker> m_idle;
    unsigned m_running = 0; // idle and busy
};

} // namespace brisowell::cli
