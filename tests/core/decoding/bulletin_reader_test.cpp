/*
 * Exercises the reading stages from a file's path and bytes to the sections of a single report.
 * The name gives the observation time and, through its hour, the heading type. That type and the
 * country codes choose bulletins from the bytes, the chosen text is cut into reports prefixed with
 * their iw digit, and each report is split into iw, section 1 and section 3. The tests call every
 * stage on its own with literal input, so the text formats asserted here are what one stage hands
 * to the next.
 */
#include "bulletins.h"
#include "core/common/error.h"
#include "core/decoding/bulletin_reader.h"

#include <gtest/gtest.h>

using namespace brisowell;
using brisowell::testing::bulletin;

TEST(FileName, PathAndObservationTime)
{
    EXPECT_EQ(FileNameFromPath("/home/u/daten/08120112_syn.wmo"), "08120112_syn.wmo");
    EXPECT_EQ(FileNameFromPath("08120112_syn.wmo"), "08120112_syn.wmo");

    // The name is the only source of the time and of the heading type: a name that is no
    // real observation time is refused instead of rolling over into another day or year.
    struct Case {
        // The eight leading digits read as year, month, day and hour, two each: 08120112 is year
        // 08, month 12, day 01, hour 12.
        const char* name;
        const char* expected; // nullptr: refused
        const char* why;
    };
    const Case cases[] = {
        {"08120112_syn.wmo", "01.12.2008 12:00:00", "the download's own form"},
        {"29010100_syn.wmo", "01.01.2029 00:00:00", "years up to 29 are 20xx"},
        {"30010100_syn.wmo", "01.01.1930 00:00:00", "years from 30 are 19xx"},
        {"24022912_syn.wmo", "29.02.2024 12:00:00", "29 February of a leap year"},
        {"00022900_syn.wmo", "29.02.2000 00:00:00", "2000 is a leap year"},
        {"24123123_syn.wmo", "31.12.2024 23:00:00", "last hour of the year"},
        {"23022912_syn.wmo", nullptr, "29 February of a common year"},
        {"24023112_syn.wmo", nullptr, "31 February would roll over into March"},
        {"24043112_syn.wmo", nullptr, "31 April"},
        {"24131512_syn.wmo", nullptr, "month 13 would be January of the next year"},
        {"24001512_syn.wmo", nullptr, "month 0"},
        {"24010012_syn.wmo", nullptr, "day 0 would be the last day of the month before"},
        {"24013124_syn.wmo", nullptr, "hour 24 would be the next day"},
        {"old_24011512_syn.wmo", nullptr, "text before the time"},
        {"2401151_syn.wmo", nullptr, "seven digits"},
        {"240115120_syn.wmo", nullptr, "nine digits"},
        {"2401151x_syn.wmo", nullptr, "a letter among the digits"},
        {"24011512_SYN.WMO", nullptr, "the ending is written in small letters"},
        {"24011512_syn.wmo.bak", nullptr, "text after the ending"},
        {"9912311230.wmo", nullptr, "minutes instead of _syn"},
        {"", nullptr, "no name"},
        {"x.wmo", nullptr, "no digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        const std::optional<DateTime> t = ObservationTimeFromFileName(c.name);
        if (c.expected) {
            // ASSERT rather than EXPECT, because the next line dereferences the optional. A
            // refused name therefore ends the whole test, and the remaining cases do not run.
            ASSERT_TRUE(t);
            EXPECT_EQ(FormatDateSeconds(*t), c.expected);
        } else {
            EXPECT_FALSE(t);
        }
    }
}

TEST(FileName, ObservationTimeTextsAreEightDigitsOfARealTime)
{
    struct Case {
        const char* text;
        bool accepted;
        const char* why;
    };
    // Here the text must be the eight digits and nothing else. The sign and the blank matter
    // because common number parsers accept both, and +4011512 still has the right length.
    const Case cases[] = {
        {"24011512", true, "a real time"},
        {"24022923", true, "29 February 2024"},
        {"23022900", false, "29 February 2023"},
        {"2401151", false, "seven digits"},
        {"240115120", false, "nine digits"},
        {"24011524", false, "hour 24"},
        {"24130100", false, "month 13"},
        {"+4011512", false, "a sign is no digit"},
        {" 4011512", false, "a blank is no digit"},
        {"", false, "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseObservationTime(c.text).has_value(), c.accepted) << c.text << ": " << c.why;
}

TEST(FileName, HeadingTypeByHour)
{
    struct Case {
        const char* name;
        const char* type;
    };
    // Hours 00, 06, 12 and 18 give SM, and 03, 09, 15 and 21 give SI. The other hours tried give
    // SN, and so does a name too short to hold an hour: the function has no failure result.
    const Case cases[] = {
        {"08120100_syn.wmo", "SM"}, {"08120106_syn.wmo", "SM"}, {"08120112_syn.wmo", "SM"},
        {"08120118_syn.wmo", "SM"}, {"08120103_syn.wmo", "SI"}, {"08120109_syn.wmo", "SI"},
        {"08120115_syn.wmo", "SI"}, {"08120121_syn.wmo", "SI"}, {"08120101_syn.wmo", "SN"},
        {"08120114_syn.wmo", "SN"}, {"0812011", "SN"},          {"", "SN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeadingTypeFromFileName(c.name), c.type) << c.name;
}

TEST(SelectBulletins, HeadingTypeCountryAndLineStart)
{
    const std::string sm = bulletin("SMDL01 EDZW 011200", "AAXX 01121\r\r\nA");
    const std::string sn = bulletin("SNDL01 EDZW 011200", "AAXX 01121\r\r\nB");
    const std::string fr = bulletin("SMFR01 LFPW 011200", "AAXX 01121\r\r\nC");
    // The wanted bulletin stands in the middle, so the selection has to drop text both before and
    // after it: sn fails on the type, fr on the country.
    const std::string file = sn + sm + fr;

    const std::string selected = SelectBulletins(file, "SM", {"DL"});
    // The result runs from the heading through the end-of-text character, which stays in. The
    // start character and the sequence number 001 that bulletin() puts in front are gone.
    EXPECT_EQ(selected, "SMDL01 EDZW 011200\r\r\nAAXX 01121\r\r\nA\r\r\n\x03");

    // A heading that does not follow a line feed is no heading.
    EXPECT_EQ(SelectBulletins("junk SMDL01 EDZW\x03", "SM", {"DL"}), "");
    EXPECT_EQ(SelectBulletins("SMDL01 EDZW\x03", "SM", {"DL"}), "");
    EXPECT_EQ(SelectBulletins("\nSMDL01 EDZW\x03", "SM", {"DL"}), "SMDL01 EDZW\x03");
    // Case-sensitive.
    EXPECT_EQ(SelectBulletins("\nsmdl01\x03", "SM", {"DL"}), "");
}

TEST(SelectBulletins, RegionIsGroupedByCodeInListOrder)
{
    // File order is F1, D1, F2, D2. With the list DL, FR the result must be D1, D2, F1, F2:
    // grouped by code first, in file order within a code.
    const std::string file = bulletin("SMFR01", "F1") + bulletin("SMDL01", "D1") + bulletin("SMFR02", "F2")
                             + bulletin("SMDL02", "D2");
    const std::string selected = SelectBulletins(file, "SM", {"DL", "FR"});
    EXPECT_LT(selected.find("D2"), selected.find("F1"));
    EXPECT_LT(selected.find("D1"), selected.find("D2"));
    EXPECT_LT(selected.find("F1"), selected.find("F2"));
}

TEST(SelectBulletins, HeadingWithoutEndOfTextIsAFault)
{
    // The first bulletin is complete and the second, SMDL02, breaks off without \x03.
    const std::string file = bulletin("SMDL01", "ok") + "\r\r\n\x01\r\r\n002\r\r\nSMDL02 EDZW\r\r\nAAXX 01121\r\r\n10384";
    EXPECT_THROW(SelectBulletins(file, "SM", {"DL"}), CoreError);
    // The same broken bytes raise nothing for FR, since the fault depends on a matching heading
    // and not on the file as a whole.
    EXPECT_NO_THROW(SelectBulletins(file, "SM", {"FR"}));
}

TEST(ExtractReports, LengthRuleAtThe25And26CharacterBoundary)
{
    const std::string piece25 = "10384 11458 72806 10123 2";  // 25 characters
    const std::string piece26 = "10384 11458 72806 10123 20"; // 26 characters
    ASSERT_EQ(piece25.size(), 25u);
    const auto reports = ExtractReports("AAXX 01121\n" + piece25 + "=\n" + piece26 + "=\n\x03");
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->size(), 1u);
    // The digit before the slash is the iw, the last digit of 01121. The length rule counts
    // neither this prefix nor the closing equals sign: 2 + 26 + 1 gives the 29 characters checked
    // below.
    EXPECT_EQ((*reports)[0], "1/" + piece26 + "=");
    EXPECT_EQ((*reports)[0].size(), 29u);
}

TEST(ExtractReports, NilReportsTailsAndLineBreaks)
{
    // Three pieces for one result: 10384 NIL is far below the length limit, the report of 10385
    // runs over a line break, and NNNN is a tail with no equals sign after it.
    const std::string body = "AAXX 01124\r\r\n10384 NIL=\r\r\n10385 11458 72806\r\r\n10123 20089 39876=\r\r\nNNNN";
    const auto reports = ExtractReports(body + "\x03");
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->size(), 1u);
    // CR CR LF becomes three blanks: one per line-break character.
    EXPECT_EQ((*reports)[0], "4/10385 11458 72806   10123 20089 39876=");
}

TEST(ExtractReports, TwoAaxxSectionsInOneBulletinKeepTheirOwnIw)
{
    // The iw is taken anew at each AAXX, so the second report must carry 4 and not the 1 of the
    // first section.
    const std::string text = "SMDL01\r\nAAXX 01121\r\n10384 11458 72806 10123 20089=\r\n"
                             "AAXX 01124\r\n10385 11458 72816 10123 20089=\r\n\x03";
    const auto reports = ExtractReports(text);
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->size(), 2u);
    EXPECT_EQ((*reports)[0].substr(0, 8), "1/10384 ");
    EXPECT_EQ((*reports)[1].substr(0, 8), "4/10385 ");
}

TEST(ExtractReports, NoAaxxAndOnlyShortPieces)
{
    // No AAXX gives an empty optional, while an AAXX whose pieces are all too short gives a list
    // with no entries. Callers can tell the two apart.
    EXPECT_FALSE(ExtractReports("BBXX 01121\n12345 67890=\x03"));
    EXPECT_FALSE(ExtractReports(""));
    const auto shortOnly = ExtractReports("AAXX 01121\n10384 NIL=\x03");
    ASSERT_TRUE(shortOnly);
    EXPECT_TRUE(shortOnly->empty());
    // An AAXX group cut short: iw reads as 0 and nothing survives.
    const auto cut = ExtractReports("AAXX\x03");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->empty());
}

TEST(ExtractReports, NonDigitIwReadsAsZero)
{
    // The slash stands where the iw digit belongs. The report is still kept, marked 0.
    const auto reports = ExtractReports("AAXX 0112/\n10384 11458 72806 10123 20089=\x03");
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->size(), 1u);
    EXPECT_EQ((*reports)[0][0], '0');
}

TEST(SplitReport, SectionsAndIw)
{
    struct Case {
        const char* report;
        int iw;
        const char* section1;
        const char* section3;
    };
    // Section 1 ends before the first 333 and section 3 starts after it. A second 333 ends section
    // 3, but 555 does not. Outer blanks are trimmed, the equals sign stays with the last group,
    // and an empty report gives iw 0 with both sections empty.
    const Case cases[] = {
        {"1/10384 11458 72806 10123 70222 333 55300 20105 91120=", 1, "10384 11458 72806 10123 70222",
         "55300 20105 91120="},
        {"4/10384 11458 72806 10123=", 4, "10384 11458 72806 10123=", ""},
        {"1/10384 11458 72806 333 91120 333 41997=", 1, "10384 11458 72806", "91120"},
        {"1/10384 11458 72806 333 91120 555 41997=", 1, "10384 11458 72806", "91120 555 41997="},
        {"1/  10384 11458  ", 1, "10384 11458", ""},
        {"1", 1, "", ""},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        const ReportParts parts = SplitReport(c.report);
        EXPECT_EQ(parts.iw, c.iw) << c.report;
        EXPECT_EQ(parts.section1, c.section1) << c.report;
        EXPECT_EQ(parts.section3, c.section3) << c.report;
    }
}
