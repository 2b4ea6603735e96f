// The one whole-file reader of the loaders, the settings file and the decoding run, fed with
// what is not a file to read: it must answer at once with a message naming the path, read
// nothing unbounded and leave the path as it was.

#include "core/common/error.h"
#include "core/common/input_file.h"
#include "core/map/coastline.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"
#include "core/shell/profile_file.h"
#include "core/shell/settings.h"
#include "../shell/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace brisowell;
using brisowell::testing::TempFolder;
using brisowell::testing::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Returns the message of the CoreError that f throws, or an empty text when f ends normally. Any
// other exception passes through and fails the running test, so callers can compare with "" to
// tell success from a reported fault.
std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CoreError& e) {
        return e.what();
    }
    return "";
}

// A sparse file of the given size: no disk space, but stat reports the size.
void MakeSparse(const std::string& path, std::uint64_t size)
{
    // resize_file works only on a file that exists, so an empty one is made first.
    WriteBytes(path, "");
    fs::resize_file(path, size);
}

// What a path is, to see that reading changed nothing.
std::string Describe(const std::string& path)
{
    // lstat describes a link itself and not its target, so a link replaced by a regular file would
    // show up as a different mode.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    // The mode holds the file type as well as the permissions. The nanoseconds catch a rewrite
    // that leaves the size unchanged, and for a folder they catch an entry added to it or removed.
    return std::to_string(st.st_mode) + "/" + std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec);
}

// Puts a socket file at the path by binding to it. It never listens, because only the type of the
// file matters here. Closing the descriptor does not remove the file.
class UnixSocket {
public:
    explicit UnixSocket(const std::string& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // copy writes no terminator. One byte is left free and the structure starts zeroed, so the
        // path always ends in a NUL.
        path.copy(addr.sun_path, sizeof addr.sun_path - 1);
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~UnixSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool bound() const { return m_bound; }

private:
    int m_fd = -1;
    bool m_bound = false;
};

} // namespace

// Each case notes the state of its path, reads it, checks the message or the size, and then
// compares the state again. The special files must really exist, hence the ASSERTs: otherwise
// their cases would only repeat the missing file.
TEST(InputFile, OnlyRegularFilesWithinTheCapAreRead)
{
    const TempFolder dir;
    const std::string fifo = dir / "fifo.wmo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir / "socket.wmo";
    const UnixSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());
    // The reader has to judge what the link leads to, yet its message must name the link, which is
    // the path it was given.
    fs::create_symlink(fifo, dir / "link-to-fifo.wmo");
    // The files sit on both sides of the limit: one byte above each cap must be refused, and
    // exactly kMaxReferenceBytes must still be read.
    MakeSparse(dir / "big.wmo", kMaxBulletinBytes + 1);
    MakeSparse(dir / "big.csv", kMaxReferenceBytes + 1);
    MakeSparse(dir / "limit.csv", kMaxReferenceBytes);

    struct Case {
        const char* why;
        std::string path;
        InputKind kind;
        std::string mentioned; // besides the path; empty: read without error
    };
    // A check of the reported size alone would not stop /dev/zero, since reading it never reaches
    // an end. That is why the type of the file has to be checked too.
    const std::vector<Case> cases = {
        {"a folder", dir.path().string(), InputKind::Bulletin, "it is a folder"},
        {"a FIFO without a writer must not block", fifo, InputKind::Bulletin, "it is a pipe (FIFO)"},
        {"a link to a FIFO", dir / "link-to-fifo.wmo", InputKind::Bulletin, "pipe"},
        {"a socket", socketPath, InputKind::Bulletin, "it is a socket"},
        {"an endless device", "/dev/zero", InputKind::Bulletin, "it is a device"},
        {"an empty device", "/dev/null", InputKind::StationList, "it is a device"},
        {"a missing file", dir / "missing.wmo", InputKind::Bulletin, "No such file"},
        {"a bulletin file above 1 GB", dir / "big.wmo", InputKind::Bulletin, "a bulletin file may hold at most 1 GB"},
        {"a station list above 64 MB", dir / "big.csv", InputKind::StationList, "a station list may hold at most 64 MB"},
        {"a country list above 64 MB", dir / "big.csv", InputKind::CountryList, "a country list may hold at most 64 MB"},
        {"a coastline above 64 MB", dir / "big.csv", InputKind::Coastline, "at most 64 MB"},
        {"a settings file above 64 MB", dir / "big.csv", InputKind::Settings, "a settings file may hold at most 64 MB"},
        {"64 MB exactly is allowed", dir / "limit.csv", InputKind::CountryList, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A path that does not exist is described as "missing", so a reader that created the file
        // would be noticed as well.
        const std::string before = Describe(c.path);
        std::size_t size = 0;
        // size is set only when the read returns; after an error it stays 0.
        const std::string error = errorOf([&] { size = readWholeFile(c.path, c.kind).size(); });
        if (c.mentioned.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(size, fs::file_size(c.path));
        } else {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
        }
        EXPECT_EQ(Describe(c.path), before);
    }
}

// Two unreadable inputs, one refused for its type and one for its size, go through each loader.
// The path in the message shows that the refusal reached the caller.
TEST(InputFile, EveryLoaderGoesThroughTheReader)
{
    const TempFolder dir;
    const std::string fifo = "fifo";
    ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0600), 0);
    MakeSparse(dir / "big", kMaxReferenceBytes + 1);

    for (const std::string& name : {fifo, std::string("big")}) {
        SCOPED_TRACE(name);
        const std::string path = dir / name;
        EXPECT_NE(errorOf([&] { StlistRead(dir.path().string(), name); }).find(path), std::string::npos);
        EXPECT_NE(errorOf([&] { CountriesRead(dir.path().string(), name); }).find(path), std::string::npos);
        // This loader returns its fault instead of throwing. Without a fault the empty description
        // does not contain the path, so the check fails instead of reading an empty optional.
        EXPECT_NE(CoastlineRead(path).fault.value_or(Fault{}).description.find(path), std::string::npos);
        EXPECT_NE(errorOf([&] { ProfileFile::Load(path); }).find(path), std::string::npos);
        // The settings fall back to their defaults, and writing them never replaces the
        // FIFO or the file it could not read.
        const std::string before = Describe(path);
        EXPECT_EQ(SettingsRead(path, "/opt/b", "http://h").settings.Language, "de");
        EXPECT_NE(errorOf([&] { SettingsWrite(path, Settings{}, "", kDefaultColumnWidths); }), "");
        EXPECT_EQ(Describe(path), before);
    }
}
