// How Back and Next resolve on every screen.
#include "app/ShellFixture.h"
#include "app/dialogs/MessageDlg.h"
#include "transactions/Inventory.h"

#include <gtest/gtest.h>

namespace {

// The tests put a screen up and ask MapBackCommand or MapNextCommand what the key resolves to.
// Resolving is more than a lookup: it can also change flow flags, drop pending data, open a dialog
// or call the shown view.
class BackNextTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        UseTestScreens();
    }

    // Makes the index the current screen; 15 and 26 have no class of their
    // own and are shown the way the wearer screen switches its actions.
    void MakeCurrent(int index)
    {
        if (index == screen::kWearerSecondSet || index == screen::kNeverShown) {
            ShowScreen(screen::kWearer);
            // Building the menu is what moves m_nCurrentScreen to the index, while the wearer view
            // itself stays up.
            frame->BuildActionsMenu(index);
        } else {
            ShowScreen(index);
        }
        ASSERT_EQ(frame->m_nCurrentScreen, index);
    }
};

constexpr int kNone = -1;  // the key does nothing on the screen

// Expected commands for one screen. kNone means the key's own command comes back unchanged,
// whereas 0 means the screen handled the key and there is no command left to run.
struct Resolution {
    int index;
    int back;
    int next;
};

// With no flow flags set, every first action enabled, no invoices and
// checks that refuse.
const Resolution kResolutions[] = {
    {0, kNone, 32800}, {1, 32824, 32804}, {2, 32800, 32805}, {3, 32804, 32917}, {4, 32917, kNone},
    {5, 32808, kNone}, {6, 32814, 32822}, {7, 32808, kNone}, {8, 32804, kNone}, {9, kNone, kNone},
    {10, 32808, kNone}, {11, 32808, kNone}, {12, 32808, kNone}, {13, 32808, kNone}, {14, 32808, kNone},
    {15, 32808, kNone}, {16, 32807, 32851}, {17, 32844, 32852}, {18, 32851, 32853}, {19, 32853, 32854},
    {20, 32845, 32857}, {21, 32807, 32856}, {22, 32807, 32858}, {23, 32814, kNone}, {24, kNone, kNone},
    {25, 32814, kNone}, {26, kNone, kNone}, {27, 32821, kNone}, {28, 32814, kNone}, {29, 32808, 32894},
    {30, 32860, kNone}, {31, 32894, kNone}, {32, 32860, kNone}, {33, 32860, kNone}, {34, 32904, 32903},
    {35, kNone, 32905}, {36, kNone, kNone}, {37, kNone, kNone}, {38, kNone, kNone}, {39, 0, 0},
    {40, 0, kNone}, {41, 0, kNone}, {42, 32929, kNone}, {43, 32931, kNone},
};

TEST_F(BackNextTest, EveryScreen)
{
    // Keeps the table complete: a new screen without a row fails here instead of going untested.
    ASSERT_EQ(std::size(kResolutions), static_cast<std::size_t>(screen::kCount));
    for (const Resolution& r : kResolutions) {
        SCOPED_TRACE("screen " + std::to_string(r.index));
        MakeCurrent(r.index);
        // Reset before Back and again before Next, because resolving one key can leave flow flags
        // behind that would change the result of the other.
        frame->ResetWearerFlowState();
        EXPECT_EQ(frame->MapBackCommand(cmd::kBack), r.back == kNone ? cmd::kBack : r.back);
        frame->ResetWearerFlowState();
        EXPECT_EQ(frame->MapNextCommand(cmd::kNext), r.next == kNone ? cmd::kNext : r.next);
    }
}

TEST_F(BackNextTest, RouteScreensChooseTheirScreenThemselves)
{
    MakeCurrent(screen::kRouteman);
    // The command comes back unchanged; the destination is handed over in the preset fields
    // instead, here the start view with screen 0.
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kBack);
    EXPECT_TRUE(frame->m_bNextScreenPreset);
    EXPECT_EQ(frame->m_pNextScreenClass, ScreenClass::TMateView);
    EXPECT_EQ(frame->m_nNextScreen, 0);

    MakeCurrent(screen::kRouteSelect);
    // The first Back left the flag set. Without clearing it, the check below would pass even if
    // the second Back did not set it.
    frame->m_bNextScreenPreset = false;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStart);
    EXPECT_TRUE(frame->m_bNextScreenPreset);
    EXPECT_EQ(frame->m_pNextScreenClass, ScreenClass::RoutemanView);
    EXPECT_EQ(frame->m_nNextScreen, 1);
}

TEST_F(BackNextTest, StopAndInvoiceScreens)
{
    MakeCurrent(screen::kStopActions);
    frame->MapBackCommand(cmd::kBack);
    EXPECT_TRUE(script.Called("RefreshOnReturn"));

    MakeCurrent(screen::kInvDetails);
    // With a single invoice there is no list worth returning to, so Back goes to the stop's
    // actions; with two it goes to the invoice list.
    script.answers["CurrentStopInvoiceCount"] = 1;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);
    script.answers["CurrentStopInvoiceCount"] = 2;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kInvoiceList);
    script.answers["IsCurrentInvoiceOpen"] = 1;
    EXPECT_EQ(frame->MapNextCommand(cmd::kNext), cmd::kInvoiceOk);
}

TEST_F(BackNextTest, ContactBackAsksAboutUnsavedChanges)
{
    MakeCurrent(screen::kContact);
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);
    // With nothing changed, Back neither saves nor discards, and no dialog is scripted for it.
    EXPECT_FALSE(script.Called("SaveCall") || script.Called("CancelNewCall"));

    script.answers["HasUnsavedChanges"] = 1;
    {
        // Each block has its own script, so one expected dialog belongs to exactly one press of
        // Back.
        DialogScript dialogs(&language);
        dialogs.Expect("msgSaveChanges", DialogAnswer::Ok, [](QDialog& dialog) {
            const auto* message = dynamic_cast<CMessageDlg*>(&dialog);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->GetLayoutType(), 2);
        });
        EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);
    }
    EXPECT_TRUE(script.Called("SaveCall"));
    // A save that fails keeps the screen: Back has nowhere to go.
    script.answers["SaveCall"] = 0;
    {
        DialogScript dialogs(&language);
        dialogs.Expect("msgSaveChanges", DialogAnswer::Ok);
        EXPECT_EQ(frame->MapBackCommand(cmd::kBack), 0);
    }
    {
        DialogScript dialogs(&language);
        dialogs.Expect("msgSaveChanges", DialogAnswer::Cancel);
        // SaveCall still answers 0 here, so getting to the stop's actions shows that Cancel does
        // not depend on a successful save. It discards the call through CancelNewCall.
        EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);
    }
    EXPECT_TRUE(script.Called("CancelNewCall"));
}

TEST_F(BackNextTest, WearerScreensResetTheSelection)
{
    for (int index : {screen::kWearer, screen::kWearerSecondSet}) {
        // Without this the second round would find the call recorded in the first.
        script.calls.clear();
        MakeCurrent(index);
        EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);
        EXPECT_TRUE(script.Called("ResetWearerSelection")) << index;
    }
}

TEST_F(BackNextTest, BackClearsThePendingInventoryChange)
{
    for (int index : {screen::kAddWearer, screen::kExchangeProd, screen::kChangeQty}) {
        MakeCurrent(index);
        // Stands for a change that was begun and not saved. Back must release it, or it would
        // still be pending when the list is shown.
        doc->m_pPendingInventory = std::make_unique<CInventory>();
        EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kWearerList) << index;
        EXPECT_EQ(doc->m_pPendingInventory, nullptr) << index;
    }
}

TEST_F(BackNextTest, AddWearerAndProductPages)
{
    MakeCurrent(screen::kAddNextWearer);
    frame->m_bMakeALike = true;
    // For a make-alike wearer both neighbours change: Back leads to the make-alike screen and Next
    // to the size selection.
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kMakeALike);
    EXPECT_EQ(frame->MapNextCommand(cmd::kNext), cmd::kSelectSize);

    MakeCurrent(screen::kAddProduct);
    frame->m_bMakeALike = false;
    frame->m_bProductFromList = true;
    doc->m_pPendingInventory = std::make_unique<CInventory>();
    // A product opened from the list returns there, drops the pending change and leaves the wearer
    // back flag down.
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kWearerList);
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_FALSE(frame->GetWearerBackFlag());

    frame->m_bProductFromList = false;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kWearerPage2);
    // Going back to page 2 stays inside the wearer flow and raises the flag. The make-alike Back
    // and Next that follow must leave it down again.
    EXPECT_TRUE(frame->GetWearerBackFlag());
    frame->m_bMakeALike = true;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kSelectSize);
    EXPECT_EQ(frame->MapNextCommand(cmd::kNext), cmd::kAddProductSave);
    EXPECT_FALSE(frame->GetWearerBackFlag());
}

TEST_F(BackNextTest, WorkOrderBackFollowsTheFlow)
{
    MakeCurrent(screen::kWorkOrder);
    // Both flows are set to test their priority. Exchange wins and uses up its flag, so the second
    // Back gets to the quantity change.
    frame->m_bExchangeFlow = true;
    frame->m_bChangeQtyFlow = true;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kExchange);
    EXPECT_FALSE(frame->m_bExchangeFlow);
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kChangeQty);
    EXPECT_FALSE(frame->GetWearerBackFlag());
    // Cleared by hand so that the make-alike case is reached; here Back raises the wearer back
    // flag.
    frame->m_bChangeQtyFlow = false;
    frame->m_bMakeALike = true;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kSelectSize);
    EXPECT_TRUE(frame->GetWearerBackFlag());
}

TEST_F(BackNextTest, NextNeedsTheFirstActionEnabled)
{
    for (int index : {16, 17, 18, 19, 20, 21, 22, 29}) {
        MakeCurrent(index);
        // Entry 0 is the screen's first action. While it is disabled Next comes back unchanged,
        // and enabling it again shows that the flag alone made the difference.
        doc->EnableAction(false, nullptr, index, 0);
        EXPECT_EQ(frame->MapNextCommand(cmd::kNext), cmd::kNext) << index;
        doc->EnableAction(true, nullptr, index, 0);
        EXPECT_NE(frame->MapNextCommand(cmd::kNext), cmd::kNext) << index;
    }
}

TEST_F(BackNextTest, DeliveryProducts)
{
    MakeCurrent(screen::kDelProducts);
    // ConfirmAllCounted has no scripted answer yet and refuses, so Back gives 0 and the focus goes
    // to the quantity field.
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), 0);
    EXPECT_TRUE(script.Called("FocusQtyEdit"));

    // Once the count is confirmed, ChooseDeliveryScreen may name the destination; while it has no
    // answer, Back falls to the delivery screen.
    script.answers["ConfirmAllCounted"] = 1;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kDelivery);
    script.answers["ChooseDeliveryScreen"] = cmd::kStopActions;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);

    // Next confirms the current line and stays on the screen, so there is no command to run.
    EXPECT_EQ(frame->MapNextCommand(cmd::kNext), 0);
    EXPECT_TRUE(script.Called("ConfirmLine"));
}

TEST_F(BackNextTest, BusinessHoursAndStopOrder)
{
    MakeCurrent(screen::kOpenHours);
    // Back has no fixed destination on this screen: it returns whatever command was stored here
    // beforehand.
    frame->SetOpenHoursReturnCommand(cmd::kStopActions);
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kStopActions);

    MakeCurrent(screen::kStopChangeOrder);
    script.answers["ConfirmBack"] = 1;
    EXPECT_EQ(frame->MapBackCommand(cmd::kBack), cmd::kRoutemanStart);
}

}  // namespace
