/*
 * Checks that clean counts and calls written to the device come back with the same content, and
 * that a save which cannot or must not happen is reported and leaves the existing file alone. The
 * round trips save through one object and load through another, so that the values compared come
 * from the file and not from memory. Other tests put a file in place by hand, or compare the
 * written bytes, to fix the exact form on disk. For clean counts, the result of Load also decides
 * whether the list may be written back.
 */
#include "DataFolderFixture.h"

#include "data/CallMgr.h"
#include "data/CleanCountEntry.h"
#include "data/CleanCountMgr.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class WriteBackTest : public DataFolderFixture {};

namespace {

// Builds one line and hands its ownership to the caller, who passes it on to AddLine. The billed
// quantity is a number, but the delivered one is text, so that "nothing entered" stays different
// from "0".
std::unique_ptr<CCleanCount> Line(const std::string& code, const std::string& description, int billQty,
                                  const std::string& delQty)
{
    auto line = std::make_unique<CCleanCount>();
    line->SetCode(code);
    line->SetDescription(description);
    line->SetBillQty(billQty);
    line->SetDelQty(delQty);
    return line;
}

}  // namespace

TEST_F(WriteBackTest, CleanCountsSurviveSaveAndLoad)
{
    CCleanCountMgr counts;
    counts.SetFolder("");
    counts.AddLine(Line("A<1>", "Towels & mats", 12, "3"));
    counts.AddLine(Line("B\"2'", "Caf\u00E9 \u2013 \u0141\u00F3d\u017A \u20AC", -4, " 7 "));
    counts.AddLine(Line("C", "", 0, ""));
    ASSERT_TRUE(counts.Save(4711));
    const std::string bytes = Bytes("CleanCounts_4711.xml");
    // The en dash is U+2013; cut to its low byte it would be 0x13, the byte searched for here.
    EXPECT_EQ(bytes.find('\x13'), std::string::npos) << "no character is cut to its low byte";
    EXPECT_NE(bytes.find("<Code>A&lt;1&gt;</Code>"), std::string::npos);
    // The letter é is U+00E9 and stands in the file as the single byte E9, not as the UTF-8 pair
    // C3 A9.
    EXPECT_NE(bytes.find("Caf\xE9 "), std::string::npos) << "Latin-1 letters are one byte each";

    CCleanCountMgr again;
    again.SetFolder("");
    ASSERT_EQ(again.Load(4711), 1);
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetAt(0)->GetCode(), "A<1>");
    EXPECT_EQ(again.GetAt(0)->GetDescription(), "Towels & mats");
    EXPECT_EQ(again.GetAt(0)->GetBillQty(), 12);
    EXPECT_EQ(again.GetAt(1)->GetCode(), "B\"2'");
    EXPECT_EQ(again.GetAt(1)->GetDescription(), "Caf\u00E9 \u2013 \u0141\u00F3d\u017A \u20AC");
    EXPECT_EQ(again.GetAt(1)->GetBillQty(), -4);
    EXPECT_EQ(again.GetAt(1)->GetDelQty(), "7 ") << "unescaping drops leading blanks";
    EXPECT_EQ(again.GetAt(2)->GetCode(), "C");

    // The screen changes a delivered quantity and saves again.
    again.GetAt(2)->SetDelQty("15");
    ASSERT_TRUE(again.Save(4711));
    CCleanCountMgr third;
    third.SetFolder("");
    ASSERT_EQ(third.Load(4711), 1);
    EXPECT_EQ(third.GetAt(2)->GetDelQty(), "15");
    // The second save starts from unescaped text. If Load left the entities in, this code would
    // come back as "A&lt;1&gt;" after the second round.
    EXPECT_EQ(third.GetAt(0)->GetCode(), "A<1>");
}

TEST_F(WriteBackTest, CleanCountFileForm)
{
    CCleanCountMgr counts;
    counts.SetFolder("");
    ASSERT_TRUE(counts.Save(12));
    // A list without lines still writes a file: the root element on two lines, with CR LF between
    // them and no line end after the last tag.
    EXPECT_EQ(Bytes("CleanCounts_12.xml"), "<CleanCounts>\r\n</CleanCounts>");

    counts.AddLine(Line("P1", "Shirt", 5, "4"));
    EXPECT_EQ(counts.ToXml(), "<CleanCounts>\r\n\t<prod>\r\n\t<Code>P1</Code>\r\n\t<Desc>Shirt</Desc>\r\n\t"
                              "<BillQty>5</BillQty>\r\n\t<DelQty>4</DelQty>\r\n\t</prod>\r\n</CleanCounts>");

    // Load and Save name the file from the same customer number.
    ASSERT_TRUE(counts.Save(3000000000.0));
    EXPECT_TRUE(HostExists("KELXmlV2/CleanCounts_3000000000.xml"));
    CCleanCountMgr again;
    again.SetFolder("");
    EXPECT_EQ(again.Load(3000000000.0), 1);
    EXPECT_EQ(again.GetCount(), 1);
}

TEST_F(WriteBackTest, AFailedCleanCountWriteIsReportedAndLeavesTheOldFile)
{
    Put("CleanCounts_5.xml", "<CleanCounts><prod><Code>OLD</Code></prod></CleanCounts>");
    CCleanCountMgr counts;
    counts.SetFolder("");
    counts.AddLine(Line("NEW", "", 1, "1"));
    // The number counts file operations from here on, so another operation added to Save ahead of
    // this write would move the failure to a different step.
    FaultInjection::FailOperation(2);  // the write of the temporary file
    // A check that lets the test go on, so that Reset is reached even when it fails and the
    // injected fault does not spill into the next read or test.
    EXPECT_FALSE(counts.Save(5));
    FaultInjection::Reset();
    EXPECT_EQ(Bytes("CleanCounts_5.xml"), "<CleanCounts><prod><Code>OLD</Code></prod></CleanCounts>");
}

TEST_F(WriteBackTest, CallsSurviveSaveAndLoadWithLineBreaksAndSpecialCharacters)
{
    // The call number 1, person 2 and status 3 differ on purpose: fields mixed up on the way
    // through the file show in the checks below.
    CCall call("2026020300070003000000004711" "01", 1, "20260203", 2, "Q&A", 3);
    call.SetFolder("");
    call.SetText("First line\r\nsecond <line> & \"quoted\"\r\n\tindented \u0141\u00F3d\u017A");
    call.SetFollowUpText("Called back & 'fixed'\nnext day");
    ASSERT_TRUE(call.Save("", "77"));
    const std::string file = "Call_2026020300070003000000004711" "01_77.xml";
    const std::string bytes = Bytes(file);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix, including the two blanks after "Call" and the attribute order.
    EXPECT_EQ(bytes.rfind("<Call  ND=\"20260203\" P=\"2\" Cat=\"Q&amp;A\" S=\"3\" N=\"", 0), 0u) << bytes;
    EXPECT_EQ(bytes.substr(bytes.size() - 3), " />");
    // An XML parser turns a plain line break inside an attribute into a blank; only a character
    // reference brings it back as a break.
    EXPECT_EQ(bytes.find('\n'), std::string::npos) << "line breaks are written as references";

    CCallMgr calls;
    calls.SetFolder("");
    ASSERT_EQ(calls.Load({{1, "2026020300070003000000004711" "01", true}}, "77"), 1);
    const CCall* loaded = calls.GetAt(0);
    EXPECT_EQ(loaded->GetText(), call.GetText());
    // This reader keeps the lone LF of the follow-up text as it was saved, unlike the single-call
    // reader below.
    EXPECT_EQ(loaded->GetFollowUpText(), call.GetFollowUpText());
    EXPECT_EQ(loaded->GetCategory(), "Q&A");
    EXPECT_EQ(loaded->GetCallDate(), "20260203");
    EXPECT_EQ(loaded->GetPerson(), 2);
    EXPECT_EQ(loaded->GetStatus(), 3);
    EXPECT_EQ(loaded->GetCallNumber(), 1);

    // The single-call reader gives every line break as CR LF.
    CCall single("other", 0, "20260203", 0, "", 0);
    single.SetFolder("");
    ASSERT_EQ(single.LoadById("2026020300070003000000004711" "01", "77"), 1);
    // This text already has CR LF throughout, so it must come back without a doubled CR.
    EXPECT_EQ(single.GetText(), call.GetText());
    EXPECT_EQ(single.GetFollowUpText(), "Called back & 'fixed'\r\nnext day");
    EXPECT_EQ(single.GetCategory(), "Q&A");
    EXPECT_EQ(single.LoadById("2026020300070003000000004711" "01", "77"), 1) << "same id: nothing to read";
}

TEST_F(WriteBackTest, ACallThatCannotBeWrittenSaysSo)
{
    CCall call("C1", 1, "20260203", 0, "", 1);
    // The test creates no such folder, so the write has nowhere to go. Save must answer false, and
    // the log must name the file concerned.
    call.SetFolder("Missing Card");
    EXPECT_FALSE(call.Save("", "5"));
    EXPECT_NE(LogText().find("Call_C1_5.xml"), std::string::npos);
}

TEST_F(WriteBackTest, ACallSavedUnderAStorageCardStaysThere)
{
    std::filesystem::create_directories(Host("Card/KELXmlV2"));
    PutFile("Card/KELXmlV2/Call_C1_5.xml", "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"hi\" FN=\"\" />");
    CCallMgr calls;
    calls.SetFolder("Card");
    ASSERT_EQ(calls.Load({{1, "C1", false}}, "5"), 1);
    CCall* call = calls.GetAt(0);
    call->SetFollowUpText("answered");
    // The call goes back to the folder its list loaded it from. A copy in the main data folder
    // would leave the card's file without the answer.
    ASSERT_TRUE(call->Save("", "5"));
    EXPECT_NE(FileBytes("Card/KELXmlV2/Call_C1_5.xml").find("FN=\"answered\""), std::string::npos);
    EXPECT_FALSE(HostExists("KELXmlV2/Call_C1_5.xml"));
}

// The clean count as the driver types it, and when its list is written back.
TEST_F(WriteBackTest, CleanCountQuantityEntry)
{
    struct Case {
        const char* typed;
        const char* kept;
        bool refused;
    };
    // A lone zero stays, while a zero in front of another digit is dropped without counting as
    // refused, so "00" ends up empty. Anything but a digit is removed and does count: "a1a2" keeps
    // "12" with refused set.
    for (const Case& c : {Case{"0", "0", false}, Case{"07", "7", false}, Case{"00", "", false},
                          Case{"1a", "1", true}, Case{"a1a2", "12", true}, Case{"1-2", "12", true},
                          Case{"12345", "12345", false}}) {
        const CleanCountQuantity cleaned = CleanCountQuantityText(c.typed);
        EXPECT_EQ(cleaned.text, c.kept) << c.typed;
        EXPECT_EQ(cleaned.refused, c.refused) << c.typed;
    }
}

TEST_F(WriteBackTest, CleanCountIsWrittenBackOnlyOverTheFileItWasReadFrom)
{
    CCleanCountMgr counts;
    counts.SetFolder("");
    // An empty list looks the same whether the file was missing, unreadable or had no lines, so
    // the result of Load is kept and handed to the save.
    const int missing = counts.Load(12);
    EXPECT_FALSE(SaveLoadedCleanCount(counts, missing, 12));
    EXPECT_FALSE(HostExists("KELXmlV2/CleanCounts_12.xml")) << "no empty file in place of a missing one";

    // Cut off in the middle of a closing tag, so it does not parse. The refused save must leave
    // these bytes exactly as they are.
    const std::string torn = "<CleanCounts><prod><Code>P1</Co";
    Put("CleanCounts_12.xml", torn);
    const int unreadable = counts.Load(12);
    EXPECT_FALSE(SaveLoadedCleanCount(counts, unreadable, 12));
    EXPECT_EQ(Bytes("CleanCounts_12.xml"), torn);

    CCleanCountMgr written;
    written.SetFolder("");
    written.AddLine(Line("P1", "Serviette bestickt \xC3\xA9t\xC3\xA9", 5, ""));
    // Save itself has no such guard and replaces the torn file with a good one.
    ASSERT_TRUE(written.Save(12));
    // Same list and customer number as the two failed loads: a failure must not be remembered as
    // loaded, or the new file would not be read.
    const int read = counts.Load(12);
    counts.GetAt(0)->SetDelQty("4");
    ASSERT_TRUE(SaveLoadedCleanCount(counts, read, 12));
    CCleanCountMgr again;
    again.SetFolder("");
    ASSERT_EQ(again.Load(12), load_result::kRead);
    EXPECT_EQ(again.GetAt(0)->GetDescription(), "Serviette bestickt \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(again.GetAt(0)->GetDelQty(), "4");
}
