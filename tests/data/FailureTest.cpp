/*
 * Drives the lists and the call files through reads that go wrong: text that does not parse, keys
 * that cannot be part of a file name, missing files and read errors. The tests put bytes into the
 * data folder, call Load, and then look at the result, the entries, the log and what is left on
 * disk. A list returns -1 for a file that is there but gives no data, and Save to that same file
 * is then refused until a later Load succeeds. Loading several calls differs: it returns how many
 * were loaded and goes on past those that fail.
 */
#include "DataFolderFixture.h"
#include "ListAdapters.h"

#include "data/CallMgr.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <string>

class FailureTest : public DataFolderFixture {};

TEST_F(FailureTest, AMalformedFileLoadsNothingAndIsNotOverwritten)
{
    // The elements of P1 are complete, but the outer ones are never closed, so the record is
    // dropped with the rest.
    const std::string broken = "<CleanCounts><prod><Code>P1</Code><Desc>Shirt</Desc>";
    Put("CleanCounts_42.xml", broken);
    CCleanCountMgr counts;
    counts.SetFolder("");
    EXPECT_EQ(counts.Load(42), -1);
    EXPECT_EQ(counts.GetCount(), 0);
    // The list is empty after the failed load; writing it would replace the customer's counts with
    // nothing.
    EXPECT_FALSE(counts.Save(42));
    EXPECT_EQ(Bytes("CleanCounts_42.xml"), broken);
    EXPECT_NE(LogText().find("CleanCounts_42.xml"), std::string::npos);

    // Another customer's file is written as usual, and once the file is
    // repaired and read, it is written again too.
    EXPECT_TRUE(counts.Save(43));
    Put("CleanCounts_42.xml", "<CleanCounts/>");
    // The 1 means that the file was read, not that it held a record: the root element here is
    // empty.
    EXPECT_EQ(counts.Load(42), 1);
    EXPECT_TRUE(counts.Save(42));
}

TEST_F(FailureTest, EveryListReportsAFileThatDoesNotParse)
{
    const ListKind kinds[] = {ListKind::AdjReasons,      ListKind::CleanCounts,  ListKind::ContactCategories,
                              ListKind::Departments,     ListKind::EmblemTemplates, ListKind::Functions,
                              ListKind::Lockers,         ListKind::FinishingMethods, ListKind::Flags,
                              ListKind::Frequencies,     ListKind::FlatGoods,    ListKind::Products,
                              ListKind::CustomerProducts};
    // Runs parallel to kinds, so both must keep the same order. The names show what each list uses
    // of load(1, "K"): CleanCounts takes the customer alone, Products the key alone, Department
    // both and Frequency neither.
    const std::string files[] = {"AdjReason_K.xml",      "CleanCounts_1.xml",    "ContactCategory_K.xml",
                                 "Department_1_K.xml",   "EmblemTemplate_1_K.xml", "Function_1_K.xml",
                                 "Locker_1_K.xml",       "FinishingMethods_K.xml", "Flags_K.xml",
                                 "Frequency.xml",        "Flatgoodproducts.xml", "Products_K.xml",
                                 "CustomerProduct_1_K.xml"};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(KindName(kinds[i]));
        ListAdapter list = MakeList(kinds[i]);
        list.setFolder("");
        Put(files[i], kOneRecord);
        // Starting from a filled list makes the count of 0 below prove that the failed load
        // cleared it.
        ASSERT_EQ(list.load(1, "K"), 1);
        // The first element is whole and the second is cut off; even the whole one must not be
        // kept.
        Put(files[i], "<R><E L=\"1\"/><E L=\"2\"");
        // The second load asks for the same key, so the stored one is cleared to send it back to
        // the file.
        list.resetLoadedKey();
        EXPECT_EQ(list.load(1, "K"), -1);
        EXPECT_EQ(list.count(), 0);
    }
}

TEST_F(FailureTest, AKeyThatCannotBePartOfAFileNameIsRefused)
{
    Put("AdjReason_1.xml", kOneRecord);
    Put("Products_x.xml", kOneRecord);
    CAdjReasonMgr reasons;
    ASSERT_EQ(reasons.Load("1"), 1);
    for (const std::string key : {"..\\Products_x", "a/b", "*", "1?", "..", "x\\..\\1"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(reasons.Load(key), -1);
        // The list is filled before the first pass alone; the later passes check that it stays
        // empty.
        EXPECT_EQ(reasons.GetCount(), 0) << "nothing of another key stays";
    }
    EXPECT_NE(LogText().find("Refused"), std::string::npos);
    // The refusals emptied the list, so the key that was loaded at the start is read from its file
    // again.
    EXPECT_EQ(reasons.Load("1"), 1);
}

TEST_F(FailureTest, ACallWithAnUnsafeIdIsRefusedAndTheOthersAreLoaded)
{
    Put("Call_A1_7.xml", "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"a\" FN=\"\" />");
    Put("Call_A3_7.xml", "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"c\" FN=\"\" />");
    CCallMgr calls;
    calls.SetFolder("");
    // The result counts the loaded calls, 2 of 3. The refused one leaves no gap, so A3 is found at
    // index 1. It is reported in the log and not in a message box.
    EXPECT_EQ(calls.Load({{1, "A1", false}, {2, "..\\Work\\A2", false}, {3, "A3", false}}, "7"), 2);
    EXPECT_EQ(calls.GetAt(1)->GetText(), "c");
    EXPECT_TRUE(shown_.empty());
    EXPECT_NE(LogText().find("..\\Work\\A2"), std::string::npos);

    // The call's own id cannot be part of a file name. An id passed to Save takes its place, so
    // with C1 the outcome depends on the key: "../7" is refused and "7" is written.
    CCall call("x\\..\\..\\Config", 1, "20260101", 0, "", 1);
    call.SetFolder("");
    EXPECT_FALSE(call.Save("", "7"));
    EXPECT_FALSE(call.Save("C1", "../7"));
    EXPECT_TRUE(call.Save("C1", "7"));
    EXPECT_FALSE(HostExists("Config_7.xml"));
}

TEST_F(FailureTest, AMissingOrBrokenCallFileIsReportedAndTheRestIsLoaded)
{
    Put("Call_A1_7.xml", "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"a\" FN=\"\" />");
    Put("Call_A3_7.xml", "<Call  ND=\"20260101\" N=\"broken");
    Put("Call_A4_7.xml", "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"d\" FN=\"\" />");
    CCallMgr calls;
    calls.SetFolder("");
    const std::vector<CallReference> references = {
        {1, "A1", false}, {2, "A2", false}, {3, "A3", false}, {4, "A4", false}};
    // A1 and A4 are loaded. A2 has no file and A3 breaks off inside an attribute, and neither
    // stops the loop.
    EXPECT_EQ(calls.Load(references, "7"), 2);
    EXPECT_EQ(calls.GetAt(0)->GetText(), "a");
    EXPECT_EQ(calls.GetAt(1)->GetText(), "d");
    // The missing file is the one that brings up a message box; the broken one goes to the log.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Error Opening call XML");
    // The path shown is the one in Export, where an older copy may lie, and not the data folder
    // itself.
    EXPECT_EQ(shown_[0].text, "\\KELXmlV2\\Export\\Call_A2_7.xml");
    EXPECT_NE(LogText().find("Call_A3_7.xml"), std::string::npos);

    // A new call never takes the number of a call whose file is missing.
    EXPECT_EQ(calls.GetNextCallNumber(references), 5);

    // A single call tells by its result what the count above cannot: 0 for a missing file, -1 for
    // a broken one. Its message has a caption of its own.
    CCall single("A2", 2, "20260101", 0, "", 1);
    single.SetFolder("");
    EXPECT_EQ(single.Load("7"), 0);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].caption, "Load Error Call XML");
    EXPECT_EQ(shown_[1].text, "\\KELXmlV2\\Export\\Call_A2_7.xml");
    CCall broken("A3", 3, "20260101", 0, "", 1);
    broken.SetFolder("");
    EXPECT_EQ(broken.Load("7"), -1);
    // The file of A1 is there and parses, so the 0 comes from the empty date.
    CCall undated("A1", 1, "", 0, "", 1);
    undated.SetFolder("");
    EXPECT_EQ(undated.Load("7"), 0);
    EXPECT_EQ(undated.GetText(), "");
}

// A file that is there and cannot be read (an I/O error on the storage card;
// mode 000 would not do, as the tests run as root) is no missing file.
TEST_F(FailureTest, AFileThatCannotBeReadLoadsNothingIsReportedAndIsNotOverwritten)
{
    Put("CleanCounts_42.xml", "<CleanCounts><prod><Code>P1</Code></prod></CleanCounts>");
    const std::string kept = Bytes("CleanCounts_42.xml");
    // The file is well formed, so the -1 below can come from nothing but the failing read.
    FaultInjection::FailReadsOf("CleanCounts_42.xml");
    CCleanCountMgr counts;
    counts.SetFolder("");
    EXPECT_EQ(counts.Load(42), -1);
    EXPECT_EQ(counts.GetCount(), 0);
    EXPECT_FALSE(counts.Save(42));
    EXPECT_EQ(Bytes("CleanCounts_42.xml"), kept);
    EXPECT_NE(LogText().find("CleanCounts_42.xml cannot be read"), std::string::npos);
    EXPECT_FALSE(DeviceFile::LastFailure().ok) << "the refused save is a failed write of the step";
    // The refusal holds for the file that failed, not for the whole list: another customer's file
    // can still be written.
    EXPECT_TRUE(counts.Save(43));
}

TEST_F(FailureTest, EveryListReportsAFileThatCannotBeRead)
{
    const ListKind kinds[] = {ListKind::AdjReasons, ListKind::Departments, ListKind::Frequencies,
                              ListKind::Products,   ListKind::CustomerProducts};
    // Parallel to kinds, as above, with lists that use the customer, the key, both or neither.
    const std::string files[] = {"AdjReason_K.xml", "Department_1_K.xml", "Frequency.xml", "Products_K.xml",
                                 "CustomerProduct_1_K.xml"};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(KindName(kinds[i]));
        ListAdapter list = MakeList(kinds[i]);
        list.setFolder("");
        // A valid record, which would load with 1 if the read did not fail.
        Put(files[i], kOneRecord);
        FaultInjection::FailReadsOf(files[i]);
        EXPECT_EQ(list.load(1, "K"), -1);
        EXPECT_EQ(list.count(), 0);
        EXPECT_NE(LogText().find(files[i] + " cannot be read"), std::string::npos);
        EXPECT_EQ(Bytes(files[i]), kOneRecord);
    }
}

// An older copy behind a call file that cannot be read would show stale text
// and then be saved over the newer one.
TEST_F(FailureTest, ACallFileThatCannotBeReadIsNotReplacedByAnOlderCopy)
{
    const std::string newer = "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"newer\" FN=\"\" />";
    Put("Call_A1_7.xml", newer);
    Put("Export/Call_A1_7.xml", "<Call  ND=\"20260101\" P=\"1\" Cat=\"\" S=\"1\" N=\"older\" FN=\"\" />");
    FaultInjection::FailReadsOf("Call_A1_7.xml");

    CCall call("A1", 1, "20260101", 0, "", 1);
    call.SetFolder("");
    // A result of -1 with an empty text shows that the copy in Export was not used in place of the
    // newer file.
    EXPECT_EQ(call.Load("7"), -1);
    EXPECT_EQ(call.GetText(), "");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].caption, "Load Error Call XML");
    // There is now text worth saving, and Save must still refuse, as it would overwrite contents
    // that were never seen.
    call.SetText("typed after the failed load");
    EXPECT_FALSE(call.Save("", "7"));
    EXPECT_EQ(Bytes("Call_A1_7.xml"), newer);

    CCallMgr calls;
    calls.SetFolder("");
    // Loading through the list gives 0, the number of calls loaded, where the single call gave -1.
    // Unlike a file that does not parse, a failed read is shown to the user here too.
    EXPECT_EQ(calls.Load({{1, "A1", false}}, "7"), 0);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].caption, "Error Opening call XML");
}
