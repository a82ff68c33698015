#include "foundation/XmlEscape.h"

#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

class XmlRecordFileTest : public DeviceRootFixture {};

TEST_F(XmlRecordFileTest, WritesTheStretchAsLowBytes)
{
    struct Case {
        const char* name;
        std::u32string tag;
        int tagLength;
        std::u32string record;
        int start;
        int length;
        std::string bytes;
    };
    const Case cases[] = {
        {"no tag", U"", 0, U"\u00A1A x=\"1\"/\u00A2", 0, 10, "<A x=\"1\"/>"},
        {"tag length 0", U"Wearers", 0, U"abc", 0, 3, "abc"},
        {"empty tag", U"", 5, U"abc", 0, 3, "abc"},
        {"wrapped", U"Wearers", 7, U"\u00A1W/\u00A2", 0, 4, "<Wearers><W/></Wearers>"},
        {"stretch of the text", U"", 0, U"xx\u00A1S/\u00A2yy", 2, 4, "<S/>"},
        {"backslash before quote", U"", 0, U"N=\\\"A\\\"", 0, 7, "N=\"A\""},
        {"backslash elsewhere", U"", 0, U"a\\b\\\\", 0, 5, "a\\b\\\\"},
        {"backslash at the stretch end", U"", 0, U"ab\\\"", 0, 3, "ab\\"},
        {"zero ends early", U"T", 1, U"ab\0cd"s, 0, 5, "<T>ab</T>"},
        {"low byte zero ends early", U"", 0, U"ab\u0100cd", 0, 5, "ab"},
        {"low byte of wide characters", U"", 0, U"\u20AC\u01A1\u03A2\u0141", 0, 4, "\xAC<>A"},
        {"Latin-1 kept as bytes", U"", 0, U"\u00E9\u00FC", 0, 2, "\xE9\xFC"},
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
    FaultInjection::FailOperation(2);
    EXPECT_FALSE(WriteXmlRecordFile(U"", 0, U"\u00A1New/\u00A2", 0, 6, "\\rec.xml"));
    FaultInjection::Reset();
    EXPECT_EQ(FileBytes("rec.xml"), "<Old/>");
}
