/*
 * Reads and writes real settings files in a temporary folder and compares both the values in
 * memory and the exact bytes on disk. Most tests put a hand-made file in place, read it, write the
 * values back and look at what changed, since a write merges into the existing file instead of
 * starting a new one. Others pass SettingsWrite a writer function of their own to record or fail
 * the output. Text is UTF-8 in memory and Windows-1252 in the file, so expected strings differ
 * between the two sides.
 */
#include "core/shell/settings.h"

#include "core/common/error.h"
#include "core/common/windows1252.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace brisowell {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Handed to SettingsRead as the default address; it ends up in RemoteURL when the file names none.
const std::string kUrl = "http://archive.test";

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// no settings file in it.
class SettingsFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const std::string path = folder / "brisowell.ini";

    // The program folder matters only for the default of LocalPath, which is its subfolder daten.
    // A LocalPath in the file takes precedence.
    SettingsFromFile Read(const std::string& programFolder = "/opt/brisowell")
    {
        return SettingsRead(path, programFolder, kUrl);
    }
    // A read followed by a write of what was read, as start-up does.
    SettingsFromFile ReadAndWriteBack(const std::string& programFolder = "/opt/brisowell")
    {
        // The caller gets the values as they were read, before the write, and can then inspect the
        // file for what the write made of them.
        SettingsFromFile s = Read(programFolder);
        SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
        return s;
    }
};

// Covers the first start: every default in memory, then the complete file that writing those
// defaults creates. A key added to the table, moved or given another default changes the expected
// text below.
TEST_F(SettingsFileTest, NoFileGivesTheDefaultsAndStartUpCreatesItInKeyOrder)
{
    const SettingsFromFile s = Read();
    EXPECT_EQ(s.settings.LocalPath, "/opt/brisowell/daten");
    EXPECT_EQ(s.settings.RemoteURL, kUrl);
    EXPECT_EQ(s.settings.RemotePath, "/weather/data1/surface/syn/");
    EXPECT_EQ(s.settings.Language, "de");
    EXPECT_FALSE(s.settings.UseProxy);
    EXPECT_EQ(s.settings.ProxyServer, "0.0.0.0");
    EXPECT_EQ(s.settings.ProxyPort, 0);
    EXPECT_TRUE(s.settings.FileToOpenFlag);
    EXPECT_EQ(s.settings.RemoteName, "{YY}{MM}{DD}{HH}_syn.wmo");
    EXPECT_EQ(s.settings.CAFile, "");
    EXPECT_EQ(s.settings.Timeout, 30);
    // This product is 67108864, the number that the expected file shows for MaxSize.
    EXPECT_EQ(s.settings.MaxSize, 64 * 1024 * 1024);
    EXPECT_TRUE(s.settings.MapDeclutter); // a dense map is legible from the first opening
    EXPECT_TRUE(s.settings.MapLegend);
    EXPECT_EQ(s.FileToOpen, "");
    // The twelve grid columns, then the optional ones (station number, country, latitude, longitude,
    // then the columns made from the values: precipitation ... sunshine, clouds, past weather, ground).
    EXPECT_EQ(s.TableColSize,
              (ColumnWidths{2000, 996, 2424, 2472, 792, 840, 1548, 996, 972, 960, 800, 816, 900, 1400, 800, 800, 1500,
                                         1500, 1300, 1300, 1300, 1300, 1200, 1200, 2200, 2200, 2200, 2200, 1800,
                                         1800, 2000, 1200}));
    EXPECT_EQ(s.settings.ColumnGroupShown, ColumnChoice{}); // optional columns off

    // All keys reach the disk in one replacement of the file.
    std::set<int> descriptors;
    std::string written;
    // Passes each block on to the system's write, so the file really is created, while keeping a
    // copy of the bytes and the descriptor they went to.
    const FileWriter recording = [&](int fd, const char* data, std::size_t size) -> long {
        descriptors.insert(fd);
        written.append(data, size);
        return static_cast<long>(::write(fd, data, size));
    };
    SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize, recording);

    // A blank line separates sections, but none follows the last. Keys with an empty value are
    // written too. The widths run on from TableColSize(11) to ColSizeStationNo, which is index 12
    // of TableColSize, and end with ColSizeGroundMinimum at index 31. The window keys are absent
    // because the window has no place yet.
    const std::string expected = "[Local]\r\n"
                                 "LocalPath=/opt/brisowell/daten\r\n"
                                 "Language=de\r\n"
                                 "FileToOpenFlag=1\r\n"
                                 "FileToOpen=\r\n"
                                 "Country=\r\n"
                                 "\r\n"
                                 "[Remote]\r\n"
                                 "RemoteURL=http://archive.test\r\n"
                                 "RemotePath=/weather/data1/surface/syn/\r\n"
                                 "UseProxy=0\r\n"
                                 "ProxyServer=0.0.0.0\r\n"
                                 "ProxyPort=0\r\n"
                                 "RemoteName={YY}{MM}{DD}{HH}_syn.wmo\r\n"
                                 "CAFile=\r\n"
                                 "Timeout=30\r\n"
                                 "MaxSize=67108864\r\n"
                                 "MaxTime=600\r\n"
                                 "SpeedLimit=1000\r\n"
                                 "SpeedTime=30\r\n"
                                 "\r\n"
                                 "[Appearance]\r\n"
                                 "TableColSize(0)=2000\r\n"
                                 "TableColSize(1)=996\r\n"
                                 "TableColSize(2)=2424\r\n"
                                 "TableColSize(3)=2472\r\n"
                                 "TableColSize(4)=792\r\n"
                                 "TableColSize(5)=840\r\n"
                                 "TableColSize(6)=1548\r\n"
                                 "TableColSize(7)=996\r\n"
                                 "TableColSize(8)=972\r\n"
                                 "TableColSize(9)=960\r\n"
                                 "TableColSize(10)=800\r\n"
                                 "TableColSize(11)=816\r\n"
                                 "ColSizeStationNo=900\r\n"
                                 "ColSizeCountry=1400\r\n"
                                 "ColSizeLatitude=800\r\n"
                                 "ColSizeLongitude=800\r\n"
                                 "ColSizePrecipitation1=1500\r\n"
                                 "ColSizePrecipitation3=1500\r\n"
                                 "ColSizePrecipitation24h=1300\r\n"
                                 "ColSizeMaxTemp=1300\r\n"
                                 "ColSizeMinTemp=1300\r\n"
                                 "ColSizeStationPressure=1300\r\n"
                                 "ColSizeSunshine24h=1200\r\n"
                                 "ColSizeSunshine1h=1200\r\n"
                                 "ColSizeCloudLow=2200\r\n"
                                 "ColSizeCloudMiddle=2200\r\n"
                                 "ColSizeCloudHigh=2200\r\n"
                                 "ColSizeCloudLayers=2200\r\n"
                                 "ColSizePastWeather1=1800\r\n"
                                 "ColSizePastWeather2=1800\r\n"
                                 "ColSizeGround=2000\r\n"
                                 "ColSizeGroundMinimum=1200\r\n"
                                 "MapDeclutter=1\r\n"
                                 "MapLegend=1\r\n"
                                 "ColumnStationNo=0\r\n"
                                 "ColumnCountry=0\r\n"
                                 "ColumnPosition=0\r\n"
                                 "ColumnPrecipitation=0\r\n"
                                 "ColumnExtremes=0\r\n"
                                 "ColumnPressure=0\r\n"
                                 "ColumnSunshine=0\r\n"
                                 "ColumnClouds=0\r\n"
                                 "ColumnPastWeather=0\r\n"
                                 "ColumnGround=0\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    // Together with the descriptor count this shows a single pass: a second save would append its
    // bytes here and double the text, even if the system handed out the same descriptor number
    // again.
    EXPECT_EQ(written, expected);
    EXPECT_EQ(descriptors.size(), 1u);
}

// Changed values must replace the text on their existing lines instead of adding a second line for
// the key, and a further read must return them.
TEST_F(SettingsFileTest, ValuesChangedDuringTheRunAreWrittenInPlace)
{
    // The port has a leading zero to show that it is read as a decimal number: 08080 gives 8080.
    WriteBytes(path, "[Local]\r\nLocalPath=/a\r\nFileToOpen=/a/07011812_syn.wmo\r\n[Remote]\r\nProxyPort=08080\r\n");
    SettingsFromFile s = Read();
    EXPECT_EQ(s.FileToOpen, "/a/07011812_syn.wmo");
    EXPECT_EQ(s.settings.ProxyPort, 8080);

    s.settings.LocalPath = "/b";
    s.settings.ProxyPort = 3128;
    s.TableColSize[11] = 1234;
    s.settings.MapDeclutter = false;
    s.settings.MapLegend = false;
    // The current file is passed separately from the settings. An empty one clears the value but
    // leaves the key in the file.
    SettingsWrite(path, s.settings, "", s.TableColSize);

    const SettingsFromFile again = Read();
    EXPECT_FALSE(again.settings.MapDeclutter);
    EXPECT_FALSE(again.settings.MapLegend);
    EXPECT_EQ(again.settings.LocalPath, "/b");
    EXPECT_EQ(again.settings.ProxyPort, 3128);
    EXPECT_EQ(again.FileToOpen, "");
    EXPECT_EQ(again.TableColSize[11], 1234);
    // Checks the order as well as the values: both lines are still at the top of [Local], with the
    // missing keys added after them.
    EXPECT_TRUE(ReadBytes(path).starts_with("[Local]\r\nLocalPath=/b\r\nFileToOpen=\r\n")) << ReadBytes(path);
}

// Lines the program has no setting for must come through a write unchanged and in place, with the
// missing keys fitted in around them.
TEST_F(SettingsFileTest, UnknownKeysSectionsAndCommentsSurvive)
{
    // TableColSize(12) looks like a known key but is not one: the numbered form ends at 11, and
    // column 12 is stored as ColSizeStationNo. The 555 must therefore stay a foreign line and not
    // become a width.
    const std::string foreign = "; written by hand\r\n"
                                "[Local]\r\n"
                                "Language=en\r\n"
                                "Theme=dark\r\n"
                                "\r\n"
                                "[Appearance]\r\n"
                                "TableColSize(12)=555\r\n"
                                "\r\n"
                                "[Plugins]\r\n"
                                "Map=1\r\n";
    WriteBytes(path, foreign);
    const SettingsFromFile s = ReadAndWriteBack();
    EXPECT_EQ(s.settings.Language, "en");

    const std::string after = ReadBytes(path);
    // The pieces also pin down where missing keys go: directly after the last filled line of their
    // section, so the blank line before [Plugins] stays where it was.
    for (const char* line : {"; written by hand\r\n[Local]\r\nLanguage=en\r\nTheme=dark\r\n",
                             "[Appearance]\r\nTableColSize(12)=555\r\nTableColSize(0)=2000\r\n",
                             "ColumnGround=0\r\n\r\n[Plugins]\r\nMap=1\r\n"})
        EXPECT_NE(after.find(line), std::string::npos) << line << "\nin\n" << after;
}

// Section and key names are matched without regard to case. If they were not, the write would add
// a second [Local] beside [local], and two lines would then compete for the same setting.
TEST_F(SettingsFileTest, NamesMatchWithoutLetterCase)
{
    // Uses bare LF line ends on purpose, so the added keys can be checked for following the style
    // of the file.
    WriteBytes(path, "[local]\nlocalpath=/data\n[REMOTE]\nUSEPROXY=1\nproxyport=81\n[appearance]\ntablecolsize(3)=77\n");
    const SettingsFromFile s = ReadAndWriteBack();
    EXPECT_EQ(s.settings.LocalPath, "/data");
    EXPECT_TRUE(s.settings.UseProxy);
    EXPECT_EQ(s.settings.ProxyPort, 81);
    EXPECT_EQ(s.TableColSize[3], 77);

    // No second section of the same name, the lines keep their spelling, the file its LF lines.
    const std::string after = ReadBytes(path);
    // The existing line keeps its lower-case spelling, while the added Language gets the spelling
    // of the table.
    EXPECT_TRUE(after.starts_with("[local]\nlocalpath=/data\nLanguage=de\n")) << after;
    EXPECT_EQ(after.find("[Local]"), std::string::npos) << after;
    EXPECT_EQ(after.find("[Remote]"), std::string::npos) << after;
    EXPECT_NE(after.find("tablecolsize(3)=77\n"), std::string::npos) << after;
    // Even one added line with CR LF would fail here.
    EXPECT_EQ(after.find('\r'), std::string::npos);
}

// Two treatments side by side: ordinary texts are cut at 255 characters, whereas paths keep their
// full length. The longPath used here has 602 characters, well past that cut but below the limit
// for paths.
TEST_F(SettingsFileTest, TextValuesAreCleanedAndCutButPathsKeepTheirLength)
{
    const std::string long300(300, 'p');
    const std::string longPath = "/" + long300 + "/" + long300;
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and the e of "en" is one.
    WriteBytes(path, "[Local]\r\nLocalPath=" + longPath + "\r\nFileToOpen=" + longPath + "/24011512_syn.wmo\r\n"
                     "Language=\t\x01" "en\x1f\r\n"
                     "[Remote]\r\nProxyServer=proxy\tname" + long300 + "\r\nRemotePath=/" + long300 + "/\r\n"
                     "CAFile=" + longPath + ".pem\r\n");
    const SettingsFromFile s = ReadAndWriteBack();
    // A cut path names another folder: the program would create it and write it back.
    EXPECT_EQ(s.settings.LocalPath, longPath);
    EXPECT_EQ(s.FileToOpen, longPath + "/24011512_syn.wmo");
    EXPECT_EQ(s.settings.RemotePath, "/" + long300 + "/");
    EXPECT_EQ(s.settings.CAFile, longPath + ".pem");
    // The other values keep the 255-character cut of the profile functions.
    EXPECT_EQ(s.settings.ProxyServer, ("proxy name" + long300).substr(0, 255));
    // The tab and the control characters around the value became blanks and were trimmed away.
    EXPECT_EQ(s.settings.Language, "en");
    const std::string after = ReadBytes(path);
    EXPECT_NE(after.find("LocalPath=" + longPath + "\r\n"), std::string::npos);
    EXPECT_NE(after.find("FileToOpen=" + longPath + "/24011512_syn.wmo\r\n"), std::string::npos);
}

// No path the system opens is longer than 4096 bytes; a longer value is read like a missing
// key instead of being held in memory (a 64 MB value of accented letters is 192 MB as UTF-8).
TEST_F(SettingsFileTest, PathLongerThanAnySystemPathGivesTheDefault)
{
    // The field kept says whether the value is expected back; otherwise both keys must give their
    // defaults.
    struct Case {
        const char* why;
        std::string value;
        bool kept;
    };
    // The byte E9 is é in Windows-1252 and takes two bytes in UTF-8. The limit applies to the
    // converted text: 4096 bytes in the file are kept when they are plain letters, but these
    // become 8192 and are refused.
    const std::string accented4096(4096, '\xE9');
    const std::vector<Case> cases = {
        {"4096 bytes, the longest kept", "/" + std::string(4095, 'p'), true},
        {"4097 bytes", "/" + std::string(4096, 'p'), false},
        {"2048 letters that are 4096 bytes in UTF-8", "/" + std::string(2047, '\xE9'), true},
        {"4096 letters that are 8192 bytes in UTF-8", accented4096, false},
        {"a megabyte", std::string(1 << 20, 'p'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The same value goes to two keys with different defaults, so a refusal shows as the data
        // folder for LocalPath and as an empty text for FileToOpen.
        WriteBytes(path, "[Local]\r\nLocalPath=" + c.value + "\r\nFileToOpen=" + c.value + "\r\n");
        const SettingsFromFile s = ReadAndWriteBack();
        // The file holds raw Windows-1252 bytes, so the expected value has to be converted before
        // it can be compared with what was read.
        const std::string read = utf8FromWindows1252(c.value);
        EXPECT_EQ(s.settings.LocalPath, c.kept ? read : DefaultLocalPath("/opt/brisowell"));
        EXPECT_EQ(s.FileToOpen, c.kept ? read : "");
    }
}

// Whether a group of columns shows and how wide its columns are is stored under separate keys, so
// a width has to survive while its group is switched off.
TEST_F(SettingsFileTest, OptionalColumnsAreRememberedWithTheirWidths)
{
    WriteBytes(path, "[Appearance]\r\nColumnCountry=1\r\nColumnPosition=yes\r\nColSizeCountry=2100\r\n"
                     "ColumnSunshine=1\r\nColSizeMaxTemp=1700\r\n");
    SettingsFromFile s = Read();
    // only "1" switches on
    EXPECT_EQ(s.settings.ColumnGroupShown, (ColumnChoice{false, true, false, false, false, false, true}));
    // Index 13 is ColSizeCountry and 19 is ColSizeMaxTemp, counted in the order in which the width
    // keys are written.
    EXPECT_EQ(s.TableColSize[13], 2100);
    EXPECT_EQ(s.TableColSize[19], 1700);
    EXPECT_EQ(s.TableColSize[20], 1300); // a value column not in the file: its default

    // Seven of the ten switches are given; the remaining three are false. Country goes from on to
    // off, and Position, whose text in the file was "yes", goes from off to on.
    s.settings.ColumnGroupShown = {true, false, true, true, false, true, false};
    s.TableColSize[12] = 1111;
    SettingsWrite(path, s.settings, "", s.TableColSize);
    const SettingsFromFile again = Read();
    EXPECT_EQ(again.settings.ColumnGroupShown, (ColumnChoice{true, false, true, true, false, true, false}));
    EXPECT_EQ(again.TableColSize[12], 1111);
    // Country is now hidden, yet its width of 2100 is still there for when it is shown again.
    EXPECT_EQ(again.TableColSize[13], 2100);
    EXPECT_EQ(again.TableColSize[19], 1700);
}

// Widths are read leniently, unlike the limits in [Remote]: digits at the start count and the rest
// is dropped, so 120px gives 120, where a Timeout of 30s would be refused.
TEST_F(SettingsFileTest, ColumnWidthsReadAsLeadingNumbers)
{
    WriteBytes(path, "[Appearance]\r\nTableColSize(3)=abc\r\nTableColSize(4)=120px\r\nTableColSize(5)=\r\n");
    const SettingsFromFile s = ReadAndWriteBack();
    EXPECT_EQ(s.TableColSize[3], 0); // hides the column
    EXPECT_EQ(s.TableColSize[4], 120);
    EXPECT_EQ(s.TableColSize[5], 840); // an empty value counts as missing
    EXPECT_EQ(s.TableColSize[2], 2424);
    // The unusable text is not kept: abc was read as 0, and 0 is what the write puts in its place.
    EXPECT_NE(ReadBytes(path).find("TableColSize(3)=0\r\n"), std::string::npos);
}

// A switch reads "1" and "0" as written; any other text (a hand-edited "yes", an empty
// value) reads as the switch's own rule says and is written back as it stood while the
// switch holds what it read as. Once the switch changes, "1" or "0" replaces it.
TEST_F(SettingsFileTest, UnusualSwitchTextReadsByItsRuleAndStaysUntilTheSwitchChanges)
{
    using Field = bool& (*)(Settings&);
    // One row holds a line of the file, the switch it belongs to, the state it must read as, and
    // the line expected after flipping the switch.
    struct Case {
        const char* why;
        std::string section, line;
        Field field;
        bool on;
        std::string changed; // the line once the switch is flipped
    };
    // Returns a reference, so the same function serves to read the switch and to flip it. Lambdas
    // without captures convert to this plain function pointer type, which lets one table reach
    // both named fields and an element of ColumnGroupShown.
    const Field proxy = [](Settings& s) -> bool& { return s.UseProxy; };
    const Field reopen = [](Settings& s) -> bool& { return s.FileToOpenFlag; };
    // Two rules are in play. The proxy, the reopening and the columns are on only for "1", so
    // "yes", "true", "01" and an empty value all read as off. The two map switches are off only
    // for "0", so "no" and an empty value read as on.
    const Case cases[] = {
        {"only 1 switches the proxy on", "Remote", "UseProxy=yes", proxy, false, "UseProxy=1"},
        {"only 1 reopens the last file", "Local", "FileToOpenFlag=true", reopen, false, "FileToOpenFlag=1"},
        {"an empty value is no 1", "Local", "FileToOpenFlag=", reopen, false, "FileToOpenFlag=1"},
        {"the map avoids overlaps unless 0", "Appearance", "MapDeclutter=no",
         [](Settings& s) -> bool& { return s.MapDeclutter; }, true, "MapDeclutter=0"},
        {"the legend shows unless 0", "Appearance", "MapLegend=", [](Settings& s) -> bool& { return s.MapLegend; },
         true, "MapLegend=0"},
        {"a column shows only with 1", "Appearance", "ColumnClouds=01",
         [](Settings& s) -> bool& { return s.ColumnGroupShown[7]; }, false, "ColumnClouds=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteBytes(path, "[" + c.section + "]\r\n" + c.line + "\r\n");
        SettingsFromFile s = ReadAndWriteBack();
        EXPECT_EQ(c.field(s.settings), c.on);
        // The switch has not changed since the read, so the odd text must still be there, not a
        // tidy 0 or 1.
        EXPECT_NE(ReadBytes(path).find(c.line + "\r\n"), std::string::npos) << ReadBytes(path);

        // Flipping from the state that was read forces a real change. UseProxy=yes read as off, so
        // it is switched on and the line becomes UseProxy=1.
        c.field(s.settings) = !c.on;
        SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
        EXPECT_NE(ReadBytes(path).find(c.changed + "\r\n"), std::string::npos) << ReadBytes(path);
        // A copy that is not const, because the accessor takes its Settings by modifiable
        // reference.
        Settings again = Read().settings;
        EXPECT_EQ(c.field(again), !c.on);
    }
}

// Paths are UTF-8 in memory but single-byte text in the file. If either conversion were skipped,
// the path read back would name another folder.
TEST_F(SettingsFileTest, NonAsciiFolderNamesSurviveAsWindows1252)
{
    // The default data folder in a program folder with an umlaut, and a current file.
    const SettingsFromFile s = Read("/home/j\xC3\xBCrgen/Brisowell");
    EXPECT_EQ(s.settings.LocalPath, "/home/j\xC3\xBCrgen/Brisowell/daten");
    // The three bytes E2 82 AC are the euro sign. Windows-1252 has it at 80, outside the range it
    // shares with Latin-1, so a plain Latin-1 conversion would fail on it.
    SettingsWrite(path, s.settings, "/home/j\xC3\xBCrgen/Wetter \xE2\x82\xAC/07011812_syn.wmo", s.TableColSize);

    const std::string bytes = ReadBytes(path);
    // The ü shrinks from the two bytes C3 BC to the single byte FC.
    EXPECT_NE(bytes.find("LocalPath=/home/j\xFCrgen/Brisowell/daten\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("FileToOpen=/home/j\xFCrgen/Wetter \x80/07011812_syn.wmo\r\n"), std::string::npos) << bytes;

    // Another program folder is given so that its default data folder would show up if the stored
    // path were not used.
    const SettingsFromFile again = ReadAndWriteBack("/elsewhere");
    EXPECT_EQ(again.settings.LocalPath, "/home/j\xC3\xBCrgen/Brisowell/daten");
    EXPECT_EQ(again.FileToOpen, "/home/j\xC3\xBCrgen/Wetter \xE2\x82\xAC/07011812_syn.wmo");
    // Writing back what was read changes no byte, so repeated starts cannot garble the names step
    // by step.
    EXPECT_EQ(ReadBytes(path), bytes);
}

// A save that fails halfway must cost nothing: the error reaches the caller, the old contents
// stay, and no temporary file is left in the folder.
TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFile)
{
    const std::string old = "[Local]\r\nLanguage=en\r\nTheme=dark\r\n";
    WriteBytes(path, old);
    const SettingsFromFile s = Read();
    // Fails the way the system's write does on a full disk, with errno set and -1 returned,
    // without needing such a disk.
    const FileWriter diskFull = [](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    };
    EXPECT_THROW(SettingsWrite(path, s.settings, "", s.TableColSize, diskFull), CoreError);
    EXPECT_EQ(ReadBytes(path), old);
    // The settings file must be the only entry left, which shows that the temporary file was
    // removed after the failure.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"brisowell.ini"});
}

// Reading and writing treat an unusable path differently: the read falls back on the defaults so
// the program can start, while the write reports the failure.
TEST_F(SettingsFileTest, UnreadableFileGivesDefaultsAndIsNotOverwritten)
{
    // A folder in place of the file works for any user, whereas removed permissions would not stop
    // a test run as root.
    std::filesystem::create_directory(path);
    const SettingsFromFile s = Read();
    EXPECT_EQ(s.settings.Language, "de");
    EXPECT_THROW(SettingsWrite(path, s.settings, "", s.TableColSize), CoreError);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Characters below 32 turn into blanks, and blanks at either end are then dropped. Inside the text
// a tab therefore leaves a blank, while at the ends it vanishes, and a text made up of nothing
// else becomes empty.
TEST(CleanProfileText, BlanksControlCharactersAndTrims)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  a b  ", "a b"},
        {"a\tb", "a b"},
        {"\x01\x1f" "x\r\n", "x"},
        {"\x7f" "x", "\x7f" "x"},                       // DEL is not below 32
        {"M\xC3\xBCnchen\t\xE2\x82\xAC", "M\xC3\xBCnchen \xE2\x82\xAC"}, // UTF-8 bytes are not controls
        {"\t \x02", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanProfileText(c.in), c.out) << '"' << c.in << '"';
}

// The settings file takes the executable's path with its extension, if there is one, replaced by
// .ini.
TEST(SettingsFilePath, BesideTheExecutableNamedLikeIt)
{
    EXPECT_EQ(SettingsFilePath("/opt/brisowell/bin/brisowell"), "/opt/brisowell/bin/brisowell.ini");
    EXPECT_EQ(SettingsFilePath("/opt/brisowell/bin/brisowell.exe"), "/opt/brisowell/bin/brisowell.ini");
    // A dot in a folder name does not start an extension. Cutting at the last dot of the whole
    // path would give /opt/v2.ini.
    EXPECT_EQ(SettingsFilePath("/opt/v2.0/brisowell"), "/opt/v2.0/brisowell.ini");
}


// The download keys of an archive that differs from the default: read as written. A limit
// that is not a whole number within its range is named as bad (a download then refuses to
// start), the default stands in for it, and writing keeps its text.
TEST_F(SettingsFileTest, DownloadKeysOfSectionRemote)
{
    // The fields hold what must be in effect after reading, so a row with bad limits expects the
    // defaults there and lists the refused texts in bad.
    struct Case {
        const char* why;
        const char* lines;
        const char* name;
        const char* caFile;
        std::int32_t timeout;
        std::int32_t maxSize;
        std::vector<std::string> bad = {}; // "Key=value" of the values that cannot be used
    };
    // Both ends of the ranges are covered: MaxSize takes 1024 and refuses 1023, and MaxTime
    // refuses 86401. For MaxTime and SpeedTime a refusal shows only in the bad list, since their
    // fields are not compared.
    const Case cases[] = {
        {"an archive of its own", "RemoteName={YY}{MM}{DD}{HH}.syn\r\nCAFile=/etc/ssl/own-ca.pem\r\n"
                                  "Timeout=5\r\nMaxSize=1000000\r\nMaxTime=60\r\nSpeedLimit=0\r\n",
         "{YY}{MM}{DD}{HH}.syn", "/etc/ssl/own-ca.pem", 5, 1000000},
        {"an older file without the keys", "", "{YY}{MM}{DD}{HH}_syn.wmo", "", 30, 67108864},
        {"the range ends", "Timeout=3600\r\nMaxSize=1024\r\nSpeedTime=1\r\n", "{YY}{MM}{DD}{HH}_syn.wmo", "",
         3600, 1024},
        {"zero and negative limits", "Timeout=0\r\nMaxSize=-5\r\n", "{YY}{MM}{DD}{HH}_syn.wmo", "", 30, 67108864,
         {"Timeout=0", "MaxSize=-5"}},
        {"no number", "Timeout=soon\r\nMaxSize=big\r\n", "{YY}{MM}{DD}{HH}_syn.wmo", "", 30, 67108864,
         {"Timeout=soon", "MaxSize=big"}},
        {"exponents are no whole numbers", "Timeout=1e12\r\nMaxSize=1e3\r\n", "{YY}{MM}{DD}{HH}_syn.wmo", "", 30,
         67108864, {"Timeout=1e12", "MaxSize=1e3"}},
        {"beyond the range, and beyond 32 bits", "Timeout=2147484\r\nMaxSize=4294967296\r\nMaxTime=86401\r\n",
         "{YY}{MM}{DD}{HH}_syn.wmo", "", 30, 67108864, {"Timeout=2147484", "MaxSize=4294967296", "MaxTime=86401"}},
        {"a size below a kilobyte, a sign", "MaxSize=1023\r\nSpeedTime=+5\r\n", "{YY}{MM}{DD}{HH}_syn.wmo", "", 30,
         67108864, {"MaxSize=1023", "SpeedTime=+5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteBytes(path, std::string("[Remote]\r\n") + c.lines);
        SettingsFromFile s = Read();
        EXPECT_EQ(s.settings.RemoteName, c.name);
        EXPECT_EQ(s.settings.CAFile, c.caFile);
        EXPECT_EQ(s.settings.Timeout, c.timeout);
        EXPECT_EQ(s.settings.MaxSize, c.maxSize);
        std::vector<std::string> bad;
        for (const BadSetting& b : s.settings.BadRemoteValues)
            bad.push_back(b.key + "=" + b.value);
        // Compares the order too, so a row must list its refused values in the order in which they
        // are reported.
        EXPECT_EQ(bad, c.bad);
        // And back: a written file reads the same, the bad texts included.
        SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
        const SettingsFromFile again = Read();
        EXPECT_EQ(again.settings.RemoteName, c.name);
        EXPECT_EQ(again.settings.Timeout, c.timeout);
        EXPECT_EQ(again.settings.MaxSize, c.maxSize);
        // The count shows that the refused texts were written back. Had the write put the default
        // 30 in place of Timeout=soon, the second read would find nothing bad.
        EXPECT_EQ(again.settings.BadRemoteValues.size(), c.bad.size());
    }
}

} // namespace
} // namespace brisowell

namespace brisowell {
namespace {

// A width of 0 stands for a window that has not been placed yet, and as long as it is 0 the five
// window keys stay out of the file. Once a size is set they are all written, at the end of
// [Appearance].
TEST_F(SettingsFileTest, TheWindowPlaceIsKeptOnceTheWindowHasOne)
{
    // Before the window has a place nothing is written: a file without the keys stays so.
    SettingsFromFile s = ReadAndWriteBack();
    EXPECT_EQ(s.settings.WindowWidth, 0);
    // No other key contains this word, so searching for it alone covers all five window keys.
    EXPECT_EQ(ReadBytes(path).find("Window"), std::string::npos);

    s.settings.WindowLeft = -300; // left of the primary screen
    s.settings.WindowTop = 1500;
    s.settings.WindowWidth = 18000;
    s.settings.WindowHeight = 10800;
    s.settings.WindowMaximized = true;
    SettingsWrite(path, s.settings, s.FileToOpen, s.TableColSize);
    // The map window's keys were written by the first write; the new ones follow them.
    EXPECT_NE(ReadBytes(path).find("ColSizeGroundMinimum=1200\r\nMapDeclutter=1\r\nMapLegend=1\r\n"
                                   "ColumnStationNo=0\r\nColumnCountry=0\r\nColumnPosition=0\r\n"
                                   "ColumnPrecipitation=0\r\nColumnExtremes=0\r\nColumnPressure=0\r\n"
                                   "ColumnSunshine=0\r\nColumnClouds=0\r\nColumnPastWeather=0\r\nColumnGround=0\r\n"
                                   "WindowLeft=-300\r\nWindowTop=1500\r\n"
                                   "WindowWidth=18000\r\nWindowHeight=10800\r\nWindowMaximized=1\r\n"),
              std::string::npos)
        << ReadBytes(path);
    // The negative left edge has to come back with its sign, since a window on a screen to the
    // left of the primary one has such a position.
    const Settings back = Read().settings;
    EXPECT_EQ(back.WindowLeft, -300);
    EXPECT_EQ(back.WindowTop, 1500);
    EXPECT_EQ(back.WindowWidth, 18000);
    EXPECT_EQ(back.WindowHeight, 10800);
    EXPECT_TRUE(back.WindowMaximized);
}

} // namespace
} // namespace brisowell
