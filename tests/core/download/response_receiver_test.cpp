/*
 * Checks the receiver that separates an HTTP response into header and file bytes while blocks
 * arrive. Each feed returns the body bytes that became available, and the caller joins them to
 * form the file. The receiver waits for the blank line, then passes the body on or removes the
 * chunk framing; a not-found answer or a broken header ends without file bytes. The tests cut the
 * same responses in many places, because the result must not depend on where the network splits
 * them.
 */
#include "core/download/response_receiver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace brisowell;

namespace {

const std::string kBody = "\x01\r\r\n001\r\r\nSMDL01 EDZW 011200\r\r\nAAXX 01121\r\r\n"
                          "10384 11458 72806 10123 20089 39876 40123 52015 70222=\r\r\n\x03";

// Every header line passed in must bring its own line end. The one added here then forms the blank
// line, also when there are no headers at all.
std::string response(const std::string& headers, const std::string& body)
{
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

// Feeds the response in the given cuts; the first block is at most 400 bytes, as the
// socket hands it over, the rest follows block by block.
std::string receive(ResponseReceiver& r, const std::string& bytes, const std::vector<std::size_t>& cuts)
{
    std::string file;
    std::size_t pos = 0;
    // The cuts are absolute offsets into the response, not block lengths, and should ascend; one
    // that does not advance is skipped. Only the last may lie beyond the end: after such a cut pos
    // is past the bytes, and a further substr would throw.
    for (std::size_t cut : cuts) {
        if (cut <= pos)
            continue;
        file += r.feed(std::string_view(bytes).substr(pos, cut - pos)).body;
        pos = cut;
    }
    if (pos < bytes.size())
        file += r.feed(std::string_view(bytes).substr(pos)).body;
    return file;
}

// Writes each piece with its length in hexadecimal, so 64 bytes are announced as "40;ext=1". The
// extension and the trailer line are there to show that neither ends up in the file. The piece
// must be greater than 0, or the loop would not advance.
std::string chunked(const std::string& body, std::size_t piece)
{
    std::string out;
    char size[32];
    for (std::size_t i = 0; i < body.size(); i += piece) {
        const std::string part = body.substr(i, piece);
        std::snprintf(size, sizeof size, "%zx;ext=1\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\nX-Trailer: 1\r\n\r\n";
}

} // namespace

TEST(ResponseReceiver, HeaderAndBodySplitAnywhere)
{
    const std::string bytes = response("Content-Length: " + std::to_string(kBody.size()) + "\r\n", kBody);
    // The offset of the first body byte, just past the four bytes of the blank line. The cuts are
    // placed around it because that is where a split marker or an early body byte could get lost.
    const std::size_t blank = bytes.find("\r\n\r\n") + 4;
    const std::vector<std::vector<std::size_t>> cutSets = {
        {},                     // everything in one block
        {blank},                // the header alone in the first block
        {blank + 1},            // one byte after the blank line
        {blank - 2},            // the blank line cut in two
        {5, 10, blank + 3, blank + 7},
    };
    for (const auto& cuts : cutSets) {
        ResponseReceiver r;
        EXPECT_EQ(receive(r, bytes, cuts), kBody);
        EXPECT_EQ(r.contentLength(), static_cast<std::int32_t>(kBody.size()));
        EXPECT_EQ(r.state(), ResponseReceiver::State::Body);
    }
}

TEST(ResponseReceiver, ContentLengthInAnyLetterCase)
{
    struct Case {
        const char* header;
        std::int32_t expected;
    };
    // The whole field name has to match, so X-Content-Length does not count. A missing or
    // unreadable length gives 0, and one too large for 32 bits is held at 2147483647.
    const Case cases[] = {
        {"Content-Length: 12345\r\n", 12345}, {"CONTENT-LENGTH: 12345\r\n", 12345},
        {"content-length:12345\r\n", 12345},  {"Content-Length: abc\r\n", 0},
        {"X-Content-Length: 5\r\n", 0},       {"Content-Length: 99999999999\r\n", 2147483647},
        {"", 0},
    };
    for (const auto& c : cases) {
        ResponseReceiver r;
        r.feed(response(c.header, ""));
        EXPECT_EQ(r.contentLength(), c.expected) << c.header;
    }
}

TEST(ResponseReceiver, NotFoundDropsTheWholeResponse)
{
    ResponseReceiver r;
    // The header and the start of the error page arrive in one block, and still no byte of the
    // page is handed out as file content.
    const auto first = r.feed("HTTP/1.0 404 Not Found\r\nContent-Length: 30\r\n\r\n<html>nothing here");
    EXPECT_TRUE(first.notFound);
    EXPECT_TRUE(first.body.empty());
    const auto rest = r.feed("</html> more of the error page");
    EXPECT_FALSE(rest.notFound); // told once per response
    EXPECT_TRUE(rest.body.empty());

    // A 404 whose status line is cut after the code still counts.
    ResponseReceiver cut;
    cut.feed("HTTP/1.1 404");
    EXPECT_EQ(cut.state(), ResponseReceiver::State::NotFound);
}

TEST(ResponseReceiver, LongHeadersAreCollectedBeyondTheFirstBlock)
{
    const std::string padding = "X-Padding: " + std::string(600, 'p') + "\r\n";
    // The header is 652 bytes long and Content-Length begins at byte 630, so it can only be read
    // if the header is collected across the cut at 400.
    const std::string bytes = response(padding + "Content-Length: 10\r\n", "0123456789");
    ResponseReceiver r;
    EXPECT_EQ(receive(r, bytes, {400, 800}), "0123456789");
    EXPECT_EQ(r.contentLength(), 10);
    // The stored header text covers just the first block of 400 bytes, although the length was
    // found beyond it.
    EXPECT_EQ(r.responseHeader().size(), 400u);

    ResponseReceiver endless;
    endless.feed("HTTP/1.1 200 OK\r\n");
    // The receiver has to give up by itself on a header that never ends. The bound of 100 blocks
    // only keeps the test from hanging if it does not.
    for (int i = 0; i < 100 && endless.state() == ResponseReceiver::State::AwaitingHeader; ++i)
        endless.feed(std::string(1000, 'h'));
    EXPECT_EQ(endless.state(), ResponseReceiver::State::Failed);
    EXPECT_FALSE(endless.failure().empty());
}

TEST(ResponseReceiver, HeaderIsJudgedByItsBytesNotByTheBlocks)
{
    using State = ResponseReceiver::State;
    // A header whose blank line ends at byte headerSize + 4.
    auto withHeaderSize = [](std::size_t headerSize) {
        // The padding fills up what the 28 bytes of the start leave, so a size of 100 gets 72
        // letters. A size below 28 would wrap around in the unsigned subtraction.
        const std::string start = "HTTP/1.1 200 OK\r\nX-Padding: ";
        const std::string header = start + std::string(headerSize - start.size(), 'p');
        return header + "\r\n\r\nbody";
    };
    // The words "not found" count in any header line, even under status 200, but not in the body.
    // The last two cases differ by a single byte and fix the limit as inclusive.
    const struct {
        const char* name;
        std::string bytes;
        State state;
        std::string file;
    } cases[] = {
        {"\"not found\" in the body of the first block", "HTTP/1.1 200 OK\r\n\r\nstation not found", State::Body,
         "station not found"},
        {"\"not found\" in a header line", "HTTP/1.1 200 OK\r\nX-Note: Not Found\r\n\r\nbody", State::NotFound, ""},
        {"header as long as allowed", withHeaderSize(ResponseReceiver::kHeaderLimit), State::Body, "body"},
        {"header one byte too long", withHeaderSize(ResponseReceiver::kHeaderLimit + 1), State::Failed, ""},
    };
    for (const auto& c : cases) {
        const std::size_t blank = c.bytes.find("\r\n\r\n");
        const std::vector<std::vector<std::size_t>> cutSets = {
            {}, {400}, {blank + 4}, {blank + 2}, {blank + 3, blank + 5}, {1, 2, 3, 4000, 8000, 65537, 65538},
        };
        for (auto cuts : cutSets) {
            // The cut sets are shared by short and long responses. Without this, a response of a
            // few dozen bytes would be cut at 4000 and again at 8000, and receive would read from
            // beyond its end.
            std::erase_if(cuts, [&](std::size_t cut) { return cut >= c.bytes.size(); });
            ResponseReceiver r;
            EXPECT_EQ(receive(r, c.bytes, cuts), c.file) << c.name;
            EXPECT_EQ(r.state(), c.state) << c.name;
        }
    }
}

TEST(ResponseReceiver, ChunkedBodiesAreDecoded)
{
    for (std::size_t piece : {1u, 7u, 64u, 1000u}) {
        const std::string bytes = response("Transfer-Encoding: chunked\r\n", chunked(kBody, piece));
        // Every split into two blocks gives the same file.
        for (std::size_t cut = 1; cut < bytes.size(); cut += 13) {
            ResponseReceiver r;
            // The first block is kept to 400 bytes, so larger values of cut repeat the split at
            // 400.
            EXPECT_EQ(receive(r, bytes, {std::min<std::size_t>(cut, 400)}), kBody) << piece << " " << cut;
            EXPECT_TRUE(r.complete());
        }
    }
    ResponseReceiver bad;
    // "zz" is no hexadecimal length, so the receiver cannot tell where the chunk ends and has to
    // fail.
    receive(bad, response("Transfer-Encoding: chunked\r\n", "zz\r\nxx"), {});
    EXPECT_EQ(bad.state(), ResponseReceiver::State::Failed);
}

TEST(ResponseReceiver, AnySplitGivesTheSameFile)
{
    // The fixed seed makes the cuts repeat from run to run, so a failing split can be reproduced.
    std::mt19937 gen(7);
    const std::string plain = response("Content-Length: " + std::to_string(kBody.size()) + "\r\n", kBody);
    const std::string chunkedBytes = response("Transfer-Encoding: chunked\r\n", chunked(kBody, 9));
    for (const std::string* bytes : {&plain, &chunkedBytes}) {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::size_t> cuts;
            std::uniform_int_distribution<std::size_t> first(1, 400);
            cuts.push_back(first(gen));
            std::uniform_int_distribution<std::size_t> step(1, 40);
            // Steps of at least 1 keep the cuts ascending. The loop stops with the first cut that
            // reaches the end, so at most that one passes it, as receive requires.
            while (cuts.back() < bytes->size())
                cuts.push_back(cuts.back() + step(gen));
            ResponseReceiver r;
            ASSERT_EQ(receive(r, *bytes, cuts), kBody);
        }
    }
}
