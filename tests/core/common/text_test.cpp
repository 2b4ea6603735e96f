// The text pieces every decoding step stands on: positions are 1-based as in the report
// layout, and no call may read outside its text whatever position it is given.

#include "core/common/text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brisowell;

namespace {

// Serves two ends in the tables below: as an expected result it stands for "not found", and as a
// position, length or start it is the largest std::size_t, where adding to it wraps round.
constexpr std::size_t npos = std::string_view::npos;

// The huge rows guard against overflow: position 2 plus length npos wraps to 1, so an end computed
// as that sum would lie before the start. Position 0 is the other trap, because subtracting 1 to
// get a zero-based index gives the largest index, not a negative one.
TEST(Text, MidTakesOneBasedPositionsAndStaysInside)
{
    struct Case {
        std::string_view text;
        std::size_t position;
        std::size_t length;
        std::string_view expected;
        const char* why;
    };
    const Case cases[] = {
        {"AAXX 15121", 1, 4, "AAXX", "first character is position 1"},
        {"AAXX 15121", 6, 5, "15121", "a group in the middle"},
        {"AAXX 15121", 8, 100, "121", "a length past the end is cut"},
        {"AAXX 15121", 10, 1, "1", "the last character"},
        {"AAXX 15121", 11, 1, "", "a start just past the end"},
        {"AAXX 15121", 0, 4, "", "position 0 does not exist"},
        {"AAXX", npos, 1, "", "a huge position"},
        {"AAXX", 2, npos, "AXX", "a huge length"},
        {"", 1, 1, "", "empty text"},
        {"AAXX", 2, 0, "", "zero length"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mid(c.text, c.position, c.length), c.expected) << c.why;
}

// Here from and the result are zero-based, unlike the positions of mid: in "333 10123 333 20456"
// the second "333" stands at index 10. With from at npos, from plus the pattern's length of 1
// wraps to 0, so a bounds check on that sum would pass. An empty pattern still matches at 3, the
// end of "abc", but not at 4.
TEST(Text, FindShortFindsTheFirstMatchAtOrAfterFrom)
{
    struct Case {
        std::string_view text;
        std::string_view pattern;
        std::size_t from;
        std::size_t expected;
        const char* why;
    };
    const Case cases[] = {
        {"333 10123 333 20456", "333", 0, 0, "match at the start"},
        {"333 10123 333 20456", "333", 1, 10, "from skips the first match"},
        {"333 10123 333 20456", "333", 10, 10, "a match exactly at from"},
        {"333 10123 333 20456", "333", 11, npos, "no match after from"},
        {"10123 2045", "20456", 0, npos, "a match cut by the end is none"},
        {"aab", "ab", 0, 1, "a false start before the match"},
        {"ab", "abc", 0, npos, "pattern longer than the text"},
        {"abc", "", 0, 0, "empty pattern matches at from"},
        {"abc", "", 3, 3, "empty pattern at the end"},
        {"abc", "", 4, npos, "empty pattern past the end"},
        {"abc", "c", 5, npos, "from past the end"},
        {"abc", "c", npos, npos, "from at the largest position"},
        {"abc", "c", npos - 1, npos, "from near the largest position"},
        {"", "a", 0, npos, "empty text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findShort(c.text, c.pattern, c.from), c.expected) << c.why;
}

// The block search must find what find() finds wherever the pattern stands against the
// sixteen-byte blocks: inside one, across two, in the last bytes the blocks leave.
TEST(Text, FindInBlocksFindsWhatFindFinds)
{
    const std::string digits = "4012345602040710384105231038020811103840"; // "1038" often, "10384" twice
    struct Case {
        std::string text;
        std::string_view pattern;
        const char* why;
    };
    const Case cases[] = {
        {digits, "10384", "first match inside the second block, false starts before it"},
        {digits.substr(0, 16) + "10384", "10384", "a match in the bytes after the last whole block"},
        {std::string(15, '1') + "10384", "10384", "a match across two blocks"},
        {std::string(40, '1') + "0", "10", "a two-character pattern at the very end"},
        {std::string(40, '1'), "10", "the first two characters never side by side"},
        {"1038", "10384", "text shorter than the pattern"},
        {"x10384", "10384", "text shorter than one block"},
        {std::string(33, '0') + "1038", "10384", "a match cut by the end is none"},
        {"abcabc", "c", "a one-character pattern"},
        {"abc", "", "an empty pattern"},
    };
    // std::string_view::find is the yardstick, so the rows hold no expected index; where the end
    // cuts a match off, both have to give npos.
    for (const Case& c : cases)
        EXPECT_EQ(findInBlocks(c.text, c.pattern), std::string_view(c.text).find(c.pattern)) << c.why;
    // Every place of a match in a block-sized window.
    for (std::size_t at = 0; at + 5 <= 48; ++at) {
        // Forty-eight characters are three whole blocks; a match starting at 12 to 15 or 28 to 31
        // crosses from one block into the next. The filler is the pattern's own first character,
        // so each place before the match is a false start, while the only '0' belongs to the match
        // and leaves one right answer.
        std::string text(48, '1');
        text.replace(at, 5, "10384");
        EXPECT_EQ(findInBlocks(text, "10384"), at);
    }
}

// Only the space character counts as a blank, for both functions: the row with a tab in front and
// a line end behind has to come back unchanged.
TEST(Text, TrimRemovesOnlyBlanks)
{
    struct Case {
        std::string_view text;
        std::string_view trimmed;
        std::string_view leadingTrimmed;
        const char* why;
    };
    const Case cases[] = {
        {"  AAXX  ", "AAXX", "AAXX  ", "blanks on both sides"},
        {"\tAAXX\r\n", "\tAAXX\r\n", "\tAAXX\r\n", "tabs and line ends stay"},
        {"    ", "", "", "only blanks"},
        {"", "", "", "empty"},
        {"A B", "A B", "A B", "inner blanks stay"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimBlanks(c.text), c.trimmed) << c.why;
        EXPECT_EQ(trimLeadingBlanks(c.text), c.leadingTrimmed) << c.why;
    }
}

// A byte outside a valid sequence gets an escape of its own and the text after it is read afresh,
// so C3 followed by a bracket keeps the bracket. A C1 control is valid UTF-8 but is still escaped,
// by code point: C2 85 is 2 * 64 + 5 = 133, which is 0x85.
TEST(Text, EscapedNameShowsEveryByteOnOneLine)
{
    struct Case {
        std::string_view name;
        std::string_view expected;
        const char* why;
    };
    using namespace std::string_view_literals;
    // The NUL row needs the sv suffix: made from a plain literal, the string_view would end at the
    // NUL and hold just "a".
    const Case cases[] = {
        {"daten/24011512_syn.wmo", "daten/24011512_syn.wmo", "a plain name stays"},
        {"M\xC3\xBCnchen/\xE2\x82\xAC.wmo", "M\xC3\xBCnchen/\xE2\x82\xAC.wmo", "umlauts and the euro sign are valid UTF-8"},
        {"a\nb\rc\td", "a\\nb\\rc\\td", "line breaks and tabs as C escapes"},
        {"\x1b[31m", "\\x1b[31m", "an escape sequence cannot colour the terminal"},
        {"a\0b"sv, "a\\x00b", "a NUL byte"},
        {"\x7f", "\\x7f", "DEL"},
        {"\xC2\x85x", "\\u0085x", "a C1 control character in UTF-8"},
        {"\xff\xfe", "\\xff\\xfe", "bytes that are never UTF-8"},
        {"\xC3", "\\xc3", "a sequence cut at the end"},
        {"\xC3(", "\\xc3(", "a lead byte without its continuation"},
        {"\xC0\xAF", "\\xc0\\xaf", "an overlong form"},
        {"\xED\xA0\x80", "\\xed\\xa0\\x80", "a surrogate"},
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "beyond U+10FFFF"},
        {"\xF0\x9F\x8C\xA7", "\xF0\x9F\x8C\xA7", "a four-byte character stays"},
        {"a\\nb", "a\\\\nb", "a backslash is doubled, so it differs from an escape"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapedName(c.name), c.expected) << c.why;
}

} // namespace
