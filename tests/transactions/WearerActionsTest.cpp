/*
 * Runs the wearer actions against the loaded data of one stop and checks what they refuse, what
 * they record and what a cancel takes away. A test first writes the pending changes with
 * PutChanges and only then builds a selection, because the selection points into the list that was
 * just loaded. Actions that store something go through SurvivesEveryFailedStep, which fails one
 * file step after another and compares the list in memory with the file read back. Both sides are
 * compared as short text records such as "3 W1 0 101/2".
 */
#include "WearerFixture.h"

#include "data/Wearer.h"
#include "data/WearerMark.h"
#include "platform/FaultInjection.h"
#include "transactions/Inventory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class WearerActionsTest : public WearerFixture {
protected:
    void TearDown() override
    {
        // Reset comes first, so a failure still armed when a test ends reaches neither the base
        // teardown nor the next test.
        FaultInjection::Reset();
        WearerFixture::TearDown();
    }

    // A listed wearer's row, or a product row of it.
    WearerSelection Wearer(double number, const SelectedProduct* product = nullptr)
    {
        WearerSelection selection;
        selection.wearer = wearers.FindByNr(number);
        if (selection.wearer) {
            // Only a code 2 change, the kind QuitWearer records, is attached to the row. An
            // addition (code 3) pending for the same wearer is not, so the actions have to find it
            // in the list themselves.
            CInventory* quit = changes.FindByWidAndCode(selection.wearer->GetId(), 2);
            selection.transaction = quit;
            selection.rowText = Row(number, selection.wearer->GetFamilyName());
        }
        // The caller's pointer is kept, so the product must outlive the selection.
        selection.product = product;
        return selection;
    }

    // A wearer that exists only as a new-wearer transaction.
    WearerSelection NewWearer(double number, const SelectedProduct* product = nullptr)
    {
        WearerSelection selection;
        // The change must already be loaded: its name is read below without a null check. The
        // wearer member keeps its default, which is what sets this selection apart from a listed
        // wearer's.
        selection.transaction = changes.FindByNr(number);
        selection.product = product;
        selection.rowText = Row(number, selection.transaction->GetFName());
        return selection;
    }

    // "code wid nr pid/sid ..." of each pending change.
    std::vector<std::string> Records() const { return RecordsOf(changes); }
    static std::vector<std::string> RecordsOf(const CInventoryMgr& list)
    {
        std::vector<std::string> out;
        for (const auto& record : list) {
            std::string text = std::to_string(record->GetCode()) + " " + record->GetWID() + " " +
                               std::to_string(static_cast<int>(record->GetNr()));
            for (const auto& line : record->GetProducts())
                text += " " + std::to_string(static_cast<int>(line->PID)) + "/" +
                        std::to_string(static_cast<int>(line->SID));
            out.push_back(text);
        }
        return out;
    }

    // Runs the action with the n-th file step failing, for n = 1, 2, ...
    // until it succeeds: every failure leaves the list and the stop's file
    // holding what they held. True when it succeeded at last.
    bool SurvivesEveryFailedStep(const std::function<FileResult()>& action)
    {
        const std::vector<std::string> before = Records();
        // List and file must agree before the first run, or the comparisons after a failure would
        // prove nothing.
        EXPECT_EQ(StoredRecords(), before);
        // The limit only keeps an action that never succeeds from looping forever; such an action
        // returns false below.
        for (int step = 1; step < 50; ++step) {
            FaultInjection::Reset();
            FaultInjection::FailOperation(step);
            // The same action runs again after each failure, so a failed run must also leave its
            // captured selection or plan usable.
            const FileResult result = action();
            // Disarmed before the file is read back, so that the check itself cannot meet the
            // failure.
            FaultInjection::Reset();
            if (result)
                return StoredRecords() == Records();
            SCOPED_TRACE("failed at step " + std::to_string(step));
            EXPECT_FALSE(result.error.empty());
            EXPECT_EQ(Records(), before);
            EXPECT_EQ(StoredRecords(), before);
        }
        return false;
    }

    // The stop's file read back.
    std::vector<std::string> StoredRecords() const
    {
        // A separate manager is loaded, so the result shows what is in the file and not what the
        // tested list remembers.
        CInventoryMgr stored;
        stored.SetFolder("");
        stored.Load(kCustomer, "501", "3101");
        return RecordsOf(stored);
    }
};

SelectedProduct Line(double pid, double sid)
{
    SelectedProduct line;
    line.productId = pid;
    line.sizeId = sid;
    return line;
}

TEST_F(WearerActionsTest, ChecksBeforeEachAction)
{
    const SelectedProduct kam = Line(105, 2);
    struct Case {
        const char* what;
        std::string changes;
        // A function and not a finished selection, because the change it points to exists only
        // once PutChanges has loaded this case's list.
        std::function<WearerSelection()> select;
        // make-alike, add product, change quantity, exchange, quit wearer,
        // quit product; and whether quit wearer is offered.
        std::vector<std::string> refusals;
        // True in just those cases where the quit wearer refusal is empty.
        bool canQuitWearer;
    };
    // The Kasack in M (105/2) is the chosen product. A pending change to that line blocks
    // changing, exchanging and quitting it, while an addition of 101/2 leaves it free; either one
    // blocks quitting the wearer. Adding a product is still allowed beside both, but not for a
    // quitting or new wearer.
    const Case cases[] = {
        {"nothing chosen", "", [] { return WearerSelection{}; },
         {"msgNoWearerSel", "msgNoWearerSel", "", "", "msgNoWearerSel", "msgNoWearerSel"}, false},
        {"an active wearer's row", "", [&] { return Wearer(1); },
         {"", "", "", "", "", "msgNoProductSel"}, true},
        {"an untouched product", "", [&] { return Wearer(1, &kam); }, {"", "", "", "", "", ""}, true},
        {"an inactive wearer", "", [&] { return Wearer(2, &kam); },
         {"", "msgNotAddProducts", "msgChangeQtyNotAllowed", "msgExchangetProd", "msgQuiWearer", "msgQuitProd"},
         false},
        {"a product with a pending change", Change(6, "W1", 0, "", {{105, 2, 1}}), [&] { return Wearer(1, &kam); },
         {"", "", "msgTransNotAllowed", "msgTransNotAllowed", "msgTransPending", "msgTransPending"}, false},
        {"another product added", Change(3, "W1", 0, "", {{101, 2, 1}}), [&] { return Wearer(1, &kam); },
         {"", "", "", "", "msgTransPending", ""}, false},
        {"a quitting wearer", Change(2, "W1", 0, ""), [&] { return Wearer(1, &kam); },
         {"", "msgTransPending", "msgTransNotAllowed", "msgTransNotAllowed", "msgTransPending", "msgTransPending"},
         false},
        {"a new wearer's product", Change(1, "", 12, "Neu", {{105, 2, 1}}), [&] { return NewWearer(12, &kam); },
         {"", "msgTransPending", "msgTransNotAllowed", "msgTransNotAllowed", "msgTransPending", "msgTransPending"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The addition for W9, who is not among the listed wearers, must not influence a check:
        // pending changes count only for their own wearer.
        PutChanges(c.changes + Change(3, "W9", 0, ""));
        const WearerSelection selection = c.select();
        CWearerActions actions = Actions();
        // The order must match the refusals column. The flag of CheckChangeProduct is true for a
        // quantity change and false for an exchange.
        const std::vector<std::string> refusals{
            CWearerActions::CheckWearerSelected(selection), actions.CheckAddProduct(selection),
            actions.CheckChangeProduct(selection, true),    actions.CheckChangeProduct(selection, false),
            actions.CheckQuitWearer(selection),             actions.CheckQuitProduct(selection)};
        EXPECT_EQ(refusals, c.refusals);
        EXPECT_EQ(actions.CanQuitWearer(selection), c.canQuitWearer);
    }
}

TEST_F(WearerActionsTest, QuitWearerIsStoredWholeOrNotAtAll)
{
    // An earlier change of another wearer has to survive each failure and stay ahead of the new
    // quit.
    PutChanges(Change(3, "W3", 0, "", {{101, 3, 1}}));
    WearerSelection selection = Wearer(1);
    CWearerActions actions = Actions();
    ASSERT_TRUE(SurvivesEveryFailedStep([&] { return actions.QuitWearer(selection); }));
    EXPECT_EQ(Records(), (std::vector<std::string>{"3 W3 0 101/3", "2 W1 0"}));
    // The selection had no change before, since W1 had no quit pending; a successful QuitWearer
    // points it at the new record.
    ASSERT_NE(selection.transaction, nullptr);
    EXPECT_EQ(selection.transaction->GetCode(), 2);
}

TEST_F(WearerActionsTest, QuitProductRecordsItsLineOrNothing)
{
    PutChanges("");
    const SelectedProduct line = Line(101, 3);
    CWearerActions actions = Actions();
    EXPECT_FALSE(actions.QuitProduct(Wearer(1)));  // no line, no record
    EXPECT_TRUE(Records().empty());
    ASSERT_TRUE(SurvivesEveryFailedStep([&] { return actions.QuitProduct(Wearer(1, &line)); }));
    EXPECT_EQ(Records(), (std::vector<std::string>{"4 W1 0 101/3"}));
    // The raw text is checked as well, because a mistake shared by writing and loading would not
    // show in the records.
    const std::string stored = Bytes(kChangesFile);
    EXPECT_NE(stored.find("<Code>4</Code>"), std::string::npos);
    EXPECT_NE(stored.find("<PID>101</PID><SID>3</SID>"), std::string::npos);
}

TEST_F(WearerActionsTest, CancelRemovesWhatTheRowStandsFor)
{
    const SelectedProduct kam = Line(105, 2);
    const SelectedProduct kjm = Line(101, 2);
    const std::string albers = Row(1, "Albers");
    const std::string neu = Row(12, "Neu");
    struct Case {
        const char* what;
        std::string changes;
        std::function<WearerSelection()> select;
        std::string wearerRow;
        std::string productRow;  // empty for the wearer's own row
        std::vector<std::string> left;
        // False only where a quit is cancelled; in the other cases an added product, an exchange
        // or a new wearer disappears.
        bool refill;
    };
    // Cancelling works on one line where the change has several: of 101/2 and 107/4, the row " KJ
    // M" takes away 101/2 and "3 W1 0 107/4" stays. Once the last line goes, the whole record
    // goes. The exchange is found by its new product 101/2, not by the 105/2 given back.
    const Case cases[] = {
        {"a new wearer's own row: the wearer goes", Change(1, "", 12, "Neu", {{105, 2, 1}}),
         [&] { return NewWearer(12); }, neu, "", {"3 W9 0"}, true},
        {"a quitting wearer's row", Change(2, "W1", 0, ""), [&] { return Wearer(1); }, albers, "", {"3 W9 0"},
         false},
        {"a product of a quitting wearer cancels the whole quit", Change(2, "W1", 0, ""),
         [&] { return Wearer(1, &kam); }, albers, " KA M", {"3 W9 0"}, false},
        {"one line of an added pair", Change(3, "W1", 0, "", {{101, 2, 1}, {107, 4, 1}}),
         [&] { return Wearer(1, &kjm); }, albers, " KJ M", {"3 W1 0 107/4", "3 W9 0"}, true},
        {"an exchange by its new product", Change(5, "W1", 0, "", {{101, 2, 1, 105, 2}}),
         [&] { return Wearer(1, &kjm); }, albers, " KJ M", {"3 W9 0"}, true},
        {"the last line of a new wearer: the wearer goes too", Change(1, "", 12, "Neu", {{105, 2, 1}}),
         [&] { return NewWearer(12, &kam); }, neu, " KA M", {"3 W9 0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index is shared by the cases, so it is emptied first, then filled with lines for the
        // new changes, and marked last.
        index.ClearAll();
        PutChanges(c.changes + Change(3, "W9", 0, ""));
        rows.BuildWearerLines(kWidth);
        WearerSelection selection = c.select();
        // The mark is set by hand. A wearer's row is marked without a parent row, a product's row
        // under its wearer's row, and the selection then needs the product's text in place of the
        // wearer's.
        if (c.productRow.empty()) {
            index.AddMark(c.wearerRow, "", CWearerMark::kQuit);
        } else {
            selection.rowText = c.productRow;
            index.AddMark(c.productRow, c.wearerRow, CWearerMark::kNew);
        }
        CWearerActions actions = Actions();
        // One plan serves all the runs below, so a failed Cancel must not use it up.
        const CancelPlan plan = actions.PlanCancel(selection, c.wearerRow);
        ASSERT_EQ(plan.refusal, "");
        bool refill = false;
        ASSERT_TRUE(SurvivesEveryFailedStep([&] { return actions.Cancel(plan, selection, refill); }));
        EXPECT_EQ(Records(), c.left);
        EXPECT_EQ(refill, c.refill);
        // The record may have been removed from the list, so the selection must not keep pointing
        // to it.
        EXPECT_EQ(selection.transaction, nullptr);
        // The cancelled change's marks went with it.
        EXPECT_NE(index.FindMark(c.wearerRow, c.wearerRow), CWearerMark::kQuit);
        EXPECT_EQ(index.FindMark(c.productRow.empty() ? c.wearerRow : c.productRow, c.wearerRow) == CWearerMark::kNew,
                  false);
    }
}

TEST_F(WearerActionsTest, CancelRefusesWhatHasNothingPending)
{
    PutChanges(Change(3, "W1", 0, "", {{101, 2, 1}}));
    const SelectedProduct kam = Line(105, 2);
    CWearerActions actions = Actions();
    // A listed wearer's own row: its product changes are cancelled on their
    // rows.
    EXPECT_EQ(actions.PlanCancel(Wearer(1), Row(1, "Albers")).refusal, "msgNoTransExists");
    // W1 does have a change pending, but for 101/2; the Kasack's row carries no mark and its line
    // is in no change.
    WearerSelection unmarked = Wearer(1, &kam);
    unmarked.rowText = " KA M";
    EXPECT_EQ(actions.PlanCancel(unmarked, Row(1, "Albers")).refusal, "msgNoTransExists");
    EXPECT_EQ(actions.PlanCancel(WearerSelection{}, "").refusal, "msgNoWearerSel");
    // Starts as true to show that Cancel itself sets it to false when the plan was refused.
    bool refill = true;
    EXPECT_FALSE(actions.Cancel(actions.PlanCancel(WearerSelection{}, ""), unmarked, refill));
    EXPECT_FALSE(refill);
    EXPECT_EQ(Records(), (std::vector<std::string>{"3 W1 0 101/2"}));
}

}  // namespace
