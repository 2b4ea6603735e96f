// brisowell-decode fed with what is not a bulletin file or a reference list, and writing
// where nothing can be written: each ends at once with exit code 2 and a message naming
// the path, and leaves every file as it was.

#include "tool_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using brisowell::testing::RunTool;
using brisowell::testing::ToolRun;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

std::string HostileFixture(const std::string& name)
{
    // BRISOWELL_FIXTURES is a string literal set by the build. It is wrapped in std::string so
    // that + joins the parts.
    return std::string(BRISOWELL_FIXTURES) + "/cli/" + name;
}

// A bulletin file that decodes, as the last test shows with exit code 0. Cases pair it with one
// bad list, path or output, so that the bad part is what makes the run fail.
const std::string kHostileBulletin = HostileFixture("08120112_syn.wmo");

// Owns a temporary folder for the length of one test. Paths come from operator/, which creates
// nothing, and from write(), which creates the file.
class Folder {
public:
    Folder()
    {
        // mkdtemp replaces the six X in place and creates the folder, hence the modifiable string
        // and the assignment after the call.
        std::string pattern = (fs::temp_directory_path() / "brisowell-hostile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~Folder()
    {
        // With an error_code, remove_all does not throw for a failed deletion, which in a
        // destructor would end the program. It removes symbolic links themselves, so the link to
        // /dev/zero goes and the device stays.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps them as given.
        std::ofstream(*this / name, std::ios::binary) << bytes;
        return *this / name;
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Kind, size and time of every entry of a folder, to see that a run changed nothing.
std::vector<std::string> Snapshot(const fs::path& folder)
{
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(folder)) {
        // lstat looks at a symbolic link itself. With stat, the link to /dev/zero would show the
        // values of the device.
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        entries.push_back(e.path().filename().string() + " " + std::to_string(st.st_mode) + " " +
                          std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_nsec));
    }
    // A directory iterator has no fixed order, so two snapshots can be compared only once they are
    // sorted.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string Join(const Args& args)
{
    std::string text = "brisowell-decode";
    for (const auto& a : args)
        text += " " + a;
    return text;
}

TEST(DecodeToolHostileInput, FileNamesOnStandardErrorAreShownEscaped)
{
    // Names may hold any byte but "/" and NUL: a line feed would forge a message line, an
    // escape sequence would steer the terminal, and bytes that are no UTF-8 would garble it.
    // Every message naming such a file shows the name with escapes instead.
    const Folder dir;
    // One byte of each kind: a line feed, the escape character that starts a sequence, and 0xFF,
    // which occurs nowhere in UTF-8.
    const std::string weird = "x\ny\x1b[2J\xff";
    // The same name with each such byte spelled out. It serves to build expected texts; no folder
    // of this name is created.
    const std::string shown = "x\\ny\\x1b[2J\\xff";
    fs::create_directories(dir / weird);
    // A well-formed name and heading but no report in it, so the message about missing reports has
    // to name the file.
    std::ofstream(dir / (weird + "/08120109_syn.wmo"), std::ios::binary) << "\x01\r\r\n001\r\r\nSIFR01 LFPW\r\r\n\x03";
    // The tab puts a further control character into the file name itself, below the folder that
    // already needs escapes.
    std::ofstream(dir / (weird + "/bad\t_syn.wmo"), std::ios::binary) << "";
    struct Case {
        std::vector<std::string> args;
        std::string expected; // a part of standard error
        const char* why;
    };
    // The first three name one file directly. The next two give the folder after a good file, so
    // the names come from listing it, and the last goes through the reader of station lists.
    const std::vector<Case> cases = {
        {{dir / (weird + "/08120112_syn.wmo")}, "Die Datei " + (dir / shown) + "/08120112_syn.wmo lässt sich nicht",
         "a missing file, alone"},
        {{"--lang", "en", dir / (weird + "/08120112_syn.wmo")},
         "Cannot open file " + (dir / shown) + "/08120112_syn.wmo: ", "a missing file, in English"},
        {{dir / (weird + "/bad\t_syn.wmo")}, (dir / shown) + "/bad\\t_syn.wmo ist keine Bulletin-Datei",
         "a name that is no observation time"},
        {{kHostileBulletin, dir / weird}, (dir / shown) + "/08120109_syn.wmo: Leider keine Meldungen von Deutschland",
         "a file without reports in a series"},
        {{kHostileBulletin, dir / weird}, (dir / shown) + "/bad\\t_syn.wmo ist keine", "a bad name found in a folder"},
        {{"--stations", dir / (weird + "/none.csv"), kHostileBulletin}, (dir / shown) + "/none.csv", "a reference list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(weird), std::string::npos) << "the raw name reached the terminal";
        for (std::size_t i = 0; i < run.err.size(); ++i) {
            const auto ch = static_cast<unsigned char>(run.err[i]);
            // Bytes from 0x80 up to 0xFE pass because the German messages contain umlauts in
            // UTF-8. A tab is refused here, as the one in the file name has to appear as \t.
            EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch != 0x7F && ch != 0xFF)) << "byte " << int(ch) << " at " << i;
        }
        EXPECT_TRUE(!run.err.empty() && run.err.back() == '\n') << "every message ends its line";
    }
}

} // namespace

TEST(DecodeToolHostileInput, ExitsWith2NamingThePathAndChangesNothing)
{
    const Folder dir;
    // Named as bulletin files are, so that the reader, not the name, is what refuses them.
    const std::string fifo = dir / "08120106_syn.wmo";
    // Opening a FIFO for reading waits until someone opens it for writing, which nobody does here.
    // The tool has to look at the kind of file before it opens it in the ordinary way.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir / "08120100_syn.wmo";
    // A read from this link never reaches an end of file, and the size reported for a device says
    // nothing about that.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string socketPath = dir / "socket.csv";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the rest was zeroed above, so the path
    // stays terminated.
    socketPath.copy(addr.sun_path, sizeof addr.sun_path - 1);
    // bind is what creates the socket file in the folder. The case needs just this file, so
    // nothing listens on it.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string big = dir.write("08120112_syn.wmo", "");
    // One byte above the limit of 2^30 bytes, so the size alone has to refuse it. The list below
    // does the same at 64 x 2^20 + 1 bytes.
    fs::resize_file(big, (std::uintmax_t{1} << 30) + 1); // sparse: no disk space
    const std::string bigList = dir.write("big.csv", "");
    fs::resize_file(bigList, (std::uintmax_t{64} << 20) + 1);
    const std::string emptyCode = dir.write("countries.csv", "Deutschland,DL,x\r\n# c\r\nNirgendwo,,x\r\n");
    const std::string emptyName = dir.write("countries2.csv", "Deutschland,DL,x\r\n,FR,x\r\n");

    struct Case {
        const char* why;
        Args args;
        // Each of these parts must occur in standard error, in whatever order.
        std::vector<std::string> mentioned;
    };
    // In the folder case a single run has to name all three bad files, so it may not stop at the
    // first one.
    const std::vector<Case> cases = {
        {"a FIFO without a writer must not block", {fifo}, {fifo, "pipe"}},
        {"an endless device must not fill the memory", {zero}, {zero, "device"}},
        {"a folder: its FIFO, device and file above 1 GB are named, none is read",
         {dir.path().string()},
         {fifo, "pipe", zero, "device", big, "at most 1 GB"}},
        {"a bulletin file above 1 GB", {big}, {big, "at most 1 GB"}},
        {"a station list that is a FIFO", {"--stations", fifo, kHostileBulletin}, {fifo, "pipe"}},
        {"a station list that is a socket", {"--stations", socketPath, kHostileBulletin}, {socketPath, "socket"}},
        {"a station list above 64 MB", {"--stations", bigList, kHostileBulletin}, {bigList, "at most 64 MB"}},
        {"a country list that is a device", {"--countries", "/dev/zero", kHostileBulletin}, {"/dev/zero", "device"}},
        {"a country line with an empty code", {"--countries", emptyCode, kHostileBulletin}, {"countries.csv, line 3", "code is empty"}},
        {"a country line with an empty name", {"--countries", emptyName, kHostileBulletin}, {"countries2.csv, line 2", "name is empty"}},
#ifdef BRISOWELL_MAP_OUTPUT
        {"a map picture into a folder", {"--map", dir.path().string(), kHostileBulletin}, {dir.path().string(), "folder"}},
        {"a map picture into a missing folder",
         {"--map", dir / "missing/map.png", kHostileBulletin},
         {dir / "missing/map.png"}},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + Join(c.args));
        // Taken anew before each run, so a change is reported with the case that caused it. It
        // also shows a file left behind, such as a half-written picture.
        const auto before = Snapshot(dir.path());
        // The words looked for are those of the English messages.
        Args args{"--lang", "en"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        for (const std::string& part : c.mentioned)
            EXPECT_NE(run.err.find(part), std::string::npos) << "stderr: " << run.err;
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
    ::close(sock);
}

// Small outputs can sit in a buffer until it is flushed, so a failed write may show up only at the
// very end. The exit code has to reflect that as well.
TEST(DecodeToolHostileInput, AFullDiskIsAnErrorNotAnEmptySuccess)
{
    struct Case {
        const char* why;
        Args args;
    };
    const std::vector<Case> cases = {
        {"tsv", {"--region", kHostileBulletin}},
        {"csv", {"--format", "csv", "--region", kHostileBulletin}},
        {"json", {"--format", "json", "--region", kHostileBulletin}},
        {"usage text", {"--help"}},
    };
    // The fault and the system's reason both in the language asked for.
    struct Language {
        const char* code;
        const char* fault;
        const char* reason;
    };
    const Language languages[] = {
        {"de", "Die Ausgabe lässt sich nicht schreiben", "Kein Platz mehr auf dem Datenträger"},
        {"en", "Cannot write the output", "No space left on device"},
    };
    for (const Case& c : cases) {
        for (const Language& l : languages) {
            SCOPED_TRACE(std::string(c.why) + ", " + l.code);
            Args args{"--lang", l.code};
            args.insert(args.end(), c.args.begin(), c.args.end());
            // The last argument names where standard output goes. Each write to /dev/full fails
            // with "no space left on device", as on a disk that is full.
            const ToolRun run = RunTool(args, false, "/dev/full");
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find(l.fault), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(l.reason), std::string::npos) << run.err;
        }
    }
#ifdef BRISOWELL_MAP_OUTPUT
    const Folder dir;
    const std::string map = dir.write("map.png", "the earlier picture");
    // The map picture goes to a device in place and is checked to its close.
    const ToolRun full = RunTool({"--map", "/dev/full", "--region", kHostileBulletin});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
    // The device must still be a device: replacing it by a finished file, as can be done for an
    // ordinary target, would have destroyed it.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // A picture that cannot be written keeps the earlier file whole.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool canStillWrite = ::access(dir.path().c_str(), W_OK) == 0; // root may
    const ToolRun refused = RunTool({"--map", map, "--region", kHostileBulletin});
    // Given back before the checks, so that whatever they find, the destructor can empty the
    // folder.
    fs::permissions(dir.path(), fs::perms::owner_all);
    // Where the permissions do not bind, as for root, the picture may be written, so a refusal is
    // expected only when access said no.
    if (!canStillWrite) {
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find(map), std::string::npos) << refused.err;
    }
    std::ifstream in(map, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With a folder that stayed writable the content is compared with itself and passes; otherwise
    // the old text must be there in full.
    EXPECT_EQ(kept, canStillWrite ? kept : "the earlier picture");
#endif
}

TEST(DecodeToolHostileInput, NoControlCharacterReachesTheTerminal)
{
    // In the list below the literal is split after \x81 because the "a" of "ans" is a hexadecimal
    // digit and would be read as part of the escape.
    const Folder dir;
    // A tab, an escape sequence, a C1 control (0x9B, CSI in ISO 6429) and a vertical tab
    // in station names (a lone line feed would end a line of the list).
    const std::string stations = dir.write(
        "stations.csv", "10384,Tempel\thof\x1b[2J,5228N,01324E,48\r\n07249,Orl\x81" "ans\vBricy,4759N,00145E,123\r\n");
    struct Case {
        const char* format;
        std::vector<std::string> expected; // parts of the output
    };
    const std::vector<Case> cases = {
        {"tsv", {"Tempel hof [2J\t5.0\t", "Orl ans Bricy\t18.0\t"}},
        {"csv", {"Tempel hof [2J,5.0,", "Orl ans Bricy,18.0,"}},
        {"json", {"\"Tempel\\thof\\u001b[2J\"", "\"Orl\\u0081ans\\u000bBricy\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const ToolRun run = RunTool({"--format", c.format, "--region", "--stations", stations, kHostileBulletin});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        for (const std::string& part : c.expected)
            EXPECT_NE(run.out.find(part), std::string::npos) << run.out;
        for (unsigned char ch : run.out) {
            // Line ends and the tabs between columns are allowed, and so are bytes from 0x80 on,
            // which UTF-8 needs for other letters.
            const bool allowed = ch == '\t' || ch == '\n' || ch == '\r' || (ch >= 0x20 && ch != 0x7F);
            EXPECT_TRUE(allowed) << "control character " << int(ch);
        }
        // In UTF-8 the control characters U+0081 and U+009B are the pairs C2 81 and C2 9B. The
        // loop lets both bytes through, so the pairs are searched for here.
        EXPECT_EQ(run.out.find("\xC2\x81"), std::string::npos);
        EXPECT_EQ(run.out.find("\xC2\x9B"), std::string::npos);
        // The loop above accepts a carriage return because CSV records end in CR LF; lines of TSV
        // end in a line feed alone.
        if (std::string(c.format) == "tsv") {
            EXPECT_EQ(run.out.find('\r'), std::string::npos);
        }
    }
}
