// The stop actions screen on the route-day fixture: route 502 (started),
// its stop 71 "Laundry client" opened again at 10:50 for each case.
#include "RouteDayFixture.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"

#include "app/controls/InkControl.h"
#include "app/dialogs/SignDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PlaceholderView.h"
#include "app/providers/AppDeliveryProvider.h"
#include "navigation/NavigationWait.h"
#include "platform/Clock.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"
#include "support/WriteFailureTold.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPointingDevice>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using V = CStopActionsView;
using Config = std::map<std::string, std::string>;

// One delivery point with one note; its line confirmed ("2") or not.
std::string DeliveryNotes(bool confirmed)
{
    // The explicit std::string makes the whole chain a string concatenation; a bare literal could
    // not be added to the const char* of the conditional. The two variants differ in CNF alone, so
    // swapping them changes nothing else about the delivery.
    return std::string("<DeliveryNotes><Delpnt DD=\"Dock\" SBC=\"\" ><Dpts><Dpt PC=\"D1\" PD=\"Kitchen\" ><Cps>"
                       "<Cp CC=\"CP1\" CD=\"-\" POV=\"\" CI=\"\" ><Dn DN=\"N100\" OG=\"1\" ><Lns>"
                       "<L LI=\"1\" LC=\"A\" LD=\"Apron\" LS=\"M\" LF=\"\" DQ=\"2\" PQ=\"\" LT=\"\" Fr=\"W\" CNF=\"") +
           (confirmed ? "2" : "") +
           "\" LP=\"\" LDQ=\"\" LPQ=\"\" /></Lns></Dn></Cp></Cps></Dpt></Dpts></Delpnt></DeliveryNotes>";
}

// Each test starts on route 502 at its stop 71, arrived 10:50 and not departed, with the clock
// standing at 11:05. A plain departure therefore gives 15 visit minutes. The tests then change the
// configuration, the stop or the files and open the screen last, so that it is set up from the
// changed state.
class StopActionsTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        // The tests match some dialogs by these texts, such as "Do not forget", and "Departed at
        // 11:05" is put together from lblDepartAt and the fixed clock. Changing a text here breaks
        // those expectations.
        LoadLanguage("btnOK=OK\nlblDepartAt=Departed at\nlblDontForget=Do not forget\nlblCustSS=the survey\n"
                     "msgNoProductToConfirmForStop=Nothing to confirm\nmsgWarning=Warning\n");
        doc->m_language.Load();
        // A fixed clock moves only when a test advances it, so times written to files and the key
        // interval do not depend on how fast the machine is.
        Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 5)));
        UseStopConfig({});
        // Index 1 of the route list is route 502. The route and the stop index have to be in place
        // before the Stop() calls below, because Stop() dereferences the current stop without a
        // check.
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
    }

    void TearDown() override
    {
        // The sleep function and the clock belong to the process and not to the fixture, so a
        // value left behind would reach the tests that run afterwards.
        SetNavSleepFunction({});
        Clock::UseSystem();
        RouteDayFixture::TearDown();
    }

    // Replaces the whole stop configuration: values are laid over a small base, written to
    // Config.xml and loaded. A setting passed in an earlier call and not repeated is gone
    // afterwards, which the tests that call this twice rely on.
    void UseStopConfig(const Config& values)
    {
        std::string xml = "<Config FileVersion=\"25.31\" StopOrderChange=\"1\"";
        // Collecting the settings in a map first keeps an attribute from being written twice. With
        // {{"SyncTimer", "5"}} the file gets SyncTimer="5" once, beside the three other values of
        // this base.
        Config all{{"SettlementActive", "N"}, {"AutoSyncStop", "N"}, {"SyncTimer", "0"}, {"ContractModule", "N"}};
        for (const auto& [name, value] : values)
            all[name] = value;
        for (const auto& [name, value] : all)
            xml += " " + name + "=\"" + value + "\"";
        PutFile("KELXmlV2/Config.xml", xml + "/>");
        // Going back to the defaults before loading drops what an earlier configuration set and
        // this file does not mention.
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    // Looks the stop up anew on each call, so it follows a route that is made current again in the
    // middle of a test. It needs a current stop.
    CStop& Stop() { return *doc->GetCurrentStop(); }

    // Opens the screen by the frame's command. The cast gives null when another screen is active,
    // so callers assert on the result. The view is the frame's: once the screen is left it is
    // deleted in the event loop, and a pointer kept beyond that dangles.
    V* Open()
    {
        frame->SwitchView(cmd::kStopActions);
        return dynamic_cast<V*>(frame->GetActiveView());
    }

    // Writes the file and nothing more. Tests that change the notes of a stop several times also
    // reset the loaded keys of m_deliveryStop, so that the notes are read again.
    void PutDelivery(bool confirmed) { PutFile("KELXmlV2/DeliveryStop_71_502.xml", DeliveryNotes(confirmed)); }
    // Invoices of the stop; the first `settled` of them are settled.
    void PutInvoices(const std::vector<std::string>& numbers, int settled)
    {
        // With {"9001", "9002"} and settled 1, the file of 9001 says Settled and that of 9002 has
        // an empty STA. The stop's own numbers and settled count are set to match below, so files
        // and memory tell the same story.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            PutFile("KELXmlV2/Inv_" + numbers[i] + "_502.xml",
                    "<Invoice ID=\"" + numbers[i] + "\" STA=\"" +
                        (static_cast<int>(i) < settled ? "Settled" : "") + "\"/>");
        Stop().SetInvoiceNumbers(numbers);
        Stop().SetSettledInvoiceCount(settled);
    }
    // Two letters stand in for the image: what counts for the obligations is that the file exists,
    // not that it can be drawn.
    void PutSignatureBitmap() { PutFile("KELXmlV2/Work/DeliveryStop_71_502.bmp", "BM"); }
    // Transaction 10 with initials is the signer record, the same ID that a signature made through
    // the dialog is expected to leave. Together with the bitmap it makes a delivery count as
    // signed.
    void PutSignerRecord()
    {
        PutFile("KELXmlV2/Work/StopTransaction_71_502.xml",
                "<Transactions><Transaction  ID=\"10\" StopID=\"71\" Initials=\"JS\" ><PNS> </PNS> "
                "</Transaction></Transactions>");
    }
    // Work holds the stop's records while they stay on the device for now; a departure with
    // AutoSyncStop moves them to Export. Comparing the two tells which way a departure went.
    std::string WorkTransactions() { return FileBytes("KELXmlV2/Work/StopTransaction_71_502.xml"); }
    std::string ExportTransactions() { return FileBytes("KELXmlV2/Export/StopTransaction_71_502.xml"); }
};

// ---- Which buttons show, which obligations hold, and the departure ------------

struct ButtonCase {
    const char* name;
    Config config;
    // Runs after the reset and the configuration of the case but before the screen opens, so it
    // may change the stop, the document and the files.
    std::function<void(CStop&)> prepare;
    // Compared as a whole vector, so the order counts as well as the set. Depart and Undeliverable
    // are not part of this list and have their own flags below.
    std::vector<int> visible;
    V::Obligations due;
    bool departEnabled;
    bool undeliverableEnabled;
};

// Compares field by field, so a flag added to Obligations has to be added here and in Describe;
// otherwise a difference in it would pass unnoticed.
bool operator==(const V::Obligations& a, const V::Obligations& b)
{
    return a.openTextCall == b.openTextCall && a.settlement == b.settlement && a.delivery == b.delivery &&
           a.signature == b.signature && a.position == b.position && a.survey == b.survey &&
           a.soilScan == b.soilScan && a.soilCount == b.soilCount;
}

// Turns the flags into words for a failure message, because the test framework cannot print the
// struct by itself. A due position and survey read "gps survey ".
std::string Describe(const V::Obligations& d)
{
    std::string out;
    const std::pair<const char*, bool> flags[] = {{"text", d.openTextCall}, {"settle", d.settlement},
                                                  {"deliver", d.delivery},  {"sign", d.signature},
                                                  {"gps", d.position},      {"survey", d.survey},
                                                  {"soilscan", d.soilScan}, {"soilcount", d.soilCount}};
    for (const auto& [name, on] : flags)
        if (on)
            out += std::string(name) + " ";
    return out;
}

// Builds the expected value from member pointers, so a case names just what is owed. It counts on
// a new Obligations starting with its flags false.
V::Obligations Due(std::initializer_list<bool V::Obligations::*> flags)
{
    V::Obligations due;
    for (auto flag : flags)
        due.*flag = true;
    return due;
}

// SettlementActive is left out on purpose of the table: the tests add it with With, since it
// decides between the invoice buttons and Sign.
const Config kEverythingOn{{"JUPModule", "Y"},       {"ContactManagerModule", "Y"}, {"PDADelPickUp", "Y"},
                           {"ContractModule", "Y"},  {"GarmentOrderingActive", "Y"}, {"VEQBasisModule", "Y"},
                           {"LaundryCode", "ABC"}};

// Takes base by value, so the shared constant stays as it is. Where both have a name, the value
// from more wins.
Config With(Config base, const Config& more)
{
    for (const auto& [name, value] : more)
        base[name] = value;
    return base;
}

// The two special service flags make the survey due when ContactManagerModule is on; the third
// makes the soil scan due whatever the modules are.
void SpecialStop(CStop& stop)
{
    stop.SetSpecialService('Y');
    stop.SetShowSpecialService('Y');
    stop.SetObligatedSoilScan('Y');
}

TEST_F(StopActionsTest, ButtonsAndObligationsFollowConfigurationAndStop)
{
    // A case without preparation still needs something to call, as calling an empty std::function
    // throws.
    auto noop = [](CStop&) {};
    // Several cases come in pairs that differ in one fact, such as the signature image with and
    // without its signer record. Keep such neighbours together, since the difference between them
    // is what shows the rule.
    const std::vector<ButtonCase> cases = {
        {"settlement with everything on: sixteen buttons",
         With(kEverythingOn, {{"SettlementActive", "Y"}}),
         [this](CStop& stop) {
             // Three things are owed here: the survey and the soil scan through the stop's flags,
             // and the position because navigation is in use and the stop has none stored.
             SpecialStop(stop);
             doc->m_bUseNavigation = true;
         },
         {V::kMessages, V::kInfo, V::kOpenHours, V::kContacts, V::kDeliverPick, V::kSurvey, V::kContract, V::kDue,
          V::kAdjust, V::kSettle, V::kGarments, V::kFlag, V::kReplace, V::kStoreGps, V::kSoilScan, V::kSoilCount},
         Due({&V::Obligations::position, &V::Obligations::survey, &V::Obligations::soilScan}),
         false,
         true},
        {"delivery with everything on: thirteen buttons, no settlement ones",
         With(kEverythingOn, {{"SettlementActive", "N"}}),
         [this](CStop& stop) {
             // The same stop as above with settlement off: Due, Adjust, Settle and the soil count
             // go and Sign comes, so sixteen buttons become 16 - 4 + 1 = 13. What is owed stays
             // the same.
             SpecialStop(stop);
             doc->m_bUseNavigation = true;
         },
         {V::kMessages, V::kInfo, V::kOpenHours, V::kContacts, V::kDeliverPick, V::kSign, V::kSurvey, V::kContract,
          V::kGarments, V::kFlag, V::kReplace, V::kStoreGps, V::kSoilScan},
         Due({&V::Obligations::position, &V::Obligations::survey, &V::Obligations::soilScan}),
         false,
         true},
        {"nothing switched on", {}, noop, {V::kInfo, V::kOpenHours, V::kContacts}, {}, true, true},
        {"latitude without longitude is a due position",
         {},
         [this](CStop& stop) {
             // Navigation has to be on for a position to be due at all, as the next case shows.
             // With the width alone set, half a position still counts as none.
             doc->m_bUseNavigation = true;
             stop.SetGPSWidth("50111855");
         },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kStoreGps},
         Due({&V::Obligations::position}),
         false,
         true},
        {"no navigation: no position is due", {}, noop, {V::kInfo, V::kOpenHours, V::kContacts}, {}, true, true},
        {"unconfirmed delivery lines",
         {{"VEQBasisModule", "Y"}, {"EditDelQty", "Y"}},
         [this](CStop&) { PutDelivery(false); },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kDeliverPick, V::kSign},
         Due({&V::Obligations::delivery}),
         false,
         true},
        {"confirmed delivery still to be signed",
         {{"VEQBasisModule", "Y"}, {"EditDelQty", "Y"}},
         [this](CStop& stop) {
             // Confirmed lines lift the delivery obligation, which leaves the signature as the one
             // thing owed.
             PutDelivery(true);
             stop.SetSignatureRequired('Y');
         },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kDeliverPick, V::kSign},
         Due({&V::Obligations::signature}),
         false,
         true},
        {"signed delivery: nothing owed, no longer undeliverable",
         {{"VEQBasisModule", "Y"}, {"EditDelQty", "Y"}},
         [this](CStop& stop) {
             // Image and signer record together settle the signature. The next case leaves the
             // record out and the signature is owed again.
             PutDelivery(true);
             PutSignatureBitmap();
             PutSignerRecord();
             stop.SetSignatureRequired('Y');
         },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kDeliverPick, V::kSign},
         {},
         true,
         false},
        {"signature image whose signer record a crash cut off: to be signed again",
         {{"VEQBasisModule", "Y"}, {"EditDelQty", "Y"}},
         [this](CStop& stop) {
             // The image alone does not settle the signature, yet it is enough to gray
             // Undeliverable: something has already been handed over and signed for at this stop.
             PutDelivery(true);
             PutSignatureBitmap();
             stop.SetSignatureRequired('Y');
         },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kDeliverPick, V::kSign},
         Due({&V::Obligations::signature}),
         false,
         false},
        {"one of two invoices settled",
         {{"SettlementActive", "Y"}, {"JUPModule", "Y"}, {"LaundryCode", "ZUK"}},
         [this](CStop&) { PutInvoices({"9001", "9002"}, 1); },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kDue, V::kAdjust, V::kSettle},
         Due({&V::Obligations::settlement}),
         false,
         true},
        {"a soil scan owed and nothing else: Depart grayed, as the departure refuses it",
         {},
         [](CStop& stop) { stop.SetObligatedSoilScan('Y'); },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kSoilScan},
         Due({&V::Obligations::soilScan}),
         false,
         true},
        {"soil tickets without a count",
         {{"SettlementActive", "Y"}, {"JUPModule", "Y"}},
         [](CStop& stop) { stop.SetSoilTicketIDs({"S1"}); },
         {V::kInfo, V::kOpenHours, V::kContacts, V::kDue, V::kAdjust, V::kSettle, V::kSoilCount},
         Due({&V::Obligations::soilCount}),
         false,
         true},
        {"work recorded at the stop (status 3) is not undeliverable",
         {},
         [this](CStop&) {
             // The loop has just set the status to 0, so it is this record in Work, found when the
             // screen opens, that takes Undeliverable away.
             PutFile("KELXmlV2/Work/StopTransaction_71_502.xml",
                       "<StopTransactions><StopTransaction ID=\"9\" RouteID=\"502\" StopID=\"71\"/>"
                       "</StopTransactions>");
         },
         {V::kInfo, V::kOpenHours, V::kContacts},
         {},
         true,
         false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the previous case's stop screen first, so that Open() below sets up a new one
        // from the new state.
        frame->SwitchView(cmd::kStartRoute);
        // Delivery notes, signature image and transactions of the previous case would change what
        // is owed in this one. Removing a file that does not exist is no error here, so the first
        // round passes as well.
        std::filesystem::remove(Host("KELXmlV2/DeliveryStop_71_502.xml"));
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        doc->m_bUseNavigation = false;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        // Resetting the route ID between the two calls has the route set up afresh. Flags that an
        // earlier preparation put on the stop, such as the soil scan of the first two cases, must
        // be gone by the third, which expects nothing owed.
        doc->m_currentRoute.ResetRouteID();
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        // The files change while route and stop keep their numbers. Without forgetting the loaded
        // keys, the document could go on using the records and notes of the previous case.
        doc->m_stopTrans.ResetLoadedKey();
        doc->m_deliveryStop.ResetLoadedKeys();
        // Comes after the route is made current, because that is what provides the stop these
        // values belong to.
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
        // Configuration, then preparation, then the screen: the view works out buttons and
        // obligations when it opens, so later changes would not be in what is checked.
        UseStopConfig(c.config);
        c.prepare(Stop());
        V* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetVisibleButtonIds(), c.visible);
        EXPECT_TRUE(view->GetObligations() == c.due) << Describe(view->GetObligations());
        EXPECT_EQ(view->Button(V::kDepart)->isEnabled(), c.departEnabled);
        // The menu entries have to agree with the buttons: entry 0 goes with Depart and entry 1
        // with Undeliverable, so neither offers a way around the other.
        EXPECT_EQ(ActionEnabled(screen::kStopActions, 0), c.departEnabled);
        EXPECT_EQ(view->Button(V::kUndeliverable)->isEnabled(), c.undeliverableEnabled);
        EXPECT_EQ(ActionEnabled(screen::kStopActions, 1), c.undeliverableEnabled);
        EXPECT_TRUE(view->Button(V::kUnused)->isHidden());
    }
}

TEST_F(StopActionsTest, GridPlacesFourButtonsPerRow)
{
    // The full set of sixteen buttons is needed for fixed places. Buttons that are not shown take
    // no slot, so with fewer of them Survey would move forward in the grid.
    UseStopConfig(With(kEverythingOn, {{"SettlementActive", "Y"}}));
    SpecialStop(Stop());
    doc->m_bUseNavigation = true;
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // Slot 5 is row 1, column 1: Survey.
    EXPECT_EQ(view->Button(V::kSurvey)->geometry(), QRect((240 - 198) / 2 + 54, 72, 36, 36));
    // The caption is 54 wide against 36 for the button, and both are centred on the same column:
    // 66 + 27 = 93 and 75 + 18 = 93.
    EXPECT_EQ(view->Caption(V::kSurvey)->geometry(), QRect((240 - 216) / 2 + 54, 106, 54, 15));
    // Soil count is the sixteenth button, slot 15, thus row 3 and column 3. Across, 3 * 54 = 162
    // from the left edge of 21; down, two rows below Survey at 50 each, 72 + 100 = 172.
    EXPECT_EQ(view->Button(V::kSoilCount)->geometry(), QRect((240 - 198) / 2 + 162, 172, 36, 36));
}

// ---- Blinking and automatic departure ------------------------------------------

TEST_F(StopActionsTest, DueCaptionsBlinkRedAndWhite)
{
    // With navigation in use and no position stored, Store GPS is owed and blinks, while Info has
    // no obligation and serves as the caption that must not change.
    doc->m_bUseNavigation = true;
    V* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsTimerActive(V::kBlinkTimer));
    EXPECT_EQ(view->TimerInterval(V::kBlinkTimer), 300);
    EXPECT_TRUE(view->IsTimerActive(V::kAutoDepartTimer));
    EXPECT_EQ(view->TimerInterval(V::kAutoDepartTimer), 500);
    const auto colour = [&](int id) { return view->Caption(id)->palette().color(QPalette::WindowText); };
    const QColor info = colour(V::kInfo);
    // The handler is called directly, so the test does not wait for the 300 ms timer. Each call is
    // one half of the blink: red first, then white.
    view->OnTimer(V::kBlinkTimer);
    EXPECT_EQ(colour(V::kStoreGps), QColor(255, 0, 0));
    view->OnTimer(V::kBlinkTimer);
    EXPECT_EQ(colour(V::kStoreGps), QColor(255, 255, 255));
    EXPECT_EQ(colour(V::kInfo), info);
}

// The screen the driver leaves goes when control is back in the event loop;
// a dialog that the next screen opens as it is set up runs the loop before
// that. The blink and the automatic departure of the left stop must not run
// meanwhile: the next screen may read the stops anew.
TEST_F(StopActionsTest, ALeftStopTicksNoMoreWhileTheNextScreenIsSetUp)
{
    doc->m_bUseNavigation = true;
    Stop().SetStatus(3);
    // A QPointer turns null when the view is deleted, so the checks after the switch can tell a
    // view that is still there from one that has gone.
    const QPointer<V> view = Open();
    ASSERT_FALSE(view.isNull());
    ASSERT_TRUE(view->IsTimerActive(V::kBlinkTimer));
    ASSERT_TRUE(view->IsTimerActive(V::kAutoDepartTimer));
    // Back is not available at status 3, where work is recorded, so the status is lowered before
    // leaving.
    Stop().SetStatus(2);
    frame->SwitchView(cmd::kBack);
    ASSERT_EQ(frame->m_nCurrentScreen, screen::kStopsArrival);
    ASSERT_FALSE(view.isNull()) << "goes later, in the event loop";
    // No event loop has run since the switch, so the view still exists, and stopped timers are
    // what keeps it from acting on a stop that is no longer its own.
    EXPECT_FALSE(view->IsTimerActive(V::kBlinkTimer));
    EXPECT_FALSE(view->IsTimerActive(V::kAutoDepartTimer));
}

TEST_F(StopActionsTest, AutomaticDepartureWaitsForObligations)
{
    // The module together with the two flags below makes the survey due. That is the obligation
    // that holds the automatic departure back in the first half of the test.
    UseStopConfig({{"ContactManagerModule", "Y"}});
    Stop().SetSpecialService('Y');
    Stop().SetShowSpecialService('Y');
    doc->m_bAutoDeparture = true;
    doc->m_bUseNavigation = true;  // a due position does not hold it back
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // The first tick finds the survey still owed: the status stays 0 and the screen stays open.
    view->OnTimer(V::kAutoDepartTimer);
    EXPECT_EQ(Stop().GetStatus(), 0);
    EXPECT_EQ(frame->GetActiveView(), view);

    DialogScript dialogs(&doc->m_language);
    // The order matters: the survey reminder comes from OnSurvey(), and the departure popup,
    // matched by the stop's name, comes from the tick after it.
    dialogs.Expect("Do not forget", DialogAnswer::Ok);
    dialogs.Expect("Laundry client", DialogAnswer::Ok);
    view->OnSurvey();
    view->OnTimer(V::kAutoDepartTimer);
    EXPECT_EQ(Stop().GetStatus(), 1);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
    // The view has been left but not yet deleted, so it can still be asked. Its departure timer is
    // off, so a further tick cannot depart the stop a second time.
    EXPECT_EQ(view->TimerInterval(V::kBlinkTimer), 2000);
    EXPECT_FALSE(view->IsTimerActive(V::kAutoDepartTimer));
}

TEST_F(StopActionsTest, AutomaticDepartureOffDoesNothing)
{
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // Nothing is owed in this setting, so the switch for automatic departure is the one thing that
    // holds the stop back.
    view->OnTimer(V::kAutoDepartTimer);
    EXPECT_EQ(Stop().GetStatus(), 0);
    EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_71_502.xml"));
}

// ---- Departure -------------------------------------------------------------------

TEST_F(StopActionsTest, DepartureStampsTheStopAndLeavesItsFilesInWork)
{
    // Settlement is off in the base configuration, so a ticket without a count is not owed and
    // does not hold up the departure. Its file in Work is expected to be gone afterwards.
    Stop().SetSoilTicketIDs({"S1"});
    PutFile("KELXmlV2/Work/SoilTicket_S1_502.xml", "<SoilTicket/>");
    doc->m_bContactOpened = true;
    ASSERT_NE(Open(), nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Departed at 11:05", DialogAnswer::Ok);
    frame->SwitchView(cmd::kDeparted);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
    EXPECT_EQ(Stop().GetDepartureTime(), "11:05");
    // 11:05 by the clock less the arrival at 10:50.
    EXPECT_EQ(Stop().GetVisitMinutes(), 15);
    EXPECT_EQ(Stop().GetStatus(), 1);
    const std::string work = WorkTransactions();
    EXPECT_NE(work.find("DepartureTime=\"11:05\""), std::string::npos) << work;
    EXPECT_NE(work.find("VisitMinutes=\"15\""), std::string::npos) << work;
    // AutoSyncStop is N here, so the record stays in Work and no synchronisation becomes due.
    EXPECT_FALSE(HostExists("KELXmlV2/Export/StopTransaction_71_502.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Work/SoilTicket_S1_502.xml"));
    EXPECT_FALSE(doc->m_bSyncDue);
    EXPECT_FALSE(doc->m_bContactOpened);
    EXPECT_EQ(doc->m_nPrevStop, 0);
    // Totals: the route list's entry and the route file count the stop.
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSettledStops(), 1u);
    EXPECT_NE(FileBytes("KELXmlV2/Route_502.xml").find("SettledStops=\"1\""), std::string::npos);
    EXPECT_NE(FileBytes("KELXmlV2/Stop_502.xml").find("DT=\"11:05\""), std::string::npos);
}

// The stop's transaction file cut short: the departure is not written over
// it, the driver is told which file cannot be read and stays at the stop,
// and the stop is not departed in memory or on file.
TEST_F(StopActionsTest, AStopFileCutShortRefusesTheDepartureAndIsTold)
{
    // The text breaks off inside an attribute name, so it cannot be parsed. It is kept in a
    // variable to compare the file byte for byte at the end.
    const std::string cutShort = "<Transactions><Transaction  ID=\"3\" StopID=\"71\" Arri";
    PutFile("KELXmlV2/Work/StopTransaction_71_502.xml", cutShort);
    doc->m_bContactOpened = true;
    ASSERT_NE(Open(), nullptr);
    // Taken after the screen has opened and right before the departure, so that a difference later
    // on can come only from the departure.
    const std::string stops = FileBytes("KELXmlV2/Stop_502.xml");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        frame->SwitchView(cmd::kDeparted);
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.",
                               "KELXmlV2/Work/StopTransaction_71_502.xml", root_);
    }
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    // A refusal leaves everything as it was: status 0, the stop file unchanged and the damaged
    // file kept, with nothing sent to Export.
    EXPECT_EQ(Stop().GetStatus(), 0);
    EXPECT_EQ(FileBytes("KELXmlV2/Stop_502.xml"), stops);
    EXPECT_EQ(WorkTransactions(), cutShort);
    EXPECT_FALSE(HostExists("KELXmlV2/Export/StopTransaction_71_502.xml"));
}

// A full disk at the departure: the driver is told why and stays at the
// stop; the stop is not departed in memory or on file, and the departure
// once the storage takes it is recorded once.
TEST_F(StopActionsTest, AFullDiskAtTheDepartureTellsTheDriverAndTheStopIsNotDeparted)
{
    doc->m_bContactOpened = true;
    ASSERT_NE(Open(), nullptr);
    const std::string departure = Stop().GetDepartureTime();
    const int status = Stop().GetStatus();
    const std::string stops = FileBytes("KELXmlV2/Stop_502.xml");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        // The disk is full just for the switch. The reset has to come before the second departure
        // below, which must be able to write, and before other tests.
        FaultInjection::FillDisk();
        frame->SwitchView(cmd::kDeparted);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        // Asserted rather than expected, because the next line reads the first entry.
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_NE(dialogs.ShownDialogs()[0].text.find("The storage is full."), std::string::npos);
    }
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_EQ(Stop().GetDepartureTime(), departure);
    EXPECT_EQ(Stop().GetStatus(), status);
    EXPECT_EQ(FileBytes("KELXmlV2/Stop_502.xml"), stops);
    // The record may or may not exist after the failure; what matters is that no departure time
    // got into it.
    EXPECT_EQ(WorkTransactions().find("DepartureTime="), std::string::npos);
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSettledStops(), 0u);

    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Departed at 11:05", DialogAnswer::Ok);
    frame->SwitchView(cmd::kDeparted);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
    const std::string work = WorkTransactions();
    // When the first and the last occurrence are at the same place, the time is not in the record
    // twice, so the failed attempt left no trace beside the second one.
    EXPECT_EQ(work.find("DepartureTime="), work.rfind("DepartureTime=")) << work;
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSettledStops(), 1u);
}

TEST_F(StopActionsTest, DepartureWithAutoSyncMovesTheFilesToExport)
{
    // AutoSyncStop makes the departure move the stop's record from Work to Export and mark a
    // synchronisation as due, where the plain departure does neither.
    UseStopConfig({{"AutoSyncStop", "Y"}});
    ASSERT_NE(Open(), nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Laundry client", DialogAnswer::Ok);
    frame->SwitchView(cmd::kDeparted);
    EXPECT_TRUE(doc->m_bSyncDue);
    EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_71_502.xml"));
    EXPECT_NE(ExportTransactions().find("VisitMinutes=\"15\""), std::string::npos);
}


TEST_F(StopActionsTest, VisitMinutesComeFromTheStoredTimes)
{
    // With the clock at 11:05, an arrival at 10:50 gives 15. An arrival at 11:30 lies ahead of the
    // clock and gives 0 instead of -25, and 00:00 counts from midnight: 11 * 60 + 5 = 665.
    const std::pair<const char*, int> cases[] = {{"10:50", 15}, {"11:30", 0}, {"11:05", 0}, {"00:00", 665}};
    for (const auto& [arrival, minutes] : cases) {
        SCOPED_TRACE(arrival);
        // The previous round has departed the stop, and a departed stop gets no new time. Status
        // and departure time go back to their starting values so that each round is a first
        // departure.
        Stop().SetStatus(0);
        Stop().SetDepartureTime("00:00");
        Stop().SetArrivalTime(arrival);
        V* view = Open();
        ASSERT_NE(view, nullptr);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("Laundry client", DialogAnswer::Ok);
        EXPECT_TRUE(view->Depart());
        EXPECT_EQ(Stop().GetVisitMinutes(), minutes);
    }
}

TEST_F(StopActionsTest, SecondDepartureWritesNoNewTime)
{
    UseStopConfig({{"AutoSyncStop", "Y"}, {"SyncTimer", "5"}});
    // Sets the stop up as already departed at 10:55, ten minutes before the clock, so a new stamp
    // would show at once.
    Stop().SetDepartureTime("10:55");
    Stop().SetStatus(1);
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Laundry client", DialogAnswer::Ok);
    // Depart() still reports success and marks the synchronisation as due, but it writes no
    // record, shows an empty popup text and does not count the stop again.
    EXPECT_TRUE(view->Depart());
    EXPECT_EQ(Stop().GetDepartureTime(), "10:55");
    EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_71_502.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Export/StopTransaction_71_502.xml"));
    EXPECT_TRUE(doc->m_bSyncDue);
    ASSERT_FALSE(dialogs.ShownDialogs().empty());
    EXPECT_EQ(dialogs.ShownDialogs().back().text, "");
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSettledStops(), 0u);
}

TEST_F(StopActionsTest, OpenObligationsRefuseTheDeparture)
{
    // Calls Depart() on the view itself, so the refusal is tested in the departure and not just in
    // the grayed button. The survey case loads its own configuration, as the survey depends on a
    // module.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"survey", [&] {
             Stop().SetSpecialService('Y');
             Stop().SetShowSpecialService('Y');
             UseStopConfig({{"ContactManagerModule", "Y"}});
         }},
        {"soil scan", [&] { Stop().SetObligatedSoilScan('Y'); }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        // Takes back what the survey case set, so the soil scan case is refused for the scan
        // alone. The scan flag needs no such reset, as its case is the last one.
        UseStopConfig({});
        Stop().SetSpecialService('N');
        prepare();
        V* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->Depart());
        EXPECT_EQ(Stop().GetStatus(), 0);
        EXPECT_EQ(Stop().GetDepartureTime(), "00:00");
        EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_71_502.xml"));
    }
}

// A tap on Depart while the soil scan is owed departs nothing (the button
// is grayed); once the scan is accepted the same tap departs.
TEST_F(StopActionsTest, DepartWaitsForTheSoilScanWindowTap)
{
    Stop().SetObligatedSoilScan('Y');
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // Deletes the screen that was just left, so that the tap goes to the window as the driver sees
    // it.
    FlushDeletes();
    EXPECT_FALSE(view->Button(V::kDepart)->isEnabled());
    TapInWindow(*view->Button(V::kDepart));
    FlushDeletes();
    EXPECT_EQ(Shown(), "CStopActionsView");
    EXPECT_EQ(Stop().GetDepartureTime(), "00:00");
    EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_71_502.xml"));

    doc->m_bSoilScanOpened = true;  // the scan's Accept, then back on the stop's actions
    // Passing through the scan screen with the flag set plays the accepted scan. The old view is
    // given up on the way, which is why the pointer is fetched again below.
    frame->SwitchView(cmd::kSoilScan);
    view = Open();
    ASSERT_NE(view, nullptr);
    FlushDeletes();
    ASSERT_TRUE(view->Button(V::kDepart)->isEnabled());
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Departed at 11:05", DialogAnswer::Ok);
    TapInWindow(*view->Button(V::kDepart));
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CStopSelectView");
    EXPECT_EQ(Stop().GetDepartureTime(), "11:05");
}

TEST_F(StopActionsTest, PartlySettledStopDepartsWithoutCountingAsSettled)
{
    // One of two invoices is open. The table above grays the button for an open settlement, but
    // Depart() called directly goes through, unlike with an open survey or soil scan.
    UseStopConfig({{"SettlementActive", "Y"}, {"JUPModule", "Y"}});
    PutInvoices({"9001", "9002"}, 1);
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Laundry client", DialogAnswer::Ok);
    EXPECT_TRUE(view->Depart());
    EXPECT_EQ(Stop().GetStatus(), 1);
    // A stop with an open invoice gets status 1 but is not added to the settled stops, neither on
    // the current route nor in the route list.
    EXPECT_EQ(doc->m_currentRoute.GetSettledStops(), 0u);
    EXPECT_EQ(doc->m_routes.GetAt(1)->GetSettledStops(), 0u);
}

TEST_F(StopActionsTest, YobDepartsWithoutPopup)
{
    UseStopConfig({{"LaundryCode", "YOB"}});
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // The script expects nothing, so a popup at the departure would show up in its list of
    // dialogs.
    DialogScript dialogs(&doc->m_language);
    EXPECT_TRUE(view->Depart());
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
}

TEST_F(StopActionsTest, YobKeyOnTheFocusedDepartButtonDeparts)
{
    UseStopConfig({{"LaundryCode", "YOB"}});
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // A widget reports focus only inside the active window, so the window is activated before the
    // button is focused.
    QApplication::setActiveWindow(frame.get());
    view->Button(V::kDepart)->setFocus();
    ASSERT_TRUE(view->Button(V::kDepart)->hasFocus());
    // A key within the interval of the previous one is passed on.
    frame->CheckKeyInterval();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Sent straight to the button and handled before the call returns. The clock has not moved
    // since the interval check above, so this key counts as too early.
    QApplication::sendEvent(view->Button(V::kDepart), &right);
    EXPECT_EQ(Stop().GetStatus(), 0);
    // 600 ms take the clock past the key interval; the same event, sent again, now departs.
    Clock::Advance(600);
    QApplication::sendEvent(view->Button(V::kDepart), &right);
    EXPECT_EQ(Stop().GetStatus(), 1);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
}

// The screen's keys as the driver presses them: only a YOB laundry's Enter
// or Right on the focused Deliver/Pick or Depart button is the screen's
// (deliveries first, then the departure), once per key interval; every
// other key goes to the frame, whose Escape leaves for the arrival screen
// and whose Next has nothing to open here.
TEST_F(StopActionsTest, KeysOfTheStop)
{
    // Deliver/Pick is expected to lead to the products screen, which is the choice of the
    // application's own delivery provider, so that provider is installed here.
    frame->Providers().Install<DeliveryProvider>(std::make_shared<CAppDeliveryProvider>(*frame));
    struct Case {
        KeyRow row;
        const char* laundry;
        bool deliveryDue;
        bool departed;
    };
    // A row gives the key, the focused button, the milliseconds since the previous key and the
    // screen expected afterwards. The two quick rows use 100 ms and must change nothing; the
    // others use 1000 ms.
    const Case cases[] = {
        {{"YOB Enter on Depart", Qt::Key_Return, V::kDepart, 1000, "CStopSelectView"}, "YOB", false, true},
        {{"YOB Right on Depart", Qt::Key_Right, V::kDepart, 1000, "CStopSelectView"}, "YOB", false, true},
        {{"YOB quick Enter on Depart", Qt::Key_Return, V::kDepart, 100, "CStopActionsView"}, "YOB", false, false},
        {{"YOB Enter on Depart, delivery due", Qt::Key_Return, V::kDepart, 1000, "CDelProductsView"}, "YOB", true, false},
        {{"YOB Enter on Deliver/Pick", Qt::Key_Return, V::kDeliverPick, 1000, "CDelProductsView"}, "YOB", true, false},
        {{"YOB Enter on Info", Qt::Key_Return, V::kInfo, 1000, "CStopActionsView"}, "YOB", false, false},
        {{"Enter on Depart", Qt::Key_Return, V::kDepart, 1000, "CStopActionsView"}, "KEL", false, false},
        {{"Escape", Qt::Key_Escape, V::kDepart, 1000, "CStopsArrivalview"}, "YOB", false, false},
        {{"quick Escape", Qt::Key_Escape, V::kDepart, 100, "CStopActionsView"}, "KEL", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        UseStopConfig({{"LaundryCode", c.laundry}, {"VEQBasisModule", "Y"}, {"EditDelQty", "Y"}});
        // Unconfirmed notes make the delivery due, and then Enter on Depart opens the deliveries
        // instead of departing.
        PutDelivery(!c.deliveryDue);
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
        Stop().SetDepartureTime("00:00");
        // The notes file changes between rows while the stop stays the same, so the notes read for
        // the previous row must be forgotten.
        doc->m_deliveryStop.ResetLoadedKeys();
        ASSERT_NE(Open(), nullptr);
        // The previous key, just now.
        PassTime(1000);
        // Registers a key at this moment, from which the delay of the row is counted. The second
        // that passes first keeps this key clear of the keys of the previous row.
        frame->CheckKeyInterval();
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), c.row.shownAfter);
        EXPECT_EQ(Stop().GetStatus() == 1, c.departed);
        // Leaves whichever screen the row ended on, so that the next row opens the stop actions
        // anew.
        frame->SwitchView(cmd::kStartRoute);
        FlushDeletes();
    }
}

// Escape on the stop actions goes back to the arrival; a second Escape
// within the key interval after the arrival came does not leave it for the
// stop list, one after the interval does. Keys through the window system.
TEST_F(StopActionsTest, TwoQuickEscapeKeysGoBackOneScreen)
{
    // Keys that go through the window system need a window that is shown.
    frame->show();
    for (const SecondInput& second : kSecondInputs) {
        SCOPED_TRACE(std::to_string(second.sinceMs) + " ms after");
        // Going back takes the arrival back, which leaves status 0 and the time 00:00, so the
        // arrival is set again for each round.
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
        ASSERT_NE(Open(), nullptr);
        FocusControl(*frame, V::kDepart);
        KeyIntoWindow(*frame, Qt::Key_Escape);
        FlushDeletes();
        ASSERT_EQ(ShownScreen(*frame), "CStopsArrivalview");
        KeyIntoWindow(*frame, Qt::Key_Escape, second.sinceMs);
        FlushDeletes();
        // Within the interval the second Escape is dropped and the arrival screen stays; after it
        // the key leaves for the stop list.
        EXPECT_EQ(ShownScreen(*frame), second.acts ? "CStopSelectView" : "CStopsArrivalview");
        frame->SwitchView(cmd::kStartRoute);
        FlushDeletes();
        // Lets the interval run out, so that the first Escape of the next round is not taken for a
        // quick repeat.
        PassTime(1000);
    }
}

// ---- Back to the arrival screen --------------------------------------------------

TEST_F(StopActionsTest, BackTakesTheArrivalBackUnlessDeparted)
{
    // The record carries the arrival time that going back has to remove from the file, not just
    // from the stop in memory.
    PutFile("KELXmlV2/Work/StopTransaction_71_502.xml",
            "<StopTransactions><StopTransaction ID=\"3\" RouteID=\"502\" StopID=\"71\" ArrivalTime=\"10:50\"/>"
            "</StopTransactions>");
    Stop().SetStatus(3);
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // Called directly, as the Back command is disabled while the stop has status 3.
    view->RefreshOnReturn();
    EXPECT_EQ(Stop().GetStatus(), 0);
    EXPECT_EQ(Stop().GetArrivalTime(), "00:00");
    EXPECT_EQ(WorkTransactions().find("ArrivalTime=\"10:50\""), std::string::npos);

    // A departed stop keeps its arrival: the same call on status 1 must leave both status and time
    // alone.
    Stop().SetStatus(1);
    Stop().SetArrivalTime("10:50");
    view->RefreshOnReturn();
    EXPECT_EQ(Stop().GetStatus(), 1);
    EXPECT_EQ(Stop().GetArrivalTime(), "10:50");
}

TEST_F(StopActionsTest, ExitStopReturnsToTheArrivalScreen)
{
    Stop().SetStatus(3);
    V* view = Open();
    ASSERT_NE(view, nullptr);
    // Work recorded: no Back, and Exit stop goes with it.
    EXPECT_FALSE(CommandEnabled(cmd::kBack));
    EXPECT_FALSE(view->Button(V::kExitStop)->isEnabled());
    // Status 2 makes Back available again. The view itself is not asked to refresh; the command
    // has to take the arrival back on its way.
    Stop().SetStatus(2);
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopsArrival);
    EXPECT_EQ(Stop().GetStatus(), 0);
    EXPECT_EQ(Stop().GetArrivalTime(), "00:00");
}

// ---- Signature, survey, deliveries and invoices ----------------------------------

class StopSignatureTest : public StopActionsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because it loads an empty stop configuration that would
        // wipe the one set here. Confirmed notes and a required signature then leave the signature
        // as what is owed.
        StopActionsTest::SetUp();
        UseStopConfig({{"VEQBasisModule", "Y"}, {"EditDelQty", "Y"}});
        PutDelivery(true);
        Stop().SetSignatureRequired('Y');
    }
    // The delivery dialog signed by the driver, which writes its bitmap.
    static void ExpectSigned(DialogScript& dialogs, const std::string& name)
    {
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, CSignDlgBase::ScriptSign(name));
    }
    // The dialog closed with OK and a name but without its bitmap written,
    // as a crash or a full card in between leaves it.
    static void ExpectSignedWithoutBitmap(DialogScript& dialogs, const std::string& name)
    {
        // The script fills in the name and then closes the dialog with done() itself, so the
        // dialog ends with OK while no bitmap has been written.
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, [name](QDialog& open) {
            CSignDlgBase::ScriptSign(name)(open);
            open.done(IDOK);
        });
    }
    // Counts the signature dialogs alone, so that questions shown around them, such as the one
    // about replacing an image, do not change the number.
    static int SignDialogs(const DialogScript& dialogs)
    {
        int shown = 0;
        for (const auto& dialog : dialogs.ShownDialogs())
            shown += dialog.key == CSignDlg::kSeamKey ? 1 : 0;
        return shown;
    }
};

TEST_F(StopSignatureTest, SignedDeliveryRecordsTheNotes)
{
    V* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetObligations().signature);
    DialogScript dialogs(&doc->m_language);
    ExpectSigned(dialogs, "JS");
    view->CaptureSignature();
    EXPECT_EQ(SignDialogs(dialogs), 1);
    EXPECT_TRUE(dialogs.Failures().empty());
    const std::string work = WorkTransactions();
    // The record has to hold the transaction ID, the initials and the number of the delivery note,
    // which ties the signature to what was delivered.
    EXPECT_NE(work.find("ID=\"10\""), std::string::npos) << work;
    EXPECT_NE(work.find("JS"), std::string::npos) << work;
    EXPECT_NE(work.find("N100"), std::string::npos) << work;
    EXPECT_TRUE(doc->m_bSignatureDone);
    // The same open view must follow the signature at once: nothing owed, Sign grayed and Depart
    // enabled, without opening the screen again.
    EXPECT_FALSE(view->GetObligations().signature);
    EXPECT_FALSE(view->Button(V::kSign)->isEnabled());
    EXPECT_TRUE(view->Button(V::kDepart)->isEnabled());
}

// A double tap on Sign: the second tap, by the stylus or by a finger on a
// touch screen, falls on the signature field that opened under it and
// leaves no mark there within the key interval; one after the interval
// draws. Taps through the window system.
TEST_F(StopSignatureTest, ADoubleTapOnSignLeavesNoMarkOnTheSignature)
{
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    struct Case {
        const char* what;
        bool touch;
        std::int64_t sinceMs;
        bool marks;
    };
    // The limit is checked from both sides: at exactly 500 ms the tap still leaves no mark, at 501
    // ms it does, for the stylus and for touch.
    const Case cases[] = {
        {"a tap 80 ms later", false, 80, false},   {"a touch 80 ms later", true, 80, false},
        {"a tap 500 ms later", false, 500, false}, {"a tap 501 ms later", false, 501, true},
        {"a touch 501 ms later", true, 501, true},
    };
    frame->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        V* view = Open();
        ASSERT_NE(view, nullptr);
        DialogScript dialogs(&doc->m_language);
        bool marked = false;
        // This runs while the signature dialog is open, and Cancel closes it afterwards. The mark
        // is read here because the field goes with the dialog.
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            auto* ink = open.findChild<CInkControl*>(QStringLiteral("c%1").arg(CSignDlgBase::kInkId));
            // A failed assertion leaves just this function and not the test; marked then keeps its
            // false.
            ASSERT_NE(ink, nullptr);
            if (c.touch) {
                // A touch event carries no delay of its own, so the time is advanced first.
                // TapInWindow takes the delay as an argument instead.
                PassTime(c.sinceMs);
                const QPoint at = PointInWindow(*ink, ink->rect().center());
                QTest::touchEvent(WindowOf(open), touchScreen.get()).press(0, at);
                QTest::touchEvent(WindowOf(open), touchScreen.get()).release(0, at);
            } else {
                TapInWindow(*ink, c.sinceMs);
            }
            marked = ink->GetModified();
        });
        // Cancelling a signature that has marks asks for confirmation, so that dialog is expected
        // only in the cases that draw.
        if (c.marks)
            dialogs.Expect("msgCancelSign", DialogAnswer::Ok);
        TapInWindow(*view->Button(V::kSign));
        FlushDeletes();
        EXPECT_EQ(marked, c.marks);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        // Keeps the tap that opens the dialog in the next round clear of the interval after this
        // round's last tap.
        PassTime(1000);
    }
}

// A crash after the signature image was saved but before its signer record:
// the stop is signed again, and then its record is there.
TEST_F(StopSignatureTest, AnImageWithoutItsSignerRecordIsSignedAgain)
{
    PutSignatureBitmap();
    V* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetObligations().signature);
    ASSERT_TRUE(view->Button(V::kSign)->isEnabled());
    DialogScript dialogs(&doc->m_language);
    // The image left behind brings up this question before the signature dialog opens. Yes goes on
    // to sign again.
    dialogs.Expect("Replace it?", DialogAnswer::Yes);
    ExpectSigned(dialogs, "JS");
    view->CaptureSignature();
    EXPECT_EQ(SignDialogs(dialogs), 1);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_NE(WorkTransactions().find("ID=\"10\""), std::string::npos) << WorkTransactions();
    EXPECT_FALSE(view->GetObligations().signature);
    EXPECT_FALSE(view->Button(V::kSign)->isEnabled());
    EXPECT_TRUE(view->Button(V::kDepart)->isEnabled());
}

TEST_F(StopSignatureTest, TheDeliveryDialogSignsByDefault)
{
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, CSignDlgBase::ScriptSign("JS"));
    view->CaptureSignature();
    // Here the dialog's own OK runs, so the image must be on disk as well as the record with the
    // initials.
    EXPECT_TRUE(HostExists("KELXmlV2/Work/DeliveryStop_71_502.bmp"));
    EXPECT_NE(WorkTransactions().find("JS"), std::string::npos);
    EXPECT_TRUE(doc->m_bSignatureDone);
}

TEST_F(StopSignatureTest, NoBitmapOrCancelRecordsNothing)
{
    // The two ways to end without an image must look alike afterwards: no record, no done flag,
    // and the signature still owed.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "bitmap not written");
        V* view = Open();
        ASSERT_NE(view, nullptr);
        // The flag lives in the document and outlasts the view, so it is cleared for each round.
        doc->m_bSignatureDone = false;
        DialogScript dialogs(&doc->m_language);
        if (cancel)
            dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel);
        else
            ExpectSignedWithoutBitmap(dialogs, "JS");
        view->CaptureSignature();
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_71_502.xml"));
        EXPECT_FALSE(doc->m_bSignatureDone);
        EXPECT_TRUE(view->GetObligations().signature);
    }
}

TEST_F(StopSignatureTest, SignatureWithAutomaticDepartureShowsTheStopList)
{
    // Once the signature lifts the last obligation, CaptureSignature() departs by itself, without
    // a timer tick: the departure popup follows the signature dialog and the stop list comes up.
    doc->m_bAutoDeparture = true;
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript dialogs(&doc->m_language);
    ExpectSigned(dialogs, "JS");
    dialogs.Expect("Laundry client", DialogAnswer::Ok);
    view->CaptureSignature();
    EXPECT_EQ(Stop().GetStatus(), 1);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
}

TEST_F(StopSignatureTest, SignatureNeedsTheDeliveryConfiguration)
{
    // Replaces the configuration from the set-up: EditDelQty is gone and settlement is on. Signing
    // then opens no dialog, although the stop still asks for a signature.
    UseStopConfig({{"VEQBasisModule", "Y"}, {"SettlementActive", "Y"}});
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript dialogs(&doc->m_language);
    view->CaptureSignature();
    EXPECT_EQ(SignDialogs(dialogs), 0);
}

TEST_F(StopActionsTest, SurveyReminderShowsOnce)
{
    UseStopConfig({{"ContactManagerModule", "Y"}});
    Stop().SetSpecialService('Y');
    Stop().SetShowSpecialService('Y');
    V* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetObligations().survey);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("Do not forget", DialogAnswer::Ok);
        view->OnSurvey();
    }
    // The reminder is remembered by setting this flag to N. That lifts the obligation, and it is
    // also what keeps the second call below silent.
    EXPECT_EQ(Stop().GetShowSpecialService(), 'N');
    EXPECT_FALSE(view->GetObligations().survey);
    EXPECT_TRUE(view->Button(V::kDepart)->isEnabled());
    DialogScript none(&doc->m_language);
    view->OnSurvey();
    EXPECT_TRUE(none.ShownDialogs().empty());
}

TEST_F(StopActionsTest, SurveyOnReopenedStopShowsNothing)
{
    UseStopConfig({{"ContactManagerModule", "Y"}});
    Stop().SetSpecialService('Y');
    Stop().SetShowSpecialService('Y');
    // On a reopened stop the reminder is skipped and the flag is not set to N, so the stop itself
    // is left unchanged.
    doc->m_bStopReopened = true;
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript none(&doc->m_language);
    view->OnSurvey();
    EXPECT_TRUE(none.ShownDialogs().empty());
    EXPECT_NE(Stop().GetShowSpecialService(), 'N');
}

TEST_F(StopActionsTest, DeliverPickWarnsWhenEverythingIsConfirmed)
{
    UseStopConfig({{"VEQBasisModule", "Y"}});
    PutDelivery(true);
    V* view = Open();
    ASSERT_NE(view, nullptr);
    DialogScript dialogs(&doc->m_language);
    // With the single line already confirmed there is nothing to open, so the driver gets this
    // message and stays on the screen.
    dialogs.Expect("msgNoProductToConfirmForStop", DialogAnswer::Ok);
    view->OnDeliverPick();
    EXPECT_EQ(frame->GetActiveView(), view);
}

TEST_F(StopActionsTest, AdjustAndSettleOpenByInvoiceCount)
{
    UseStopConfig({{"SettlementActive", "Y"}, {"JUPModule", "Y"}, {"AllowInvoiceAdjust", "Y"}});
    // One invoice leads straight to its details, while two lead to the selection first.
    const std::pair<std::vector<std::string>, int> cases[] = {{{"9001"}, screen::kInvDetails},
                                                              {{"9001", "9002"}, screen::kInvSelect}};
    for (const auto& [invoices, adjustScreen] : cases) {
        SCOPED_TRACE(invoices.size());
        PutInvoices(invoices, 0);
        // Empties the document's invoices, so that those of the previous round do not count
        // towards the choice of screen.
        doc->m_invoices.DeleteAll();
        ASSERT_NE(Open(), nullptr);
        Click(V::kAdjust);
        EXPECT_EQ(frame->m_nCurrentScreen, adjustScreen);
    }
}

TEST_F(StopActionsTest, StoreGpsLiftsThePositionThroughTheCapture)
{
    doc->m_bUseNavigation = true;
    // The navigation program of the demonstration answers with its own
    // position; this process stands for the running program.
    doc->m_bIsDemoVersion = true;
    std::filesystem::create_directories(Host("KELXmlV2/Navigation"));
    PutFile("My Documents/tb-navi.remote/navigator.pid", std::to_string(::getpid()) + "\n");
    // Waiting advances the fixed clock instead of sleeping, so time limits still run out while the
    // test takes no real time for them.
    SetNavSleepFunction([](int ms) { Clock::Advance(ms); });
    V* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Button(V::kDepart)->isEnabled());
    DialogScript dialogs(&doc->m_language);
    // The dialogs in the order of the capture: the question, two waiting messages that close by
    // themselves, and the position found. The check on unused entries below makes sure that none
    // was skipped.
    dialogs.Expect("msgStoreGPS", DialogAnswer::Ok);
    dialogs.Expect("msgGetPosition", DialogAnswer::TimeOut);
    dialogs.Expect("msgGetPosition", DialogAnswer::TimeOut);
    dialogs.Expect("msgGPSLocation", DialogAnswer::Ok);
    Click(V::kStoreGps);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_FALSE(Stop().GetGPSWidth().empty());
    // The stored position lifts the obligation on the view that is already open, and Depart
    // becomes available without opening the screen again.
    EXPECT_FALSE(view->GetObligations().position);
    EXPECT_TRUE(view->Button(V::kDepart)->isEnabled());
}

TEST_F(StopActionsTest, DeliverPickScreensLeaveToTheStopActions)
{
    PutDelivery(false);
    UseStopConfig({{"PDADelPickUp", "Y"}});
    struct Case {
        const char* name;
        bool singlePoint;  // the frame's own choice skips the selection
        int screenIndex;
        int leave;
        const char* question;
    };
    // The order of the cases matters: the provider installed for the second stays with the frame,
    // so the case without it has to run first.
    const Case cases[] = {
        {"selection, Cancel", false, screen::kDeliveryDeptSel, cmd::kDeptSelCancel, "msgAllProdCounted_1"},
        {"products, Back", true, screen::kDelProducts, cmd::kBack, "msgAllProdCountedDept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.singlePoint)
            frame->Providers().Install<DeliveryProvider>(std::make_shared<CAppDeliveryProvider>(*frame));
        ASSERT_NE(Open(), nullptr);
        frame->SwitchView(cmd::kDelivery);
        ASSERT_EQ(frame->m_nCurrentScreen, c.screenIndex);
        DialogScript dialogs(&doc->m_language);
        // Leaving with an unconfirmed line brings up a question, and its text depends on the
        // screen that is left. OK leads back to the stop actions.
        dialogs.Expect(c.question, DialogAnswer::Ok);
        frame->SwitchView(c.leave);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
        FlushDeletes();
    }
}

TEST_F(StopActionsTest, BackFromAPlaceholderOpenedFromAnotherReturnsToTheLastRealScreen)
{
    // Walk-through placeholders let the department selection open the
    // products.
    struct WalkThrough {
        // The switch is static and outlives the test, so it is turned off in the destructor, which
        // also runs when a failed assertion ends the test early.
        WalkThrough() { CPlaceholderView::SetWalkThrough(true); }
        ~WalkThrough() { CPlaceholderView::SetWalkThrough(false); }
    } walkThrough;
    // Without their registered views the frame shows placeholders for these two screens.
    frame->GetViewRegistry().Unregister(ScreenClass::DeliveryDeptSelView);
    frame->GetViewRegistry().Unregister(ScreenClass::DelProductsView);
    ASSERT_NE(Open(), nullptr);
    frame->SwitchView(cmd::kDelivery);
    ASSERT_EQ(frame->m_nCurrentScreen, screen::kDeliveryDeptSel);
    frame->SwitchView(cmd::kDeptSelOk);
    ASSERT_EQ(frame->m_nCurrentScreen, screen::kDelProducts);
    // Going back from the second placeholder skips the first one and ends on the stop actions, the
    // last screen with a view of its own.
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
}

// Opening a screen is not doing its step: leaving a placeholder, or the
// soil screens without their Accept, leaves what the stop owes owed and the
// departure refused.
TEST_F(StopActionsTest, OpeningAScreenWithoutItsStepLeavesTheObligation)
{
    struct Case {
        const char* name;
        Config config;
        std::function<void(CStop&)> prepare;
        int button;
        bool placeholder;
        // Pointers to members let one loop check a different flag per case: the document's flag
        // for the step done, and the obligation that has to remain.
        bool CTMateDoc::*opened;
        bool V::Obligations::*due;
    };
    const Case cases[] = {
        {"soil scan", {}, [](CStop& stop) { stop.SetObligatedSoilScan('Y'); }, V::kSoilScan, false,
         &CTMateDoc::m_bSoilScanOpened, &V::Obligations::soilScan},
        {"soil count", {{"SettlementActive", "Y"}, {"JUPModule", "Y"}},
         [this](CStop& stop) {
             // The ticket has no lines, which is enough for the count screen to open; its number
             // is put on the stop below, and that makes the count due.
             PutFile("KELXmlV2/SoilTicket_S1_502.xml", "<SoilTicket><SOIL_TICKET_LINES/></SoilTicket>");
             stop.SetSoilTicketIDs({"S1"});
         },
         V::kSoilCount, false, &CTMateDoc::m_bSoilCountOpened, &V::Obligations::soilCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseStopConfig(c.config);
        c.prepare(Stop());
        ASSERT_NE(Open(), nullptr);
        Click(c.button);
        ASSERT_EQ(frame->GetActiveView()->property("placeholder").toBool(), c.placeholder);
        // Opening the screen must not set the flag. It stands for the accepted step, and a flag
        // set too early would lift the obligation.
        EXPECT_FALSE((*doc).*c.opened);
        frame->SwitchView(cmd::kBack);
        // Coming back creates the screen anew, so the view is fetched again and its obligations
        // are those worked out on the return.
        V* view = dynamic_cast<V*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        if (c.due != nullptr) {
            EXPECT_TRUE(view->GetObligations().*c.due);
            // Calls the departure itself, so the refusal is shown to rest on the obligation and
            // not on the state of the button.
            EXPECT_FALSE(view->Depart());
            EXPECT_EQ(Stop().GetStatus(), 0);
        }
        FlushDeletes();
    }
}

}  // namespace
