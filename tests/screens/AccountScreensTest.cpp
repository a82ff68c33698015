// The account screens of route 501's first stop (61, customer 4711): the
// aging amounts, the contact persons and the business hours, and the way
// back from each to the screen that opened it.
#include "StopScreenFixture.h"
#include "app/RealKeys.h"

#include "app/document/ScreenIds.h"
#include "screens/account/ContactPersonView.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Gives the screens fixed captions and a fixed locale, so the expected texts do not depend on the
// machine the tests run on.
class AccountScreensTest : public StopScreenFixture {
protected:
    void SetUp() override
    {
        StopScreenFixture::SetUp();
        LoadLanguage("lblStop=Stop\nlblAccount#=Account#\nlblCurrent=Current\nlblOpenCredit=Open credit\n"
                     "lblOpenBalance=Balance\nlblLastPayment=Last payment\nlblReference=Reference\n"
                     "lblCPPhone=Phone\nlblCPMobile=Mobile\nlblBusinessHrs=Business hours\nlblBreak=break\n");
        // The document has its own language object. It is pointed at the prepared file and loaded
        // here, before a test opens a screen that takes its captions from it.
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        // The default locale holds for the whole process and decides how dates and amounts look,
        // so TearDown has to set it back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // Tests that run later in the same process would otherwise format with the United States
        // locale.
        QLocale::setDefault(QLocale::c());
        StopScreenFixture::TearDown();
    }
    // Sends a key press, without a release, straight to the control with this id. The clock moves
    // on first so that the press does not count as following too quickly on the one before.
    void Key(int id, int key)
    {
        // After a look at the screen.
        Clock::Advance(1000);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Find<QWidget>(id), &press);
    }
};

TEST_F(AccountScreensTest, AgingShowsTheAmountsAndTheBalance)
{
    CStop& stop = Stop(0);
    // The balance is the sum of the four aging amounts less the open credit: 100 + 20.1 + 0.2 + 0
    // - 25.5 = 94.80. The amounts are binary fractions, so the screen has to round to two
    // decimals.
    stop.SetAgingCurrent(100);
    stop.SetAging30(20.1);
    stop.SetAging60(0.2);
    stop.SetAging90(0);
    stop.SetOpenCredit(25.5);
    stop.SetLastPaymentAmount(0);
    stop.SetLastPaymentDate("");
    stop.SetLastPaymentReference("ÜW 61-1");
    frame->SwitchView(cmd::kAgingInfo);
    ASSERT_EQ(Shown(), "CAgingInfView");
    EXPECT_EQ(TextOf(1007), "Stop# 1 \nAccount# 4711");
    // The credit is stored as 25.5 and shown with a minus sign, so the column adds up to the
    // balance. A zero amount shows as 0.00 and not as an empty field.
    const std::pair<int, const char*> shown[] = {{1226, "100.00"}, {1227, "20.10"}, {1230, "0.20"},
                                                 {1231, "0.00"},   {1228, "-25.50"}, {1229, "94.80"},
                                                 {1232, "0.00"},   {1234, "ÜW 61-1"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(TextOf(id), text) << id;
    // Without a date the amount stays, "at" and the date go.
    EXPECT_TRUE(Find<QWidget>(1233)->isHidden());
    // Both are hidden and not just emptied, so no lone "at" stays next to the amount.
    EXPECT_TRUE(Find<QWidget>(1247)->isHidden());
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(Shown(), "CStopActionsView");
}

// The last payment's date in the short date of each locale, whole in its
// field.
TEST_F(AccountScreensTest, AgingPaymentDateFitsItsFieldInEveryLocale)
{
    CStop& stop = Stop(0);
    stop.SetLastPaymentAmount(12);
    // Day 28 cannot be taken for a month, so a swapped order would show. Day and month both have
    // two digits, which makes the text as long as these short forms get.
    stop.SetLastPaymentDate("20261228");
    struct Case {
        QLocale locale;
        const char* shown;
    };
    const Case cases[] = {{QLocale::c(), "12/28/26"},
                          {QLocale(QLocale::English, QLocale::UnitedStates), "12/28/26"},
                          {QLocale(QLocale::German, QLocale::Germany), "28.12.26"}};
    for (const Case& c : cases) {
        // The locale is changed while the screen is closed; each round opens it anew, so the date
        // is formatted with the locale of that round.
        QLocale::setDefault(c.locale);
        frame->SwitchView(cmd::kAgingInfo);
        ASSERT_EQ(Shown(), "CAgingInfView");
        auto* date = Find<QLabel>(1233);
        EXPECT_EQ(date->text().toStdString(), c.shown);
        // The check covers the whole parent widget, so its findings are filtered for the date
        // field; cut texts elsewhere on the screen do not fail this test.
        for (const std::string& finding : layout_check::CutTexts(*date->parentWidget(), "CAgingInfView")) {
            if (finding.find("c1233") != std::string::npos)
                ADD_FAILURE() << finding;
        }
        frame->SwitchView(cmd::kBack);
    }
}

TEST_F(AccountScreensTest, ContactPersonsShowTheChosenPersonsNumbers)
{
    CStop& stop = Stop(0);
    stop.AddContactPerson(1, "Anna Albers", "Küche", "040 1", "0171 1");
    stop.AddContactPerson(2, "Bernd Brandt", "Lager", "040 2", "0171 2");
    frame->SwitchView(cmd::kContactPerson);
    ASSERT_EQ(Shown(), "CContactPersonView");
    auto* list = Find<QTreeWidget>(1225);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // No key has been pressed yet: the screen opens with the first row chosen and its numbers
    // filled in.
    EXPECT_EQ(TextOf(1597), "Anna Albers");
    EXPECT_EQ(TextOf(1599), "040 1");
    EXPECT_EQ(TextOf(1600), "0171 1");
    EXPECT_EQ(TextOf(1598), "Phone");
    // The keys go to the list, and the fields beside it must follow its current row. At either end
    // the choice stays where it is and does not wrap around.
    Key(1225, Qt::Key_Up);
    EXPECT_EQ(TextOf(1597), "Anna Albers") << "Up on the first row keeps it";
    Key(1225, Qt::Key_Down);
    EXPECT_EQ(TextOf(1597), "Bernd Brandt");
    EXPECT_EQ(TextOf(1600), "0171 2");
    Key(1225, Qt::Key_Down);
    EXPECT_EQ(TextOf(1597), "Bernd Brandt") << "Down on the last row keeps it";
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(Shown(), "CStopActionsView");
}

TEST_F(AccountScreensTest, AStopWithoutContactPersonsShowsNothing)
{
    // Empties the list first, so the result does not depend on what the fixture's stop brings
    // along. With no row to choose, the name field must stay blank.
    Stop(0).DeleteContactPersons();
    frame->SwitchView(cmd::kContactPerson);
    EXPECT_EQ(Find<QTreeWidget>(1225)->topLevelItemCount(), 0);
    EXPECT_EQ(TextOf(1597), "");
}

TEST_F(AccountScreensTest, BusinessHoursShowEachWeekdayAndTheBreak)
{
    // Four kinds of day: 1 and 7 have times, 3 is there with empty times, the others are missing,
    // and 8 is no weekday. The missing ones stay blank, day 3 shows the bare " - ", and the times
    // of day 8 must not appear in any of the fields checked.
    PutFile("KELXmlV2/BussHrs_61_501.xml",
            "<BussHours><Day Day=\"1\" Start=\"05:30\" End=\"13:00\"/><Day Day=\"3\" Start=\"\" End=\"\"/>"
            "<Day Day=\"7\" Start=\"10:00\" End=\"12:00\"/><Day Day=\"8\" Start=\"01:00\" End=\"02:00\"/></BussHours>");
    // A break with a start but no end is still shown here, as "12:00 - ".
    Stop(0).SetBreakStart("12:00");
    Stop(0).SetBreakEnd("");
    // The screen is opened by its command and not from another screen, so the test itself names
    // where Back would lead.
    frame->SetOpenHoursReturnCommand(cmd::kStopActions);
    frame->SwitchView(cmd::kOpenHours);
    ASSERT_EQ(Shown(), "COpenHoursView");
    const std::pair<int, const char*> shown[] = {
        {1557, "Monday"}, {1563, "Sunday"}, {1565, "05:30 - 13:00"}, {1566, ""}, {1567, " - "},
        {1570, ""},       {1571, "10:00 - 12:00"}, {1564, "Break"}, {1572, "12:00 - "}, {1556, "Business hours"},
    };
    for (const auto& [id, text] : shown)
        EXPECT_EQ(TextOf(id), text) << id;
}

TEST_F(AccountScreensTest, BackFromBusinessHoursReturnsToTheOpener)
{
    struct Case {
        int opener;
        bool softKey;
        const char* back;
    };
    PutFile("KELXmlV2/BussHrs_61_501.xml", "<BussHours><Day Day=\"1\" Start=\"05:30\" End=\"13:00\"/></BussHours>");
    // The change-order screen appears twice because the hours can be opened from it by its button
    // or by the command alone; both ways must lead back to it. The test never sets the return
    // command itself, so a wrong return shows up here.
    const Case cases[] = {
        {cmd::kStopActions, false, "CStopActionsView"},
        {cmd::kChangeStopOrder, false, "CStopChangeOrderView"},
        {cmd::kChangeStopOrder, true, "CStopChangeOrderView"},
    };
    for (const Case& c : cases) {
        frame->SwitchView(c.opener);
        if (c.softKey) {
            frame->SwitchView(cmd::kOpenHours);
        } else {
            // Each opener has its own button for the hours, 1425 on the stop actions and 1588 on
            // the change-order screen.
            Click(c.opener == cmd::kStopActions ? 1425 : 1588);
        }
        ASSERT_EQ(Shown(), "COpenHoursView") << c.back;
        frame->SwitchView(cmd::kBack);
        EXPECT_EQ(Shown(), c.back);
    }
}

// The looking screens leave their keys to the frame: Enter and Right are
// Next, which does nothing here, Escape is Back after the key interval and
// Left is Back at once; Back leads to the stop actions.
TEST_F(AccountScreensTest, TheLookingScreensLeaveTheirKeysToTheFrame)
{
    struct Case {
        int open;
        const char* screen;
        KeyRow row;
    };
    // The pairs of quick and slow rows show the key interval: Escape after 100 leaves the screen
    // as it is and after 1000 goes back, while Left goes back even after 100. The rows for the
    // contact persons name the list 1225, so a key the list kept for itself would show.
    const Case cases[] = {
        {cmd::kAgingInfo, "CAgingInfView", {"Enter", Qt::Key_Return, 0, 1000, "CAgingInfView"}},
        {cmd::kAgingInfo, "CAgingInfView", {"Right", Qt::Key_Right, 0, 1000, "CAgingInfView"}},
        {cmd::kAgingInfo, "CAgingInfView", {"a quick Escape", Qt::Key_Escape, 0, 100, "CAgingInfView"}},
        {cmd::kAgingInfo, "CAgingInfView", {"Escape", Qt::Key_Escape, 0, 1000, "CStopActionsView"}},
        {cmd::kContactPerson, "CContactPersonView", {"Enter", Qt::Key_Return, 1225, 1000, "CContactPersonView"}},
        {cmd::kContactPerson, "CContactPersonView", {"a quick Left", Qt::Key_Left, 1225, 100, "CStopActionsView"}},
        {cmd::kContactPerson, "CContactPersonView", {"Escape", Qt::Key_Escape, 1225, 1000, "CStopActionsView"}},
        {cmd::kOpenHours, "COpenHoursView", {"Enter", Qt::Key_Enter, 0, 1000, "COpenHoursView"}},
        {cmd::kOpenHours, "COpenHoursView", {"a quick Escape", Qt::Key_Escape, 0, 100, "COpenHoursView"}},
        {cmd::kOpenHours, "COpenHoursView", {"Escape", Qt::Key_Escape, 0, 1000, "CStopActionsView"}},
    };
    Stop(0).AddContactPerson(1, "Anna Albers", "Kitchen", "040 1", "0171 1");
    PutFile("KELXmlV2/BussHrs_61_501.xml", "<BussHours><Day Day=\"1\" Start=\"05:30\" End=\"13:00\"/></BussHours>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        // Every row starts again from the stop actions, since some rows leave the screen and
        // others stay on it. The return command is set each time because the hours are opened by
        // command here.
        frame->SwitchView(cmd::kStopActions);
        frame->SetOpenHoursReturnCommand(cmd::kStopActions);
        frame->SwitchView(c.open);
        FlushDeletes();
        ASSERT_EQ(Shown(), c.screen);
        // Lets the interval since the screen change run out and has the frame check it, so that
        // the row's own wait decides whether its key comes too soon.
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_EQ(Shown(), c.row.shownAfter);
    }
}

}  // namespace
