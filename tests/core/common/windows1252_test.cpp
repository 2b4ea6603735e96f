/*
 * Checks that Windows-1252 text survives conversion to UTF-8 and back, and that what cannot be
 * converted becomes a question mark.
 */
#include "core/common/windows1252.h"

#include <gtest/gtest.h>

using namespace brisowell;

TEST(Windows1252, EveryByteSurvivesTheRoundTrip)
{
    // Includes the five byte values that Windows-1252 leaves undefined; they must be reversible
    // too.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = utf8FromWindows1252(all);
    EXPECT_EQ(windows1252FromUtf8(utf8), all);
}

TEST(Windows1252, KnownCharacters)
{
    EXPECT_EQ(utf8FromWindows1252("D\xfcsseldorf \x80 \x96"), "Düsseldorf € –");
    EXPECT_EQ(windows1252FromUtf8("Österreich €"), "\xd6sterreich \x80");
    // One mark for each character, not for each of its three bytes.
    EXPECT_EQ(windows1252FromUtf8("日本"), "??");
    EXPECT_EQ(windows1252FromUtf8("\xc3"), "?");     // cut sequence
    EXPECT_EQ(windows1252FromUtf8("\xff" "a"), "?a"); // invalid lead byte
}
