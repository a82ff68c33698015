/*
 * Checks the shell's document: its start values, the state it shares with the log writers, the
 * commands it takes, and the enabled flags it keeps for each screen's actions. Commands and update
 * queries both enter through OnCmdMsg, where code 0 carries a command out through the frame and
 * code -1 asks for its state. The answer to a query depends on the screen the frame has set up, so
 * tests first show a screen or build its menu, then change flags with EnableAction and ask again.
 * The last test follows the current stop index into the selected route.
 */
#include "app/ShellFixture.h"
#include "app/controls/ImageButton.h"
#include "foundation/AppContext.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class TMateDocTest : public ShellFixture {
protected:
    // The document's verdict on a command for the shown screen: true
    // enabled, false disabled, nullopt left open.
    std::optional<bool> Verdict(int command)
    {
        // The query must be taken by the document, so Verdict suits only commands in the routed
        // range; for cmd::kExit or cmd::kAbout the expectation below would fail.
        CommandUpdate update(command);
        EXPECT_TRUE(doc->OnCmdMsg(command, -1, &update, false));
        // Undecided and disabled are kept apart because both occur: Back on the start screen is
        // answered false, while a switched-off action is merely left open.
        if (!update.IsDecided())
            return std::nullopt;
        return update.IsEnabled();
    }
};

TEST_F(TMateDocTest, StartValues)
{
    // For the stop index -1 means none, since 0 is already a valid stop.
    EXPECT_EQ(doc->m_nPrevStop, -1);
    EXPECT_EQ(doc->m_dCurrentInvoice, -1.0);
    EXPECT_EQ(doc->m_nCurrentStop, -1);
    EXPECT_EQ(doc->m_nCurrentRoute, -1);
    EXPECT_FALSE(doc->m_bSafetyDone);
    EXPECT_EQ(doc->GetStorageLocation(), "");
    EXPECT_EQ(doc->m_nPort, 0);
    EXPECT_EQ(doc->m_nNavigatorStarted, 0U);
    EXPECT_EQ(doc->m_nContractRow, 0);
    EXPECT_FALSE(doc->m_bSyncDue);
    EXPECT_FALSE(doc->m_bTickerDue);
    EXPECT_EQ(doc->m_hExportOwner, nullptr);
    EXPECT_EQ(doc->m_pPendingInventory, nullptr);
    EXPECT_EQ(doc->m_pCurrentDelPoint, nullptr);
    EXPECT_EQ(doc->m_pCurrentConsPoint, nullptr);
    EXPECT_FALSE(doc->m_bSoilScanOpened);
    EXPECT_FALSE(doc->m_bSoilCountOpened);
    EXPECT_FALSE(doc->m_bContactOpened);
    EXPECT_FALSE(doc->m_bSoilCountChanged);
    EXPECT_TRUE(doc->m_bSoilQuestionShown);
    EXPECT_TRUE(doc->m_bCellEditAccepted);
    // Red sits in the low byte and blue in the high one: 0x3333FF is a strong red, and 0x00FFFF is
    // red plus green, which gives yellow.
    EXPECT_EQ(doc->m_clrRed, 0x3333FFU);
    EXPECT_EQ(doc->m_clrBlue, 0xFF3333U);
    EXPECT_EQ(doc->m_clrGreen, 0x339933U);
    EXPECT_EQ(doc->m_clrYellow, 0x00FFFFU);
    EXPECT_EQ(doc->m_clrLime, 0x00FF00U);
    EXPECT_EQ(doc->m_nActionCount[5], 6);
}

TEST_F(TMateDocTest, TodayIsTheDateOfTheStartAndStaysAcrossMidnight)
{
    // The clock is fixed one millisecond before midnight and before the document is built, because
    // the document takes its date at construction. The later step crosses into the next day
    // without changing it.
    Clock::SetFixed(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
    CTMateDoc started;
    EXPECT_EQ(started.m_strToday, "20240229");
    Clock::Advance(2);
    EXPECT_EQ(started.m_strToday, "20240229");
}

TEST_F(TMateDocTest, ResetCurrentInvoice)
{
    doc->m_dCurrentInvoice = 4711.0;
    doc->ResetCurrentInvoice();
    EXPECT_EQ(doc->m_dCurrentInvoice, -1.0);
}

TEST_F(TMateDocTest, StorageAndDebugModeReachTheLogWriters)
{
    doc->SetStorageLocation("\\Storage Card");
    doc->SetEnableDebugMode(1);
    EXPECT_EQ(AppContext::StorageName(), "\\Storage Card");
    EXPECT_TRUE(AppContext::DebugMode());
    doc->SetEnableDebugMode(0);
    EXPECT_FALSE(AppContext::DebugMode());

    // Switched on again so that the new document has something to reset; after the 0 above, the
    // last check would hold by itself.
    doc->SetEnableDebugMode(1);
    // Construction alone overwrites the shared AppContext values, so a second document built
    // beside a running one also resets what the log writers see.
    CTMateDoc fresh;  // a new document starts from its own values
    EXPECT_EQ(AppContext::StorageName(), "");
    EXPECT_FALSE(AppContext::DebugMode());
}

TEST_F(TMateDocTest, ActiveDocIsTheFramesDocument)
{
    EXPECT_EQ(GetActiveDoc(), doc.get());
    // The fixture still holds doc here, so the null answer comes from the frame's end and not from
    // the document's.
    frame.reset();
    EXPECT_EQ(GetActiveDoc(), nullptr);
}

TEST_F(TMateDocTest, OnlyScreenCommandsReachTheSwitch)
{
    UseTestScreens();
    // With this answer cmd::kStart would really switch the screen, so an unchanged view in the
    // checks below shows that the command was not carried out.
    script.answers["CheckStart"] = 1;
    ShowScreen(screen::kStart);

    // 32767 and 32991 lie just outside the routed codes, whose ends 0x8000 and 32990 are taken
    // further down. 32769 and 32799 fall in the gap after 0x8000.
    for (int command : {32767, 32769, 32799, 32991, cmd::kExit, cmd::kAbout}) {
        EXPECT_FALSE(doc->OnCmdMsg(command, 0, nullptr, false)) << command;
        CommandUpdate update(command);
        EXPECT_FALSE(doc->OnCmdMsg(command, -1, &update, false)) << command;
        EXPECT_FALSE(update.IsDecided());
    }
    // A handler query is never answered by the document.
    EXPECT_FALSE(doc->OnCmdMsg(cmd::kStart, 0, nullptr, true));
    EXPECT_EQ(Shown(), "CTMateView");

    // Any other code is taken and ignored.
    EXPECT_TRUE(doc->OnCmdMsg(cmd::kStart, 5, nullptr, false));
    EXPECT_EQ(Shown(), "CTMateView");

    EXPECT_TRUE(doc->OnCmdMsg(cmd::kStart, 0, nullptr, false));
    EXPECT_EQ(Shown(), "CRoutemanView");
    EXPECT_TRUE(doc->OnCmdMsg(cmd::kAdjustLine, 0, nullptr, false));  // 0x8000 is routed too
    EXPECT_TRUE(doc->OnCmdMsg(32990, 0, nullptr, false));
}

TEST_F(TMateDocTest, UpdateFollowsTheShownScreensTable)
{
    ShowScreen(screen::kStopSelect);
    EXPECT_EQ(Verdict(32917), true);
    EXPECT_EQ(Verdict(32810), true);
    // A command of another screen's table is left open (and so disabled).
    EXPECT_EQ(Verdict(32818), std::nullopt);

    // Disabling an item withdraws the enabled verdict and leaves the command open; it does not
    // produce a false.
    doc->EnableAction(false, nullptr, screen::kStopSelect, 1);
    EXPECT_EQ(Verdict(32809), std::nullopt);
    // The same command listed enabled elsewhere changes nothing here.
    ShowScreen(screen::kRouteSelect);
    EXPECT_EQ(Verdict(32809), std::nullopt);
    // End Route stands beyond the route selection's count.
    EXPECT_EQ(Verdict(32806), std::nullopt);
}

TEST_F(TMateDocTest, BackIsDisabledOnlyOnTheStartScreen)
{
    ShowScreen(screen::kStart);
    EXPECT_EQ(Verdict(cmd::kBack), false);
    ShowScreen(screen::kRouteman);
    EXPECT_EQ(Verdict(cmd::kBack), std::nullopt);
}

// The buttons that the screens enable together with a soft-key item.
TEST_F(TMateDocTest, EnableActionTable)
{
    // Each entry pairs a screen index with the item indices to switch on that screen.
    const std::vector<std::pair<int, std::vector<int>>> uses = {
        {1, {0, 1}}, {2, {0, 1, 2, 3}}, {3, {0, 1, 2}}, {4, {0, 1}}, {5, {1, 2}}, {7, {0, 1, 2, 3, 4}},
        {8, {0, 1, 2}}, {9, {0, 1, 2}}, {13, {0, 1}}, {16, {0}}, {17, {0}}, {18, {0}}, {19, {0}}, {20, {0}},
        {22, {0}}, {24, {0}}, {30, {0}}, {31, {0}}, {32, {0}}, {33, {0}}, {34, {0}}, {23, {1}}, {25, {0, 1}},
        {29, {1, 2, 3}}, {37, {1}}, {38, {0, 1}}, {41, {1, 2, 3}}, {42, {0, 1}}, {43, {0}},
    };
    for (const auto& [screenIndex, itemIndices] : uses) {
        // Building the menu is enough to make Verdict judge by this screen's table; the screen
        // itself need not be opened.
        frame->BuildActionsMenu(screenIndex);
        for (int itemIndex : itemIndices) {
            // A reference, so the flag read below is the one EnableAction has just changed.
            const ActionBarItem& item = doc->m_pActionItems[screenIndex][static_cast<std::size_t>(itemIndex)];
            // Items at or past the screen's count keep a flag but are never reported as enabled.
            // Screen 5 has a count of 6, so its items 1 and 2 are counted.
            const bool counted = itemIndex < doc->m_nActionCount[screenIndex];
            doc->EnableAction(false, nullptr, screenIndex, itemIndex);
            EXPECT_FALSE(item.enabled) << screenIndex << "/" << itemIndex;
            EXPECT_NE(Verdict(item.command), std::optional<bool>(true)) << screenIndex << "/" << itemIndex;
            doc->EnableAction(true, nullptr, screenIndex, itemIndex);
            EXPECT_TRUE(item.enabled);
            EXPECT_EQ(Verdict(item.command) == std::optional<bool>(true), counted) << screenIndex << "/" << itemIndex;
        }
    }
}

TEST_F(TMateDocTest, EnableActionSwitchesTheButtonToo)
{
    CImageButton button;
    doc->EnableAction(false, &button, screen::kScan, 1);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(doc->m_pActionItems[screen::kScan][1].enabled);
    doc->EnableAction(true, &button, screen::kScan, 1);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(doc->m_pActionItems[screen::kScan][1].enabled);
}

TEST_F(TMateDocTest, EnabledFlagsKeepTheirValueWhileOtherScreensShow)
{
    doc->EnableAction(false, nullptr, screen::kStopActions, 0);
    // Leaving and returning must not set the flag back to enabled.
    ShowScreen(screen::kStopSelect);
    ShowScreen(screen::kStopActions);
    EXPECT_FALSE(doc->m_pActionItems[screen::kStopActions][0].enabled);
    EXPECT_EQ(Verdict(32818), std::nullopt);
}

}  // namespace

namespace {

TEST_F(TMateDocTest, CurrentStopIsTheChosenStopOfTheSelectedRoute)
{
    std::filesystem::copy_file(std::string(TMATE_FIXTURES_DIR) + "/route/Stop_1234.xml", Host("KELXmlV2/Stop_1234.xml"));
    doc->m_currentRoute.SetFolder("");
    ASSERT_GT(doc->m_currentRoute.SelectRoute(1234), 0);
    const int count = doc->m_currentRoute.GetStopCount();
    // count is the first index past the last stop, so both ends of the valid range are tried as
    // well as a value far outside it.
    for (int index : {-1, count, count + 50}) {
        doc->m_nCurrentStop = index;
        EXPECT_EQ(doc->GetCurrentStop(), nullptr) << index;
    }
    doc->m_nCurrentStop = 0;
    ASSERT_NE(doc->GetCurrentStop(), nullptr);
    // The same pointer is expected: the document hands out the route's own stop, so changes made
    // through it reach the route.
    EXPECT_EQ(doc->GetCurrentStop(), doc->m_currentRoute.GetStopAt(0));
}

}  // namespace
