/*
 * Checks a settings file made of sections with key=value lines: how values are found, how one line
 * is changed while the other bytes stay, and how the result replaces the file on disk. Reading and
 * changing happen in memory, from FromBytes through WriteString to Bytes; the disk comes in only
 * with Load, Save and ReplaceFileContents. Callers pass and get UTF-8, while the file keeps
 * Windows-1252 until a text does not fit into it. The disk tests work in a temporary folder and
 * compare its list of names, so a leftover helper file shows up. A writer function handed to
 * ReplaceFileContents plays the full disk and the short write.
 */
#include "core/shell/profile_file.h"

#include "core/common/error.h"
#include "core/common/windows1252.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace brisowell {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

struct ReadCase {
    const char* name;
    std::string file; // bytes on disk
    const char* section;
    const char* key;
    std::string expected; // UTF-8; "<default>" when the default must come back
};

TEST(ProfileFileRead, FindsValuesAsTheProfileFunctionsDo)
{
    const std::string u300(300, 'u');
    // One byte a letter in the file, two bytes in the value that is read. The lambda is called at
    // once so that the string can be const.
    const std::string eszett300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i)
            s += "\xDF"; // Windows-1252 "ß"
        return s;
    }();
    // 255 letters are 510 bytes in UTF-8. A limit applied to bytes would stop after 127 letters
    // and half of the next one.
    const std::string eszett255 = [] {
        std::string s;
        for (int i = 0; i < 255; ++i)
            s += "\xC3\x9F";
        return s;
    }();

    // Blanks are trimmed before the quotes are dropped, which is why the blank in "a b " survives.
    // Only the first equals sign separates, only a matching pair of quotes is removed, and a
    // byte-order mark decides that the rest is read as UTF-8.
    const ReadCase cases[] = {
        {"names ignore letter case", "[LOCAL]\r\nlocalpath=/data\r\n", "Local", "LocalPath", "/data"},
        {"blanks and tabs around name and value", " [ Local ] \n \t LocalPath \t=  /my data \t\n", "Local", "LocalPath",
         "/my data"},
        {"value keeps later equals signs", "[R]\nRemoteURL=http://h/?a=b\n", "R", "RemoteURL", "http://h/?a=b"},
        {"empty value", "[L]\nFileToOpen=\n", "L", "FileToOpen", ""},
        {"first of duplicate keys", "[L]\nk=first\nk=second\n", "L", "k", "first"},
        {"first of duplicate sections", "[L]\nk=first\n[L]\nk=second\n", "L", "k", "first"},
        {"key only in another section", "[A]\nk=1\n[B]\nother=2\n", "B", "k", "<default>"},
        {"section name is not a prefix match", "[Local2]\nk=1\n", "Local", "k", "<default>"},
        {"key name is not a prefix match", "[L]\nkey2=1\n", "L", "key", "<default>"},
        {"lines before the first section belong to none", "k=1\n[L]\n", "L", "k", "<default>"},
        {"semicolon comment", "[L]\n;k=1\n", "L", "k", "<default>"},
        {"hash comment", "[L]\n  # k=1\n", "L", "k", "<default>"},
        {"matching quotes dropped", "[L]\nk= \"a b \" \n", "L", "k", "a b "},
        {"single quotes dropped", "[L]\nk='x'\n", "L", "k", "x"},
        {"unmatched quote kept", "[L]\nk=\"x\n", "L", "k", "\"x"},
        {"last line without line end", "[L]\nk=v", "L", "k", "v"},
        {"LF-only and CR-LF lines mixed", "[L]\na=1\r\nk=v\n", "L", "k", "v"},
        {"Windows-1252 letters become UTF-8", "[L]\nk=M\xFCnchen \x80\n", "L", "k", "M\xC3\xBCnchen \xE2\x82\xAC"},
        {"UTF-8 file with byte-order mark", "\xEF\xBB\xBF[L]\nk=\xD0\x98\n", "L", "k", "\xD0\x98"},
        {"cut after 255 characters", "[L]\nk=" + u300 + "\n", "L", "k", u300.substr(0, 255)},
        {"cut counts characters, not UTF-8 bytes", "[L]\nk=" + eszett300 + "\n", "L", "k", eszett255},
    };
    for (const ReadCase& c : cases) {
        const ProfileFile file = ProfileFile::FromBytes(c.file);
        // A key with an empty value is found and gives an empty string; the default comes back
        // only when the key is missing. The marker keeps these two results apart in the table.
        const std::string expected = c.expected == "<default>" ? "DEFAULT" : c.expected;
        EXPECT_EQ(file.GetString(c.section, c.key, "DEFAULT"), expected) << c.name;
    }
}

TEST(ProfileFileRead, DefaultIsCutLikeAValue)
{
    EXPECT_EQ(ProfileFile{}.GetString("L", "k", std::string(300, 'd')), std::string(255, 'd'));
}

TEST(ProfileFileRead, IntegersAreTheLeadingDecimalDigits)
{
    // Reading stops at the first character that is no digit, so 12abc gives 12, and a sign in
    // front leaves no digits and gives 0. Too large a number stops at INT_MAX instead of wrapping.
    // An empty value gives the default 7, as a missing key does, although GetString returns it as
    // empty.
    const struct {
        const char* value;
        std::int32_t expected;
    } cases[] = {
        {"2000", 2000}, {"0996", 996}, {"12abc", 12},         {"abc", 0},
        {"-5", 0},      {"+5", 0},     {"  42  ", 42},        {"1.5", 1},
        {"", 7},        {"2147483647", INT_MAX}, {"99999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        const ProfileFile file = ProfileFile::FromBytes(std::string("[A]\nw=") + c.value + "\n");
        EXPECT_EQ(file.GetInt("a", "W", 7), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(ProfileFile::FromBytes("[A]\n").GetInt("A", "w", 7), 7);
}

// Holds the whole file before and after, so a change to any other line, blank or line end fails
// the case.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(ProfileFileWrite, ChangesOnlyTheKeysLine)
{
    // A new line takes over the line ends the file already uses, and CR LF if the file is empty.
    // CR and LF inside a value each become a blank, as a line break would otherwise start a line
    // of its own. Since reading trims blanks and drops one pair of quotes, a value that has either
    // at its ends is written inside an extra pair.
    const WriteCase cases[] = {
        {"replaced in place, other lines and CR LF kept",
         "; settings\r\n[Local]\r\nLocalPath=/old\r\nUnknown=x\r\n\r\n[Other]\r\nLocalPath=/keep\r\n", "Local",
         "LocalPath", "/new",
         "; settings\r\n[Local]\r\nLocalPath=/new\r\nUnknown=x\r\n\r\n[Other]\r\nLocalPath=/keep\r\n"},
        {"the line keeps its spelling of the key and its spacing", "[local]\nLOCALPATH = /old  \n", "Local",
         "LocalPath", "/new", "[local]\nLOCALPATH = /new\n"},
        {"first of duplicate sections and keys", "[L]\nk=1\nk=2\n[L]\nk=3\n", "L", "k", "9",
         "[L]\nk=9\nk=2\n[L]\nk=3\n"},
        {"missing key goes after the section's last line, before blank lines",
         "[A]\r\nk=1\r\n; end of A\r\n\r\n[B]\r\nm=2\r\n", "A", "n", "3",
         "[A]\r\nk=1\r\n; end of A\r\nn=3\r\n\r\n[B]\r\nm=2\r\n"},
        {"missing key in a section with only its header", "[A]\r\n[B]\r\n", "A", "n", "3", "[A]\r\nn=3\r\n[B]\r\n"},
        {"missing key after a last line without line end", "[A]\nk=1", "A", "n", "3", "[A]\nk=1\nn=3\n"},
        {"missing section at the end of the file, in the file's LF style", "[A]\nk=1\n", "B", "n", "3",
         "[A]\nk=1\n\n[B]\nn=3\n"},
        {"missing section after a last line without line end", "[A]\r\nk=1", "B", "n", "3",
         "[A]\r\nk=1\r\n\r\n[B]\r\nn=3\r\n"},
        {"section name is not a prefix match", "[Local2]\r\nk=1\r\n", "Local", "k", "2",
         "[Local2]\r\nk=1\r\n\r\n[Local]\r\nk=2\r\n"},
        {"empty file gets CR LF lines", "", "B", "n", "3", "[B]\r\nn=3\r\n"},
        {"line breaks in a value cannot split its line", "[A]\nk=1\n", "A", "k", "a\r\nb", "[A]\nk=a  b\n"},
        {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
        {"value in quotes gets another pair", "[A]\nk=1\n", "A", "k", "\"x\"", "[A]\nk=\"\"x\"\"\n"},
        {"surrounding blanks kept inside quotes", "[A]\nk=1\n", "A", "k", " x\t", "[A]\nk=\" x\t\"\n"},
    };
    for (const WriteCase& c : cases) {
        ProfileFile file = ProfileFile::FromBytes(c.before);
        file.WriteString(c.section, c.key, c.value);
        EXPECT_EQ(file.Bytes(), c.after) << c.name;
    }
}

TEST(ProfileFileWrite, ValuesReadBackAsWritten)
{
    // The last value is 253 letters and two quotes, exactly the 255 characters that are kept. On
    // disk it has a further pair around it, so that pair must be gone before the cut is made.
    const std::string values[] = {
        "plain", "\"quoted\"", "'single'", "\"", "\"\"", "''", "\"open", "close'", "'mixed\"", "a \"b\" c",
        " lead", "trail ", "\ttab\t", "\" \"", "\"" + std::string(253, 'q') + "\"",
    };
    for (const std::string& value : values) {
        ProfileFile file = ProfileFile::FromBytes("[A]\r\nk=old\r\n");
        file.WriteString("A", "k", value);
        // Parses the bytes again instead of asking the object that was written to, so the value
        // has to survive the way through the file format.
        EXPECT_EQ(ProfileFile::FromBytes(file.Bytes()).GetString("A", "k", "DEFAULT"), value) << value;
    }
}

TEST(ProfileFileWrite, KeepsTheCodePageUnlessATextNeedsMore)
{
    // Untouched bytes survive, including those Windows-1252 leaves undefined.
    ProfileFile file = ProfileFile::FromBytes("[A]\r\nodd=\x81\x8D\x9D\xFF\r\n");
    // The new value comes in as UTF-8 and is stored as the single byte 0xFC, because the letter
    // has a place in Windows-1252.
    file.WriteString("A", "LocalPath", "/home/j\xC3\xBCrgen");
    EXPECT_EQ(file.Bytes(), "[A]\r\nodd=\x81\x8D\x9D\xFF\r\nLocalPath=/home/j\xFCrgen\r\n");

    // A Cyrillic folder name has no Windows-1252 form: the file turns UTF-8 rather than lose it.
    file.WriteString("A", "LocalPath", "/home/\xD0\x98");
    const std::string bytes = file.Bytes();
    // The bytes without a letter in Windows-1252 become the code points of the same number, 0x81
    // turning into C2 81, so none of them is lost or replaced. The byte-order mark is what makes
    // the next reading take the file as UTF-8.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF[A]\r\nodd=\xC2\x81\xC2\x8D\xC2\x9D\xC3\xBF\r\nLocalPath=/home/\xD0\x98\r\n");
    const ProfileFile reread = ProfileFile::FromBytes(bytes);
    EXPECT_EQ(reread.GetString("A", "LocalPath", ""), "/home/\xD0\x98");
    EXPECT_EQ(reread.GetString("A", "odd", ""), "\xC2\x81\xC2\x8D\xC2\x9D\xC3\xBF");
}

TEST(ProfileFileWrite, ALargeFileTurnsUtf8WithTheSameBytesAsASmallOne)
{
    // Above a megabyte the UTF-8 form is made through a temporary file, in pieces of a
    // megabyte: letters of every kind around the piece ends come out as the small way makes them.
    std::string body;
    // Repeats the 224 values from 0x20 to 0xFF, which leaves out CR and LF and so keeps the body
    // one single line. A megabyte is no multiple of 224, leaving a remainder of 32, so each piece
    // ends at another point of the cycle.
    for (int i = 0; body.size() < (std::size_t{3} << 20) + 7; ++i)
        body += static_cast<char>(0x20 + i % 224); // ASCII and every byte above 127
    const std::string bytes = "[A]\r\nodd=" + body + "\r\n";
    ProfileFile large = ProfileFile::FromBytes(bytes);
    large.WriteString("A", "LocalPath", "/home/\xD0\x98");
    // The body is converted here in one go, so a letter lost, doubled or split where two pieces
    // meet makes the comparison fail.
    const std::string expected = "\xEF\xBB\xBF[A]\r\nodd=" + utf8FromWindows1252(body) + "\r\nLocalPath=/home/\xD0\x98\r\n";
    EXPECT_TRUE(large.Bytes() == expected); // not EXPECT_EQ: a failure would print megabytes
    EXPECT_EQ(ProfileFile::FromBytes(large.Bytes()).GetString("A", "LocalPath", ""), "/home/\xD0\x98");
}

// The text stays in the file's encoding: a file of accented letters is held at its own size
// and written back byte for byte, names with accents match, and a value read is cut before
// it is converted.
TEST(ProfileFileWrite, AccentedFileKeepsItsBytes)
{
    // 1000 letters, well above the limit of 255, so that GetString and GetPath give different
    // results for the same line.
    const std::string accents(1000, '\xE9');
    ProfileFile file = ProfileFile::FromBytes("[\xC4rger]\r\n\xF6l=" + accents + "\r\n" + accents + "\r\n");
    // As for every name, only ASCII letters match in either case: \xD6 is not \xF6.
    EXPECT_EQ(file.GetString("\xC3\x84RGER", "\xC3\xB6L", ""), utf8FromWindows1252(accents.substr(0, 255)));
    EXPECT_EQ(file.GetString("\xC3\x84rger", "\xC3\x96l", "none"), "none");
    // A path is returned at its full length; cut short, it would name another file.
    EXPECT_EQ(file.GetPath("\xC3\x84rger", "\xC3\xB6l", "none"), utf8FromWindows1252(accents));
    EXPECT_EQ(file.GetString("\xC3\x84rger", "\xD0\x98", "none"), "none"); // no Windows-1252 form: no such key
    file.WriteString("\xC3\x84rger", "\xC3\xB6l", "\xC3\xA9\xC3\xA9");
    file.WriteString("Local", "Language", "de");
    // The second line of accents has no equals sign and belongs to no key, yet it stays where it
    // was. The new section follows after a blank line.
    EXPECT_EQ(file.Bytes(), "[\xC4rger]\r\n\xF6l=\xE9\xE9\r\n" + accents + "\r\n\r\n[Local]\r\nLanguage=de\r\n");
}

TEST(ProfileFileLoad, MissingFileIsEmptyUnreadableOneIsAnError)
{
    TempFolder folder;
    EXPECT_EQ(ProfileFile::Load(folder / "none.ini").Bytes(), "");
    // A folder in the file's place cannot be read by any user, whereas a file without read
    // permission would still open for root.
    std::filesystem::create_directory(folder / "dir.ini");
    EXPECT_THROW(ProfileFile::Load(folder / "dir.ini"), CoreError);
}

TEST(ProfileFileSave, WritesAndReadsBackTheBytes)
{
    TempFolder folder;
    const std::string path = folder / "b.ini";
    ProfileFile file = ProfileFile::FromBytes("[A]\r\nk=\xE4\r\n");
    file.WriteString("B", "n", "1");
    file.Save(path);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nk=\xE4\r\n\r\n[B]\r\nn=1\r\n");
    // Section and key are asked for in the other letter case on purpose, and the single byte 0xE4
    // comes back as two bytes of UTF-8.
    EXPECT_EQ(ProfileFile::Load(path).GetString("a", "K", ""), "\xC3\xA4");
    // Only the target may be left in the folder, no helper file from the saving.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"b.ini"});
}

// Gives each test a folder of its own with an existing settings file in it. The order of the
// members matters: path is built from folder, and members are initialised in the order they are
// declared.
class ReplaceFileContentsTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder / "brisowell.ini";
    const std::string old = "[Local]\r\nLocalPath=/old\r\n";
    void SetUp() override { WriteBytes(path, old); }
};

TEST_F(ReplaceFileContentsTest, DiskFullPartWayLeavesTheOldFile)
{
    const std::string content(100000, 'x');
    std::size_t written = 0;
    // Behaves like write() on a disk that fills up: it takes up to 1000 bytes a call and then
    // fails with -1 and errno set. The count stands at 4000 after four calls, so a fifth still
    // succeeds, and the sixth fails with 5000 of the 100000 bytes written.
    const FileWriter fillsUp = [&](int fd, const char* data, std::size_t size) -> long {
        if (written >= 4096) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min<std::size_t>(size, 1000);
        written += n;
        return static_cast<long>(::write(fd, data, n));
    };
    try {
        ReplaceFileContents(path, content, fillsUp);
        FAIL() << "no error";
    } catch (const CoreError& e) {
        // The message has to name the file the caller asked for, whatever file was being written
        // when the disk ran full.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // The old content must still be complete after the failure, and the part already written must
    // be gone from the folder.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"brisowell.ini"});
}

TEST_F(ReplaceFileContentsTest, ShortWritesAreContinued)
{
    const std::string content(10000, 'y');
    // write() may take fewer bytes than offered without this being an error. At 7 bytes a call the
    // content needs 1429 calls, the last one with 4 bytes, and each has to go on where the one
    // before stopped.
    const FileWriter dribbles = [](int fd, const char* data, std::size_t size) -> long {
        return static_cast<long>(::write(fd, data, std::min<std::size_t>(size, 7)));
    };
    ReplaceFileContents(path, content, dribbles);
    EXPECT_EQ(ReadBytes(path), content);
}

TEST_F(ReplaceFileContentsTest, TargetThatIsAFolderStaysAndNothingIsLeft)
{
    const std::string dir = folder / "dir.ini";
    std::filesystem::create_directory(dir);
    // A file inside shows whether the folder was emptied or replaced on the way to the error.
    WriteBytes(dir + "/inside", "keep");
    EXPECT_THROW(ReplaceFileContents(dir, "new"), CoreError);
    EXPECT_EQ(ReadBytes(dir + "/inside"), "keep");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"brisowell.ini", "dir.ini"}));
}

TEST_F(ReplaceFileContentsTest, MissingFolderIsAnError)
{
    EXPECT_THROW(ReplaceFileContents(folder / "no/such.ini", "new"), CoreError);
}

TEST_F(ReplaceFileContentsTest, KeepsPermissionsAndSymbolicLinks)
{
    // Set by hand, because the mode of the file made in SetUp depends on the umask of whoever runs
    // the test.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string link = folder / "link.ini";
    std::filesystem::create_symlink(path, link);

    ReplaceFileContents(link, "new");

    // is_symlink looks at the link itself. Had the new file been put in the link's place, the link
    // would be gone and the file it points to would still hold the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask leaves the permission bits along with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
} // namespace brisowell
