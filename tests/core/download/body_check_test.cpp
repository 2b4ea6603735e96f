/*
 * Checks how a downloaded body is classified from its first bytes, its last bytes and its length.
 * A collector takes the body block by block and keeps just these ends, and the classifier then
 * works on them without the whole body. The tests cover the classification, the collector's
 * independence from block sizes, and the reduction of a content type to a bare media type for
 * messages.
 */
#include "core/download/body_check.h"

#include <gtest/gtest.h>

#include <string>

using namespace brisowell;

namespace {

BodyKind kindOf(const std::string& body)
{
    BodyEnds ends;
    ends.add(body.data(), body.size());
    return ClassifyBody(ends.head(), ends.tail(), ends.size());
}

} // namespace

TEST(BodyCheck, OnlyWholeBulletinAndBufrFilesPass)
{
    // A complete bulletin file is framed by byte 01 at the start and byte 03 at the end. The cases
    // below remove one end or the other from this text to show that both are required.
    const std::string bulletin = "\x01\r\r\n001\r\r\nSMDL01 EDZW 151200\r\r\nAAXX 15121\r\r\n10384 11458 72806=\r\r\n\x03";
    struct Case {
        const char* why;
        std::string body;
        BodyKind kind;
    };
    const Case cases[] = {
        {"a bulletin file", bulletin, BodyKind::BulletinFile},
        {"line ends after the last end-of-text mark", bulletin + "\r\r\n", BodyKind::BulletinFile},
        {"a heading without an AAXX section", "\x01\r\r\n001\r\r\nSNDL01 EDZW 151200\r\r\n333 1=\r\r\n\x03",
         BodyKind::BulletinFile},
        {"cut inside a bulletin", bulletin.substr(0, 40), BodyKind::Other},
        {"no start-of-heading mark", bulletin.substr(1), BodyKind::Other},
        {"framing around no bulletin", "\x01 hello \x03", BodyKind::Other},
        {"a BUFR file", "BUFR\x01\x02\x20\x04 data 7777", BodyKind::BufrFile},
        {"a BUFR file cut before its end", "BUFR\x01\x02\x20\x04 data 77", BodyKind::Other},
        {"nothing", "", BodyKind::Empty},
        {"an HTML page", "<html><body>login</body></html>", BodyKind::HtmlPage},
        {"an HTML page with a doctype, blanks and a byte-order mark", "\xEF\xBB\xBF\r\n <!DOCTYPE HTML><p>x",
         BodyKind::HtmlPage},
        {"plain text", "Service unavailable", BodyKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(c.body), c.kind) << c.why;
}

TEST(BodyCheck, EndsKeptAcrossBlocksOfEverySize)
{
    std::string body;
    // The letters repeat every 26 bytes, so a head or tail that is displaced by a few bytes
    // differs from the expected text.
    for (int i = 0; i < 10000; ++i)
        body.push_back(static_cast<char>('a' + i % 26));
    for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                              std::size_t{4097}, body.size()}) {
        BodyEnds ends;
        // The last block is usually shorter: with blocks of 4097 bytes the third one holds the
        // remaining 1806 of 10000.
        for (std::size_t at = 0; at < body.size(); at += block)
            ends.add(body.data() + at, std::min(block, body.size() - at));
        EXPECT_EQ(ends.head(), body.substr(0, kBodyHeadBytes)) << block;
        EXPECT_EQ(ends.tail(), body.substr(body.size() - kBodyTailBytes)) << block;
        EXPECT_EQ(ends.size(), static_cast<std::int64_t>(body.size()));
    }
    // A body shorter than the tail limit is its own tail, without padding.
    BodyEnds shortBody;
    shortBody.add("abc", 3);
    EXPECT_EQ(shortBody.tail(), "abc");
}

TEST(BodyCheck, MediaTypeForMessages)
{
    // Parameters after the semicolon are cut off, surrounding blanks are trimmed and letters are
    // lowered. Text without the type/subtype form gives an empty string.
    EXPECT_EQ(MediaTypeOf("text/html; charset=utf-8"), "text/html");
    EXPECT_EQ(MediaTypeOf(" Application/Octet-Stream "), "application/octet-stream");
    EXPECT_EQ(MediaTypeOf(""), "");
    EXPECT_EQ(MediaTypeOf("nonsense"), "");
    EXPECT_EQ(MediaTypeOf("text/html\r\nX-Evil: 1"), ""); // nothing of a header line reaches a message
}
