/*
 * Checks the packing of uploads and the unpacking of downloads against the system's gzip and
 * base64, so that a mistake made alike in both directions cannot cancel itself out. An upload
 * turns into one byte per character, is gzipped, and is then base64-encoded in blocks of 2047
 * bytes, each on its own; GzipOfPacked undoes the blocks. A download from the tools is one gzip in
 * one base64 run, and Unpack returns it as UTF-8 text. The larger inputs are generated by the
 * helpers, the same on each run.
 */
#include "sync/PayloadCodec.h"

#include "PayloadToolRunner.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// 2047 is 682 * 3 + 1, so a full block takes 683 groups of 4 characters, and the single byte in
// the last group makes it end in two padding signs.
constexpr std::size_t kEncodedBlock = 2732;  // base64 of 2047 bytes

// The standard fixes the sequence of mt19937 for a seed, so a failing input comes back on the next
// run.
std::string RandomBytes(std::size_t n, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Whole lines are added until n is reached, then the text is cut to exactly n bytes, perhaps
// inside a tag. It has to compress well, not to be valid XML.
std::string XmlLikeText(std::size_t n)
{
    std::string text;
    for (int i = 0; text.size() < n; ++i)
        text += "<Stop ID=\"" + std::to_string(i) + "\" Name=\"Customer " + std::to_string(i * 7 % 1000) + "\"/>\n";
    text.resize(n);
    return text;
}

// The packed text back to the gzip bytes, each block through coreutils' base64.
std::string GzipOfPacked(const std::string& packed)
{
    // Decoded slice by slice, because the padding at the end of each full block would otherwise
    // stand in the middle of the input. The last slice may be shorter.
    std::string gz;
    for (std::size_t at = 0; at < packed.size(); at += kEncodedBlock)
        gz += RunTool("base64 -d", packed.substr(at, kEncodedBlock));
    return gz;
}

// The options choose the line breaks of the base64 text: -w0 gives a single line, -w76 a break
// after every 76 characters.
std::string PayloadFromTools(const std::string& bytes, const std::string& base64Options)
{
    return RunTool("gzip -6 -c | base64 " + base64Options, bytes);
}

}  // namespace

TEST(PayloadCodec, PackedUploadDecodesWithTheSystemTools)
{
    const std::string body = XmlLikeText(300000);
    const auto packed = PayloadCodec::Pack(body);
    ASSERT_TRUE(packed);
    const std::string gz = GzipOfPacked(*packed);
    // The header of a gzip has ten bytes; the indexes below rely on them.
    ASSERT_GE(gz.size(), 10u);
    EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
    EXPECT_EQ(gz[8], 0) << "level 6 is zlib's default level: no extra-flags";
    // Compared inside EXPECT_TRUE, so a failure does not print two texts of 300000 bytes.
    EXPECT_TRUE(RunTool("gzip -dc", gz) == body);
}

// Random letters and digits: text that compresses little.
std::string RandomText(std::size_t n)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text = RandomBytes(n);
    for (char& c : text)
        c = alphabet[static_cast<unsigned char>(c) % alphabet.size()];
    return text;
}

TEST(PayloadCodec, UploadIsBase64InBlocksOf2047Bytes)
{
    // A choice of 62 characters carries almost 6 bits, so 10000 of them cannot shrink much below
    // 7440 bytes. That is more than three blocks (6141 bytes), hence at least four below.
    const std::string body = RandomText(10000);
    const auto packed = PayloadCodec::Pack(body);
    ASSERT_TRUE(packed);
    const std::string gz = GzipOfPacked(*packed);
    // Rounded up, so the last block holds 1 to 2047 bytes. A gzip of 7500 bytes would make 4
    // blocks with 1359 bytes in the last, and 3 * 2732 + 1812 = 10008 characters.
    const std::size_t blocks = (gz.size() + 2046) / 2047;
    ASSERT_GE(blocks, 4u);
    const std::size_t last = gz.size() - (blocks - 1) * 2047;
    EXPECT_EQ(packed->size(), (blocks - 1) * kEncodedBlock + (last + 2) / 3 * 4);
    // The last block is left out, since its padding depends on its length.
    for (std::size_t b = 0; b + 1 < blocks; ++b)
        EXPECT_EQ(packed->substr(b * kEncodedBlock + kEncodedBlock - 2, 2), "==") << "block " << b;
    EXPECT_TRUE(RunTool("gzip -dc", gz) == body);
}

TEST(PayloadCodec, BlockEncodingAtTheBlockBoundaries)
{
    struct Case {
        std::size_t bytes;
        std::size_t encodings;
    };
    for (const Case c : {Case{1, 1}, Case{2047, 1}, Case{2048, 2}, Case{4094, 2}, Case{4095, 3}}) {
        const std::string bytes = RandomBytes(c.bytes, static_cast<unsigned>(c.bytes));
        const std::string text = PayloadCodec::EncodeBlocks(bytes);
        std::string expected;
        for (std::size_t at = 0; at < bytes.size(); at += 2047)
            expected += RunTool("base64 -w0", bytes.substr(at, 2047));
        EXPECT_EQ(text, expected) << c.bytes << " bytes";
        // Rounded up as well: 2048 bytes give 2732 + 4 = 2736 characters, which count as 2 blocks.
        EXPECT_EQ((text.size() + kEncodedBlock - 1) / kEncodedBlock, c.encodings) << c.bytes << " bytes";
    }
    EXPECT_EQ(PayloadCodec::EncodeBlocks(""), "");
}

TEST(PayloadCodec, UploadCharactersTravelAsTheirLowByte)
{
    // "é" is U+00E9, "€" is U+20AC: the body's declared encoding is ISO-8859-1.
    const auto packed = PayloadCodec::Pack("a\xc3\xa9 \xe2\x82\xac");
    ASSERT_TRUE(packed);
    // Of U+20AC only AC is left, so the euro sign cannot be restored. The round trips below keep
    // to characters up to U+00FF.
    EXPECT_EQ(RunTool("gzip -dc", GzipOfPacked(*packed)), "a\xe9 \xac");
}

// A gzip of nothing still has its header and trailer, so the packed text is not empty.
TEST(PayloadCodec, EmptyBodyPacksIntoAGzipOfNothing)
{
    const auto packed = PayloadCodec::Pack("");
    ASSERT_TRUE(packed);
    EXPECT_FALSE(packed->empty());
    EXPECT_EQ(PayloadCodec::Unpack(*packed), "");
}

TEST(PayloadCodec, DownloadFromTheSystemToolsUnpacks)
{
    const std::string text = XmlLikeText(200000);
    for (const std::string options : {"-w0", "-w76"}) {
        EXPECT_TRUE(PayloadCodec::Unpack(PayloadFromTools(text, options)) == text) << options;
    }
}

TEST(PayloadCodec, LineBreaksAndTabsInThePayloadAreIgnored)
{
    const std::string text = XmlLikeText(5000);
    const std::string plain = PayloadFromTools(text, "-w0");
    std::string broken;
    const char* separators[] = {"\r\n", "\n", "\r", "\t"};
    // A separator follows every 37th character. 37 is one more than a multiple of 4, so the four
    // separators take turns (i = 36, 73, 110, 147) and the breaks also fall inside base64 groups.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        broken += plain[i];
        if (i % 37 == 36)
            broken += separators[i % 4];
    }
    EXPECT_TRUE(PayloadCodec::Unpack(broken) == text);
}

// Only the pair CR LF becomes a line feed; the lone CR after b stays.
TEST(PayloadCodec, DownloadTextEndsLinesWithLineFeedAndIsReadAsWindows1252)
{
    const std::string bytes = "a\r\nb\rc\r\n\r\n\x80\xe9";
    EXPECT_EQ(PayloadCodec::Unpack(PayloadFromTools(bytes, "-w0")), "a\nb\rc\n\n\xe2\x82\xac\xc3\xa9");
}

TEST(PayloadCodec, RoundTripKeepsLatin1Text)
{
    const std::string text = "Gr\xc3\xbc\xc3\x9f" "e\n<a b=\"\xc3\xa9\"/>";
    const auto packed = PayloadCodec::Pack(text);
    ASSERT_TRUE(packed);
    EXPECT_EQ(PayloadCodec::Unpack(*packed), text);
}

TEST(PayloadCodec, NonAsciiCharactersAnywhereInLongTextSurvive)
{
    // The conversions skip ASCII eight bytes at a time: put the other
    // characters at every offset around those words.
    for (std::size_t offset = 0; offset < 20; ++offset) {
        std::string text(40, 'x');
        text.insert(offset, "\xc3\xa9\xc3\xbc");                  // "éü"
        // Goes in 0 to 8 bytes before the end, to cover a tail shorter than one word. That is
        // position 36 or later, behind the characters inserted above, so it splits none of them.
        text.insert(text.size() - offset % 9, "\xc3\x84");          // "Ä"
        const auto packed = PayloadCodec::Pack(text);
        ASSERT_TRUE(packed);
        EXPECT_EQ(PayloadCodec::Unpack(*packed), text) << offset;
    }
}

TEST(PayloadCodec, BrokenPayloadsFail)
{
    const std::string good = PayloadFromTools(XmlLikeText(20000), "-w0");
    const auto gz = RunTool("base64 -d", good);
    std::string badCrc = gz;
    // The last 8 bytes of a gzip are its checksum and its length, 4 bytes each, so this changes
    // the third byte of the checksum.
    badCrc[badCrc.size() - 6] ^= 0x55;
    std::string badData = gz;
    badData[gz.size() / 2] ^= 0x55;
    struct Case {
        const char* what;
        std::string payload;
    };
    // The damaged gzips are encoded again as valid base64, so that their failure comes from
    // unpacking the gzip and not from decoding the text.
    const Case cases[] = {
        {"not base64", "H4sI*AAA"},
        {"non-ASCII character", "H4sI\xc3\xa9" "AAA"},
        {"length not a multiple of 4", good.substr(0, good.size() - 1)},
        {"truncated gzip", RunTool("base64 -w0", gz.substr(0, gz.size() / 2))},
        {"gzip without its trailer", RunTool("base64 -w0", gz.substr(0, gz.size() - 4))},
        {"wrong checksum", RunTool("base64 -w0", badCrc)},
        {"corrupt deflate data", RunTool("base64 -w0", badData)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(PayloadCodec::Unpack(c.payload)) << c.what;
}

TEST(PayloadCodec, DecompressedSizeIsCapped)
{
    const std::string text = XmlLikeText(100000);
    const std::string payload = PayloadFromTools(text, "-w0");
    // The cap is inclusive: a text of exactly that size passes, one byte more fails.
    EXPECT_FALSE(PayloadCodec::Unpack(payload, text.size() - 1));
    EXPECT_TRUE(PayloadCodec::Unpack(payload, text.size()) == text);
    // A small bomb: 64 MiB + 1 of zeros in well under a megabyte.
    const auto bomb = PayloadCodec::Gzip(std::string(PayloadCodec::kDefaultCap + 1, '\0'));
    ASSERT_TRUE(bomb);
    EXPECT_LT(bomb->size(), 1u << 20);
    EXPECT_FALSE(PayloadCodec::Gunzip(*bomb));
    EXPECT_FALSE(PayloadCodec::Gunzip("plain bytes", 5)) << "the cap holds for data that is not gzip, too";
}

// Members that follow each other are joined, and other bytes after a member are dropped. Input
// that does not begin as a gzip comes back unchanged, and empty input stays empty instead of
// failing.
TEST(PayloadCodec, GunzipReadsEveryMemberAndPassesPlainBytes)
{
    const std::string one = RunTool("gzip -c", "first ");
    const std::string two = RunTool("gzip -c", "second");
    EXPECT_EQ(PayloadCodec::Gunzip(one + two), "first second");
    EXPECT_EQ(PayloadCodec::Gunzip(one + "trailing bytes"), "first ");
    EXPECT_EQ(PayloadCodec::Gunzip("<Routes/>"), "<Routes/>");
    EXPECT_EQ(PayloadCodec::Gunzip(""), "");
    EXPECT_EQ(PayloadCodec::Unpack(""), "");
}
