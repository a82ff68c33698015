/*
 * Tests reading and writing of text files that are Windows-1252 on disk and UTF-8 in memory, using
 * real files under the device root. Reading drops carriage returns and 0x03 bytes, and a zero byte
 * ends the text, or just the current piece in ReadOpenFile. A missing file and one that cannot be
 * read both give empty text, so separate results tell them apart. Injected faults stay active over
 * several calls and are reset before files are read normally again.
 */
#include "foundation/XmlFile.h"

#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

class XmlFileTest : public DeviceRootFixture {};

TEST_F(XmlFileTest, ReadXmlFileCleansAndConvertsTheText)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Literals are split after \x03 because a hex escape swallows the hex digits behind it, and b
    // is one. The s suffix keeps the bytes behind a \0. The bytes 81 and 8D have no character in
    // Windows-1252 and keep their number as code point.
    const Case cases[] = {
        {"", ""},
        {"\r\r\x03\r\x03", ""},
        {"<R>\r\n<A/>\r\n</R>\r\n", "<R>\n<A/>\n</R>\n"},
        {"a\x03" "b\rc", "abc"},
        {"before\0after"s, "before"},
        {"\0rest"s, ""},
        {"caf\xE9 \x80 \x99 \x8A \x93q\x94", "caf\u00E9 \u20AC \u2122 \u0160 \u201Cq\u201D"},
        {"\x81\x8D", "\u0081\u008D"},
        // Converted where the bytes lie: the text grows by more than it
        // loses, with runs of every length between the bytes that grow.
        {"\x80\r\xE9plain text\x80\x80\x80\x80\x80\x80\x80\x80\x80" "ab\r\n\xFF",
         "\u20AC\u00E9plain text\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20ACab\n\u00FF"},
    };
    for (const Case& c : cases) {
        PutFile("KELXmlV2/x.xml", c.bytes);
        EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\x.xml"), c.text) << c.bytes;
        EXPECT_EQ(ReadTextFile("\\KELXmlV2\\x.xml"), c.text) << c.bytes;
    }
}

// Plain text is stepped over several bytes at a time: a byte to drop or to
// convert is found wherever it lies in such a step, and next to another.
TEST_F(XmlFileTest, ReadXmlFileFindsSpecialBytesAtEveryPosition)
{
    const std::string plain = "<Products><P D=\"Work jacket\"/></Products>";
    const std::pair<std::string, std::string> specials[] = {
        {"\r", ""}, {"\x03", ""}, {"\xE9", "\u00E9"}, {"\x80", "\u20AC"}, {"\xFF\r", "\u00FF"}};
    for (const auto& [bytes, text] : specials) {
        // The upper bound is included, so the special byte also stands behind the last plain one.
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            PutFile("KELXmlV2/x.xml", plain.substr(0, at) + bytes + plain.substr(at));
            EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\x.xml"), plain.substr(0, at) + text + plain.substr(at))
                << "at " << at;
        }
    }
}

TEST_F(XmlFileTest, UnreadableFilesReadAsEmpty)
{
    PutFile("KELXmlV2/Work/a.xml", "<R/>");
    EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\missing.xml"), "");
    EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\Work"), "");
    EXPECT_EQ(ReadXmlFile(""), "");
    // A path that climbs out of the device root reads as empty, like a missing file.
    EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\..\\..\\etc\\passwd"), "");
    EXPECT_EQ(ReadXmlFile("\\kelxmlv2\\WORK\\A.XML"), "<R/>");  // the device's names ignore case
    EXPECT_FALSE(OpenTextFile("\\KELXmlV2\\missing.xml"));
    EXPECT_FALSE(OpenTextFile("\\KELXmlV2\\Work"));
    // Tells about the OpenTextFile call just before it, so no other open may come in between.
    EXPECT_TRUE(OpenFailedAsMissing()) << "a folder is no file";
    EXPECT_EQ(ReadOpenFile(OpenTextFile("\\KELXmlV2\\Work\\A.xml")), "<R/>");
    EXPECT_EQ(ReadOpenFile(OpenTextFile("\\kelxmlv2\\work\\a.xml")), "<R/>");
    EXPECT_EQ(ReadOpenFile(nullptr), "");
}

// The loaders tell a file that is not there (nothing loaded) from one that
// is there and cannot be read (kept, never written over).
TEST_F(XmlFileTest, AFileThatCannotBeReadIsAFailureNotAnEmptyText)
{
    PutFile("KELXmlV2/Work/a.xml", "<R/>");
    // Holds for the calls below until Reset and picks the file by name, so b.xml can still stand
    // for one that is simply missing.
    FaultInjection::FailReadsOf("a.xml");
    const TextRead failed = ReadTextFileOrFailure("\\KELXmlV2\\Work\\a.xml");
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.text, "");
    EXPECT_NE(failed.error.find("a.xml"), std::string::npos);
    EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\Work\\a.xml"), "") << "the reader of the Part still gives the empty text";
    EXPECT_FALSE(OpenTextFile("\\KELXmlV2\\Work\\a.xml"));
    EXPECT_FALSE(OpenFailedAsMissing());

    const TextRead missing = ReadTextFileOrFailure("\\KELXmlV2\\Work\\b.xml");
    EXPECT_FALSE(missing.failed);
    EXPECT_EQ(missing.text, "");
    EXPECT_FALSE(OpenTextFile("\\KELXmlV2\\Work\\b.xml"));
    EXPECT_TRUE(OpenFailedAsMissing());

    FaultInjection::Reset();
    const TextRead read = ReadTextFileOrFailure("\\KELXmlV2\\Work\\a.xml");
    EXPECT_FALSE(read.failed);
    EXPECT_EQ(read.text, "<R/>");
}

// Something else in a file's place (a folder, a named pipe, a socket, a
// device) is no text, and nothing waits at it. A folder is no file to the
// opener, as before; the rest are files that cannot be opened, and to the
// whole-file reader all of them are there and cannot be read.
TEST_F(XmlFileTest, NothingButAFileIsReadAndNothingWaits)
{
    const std::filesystem::path host = Host("KELXmlV2/Work/a.xml");
    for (const NonFile kind : kNonFiles) {
        SCOPED_TRACE(NameOf(kind));
        std::filesystem::remove_all(Host("KELXmlV2"));
        PlaceNonFile(kind, host);
        // Opening a named pipe for reading normally blocks until a writer appears, so an unguarded
        // call could hang the whole test run.
        ExpectReturnsDespitePipe(host, [&] {
            EXPECT_FALSE(OpenTextFile("\\KELXmlV2\\Work\\a.xml"));
            EXPECT_EQ(OpenFailedAsMissing(), kind == NonFile::Folder);
            EXPECT_FALSE(OpenTextFile("\\kelxmlv2\\work\\A.XML")) << "nor by the lookup that folds names";
            const TextRead read = ReadTextFileOrFailure("\\KELXmlV2\\Work\\a.xml");
            EXPECT_TRUE(read.failed);
            EXPECT_EQ(read.text, "");
            EXPECT_TRUE(FileContainsInitN("\\KELXmlV2\\Work\\a.xml", "<INIT>N</INIT>"))
                << "as a file that cannot be opened";
        });
        EXPECT_TRUE(StillThere(kind, host));
    }
}

TEST_F(XmlFileTest, ReadOpenFileEndsOnlyThePieceAtAZeroByte)
{
    // Pieces are 1023 bytes: the zero byte hides the rest of the first piece only.
    std::string bytes = "abc"s + '\0' + std::string(1019, 'z') + "DEF\r\n\x03" "G";
    // The three letters, the zero byte and 1019 z fill the first piece exactly. DEF therefore
    // opens the second piece and is returned, while the z are lost.
    ASSERT_EQ(bytes.size(), 1023u + 7u);
    PutFile("a.txt", bytes);
    EXPECT_EQ(ReadOpenFile(OpenTextFile("\\a.txt")), "abcDEF\nG");

    PutFile("b.txt", "line one\r\nline \x80two\r\n");
    EXPECT_EQ(ReadOpenFile(OpenTextFile("\\b.txt")), "line one\nline \u20ACtwo\n");

    PutFile("empty.txt", "");
    EXPECT_EQ(ReadOpenFile(OpenTextFile("\\empty.txt")), "");
}

TEST_F(XmlFileTest, ReadOpenFileReadsFromTheCurrentPosition)
{
    PutFile("a.txt", "skipped|kept");
    TextFileHandle file = OpenTextFile("\\a.txt");
    ASSERT_TRUE(file);
    char skip[8];
    ASSERT_EQ(std::fread(skip, 1, 8, file.get()), 8u);
    // The handle is moved in, so file must not be used afterwards.
    EXPECT_EQ(ReadOpenFile(std::move(file)), "kept");
}

TEST_F(XmlFileTest, FileContainsInitNFindsTheMarker)
{
    const std::string marker = "<INIT>N</INIT>";
    // An empty marker gives false even here. With a real marker a missing file counts as a hit, so
    // true does not prove that the file exists.
    EXPECT_FALSE(FileContainsInitN("\\missing.xml", ""));
    EXPECT_TRUE(FileContainsInitN("\\missing.xml", marker));

    PutFile("with.xml", "<Catalogue><INIT>N</INIT><G/></Catalogue>");
    EXPECT_TRUE(FileContainsInitN("\\with.xml", marker));
    EXPECT_FALSE(FileContainsInitN("\\with.xml", ""));

    // The marker is case-sensitive: the lower-case n, placed several pieces into the file, must
    // not match.
    PutFile("without.xml", "<Catalogue><INIT>Y</INIT>" + std::string(5000, 'x') + "<INIT>n</INIT></Catalogue>");
    EXPECT_FALSE(FileContainsInitN("\\without.xml", marker));

    PutFile("empty.xml", "");
    EXPECT_FALSE(FileContainsInitN("\\empty.xml", marker));
}

TEST_F(XmlFileTest, FileContainsInitNFindsTheMarkerAcrossPieceBoundaries)
{
    const std::string marker = "<INIT>N</INIT>";
    // The marker has 14 characters. After 1009 blanks it just fits into the first piece, after
    // 1010 its last character falls into the second, and after 1022 only its "<" is left in the
    // first. 2041 splits it between the second and third piece.
    for (std::size_t before : {1023u - 14u, 1023u - 13u, 1023u - 7u, 1023u - 1u, 1023u, 2046u - 5u, 3000u}) {
        PutFile("c.xml", std::string(before, ' ') + marker + "\r\n</C>");
        EXPECT_TRUE(FileContainsInitN("\\c.xml", marker)) << before;
    }
}

TEST_F(XmlFileTest, WriteTextFileAndReadXmlFileRoundTrip)
{
    // WriteTextFile fails when the folder is missing and does not create it, so it has to exist
    // first.
    ASSERT_TRUE(DeviceFile::CreateFolder("\\KELXmlV2"));
    struct Case {
        std::string text;
        std::string bytes;
        std::string back;
    };
    // Characters without a Windows-1252 byte are written as "?" and stay lost on reading, as
    // U+0141 does, while U+00F3 survives as F3. A zero character ends the text that is written.
    const Case cases[] = {
        {"<R n=\"Caf\u00E9\"/>\n", "<R n=\"Caf\xE9\"/>\n", "<R n=\"Caf\u00E9\"/>\n"},
        {"\u20AC \u201Cq\u201D \u0160 \u2122 \u00FF", "\x80 \x93q\x94 \x8A \x99 \xFF", "\u20AC \u201Cq\u201D \u0160 \u2122 \u00FF"},
        {"\u0141\u00F3d\u017A \u4E2D", "?\xF3" "d? ?", "?\u00F3d? ?"},
        {"", "", ""},
        {"cut\0here"s, "cut", "cut"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteTextFile("\\KELXmlV2\\r.xml", c.text));
        EXPECT_EQ(FileBytes("KELXmlV2/r.xml"), c.bytes) << c.text;
        EXPECT_EQ(ReadXmlFile("\\KELXmlV2\\r.xml"), c.back) << c.text;
    }
}

TEST_F(XmlFileTest, WriteTextFileReportsAFileItCannotWrite)
{
    EXPECT_FALSE(WriteTextFile("\\NoSuchFolder\\r.xml", "text"));
    EXPECT_FALSE(WriteTextFile("\\..\\outside.xml", "text"));
    EXPECT_FALSE(HostExists("NoSuchFolder"));
}

// A failure at any step of the write leaves the old file whole.
TEST_F(XmlFileTest, WriteTextFileKeepsTheOldFileWhenAStepFails)
{
    const std::string oldText = "<Stops><Stop ID=\"1\"/></Stops>\n";
    const std::string newText = "<Stops><Stop ID=\"1\"/><Stop ID=\"2\" N=\"M\u00FCller\"/></Stops>\n";
    bool sawSuccess = false;
    // Round n makes the nth file operation fail, so each round gets one step further. Once n is
    // past the last step the write succeeds and the loop ends. If ten rounds are not enough,
    // sawSuccess stays false and the test fails, which calls for a higher bound.
    for (int n = 1; n <= 10 && !sawSuccess; ++n) {
        ASSERT_TRUE(WriteTextFile("\\Stop_1.xml", oldText));
        FaultInjection::FailOperation(n);
        const bool ok = WriteTextFile("\\Stop_1.xml", newText);
        // Must come before the file is read back, or the pending fault could hit the check itself.
        FaultInjection::Reset();
        const std::string now = ReadXmlFile("\\Stop_1.xml");
        if (ok) {
            sawSuccess = true;
            EXPECT_EQ(now, newText) << "step " << n;
        } else {
            // A failed write may still leave the new text if the fault comes after the old file
            // was replaced; a mixture or a cut text is not accepted.
            EXPECT_TRUE(now == oldText || now == newText) << "step " << n << ": " << now;
        }
        // A single entry in the root means that no temporary file was left beside Stop_1.xml.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1) << "step " << n;
    }
    EXPECT_TRUE(sawSuccess);
}
