// The soft-key bar: the Actions menu of each screen, its captions, grayed
// items and hidden key, the fixed App and Help menus, and which commands a
// menu offers.
#include "app/ShellFixture.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <map>

namespace {

// Gives the document a caption table with German texts before each test, so a German caption in a
// menu shows that it went through translation and is not the built-in English text.
class ActionsMenuTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        LoadLanguage("miApp=Programm\n"
                     "miBack=Zurueck\n"
                     "miExit=Beenden\n"
                     "lblHelp=Hilfe\n"
                     "miTrekMate=Ueber Trek Mate\n"
                     "miActions=Aktionen\n"
                     "miSettings=Einstellungen\n"
                     "miStart=Starten\n"
                     "miSelectStop=Stopp waehlen\n"
                     "miUndeliverable=Nicht lieferbar\n"
                     "lblInstr=Hinweise\n"
                     "msgSyncronize=Synchronisieren\n"
                     "msgSelectSize=Groesse waehlen\n"
                     "lblAddProduct=Produkt\n");
        // LoadLanguage fills only the fixture's own language object. The document translates
        // through its separate m_language, so that one is pointed at the same file and loaded as
        // well.
        doc->m_language.SetFilePath(language.GetFilePath());
        ASSERT_EQ(doc->m_language.Load(), 1);
    }

    // Reads the expected command ids straight from the document's action table, in table order.
    // Enabled flags are ignored, because a disabled item stays in the menu and is only grayed.
    std::vector<int> TableCommands(int index) const
    {
        std::vector<int> ids;
        // m_nActionCount sets the limit, not the length of the row. For the route selection the
        // count is 3 although the row also has an entry at index 3.
        for (int i = 0; i < doc->m_nActionCount[index]; ++i)
            ids.push_back(doc->m_pActionItems[index][static_cast<std::size_t>(i)].command);
        return ids;
    }

    bool ActionsKeyHidden() const { return frame->GetSoftKeyBar()->IsKeyHidden(CSoftKeyBar::kActions); }

    // Looks the item up afresh on each call. A build replaces the menu's items, so a pointer kept
    // from before it may no longer belong to the menu.
    QAction* Action(int command) const { return FindMenuCommand(frame->GetActionsMenu(), command); }
};

TEST_F(ActionsMenuTest, TheFirstBuildReplacesThePlaceholderItem)
{
    EXPECT_EQ(ActionCommands(), (std::vector<int>{cmd::kPlaceholderOk}));
    // -1 means that no screen has been built yet, so there are no items of an earlier screen to
    // remove and the first build has the placeholder to clear instead.
    EXPECT_EQ(frame->m_nCurrentScreen, -1);
    ASSERT_TRUE(frame->OpenFirstScreen());
    EXPECT_EQ(ActionCommands(), (std::vector<int>{32801, 32800}));
    EXPECT_EQ(MenuTexts(CSoftKeyBar::kActions), (std::vector<std::string>{"Einstellungen", "Starten"}));
    EXPECT_FALSE(ActionsKeyHidden());
    EXPECT_EQ(frame->m_nCurrentScreen, 0);
}

TEST_F(ActionsMenuTest, EveryScreenShowsItsOwnItems)
{
    // With screen 0 already built, the loop begins by building screen 0 over itself. The order
    // then runs 0 to 43 and 43 to 0, so the last screen is also rebuilt over itself in the middle.
    frame->BuildActionsMenu(0);
    // Forwards and back again, so each build removes another screen's items.
    std::vector<int> order;
    for (int i = 0; i < screen::kCount; ++i)
        order.push_back(i);
    for (int i = screen::kCount - 1; i >= 0; --i)
        order.push_back(i);
    for (int index : order) {
        frame->BuildActionsMenu(index);
        // These three screens have no Actions menu. They are written out here, so the test expects
        // an empty menu and a hidden key whatever their table rows hold.
        const bool none = index == 10 || index == 11 || index == 40;
        EXPECT_EQ(ActionCommands(), none ? std::vector<int>{} : TableCommands(index)) << index;
        EXPECT_EQ(ActionsKeyHidden(), none) << index;
        EXPECT_EQ(frame->m_nCurrentScreen, index);
    }
}

TEST_F(ActionsMenuTest, MenusFollowTheSwitches)
{
    UseTestScreens();
    script.answers["CheckStart"] = 1;
    ASSERT_TRUE(frame->OpenFirstScreen());
    // Each pair is a command and the screen it must lead to from the screen before it. Contact
    // person (10) hides the key and Back to 4 must bring it out again.
    const std::pair<int, int> steps[] = {
        {cmd::kStart, 1}, {cmd::kRoutemanStart, 2}, {cmd::kStartRoute, 3}, {cmd::kSelectStop, 37},
        {cmd::kStopArrival, 4}, {cmd::kContactPerson, 10}, {cmd::kBack, 4}, {cmd::kSettlement, 5},
    };
    for (const auto& [command, index] : steps) {
        frame->SwitchView(command);
        // Fatal, because each step starts on the screen the last one reached; after a wrong screen
        // the remaining steps would mean nothing.
        ASSERT_EQ(frame->m_nCurrentScreen, index) << command;
        const bool none = index == 10;
        EXPECT_EQ(ActionCommands(), none ? std::vector<int>{} : TableCommands(index)) << command;
        EXPECT_EQ(ActionsKeyHidden(), none) << command;
    }
    // Asks isHidden and not isVisible, since a Qt widget also counts as invisible while its window
    // has not been shown.
    EXPECT_FALSE(frame->GetSoftKeyBar()->GetButton(CSoftKeyBar::kActions)->isHidden());
    EXPECT_TRUE(frame->GetSoftKeyBar()->GetButton(CSoftKeyBar::kActions)->isEnabled());
}

TEST_F(ActionsMenuTest, RouteSelectionNeverShowsEndRoute)
{
    frame->BuildActionsMenu(screen::kRouteSelect);
    EXPECT_EQ(ActionCommands(), (std::vector<int>{32805, 32921, 32802}));
    // Entry 3 lies beyond the counted items, yet EnableAction still reaches it, as the next check
    // shows. The rebuilt menu keeps the same three commands either way.
    doc->EnableAction(false, nullptr, screen::kRouteSelect, 3);
    EXPECT_FALSE(doc->m_pActionItems[screen::kRouteSelect][3].enabled);
    frame->BuildActionsMenu(screen::kRouteSelect);
    EXPECT_EQ(ActionCommands(), (std::vector<int>{32805, 32921, 32802}));
}

TEST_F(ActionsMenuTest, DisabledItemsAreGrayedUntilEnabledAgain)
{
    ShowScreen(screen::kStopSelect);
    // Index 1 is the position in the table row and belongs to command 32809; the neighbouring
    // 32917 must stay enabled.
    doc->EnableAction(false, nullptr, screen::kStopSelect, 1);
    frame->BuildActionsMenu(screen::kStopSelect);
    ASSERT_NE(Action(32809), nullptr);
    EXPECT_FALSE(Action(32809)->isEnabled());
    EXPECT_TRUE(Action(32917)->isEnabled());
    EXPECT_FALSE(frame->IsCommandEnabled(32809));

    doc->EnableAction(true, nullptr, screen::kStopSelect, 1);
    // The command's state follows the table at once, while the existing menu item gets it through
    // UpdateMenuItems, without a rebuild.
    EXPECT_TRUE(frame->IsCommandEnabled(32809));
    frame->UpdateMenuItems(frame->GetActionsMenu());
    EXPECT_TRUE(Action(32809)->isEnabled());
}

TEST_F(ActionsMenuTest, SpecialCaptions)
{
    frame->BuildActionsMenu(screen::kRouteman);
    EXPECT_EQ(Action(32835)->text().toStdString(), "Synchronisieren");

    frame->BuildActionsMenu(screen::kAddNextWearer);
    EXPECT_EQ(Action(32852)->text().toStdString(), "Produkt");
    // The same command 32852 carries either caption. The flag is read while the menu is built, so
    // it has to be set before the build.
    frame->m_bMakeALike = true;
    frame->BuildActionsMenu(screen::kAddNextWearer);
    EXPECT_EQ(Action(32852)->text().toStdString(), "Groesse waehlen");

    // Captions go through the table of built-in English texts; one without a
    // translation is marked.
    frame->BuildActionsMenu(screen::kStopSelect);
    EXPECT_EQ(MenuTexts(CSoftKeyBar::kActions),
              (std::vector<std::string>{"Stopp waehlen", "Nicht lieferbar", "Hinweise"}));
    frame->BuildActionsMenu(screen::kSafety);
    // The caption table has no entry for "Page", so the English text stays and the mark is
    // appended directly, without a space.
    EXPECT_EQ(Action(32834)->text().toStdString(), "PageNot translated!!");
}

TEST_F(ActionsMenuTest, FixedMenusGetTheirTranslatedCaptions)
{
    // Until BuildMainMenus runs, the App menu shows its English texts. The "-" stands for the
    // separator.
    EXPECT_EQ(MenuTexts(CSoftKeyBar::kApp), (std::vector<std::string>{"Back", "-", "Exit"}));
    frame->BuildMainMenus();
    CSoftKeyBar* bar = frame->GetSoftKeyBar();
    EXPECT_EQ(bar->GetKeyText(CSoftKeyBar::kApp).toStdString(), "Programm");
    EXPECT_EQ(bar->GetKeyText(CSoftKeyBar::kActions).toStdString(), "Aktionen");
    EXPECT_EQ(bar->GetKeyText(CSoftKeyBar::kHelp).toStdString(), "Hilfe");
    EXPECT_EQ(MenuTexts(CSoftKeyBar::kApp), (std::vector<std::string>{"Zurueck", "-", "Beenden"}));
    EXPECT_EQ(MenuTexts(CSoftKeyBar::kHelp), (std::vector<std::string>{"Ueber Trek Mate"}));
    // Translating must change only the texts: the items are still found by their command ids.
    EXPECT_NE(FindMenuCommand(bar->GetMenu(CSoftKeyBar::kApp), cmd::kExit), nullptr);
    EXPECT_NE(FindMenuCommand(bar->GetMenu(CSoftKeyBar::kHelp), cmd::kAbout), nullptr);
}

TEST_F(ActionsMenuTest, WhichCommandsAreOffered)
{
    UseTestScreens();
    ShowScreen(screen::kStart);
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kBack));
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kExit));
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kAbout));
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kStart));
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kRoutemanStart));

    ShowScreen(screen::kRouteSelect);
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kBack));
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kEndRoute));
    // The shown screen decides first.
    script.commandVerdicts[cmd::kEndRoute] = true;
    // The two verdicts turn both earlier answers round: End Route was refused and is now allowed,
    // Back was allowed and is now refused.
    script.commandVerdicts[cmd::kBack] = false;
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kEndRoute));
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kBack));

    QMenu* app = frame->GetSoftKeyBar()->GetMenu(CSoftKeyBar::kApp);
    frame->UpdateMenuItems(app);
    EXPECT_FALSE(FindMenuCommand(app, cmd::kBack)->isEnabled());
    EXPECT_TRUE(FindMenuCommand(app, cmd::kExit)->isEnabled());
}

// What the shown screen does not offer the frame does not run, whether it
// comes from the soft-key menu, a button (straight to the switch) or as
// what the Next key resolves to.
TEST_F(ActionsMenuTest, TheFrameRefusesWhatTheScreenDoesNotOffer)
{
    UseTestScreens();
    // An empty map leaves the screen's normal answers in place. The viaMenu field picks the entry
    // point, OnCommand or SwitchView, and both must refuse alike.
    const struct {
        const char* name;
        std::map<int, bool> offered;
        int command;
        bool viaMenu;
        bool refused;
    } cases[] = {
        {"offered, from the menu", {}, cmd::kUndeliverable, true, false},
        {"not offered, from the menu", {{cmd::kUndeliverable, false}}, cmd::kUndeliverable, true, true},
        {"not offered, from a button", {{cmd::kUndeliverable, false}}, cmd::kUndeliverable, false, true},
        {"Next to what is not offered", {{cmd::kSelectStop, false}}, cmd::kNext, false, true},
        {"Next itself not offered", {{cmd::kNext, false}}, cmd::kNext, false, true},
        {"Next to what is offered", {}, cmd::kNext, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowScreen(screen::kStopSelect);
        script.offered = c.offered;
        // Counted after the screen is up, so the calls made while showing it do not matter. A
        // refused command must not add a single call.
        const std::size_t calls = script.calls.size();
        if (c.viaMenu)
            frame->OnCommand(c.command);
        else
            frame->SwitchView(c.command);
        FlushDeletes();
        EXPECT_EQ(Shown() == "CStopSelectView", c.refused);
        if (c.refused) {
            EXPECT_EQ(script.calls.size(), calls);
        }
        // The next round calls ShowScreen before it sets its own map, so a leftover refusal would
        // still be in force there.
        script.offered.clear();
    }
}

TEST_F(ActionsMenuTest, ChoosingAnItemSwitches)
{
    UseTestScreens();
    script.answers["CheckStart"] = 1;
    ASSERT_TRUE(frame->OpenFirstScreen());
    // Triggers the real menu item, so the connection from the menu to the frame is tested along
    // with the switch.
    Action(cmd::kStart)->trigger();
    EXPECT_EQ(Shown(), "CRoutemanView");
    FindMenuCommand(frame->GetSoftKeyBar()->GetMenu(CSoftKeyBar::kApp), cmd::kBack)->trigger();
    EXPECT_EQ(Shown(), "CTMateView");
}

TEST_F(ActionsMenuTest, MenuItemHelpers)
{
    QMenu menu;
    EXPECT_EQ(CountMenuItems(&menu), 0);
    // A null menu gives -1, which keeps it apart from an empty one with 0.
    EXPECT_EQ(CountMenuItems(nullptr), -1);
    InsertMenuCommand(&menu, 0, 2, QStringLiteral("b"));
    InsertMenuCommand(&menu, 0, 1, QStringLiteral("a"));
    // Position 5 is past the end, so the item is appended. The second insert at 0 pushed "b" back,
    // which makes the order 1, 2, 3.
    InsertMenuCommand(&menu, 5, 3, QStringLiteral("c"));
    EXPECT_EQ(CountMenuItems(&menu), 3);
    EXPECT_EQ(MenuCommandAt(&menu, 0), 1);
    EXPECT_EQ(MenuCommandAt(&menu, 2), 3);
    // A position past the last item gives 0 as the command.
    EXPECT_EQ(MenuCommandAt(&menu, 3), 0);
    DeleteMenuCommand(&menu, 9);  // not there: nothing happens
    // Deletes by command id and not by position, which leaves commands 1 and 3.
    DeleteMenuCommand(&menu, 2);
    EXPECT_EQ(CountMenuItems(&menu), 2);
    GrayMenuCommand(&menu, 3);
    EXPECT_FALSE(FindMenuCommand(&menu, 3)->isEnabled());
}

}  // namespace
