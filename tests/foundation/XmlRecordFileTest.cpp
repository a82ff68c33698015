/*
 * Checks how WriteXmlRecordFile turns a stretch of a UTF-32 record into the bytes of an XML file,
 * with or without an enclosing tag, by comparing the file under the fixture's root byte for byte.
 * One test goes full circle and reads the file back through ReadXmlFile and ParseXml. The failure
 * tests first put an old file in place and then check that a failed or refused write leaves it as
 * it was.
 */
#include "foundation/XmlEscape.h"

#include "foundation/XmlFile.h"
#include "platform/FaultInjection.h"
#include "platform/Utf8.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

class XmlRecordFileTest : public DeviceRootFixture {};

TEST_F(XmlRecordFileTest, WritesTheStretchAsBytesOrReferences)
{
    struct Case {
        const char* name;
        std::u32string tag;
        // Wrapping needs both a non-empty tag and a length above 0; if either is missing, the
        // stretch is written bare.
        int tagLength;
        std::u32string record;
        int start;
        int length;
        std::string bytes;
    };
    // U+00A1 and U+00A2 become < and >, and a backslash is dropped only when a quote follows it
    // inside the stretch. Characters 0x80 to 0x9F and those above 0xFF become decimal references;
    // the rest of Latin-1 stays one byte each.
    const Case cases[] = {
        {"no tag", U"", 0, U"\u00A1A x=\"1\"/\u00A2", 0, 10, "<A x=\"1\"/>"},
        {"tag length 0", U"Wearers", 0, U"abc", 0, 3, "abc"},
        {"empty tag", U"", 5, U"abc", 0, 3, "abc"},
        {"wrapped", U"Wearers", 7, U"\u00A1W/\u00A2", 0, 4, "<Wearers><W/></Wearers>"},
        {"stretch of the text", U"", 0, U"xx\u00A1S/\u00A2yy", 2, 4, "<S/>"},
        {"backslash before quote", U"", 0, U"N=\\\"A\\\"", 0, 7, "N=\"A\""},
        {"backslash elsewhere", U"", 0, U"a\\b\\\\", 0, 5, "a\\b\\\\"},
        {"backslash at the stretch end", U"", 0, U"ab\\\"", 0, 3, "ab\\"},
        {"zero outside the stretch", U"T", 1, U"ab\0cd"s, 0, 2, "<T>ab</T>"},
        {"low byte zero is no end", U"", 0, U"ab\u0100cd", 0, 5, "ab&#256;cd"},
        {"wide characters as references", U"", 0, U"\u20AC\u01A1\u03A2\u0141\U0001F600", 0, 5,
         "&#8364;&#417;&#930;&#321;&#128512;"},
        {"trade mark in an attribute", U"", 0, U"\u00A1S N=\"Albers\u2122\"/\u00A2", 0, 16,
         "<S N=\"Albers&#8482;\"/>"},
        {"backslash before a wide quote-like", U"", 0, U"a\\\u2122", 0, 3, "a\\&#8482;"},
        {"C1 controls as references", U"", 0, U"\u0080\u0081\u009F", 0, 3, "&#128;&#129;&#159;"},
        {"Latin-1 kept as bytes", U"", 0, U"\u00A0\u00A3\u00E9\u00FC\u00FF", 0, 5, "\xA0\xA3\xE9\xFC\xFF"},
        {"controls and DEL kept", U"", 0, U"a\tb\nc\u007F", 0, 6, "a\tb\nc\x7F"},
        {"length past the end", U"", 0, U"abc", 1, 50, "bc"},
        {"negative start", U"", 0, U"abc", -2, 4, ""},
        {"zero length", U"T", 1, U"abc", 0, 0, "<T></T>"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteXmlRecordFile(c.tag, c.tagLength, c.record, c.start, c.length, "\\rec.xml")) << c.name;
        EXPECT_EQ(FileBytes("rec.xml"), c.bytes) << c.name;
    }
}

TEST_F(XmlRecordFileTest, ReportsAFileItCannotWriteAndKeepsTheOldOne)
{
    EXPECT_FALSE(WriteXmlRecordFile(U"", 0, U"abc", 0, 3, "\\NoFolder\\rec.xml"));
    EXPECT_FALSE(HostExists("NoFolder"));

    PutFile("rec.xml", "<Old/>");
    // Armed after PutFile and reset before FileBytes, so the injected fault can only fall within
    // the write under test.
    FaultInjection::FailOperation(2);
    EXPECT_FALSE(WriteXmlRecordFile(U"", 0, U"\u00A1New/\u00A2", 0, 6, "\\rec.xml"));
    FaultInjection::Reset();
    EXPECT_EQ(FileBytes("rec.xml"), "<Old/>");
}

// The file is read back as every loader reads it: through the device's code
// page and the parser. Each name comes back as it was received.
TEST_F(XmlRecordFileTest, ReceivedNamesReadBackUnchanged)
{
    const std::u32string names[] = {
        U"B\u00E4ckerei Albers\u2122", U"\u2022 Punkt", U"\u20AC 5", U"\u201EKurz\u201C \u2026",
        U"\u0141\u00F3d\u017A", U"\u0081\u008D", U"Stra\u00DFe \u00A0\u00FF", U"\U0001F600",
    };
    for (const std::u32string& name : names) {
        // For a name X the file should hold <S><Stop CNa="X"/></S>, which is why the lookup below
        // goes through the root's child Stop.
        const std::u32string record = U"\u00A1Stop CNa=\\\"" + name + U"\\\"/\u00A2";
        ASSERT_TRUE(WriteXmlRecordFile(U"S", 1, record, 0, static_cast<int>(record.size()), "\\rec.xml"));
        const CXmlElement root = ParseXml(ReadXmlFile("\\rec.xml"));
        EXPECT_EQ(GetXmlAttribute(FindXmlChild(root, "Stop"), "CNa"), utf8::Encode(name)) << FileBytes("rec.xml");
    }
}

TEST_F(XmlRecordFileTest, RecordWithTheCharacterZeroIsRefusedWhole)
{
    PutFile("rec.xml", "<Old/>");
    // The s suffix keeps each literal's full length; built from a plain pointer, the string would
    // end at the first zero and lose the character under test.
    for (const std::u32string& record : {U"\u00A1S N=\"a\0b\"/\u00A2"s, U"\0"s, U"abc\0"s}) {
        const FileResult written =
            WriteXmlRecordFile(U"T", 1, record, 0, static_cast<int>(record.size()), "\\rec.xml");
        EXPECT_FALSE(written);
        EXPECT_FALSE(written.error.empty());
        EXPECT_EQ(FileBytes("rec.xml"), "<Old/>");
        // With no old file to keep, a refusal must not leave a new one behind either.
        EXPECT_FALSE(WriteXmlRecordFile(U"", 0, record, 0, static_cast<int>(record.size()), "\\new.xml"));
        EXPECT_FALSE(HostExists("new.xml"));
    }
}
