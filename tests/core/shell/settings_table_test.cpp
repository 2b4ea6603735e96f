/*
 * These tests hold the settings table, the INI reader and writer, and the text checks to one
 * another. A typed text goes through StoreSettingText into a SettingsFromFile, through
 * SettingsWrite into a file in a TempFolder, and back through SettingsRead, where SettingText
 * turns it into text again for comparison. The first test takes the keys from the table itself, so
 * a key added there is covered without a change here as long as SampleText has a fitting text for
 * its kind. The others use fixed lines and texts to pin down what is kept, replaced or refused.
 */
#include "core/shell/settings_table.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace brisowell {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Every read here gets the same address, so two reads can't differ because of it.
const std::string kTableUrl = "http://archive.test";

// A text for the key that differs from its default and from every other key's text, so a
// key written under another's name or read into another's field shows.
std::string SampleText(const SettingDecl& decl, std::size_t n, const std::string& readableFile)
{
    const std::string number = std::to_string(n);
    switch (decl.kind) {
    case SettingKind::Text:
        return "Wert " + number + " für München"; // beyond ASCII: the file is Windows-1252
    case SettingKind::Path:
        return "/daten/Wetter ä/" + number;
    case SettingKind::FilePath:
        // A made-up path would be refused as NotAReadableFile, so this kind can't carry the number
        // and needs a file that exists.
        return readableFile;
    case SettingKind::ServerFolder:
        return "/archive/" + number + "/";
    case SettingKind::WebAddress:
        return "https://archive" + number + ".example:8443";
    case SettingKind::NamePattern:
        return "{YYYY}{MM}/" + number + "_{DD}{HH}.syn";
    case SettingKind::Switch:
        // With only two texts to choose from, the one opposite to the declared default is the one
        // that shows a change.
        return decl.defaultOn ? "0" : "1";
    case SettingKind::Number:
        // With min 0 and n 5 this gives 6. The sum must not pass the range's max, or storing the
        // sample fails: a key with a narrow range far down the table would need another rule.
        return std::to_string(decl.range.min + 1 + static_cast<std::int32_t>(n));
    case SettingKind::ProfileNumber:
        return std::to_string(1000 + n);
    case SettingKind::Coordinate:
        // A range reaching below zero gets a negative sample, so the sign is tested too: n 3 gives
        // -103, otherwise 103.
        return (decl.range.min < 0 ? "-" : "") + std::to_string(100 + n);
    }
    // Each case above returns, so only a kind without a case gets here.
    return {};
}

// Each key on its own: stored, written, read back. It comes back as stored, and every
// other key keeps the text it had.
TEST(SettingsTable, EveryKeyRoundTripsThroughWriteAndRead)
{
    TempFolder folder;
    const std::string path = folder / "brisowell.ini";
    const std::string caFile = folder / "own-ca.pem";
    WriteBytes(caFile, "-----BEGIN CERTIFICATE-----\n");

    // No settings file exists yet, so the base holds what a read yields without one.
    SettingsFromFile base = SettingsRead(path, "/opt/brisowell", kTableUrl);
    // The window's keys are written only once it has a place.
    base.settings.WindowWidth = 500;
    base.settings.WindowHeight = 400;
    // Texts are matched to keys by position, in the table's order.
    std::vector<std::string> baseTexts;
    for (const SettingDecl& decl : SettingsTable())
        baseTexts.push_back(SettingText(decl, base));

    const auto table = SettingsTable();
    for (std::size_t n = 0; n < table.size(); ++n) {
        const SettingDecl& decl = table[n];
        SCOPED_TRACE(std::string(decl.key));
        const std::string sample = SampleText(decl, n, caFile);
        // A sample equal to the base text would let the comparison below pass even if nothing had
        // been stored.
        ASSERT_NE(sample, baseTexts[n]);
        // A save carries over lines already in the file, so the last round's file must go first.
        // In the first round there is none, which remove accepts.
        std::filesystem::remove(path);
        SettingsFromFile values = base;
        ASSERT_EQ(StoreSettingText(decl, sample, values), SettingFault::None) << sample;
        // The file to open and the column widths lie beside settings, not in it, and must be
        // passed on their own for their keys to be written.
        SettingsWrite(path, values.settings, values.FileToOpen, values.TableColSize);
        // The raw bytes are searched because a name misspelt alike in writing and reading would
        // still come back correctly.
        EXPECT_NE(ReadBytes(path).find(std::string(decl.key) + "="), std::string::npos);

        const SettingsFromFile read = SettingsRead(path, "/opt/brisowell", kTableUrl);
        for (std::size_t other = 0; other < table.size(); ++other)
            EXPECT_EQ(SettingText(table[other], read), other == n ? sample : baseTexts[other]) << table[other].key;
    }
}

// Lines the program does not know stay where they are, and a number it cannot use is
// written back as it stood until a new value replaces it.
TEST(SettingsTable, BadNumberAndUnknownLinesAreKeptUntilReplaced)
{
    TempFolder folder;
    const std::string path = folder / "brisowell.ini";
    // One line of each sort: a comment, a number that can't be parsed, an unknown key in a known
    // section, and an unknown section.
    WriteBytes(path, "; mine\r\n[Remote]\r\nTimeout=soon\r\nMirror=second\r\n[Plugins]\r\nMap=1\r\n");
    SettingsFromFile s = SettingsRead(path, "/opt/brisowell", kTableUrl);
    const SettingDecl& timeout = *FindSetting("timeout"); // names match without letter case
    // The field falls back to the default while the text stays "soon"; the entry in
    // BadRemoteValues carries the range the number should have met.
    EXPECT_EQ(s.settings.Timeout, kDefaultTimeoutSeconds);
    EXPECT_EQ(SettingText(timeout, s), "soon");
    ASSERT_EQ(s.settings.BadRemoteValues.size(), 1u);
    EXPECT_EQ(s.settings.BadRemoteValues[0].min, kTimeoutRange.min);
    EXPECT_EQ(s.settings.BadRemoteValues[0].max, kTimeoutRange.max);

    SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
    std::string after = ReadBytes(path);
    // The first piece runs unbroken from the comment to Mirror, so it also proves their order.
    // [Plugins] is looked for separately, which leaves room for keys the save adds in between.
    for (const char* kept : {"; mine\r\n[Remote]\r\nTimeout=soon\r\nMirror=second\r\n", "[Plugins]\r\nMap=1\r\n"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << "\nin\n" << after;

    EXPECT_EQ(StoreSettingText(timeout, "45", s), SettingFault::None);
    EXPECT_TRUE(s.settings.BadRemoteValues.empty()); // a download may start again
    SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
    after = ReadBytes(path);
    // The new number stands on the old line, between the header and Mirror, rather than being
    // appended.
    EXPECT_NE(after.find("[Remote]\r\nTimeout=45\r\nMirror=second\r\n"), std::string::npos) << after;
    EXPECT_EQ(SettingsRead(path, "/opt/brisowell", kTableUrl).settings.Timeout, 45);
    // Mirror survives in the file but has no declaration, and an undeclared name gives a null
    // pointer.
    EXPECT_EQ(FindSetting("Mirror"), nullptr);
}

// What a text typed for a key must be to be stored.
TEST(SettingsTable, TextsAreCheckedAsTheirKeyIsDeclared)
{
    TempFolder folder;
    const std::string pem = folder / "own-ca.pem";
    WriteBytes(pem, "-----BEGIN CERTIFICATE-----\n");
    const std::string fifo = folder / "pipe.pem";
    // Opening a FIFO for reading normally blocks until a writer opens it, and none does here, so a
    // check that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // In UTF-8 each ä takes two bytes, so these 255 letters are 510 bytes: the limit counts
    // letters.
    std::string u255;
    for (int i = 0; i < 255; ++i)
        u255 += "ä";

    struct Case {
        const char* why;
        const char* key;
        std::string text;
        SettingFault fault;
    };
    // Limits are tried from both sides, such as Timeout 3600 and 3601. 4294967296 is 2^32, which
    // would turn into 0 if cut to 32 bits. The overlong CAFile path names no file either, yet must
    // give TooLong, so length is judged first.
    const Case cases[] = {
        {"in range", "Timeout", "3600", SettingFault::None},
        {"blanks around do not count", "Timeout", " 30 ", SettingFault::None},
        {"below the range", "Timeout", "0", SettingFault::NotANumber},
        {"above the range", "Timeout", "3601", SettingFault::NotANumber},
        {"a unit after the digits", "Timeout", "30s", SettingFault::NotANumber},
        {"a sign", "MaxTime", "+60", SettingFault::NotANumber},
        {"no speed limit", "SpeedLimit", "0", SettingFault::None},
        {"a size below a kilobyte", "MaxSize", "1023", SettingFault::NotANumber},
        {"the largest size", "MaxSize", "1073741824", SettingFault::None},
        {"beyond 32 bits", "MaxSize", "4294967296", SettingFault::NotANumber},
        {"empty", "SpeedTime", "", SettingFault::NotANumber},
        {"http", "RemoteURL", "http://archive.example", SettingFault::None},
        {"https with a port", "RemoteURL", "https://archive.example:8443", SettingFault::None},
        {"another scheme", "RemoteURL", "ftp://archive.example", SettingFault::NotAnAddress},
        {"no scheme", "RemoteURL", "archive.example", SettingFault::NotAnAddress},
        {"no host", "RemoteURL", "http://", SettingFault::NotAnAddress},
        {"the folder would begin with //", "RemoteURL", "http://archive.example/", SettingFault::NotAnAddress},
        {"a blank in the host", "RemoteURL", "http://arch ive.example", SettingFault::NotAnAddress},
        {"a folder", "RemotePath", "/weather/syn/", SettingFault::None},
        {"the root", "RemotePath", "/", SettingFault::None},
        {"no / at the start", "RemotePath", "weather/", SettingFault::NotAServerFolder},
        {"no / at the end: the name would join the folder's", "RemotePath", "/weather",
         SettingFault::NotAServerFolder},
        {"a blank inside", "RemotePath", "/wea ther/", SettingFault::NotAServerFolder},
        {"the default pattern", "RemoteName", "{YY}{MM}{DD}{HH}_syn.wmo", SettingFault::None},
        {"a folder a month", "RemoteName", "{YYYY}{MM}/{DD}{HH}.bufr", SettingFault::None},
        {"no name", "RemoteName", "", SettingFault::NotAPattern},
        {"a query", "RemoteName", "get?{HH}", SettingFault::NotAPattern},
        {"climbing out of the folder", "RemoteName", "../{HH}.syn", SettingFault::NotAPattern},
        {"no certificate file", "CAFile", "", SettingFault::None},
        {"a readable file", "CAFile", pem, SettingFault::None},
        {"a missing file", "CAFile", folder / "missing.pem", SettingFault::NotAReadableFile},
        {"a folder", "CAFile", folder.path().string(), SettingFault::NotAReadableFile},
        {"a FIFO: refused without waiting for a writer", "CAFile", fifo, SettingFault::NotAReadableFile},
        {"longer than any path", "CAFile", "/" + std::string(4096, 'p'), SettingFault::TooLong},
        {"255 letters are kept", "ProxyServer", u255, SettingFault::None},
        {"the 256th letter would be cut", "ProxyServer", u255 + "x", SettingFault::TooLong},
        {"a switch", "UseProxy", "1", SettingFault::None},
        {"a switch takes only 1 and 0", "UseProxy", "yes", SettingFault::NotASwitch},
    };
    for (const Case& c : cases) {
        // The cut keeps the path of 4097 characters from flooding the trace.
        SCOPED_TRACE(std::string(c.why) + ": " + c.key + "=" + c.text.substr(0, 60));
        const SettingDecl* decl = FindSetting(c.key);
        ASSERT_NE(decl, nullptr);
        EXPECT_EQ(CheckSettingText(*decl, c.text), c.fault);
        // A text refused leaves the values as they were.
        SettingsFromFile values{};
        // Values unlike the empty ones make an overwrite by a refused CAFile or Timeout text
        // visible.
        values.settings.CAFile = "before";
        values.settings.Timeout = 7;
        const SettingsFromFile before = values;
        if (c.fault != SettingFault::None) {
            EXPECT_EQ(StoreSettingText(*decl, c.text, values), c.fault);
            EXPECT_EQ(SettingText(*decl, values), SettingText(*decl, before));
        }
    }
}

} // namespace
} // namespace brisowell
