#pragma once
// Runs the built brisowell-decode as a separate process and collects what it printed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace brisowell::testing {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A temporary file that is removed again; its descriptor serves as the child's stdout or stderr.
class TempFile {
public:
    TempFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brisowell_cli_XXXXXX").string();
        m_fd = mkstemp(pattern.data());
        m_path = pattern;
    }
    ~TempFile()
    {
        if (m_fd >= 0)
            close(m_fd);
        std::filesystem::remove(m_path);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return m_fd; }
    std::string text() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    int m_fd = -1;
    std::string m_path;
};

// Runs the tool with the arguments; withoutDisplay removes DISPLAY and QT_QPA_PLATFORM from
// its environment, so drawing must work without a display. stdoutPath, when given, is opened
// as the tool's standard output instead of a temporary file (such as /dev/full). A tool that
// has not ended after 60 seconds is killed and counts as a failure: it hung.
inline ToolRun RunTool(const std::vector<std::string>& args, bool withoutDisplay = false,
                       const std::string& stdoutPath = "")
{
    TempFile out;
    TempFile err;
    if (out.fd() < 0 || err.fd() < 0) {
        ADD_FAILURE() << "cannot create the temporary output files";
        return {};
    }
    std::vector<std::string> words{BRISOWELL_DECODE_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (!withoutDisplay || (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0))
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutPath.empty())
        posix_spawn_file_actions_adddup2(&actions, out.fd(), STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return {};
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 6000) {
            ADD_FAILURE() << "the tool did not end within 60 seconds";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = out.text();
    run.err = err.text();
    return run;
}

// What a run printed as seen through a pipe while it ran.
struct PipedRun {
    int exitCode = -1;
    std::string firstLine;      // up to and without its line feed
    bool runningAtFirstLine = false;
    std::size_t outBytes = 0;   // all of standard output
    long peakKb = 0;            // the tool's peak resident memory
    std::string err;
};

// Runs the tool with its standard output on a pipe and reads it: the first line is taken
// before anything else is read, and whether the tool still runs is noted then. When the
// output is larger than the pipe holds the tool cannot have finished at that point, whatever
// the timing; a tool that made its whole output before writing any of it still holds all of
// it in memory, which its peak shows.
inline PipedRun RunToolPiped(const std::vector<std::string>& args)
{
    PipedRun run;
    TempFile err;
    int fds[2];
    if (err.fd() < 0 || pipe(fds) != 0) {
        ADD_FAILURE() << "cannot create the pipe";
        return run;
    }
    std::vector<std::string> words{BRISOWELL_DECODE_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, err.fd(), STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    char buffer[65536];
    bool lineSeen = false;
    for (;;) {
        // One byte at a time up to the first line feed, so that nothing after it is taken.
        const ssize_t n = read(fds[0], buffer, lineSeen ? sizeof buffer : 1);
        if (n <= 0)
            break;
        run.outBytes += static_cast<std::size_t>(n);
        if (lineSeen)
            continue;
        if (buffer[0] != '\n') {
            run.firstLine.push_back(buffer[0]);
            continue;
        }
        lineSeen = true;
        int status = 0;
        run.runningAtFirstLine = waitpid(pid, &status, WNOHANG) == 0;
        if (!run.runningAtFirstLine) { // ended already: keep its status
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid = 0;
        }
    }
    close(fds[0]);
    if (pid > 0) {
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.peakKb = usage.ru_maxrss;
    }
    run.err = err.text();
    return run;
}

} // namespace brisowell::testing
