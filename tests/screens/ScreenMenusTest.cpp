// The Actions menus of the real screens as the invoice and the stop allow
// them (laundry code, arrival, a stop opened again, a locked or settled
// invoice, ordering), and the refusal of every command that a menu does not
// offer or grays, however it is sent: the frame's command path, the Next
// key's command, a click in the opened soft-key menu. A refused command
// opens nothing, asks nothing and changes no file. On the route-day fixture
// (route 502, started, its stop 71).
#include "RouteDayFixture.h"
#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"

#include "app/controls/SoftKeyBar.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/providers/AppInvoiceProvider.h"
#include "app/providers/AppWearerProvider.h"
#include "route/Stop.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/RouteSelectView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One orderable, adjustable wash row.
constexpr char kRows[] =
    R"(<IIS_ROW ID="a" N="1" T="2" C="TOW" DSC="Towel" SC="L" E="Y" DQ="10" PBQ="10" PR="1.0000" PA="10.00" />)";

class ScreenMenusTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        LoadLanguage("lblDetailLine=Zeile\n"
                     "miSettlement=Abrechnen\n"
                     "miOk=Gut\n"
                     "miOrder=Bestellen\n"
                     "miNewServices=Neue Dienste\n"
                     "miStartRoute=Tour starten\n"
                     "miChangeStopOrder=Reihenfolge\n"
                     "miPreparation=Vorbereitung\n"
                     "miEndRoute=Tour beenden\n"
                     "miSelectStop=Halt\n"
                     "miUndeliverable=Unzustellbar\n"
                     "lblInstr=Hinweise\n"
                     "miStart=Starten\n"
                     "msgSyncronize=Synchronisieren\n"
                     "miCancel=Abbrechen\n"
                     "miSave=Sichern\n"
                     "miSaveClean=Zaehlung sichern\n"
                     "miDeparted=Abgefahren\n"
                     "miUp=Hoch\n"
                     "miDown=Runter\n");
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        frame->BuildMainMenus();
        frame->Providers().Install<InvoiceProvider>(std::make_shared<CAppInvoiceProvider>(*frame));
        frame->Providers().Install<WearerProvider>(std::make_shared<CAppWearerProvider>(*frame));
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        PutFile("KELXmlV2/AdjReason_502.xml", R"(<AdjRns><AR RC="O1" RD="Extra need" OR="Y"/></AdjRns>)");
        doc->m_adjReasons.Load("502");
    }

    struct Invoice {
        std::string laundry = "KEL";
        std::string arrival = "10:50";
        std::string status{};
        std::string allowAdjust = "Y";
        bool revisited = false;
    };

    // Each invoice has a number of its own: the document keeps what it read
    // for a number.
    void OpenInvoices(const Invoice& invoice, const std::vector<std::string>& statuses)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" AllowInvoiceAdjust=\"" +
                                           invoice.allowAdjust + "\" PDADelPickUp=\"N\" LaundryCode=\"" +
                                           invoice.laundry + "\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
        std::vector<std::string> numbers;
        for (const std::string& status : statuses) {
            const std::string number = std::to_string(nextNumber_++);
            PutFile("KELXmlV2/Inv_" + number + "_502.xml",
                    "<Invoice ID=\"" + number + "\" COD=\"N\" PAM=\"10.00\" PAY=\"10.00\" DAT=\"20240106\" STA=\"" +
                        status + "\"><INVS_ROWS>" + kRows + "</INVS_ROWS></Invoice>");
            numbers.push_back(number);
        }
        doc->GetCurrentStop()->SetInvoiceNumbers(numbers);
        doc->GetCurrentStop()->SetArrivalTime(invoice.arrival);
        doc->m_bStopReopened = invoice.revisited;
        ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
    }

    void OpenDetails(const Invoice& invoice)
    {
        OpenInvoices(invoice, {invoice.status});
        frame->SwitchView(cmd::kSettlement);
        FlushDeletes();
        ASSERT_EQ(Shown(), "CInvDetailsView");
    }

    std::vector<MenuItem> ActionsMenu() { return OpenedActionsMenu(*frame); }

    void ExpectRefused(int command, const std::function<void()>& send)
    {
        ExpectCommandRefused(*frame, root_, doc->m_language, command, send);
    }

    void ExpectRefused(int command) { ExpectCommandRefused(*frame, root_, doc->m_language, command); }

    // A press and a release of the left button, as a tap gives them.
    static void Click(QWidget& widget, QPoint at)
    {
        const QPointF local(at);
        const QPointF global(widget.mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&widget, &release);
    }

    int nextNumber_ = 770001;
};

const MenuItem kOk{cmd::kInvoiceOk, "Gut", true};
const MenuItem kOkGrayed{cmd::kInvoiceOk, "Gut", false};
const MenuItem kAdjust{cmd::kAdjustLine, "Zeile", true};
const MenuItem kAdjustGrayed{cmd::kAdjustLine, "Zeile", false};
const MenuItem kOrder{cmd::kOrder, "Bestellen", true};
const MenuItem kNewServices{cmd::kNewServicesList, "Neue Dienste", true};

TEST_F(ScreenMenusTest, InvoiceDetailsOffersWhatTheInvoiceAllows)
{
    const struct {
        const char* name;
        Invoice invoice;
        std::vector<MenuItem> items;
        std::vector<int> refused;
    } cases[] = {
        {"open on an arrived stop", {}, {kOk, kAdjust, kOrder, kNewServices}, {cmd::kContracts, cmd::kCleanCount}},
        {"open, stop not arrived", {.arrival = "00:00"}, {kOkGrayed, kAdjust, kNewServices},
         {cmd::kInvoiceOk, cmd::kOrder, cmd::kContracts, cmd::kCleanCount}},
        {"settled", {.status = "Settled"}, {kOkGrayed, kAdjust, kOrder, kNewServices}, {cmd::kInvoiceOk}},
        {"open, no adjustment allowed", {.allowAdjust = "N"}, {kOk, kAdjust, kOrder, kNewServices}, {}},
        {"QUV, open", {.laundry = "QUV"}, {kOk, kAdjust, kOrder, kNewServices}, {}},
        {"QUV, stop opened again", {.laundry = "QUV", .revisited = true},
         {kOkGrayed, kAdjustGrayed, kOrder, kNewServices},
         {cmd::kInvoiceOk, cmd::kAdjustLine, cmd::kContracts, cmd::kCleanCount}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDetails(c.invoice);
        EXPECT_EQ(ActionsMenu(), c.items);
        EXPECT_FALSE(frame->GetSoftKeyBar()->IsKeyHidden(CSoftKeyBar::kActions));
        for (int command : c.refused) {
            EXPECT_FALSE(frame->IsCommandEnabled(command)) << command;
            ExpectRefused(command);
        }
        FlushDeletes();
    }
}

// The Next key settles the invoice only where Ok is offered.
TEST_F(ScreenMenusTest, NextDoesNotSettleAnInvoiceThatMayNotBeSettled)
{
    for (const Invoice& invoice : {Invoice{.arrival = "00:00"}, Invoice{.revisited = true}}) {
        OpenDetails(invoice);
        ExpectRefused(cmd::kInvoiceOk, [&] { frame->SwitchView(cmd::kNext); });
    }
}

// Ordering not allowed: the Order button is hidden, and neither the menu
// nor the frame runs the order entry, which would write into the invoice.
TEST_F(ScreenMenusTest, NoOrderOnAnInvoiceThatIsNotOpenForIt)
{
    OpenDetails({.arrival = "00:00"});
    EXPECT_TRUE(Find<QWidget>(1133)->isHidden());
    EXPECT_EQ(FindMenuCommand(frame->GetActionsMenu(), cmd::kOrder), nullptr);
    ExpectRefused(cmd::kOrder);
}

// A grayed item of the opened soft-key menu, clicked as the driver does,
// does nothing.
TEST_F(ScreenMenusTest, AGrayedItemOfTheOpenedMenuDoesNothing)
{
    OpenDetails({.laundry = "QUV", .revisited = true});
    QToolButton* key = frame->GetSoftKeyBar()->GetButton(CSoftKeyBar::kActions);
    bool seen = false;
    ExpectRefused(cmd::kAdjustLine, [&] {
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* adjust = FindMenuCommand(menu, cmd::kAdjustLine);
            ASSERT_NE(adjust, nullptr);
            seen = true;
            EXPECT_FALSE(adjust->isEnabled());
            PassTime(1000);  // the driver reads the menu
            Click(*menu, menu->actionGeometry(adjust).center());
            if (QApplication::activePopupWidget() == menu)
                menu->close();
        });
        // After a pause: a tap right after the screen switch is not taken.
        PassTime(1000);
        Click(*key, key->rect().center());
    });
    EXPECT_TRUE(seen) << "the Actions menu did not open";
}

// Each soft key opens its menu upward from the bar and inside the window,
// as on the hand-held, whose bar sits at the foot of its screen: the
// Actions menu of the invoice details (its longest), App and Help. Tapped
// through the window system.
TEST_F(ScreenMenusTest, TheSoftKeysOpenTheirMenusUpwardInsideTheWindow)
{
    OpenDetails({});
    frame->show();
    CSoftKeyBar& bar = *frame->GetSoftKeyBar();
    const QRect window(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    const int barTop = bar.mapToGlobal(QPoint(0, 0)).y();
    for (const int key : {CSoftKeyBar::kActions, CSoftKeyBar::kApp, CSoftKeyBar::kHelp}) {
        SCOPED_TRACE(bar.GetKeyText(key).toStdString());
        QMenu* menu = bar.GetMenu(key);
        std::optional<QRect> opened;
        // The menu runs its own loop while it is open.
        QTimer whileOpen;
        whileOpen.setSingleShot(true);
        QObject::connect(&whileOpen, &QTimer::timeout, menu, [&] {
            if (menu->isVisible())
                opened = menu->geometry();
            menu->close();
        });
        whileOpen.start(0);
        TapInWindow(*bar.GetButton(key));
        whileOpen.stop();
        ASSERT_TRUE(opened.has_value()) << "the menu did not open";
        EXPECT_FALSE(menu->actions().isEmpty());
        EXPECT_TRUE(window.contains(*opened)) << "menu at " << opened->x() << "," << opened->y() << " "
                                              << opened->width() << "x" << opened->height();
        EXPECT_EQ(opened->bottom() + 1, barTop) << "the menu does not open from the bar";
        FlushDeletes();
    }
}

// The route selection as the chosen route and the laundry allow: a laundry
// without stop order changes has no Change Stop Order, and End Route, which
// its button alone gives, is refused while that button is off.
TEST_F(ScreenMenusTest, RouteSelectionOffersWhatTheRouteAllows)
{
    const MenuItem start{cmd::kStartRoute, "Tour starten", true};
    const MenuItem stopOrder{cmd::kChangeStopOrder, "Reihenfolge", true};
    const MenuItem preparation{cmd::kPreparation, "Vorbereitung", true};
    const MenuItem endGrayed{cmd::kEndRoute, "Tour beenden", false};
    const struct {
        const char* name;
        const char* stopOrderChange;
        int route;
        std::vector<MenuItem> items;
        std::vector<int> refused;
    } cases[] = {
        {"new route", "1", 0, {start, stopOrder, preparation}, {cmd::kEndRoute}},
        {"new route, no stop order changes", "0", 0, {start, preparation, endGrayed},
         {cmd::kChangeStopOrder, cmd::kEndRoute}},
        {"started route, no stop order changes", "0", 1, {start, preparation, {cmd::kEndRoute, "Tour beenden", true}},
         {cmd::kChangeStopOrder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseConfig(c.stopOrderChange, "N");
        ShowScreen(ScreenClass::RouteSelectView);
        auto* view = dynamic_cast<CRouteSelectView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        view->SelectRouteAt(c.route);
        EXPECT_EQ(ActionsMenu(), c.items);
        for (int command : c.refused)
            ExpectRefused(command);
        FlushDeletes();
    }
}

// The stop list offers what the shown stop allows: a visited stop is not
// undeliverable, and its way is shown with instructions or navigation.
TEST_F(ScreenMenusTest, StopListOffersWhatTheStopAllows)
{
    // A visited stop of a laundry that exports at once is not opened again.
    const MenuItem selectGrayed{cmd::kSelectStop, "Halt", false};
    const MenuItem undeliverableGrayed{cmd::kUndeliverable, "Unzustellbar", false};
    const struct {
        const char* name;
        bool navigation;
        std::vector<MenuItem> items;
        std::vector<int> refused;
    } cases[] = {
        {"visited stop without instructions", false,
         {selectGrayed, undeliverableGrayed, {cmd::kInstructions, "Hinweise", false}},
         {cmd::kSelectStop, cmd::kUndeliverable, cmd::kInstructions}},
        {"visited stop, navigation on", true,
         {selectGrayed, undeliverableGrayed, {cmd::kInstructions, "Hinweise", true}},
         {cmd::kSelectStop, cmd::kUndeliverable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseConfig("1", "N");
        doc->m_bUseNavigation = c.navigation;
        ShowScreen(ScreenClass::StopSelectView);
        EXPECT_EQ(ActionsMenu(), c.items);
        for (int command : c.refused)
            ExpectRefused(command);
        FlushDeletes();
    }
}

TEST_F(ScreenMenusTest, InvoiceSelectionNamesItsOneItemByWhatIsLeftToSettle)
{
    const struct {
        const char* name;
        std::vector<std::string> statuses;
        std::string caption;
    } cases[] = {
        {"one open", {"Settled", ""}, "Abrechnen"},
        {"every invoice settled", {"Settled", "Settled"}, "Zeile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInvoices({}, c.statuses);
        EXPECT_EQ(ActionsMenu(), (std::vector<MenuItem>{{cmd::kSettlement, c.caption, true}}));
        FlushDeletes();
    }
}

// The route and stop screens as their state allows, shown the way the
// driver reaches them; what they gray or leave out is refused.
TEST_F(ScreenMenusTest, RouteAndStopScreensOfferWhatTheirStateAllows)
{
    const MenuItem ok{cmd::kRouteStartOk, "Gut", true};
    const MenuItem cancel{cmd::kRouteStartCancel, "Abbrechen", true};
    const struct {
        const char* name;
        std::function<void()> open;
        std::vector<MenuItem> items;
        std::vector<int> refused;
    } cases[] = {
        {"route manager", [this] { ShowScreen(ScreenClass::RoutemanView); },
         {{cmd::kRoutemanStart, "Starten", true}, {cmd::kDataExchange, "Synchronisieren", true}},
         {}},
        {"route start, mileage accepted",
         [this] {
             ShowScreen(ScreenClass::RouteStartView);
             Find<QLineEdit>(1116)->setText("45210");
         },
         {ok, cancel},
         {}},
        {"route start, no mileage",
         [this] {
             ShowScreen(ScreenClass::RouteStartView);
             Find<QLineEdit>(1116)->setText("");
         },
         {{cmd::kRouteStartOk, "Gut", false}, cancel},
         {cmd::kRouteStartOk}},
        {"safety check, nothing ticked",
         [this] {
             ShowScreen(ScreenClass::RouteSelectView);
             frame->SwitchView(cmd::kPreparation);
         },
         {{cmd::kSafetySave, "Sichern", false},
          {cmd::kSafetyCancel, "Abbrechen", true},
          {cmd::kSafetyRemarks, "PageNot translated!!", true}},
         {cmd::kSafetySave}},
        {"route end", [this] { ShowScreen(ScreenClass::RouteEndView); },
         {{cmd::kRouteEndOk, "Gut", true}, {cmd::kRouteEndCancel, "Abbrechen", true}},
         {}},
        {"stop instructions", [this] { ShowScreen(ScreenClass::StopInstructionView); }, {}, {cmd::kPlaceholderOk}},
        {"stop order change, a route of one stop",
         [this] {
             ShowScreen(ScreenClass::RouteSelectView);
             frame->SwitchView(cmd::kChangeStopOrder);
         },
         {{cmd::kStopOrderSave, "Sichern", true},
          {cmd::kStopUp, "Hoch", false},
          {cmd::kStopDown, "Runter", false},
          {cmd::kOpenHours, "Open HoursNot translated!!", false}},
         {cmd::kStopUp, cmd::kStopDown, cmd::kOpenHours}},
        {"mark undeliverable, no reason", [this] { ShowScreen(ScreenClass::MarkUndeliverableView); },
         {{cmd::kUndeliverableOk, "Gut", false}, {cmd::kUndeliverableCancel, "Abbrechen", true}},
         {cmd::kUndeliverableOk}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseConfig("1", "Y");
        c.open();
        FlushDeletes();
        EXPECT_EQ(ActionsMenu(), c.items);
        EXPECT_EQ(frame->GetSoftKeyBar()->IsKeyHidden(CSoftKeyBar::kActions), c.items.empty());
        for (int command : c.refused) {
            if (FindMenuCommand(frame->GetActionsMenu(), command)) {
                EXPECT_FALSE(frame->IsCommandEnabled(command)) << command;
            }
            ExpectRefused(command);
            ExpectRefused(command, [&] { frame->SwitchView(cmd::kNext); });
        }
        FlushDeletes();
    }
}

// With no route on the device the route manager grays Start, and the
// soft-key item and the button's command are refused; its Next key still
// opens the route selection.
TEST_F(ScreenMenusTest, RouteManagerWithoutRoutesGraysStartButItsNextKeyOpensTheSelection)
{
    for (const char* name : {"KELXmlV2/Route_501.xml", "KELXmlV2/Route_502.xml"})
        std::filesystem::remove(Host(name));
    doc->m_routes.Load();
    ShowScreen(ScreenClass::RoutemanView);
    EXPECT_EQ(ActionsMenu(), (std::vector<MenuItem>{{cmd::kRoutemanStart, "Starten", false},
                                                    {cmd::kDataExchange, "Synchronisieren", true}}));
    ExpectRefused(cmd::kRoutemanStart);
    frame->SwitchView(cmd::kNext);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CRouteSelectView");
}

// The invoice's side screens of a QUV laundry: the clean count saves a line
// only when there are lines, the future inventory changes or clears only a
// chosen row.
TEST_F(ScreenMenusTest, InvoiceSideScreensOfferWhatTheirRowsAllow)
{
    const struct {
        const char* name;
        int command;
        std::vector<MenuItem> items;
        std::vector<int> refused;
    } cases[] = {
        {"clean count without counts", cmd::kCleanCount, {{cmd::kSaveClean, "Zaehlung sichern", false}},
         {cmd::kSaveClean}},
        {"future inventory without a row", cmd::kOrder,
         {{cmd::kQuvSave, "Sichern", false}, {cmd::kQuvCancel, "Abbrechen", false}},
         {cmd::kQuvSave, cmd::kQuvCancel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDetails({.laundry = "QUV"});
        frame->SwitchView(c.command);
        FlushDeletes();
        ASSERT_NE(Shown(), "CInvDetailsView");
        EXPECT_EQ(ActionsMenu(), c.items);
        for (int command : c.refused) {
            EXPECT_FALSE(frame->IsCommandEnabled(command)) << command;
            ExpectRefused(command);
        }
        FlushDeletes();
    }
}

// The stop actions' Departed waits for the stop's obligations (here an
// invoice still to settle): grayed, it departs neither from the menu nor
// sent otherwise; Cancel (to undeliverable) stays offered.
TEST_F(ScreenMenusTest, StopActionsOfferNoDepartureWhileAnInvoiceIsOpen)
{
    PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" JUPModule=\"Y\" "
                                   "LaundryCode=\"ZUK\"/>");
    doc->m_config.SetDefaults();
    doc->m_config.Load();
    PutFile("KELXmlV2/Inv_770001_502.xml", "<Invoice ID=\"770001\" STA=\"\"/>");
    CStop& stop = *doc->GetCurrentStop();
    stop.SetInvoiceNumbers({"770001"});
    stop.SetSettledInvoiceCount(0);
    stop.SetStatus(0);
    stop.SetArrivalTime("10:50");
    frame->SwitchView(cmd::kStopActions);
    FlushDeletes();
    ASSERT_EQ(Shown(), "CStopActionsView");
    EXPECT_EQ(ActionsMenu(), (std::vector<MenuItem>{{cmd::kDeparted, "Abgefahren", false},
                                                    {cmd::kStopCancel, "Abbrechen", true}}));
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kDeparted));
    ExpectRefused(cmd::kDeparted);
    EXPECT_EQ(stop.GetStatus(), 0);
}

}  // namespace
