// One invoice row: its IIS_ROW element, attribute by attribute, and back.
#include "InvoiceFolderFixture.h"

#include "foundation/XmlFile.h"
#include "platform/CodePage.h"
#include "transactions/InvoiceItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Parses a single IIS_ROW element into a CInvoiceItem, checks the getters, then writes the item
// with ToXml and compares the text. RowOf is the way in from text, and AttrOf cuts one written
// value out of the result, so a test can look at a format without depending on the whole row. Most
// tests close the circle by parsing the written text again, since a row must survive being saved
// and reloaded. No state is shared between the tests.
std::unique_ptr<CInvoiceItem> RowOf(const std::string& element, bool readFutureInv = true)
{
    return CInvoiceItem::FromXml(ParseXml(element), readFutureInv);
}

// The written value of one attribute of an element text.
std::string AttrOf(const std::string& xml, const std::string& name)
{
    // The leading space and the =" pin the whole name: looking for T must not stop inside TT="2".
    const std::string start = " " + name + "=\"";
    const std::size_t at = xml.find(start);
    // A marker instead of an empty text, so that an attribute that was left out cannot pass for
    // one written as "".
    if (at == std::string::npos)
        return "<missing>";
    const std::size_t from = at + start.size();
    // Ends at the next quote. That works because a quote inside a value is written as &quot;. The
    // value is returned still escaped.
    return xml.substr(from, xml.find('"', from) - from);
}

}  // namespace

TEST(InvoiceItemTest, GoldenRowReadsAndWritesBackByteForByte)
{
    // The golden file holds one byte per character; the program's text is UTF-8.
    const std::string golden = InvoiceGolden("Inv_row_R1.txt");
    // InvoiceGolden returns an empty text when the file cannot be opened, so this stops the test
    // before a row is parsed from nothing.
    ASSERT_FALSE(golden.empty());
    const std::string utf8 = codepage::Latin1ToUtf8(golden);
    const auto row = RowOf(utf8);
    EXPECT_EQ(row->GetID(), "R1");
    EXPECT_EQ(row->GetN(), 1u);
    EXPECT_EQ(row->GetDSC(), "Chemise \u00e9 A&B");
    EXPECT_EQ(row->GetWN(), "0042");
    EXPECT_EQ(row->GetSRC(), 4);
    EXPECT_DOUBLE_EQ(row->GetSRP(), 10);
    EXPECT_DOUBLE_EQ(row->GetPA(), 50);
    EXPECT_DOUBLE_EQ(row->GetPR(), 5);
    EXPECT_EQ(row->GetE(), 'Y');
    EXPECT_EQ(row->GetS1(), "X");
    EXPECT_EQ(row->GetMF(), 2);
    EXPECT_EQ(row->GetSER(), 2);
    EXPECT_EQ(row->GetQTP(), 3);
    // Compares the complete text, which also fixes the order of the attributes and the spacing
    // between them.
    EXPECT_EQ(row->ToXml(), utf8);
}

TEST(InvoiceItemTest, TaxRowKeepsItsValues)
{
    const auto row = RowOf(R"(<IIS_ROW N="7" T="18" E="Y" PC="7.5" />)");
    EXPECT_EQ(row->GetN(), 7u);
    EXPECT_EQ(row->GetT(), 18);
    EXPECT_EQ(row->GetE(), 'Y');
    EXPECT_DOUBLE_EQ(row->GetPC(), 7.5);
    EXPECT_EQ(row->GetChargeTypeName(), "Tax");
    const std::string xml = row->ToXml();
    // PC is written with six decimals, unlike the two of PA and the four of PR.
    EXPECT_EQ(AttrOf(xml, "PC"), "7.500000");
    EXPECT_EQ(AttrOf(xml, "T"), "18");
    EXPECT_EQ(xml.substr(0, 9), "<IIS_ROW ");
    EXPECT_EQ(xml.substr(xml.size() - 3), " />");
}

TEST(InvoiceItemTest, MissingAttributesReadAsEmptyAndWriteReadably)
{
    // An absent attribute is no error: numbers become 0, single characters '\0' and texts empty.
    const auto row = RowOf("<IIS_ROW />");
    EXPECT_EQ(row->GetN(), 0u);
    EXPECT_EQ(row->GetT(), 0);
    EXPECT_EQ(row->GetPA(), 0);
    EXPECT_EQ(row->GetQTP(), 0);
    EXPECT_EQ(row->GetE(), '\0');
    EXPECT_EQ(row->GetSM(), '\0');
    EXPECT_EQ(row->GetDSC(), "");
    // A '\0' character must be written as an empty attribute. Put into the text as it is, it would
    // leave a NUL byte in the XML.
    const std::string xml = row->ToXml();
    EXPECT_EQ(AttrOf(xml, "E"), "");
    EXPECT_EQ(AttrOf(xml, "SM"), "");
    // The second pass must change nothing, so an empty row settles after one write.
    const auto again = RowOf(xml);
    EXPECT_EQ(again->GetE(), '\0');
    EXPECT_EQ(again->ToXml(), xml);
}

TEST(InvoiceItemTest, NumberFormats)
{
    // One value for each number format: PR rounds to four decimals, DQ to a whole number, PA and
    // AA to cents. OQ shows that a half goes to the even neighbour, -2.5 becoming -2 and not -3.
    CInvoiceItem row;
    row.SetPR(1.23456);
    row.SetDQ(2.6);
    row.SetPA(5);
    row.SetAA(-0.001);
    row.SetOQ(-2.5);
    row.SetMQ(1.005);
    // N is unsigned in memory but written as a signed 32-bit number, so 2147483648 appears as
    // -2147483648 and has to be read back through the same bits.
    row.SetN(0x80000000u);
    row.SetT(-3);
    const std::string xml = row.ToXml();
    EXPECT_EQ(AttrOf(xml, "PR"), "1.2346");
    EXPECT_EQ(AttrOf(xml, "DQ"), "3");
    EXPECT_EQ(AttrOf(xml, "PA"), "5.00");
    EXPECT_EQ(AttrOf(xml, "AA"), "0.00") << "no minus sign on a zero amount";
    EXPECT_EQ(AttrOf(xml, "OQ"), "-2");
    EXPECT_EQ(AttrOf(xml, "N"), "-2147483648");
    EXPECT_EQ(AttrOf(xml, "T"), "-3");
    EXPECT_EQ(RowOf(xml)->GetN(), 0x80000000u) << "the same 32 bits come back";
}

TEST(InvoiceItemTest, SixteenBitFieldsKeepTheirLowBits)
{
    // T holds 16 bits: 65554 is 65536 + 18, so 18 remains. N keeps 32 bits, which makes -1 read as
    // 0xFFFFFFFF, while BM is signed and stays -1.
    const auto row = RowOf(R"(<IIS_ROW T="65554" TT="2" BM="-1" SRC="4" N="-1" />)");
    EXPECT_EQ(row->GetT(), 18);
    EXPECT_EQ(row->GetTT(), 2);
    EXPECT_EQ(row->GetBM(), -1);
    EXPECT_EQ(row->GetN(), 0xFFFFFFFFu);
}

TEST(InvoiceItemTest, TextsAreEscapedOnceAndReadBack)
{
    // Characters up to U+00FF stay as they are, and higher ones become decimal references, U+2018
    // giving &#8216;. The line break needs a reference too, because an XML parser turns a raw one
    // in an attribute into a space.
    const struct {
        const char* field;
        std::string text;
        std::string written;
    } cases[] = {
        {"DSC", "A&B", "A&amp;B"},
        {"DSC", "5\" \u2018x\u2019", "5&quot; &#8216;x&#8217;"},
        {"WN", "<7>", "&lt;7&gt;"},
        {"PQ", "1\"2", "1&quot;2"},
        {"FutureInv", "a&b", "a&amp;b"},
        // U+0141's low byte is 'A': it must not become that letter.
        {"WM", "\u0141\u00f3d\u017a", "&#321;\u00f3d&#378;"},
        {"ARC", "two\nlines", "two&#10;lines"},
        {"ID", "\u20ac", "&#8364;"},
    };
    // The last branch of both chains is ID. A new field in the table needs its own branch in each
    // of them, or its text would be set and read as the ID.
    for (const auto& c : cases) {
        CInvoiceItem row;
        const std::string field = c.field;
        if (field == "DSC")
            row.SetDSC(c.text);
        else if (field == "WN")
            row.SetWN(c.text);
        else if (field == "PQ")
            row.SetPQ(c.text);
        else if (field == "FutureInv")
            row.SetFutureInv(c.text);
        else if (field == "WM")
            row.SetWM(c.text);
        else if (field == "ARC")
            row.SetARC(c.text);
        else
            row.SetID(c.text);
        const std::string xml = row.ToXml();
        EXPECT_EQ(AttrOf(xml, field), c.written) << field;
        // RowOf reads FutureInv by default, which the FutureInv case needs to get its text back.
        const auto back = RowOf(xml);
        const std::string read = field == "DSC"         ? back->GetDSC()
                                 : field == "WN"        ? back->GetWN()
                                 : field == "PQ"        ? back->GetPQ()
                                 : field == "FutureInv" ? back->GetFutureInv()
                                 : field == "WM"        ? back->GetWM()
                                 : field == "ARC"       ? back->GetARC()
                                                        : back->GetID();
        EXPECT_EQ(read, c.text) << field;
    }
}

TEST(InvoiceItemTest, FutureInventoryIsReadOnlyWhenAsked)
{
    const std::string element = R"(<IIS_ROW N="1" FutureInv="12" />)";
    EXPECT_EQ(RowOf(element, false)->GetFutureInv(), "");
    EXPECT_EQ(RowOf(element, true)->GetFutureInv(), "12");
}

TEST(InvoiceItemTest, SurchargeCodesByPosition)
{
    // Positions count from 1 to 5. Either side of that range gives an empty code and not an error.
    const auto row = RowOf(R"(<IIS_ROW S1="A" S2="B" S3="C" S4="D" S5="E" />)");
    EXPECT_EQ(row->GetSurchargeCode(1), "A");
    EXPECT_EQ(row->GetSurchargeCode(5), "E");
    EXPECT_EQ(row->GetSurchargeCode(0), "");
    EXPECT_EQ(row->GetSurchargeCode(6), "");
}
