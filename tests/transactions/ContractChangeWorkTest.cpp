// The driver's contract changes at a stop and their one file: the date
// rules on the program's clock, joining and refusing changes, taking one
// back, and a failure or crash at every file step of a save.
#include "TransactionGoldenFixture.h"

#include "data/ContractLine.h"
#include "data/ContractLineMgr.h"
#include "data/ProdGroupMgr.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "transactions/ContractChangeWork.h"
#include "transactions/ContractDateRules.h"
#include "transactions/ContractLineChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Verdict = ContractDateRules::Verdict;

// The name runs stop 3101, customer 40117, route 501, while Load takes the customer before the
// stop.
const char kFile[] = "Work/Transaction_3101_40117_501.xml";

// Sets only the dates that the kind uses: kind 2 a quit date, kind 4 a period, kind 1 a start date
// for the new product. The period's end stays at 20260120, so a start passed in has to lie before
// it.
std::unique_ptr<CContractTransactionDetail> Detail(int tt, const std::string& date = "20260110")
{
    auto detail = std::make_unique<CContractTransactionDetail>();
    detail->SetTT(tt);
    if (tt == 2)
        detail->SetQD(date);
    if (tt == 4) {
        detail->SetSD(date);
        detail->SetED("20260120");
        detail->SetSR("N");
    }
    if (tt == 1)
        detail->SetDA(date);
    return detail;
}

// An added product (line id -1) or a change of contract line 4011701.
std::unique_ptr<CContractTransaction> Key(int lineId)
{
    auto key = std::make_unique<CContractTransaction>();
    if (lineId > 0)
        key->SetIDs(40117, 501, 3101, 201, 0, 1, lineId);
    else
        key->SetIDs(40117, 501, 3101, 101, 2, 2, -1);
    return key;
}

}  // namespace

class ContractChangeWorkTest : public TransactionGoldenFixture {
protected:
    void SetUp() override
    {
        TransactionGoldenFixture::SetUp();
        // One minute before midnight, so that advancing the clock by 60 seconds changes the date.
        Clock::SetFixed(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 0)));
        list.SetFolder("");
        // No file is there yet, but the load gives the list the customer, stop and route under
        // which Record saves it later.
        list.Load(40117, 3101, "501");
        auto line = std::make_unique<CContractLine>();
        line->SetLineId(4011701);
        line->SetProductId(201);
        line->SetProductCode("HT-50");
        line->SetSizeId(0);
        line->SetSizeCode("-");
        line->SetFmId(1);
        line->SetFmCode("STD");
        lines.AddLine(std::move(line));
    }
    // The injected faults and the fixed clock are shared by the whole program, so they are put
    // back here or the next test would run with them.
    void TearDown() override
    {
        FaultInjection::Reset();
        Clock::UseSystem();
        TransactionGoldenFixture::TearDown();
    }

    // What a restarted program reads from the file.
    std::string OnDisk() const
    {
        // A separate list does the reading, so a change that reached only the memory of the tested
        // list can't pass for a saved one.
        CContractTransactionMgr fresh;
        fresh.SetFolder("");
        fresh.Load(40117, 3101, "501");
        return fresh.ToXml();
    }
    // The contract products list as the screen shows it.
    CContractLine* ShownChange(int changeType)
    {
        // Shows the current changes in lines before searching, so each call reflects the list as
        // it is now. The result still belongs to lines, and is null when no line has that kind of
        // change.
        ContractLineChanges::ShowChangeList(lines, list, catalogue);
        for (const auto& line : lines)
            if (line->GetChangeType() == changeType)
                return line.get();
        return nullptr;
    }

    CContractTransactionMgr list;
    CContractLineMgr lines;
    CProdGroupMgr catalogue;
};

// Both checks run on every pair of dates with today at 20260105. A start must lie after today and
// before the end. An empty end spoils only the end's verdict, and a start of yesterday only the
// start's, as the third and last rows show.
TEST_F(ContractChangeWorkTest, DatesAreJudgedByTheClockAtEachCheck)
{
    struct Case {
        const char* what;
        std::string start;
        std::string end;
        Verdict start_verdict;
        Verdict end_verdict;
    };
    const Case cases[] = {
        {"no dates", "", "", Verdict::NotInFuture, Verdict::NotInFuture},
        {"start today", "20260105", "", Verdict::NotInFuture, Verdict::NotInFuture},
        {"start tomorrow, no end", "20260106", "", Verdict::Valid, Verdict::NotInFuture},
        {"tomorrow to the day after", "20260106", "20260107", Verdict::Valid, Verdict::Valid},
        {"start equals end", "20260106", "20260106", Verdict::StartNotBeforeEnd, Verdict::StartNotBeforeEnd},
        {"start after end", "20260108", "20260107", Verdict::StartNotBeforeEnd, Verdict::StartNotBeforeEnd},
        {"yesterday", "20260104", "20260107", Verdict::NotInFuture, Verdict::Valid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ContractDateRules::CheckStartDate(c.start, c.end), c.start_verdict);
        EXPECT_EQ(ContractDateRules::CheckEndDate(c.start, c.end), c.end_verdict);
    }
    // A quit may fall on today, unlike a start. An empty quit date counts as past, whereas an
    // empty product start is accepted.
    EXPECT_EQ(ContractDateRules::CheckQuitDate("20260105"), Verdict::Valid);
    EXPECT_EQ(ContractDateRules::CheckQuitDate("20260104"), Verdict::BeforeToday);
    EXPECT_EQ(ContractDateRules::CheckQuitDate(""), Verdict::BeforeToday);
    EXPECT_TRUE(ContractDateRules::IsProductStartValid(""));
    EXPECT_FALSE(ContractDateRules::IsProductStartValid("20260105"));
    EXPECT_TRUE(ContractDateRules::IsProductStartValid("20260106"));

    // Midnight passes while a screen is open: tomorrow became today.
    Clock::Advance(60 * 1000);
    // 23:59:00 plus 60000 ms is 00:00:00 on 20260106. The dates accepted above are now refused,
    // which would not happen if today were remembered from an earlier check.
    EXPECT_EQ(ContractDateRules::Today(), "20260106");
    EXPECT_EQ(ContractDateRules::CheckStopPeriod("20260106", "20260107"), Verdict::NotInFuture);
    EXPECT_EQ(ContractDateRules::CheckQuitDate("20260105"), Verdict::BeforeToday);
    EXPECT_FALSE(ContractDateRules::IsProductStartValid("20260106"));
}

// The two details have equal keys, so the second joins the first one's record and the count stays
// 1.
TEST_F(ContractChangeWorkTest, AQuitAndATemporaryStopOfOneLineShareOneRecordAndNeitherTwice)
{
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(4011701), Detail(2)));
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(4011701), Detail(4)));
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_NE(list.FindMatching(*Key(4011701)), nullptr);
    EXPECT_EQ(list.FindMatching(*Key(4011701))->GetDetails().size(), 2u);

    for (const int tt : {2, 4}) {
        // The new date differs from the recorded one, which shows that the refusal goes by the
        // kind of change and not by its date.
        const StepResult again = ContractChangeWork::Record(list, Key(4011701), Detail(tt, "20260111"));
        EXPECT_EQ(again.outcome, StepResult::Outcome::Refused) << tt;
        EXPECT_EQ(again.reason, "msgExistTransactionProduct");
    }
    EXPECT_EQ(list.FindMatching(*Key(4011701))->GetDetails().size(), 2u);
    // A refused change must touch neither side: file and list still agree, and the first quit date
    // is still the one on disk.
    EXPECT_EQ(OnDisk(), list.ToXml());
    EXPECT_NE(Bytes(kFile).find("<QD>20260110</QD>"), std::string::npos);
}

TEST_F(ContractChangeWorkTest, AChangeIsSavedUnderTheKeyTheListWasLoadedWith)
{
    // The stop knows its route as 501.0; the file name keeps the loaded key.
    auto key = Key(4011701);
    key->SetRI(501);
    ASSERT_TRUE(ContractChangeWork::Record(list, std::move(key), Detail(2)));
    EXPECT_TRUE(Has(kFile));
    // A second file here would mean that the name was built from the change's own route and not
    // from the loaded key.
    EXPECT_EQ(Names("Work", "Transaction_").size(), 1u);

    // This list was given a folder but never loaded, so it has no key to save under and the change
    // is refused.
    CContractTransactionMgr never;
    never.SetFolder("");
    EXPECT_EQ(ContractChangeWork::Record(never, Key(4011701), Detail(2)).outcome, StepResult::Outcome::Refused);
}

// Undo works on one kind of change at a time. A record goes only with its last detail: the count
// is still 1 after the quit and the product are taken back, and 0 after the temporary stop.
TEST_F(ContractChangeWorkTest, UndoTakesTheChangeOutOfTheFileAndTheList)
{
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(4011701), Detail(2)));
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(4011701), Detail(4)));
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(-1), Detail(1)));

    CContractLine* quit = ShownChange(2);
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(ContractChangeWork::Undo(list, lines, *quit));
    EXPECT_EQ(ShownChange(2), nullptr);
    EXPECT_NE(ShownChange(4), nullptr);  // the same record keeps its temporary stop

    CContractLine* added = ShownChange(1);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(ContractChangeWork::Undo(list, lines, *added));
    EXPECT_EQ(ShownChange(1), nullptr);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(OnDisk(), list.ToXml());

    CContractLine* stop = ShownChange(4);
    ASSERT_TRUE(ContractChangeWork::Undo(list, lines, *stop));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(OnDisk(), "<T>\r\n</T>");
    // The unchanged line alone is left, and it has nothing to undo.
    ASSERT_EQ(lines.GetCount(), 1);
    // ShownChange isn't called again before this, so Undo itself must have brought lines up to
    // date.
    EXPECT_EQ(ContractChangeWork::Undo(list, lines, *lines.GetAt(0)).outcome, StepResult::Outcome::Refused);
}

TEST_F(ContractChangeWorkTest, AFailureOrACrashAtAnyFileStepLeavesTheListAsTheFileHasIt)
{
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(4011701), Detail(2)));
    const std::string quitOnly = OnDisk();
    ASSERT_TRUE(ContractChangeWork::Record(list, Key(-1), Detail(1)));
    const std::string withProduct = OnDisk();

    // Adding the product and taking it back, each from the other's state.
    struct Operation {
        const char* name;
        // The states are references to the two strings above, which must outlive this table.
        const std::string& before;
        const std::string& after;
        std::function<StepResult()> run;
    };
    const Operation operations[] = {
        {"add", quitOnly, withProduct, [&] { return ContractChangeWork::Record(list, Key(-1), Detail(1)); }},
        {"undo", withProduct, quitOnly,
         [&] {
             // The line is looked up on each run because the list changes between runs. If it
             // isn't shown, the refusal makes the test fail instead of using a null pointer.
             CContractLine* added = ShownChange(1);
             return added ? ContractChangeWork::Undo(list, lines, *added) : StepResult::Refused("not shown");
         }},
    };
    // Brings the file to a state by running the opposite operation. Faults are cleared first, so
    // this preparation can't be hit by one left from the previous round.
    auto reach = [&](const std::string& state) {
        FaultInjection::Reset();
        if (OnDisk() == state)
            return;
        if (state == withProduct)
            ASSERT_TRUE(operations[0].run());
        else
            ASSERT_TRUE(operations[1].run());
        ASSERT_EQ(OnDisk(), state);
    };
    for (const Operation& operation : operations) {
        reach(operation.before);
        // Clears the count after the preparation, so steps covers one clean run of the operation
        // alone and bounds the loop below.
        FaultInjection::Reset();
        ASSERT_TRUE(operation.run()) << operation.name;
        const int steps = FaultInjection::OperationCount();
        ASSERT_GT(steps, 2);
        for (int n = 1; n <= steps; ++n) {
            for (const bool crash : {false, true}) {
                SCOPED_TRACE(std::string(operation.name) + (crash ? ": crash after step " : ": failure of step ") +
                             std::to_string(n));
                reach(operation.before);
                if (crash)
                    FaultInjection::CrashAfterOperation(n);
                else
                    FaultInjection::FailOperation(n);
                // Starts as refused, so that after a crash neither the check for success nor the
                // one for failure applies.
                StepResult result = StepResult::Refused("crashed");
                try {
                    result = operation.run();
                } catch (const SimulatedCrash&) {
                    // A restart reads the file: the old list or the new one, whole.
                    FaultInjection::Reset();
                    const std::string after = OnDisk();
                    EXPECT_TRUE(after == operation.before || after == operation.after) << after;
                    // The crash left the list in memory at an unknown point. Loading it again, as
                    // a restart would, is needed before the comparison below and before the next
                    // reach.
                    list.Load(40117, 3101, "501");
                }
                FaultInjection::Reset();
                if (result.Succeeded()) {
                    // A run may succeed although one of its steps failed, but then the file must
                    // hold the complete new state.
                    EXPECT_EQ(OnDisk(), operation.after);
                }
                if (result.outcome == StepResult::Outcome::Failed) {
                    EXPECT_FALSE(result.reason.empty());
                }
                // Holds after success, failure and crash alike: the list never shows a change that
                // the file lacks, nor the reverse.
                EXPECT_EQ(list.ToXml(), OnDisk());
                // A broken state would carry over into the next rounds, so the first failing step
                // ends the test.
                if (HasFailure())
                    return;
            }
        }
    }
}
