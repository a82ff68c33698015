/*
 * Checks the conversions between UTF-8 and three single-byte forms, and the helpers that count,
 * cut and decode UTF-8 by code point. The tests share no state and call the functions directly.
 */
#include "platform/CodePage.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, AnsiRoundTripsEveryByte)
{
    std::string all;
    // Byte 0 is left out; bytes that Windows-1252 leaves unassigned, such as 0x81, must survive
    // the trip too.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(codepage::Utf8ToAnsi(codepage::AnsiToUtf8(all)), all);
}

struct AnsiCase {
    const char* utf8;
    const char* bytes;
};

TEST(CodePageTest, AnsiMapsTheWindowsCharacters)
{
    const AnsiCase cases[] = {
        {"\u20AC", "\x80"},   // euro sign
        {"\u201C\u201D", "\x93\x94"},
        {"\u2122", "\x99"},
        {"\u2026", "\x85"},
        {"\u00E4\u00DF", "\xE4\xDF"},
        {"plain", "plain"},
    };
    for (const AnsiCase& c : cases) {
        EXPECT_EQ(codepage::Utf8ToAnsi(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(codepage::AnsiToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(CodePageTest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(codepage::Utf8ToAnsi("a\u0141b\u4E2D"), "a?b?");
    EXPECT_EQ(codepage::Utf8ToLatin1("\u20AC\u00FF"), "?\xFF");
    // Only the low eight bits stay, so U+0141 becomes 0x41, an A, not a question mark.
    EXPECT_EQ(codepage::Utf8ToLowBytes("\u0141"), "\x41");
}

TEST(CodePageTest, Latin1IsTheIdentityOnBytes)
{
    EXPECT_EQ(codepage::Latin1ToUtf8("\x80\xE4"), "\u0080\u00E4");
    EXPECT_EQ(codepage::Utf8ToLatin1(codepage::Latin1ToUtf8("\x80\xE4")), "\x80\xE4");
}

TEST(Utf8Test, CountsAndCutsCharactersNotBytes)
{
    EXPECT_EQ(utf8::Length("K\u00E4se\u20AC"), 5u);
    EXPECT_EQ(utf8::Substr("K\u00E4se\u20AC", 1, 3), "\u00E4se");
    // The literal is split because the hex escape would otherwise take the a as another digit.
    EXPECT_EQ(utf8::Decode("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));  // bad byte, no crash
    EXPECT_EQ(utf8::Encode(utf8::Decode("\u4E2D\U0001F600")), "\u4E2D\U0001F600");
}

}  // namespace
