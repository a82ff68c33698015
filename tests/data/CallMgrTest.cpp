/*
 * Checks how CCallMgr gathers the calls named by a list of references and what it then answers
 * about them. For the loading tests, call files are put into the folders first, then SetFolder and
 * Load are called, and the text of each call tells which file it came from. The other tests need
 * no files: they fill the manager through AddSorted, or leave it empty, and ask for open text
 * calls or the next call number. The id and status texts come from static functions of CCall.
 */
#include "DataFolderFixture.h"

#include "data/CallMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CallMgrTest : public DataFolderFixture {
protected:
    // Just the N attribute varies, so GetText() is enough to tell which copy of a call was read.
    static std::string CallFile(const std::string& text)
    {
        return "<Call  ND=\"20260203\" P=\"1\" Cat=\"V\" S=\"2\" N=\"" + text + "\" FN=\"\" />";
    }
};

TEST_F(CallMgrTest, TheWorkFolderComesFirstThenTheDataFolderThenExport)
{
    // C1 lies in Work and in the data folder, C2 in the data folder and in Export, C3 in Export
    // alone. Each neighbouring pair in the search order is thus decided once. The file name joins
    // the call id and the "9" given to Load.
    Put("Work/Call_C1_9.xml", CallFile("work"));
    Put("Call_C1_9.xml", CallFile("data"));
    Put("Call_C2_9.xml", CallFile("data"));
    Put("Export/Call_C2_9.xml", CallFile("export"));
    Put("Export/Call_C3_9.xml", CallFile("export"));
    CCallMgr calls;
    calls.SetFolder("");
    ASSERT_EQ(calls.Load({{1, "C1", false}, {2, "C2", false}, {3, "C3", false}}, "9"), 3);
    EXPECT_EQ(calls.GetAt(0)->GetText(), "work");
    EXPECT_EQ(calls.GetAt(1)->GetText(), "data");
    EXPECT_EQ(calls.GetAt(2)->GetText(), "export");
}

TEST_F(CallMgrTest, UnchangedReferencesReadNothingAndAnAddedOneReloadsAll)
{
    Put("Call_C1_9.xml", CallFile("one"));
    Put("Call_C2_9.xml", CallFile("two"));
    CCallMgr calls;
    calls.SetFolder("");
    std::vector<CallReference> references = {{1, "C1", false}};
    ASSERT_EQ(calls.Load(references, "9"), 1);
    // The address is kept to show that the second Load leaves the same object in place, which
    // equal text alone would not prove. It must not be used after the list of references grows, as
    // the calls are then loaded anew.
    const CCall* first = calls.GetAt(0);

    Put("Call_C1_9.xml", CallFile("changed"));
    EXPECT_EQ(calls.Load(references, "9"), 1);
    EXPECT_EQ(calls.GetAt(0), first);
    EXPECT_EQ(calls.GetAt(0)->GetText(), "one");

    references.push_back({2, "C2", false});
    EXPECT_EQ(calls.Load(references, "9"), 2);
    EXPECT_EQ(calls.GetAt(0)->GetText(), "changed");

    // An empty list is a change as well: it clears the calls loaded before.
    EXPECT_EQ(calls.Load({}, "9"), 0);
    EXPECT_EQ(calls.GetCount(), 0);
}

TEST_F(CallMgrTest, AnOpenTextCallIsOneFromTheServerWithoutAFollowUp)
{
    struct Case {
        const char* what;
        bool fromDevice;
        const char* followUp;
        bool screenOpened;
        bool open;
    };
    // Each row after the first changes one condition of the open call, and each change alone is
    // enough to close it.
    const Case cases[] = {
        {"server call, unanswered", false, "", false, true},
        {"server call, answered", false, "done", false, false},
        {"recorded on the device", true, "", false, false},
        {"contact screen opened at the stop", false, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCallMgr calls;
        auto call = std::make_unique<CCall>("C1", 1, "20260203", 0, "", 1);
        call->SetFollowUpText(c.followUp);
        calls.AddSorted(std::move(call));
        EXPECT_EQ(calls.HasOpenTextCall({{1, "C1", c.fromDevice}}, c.screenOpened), c.open);
    }

    // A call without a reference of its number counts as one from the server.
    CCallMgr calls;
    calls.AddSorted(std::make_unique<CCall>("C5", 5, "20260203", 0, "", 1));
    EXPECT_TRUE(calls.HasOpenTextCall({{1, "C1", true}}, false));
    EXPECT_FALSE(CCallMgr().HasOpenTextCall({}, false));
}

TEST_F(CallMgrTest, ANewCallGetsTheNextNumberAndItsId)
{
    CCallMgr calls;
    EXPECT_EQ(calls.GetNextCallNumber({}), 1);
    for (int n = 1; n <= 9; ++n)
        calls.AddSorted(std::make_unique<CCall>("C" + std::to_string(n), n, "20260203", 0, "", 1));
    const double tenth = calls.GetNextCallNumber({});
    EXPECT_EQ(tenth, 10);
    // Shorter numbers are padded with zeros: 7 and 3 to four digits, 4711 to twelve, the call
    // number to two, so 1 becomes "01" and 10 stays "10".
    EXPECT_EQ(CCall::MakeCallId("20260203", 7, 3, 4711, tenth), "20260203" "0007" "0003" "000000004711" "10");
    EXPECT_EQ(CCall::MakeCallId("20260203", 7, 3, 4711, 1), "20260203" "0007" "0003" "000000004711" "01");
    // The widths are minimums. 12345 keeps its five digits, the thirteen-digit value and 100 stay
    // whole, and nothing is cut off.
    EXPECT_EQ(CCall::MakeCallId("20260203", 12345, 3, 1234567890123.0, 100),
              "20260203" "12345" "0003" "1234567890123" "100");
}

TEST_F(CallMgrTest, StatusTexts)
{
    EXPECT_EQ(CCall::GetStatusText(1), "lblStatusNew");
    EXPECT_EQ(CCall::GetStatusText(2), "lblStatusNeeds");
    EXPECT_EQ(CCall::GetStatusText(3), "lblStatusProgress");
    EXPECT_EQ(CCall::GetStatusText(4), "lblStatusClosed");
    // Values just outside 1 to 4 give an empty text.
    EXPECT_EQ(CCall::GetStatusText(0), "");
    EXPECT_EQ(CCall::GetStatusText(5), "");
}
