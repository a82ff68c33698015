/*
 * Checks Base64 encoding and decoding at two levels: whole strings, where a failed decode gives an
 * empty optional, and raw blocks, where the caller supplies the buffer and its size. The string
 * tests pair known texts with their bytes and feed in malformed text that must be refused. The
 * block tests fill a buffer with '#' where they need to see which bytes were touched, then compare
 * contents, counts and the bytes past the end.
 */
#include "foundation/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct RoundTripCase {
    std::string bytes;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTripCase. It prints the encoded text because the bytes can hold zeros and unprintable
// values.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << "\"" << c.text << "\"";
}

class Base64RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(Base64RoundTrip, EncodesAndDecodesBack)
{
    const RoundTripCase& c = GetParam();
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    const auto decoded = Base64Decode(c.text);
    // Stops the test before an empty optional is dereferenced. Empty text must also pass here: it
    // decodes to an empty string, which is a success.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.bytes);
}

// The lengths cover no, two and one padding characters. The case 00 FF FE 3F needs its explicit
// length because of the leading zero byte, and its first three bytes give both '/' and '+'.
INSTANTIATE_TEST_SUITE_P(Lengths, Base64RoundTrip,
    ::testing::Values(RoundTripCase{"", ""}, RoundTripCase{"M", "TQ=="}, RoundTripCase{"Ma", "TWE="},
        RoundTripCase{"Man", "TWFu"}, RoundTripCase{"Many", "TWFueQ=="},
        RoundTripCase{std::string("\x00\xff\xfe\x3f", 4), "AP/+Pw=="},
        RoundTripCase{"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="}));

TEST(Base64, AllByteValuesSurviveARoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    // 256 bytes make 85 full groups and one single byte, so 344 characters ending in two pads,
    // long enough to show that no lines are wrapped.
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), bytes);
}

TEST(Base64, RejectsMalformedText)
{
    const std::vector<std::string> bad = {
        "TWFuTW",        // 6 characters
        "TQ=",           // 3 characters
        "T",             // 1 character
        "TQ=a",          // '=' in third place without one in fourth
        "TQ==TWFu",      // padding in a group that is not the last
        "TW=uTWFu",      // '=' in the middle of a first group
        "=WFu",          // padding in first place
        "T=Fu",          // padding in second place
        "TWF u",         // blank
        "TWFu\nTWFu",    // line break
        "TWFu TWF",      // blank inside, length a multiple of 4
        "TW-u",          // URL-safe alphabet is not ours
        "TW_u",
        std::string("TW\0u", 4),
        "TWFu\xc3\xa9==",
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(Base64, RejectsALineBreakAfterSeventySixCharacters)
{
    // 60 bytes are 20 groups of three, hence 80 characters without padding.
    std::string text = Base64Encode(std::string(60, 'x'));
    ASSERT_EQ(text.size(), 80u);
    text.insert(76, "\r\n");
    EXPECT_FALSE(Base64Decode(text).has_value());
}

TEST(Base64, IsBase64CharAcceptsOnlyTheAlphabet)
{
    int count = 0;
    for (int c = 0; c < 256; ++c) {
        if (IsBase64Char(static_cast<unsigned char>(c)))
            ++count;
    }
    // 26 capitals, 26 small letters, 10 digits, '+' and '/'; the pad '=' does not count.
    EXPECT_EQ(count, 64);
    EXPECT_TRUE(IsBase64Char('+'));
    EXPECT_TRUE(IsBase64Char('/'));
    EXPECT_FALSE(IsBase64Char('='));
    EXPECT_FALSE(IsBase64Char('-'));
}

TEST(Base64Block, EncodeStopsWhenTheBufferIsFull)
{
    const std::uint8_t bytes[] = {'M', 'a', 'n', 'y'};
    struct Case {
        std::size_t size;
        std::string expected;  // buffer contents up to the size
        bool terminated;
    };
    const Case cases[] = {
        {0, "", false},
        {3, "TWF", false},      // stops inside the first group
        {4, "TWFu", false},     // full: no room for the zero
        {6, "TWFueQ", false},
        {8, "TWFueQ==", false},
        {9, "TWFueQ==", true},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        Base64EncodeBlock(bytes, sizeof bytes, buffer, c.size);
        EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected) << c.size;
        // The four bytes need 8 characters, so only size 9 leaves room for the zero; otherwise the
        // '#' must still stand.
        const char after = buffer[c.expected.size()];
        EXPECT_EQ(after, c.terminated ? '\0' : '#') << c.size;
    }
}

TEST(Base64Block, EncodeOfNothingWritesOnlyTheZero)
{
    char buffer[2] = {'#', '#'};
    Base64EncodeBlock(nullptr, 0, buffer, 1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '#');
}

TEST(Base64Block, DecodeNeverWritesBeyondItsCapacity)
{
    const std::string text = "TWFueQ==";  // "Many"
    for (std::size_t capacity = 0; capacity <= 5; ++capacity) {
        std::uint8_t buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        // Goes in as the capacity and comes back as the number of bytes written. A short buffer
        // cuts the output but still returns true: capacity 2 gives "Ma" and 2.
        std::size_t count = capacity;
        EXPECT_TRUE(Base64DecodeBlock(text.data(), text.size(), buffer, count)) << capacity;
        const std::size_t expected = capacity < 4 ? capacity : 4;
        EXPECT_EQ(count, expected);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), expected), std::string("Many", expected));
        for (std::size_t i = expected; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << capacity << " " << i;
    }
}

TEST(Base64Block, DecodeChecksTheWholeTextEvenWhenTheBufferIsFull)
{
    // The first group already fills the three bytes; the '!' in the second must still fail the
    // call.
    const std::string text = "TWFuTW!u";
    std::uint8_t buffer[3];
    std::size_t count = sizeof buffer;
    EXPECT_FALSE(Base64DecodeBlock(text.data(), text.size(), buffer, count));
}

TEST(Base64Block, DecodeCountsThreePerGroupLessOnePerPad)
{
    struct Case {
        std::string text;
        std::size_t count;
    };
    // "TWFuTWE=" has two groups and one pad: 2 * 3 - 1 = 5.
    for (const Case& c : {Case{"", 0}, Case{"TQ==", 1}, Case{"TWE=", 2}, Case{"TWFu", 3}, Case{"TWFuTWE=", 5}}) {
        std::uint8_t buffer[16];
        std::size_t count = sizeof buffer;
        EXPECT_TRUE(Base64DecodeBlock(c.text.data(), c.text.size(), buffer, count)) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

}  // namespace
