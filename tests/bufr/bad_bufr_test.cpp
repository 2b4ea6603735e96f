// Damaged BUFR files: every damaged message is reported with the file name and its number,
// the messages around it are still decoded, and nothing crashes or allocates for a lie.

#include "bufr/bufr_reader.h"
#include "core/common/error.h"
#include "core/common/input_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisowell::test {
namespace {

// Three edition-4 messages of one subset each (WIGOS stations).
std::string threeMessages()
{
    return readWholeFile(std::string(BRISOWELL_FIXTURES) + "/bufr/synop_wigos.bufr");
}

// Reads a 24-bit number, high octet first, as BUFR stores its lengths: 00 01 20 in hex gives 288.
// The casts to unsigned char matter where char is signed, as an octet from 80 hex up would
// otherwise count as negative. The caller keeps at + 2 inside the string.
std::size_t octets3(const std::string& s, std::size_t at)
{
    return (static_cast<std::size_t>(static_cast<unsigned char>(s[at])) << 16) |
           (static_cast<std::size_t>(static_cast<unsigned char>(s[at + 1])) << 8) |
           static_cast<unsigned char>(s[at + 2]);
}

// The reverse of octets3, written in place so that the string keeps its size: 60000 becomes 00 EA
// 60 in hex. Only the low 24 bits of the value are kept.
void put3(std::string& s, std::size_t at, std::size_t value)
{
    s[at] = static_cast<char>((value >> 16) & 0xFF);
    s[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    s[at + 2] = static_cast<char>(value & 0xFF);
}

// The messages of a file, each as its own bytes.
std::vector<std::string> split(const std::string& file)
{
    std::vector<std::string> messages;
    // Each step jumps by the length in section 0, so the letters BUFR inside a message's data are
    // not taken for a start. This needs correct lengths, so the tests split first and damage
    // afterwards.
    for (std::size_t at = file.find("BUFR"); at != std::string::npos; at = file.find("BUFR", at)) {
        const std::size_t length = octets3(file, at + 4);
        messages.push_back(file.substr(at, length));
        at += length;
    }
    return messages;
}

// Offsets of sections 3 and 4 of an edition-4 message.
struct Sections {
    std::size_t section1, section3, section4;
};
// Walks the message by the length that opens each section; section 0 of edition 4 is 8 octets
// long, hence the fixed start of section 1.
Sections sectionsOf(const std::string& m)
{
    Sections s{};
    s.section1 = 8;
    std::size_t at = s.section1 + octets3(m, s.section1);
    if (static_cast<unsigned char>(m[s.section1 + 9]) & 0x80) // section 2 present
        at += octets3(m, at);
    s.section3 = at;
    s.section4 = at + octets3(m, at);
    return s;
}

// The message with section 3's descriptors replaced, lengths made to match: F X Y as in the
// tables, e.g. 101255 for "the next descriptor 255 times".
std::string withDescriptors(const std::string& m, const std::vector<int>& descriptors)
{
    const Sections s = sectionsOf(m);
    std::string section3 = m.substr(s.section3, 7);
    for (const int d : descriptors) {
        // Packed as 2 bits of F, 6 of X and 8 of Y: 142164 splits into 1, 42 and 164 and gives the
        // octets 106 and 164.
        const int f = d / 100000, x = d / 1000 % 100, y = d % 1000;
        section3 += static_cast<char>((f << 6) | x);
        section3 += static_cast<char>(y);
    }
    // Seven octets and two for each descriptor always make an odd number, so the padding octet is
    // always added: three descriptors give 13, padded to 14.
    if (section3.size() % 2)
        section3 += '\0';
    // Both lengths are set once the parts are in place. Section 4 keeps its old data, so the new
    // descriptors are what no longer fits.
    put3(section3, 0, section3.size());
    std::string out = m.substr(0, s.section3) + section3 + m.substr(s.section4);
    put3(out, 4, out.size());
    return out;
}

struct DamageCase {
    const char* why;
    int damagedMessage; // 1-based
    std::string (*damage)(std::string message);
    const char* faultText; // part of the description
    std::size_t reportsLeft;
};

// The place of the damage matters in some rows. The cut is made in message 3, the last, so that
// its length leaves the file instead of reaching into a next message. The nested replications
// multiply to 255 x 255 x 255 = 16,581,375 elements, while 250 x 100 = 25,000 stays below the
// limit of 100000 and so reaches the comparison with section 4. In 142164 the 42 asks for 42
// following descriptors where two are given.
const std::vector<DamageCase> kDamages = {
    {"cut in the middle: the length in section 0 runs past the end of the file", 3,
     [](std::string m) { return m.substr(0, m.size() / 2); }, "truncated", 2},
    {"a length in section 0 larger than the message, inside the file: no 7777 where it should end", 2,
     [](std::string m) {
         // Message 3 follows, so the false end lies in its bytes. Both neighbours must still be
         // read, which needs the search to resume before that end.
         put3(m, 4, m.size() + 20);
         return m;
     },
     "7777", 2},
    {"a length in section 0 too small for any message", 1,
     [](std::string m) {
         // 12 is just the 8 octets of section 0 and the closing 7777, with no room for a section
         // between.
         put3(m, 4, 12);
         return m;
     },
     "too short", 2},
    {"section 4 shorter than its descriptors need, all lengths consistent", 2,
     [](std::string m) {
         const Sections s = sectionsOf(m);
         // a section 4 of its 4-byte heading and two bytes of data
         std::string cut = m.substr(0, s.section4) + std::string("\0\0\x06\0", 4) + m.substr(s.section4 + 4, 2) + "7777";
         put3(cut, 4, cut.size());
         return cut;
     },
     "message 2", 2},
    {"section 3 claims 65,000 subsets for a section 4 of a few hundred bytes", 1,
     [](std::string m) {
         const Sections s = sectionsOf(m);
         // Octets 5 and 6 of section 3 hold the subset count: 65000 is FD E8 in hex.
         m[s.section3 + 4] = static_cast<char>(65000 >> 8);
         m[s.section3 + 5] = static_cast<char>(65000 & 0xFF);
         return m;
     },
     "65000 subsets", 2},
    // Replications that ecCodes would count out before reading any data: gigabytes and a crash.
    {"nested fixed replications describing 16 million elements per subset", 2,
     [](std::string m) { return withDescriptors(m, {101255, 101255, 101255, 12101}); },
     "more than 100000 elements per subset", 2},
    {"a replication of more descriptors than follow it", 3,
     [](std::string m) { return withDescriptors(m, {142164, 12101, 12103}); }, "only 2 follow", 2},
    {"more elements than section 4 has bits for", 1,
     [](std::string m) { return withDescriptors(m, {101250, 101100, 12101}); }, "more than section 4", 2},
    {"a delayed replication without its factor", 1,
     [](std::string m) { return withDescriptors(m, {12101, 101000}); }, "ends after the delayed replication", 2},
    {"section 3 longer than the message", 2,
     [](std::string m) {
         put3(m, sectionsOf(m).section3, 60000);
         return m;
     },
     "section 3 gives a length of 60000 bytes, beyond the message's end", 2},
    {"a master table version ecCodes lacks, with local tables: ecCodes would abort", 3,
     [](std::string m) {
         m[8 + 13] = static_cast<char>(157); // section 1, octet 14: master table version
         m[8 + 14] = 1;                      // octet 15: local tables version
         return m;
     },
     "no BUFR master table 0 version 157", 2},
    {"an edition this reader does not know", 2,
     [](std::string m) {
         m[7] = 9;
         return m;
     },
     "edition 9", 2},
};

TEST(DamagedBufr, EachDamageIsNamedWithFileAndMessageAndTheOthersAreRead)
{
    const std::vector<std::string> messages = split(threeMessages());
    ASSERT_EQ(messages.size(), 3u);
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.why);
        std::string file;
        for (int i = 0; i < 3; ++i)
            file += i + 1 == c.damagedMessage ? c.damage(messages[static_cast<std::size_t>(i)])
                                              : messages[static_cast<std::size_t>(i)];
        const BufrFileResult result = ReadBufrBytes(file, "damaged.bufr");
        // ASSERT, because front() below needs an element. Further faults are allowed; the first
        // must be the one described.
        ASSERT_GE(result.faultCount, 1u);
        const std::string fault = EnglishDescription(result.faults.front());
        EXPECT_EQ(fault.rfind("damaged.bufr: message " + std::to_string(c.damagedMessage) + ": ", 0), 0u) << fault;
        EXPECT_NE(fault.find(c.faultText), std::string::npos) << fault;
        EXPECT_EQ(result.reports.size(), c.reportsLeft);
        for (const BufrReport& r : result.reports)
            EXPECT_NE(r.messageNumber, c.damagedMessage);
    }
}

TEST(DamagedBufr, AFileOfNothingButBufrMarksIsCountedWithoutKeepingEveryText)
{
    std::string file;
    for (int i = 0; i < 100000; ++i)
        file += "BUFR";
    const BufrFileResult result = ReadBufrBytes(file, "marks.bufr");
    EXPECT_TRUE(result.reports.empty());
    EXPECT_EQ(result.faultCount, 100000u);
    EXPECT_EQ(result.faults.size(), BufrFileResult::kMaxFaultTexts);
    // Every mark is counted but only the first texts are kept, so the last kept one names message
    // 100; this figure has to change together with kMaxFaultTexts.
    const std::string last = EnglishDescription(result.faults.back());
    EXPECT_EQ(last.rfind("marks.bufr: message 100: ", 0), 0u) << last;
}

TEST(DamagedBufr, BytesAroundTheMessagesAreSkipped)
{
    // Bulletin headings and padding between messages, as archives carry them.
    const std::vector<std::string> messages = split(threeMessages());
    // BUF directly before BUFR checks that a broken-off mark does not swallow the real one after
    // it.
    const std::string file = "ISMD01 EDZW 161200\r\r\n" + messages[0] + std::string(7, '\0') + "BUF" + messages[1];
    const BufrFileResult result = ReadBufrBytes(file, "headed.bufr");
    EXPECT_EQ(result.faultCount, 0u);
    EXPECT_EQ(result.reports.size(), 2u);
}

TEST(DamagedBufr, OtherDataCategoriesAreCountedNotRead)
{
    std::vector<std::string> messages = split(threeMessages());
    messages[1][8 + 10] = 2; // section 1, octet 11: data category 2 (vertical soundings)
    const BufrFileResult result = ReadBufrBytes(messages[0] + messages[1] + messages[2], "mixed.bufr");
    EXPECT_EQ(result.skippedMessages, 1u);
    EXPECT_EQ(result.faultCount, 0u);
    ASSERT_EQ(result.reports.size(), 2u);
    // The skipped message still takes its number, so the third stays 3 although it is the second
    // report.
    EXPECT_EQ(result.reports[1].messageNumber, 3);
}

TEST(DamagedBufr, AFileThatCannotBeReadThrowsNamingIt)
{
    try {
        ReadBufrFile("/nonexistent/folder/obs.bufr");
        FAIL() << "no exception";
    } catch (const CoreError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/folder/obs.bufr"), std::string::npos) << e.what();
    }
}

TEST(DamagedBufr, EveryCutOfAMessageIsAFaultOrAReportNeverACrash)
{
    // Cuts that keep a consistent section 0 (length fixed to the cut, 7777 appended).
    const std::string message = split(threeMessages())[0];
    // Starts after the whole of section 0 and ends before the cut is as long as the message, since
    // that last cut would be the undamaged message again.
    for (std::size_t keep = 8; keep + 4 < message.size(); keep += 3) {
        std::string cut = message.substr(0, keep) + "7777";
        put3(cut, 4, cut.size());
        const BufrFileResult result = ReadBufrBytes(cut, "cut.bufr");
        EXPECT_EQ(result.messageCount, 1u);
        // The one message must end in exactly one of the three counts.
        EXPECT_EQ(result.faultCount + result.reports.size() + result.skippedMessages, 1u) << "kept " << keep;
    }
}

} // namespace
} // namespace brisowell::test

namespace brisowell::test {
namespace {

struct SniffCase {
    const char* why;
    std::string firstBytes;
    bool bufr;
};

// A mark counts at the very start or on the line after the bulletin's heading. A line start alone
// is not enough: the fourth row has one, but after an AAXX line.
TEST(BufrFileKind, ToldByTheFirstBytesNotTheName)
{
    const std::vector<SniffCase> cases = {
        {"a message at the start", "BUFR\x00\x01\x20\x04", true},
        {"a GTS bulletin: length and format, SOH, sequence number, heading, then the message",
         "0000564200\x01\r\r\n336\r\r\nISMD10 EDZW 161200\r\r\nBUFR\x00\x15\xF0\x04", true},
        {"an alphanumeric bulletin", "\x01\r\r\n123\r\r\nSMDL01 EDZW 161200\r\r\nAAXX 16121\r\r\n10015 41", false},
        {"an alphanumeric bulletin that mentions BUFR in a later line", "\x01\r\r\nSMDL01 EDZW 161200\r\r\nAAXX 16121\r\r\nBUFR", false},
        {"BUFR inside a line is no message start", "ISMD10 EDZW 161200 BUFR", false},
        {"too short to tell", "BUF", false},
    };
    for (const SniffCase& c : cases)
        EXPECT_EQ(LooksLikeBufr(c.firstBytes), c.bufr) << c.why;
}

} // namespace
} // namespace brisowell::test
