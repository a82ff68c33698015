// The route end screen: the end mileage's table of typed texts with the
// totals, the refusals of OK, and what an accepted end stores, moves,
// writes and deletes.
#include "screens/route/RouteEndView.h"

#include "screens/RouteScreensFixture.h"

#include "app/FailureCollector.h"
#include "app/WindowInput.h"
#include "app/dialogs/DialogScript.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Id of the label that shows the end mileage less the start mileage: 1500 typed against a start of
// 1000.0 gives "500.0".
constexpr int kTotal = 1508;

// The tests run through four helpers. Open puts the start into the list entry and shows the screen
// anew, TypeAndCollect and PressOk act under a dialog script of their own, and Ended reads the
// list entry again afterwards.
class RouteEndViewTest : public RouteScreensFixture {
protected:
    // Route 4711 started at 06:00 with 1000.0 on the clock.
    void Open()
    {
        // Only the start is set here. An end mileage that an earlier round of the same test stored
        // is not cleared, so a loop that checks Ended() has to reset it or order its cases with
        // that in mind.
        CRouteHeader* entry = doc->m_routes.GetAt(kNewRoute);
        entry->SetStartMileage(1000.0);
        entry->SetStartTime("06:00");
        // The entry is filled before the route is chosen and shown, since the screen displays the
        // start mileage as it opens.
        ChooseRoute(kNewRoute);
        ShowScreen(ScreenClass::RouteEndView);
    }

    // Types the text with an Ok scripted for each expected message, and returns the keys of the
    // dialogs in the order they came up. Comparing the result with the same list also catches a
    // message that is missing or out of order.
    std::vector<std::string> TypeAndCollect(const std::string& text, const std::vector<std::string>& expected)
    {
        DialogScript dialogs(&doc->m_language);
        for (const std::string& key : expected)
            dialogs.Expect(key, DialogAnswer::Ok);
        Type(text);
        std::vector<std::string> shown;
        for (const DialogScript::Shown& dialog : dialogs.ShownDialogs())
            shown.push_back(dialog.key);
        // The keys are copied out because the script, and its list of dialogs with it, ends with
        // this function.
        return shown;
    }

    // OK with the dialogs it is expected to show; true when the route
    // manager followed.
    bool PressOk(const std::vector<std::pair<std::string, DialogAnswer>>& expected = {})
    {
        // The script has to exist before the command runs, because the dialogs come up inside
        // SwitchView.
        DialogScript dialogs(&doc->m_language);
        for (const auto& [key, answer] : expected)
            dialogs.Expect(key, answer);
        frame->SwitchView(cmd::kRouteEndOk);
        return Shown() == "CRoutemanView";
    }

    // An end mileage of 0 stands for a route not ended, so a test that expects true must end with
    // a mileage other than 0. It reads the route list's entry, not the current route.
    bool Ended() const { return doc->m_routes.GetAt(kNewRoute)->GetEndMileage() != 0; }
};

// One row: the text typed, what the field holds afterwards, the total beside it and the messages
// shown. "1012.34" keeps "1012.3", gives 1012.3 - 1000.0 = "12.3" and shows msgDecAllowed once.
struct EndCase {
    const char* typed;
    const char* field;
    const char* total;
    std::vector<std::string> messages;
};

TEST_F(RouteEndViewTest, TypedEndMileageGivesFieldTotalAndMessages)
{
    // An end below the start gives a negative total and no message while typing; only OK refuses
    // it. The number that is too high stays in the field but is not counted, so its total is
    // "0.0".
    const EndCase cases[] = {
        {"1000", "1000", "0.0", {}},
        {"1500", "1500", "500.0", {}},
        {"1500.1", "1500.1", "500.1", {}},
        {"999", "999", "-1.0", {}},
        {"1012a", "1012", "12.0", {"msgInvalidEndMileage"}},
        {"1012.34", "1012.3", "12.3", {"msgDecAllowed"}},
        {"1012.", "1012.", "0.0", {}},
        {"1000000000", "1000000000", "0.0", {"msgMaxStartMileage"}},
        {"", "", "0.0", {}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh screen for each row starts the total at "0.0" again. On a screen kept open,
        // "1012." would still show the "12.3" of the row before it.
        Open();
        EXPECT_EQ(TypeAndCollect(c.typed, c.messages), c.messages);
        EXPECT_EQ(FieldText(), c.field);
        EXPECT_EQ(Text(kTotal), c.total);
    }
}

TEST_F(RouteEndViewTest, OpensWithTheRouteTheTimeAndTheStartMileage)
{
    // The clock is set before the screen opens, because the end time shown is the one at opening.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(17, 45)));
    Open();
    EXPECT_EQ(Text(1007), "Route 12, Monday, West & Harbour");
    EXPECT_EQ(Text(1498), "17:45");
    EXPECT_EQ(Text(1504), "1000.0");
    EXPECT_EQ(Text(1502), "Start mileage");
    EXPECT_EQ(Text(1503), "End mileage");
    EXPECT_EQ(Text(1507), "Total");
    EXPECT_EQ(FieldText(), "0");
    EXPECT_EQ(Text(kTotal), "0.0");
}

TEST_F(RouteEndViewTest, AnOpenDecimalPointKeepsTheLastTotalUntilTheDigitComes)
{
    Open();
    Type("1012");
    EXPECT_EQ(Text(kTotal), "12.0");
    // Type hands over the text as a whole. Had "1013" stood in the field on the way, the total
    // would be "13.0" here and not the "12.0" of the text before.
    Type("1013.");
    EXPECT_EQ(Text(kTotal), "12.0");
    Type("1013.5");
    EXPECT_EQ(Text(kTotal), "13.5");
}

TEST_F(RouteEndViewTest, OkRefusesAnEndBelowTheStart)
{
    Open();
    // Nothing typed: the end mileage is 0.
    EXPECT_FALSE(PressOk({{"msgSmallEndMileage", DialogAnswer::Ok}}));
    // A tenth below the start of 1000.0 is enough for the refusal.
    Type("999.9");
    EXPECT_FALSE(PressOk({{"msgSmallEndMileage", DialogAnswer::Ok}}));
    // A cleared field is no mileage, never the one typed before it.
    Type("1200");
    Type("");
    EXPECT_FALSE(PressOk({{"msgSmallEndMileage", DialogAnswer::Ok}}));
    EXPECT_EQ(Shown(), "CRouteEndView");
    EXPECT_FALSE(Ended());
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(kNewRoute)->GetEndMileage(), 0.0);
}

TEST_F(RouteEndViewTest, OkRefusesAMileageOutOfRange)
{
    Open();
    // The message comes twice: once while typing, and again on OK, because the number is still in
    // the field. Each has its own script.
    TypeAndCollect("1000000000", {"msgMaxStartMileage"});
    EXPECT_FALSE(PressOk({{"msgMaxStartMileage", DialogAnswer::Ok}}));
    EXPECT_FALSE(Ended());
}

TEST_F(RouteEndViewTest, AnEndEqualToTheStartIsAccepted)
{
    Open();
    // The lower limit is inclusive: 1000 - 1000.0 = 0 passes, while 999.9 is refused.
    Type("1000");
    EXPECT_TRUE(PressOk());
    EXPECT_TRUE(Ended());
}

TEST_F(RouteEndViewTest, ARouteOfExactly500NeedsNoConfirmation)
{
    Open();
    // 1500 - 1000.0 is exactly 500, the longest route that is not questioned; PressOk expects no
    // dialog here.
    Type("1500");
    EXPECT_TRUE(PressOk());
}

TEST_F(RouteEndViewTest, ALongerRouteIsEndedOnlyWhenTheDriverConfirms)
{
    Open();
    Type("1500.1");
    EXPECT_FALSE(PressOk({{"msg500DiffMileages", DialogAnswer::Cancel}}));
    EXPECT_EQ(Shown(), "CRouteEndView");
    EXPECT_FALSE(Ended());
    // OK is pressed again without typing: after Cancel the field still holds 1500.1, and the same
    // question comes once more.
    EXPECT_TRUE(PressOk({{"msg500DiffMileages", DialogAnswer::Ok}}));
    EXPECT_TRUE(Ended());
}

// The long route's question ends the route only on a deliberate Yes:
// Enter, as a driver hurrying past it gives, answers No.
TEST_F(RouteEndViewTest, EnterOnTheLongRouteQuestionKeepsTheRouteOpenKeys)
{
    // The key is sent to a window, so the frame is shown and made active first.
    frame->show();
    QApplication::setActiveWindow(frame.get());
    Open();
    Type("1600");
    DialogScript dialogs(&doc->m_language);
    // The scripted answer is Ok, which would end the route. That the route stays open shows that
    // the Enter pressed inside the question decided, not the script.
    dialogs.Expect("msg500DiffMileages", DialogAnswer::Ok,
                   [](QDialog& question) { KeyIntoWindow(question, Qt::Key_Return); });
    frame->SwitchView(cmd::kRouteEndOk);
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    EXPECT_EQ(Shown(), "CRouteEndView");
    EXPECT_FALSE(Ended());
}

// The screen has no keys of its own: Enter is Next (OK, which ends the
// route as its checks allow), dropped within the key interval; Escape does
// nothing here.
TEST_F(RouteEndViewTest, EnterIsOkAndEscapeDoesNothing)
{
    struct Case {
        KeyRow row;
        const char* typed;
        const char* asked;  // the question OK asks and its answer Cancel (nullptr: none)
        bool ended;
    };
    // 1200 is 200 above the start and is accepted without a question; 1600 is 600 above it and
    // brings up the confirmation. The quick rows use 100 in place of 1000, and there even Enter
    // leaves the screen as it is.
    const Case cases[] = {
        {{"Enter", Qt::Key_Return, CRouteEndView::kMileageEditId, 1000, "CRoutemanView"}, "1200", nullptr, true},
        {{"a quick Enter", Qt::Key_Return, CRouteEndView::kMileageEditId, 100, "CRouteEndView"}, "1200", nullptr,
         false},
        {{"Enter, a long route not confirmed", Qt::Key_Return, CRouteEndView::kMileageEditId, 1000, "CRouteEndView"},
         "1600", "msg500DiffMileages", false},
        {{"Escape", Qt::Key_Escape, CRouteEndView::kMileageEditId, 1000, "CRouteEndView"}, "1200", nullptr, false},
        {{"a quick Escape", Qt::Key_Escape, CRouteEndView::kMileageEditId, 100, "CRouteEndView"}, "1200", nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        // The first row ends the route with 1200 and Open sets only the start. Without this reset
        // the later rows would find the route ended already.
        doc->m_routes.GetAt(kNewRoute)->SetEndMileage(0);
        Open();
        Type(c.typed);
        DialogScript dialogs(&doc->m_language);
        if (c.asked)
            dialogs.Expect(c.asked, DialogAnswer::Cancel);
        PressAfterAKey(c.row);
        EXPECT_TRUE(dialogs.Failures().empty());
        // In the row with the question the screen stays the same either way, so this is what shows
        // that the question was really asked.
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(Shown(), c.row.shownAfter);
        EXPECT_EQ(Ended(), c.ended);
    }
}

// A double tap on OK or Cancel acts once: the second tap, on the button of
// the next screen now under the finger (the route manager's data exchange,
// the route selection's first button), does nothing.
TEST_F(RouteEndViewTest, ADoubleTapOnOkOrCancelActsOnce)
{
    // Cancel comes first because it stores nothing. After OK the list entry would keep its end
    // mileage, and Ended() would be true for the Cancel case too.
    const struct {
        int button;
        const char* shownAfter;
        bool ended;
    } cases[] = {
        {CRouteEndView::kCancelButtonId, "CRouteSelectView", false},
        {CRouteEndView::kOkButtonId, "CRoutemanView", true},
    };
    frame->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownAfter);
        Open();
        Type("1200");
        // Calls made while the screen opened are dropped, so whatever is recorded from here on
        // comes from the two taps.
        script.calls.clear();
        EXPECT_NE(DoubleTap(*frame, *Find<CImageButton>(c.button), 100), nullptr);
        FlushDeletes();
        EXPECT_EQ(Shown(), c.shownAfter);
        EXPECT_EQ(Ended(), c.ended);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(script.calls.empty()) << script.calls.front();
    }
}

// A key refused with a message never leaves a shorter end mileage to be
// saved unseen: the field is selected for typing it anew.
TEST_F(RouteEndViewTest, KeysTypedDuringARefusalRetypeTheMileage)
{
    frame->show();
    QApplication::setActiveWindow(frame.get());
    Open();
    // The "a" is refused, and the "3" is typed while the message is up. Neither reaches the field,
    // which keeps "12".
    EXPECT_EQ(TypeThroughRefusal(*Edit(), doc->m_language, "12a", "msgInvalidEndMileage", "3"),
              std::vector<std::string>{});
    EXPECT_EQ(FieldText(), "12");
    EXPECT_EQ(frame->focusWidget(), Edit());
    EXPECT_TRUE(WholeTextSelected(*Edit()));
    // The selected "12" is replaced by the first key. Without the selection the field would end up
    // with more than the "1234" typed.
    QTest::keyClicks(Edit(), QStringLiteral("1234"));
    EXPECT_EQ(FieldText(), "1234");
}

TEST_F(RouteEndViewTest, CancelReturnsToTheRouteSelectionAndStoresNothing)
{
    Open();
    // OK would accept 1200, so the entry left at 0 is the result of Cancel and not of a refused
    // mileage.
    Type("1200");
    frame->SwitchView(cmd::kRouteEndCancel);
    EXPECT_EQ(Shown(), "CRouteSelectView");
    EXPECT_FALSE(Ended());
}

TEST_F(RouteEndViewTest, OkStoresTheEndTakenWhenTheScreenOpened)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(17, 45)));
    Open();
    // Seven minutes pass between opening and OK. The record must carry 17:45, the time the driver
    // saw on the screen, and not 17:52.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(17, 52)));
    Type("1234.5");
    ASSERT_TRUE(PressOk());

    // The end has to arrive in three places: the entry in the route list, the current route and
    // the route file.
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(kNewRoute)->GetEndMileage(), 1234.5);
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetEndMileage(), 1234.5);
    EXPECT_EQ(doc->m_currentRoute.GetRouteEndTime(), "17:45");
    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    EXPECT_NE(routeFile.find("EndTime=\"17:45\""), std::string::npos) << routeFile;
    EXPECT_NE(routeFile.find("EndMileage=\"1234.5\""), std::string::npos) << routeFile;
    // One route was settled before; this one makes it two.
    EXPECT_EQ(doc->m_routes.CountSettledRoutes(), 2);
}

TEST_F(RouteEndViewTest, OkWritesTheRouteEndTransactionIntoExport)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(17, 45)));
    Open();
    Type("1234");
    ASSERT_TRUE(PressOk());
    EXPECT_FALSE(HostExists(Work("RouteTransaction_4711.xml")));
    const std::string transaction = FileBytes(Export("RouteTransaction_4711.xml"));
    // The end is the transaction with ID 2. It carries the mileage as "1234", without the decimal
    // that the route file writes.
    EXPECT_NE(transaction.find("ID=\"2\" RouteID=\"4711\" EndTime=\"17:45\" EndMileage=\"1234\" "
                               "VoucherAmount=\"11.00\" SafetyRemarks=\"Tyres checked\""),
              std::string::npos)
        << transaction;
}

// Whether or not the departures move each stop's files, whatever is still
// in Work (a stop left without its departure) goes to Export at the end.
TEST_F(RouteEndViewTest, TheRouteFilesLeftInWorkMoveToExport)
{
    for (const auto& [autoSyncStop, syncTimer] : {std::pair{'N', 0}, {'Y', 0}, {'N', 15}}) {
        SCOPED_TRACE(std::string(1, autoSyncStop) + " " + std::to_string(syncTimer));
        // Both files are put back for every round, because the round before moved them to Export.
        PutFile(Work("StopTransaction_31_4711.xml"), "<Transactions />");
        PutFile(Work("Call_9_4711.xml"), "<Call />");
        // Copies from the round before are removed from Export, so a file found there was moved in
        // this round.
        std::filesystem::remove(Host(Export("StopTransaction_31_4711.xml")));
        std::filesystem::remove(Host(Export("Call_9_4711.xml")));
        doc->m_config.SetAutoSyncStop(autoSyncStop);
        doc->m_config.SetSyncTimer(syncTimer);
        Open();
        Type("1100");
        ASSERT_TRUE(PressOk());
        EXPECT_TRUE(HostExists(Export("StopTransaction_31_4711.xml")));
        EXPECT_FALSE(HostExists(Work("StopTransaction_31_4711.xml")));
        EXPECT_TRUE(HostExists(Export("Call_9_4711.xml")));
    }
}


// A disk that fills at any step of the route end: either the route is ended
// with its files in Export, or the driver was told why, the route is not
// ended and its files lie whole in Work or Export, for the next try.
TEST_F(RouteEndViewTest, ADiskThatFillsAtAnyStepNeverEndsTheRouteWithFilesInWork)
{
    PutFile(Work("StopTransaction_31_4711.xml"), "<Transactions />");
    // Every run starts from these files, so the runs differ only in the step at which the disk
    // fills.
    SnapshotData();
    std::string toldKey;
    // Ends the route once with the disk full after the given number of operations, 0 meaning
    // never. Returns how many operations OK took and how many messages came up; the key of a
    // single message goes to toldKey.
    auto endRoute = [&](int fullAfter) {
        RestoreData();
        // The list is loaded again after the files are restored, since in memory it would still
        // hold the end from the run before.
        doc->m_routes.Load();
        Open();
        Type("1100");
        // The message is expected only where the route did not end: not
        // done, or on record when the end record was written.
        FailureCollector failures;
        int steps = 0;
        std::size_t told = 0;
        {
            // Both messages are scripted though at most one should come, so unused ones are
            // reported as failures. The inner block ends the script before those failures are
            // looked at.
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
            dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
            // Counting starts just before OK, so the operations of restoring, opening and typing
            // are left out.
            FaultInjection::Reset();
            if (fullAfter > 0)
                FaultInjection::FillDisk(fullAfter);
            frame->SwitchView(cmd::kRouteEndOk);
            steps = FaultInjection::OperationCount();
            // The count is read before this reset, and the disk works again before the checks and
            // the next restore.
            FaultInjection::Reset();
            told = dialogs.ShownDialogs().size();
            if (told == 1)
                toldKey = dialogs.ShownDialogs()[0].key;
        }
        // Only the scripted messages that did not come up are tolerated; any other failure still
        // fails the test.
        for (const std::string& failure : failures.messages)
            EXPECT_NE(failure.find("never shown"), std::string::npos) << failure;
        return std::pair{steps, told};
    };
    // Judged by the route file and not by memory, because the file is what remains. The open quote
    // lets "1100.0" match.
    auto ended = [&] { return FileBytes("KELXmlV2/Route_4711.xml").find("EndMileage=\"1100") != std::string::npos; };
    // The run without a fault gives the number of operations, which sets how many fill points the
    // loop has to try.
    const int steps = endRoute(0).first;
    ASSERT_TRUE(ended());
    int refused = 0;
    for (int n = 1; n <= steps; ++n) {
        const auto [ran, told] = endRoute(n);
        if (ended()) {
            EXPECT_TRUE(HostExists(Export("StopTransaction_31_4711.xml"))) << "full after step " << n;
            EXPECT_FALSE(HostExists(Work("StopTransaction_31_4711.xml"))) << "full after step " << n;
            continue;
        }
        ++refused;
        EXPECT_EQ(told, 1u) << "full after step " << n;
        // The end record may already have moved when the disk fills, so both folders are searched.
        // With a record on disk the driver is told that the step is incomplete, without one that
        // it was not saved.
        const bool recorded = FileBytes(Work("RouteTransaction_4711.xml")).find("EndMileage") != std::string::npos ||
                              FileBytes(Export("RouteTransaction_4711.xml")).find("EndMileage") != std::string::npos;
        EXPECT_EQ(toldKey, recorded ? "msgStepIncomplete" : "msgStepNotSaved") << "full after step " << n;
        EXPECT_EQ(Shown(), "CRouteEndView") << "full after step " << n;
        // The file may lie in either folder after a refusal, but its content must be complete, not
        // cut off by the full disk.
        const std::string held = HostExists(Work("StopTransaction_31_4711.xml"))
                                     ? FileBytes(Work("StopTransaction_31_4711.xml"))
                                     : FileBytes(Export("StopTransaction_31_4711.xml"));
        EXPECT_EQ(held, "<Transactions />") << "full after step " << n;
    }
    EXPECT_GT(refused, 1) << "the end record and the moves both refuse";
}

TEST_F(RouteEndViewTest, TheExportIsDueOnlyWhenTheConfigurationAsksForIt)
{
    for (const char autoSyncRoute : {'N', 'Y'}) {
        SCOPED_TRACE(autoSyncRoute);
        // Cleared in every round so that the flag tells of this route end alone.
        doc->m_bSyncDue = false;
        doc->m_config.SetAutoSyncRoute(autoSyncRoute);
        Open();
        Type("1100");
        ASSERT_TRUE(PressOk());
        EXPECT_EQ(doc->m_bSyncDue.load(), autoSyncRoute == 'Y');
    }
}

TEST_F(RouteEndViewTest, TheLogFilesGoAndWithoutDebugModeNoDumpIsMade)
{
    PutFile("KELXmlV2/Log/trekmate.log", "old lines\n");
    PutFile("KELXmlV2/Log/other.log", "x\n");
    PutFile("KELXmlV2/Log/keep.txt", "x\n");
    // A leftover image is what debug mode would report in the dump; here it must not cause one.
    PutFile(Work("Inv_77_4711.bmp"), "BM");
    Open();
    Type("1100");
    ASSERT_TRUE(PressOk());
    EXPECT_FALSE(HostExists("KELXmlV2/Log/trekmate.log"));
    EXPECT_FALSE(HostExists("KELXmlV2/Log/other.log"));
    EXPECT_TRUE(HostExists("KELXmlV2/Log/keep.txt"));
    EXPECT_FALSE(HostExists("DumpSignKELXmlV2"));
}

// A signature image that could not be handed to Export stays in Work and
// is reported.
TEST_F(RouteEndViewTest, InDebugModeALeftoverSignatureImageIsLoggedIntoTheDump)
{
    doc->SetEnableDebugMode(1);
    PutFile(Work("Inv_77_4711.bmp"), "BM");
    // This makes a folder with a file in it under the image's name in Export, so the image cannot
    // be moved there and stays in Work.
    PutFile(Export("Inv_77_4711.bmp") + "/blocks-the-move", "");
    Open();
    Type("1100");
    ASSERT_TRUE(PressOk());
    // The log is read from the dump, because the one in the Log folder is deleted at the route
    // end.
    const std::string dumpedLog = FileBytes("DumpSignKELXmlV2/Log/trekmate.log");
    EXPECT_NE(dumpedLog.find("WARNING: In work folder is still a file referring to route 12, route ID : 4711 : "
                             "Inv_77_4711.bmp"),
              std::string::npos)
        << dumpedLog;
    EXPECT_FALSE(HostExists("KELXmlV2/Log/trekmate.log"));
    doc->SetEnableDebugMode(0);
}

TEST_F(RouteEndViewTest, InDebugModeASignedInvoiceWithoutItsImageIsLogged)
{
    doc->SetEnableDebugMode(1);
    // Stop 31 has two invoices and only 801 gets an image in Export, so the log must name 802 and
    // leave 801 out.
    PutFile("KELXmlV2/StopData_31_4711.xml",
            "<StopData><StopD ID=\"31\" SR=\"Y\" UND=\"\"><Invs><Inv InvNr=\"801\" /><Inv InvNr=\"802\" />"
            "</Invs></StopD></StopData>");
    PutFile(Export("Inv_801_4711.bmp"), "BM");
    Open();
    Type("1100");
    ASSERT_TRUE(PressOk());
    const std::string dumpedLog = FileBytes("DumpSignKELXmlV2/Log/trekmate.log");
    EXPECT_EQ(dumpedLog.find("Invoice file : Inv_801_4711"), std::string::npos) << dumpedLog;
    EXPECT_NE(dumpedLog.find("signed, but no signature image exists! Invoice file : Inv_802_4711"),
              std::string::npos)
        << dumpedLog;
    doc->SetEnableDebugMode(0);
}

TEST_F(RouteEndViewTest, TheRouteOfTheListEntryIsEndedEvenWhenAnotherIsCurrent)
{
    const std::string otherRoute = FileBytes("KELXmlV2/Route_4712.xml");
    Open();
    ChooseRoute(kSettledRoute);
    // Only the index goes back to the new route, while the current route is still the settled one.
    // The two now disagree, and OK must follow the index.
    doc->m_nCurrentRoute = kNewRoute;
    Type("1100");
    ASSERT_TRUE(PressOk());
    // OK has made the route of the list entry current again, together with its two stops.
    EXPECT_EQ(doc->m_currentRoute.GetRouteIDText(), "4711");
    EXPECT_EQ(doc->m_currentRoute.GetStopCount(), 2);
    EXPECT_NE(FileBytes("KELXmlV2/Route_4711.xml").find("EndMileage=\"1100.0\""), std::string::npos);
    // Compared byte for byte with the copy taken at the start: the other route's file must not be
    // written at all.
    EXPECT_EQ(FileBytes("KELXmlV2/Route_4712.xml"), otherRoute);
}

}  // namespace
