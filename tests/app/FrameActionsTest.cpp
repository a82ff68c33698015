// The frame's own actions of the wearer, new-services, stop order and
// delivery screens, and its answers about the current stop's invoices and
// stop transactions.
#include "app/RouteDayFixture.h"

#include "app/dialogs/DialogScript.h"
#include "data/Wearer.h"
#include "platform/FaultInjection.h"
#include "route/ConsPoint.h"
#include "route/DelDept.h"
#include "route/DelPoint.h"
#include "transactions/Inventory.h"

#include <filesystem>
#include <memory>

namespace {

// The stop order and new services screens as the frame sees them.
class ListScreen : public QWidget, public ScreenOperations {
public:
    // The calls go into a vector of the test, so they can be read without reaching the screen that
    // the frame created.
    ListScreen(int selected, std::vector<std::string>& calls) : selected_(selected), calls_(calls) {}
    int GetSelectedStopIndex() override { return selected_; }
    void MoveStop(int from, int to) override
    {
        calls_.push_back("MoveStop " + std::to_string(from) + " " + std::to_string(to));
    }
    void DeleteSelectedService() override { calls_.push_back("DeleteSelectedService"); }
    void FocusServiceList() override { calls_.push_back("FocusServiceList"); }

private:
    int selected_;
    std::vector<std::string>& calls_;
};

// The number 42 comes back in the row text that the new wearer's commit is expected to select.
std::unique_ptr<CInventory> Change(int code)
{
    auto change = std::make_unique<CInventory>();
    change->SetCode(code);
    change->SetNr(42);
    return change;
}

// The outer list has an entry for each department, the inner one an entry for each consumption
// point, whose string is its proof. {{"", ""}} gives one department with the points C0 and C1; the
// numbering starts at C0 again in the next department, because it is taken from that department's
// own count.
std::unique_ptr<CDelPoint> DelPointWith(std::vector<std::vector<std::string>> deptProofs)
{
    auto delPoint = std::make_unique<CDelPoint>();
    delPoint->SetDescription("Back door");
    ObjectList<CDelDept> depts;
    for (const auto& proofs : deptProofs) {
        auto dept = std::make_unique<CDelDept>();
        for (const std::string& proof : proofs)
            dept->AddConsPoint(std::make_unique<CConsPoint>("C" + std::to_string(dept->GetConsPoints().size()), "",
                                                            "", proof));
        depts.push_back(std::move(dept));
    }
    delPoint->SetDepts(std::move(depts));
    return delPoint;
}

}  // namespace

class FrameActionsTest : public RouteDayFixture {
protected:
    void ShowListScreen(ScreenClass cls, int selected)
    {
        // The factory is kept by the registry beyond this call, so it takes the selection by
        // value. It must be registered before the screen is shown.
        frame->GetViewRegistry().Register(
            cls, [this, selected](CTMateDoc&, CMainFrame&) { return std::make_unique<ListScreen>(selected, calls); });
        ShowScreen(cls);
    }

    bool WorkHasInventoryFile() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(Host("KELXmlV2/Work"))) {
            // The rest of the file name is not known to the test, so only its start is compared:
            // rfind from position 0 can match nowhere else.
            if (entry.path().filename().string().rfind("InventoryTransaction_17_", 0) == 0)
                return true;
        }
        return false;
    }

    std::vector<std::string> calls;
};

TEST_F(FrameActionsTest, CommittedChangeIsStoredAndNamesItsWearer)
{
    CWearer wearer;
    wearer.SetNr(4711);
    wearer.SetFamilyName("Miller");
    // The document gets the address of a local object, so the pointer must be gone before the test
    // ends. The second commit below clears it.
    doc->m_pCurrentWearer = &wearer;
    doc->m_nWearerMode = 16;
    doc->m_wearerIndex.AddPair("k", "t");
    doc->m_pPendingInventory = Change(5);

    frame->CommitPendingInventory();
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 1);
    EXPECT_TRUE(WorkHasInventoryFile());
    EXPECT_TRUE(doc->m_wearerIndex.GetPairs().empty());
    EXPECT_TRUE(doc->m_bWearerTransPending);
    // The row is the number, filled up with eight spaces to twelve characters, then the family
    // name.
    EXPECT_EQ(doc->m_strCurrentProduct, "4711        Miller");

    // A new wearer is selected by its own row; nothing pending commits
    // nothing.
    doc->m_pPendingInventory = Change(1);
    EXPECT_TRUE(frame->CommitPendingInventory());
    // With nothing pending the answer is still true: it means that no change is left unsaved, not
    // that one was stored. The count below therefore stays at 2.
    EXPECT_TRUE(frame->CommitPendingInventory());
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 2);
    EXPECT_EQ(doc->m_strCurrentProduct, "42" + std::string(12, ' '));
    EXPECT_EQ(doc->m_pCurrentWearer, nullptr);
    // The selection points at the object in the list, here the second change, and not at a copy.
    EXPECT_EQ(doc->m_pSelTrans, doc->m_inventoryChanges.begin()[1].get());
}

TEST_F(FrameActionsTest, AChangeThatCannotBeWrittenStaysPendingAndIsReported)
{
    // One change is in the list beforehand, so a failed commit must leave the count at 1 and the
    // retry must bring it to 2.
    doc->m_inventoryChanges.Add(Change(3));
    ASSERT_TRUE(frame->CommitPendingInventory());  // nothing pending
    doc->m_pPendingInventory = Change(5);
    // The address is kept to show that the very same object is still pending after the failure.
    CInventory* pending = doc->m_pPendingInventory.get();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        // The disk is full for this one commit only. It is reset before the checks, so that the
        // retry further down meets a working storage.
        FaultInjection::FillDisk();
        EXPECT_FALSE(frame->CommitPendingInventory());
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        const std::string told = dialogs.ShownDialogs()[0].text;
        // The box gives the reason first, then the file by its path on the device. The end of the
        // file name is left open, since it differs from run to run.
        EXPECT_EQ(told.rfind("The storage is full.\nFile: \\KELXmlV2\\Work\\InventoryTransaction_17_", 0), 0u)
            << told;
    }
    EXPECT_EQ(doc->m_pPendingInventory.get(), pending);
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 1);
    EXPECT_TRUE(frame->CommitPendingInventory());  // the retry stores it
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 2);
}

TEST_F(FrameActionsTest, ResettingTheWearerSelectionForgetsEverySelection)
{
    // Wearer, wearer line, product text and flag are all set first, so finding them empty
    // afterwards is the work of the reset.
    CWearer wearer;
    doc->m_pCurrentWearer = &wearer;
    doc->m_wearerIndex.AddWearerLine(1, "1 Miller");
    doc->m_strCurrentProduct = "1 Miller";
    doc->m_bWearerTransPending = true;
    frame->ResetWearerSelection();
    EXPECT_EQ(doc->m_pCurrentWearer, nullptr);
    EXPECT_EQ(doc->m_pPendingProduct, nullptr);
    EXPECT_TRUE(doc->m_wearerIndex.GetWearerLines().empty());
    EXPECT_EQ(doc->m_strCurrentProduct, "");
    EXPECT_FALSE(doc->m_bWearerTransPending);
}

TEST_F(FrameActionsTest, QuestionsOfTheWearerAndServiceScreens)
{
    ShowListScreen(ScreenClass::NewServicesView, 0);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgAddProd", DialogAnswer::Ok).Expect("msgAddProd", DialogAnswer::Cancel);
    // The answers come back as numbers, 1 for OK and 2 for Cancel, in the order in which the
    // script lists them.
    EXPECT_EQ(frame->AskAddAnotherProduct(), 1);
    EXPECT_EQ(frame->AskAddAnotherProduct(), 2);

    dialogs.Expect("msgDeleteFlatGood", DialogAnswer::Ok).Expect("msgDeleteFlatGood", DialogAnswer::Cancel);
    frame->ConfirmDeleteFlatGood();
    frame->ConfirmDeleteFlatGood();
    // OK reaches the screen as a deletion; Cancel deletes nothing and only puts the focus back on
    // the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"DeleteSelectedService", "FocusServiceList"}));
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(FrameActionsTest, SelectedStopMovesOnePlace)
{
    ShowListScreen(ScreenClass::StopChangeOrderView, 2);
    // True moves the stop towards the start of the list, from 2 to 1, and false towards its end,
    // from 2 to 3.
    frame->MoveSelectedStop(true);
    frame->MoveSelectedStop(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"MoveStop 2 1", "MoveStop 2 3"}));

    calls.clear();
    // An index of -1 stands for no selection, and then the screen must not be asked to move
    // anything. The calls are cleared first because both screens write into the same vector.
    ShowListScreen(ScreenClass::StopChangeOrderView, -1);
    frame->MoveSelectedStop(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameActionsTest, DeliveryScreenSkipsTheDepartmentsOnlyForASingleOpenPoint)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::vector<std::string>>> points;  // points -> depts -> proofs
        int command;
    };
    // The direct command 32808 needs exactly one entry on each level and an empty proof: {{{""}}}
    // is one delivery point with one department with one consumption point. A second entry on any
    // level, a proof, or no point at all gives 32918.
    const Case cases[] = {
        {"single open consumption point", {{{""}}}, 32808},
        {"proof of visit taken", {{{"POV"}}}, 32918},
        {"two consumption points", {{{"", ""}}}, 32918},
        {"two departments", {{{""}, {""}}}, 32918},
        {"two delivery points", {{{""}}, {{""}}}, 32918},
        {"no delivery point", {}, 32918},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh document; otherwise the delivery points of earlier cases
        // would add up and no later case could have a single one.
        TearDown();
        SetUp();
        CDeliveryStop& delivery = doc->m_deliveryStop;
        for (const auto& point : c.points)
            delivery.AddDelPoint(DelPointWith(point));
        EXPECT_EQ(frame->ChooseDeliveryScreen(), c.command);
        const bool chosen = c.command == 32808;
        // The current points are set only along with the direct command. In the other cases both
        // must stay null, as nothing has been chosen yet.
        EXPECT_EQ(doc->m_pCurrentConsPoint != nullptr, chosen);
        EXPECT_EQ(doc->m_pCurrentDelPoint != nullptr, chosen);
    }
    doc->m_pCurrentConsPoint = nullptr;
    doc->m_pCurrentDelPoint = nullptr;
}

TEST_F(FrameActionsTest, AnswersAboutTheStopsInvoices)
{
    PutFixture("transactions/Inv_4711_12.xml", "Inv_4711_1234.xml");
    CStop& stop = CurrentStop();
    EXPECT_EQ(frame->CurrentStopInvoiceCount(), 0);
    // Without invoices the answer is false, although none is open: a stop with nothing to settle
    // does not count as settled.
    EXPECT_FALSE(frame->AreAllInvoicesSettled());

    stop.SetInvoiceNumbers({"4711"});
    doc->m_invoices.Load(stop.GetInvoiceNumbers(), "1234");
    doc->m_dCurrentInvoice = 4711;
    EXPECT_EQ(frame->CurrentStopInvoiceCount(), 1);
    EXPECT_TRUE(frame->IsCurrentInvoiceOpen());
    EXPECT_FALSE(frame->AreAllInvoicesSettled());

    doc->m_invoices.SetStatusByNumber("Settled", 4711);
    // The invoice's status and the stop's counter are separate values, and the test sets both: one
    // settled of one invoice.
    stop.SetSettledInvoiceCount(1);
    EXPECT_FALSE(frame->IsCurrentInvoiceOpen());
    EXPECT_TRUE(frame->AreAllInvoicesSettled());
    // 4712 is not among the stop's numbers, and an invoice that is not there does not count as
    // open.
    doc->m_dCurrentInvoice = 4712;
    EXPECT_FALSE(frame->IsCurrentInvoiceOpen());
}

TEST_F(FrameActionsTest, StopTransactionLookupFindsCallsByTheirId)
{
    EXPECT_FALSE(frame->HasStopTransaction("1234", "17", "7", "C1"));
    frame->AddStopTransactionEx("7", "1234", "17", "", "", "", "", "", "C1", 2, "V", "1", "note", "", "", "", "", "",
                                "", "", "", "", &CurrentStop(), nullptr);
    // The order of the arguments differs: "7" comes first when the transaction is added but third
    // in the lookup, and "C1" is the ninth there but the last here.
    EXPECT_TRUE(frame->HasStopTransaction("1234", "17", "7", "C1"));
    EXPECT_FALSE(frame->HasStopTransaction("1234", "17", "7", "C2"));
}

TEST_F(FrameActionsTest, OrderEntryRefusesWithoutItsDialog)
{
    PutFixture("transactions/Inv_4711_12.xml", "Inv_4711_1234.xml");
    EXPECT_FALSE(frame->EnterOrder());
    // The refusal must also leave no invoice file in the data folder's Work, although a fixture of
    // that name was supplied.
    EXPECT_FALSE(DataExists("Work/Inv_4711_1234.xml"));
}
