/*
 * Checks the lists of garment flags and of garments to replace, which keep their records sorted by
 * ID and store them as XML in one file per stop, customer and route. The tests fill a list out of
 * order, save it, compare the bytes with a golden file and read them back into a second list. A
 * list also remembers which stop it has loaded, so the order of Load, Save and ResetLoadedKey
 * matters. The later tests cover what protects the data: a file that can't be read is not
 * overwritten, ids unfit for a file name are refused, and a failed write leaves list and file in
 * agreement.
 */
#include "transactions/GarmentFlagMgr.h"
#include "transactions/GarmentReplaceMgr.h"
#include "TransactionGoldenFixture.h"

#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

namespace {

// The wearer number is an int here, so a test that needs a longer one sets it on the record
// afterwards.
std::unique_ptr<CGarmentFlag> Flag(const std::string& id, double flagId, const std::string& remark, int wearer = 0)
{
    auto flag = std::make_unique<CGarmentFlag>(id, flagId, remark);
    flag->SetWearerNumber(wearer);
    return flag;
}

std::unique_ptr<CGarmentReplace> Replace(const std::string& id, const std::string& reason, const std::string& ref,
                                         int wearer = 0)
{
    auto garment = std::make_unique<CGarmentReplace>();
    garment->SetID(id);
    garment->SetReason(reason);
    garment->SetRef(ref);
    garment->SetWearerNumber(wearer);
    return garment;
}

// Keeps the list's own order and its duplicates, so one comparison checks both the content and the
// sorting. It is a template because the two list types share only the way they are walked.
template <class List>
std::vector<std::string> Ids(const List& list)
{
    std::vector<std::string> ids;
    for (const auto& record : list)
        ids.push_back(record->GetID());
    return ids;
}

class GarmentFlagTest : public TransactionGoldenFixture {
protected:
    // Added out of order; the list sorts them by ID as texts.
    static void FillFlags(CGarmentFlagMgr& list)
    {
        // The two A1 records tie on ID and show that equal IDs stay in the order they were added.
        // B&10 comes before B2 because the ampersand sorts before the digit 2. The markup
        // characters in ID and remark must be escaped in the file.
        list.Add(Flag("B2", 7, "", -4));
        list.Add(Flag("A1", 3, "torn & <dirty>", 12));
        list.Add(Flag("B&10", 3, "x"));
        list.Add(Flag("A1", 5, ""));
    }
    static void FillReplacements(CGarmentReplaceMgr& list)
    {
        // A1 is again added twice, with reasons R&1 and then R2, so the first record after sorting
        // is the one with the wearer and the escaped texts.
        list.Add(Replace("B2", "R1", "x"));
        list.Add(Replace("A1", "R&1", "ref <1>", 12));
        list.Add(Replace("A1", "R2", ""));
    }
};

TEST_F(GarmentFlagTest, FlagsAreSortedSavedAsGoldenAndReadBackWhole)
{
    CGarmentFlagMgr list;
    FillFlags(list);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"A1", "A1", "B&10", "B2"}));
    EXPECT_EQ((*(list.begin() + 1))->GetFlagID(), 5);  // the newer A1 after the older
    ASSERT_TRUE(list.Save(2045, "3", "17"));
    EXPECT_EQ(Bytes("Work/GarmentFlags_17_2045_3.xml"), Golden("GarmentFlags_17_2045_3.xml"));

    // A second list has nothing in memory, so what it shows can only come from the file.
    CGarmentFlagMgr again;
    ASSERT_EQ(again.Load(2045, "3", "17"), load_result::kRead);
    EXPECT_EQ(Ids(again), Ids(list));
    EXPECT_EQ((*again.begin())->GetRemark(), "torn & <dirty>");
    EXPECT_EQ((*again.begin())->GetWearerNumber(), 12);
    // Saving what was read must give the same bytes again, which also covers the fields not
    // compared one by one.
    ASSERT_TRUE(again.Save(2045, "3", "17"));
    EXPECT_EQ(Bytes("Work/GarmentFlags_17_2045_3.xml"), Golden("GarmentFlags_17_2045_3.xml"));
}

TEST_F(GarmentFlagTest, ReplacementsAreSortedSavedAsGoldenAndReadBackWhole)
{
    CGarmentReplaceMgr list;
    FillReplacements(list);
    ASSERT_TRUE(list.Save(2045, "3", "17"));
    EXPECT_EQ(Bytes("Work/GarmentsToReplace_17_2045_3.xml"), Golden("GarmentsToReplace_17_2045_3.xml"));

    CGarmentReplaceMgr again;
    ASSERT_EQ(again.Load(2045, "3", "17"), load_result::kRead);
    EXPECT_EQ(Ids(again), (std::vector<std::string>{"A1", "A1", "B2"}));
    EXPECT_EQ((*again.begin())->GetReason(), "R&1");
    EXPECT_EQ((*again.begin())->GetRef(), "ref <1>");
    ASSERT_TRUE(again.Save(2045, "3", "17"));
    EXPECT_EQ(Bytes("Work/GarmentsToReplace_17_2045_3.xml"), Golden("GarmentsToReplace_17_2045_3.xml"));
}

TEST_F(GarmentFlagTest, SortsByIdAsText)
{
    CGarmentFlagMgr list;
    // B10 comes before B2 because texts are compared character by character and 1 is less than 2;
    // as numbers they would be the other way round.
    for (const char* id : {"B2", "A1", "B10"})
        list.Add(Flag(id, 1, ""));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"A1", "B10", "B2"}));
    Put("Work/GarmentFlags_17_2045_3.xml",
        "<GarmentFlags><Garment><ID>b</ID></Garment><Garment><ID>B</ID></Garment><Garment><ID>a</ID></Garment>"
        "</GarmentFlags>");
    ASSERT_EQ(list.Load(2045, "3", "17"), load_result::kRead);
    // Load sorts too, whatever the order in the file. Capitals come before small letters, so b, B,
    // a becomes B, a, b.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"B", "a", "b"}));
}

TEST_F(GarmentFlagTest, CanAddRefusesOnlyTheSameGarmentWithTheSameSecondField)
{
    CGarmentFlagMgr flags;
    FillFlags(flags);
    // For flags the pair of ID and flag ID decides: A1 with 3 is taken even under another remark,
    // A1 with 4 is free, and a1 is another garment because case counts.
    EXPECT_FALSE(flags.CanAdd(CGarmentFlag("A1", 3, "other remark")));
    EXPECT_TRUE(flags.Contains(CGarmentFlag("A1", 5, "")));
    EXPECT_TRUE(flags.CanAdd(CGarmentFlag("A1", 4, "")));
    EXPECT_TRUE(flags.CanAdd(CGarmentFlag("a1", 3, "")));

    CGarmentReplaceMgr replacements;
    FillReplacements(replacements);
    // For replacements the reason takes the place of the flag ID, also with case: R2 is taken, r2
    // is free, and the reference plays no part.
    EXPECT_FALSE(replacements.CanAdd(*Replace("A1", "R2", "other")));
    EXPECT_TRUE(replacements.CanAdd(*Replace("A1", "r2", "")));
    EXPECT_TRUE(replacements.CanAdd(*Replace("B3", "R1", "")));
}

TEST_F(GarmentFlagTest, FindAndDelete)
{
    CGarmentFlagMgr list;
    FillFlags(list);
    // With two A1 records the first in list order is found, so flag 5 shows up only once flag 3 at
    // index 0 is deleted.
    EXPECT_EQ(list.FindById("A1")->GetFlagID(), 3);
    EXPECT_EQ(list.FindById("C"), nullptr);
    list.DeleteAt(0);
    EXPECT_EQ(list.FindById("A1")->GetFlagID(), 5);
    // An index past the end is ignored, which leaves the three remaining records.
    list.DeleteAt(99);
    EXPECT_EQ(list.GetCount(), 3);
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(GarmentFlagTest, TwoStopsOfOneCustomerKeepTheirOwnFiles)
{
    CGarmentFlagMgr list;
    FillFlags(list);
    ASSERT_TRUE(list.Save(2045, "3", "17"));
    // Stop 18 has no file yet, but the load still empties the list. Otherwise the four flags of
    // stop 17 would be saved under stop 18.
    ASSERT_EQ(list.Load(2045, "3", "18"), load_result::kNothing);
    EXPECT_TRUE(list.IsEmpty());
    list.Add(Flag("Z9", 1, ""));
    ASSERT_TRUE(list.Save(2045, "3", "18"));

    EXPECT_EQ(list.Load(2045, "3", "17"), load_result::kRead);
    EXPECT_EQ(list.GetCount(), 4);
    // kNothing has two meanings: no file for a new stop, which leaves the list empty, or a stop
    // that is already loaded, which leaves its records in place. A caller has to look at the list
    // to tell them apart.
    EXPECT_EQ(list.Load(2045, "3", "17"), load_result::kNothing);  // same stop: kept
    EXPECT_EQ(list.GetCount(), 4);
    list.ResetLoadedKey();
    EXPECT_EQ(list.Load(2045, "3", "18"), load_result::kRead);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"Z9"}));
}

TEST_F(GarmentFlagTest, EmptyListsAndEmptyRoute)
{
    CGarmentReplaceMgr replacements;
    // An empty list still writes its root element, and an empty route leaves the trailing
    // underscore in the file name.
    ASSERT_TRUE(replacements.Save(2045, "", "17"));
    EXPECT_EQ(Bytes("Work/GarmentsToReplace_17_2045_.xml"), "<GarmentToReplaces></GarmentToReplaces>");
    CGarmentFlagMgr flags;
    ASSERT_TRUE(flags.Save(2045, "", "17"));
    EXPECT_EQ(Bytes("Work/GarmentFlags_17_2045_.xml"), "<GarmentFlags></GarmentFlags>");
}

TEST_F(GarmentFlagTest, AFileCutShortIsKeptAndUnsafeIdsRefused)
{
    Put("Work/GarmentFlags_17_2045_3.xml", "<GarmentFlags><Garment>");
    CGarmentFlagMgr list;
    EXPECT_EQ(list.Load(2045, "3", "17"), load_result::kFailed);
    EXPECT_TRUE(list.IsEmpty());
    // After the failed load the list can still be filled, but Save refuses, because writing would
    // replace the damaged file and lose what is left in it.
    list.Add(Flag("A1", 3, ""));
    EXPECT_FALSE(list.Save(2045, "3", "17"));
    EXPECT_EQ(Bytes("Work/GarmentFlags_17_2045_3.xml"), "<GarmentFlags><Garment>");
    // The refused save must not leave a temporary or backup file beside the original either.
    EXPECT_EQ(Names("Work", "GarmentFlags_17_2045_3"), std::vector<std::string>{"GarmentFlags_17_2045_3.xml"});

    // Stop and route become part of the file name, so path separators and wildcards in them make
    // both Load and Save fail.
    EXPECT_EQ(list.Load(2045, "3", "..\\17"), load_result::kFailed);
    EXPECT_FALSE(list.Save(2045, "a\\3", "17"));
    CGarmentReplaceMgr replacements;
    EXPECT_FALSE(replacements.Save(2045, "3", "*"));
}

TEST_F(GarmentFlagTest, AWearerNumberOfTwelveDigitsIsKeptWhole)
{
    // 987654321012 is far above 2147483647, the largest 32-bit int, and must be written as plain
    // digits, neither cut nor in exponent form.
    CGarmentFlagMgr list;
    list.Add(Flag("A1", 3, ""));
    (*list.begin())->SetWearerNumber(987654321012);
    ASSERT_TRUE(list.Save(2045, "3", "17"));
    EXPECT_NE(Bytes("Work/GarmentFlags_17_2045_3.xml").find("<WearerNumber>987654321012</WearerNumber>"),
              std::string::npos);
    CGarmentFlagMgr again;
    ASSERT_EQ(again.Load(2045, "3", "17"), load_result::kRead);
    EXPECT_EQ((*again.begin())->GetWearerNumber(), 987654321012);
}

// After a failed write, at any step of the safe write, the list holds what
// its file holds: the new record when the file was replaced before the
// failure, else only the earlier ones.
TEST_F(GarmentFlagTest, AfterAFailedWriteTheListHoldsWhatItsFileHolds)
{
    CGarmentFlagMgr list;
    ASSERT_TRUE(list.AddAndSave(Flag("A1", 3, ""), 2045, "3", "17"));
    const std::string before = Bytes("Work/GarmentFlags_17_2045_3.xml");
    // The counter is reset after the first record is saved, so steps covers just one AddAndSave
    // onto an existing file.
    FaultInjection::Reset();
    ASSERT_TRUE(list.AddAndSave(Flag("B2", 3, ""), 2045, "3", "17"));
    const int steps = FaultInjection::OperationCount();
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // B2 sorts after A1 and so is at index 1. Removing it and saving puts the file back to A1
        // alone, so each round replaces the same content.
        list.DeleteAt(1);
        ASSERT_TRUE(list.Save(2045, "3", "17"));
        FaultInjection::FailOperation(step);
        const FileResult result = list.AddAndSave(Flag("B2", 3, ""), 2045, "3", "17");
        FaultInjection::Reset();
        // Even when the file was already replaced before the fault, the call reports failure; the
        // list then keeps B2, as the next checks show.
        ASSERT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(list.ToXml(), Bytes("Work/GarmentFlags_17_2045_3.xml"));
        const std::string after = Bytes("Work/GarmentFlags_17_2045_3.xml");
        EXPECT_TRUE(after == before || after.find("<ID>B2</ID>") != std::string::npos) << after;
        // The next round deletes index 1 again, so B2 must be back in the list before it starts.
        if (list.GetCount() == 1) {
            ASSERT_TRUE(list.AddAndSave(Flag("B2", 3, ""), 2045, "3", "17"));
        }
    }
    CGarmentReplaceMgr replacements;
    // The refusal comes with an error text, and the new record is not left in a list that could
    // not be saved.
    const FileResult unsafe = replacements.AddAndSave(Replace("A1", "R1", ""), 2045, "3", "*");
    EXPECT_FALSE(unsafe);
    EXPECT_FALSE(unsafe.error.empty());
    EXPECT_TRUE(replacements.IsEmpty());
}

}  // namespace
