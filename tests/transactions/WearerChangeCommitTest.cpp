// Storing a wearer change: what the wearer list learns for each kind of
// change, and that a failed write or a stop at any file step neither loses
// the earlier changes nor reports a change stored that the file lacks.
#include "StopTransactionFixture.h"

#include "data/Wearer.h"
#include "data/WearerIndex.h"
#include "platform/FaultInjection.h"
#include "transactions/Inventory.h"
#include "transactions/InventoryMgr.h"
#include "transactions/WearerChangeCommit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char kFile[] = "Work/InventoryTransaction_3101_40117_501.xml";
const InventoryFileKey kKey{40117, 2, "501", "3101"};
const char kEarlier[] = "<Transactions><Transaction><Code>3</Code><WID>W-1</WID><Nr>1</Nr><Inventory><Product>"
                        "<PID>101</PID><SID>2</SID><Qty>1</Qty></Product></Inventory></Transaction></Transactions>";

std::unique_ptr<CInventory> Change(int code, double nr, const std::string& name)
{
    auto change = std::make_unique<CInventory>();
    change->SetCode(code);
    change->SetNr(nr);
    change->SetFName(name);
    change->AddProduct(101, 2, 3, 1, 0, 1, 4.5, 0, 0, "", "");
    return change;
}

// The wearer list's state as the document keeps it.
struct ListState {
    CWearerIndex index;
    int width = 16;
    double highest = 7;
    std::string row;
    CInventory* trans = nullptr;
    CWearer* wearer = nullptr;
    bool expand = false;
    WearerListState Refs() { return {index, width, highest, row, trans, wearer, expand}; }
};

class WearerChangeCommitTest : public StopTransactionFixture {
protected:
    void SetUp() override
    {
        StopTransactionFixture::SetUp();
        Put(kFile, kEarlier);
        changes.SetFolder("");
        ASSERT_EQ(changes.Load(40117, "501", "3101"), 1);
    }
    void TearDown() override
    {
        FaultInjection::Reset();
        StopTransactionFixture::TearDown();
    }

    // The changes a restarted program finds in the stop's file.
    std::vector<double> StoredNumbers() const
    {
        CInventoryMgr reread;
        reread.SetFolder("");
        reread.Load(40117, "501", "3101");
        std::vector<double> numbers;
        for (const auto& change : reread)
            numbers.push_back(change->GetNr());
        return numbers;
    }

    CInventoryMgr changes;
    ListState list;
};

TEST_F(WearerChangeCommitTest, ANewWearerGetsItsMarkedLineAndIsSelected)
{
    list.index.AddWearerLine(3, "3               Yilmaz");
    list.index.AddPair("3               Yilmaz", "3               Yilmaz");
    std::unique_ptr<CInventory> pending = Change(1, 9, "Ina Berg");
    CInventory* added = pending.get();
    WearerListState refs = list.Refs();
    ASSERT_TRUE(CommitWearerChange(pending, changes, kKey, refs));

    EXPECT_EQ(pending, nullptr);
    EXPECT_EQ(StoredNumbers(), (std::vector<double>{1, 9}));
    const std::string row = "9" + std::string(14, ' ') + "Ina Berg";
    ASSERT_EQ(list.index.GetWearerLines().size(), 2u);
    EXPECT_EQ(list.index.GetWearerLines()[1]->GetText(), row);
    EXPECT_EQ(list.index.FindMark(row, row), 1);
    EXPECT_TRUE(list.index.GetPairs().empty());
    EXPECT_EQ(list.row, row);
    EXPECT_EQ(list.trans, added);
    EXPECT_EQ(list.highest, 9);
    EXPECT_FALSE(list.expand);
}

TEST_F(WearerChangeCommitTest, ANumberLongerThanTheColumnWidensItAndRebuildsTheList)
{
    list.index.AddWearerLine(3, "3               Yilmaz");
    std::unique_ptr<CInventory> pending = Change(1, 123456789, "Ina Berg");
    WearerListState refs = list.Refs();
    ASSERT_TRUE(CommitWearerChange(pending, changes, kKey, refs));

    EXPECT_EQ(list.width, 20);
    EXPECT_EQ(list.row, "123456789  Ina Berg");
    EXPECT_TRUE(list.index.GetWearerLines().empty());
    EXPECT_EQ(list.highest, 123456789);
}

TEST_F(WearerChangeCommitTest, AProductChangeShowsItsWearersProducts)
{
    CWearer stored;
    stored.SetNr(12);
    stored.SetFamilyName("Kowalski");
    struct Case {
        int code;
        std::string row;
    };
    // Only exchanges and quantity changes name their stored wearer's row.
    for (const Case& c : std::vector<Case>{{3, "before"}, {5, "12" + std::string(12, ' ') + "Kowalski"}, {7, "12" + std::string(12, ' ') + "Kowalski"}}) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        list.row = "before";
        list.wearer = &stored;
        list.expand = false;
        list.index.AddPair("x", "x");
        std::unique_ptr<CInventory> pending = Change(c.code, 0, "");
        WearerListState refs = list.Refs();
        ASSERT_TRUE(CommitWearerChange(pending, changes, kKey, refs));
        EXPECT_TRUE(list.expand);
        EXPECT_TRUE(list.index.GetPairs().empty());
        EXPECT_EQ(list.row, c.row);
        EXPECT_EQ(list.highest, 7);
    }
}

// Each run fails (or stops) one more file step than the last, until a run
// goes through. A change reported stored is in the file with the earlier
// one; a failed one stays pending, the list unchanged; the file is never
// torn.
TEST_F(WearerChangeCommitTest, AFailureOrStopAtEveryFileStepLosesNothing)
{
    for (const bool crash : {false, true}) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE((crash ? "stop after step " : "failing step ") + std::to_string(step));
            Put(kFile, kEarlier);
            CInventoryMgr fresh;
            fresh.SetFolder("");
            ASSERT_EQ(fresh.Load(40117, "501", "3101"), 1);
            ListState state;
            std::unique_ptr<CInventory> pending = Change(1, 9, "Ina Berg");
            WearerListState refs = state.Refs();
            FaultInjection::Reset();
            crash ? FaultInjection::CrashAfterOperation(step) : FaultInjection::FailOperation(step);
            bool stored = false;
            bool stopped = false;
            try {
                stored = CommitWearerChange(pending, fresh, kKey, refs);
            } catch (const SimulatedCrash&) {
                stopped = true;
            }
            const int steps = FaultInjection::OperationCount();
            FaultInjection::Reset();
            const std::vector<double> found = StoredNumbers();
            // Stopped after the rename, the new file stands; a step that
            // failed there is undone by writing the list without the change.
            if (stored)
                EXPECT_EQ(found, (std::vector<double>{1, 9}));
            else if (stopped)
                EXPECT_TRUE((found == std::vector<double>{1} || found == std::vector<double>{1, 9}));
            else
                EXPECT_EQ(found, std::vector<double>{1});
            if (!stored && !stopped) {
                ASSERT_NE(pending, nullptr);
                EXPECT_EQ(pending->GetNr(), 9);
                EXPECT_EQ(fresh.GetCount(), 1);
                EXPECT_EQ(state.highest, 7);
                EXPECT_TRUE(state.row.empty());
                // Saved again, the change is on file once.
                ASSERT_TRUE(CommitWearerChange(pending, fresh, kKey, refs));
                EXPECT_EQ(StoredNumbers(), (std::vector<double>{1, 9}));
            }
            if (steps < step)
                break;
        }
    }
}

}  // namespace
