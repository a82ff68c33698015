// Counting a consumption point's delivery-note lines: which line comes
// next, when Accept all is allowed, the counted values reaching the notes
// and the delivery transactions, the stop state of Accept all, and its two
// writes, each of which may fail.
#include "transactions/DeliveryCount.h"
#include "TransactionGoldenFixture.h"

#include "platform/FaultInjection.h"
#include "route/ConsPoint.h"
#include "route/DelNoteLine.h"
#include "route/DelPoint.h"
#include "route/DeliveryStop.h"
#include "transactions/DeliveryTransactionMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

const char* const kNotes = "DeliveryStop_17_1234.xml";
const char* const kTransactions = "Work/DeliveryTransaction_17_1234.xml";

class DeliveryCountTest : public TransactionGoldenFixture {
protected:
    void SetUp() override
    {
        TransactionGoldenFixture::SetUp();
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/delivery/DeliveryStop_two_points.xml", std::ios::binary);
        Put(kNotes, std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_EQ(stop.Load("17", "1234"), 1);
        transactions.SetRoot("");
    }

    // The consumption point at the position over the departments of the
    // delivery point.
    CConsPoint* Point(int delPoint, int index) { return stop.GetAt(delPoint)->GetConsPointAt(index); }
    // Each call builds a new count over the fixture's stop and transactions, so what Confirm or
    // Step changes is checked there and outlives the count.
    DeliveryCount Count(int delPoint, int index, bool editDelQty = true)
    {
        return DeliveryCount(Point(delPoint, index), transactions, editDelQty);
    }
    std::string Line(const CDeliveryTransaction* line) const
    {
        return line ? line->GetFr() + " " + line->GetDQ() + "/" + line->GetPQ() : "none";
    }

    CDeliveryStop stop;
    CDeliveryTransactionMgr transactions;
};

TEST_F(DeliveryCountTest, ShowsTheUnconfirmedLinesAndWalksToTheNextUncountedOne)
{
    DeliveryCount count = Count(0, 0);
    ASSERT_EQ(count.Count(), 3);
    EXPECT_EQ(count.NextUncountedLine(0), 0);
    count.Confirm(0, "40", "40");
    EXPECT_EQ(count.NextUncountedLine(0), 1);
    // From the last row the walk starts again at the top.
    EXPECT_EQ(count.NextUncountedLine(2), 1);
    count.Confirm(1, "20", "");
    count.Confirm(2, "0", "");
    EXPECT_FALSE(count.HasUncountedLine());
    // With all three lines counted the walk ends on the last row, 2, and not on a value such as
    // -1, so HasUncountedLine has to be asked whether anything is left.
    EXPECT_EQ(count.NextUncountedLine(0), 2);
    // The confirmed line of the second point is not shown at all.
    EXPECT_EQ(Count(0, 1).Count(), 0);
}

TEST_F(DeliveryCountTest, AcceptAllWaitsForLinesWhoseExpectedCountIsNotPlain)
{
    struct Case {
        const char* name;
        const char* dq;
        const char* pq;
        bool editDelQty;
        bool acceptable;
    };
    // A plain line expects the same nonzero number both ways, as 40 and 40. With the delivered
    // quantity entered, an empty pick-up holds Accept all back; without it the same 2 and empty
    // passes, while 20 against 18 is turned down in both modes.
    const Case cases[] = {
        {"alike", "40", "40", true, true},
        {"different", "20", "18", true, false},
        {"both zero", "0", "0", true, false},
        {"nothing to pick up, entered", "2", "", true, false},
        {"nothing to pick up, not entered", "2", "", false, true},
        {"different, not entered", "20", "18", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDelNote note("1");
        auto line = std::make_unique<CDelNoteLine>("1");
        line->SetToDeliverQty(c.dq);
        line->SetToPickUpQty(c.pq);
        CConsPoint point("P", "-", "", "");
        auto own = std::make_unique<CDelNote>("1");
        // The raw pointer is taken before the line moves into the note and the note into the
        // point. It stays good while the point lives, which lets the line be counted later in the
        // round.
        CDelNoteLine* shown = line.get();
        own->AddLine(std::move(line));
        point.AddNote(std::move(own));
        DeliveryCount count(&point, transactions, c.editDelQty);
        EXPECT_EQ(count.CanAcceptAll(), c.acceptable);
        // A counted line no longer holds it back.
        shown->SetPickedUpQty("1");
        EXPECT_TRUE(count.CanAcceptAll());
    }
    EXPECT_FALSE(Count(0, 1).CanAcceptAll()) << "no lines";
}

TEST_F(DeliveryCountTest, ConfirmedAndSteppedQuantitiesReachTheNoteAndTheTransaction)
{
    DeliveryCount count = Count(0, 0);
    EXPECT_TRUE(count.Confirm(1, "19", "18"));
    EXPECT_FALSE(count.Confirm(1, "19", "18")) << "unchanged";
    EXPECT_EQ(Line(transactions.Find("2", "9001")), "W2 19/18");

    // The flag picks the quantity: true steps the delivered one, 40 + 1 = 41, false the picked-up
    // one, 40 - 1 = 39. The second step must keep the first one's 41.
    EXPECT_TRUE(count.Step(0, true, "40", 1));
    EXPECT_TRUE(count.Step(0, false, "40", -1));
    EXPECT_EQ(Point(0, 0)->GetNotes()[0]->GetLines()[0]->GetDeliveredQty(), "41");
    EXPECT_EQ(Line(transactions.Find("1", "9001")), "W1 41/39");

    EXPECT_FALSE(count.Step(2, true, "0", -1));
    EXPECT_FALSE(count.Step(2, true, "9999", 1));
    EXPECT_EQ(transactions.Find("3*", "9001"), nullptr);
}

TEST_F(DeliveryCountTest, AcceptAllTellsWhereTheStopStands)
{
    struct Case {
        const char* name;
        bool countOtherPoint;
        bool signatureRequired;
        bool bitmapOnFile;
        int state;
    };
    // The notes file is put once, in SetUp, so later cases load what AcceptAll wrote before them.
    // The case with another point open stands first, before any case counts that point.
    const Case cases[] = {
        {"another point open", false, true, false, DeliveryCount::kMorePoints},
        {"signature missing", true, true, false, DeliveryCount::kSignatureDue},
        {"signature on file", true, true, true, DeliveryCount::kCounted},
        {"no signature wanted", true, false, false, DeliveryCount::kCounted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ((stop.ResetLoadedKeys(), stop.Load("17", "1234")), 1);
        transactions.DeleteAll();
        // A bitmap from the case before would otherwise stay on file, and its presence is enough:
        // the two bytes BM turn kSignatureDue into kCounted.
        std::filesystem::remove(Host("KELXmlV2/Export/DeliveryStop_17_1234.bmp"));
        if (c.bitmapOnFile)
            Put("Export/DeliveryStop_17_1234.bmp", "BM");
        if (c.countOtherPoint)
            Point(1, 0)->AcceptAllQuantities();
        DeliveryCount count = Count(0, 0);
        const DeliveryCount::Accepted accepted = count.AcceptAll(stop, "1234", "17", c.signatureRequired);
        ASSERT_TRUE(accepted.result) << accepted.result.reason;
        EXPECT_EQ(accepted.stopState, c.state);
        // The point's lines take their expected quantities, in both files.
        const std::string notes = Bytes(kNotes);
        // This line expects 20 and 18, the pair that CanAcceptAll turns down above, yet AcceptAll
        // takes it: the check is left to the caller.
        EXPECT_NE(notes.find("DQ=\"20\" PQ=\"18\" LT=\"\" Fr=\"W2\" CNF=\"\" LP=\"\" LDQ=\"20\" LPQ=\"18\""),
                  std::string::npos);
        EXPECT_NE(Bytes(kTransactions).find("LI=\"2\" DN=\"9001\" Fr=\"W2\" DQ=\"20\" PQ=\"18\""), std::string::npos);
    }
}

TEST_F(DeliveryCountTest, AFailedWriteAtAnyStepOfAcceptAllIsReportedWithNoStopState)
{
    Point(1, 0)->AcceptAllQuantities();
    // The snapshot is taken before the probe writes, so each round below starts from the same
    // files as the probe and runs through the same operations.
    SnapshotData();
    FaultInjection::Reset();
    // This run without faults counts the file operations; the count bounds the loop that fails
    // them one by one.
    DeliveryCount probe = Count(0, 0);
    ASSERT_TRUE(probe.AcceptAll(stop, "1234", "17", true).result);
    const int steps = FaultInjection::OperationCount();
    ASSERT_GT(steps, 0);
    int failed = 0;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        RestoreData();
        stop.ResetLoadedKeys();
        ASSERT_EQ(stop.Load("17", "1234"), 1);
        Point(1, 0)->AcceptAllQuantities();
        transactions.DeleteAll();
        // The count starts anew after the reload, so that step 1 is the first operation of
        // AcceptAll, as in the probe.
        FaultInjection::Reset();
        FaultInjection::FailOperation(step);
        DeliveryCount count = Count(0, 0);
        const DeliveryCount::Accepted accepted = count.AcceptAll(stop, "1234", "17", true);
        FaultInjection::Reset();
        if (accepted.result) {
            // A step that is allowed to fail quietly (a flush retried) left
            // both files whole.
            EXPECT_EQ(accepted.stopState, DeliveryCount::kSignatureDue);
            continue;
        }
        ++failed;
        EXPECT_EQ(accepted.stopState, 0);
        EXPECT_FALSE(accepted.result.reason.empty());
        // Counted notes never stand on disk without their transactions.
        if (Bytes(kNotes).find("LDQ=\"40\"") != std::string::npos) {
            // LDQ="40" is the accepted quantity of the first line. Finding it after a failure
            // means the notes got through, so the transactions must be there already.
            EXPECT_NE(Bytes(kTransactions).find("DN=\"9001\""), std::string::npos);
        }
    }
    // Guards the loop itself: if every fault were absorbed, each round would leave by continue and
    // no failure would be checked.
    EXPECT_GE(failed, 2) << "both files' writes";
}

}  // namespace
