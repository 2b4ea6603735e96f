// ECMWF's quality information after the observation: left out of section 3 where the data it
// describes lie at the end of section 4, kept where cutting it would shift other data, and
// the values before it read as bufr_dump -p prints them.

#include "bufr/bufr_reader.h"
#include "bufr/quality_tail.h"
#include "core/common/input_file.h"
#include "report_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisowell::test {
namespace {

// Checks WithoutQualityTail on the raw bytes of one message, then ReadBufrFile on the whole sample
// that message comes from. The helpers cut the first message out of a file, find its section 3 and
// turn descriptors into six-figure numbers and back, so that the tests can make altered copies and
// look inside the result. They check no bounds and need a well-formed message, so damaged copies
// go only to WithoutQualityTail.
const std::string kSample = std::string(BRISOWELL_FIXTURES) + "/bufr/synop_ecmwf_quality.bufr";

// Reads a three-octet length, highest octet first: 00 01 F4 gives 1 * 256 + 244 = 500. Each char
// passes through unsigned char because a signed char of F4 would otherwise widen to a huge number.
std::size_t octets3(const std::string& s, std::size_t at)
{
    return (static_cast<std::size_t>(static_cast<unsigned char>(s[at])) << 16) |
           (static_cast<std::size_t>(static_cast<unsigned char>(s[at + 1])) << 8) |
           static_cast<unsigned char>(s[at + 2]);
}

// Skips whatever stands before the first "BUFR", which must be present, and takes as many octets
// as section 0 gives for the whole message in the three octets after that word.
std::string firstMessageOf(const std::string& path)
{
    const std::string file = readWholeFile(path);
    const std::size_t at = file.find("BUFR");
    return file.substr(at, octets3(file, at + 4));
}

// The first message of the sample (edition 3, one subset): 307005 013021 013013, then the
// quality part 222000 101049 031031 001031 001032 101049 033007.
std::string firstMessage() { return firstMessageOf(kSample); }

// Section 0 has 8 octets, and section 1 begins with its own length, so their sum is where the next
// section starts. The flag for section 2 is read at its place in edition 3, so this must not be
// used on an edition 4 message.
std::size_t section3Of(const std::string& m)
{
    std::size_t at = 8 + octets3(m, 8);
    if (static_cast<unsigned char>(m[8 + 7]) & 0x80) // section 2 present (edition 3)
        at += octets3(m, at);
    return at;
}

std::vector<int> descriptorsOf(const std::string& m)
{
    const std::size_t s3 = section3Of(m);
    std::vector<int> out;
    // Descriptors of two octets each follow the 7 octets that open section 3. Testing i + 1 leaves
    // out a single padding octet at the end.
    for (std::size_t i = s3 + 7; i + 1 < s3 + octets3(m, s3); i += 2) {
        const unsigned d = (static_cast<unsigned char>(m[i]) << 8) | static_cast<unsigned char>(m[i + 1]);
        // Two bits, six bits and eight bits make up one descriptor: C7 05 splits into 3, 07 and
        // 005, giving 307005.
        out.push_back(static_cast<int>((d >> 14) * 100000 + ((d >> 8) & 0x3F) * 1000 + (d & 0xFF)));
    }
    return out;
}

// The message with one descriptor of section 3 replaced (lengths unchanged).
std::string withDescriptor(std::string m, std::size_t index, int descriptor)
{
    const std::size_t at = section3Of(m) + 7 + 2 * index;
    // The reverse split: 102000 gives 1, 2 and 0, stored as the octets 42 00.
    const int f = descriptor / 100000, x = descriptor / 1000 % 100, y = descriptor % 1000;
    m[at] = static_cast<char>((f << 6) | x);
    m[at + 1] = static_cast<char>(y);
    return m;
}

TEST(QualityTail, SectionThreeEndsBeforeTheQualityPartAndTheLengthsFollow)
{
    const std::string message = firstMessage();
    const auto trimmed = WithoutQualityTail(message);
    ASSERT_TRUE(trimmed.has_value());
    // 013021 is written 13021 because a leading zero would make it an octal literal.
    EXPECT_EQ(descriptorsOf(*trimmed), (std::vector<int>{307005, 13021, 13013}));
    EXPECT_EQ(octets3(*trimmed, 4), trimmed->size());          // section 0: the whole message
    // Three descriptors need 7 + 6 = 13 octets, so a padding octet has to bring the section to 14.
    EXPECT_EQ(octets3(*trimmed, section3Of(*trimmed)) % 2, 0u); // edition 3: even sections
    EXPECT_EQ(trimmed->substr(trimmed->size() - 4), "7777");
    // Section 4 as sent.
    const std::size_t s4 = section3Of(message) + octets3(message, section3Of(message));
    // Located afresh, since the shorter section 3 moves section 4 forward.
    const std::size_t trimmedS4 = section3Of(*trimmed) + octets3(*trimmed, section3Of(*trimmed));
    EXPECT_EQ(trimmed->substr(trimmedS4), message.substr(s4));
}

TEST(QualityTail, KeptWhereCuttingItWouldShiftOtherData)
{
    const std::string message = firstMessage();
    const std::size_t s3 = section3Of(message);
    struct Case {
        const char* why;
        std::string message;
    };
    std::string twoSubsets = message;
    // The count of subsets takes two octets, and this is the lower one.
    twoSubsets[s3 + 5] = 2; // uncompressed: the second subset's bits follow the first one's quality part
    std::string compressed = message;
    // Sets the bit for compressed data and leaves the other flags as they were.
    compressed[s3 + 6] = static_cast<char>(compressed[s3 + 6] | 0x40);
    // The indexes count descriptors of the sample: 0 is 307005, 2 is the 013013 just before
    // 222000, and 9 is the closing 033007.
    const std::vector<Case> cases = {
        {"two uncompressed subsets", twoSubsets},
        {"compressed data: no sample showed how ecCodes reads them cut", compressed},
        {"an observation element after the quality part", withDescriptor(message, 9, 12101)},
        {"2 22 000 inside a delayed replication (1 02 000 before it) is not where a part begins",
         withDescriptor(message, 2, 102000)},
        {"nothing before the quality part", withDescriptor(message, 0, 222000)},
        {"no quality part: a message of the German collection (edition 4)",
         firstMessageOf(std::string(BRISOWELL_FIXTURES) + "/bufr/dwd_synop_germany_2021051612.bufr")},
        {"a section 3 longer than the message", [&] {
             std::string m = message;
             // The middle octet of the length adds 127 * 256 = 32512 octets, which takes the
             // section beyond the end of the message.
             m[s3 + 1] = static_cast<char>(0x7F);
             return m;
         }()},
        {"only section 0", message.substr(0, 8) + "7777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(WithoutQualityTail(c.message).has_value());
    }
}

TEST(QualityTail, TheValuesBeforeItAreReadAsBufrDumpShowsThem)
{
    const BufrFileResult result = ReadBufrFile(kSample);
    EXPECT_EQ(result.faultCount, 0u) << (result.faults.empty() ? "" : EnglishDescription(result.faults.front()));
    ASSERT_EQ(result.reports.size(), 3u);
    // Snow depth comes last before the quality part, so its NotSent row would show bits of that
    // part being read as a value.
    ExpectValues(result.reports[0].values,
                 {
                     Is(Q::SeaLevelPressure, 1013.1, Unit::Hectopascal), // pressureReducedToMeanSeaLevel=101310
                     Is(Q::PressureChange3h, -2.0, Unit::Hectopascal),   // 3HourPressureChange=-200
                     Code(Q::TendencyCharacteristic, 7, 200),            // characteristicOfPressureTendency=7
                     Is(Q::AirTemperature, 31.3, Unit::DegreeCelsius),   // airTemperatureAt2M=304.4
                     Is(Q::DewpointTemperature, 6.1, Unit::DegreeCelsius), // dewpointTemperatureAt2M=279.2
                     Code(Q::PastWeather1, 1, 4561),                     // pastWeather1=1
                     Code(Q::CloudCoverTotal, 1, 2700),                  // cloudCoverTotal=10
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 360),    // totalPrecipitationPast6Hours=0
                     NotSent(Q::SnowDepth),                              // totalSnowDepth=MISSING, the last
                                                                         // element before the quality part
                 },
                 "40340");
    EXPECT_EQ(result.reports[2].wmoNumber(), "40930");
    // 264.6 K - 273.15 = -8.55 must give -8.5, not -8.6: a half goes towards the warmer tenth, as
    // 31.25 gives 31.3 above.
    ExpectValues(result.reports[2].values,
                 {
                     Is(Q::StationPressure, 677.4, Unit::Hectopascal),  // nonCoordinatePressure=67740
                     Is(Q::AirTemperature, -8.5, Unit::DegreeCelsius),  // airTemperatureAt2M=264.6: -8.55
                     Code(Q::PresentWeather, 5, 4677),                  // presentWeather=5
                     Code(Q::CloudAmount, 8, 2700),                     // cloudAmount=8
                     Is(Q::Precipitation1, 0, Unit::Millimetre, 720),   // totalPrecipitationPast12Hours=0
                 },
                 "40930");
}

} // namespace
} // namespace brisowell::test
