/*
 * Checks what arriving at a stop does to the screen, the stop in memory, the route's totals and
 * the files in the data, Work and Export folders. A test prepares files, opens the arrival screen
 * on a row of route 503, and arrives by button, by key or by a direct call while a dialog script
 * answers the pop-ups. It then compares memory with the files. The larger cases cover files coming
 * back from Export, the undoing of an undeliverable marking, and failing or unreadable files.
 * Document and files outlast a table row, so looping tests set back what the row before changed.
 */
#include "app/document/DocRouteDay.h"
#include "screens/StopListFixture.h"
#include "screens/route/StopsArrivalview.h"
#include "app/RealKeys.h"
#include "support/NonRegularFiles.h"
#include "support/WriteFailureTold.h"
#include "transactions/StopWork.h"
#include "transactions/UndeliveredAmounts.h"


#include "platform/Clock.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Rows count from 0 in the route's stop list, while the files carry stop numbers: row 1 is stop
// 82, row 4 is stop 85 and row 5 is stop 86.
constexpr int kOpenRow = 1;         // stop 82, "Smith & Co"
constexpr int kUndeliveredRow = 2;  // stop 83, "Third"

class StopsArrivalviewTest : public StopListFixture {
protected:
    void SetUp() override
    {
        StopListFixture::SetUp();
        // Every expected arrival time and travel time in these tests rests on this clock: 09:15 is
        // the arrival, and 09:15 less the route's 08:00 start gives 75 minutes.
        Clock::SetFixed(QDateTime(QDate(2024, 1, 7), QTime(9, 15)));
        ChooseRoute(kRoute503);
    }
    void TearDown() override
    {
        Clock::UseSystem();
        StopListFixture::TearDown();
    }

    void OpenArrival(int row)
    {
        // The stop is set before the screen is shown, because the screen is given no row and works
        // on the document's current stop. A failed ASSERT below leaves only this helper, not the
        // test that called it.
        doc->m_nCurrentStop = row;
        ShowScreen(ScreenClass::StopsArrivalView);
        ASSERT_EQ(Shown(), "CStopsArrivalview");
    }
    // Usable only while the arrival is the active view: on another screen the cast gives null.
    // Tests that go on through the button therefore do not call it after the click.
    CStopsArrivalview& View() const { return *dynamic_cast<CStopsArrivalview*>(frame->GetActiveView()); }

    // Stop Arrival, answering the pop-up that names the customer.
    void ArriveWithPopup(const std::string& customer)
    {
        // The script has to exist before the click, since the pop-up opens and is answered while
        // Click is still running. Failures and Unused together demand that this pop-up came and no
        // other did.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(customer, DialogAnswer::Ok);
        Click(1517);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
    }

    std::string Work(const std::string& name) const { return FileBytes("KELXmlV2/Work/" + name); }
    bool InExport(const std::string& name) const { return HostExists("KELXmlV2/Export/" + name); }
    bool InWork(const std::string& name) const { return HostExists("KELXmlV2/Work/" + name); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Stop 83 as the undeliverable marking left it: stamped, with reason R1,
    // its two invoices marked in Export and its transactions there too.
    void MarkStop83Undeliverable()
    {
        // The marking is written straight into the files instead of being made through its own
        // screen, so the undo tests depend only on this layout. A caller that needs another
        // StopData file writes it after this call.
        PutFile("KELXmlV2/StopData_83_503.xml",
                "<StopData><StopD ID=\"83\" AT=\"08:40\" DT=\"08:40\" TM=\"40\" VM=\"0\" UND=\"R1\">"
                "<Invs><Inv InvNr=\"9001\" /><Inv InvNr=\"9002\" /></Invs></StopD></StopData>");
        // The data folder gets the invoices without a mark and Export gets the same invoices with
        // R1. A test can so tell which copy it is looking at.
        for (const char* folder : {"KELXmlV2/", "KELXmlV2/Export/"}) {
            const std::string und = std::string(folder) == "KELXmlV2/" ? "" : "R1";
            PutFile(std::string(folder) + "Inv_9001_503.xml", Invoice("9001", "N", "40.00", "1.00", "2.00", und));
            PutFile(std::string(folder) + "Inv_9002_503.xml", Invoice("9002", "Y", "30.00", "0.00", "0.00", und));
        }
        PutFile("KELXmlV2/Export/StopTransaction_83_503.xml",
                "<Transactions><Transaction  ID=\"5\" StopID=\"83\" ArrivalTime=\"08:40\" ReasonCode=\"R1\" />"
                "</Transactions>");
        // What the marking applied to the route's totals.
        CUndeliveredAmounts::Write("", "83", "503", {{"9001", false, 40.0, 1.0, 2.0}, {"9002", true, 30.0, 0.0, 0.0}});
    }
    // Stop 83's arrival on the route and stop as the files hold them, as
    // after a restart of the program.
    void ArriveAfterRestart()
    {
        // Everything held in memory is dropped before the route is chosen: route list, invoices,
        // the key of the loaded transactions and the route id. Otherwise the arrival could work on
        // what an earlier case left there instead of on the files just written.
        doc->m_routes.Load();
        doc->m_invoices.DeleteAll();
        doc->m_stopTrans.ResetLoadedKey();
        doc->m_currentRoute.ResetRouteID();
        ChooseRoute(kRoute503);
        doc->m_nCurrentStop = kUndeliveredRow;
        CStop* stop = doc->GetCurrentStop();
        stop->SetFolder("");
        stop->LoadStopData("83", "503", 3, "20240107");
        // Taken from the document only now, after the reload. ArriveAtStop is called without a
        // screen, so no dialog script is needed here.
        RouteDay day = DocRouteDay(*doc);
        ArriveAtStop(day, *stop);
    }
    static std::string Invoice(const std::string& number, const std::string& cod, const std::string& pam,
                               const std::string& tpl, const std::string& tma, const std::string& und)
    {
        // The amount pam goes in twice, as PAM and as PAY. Invoice("9001", "N", "40.00", "1.00",
        // "2.00", "R1") gives PAM and PAY of 40.00, TPL 1.00, TMA 2.00 and the mark UND="R1"; an
        // empty und writes an invoice without a mark.
        return "<Invoice ID=\"" + number + "\" DAT=\"20240107\" TYPE=\"1\" COD=\"" + cod + "\" PAM=\"" + pam +
               "\" TPL=\"" + tpl + "\" TMA=\"" + tma + "\" PAY=\"" + pam + "\" COL=\"0.00\" UND=\"" + und +
               "\" STA=\"\" CHK=\"\"><INVS_ROWS></INVS_ROWS></Invoice>";
    }
};

TEST_F(StopsArrivalviewTest, ArrivalRecordsTheTimeAndTheTransactionInWork)
{
    OpenArrival(kOpenRow);
    EXPECT_EQ(TextOf(1007), " 4802 Smith & Co");
    ArriveWithPopup("Smith & Co");
    EXPECT_EQ(Shown(), "CStopActionsView") << "the frame goes on to the stop actions";

    const std::string transactions = Work("StopTransaction_82_503.xml");
    // ID 3 is the transaction an arrival writes; other tests look for the same number to tell it
    // from transactions that were there before.
    EXPECT_TRUE(Has(transactions, "ID=\"3\"")) << transactions;
    EXPECT_TRUE(Has(transactions, "ArrivalTime=\"09:15\"")) << transactions;
    EXPECT_TRUE(Has(transactions, "TravelMinutes=\"75\"")) << transactions;  // since the route's 08:00 start
    // The arrival time must stand both in the stop in memory and in its StopData file, or a
    // restart would show the stop as not yet visited.
    const CStop* stop = doc->m_currentRoute.GetStopAt(kOpenRow);
    EXPECT_EQ(stop->GetArrivalTime(), "09:15");
    EXPECT_TRUE(Has(FileBytes("KELXmlV2/StopData_82_503.xml"), "AT=\"09:15\""));
}

// A full disk at the arrival: the stop is worked on whatever a file says,
// but the driver is told why its files could not be written, and no file
// is torn or lost.
TEST_F(StopsArrivalviewTest, AFullDiskAtTheArrivalTellsTheDriverAndLosesNothing)
{
    // A readable transaction file in Export is one the arrival would normally bring back to Work.
    // With the disk full it has to stay in Export, and no part of it may appear in Work.
    PutFile("KELXmlV2/Export/StopTransaction_82_503.xml", "<Transactions></Transactions>");
    OpenArrival(kOpenRow);
    const std::string stopData = FileBytes("KELXmlV2/StopData_82_503.xml");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
    dialogs.Expect("Smith & Co", DialogAnswer::Ok);
    // The disk is filled only after the files are prepared and the screen is open, and is freed
    // right after the click, so that the fault meets the arrival's own writes and nothing else.
    FaultInjection::FillDisk();
    Click(1517);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    // Stops the test here if a dialog is missing, since the next line reads the first entry. The
    // storage message comes first, the customer's pop-up second.
    ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
    EXPECT_TRUE(Has(dialogs.ShownDialogs()[0].text, "The storage is full.")) << dialogs.ShownDialogs()[0].text;
    EXPECT_EQ(Shown(), "CStopActionsView");
    EXPECT_FALSE(InWork("StopTransaction_82_503.xml"));
    EXPECT_EQ(FileBytes("KELXmlV2/Export/StopTransaction_82_503.xml"), "<Transactions></Transactions>");
    EXPECT_EQ(FileBytes("KELXmlV2/StopData_82_503.xml"), stopData);
}

// The stop's transaction file cut short, empty, or no file at all in its
// place, in Work or in Export: the stop is worked on, the driver is told
// that a file of the step cannot be read and which one, and that file stays
// as it is, with no arrival written over it or beside it.
TEST_F(StopsArrivalviewTest, AStopFileThatCannotBeTakenAsItIsIsToldAndKept)
{
    // The first 40 characters end inside the second attribute's name, after "StopI", so the cut
    // file has an element that is neither finished nor closed.
    const std::string whole = "<Transactions><Transaction  ID=\"9\" StopID=\"82\" Dpt=\"1\" /></Transactions>";
    const struct {
        const char* name;
        const char* file;
        std::string bytes;  // for a file
        std::optional<NonFile> kind;
    } cases[] = {
        {"cut short in Work", "KELXmlV2/Work/StopTransaction_82_503.xml", whole.substr(0, 40), {}},
        {"empty in Work", "KELXmlV2/Work/StopTransaction_82_503.xml", "", {}},
        {"cut short in Export", "KELXmlV2/Export/StopTransaction_82_503.xml", whole.substr(0, 40), {}},
        {"a named pipe in Work", "KELXmlV2/Work/StopTransaction_82_503.xml", "", NonFile::Pipe},
        {"a folder in Export", "KELXmlV2/Export/StopTransaction_82_503.xml", "", NonFile::Folder},
    };
    // Taken once before the loop. Each case starts from this state, as a pipe or folder left by
    // one case would stand in the way of the next.
    SnapshotData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreData();
        if (c.kind)
            PlaceNonFile(*c.kind, Host(c.file));
        else
            PutFile(c.file, c.bytes);
        // Restoring the files does not touch memory. The loaded key, the arrival time and the
        // status are set back by hand, or the stop would count as arrived at from the second case
        // on.
        doc->m_stopTrans.ResetLoadedKey();
        CStop* stop = doc->m_currentRoute.GetStopAt(kOpenRow);
        stop->SetArrivalTime("00:00");
        stop->SetStatus(0);
        OpenArrival(kOpenRow);
        {
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
            dialogs.Expect("Smith & Co", DialogAnswer::Ok);
            // Opening a named pipe to read normally blocks until somebody opens it to write, so
            // the click runs inside a helper that knows the path. The other cases take the same
            // way.
            ExpectReturnsDespitePipe(Host(c.file), [&] { Click(1517); });
            EXPECT_TRUE(dialogs.Failures().empty());
            ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.", c.file, root_,
                                   true);
        }
        EXPECT_EQ(Shown(), "CStopActionsView");
        if (c.kind)
            EXPECT_TRUE(StillThere(*c.kind, Host(c.file)));
        else
            EXPECT_EQ(FileBytes(c.file), c.bytes);
        // The untouched file must be the only one: a case in Work expects nothing in Export, and a
        // case in Export expects no new arrival file in Work.
        const bool inWork = std::string(c.file).find("/Work/") != std::string::npos;
        EXPECT_EQ(InWork("StopTransaction_82_503.xml"), inWork) << "no arrival beside it";
        EXPECT_EQ(InExport("StopTransaction_82_503.xml"), !inWork);
    }
}

TEST_F(StopsArrivalviewTest, ArrivalShowsAPopupThatTheTimerCloses)
{
    struct Case {
        const char* laundry;
        char specialService;
        bool popup;
        bool timer;
    };
    // Pop-up and timer are separate decisions. With the laundry code YOB the pop-up is left out
    // but the timer still runs; a stop with special service gets neither.
    const Case cases[] = {{"", 'N', true, true}, {"YOB", 'N', false, true}, {"", 'Y', false, false}};
    for (const Case& c : cases) {
        WriteConfig("N", "N", "0", c.laundry);
        PutFile("KELXmlV2/StopData_85_503.xml",
                std::string("<StopData><StopD ID=\"85\" AT=\"00:00\" DT=\"00:00\" SS=\"") + c.specialService +
                    "\" /></StopData>");
        std::remove(Host("KELXmlV2/Work/StopTransaction_85_503.xml").c_str());
        // Reads the StopData file just written into the stops, with arrival time 00:00 again, so
        // the case before does not leave stop 85 arrived at.
        doc->m_currentRoute.LoadStops();
        OpenArrival(4);
        DialogScript dialogs(&doc->m_language);
        if (c.popup)
            dialogs.Expect("Fifth", DialogAnswer::Ok);
        // Called directly and not through the button, because the button moves on to the stop
        // actions and the timer is asked of this screen afterwards.
        View().Arrive();
        EXPECT_TRUE(dialogs.Failures().empty()) << c.laundry << c.specialService;
        EXPECT_TRUE(dialogs.Unused().empty()) << c.laundry << c.specialService;
        EXPECT_EQ(View().IsPopupTimerRunning(), c.timer) << c.laundry << c.specialService;
        // The timer's handler is run by hand instead of waiting. It is called in the third case
        // too, where no timer runs, and must leave it stopped there as well.
        View().OnPopupTimer();
        EXPECT_FALSE(View().IsPopupTimerRunning());
    }
}

TEST_F(StopsArrivalviewTest, StopArrivedAtAlreadyIsLeftAsItIs)
{
    PutFile("KELXmlV2/StopData_86_503.xml",
            "<StopData><StopD ID=\"86\" AT=\"08:30\" DT=\"08:50\" TM=\"30\" VM=\"20\" /></StopData>");
    OpenArrival(5);
    // An empty script turns any dialog into a failure, which is how the test proves that a second
    // arrival stays silent.
    DialogScript dialogs(&doc->m_language);  // no pop-up either
    View().Arrive();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_FALSE(InWork("StopTransaction_86_503.xml"));
    EXPECT_EQ(doc->m_currentRoute.GetStopAt(5)->GetArrivalTime(), "08:30");
    EXPECT_FALSE(View().IsPopupTimerRunning());
}

TEST_F(StopsArrivalviewTest, FilesOfTheStopComeBackFromExport)
{
    // Six of the names carry the stop number 82. The recording carries only the call number C7, so
    // it belongs to the stop through the call listed in the StopData file below.
    const std::vector<std::string> ours{"GarmentFlags_82_503.xml",          "GarmentsToReplace_82_503.xml",
                                        "InventoryTransaction_82_503.xml",  "Transaction_82_8002_503.xml",
                                        "DeliveryStop_82_503.xml",          "DeliveryStop_82_503.bmp",
                                        "Call_C7_503.wav"};
    // 821 begins with 82, so a search that compares only the start of the number would wrongly
    // take these files along. C8 is a call the stop does not list.
    const std::vector<std::string> others{"GarmentFlags_821_503.xml", "DeliveryStop_821_503.xml",
                                          "StopTransaction_85_503.xml", "Call_C8_503.wav"};
    PutFile("KELXmlV2/StopData_82_503.xml",
            "<StopData><StopD ID=\"82\" AT=\"00:00\" DT=\"00:00\"><Cs><C Nr=\"C7\" PDA=\"Y\" /></Cs></StopD>"
            "</StopData>");
    for (const auto& name : ours)
        PutFile("KELXmlV2/Export/" + name, "<x>" + name + "</x>");
    for (const auto& name : others)
        PutFile("KELXmlV2/Export/" + name, "<x/>");
    // The departure had sent the stop's transactions on: a call stays with them.
    PutFile("KELXmlV2/Export/StopTransaction_82_503.xml",
            "<Transactions><Transaction  ID=\"7\" StopID=\"82\" CallID=\"C1\" Person=\"1\" Category=\"V\" "
            "Status=\"2\" Notes=\"kept\" FollowNotes=\"\" ND=\"\" /></Transactions>");
    OpenArrival(kOpenRow);
    ArriveWithPopup("Smith & Co");

    // Each file holds its own name, so this shows that the content arrived under the right name,
    // not merely that some file did.
    for (const auto& name : ours) {
        EXPECT_FALSE(InExport(name)) << name;
        EXPECT_EQ(Work(name), "<x>" + name + "</x>") << name;
    }
    for (const auto& name : others)
        EXPECT_TRUE(InExport(name)) << name;
    // Unlike the files above, this one is changed on the way: the call with its note is carried
    // over and the arrival is added to it.
    EXPECT_FALSE(InExport("StopTransaction_82_503.xml"));
    const std::string transactions = Work("StopTransaction_82_503.xml");
    EXPECT_TRUE(Has(transactions, "Notes=\"kept\"")) << transactions;
    EXPECT_TRUE(Has(transactions, "ID=\"3\"")) << transactions;
}

TEST_F(StopsArrivalviewTest, FileInWorkIsNotReplacedByTheOneInExport)
{
    // Both folders hold the file with different content, so it can be seen which one survives.
    // Work has the newer state, and the copy in Export is neither taken nor deleted.
    PutFile("KELXmlV2/Export/GarmentFlags_82_503.xml", "<old/>");
    PutFile("KELXmlV2/Work/GarmentFlags_82_503.xml", "<new/>");
    OpenArrival(kOpenRow);
    ArriveWithPopup("Smith & Co");
    EXPECT_EQ(Work("GarmentFlags_82_503.xml"), "<new/>");
    EXPECT_TRUE(InExport("GarmentFlags_82_503.xml")) << "left where it was, not lost";
}

TEST_F(StopsArrivalviewTest, ArrivalUndoesTheUndeliverableMarking)
{
    // The first argument switches settlement on. Without it the arrival still clears the stop's
    // status but leaves its invoices marked in Export.
    WriteConfig("Y", "N", "0", "");
    MarkStop83Undeliverable();
    // What the arrival itself leaves: the stop actions screen that follows
    // marks a stop with recorded work on entry.
    frame->GetViewRegistry().Unregister(ScreenClass::StopActionsView);
    OpenArrival(kUndeliveredRow);
    ArriveWithPopup("Third");

    const CStop* stop = doc->m_currentRoute.GetStopAt(kUndeliveredRow);
    EXPECT_EQ(stop->GetStatus(), 0);
    EXPECT_EQ(stop->GetUndeliverableReason(), "");
    EXPECT_EQ(stop->GetArrivalTime(), "09:15");
    EXPECT_EQ(stop->GetDepartureTime(), "00:00");
    const std::string data = FileBytes("KELXmlV2/StopData_83_503.xml");
    EXPECT_TRUE(Has(data, "UND=\"\"")) << data;

    // The undeliverable transaction gives way to the arrival.
    const std::string transactions = Work("StopTransaction_83_503.xml");
    // ID 5 was the transaction the marking wrote. If it stayed beside the arrival, the stop would
    // be reported as undelivered and visited at once.
    EXPECT_FALSE(Has(transactions, "ID=\"5\"")) << transactions;
    EXPECT_TRUE(Has(transactions, "ID=\"3\"")) << transactions;
    EXPECT_FALSE(InExport("StopTransaction_83_503.xml"));

    // Each invoice keeps its adjustments and loses its mark; the marked
    // copies no longer wait in Export.
    for (const char* name : {"Inv_9001_503.xml", "Inv_9002_503.xml"}) {
        EXPECT_FALSE(InExport(name)) << name;
        EXPECT_TRUE(Has(Work(name), "UND=\"\"")) << name;
    }
    // The minus adjustment of 2.00 is the driver's work and must outlive the undo; only the reason
    // is emptied.
    EXPECT_TRUE(Has(Work("Inv_9001_503.xml"), "TMA=\"2.00\""));
}

TEST_F(StopsArrivalviewTest, UndoGivesBackExactlyWhatTheMarkingTook)
{
    WriteConfig("Y", "N", "0", "");
    MarkStop83Undeliverable();
    // A third invoice of the stop that the marking never touched.
    PutFile("KELXmlV2/StopData_83_503.xml",
            "<StopData><StopD ID=\"83\" AT=\"08:40\" DT=\"08:40\" UND=\"R1\"><Invs><Inv InvNr=\"9001\" />"
            "<Inv InvNr=\"9002\" /><Inv InvNr=\"9003\" /></Invs></StopD></StopData>");
    // Invoice 9003 is listed at the stop but is not in the record of the marking. If it were
    // counted, the pay charge below would come to 114 instead of 99.
    PutFile("KELXmlV2/Inv_9003_503.xml", Invoice("9003", "N", "15.00", "0.00", "0.00", ""));
    OpenArrival(kUndeliveredRow);
    ArriveWithPopup("Third");

    struct Case {
        const char* name;
        double expected;
        double actual;
    };
    // The totals live in the chosen route and in its entry of the route list, and both must move
    // together. The pay charge starts at 60 and becomes 60 + 40 + 1 - 2 = 99, as the plus
    // adjustment is added and the minus adjustment taken off; the minus total rises by 2 from 3 to
    // 5.
    const CCurrentRoute& route = doc->m_currentRoute;
    const CRouteHeader& entry = *doc->m_routes.GetAt(kRoute503);
    // Charge: PAM 40, TPL 1, TMA 2. COD: PAM 30. Invoice 9003 moves nothing.
    const Case cases[] = {
        {"undelivered charge", 0.0, route.GetTotalUndeliveredCharge()},
        {"pay charge", 99.0, route.GetPayThisAmountCharge()},
        {"minus charge", 5.0, route.GetMinusAdjustmentsCharge()},
        {"plus charge", 2.0, route.GetPlusAdjustmentsCharge()},
        {"undelivered COD", 0.0, route.GetTotalUndeliveredCOD()},
        {"pay COD", 50.0, route.GetPayThisAmountCOD()},
        {"minus COD", 4.0, route.GetMinusAdjustmentsCOD()},
        {"plus COD", 2.0, route.GetPlusAdjustmentsCOD()},
        {"entry pay charge", 99.0, entry.GetPayThisAmountCharge()},
        {"entry minus charge", 5.0, entry.GetMinusAdjustmentsCharge()},
        {"entry undelivered COD", 0.0, entry.GetTotalUndeliveredCOD()},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.name;
    const std::string routeFile = FileBytes("KELXmlV2/Route_503.xml");
    EXPECT_TRUE(Has(routeFile, "PayThisAmountCharge=\"99")) << routeFile;
    // The record is used up by the undo. Were it left behind, a later undo could give the same
    // amounts back again.
    EXPECT_FALSE(HostExists("KELXmlV2/UndelAmounts_83_503.xml"));
}

// The record, not the invoices' adjustments of now, says what is given back;
// without a record nothing is, though the marks still go.
TEST_F(StopsArrivalviewTest, UndoFollowsTheRecordOfWhatTheMarkingApplied)
{
    WriteConfig("Y", "N", "0", "");
    struct Case {
        const char* name;
        bool record;
        double payCharge;
        double minusCharge;
    };
    // The invoice files carry TPL 1 and TMA 2 in both cases. The first record holds 40 with no
    // adjustments, so the pay charge goes from 60 to 100, not to 99, and the minus total stays 3.
    // Without a record both totals stay as they were.
    const Case cases[] = {{"invoice already carried the reason", true, 100.0, 3.0}, {"no record", false, 60.0, 3.0}};
    for (const Case& c : cases) {
        MarkStop83Undeliverable();
        if (c.record)
            CUndeliveredAmounts::Write("", "83", "503", {{"9001", false, 40.0, 0.0, 0.0}});
        else
            CUndeliveredAmounts::Remove("", "83", "503");
        // Writes the route's totals afresh. Otherwise the second case would start from the 100
        // that the first one saved, and not from 60.
        PutFile("KELXmlV2/Route_503.xml", RouteXml("503", "20240107", "3", "08:00", "500", "0"));
        ArriveAfterRestart();
        EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetPayThisAmountCharge(), c.payCharge) << c.name;
        EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetMinusAdjustmentsCharge(), c.minusCharge) << c.name;
        EXPECT_TRUE(Has(Work("Inv_9001_503.xml"), "UND=\"\"")) << c.name;
        EXPECT_FALSE(HostExists("KELXmlV2/UndelAmounts_83_503.xml")) << c.name;
    }
}

TEST_F(StopsArrivalviewTest, WithoutSettlementTheInvoicesStayAsTheyAre)
{
    MarkStop83Undeliverable();
    OpenArrival(kUndeliveredRow);
    ArriveWithPopup("Third");
    EXPECT_EQ(doc->m_currentRoute.GetStopAt(kUndeliveredRow)->GetStatus(), 0);
    // The invoices keep their mark and their place, and the pay charge stays at 60, although the
    // marking left a record of amounts.
    EXPECT_TRUE(InExport("Inv_9001_503.xml"));
    EXPECT_DOUBLE_EQ(doc->m_currentRoute.GetPayThisAmountCharge(), 60.0);
}

TEST_F(StopsArrivalviewTest, InstructionsAndNotesOfTheStop)
{
    struct Case {
        const char* settlement;
        const char* stopData;
        std::string text;
        std::string notes;
    };
    // The first and last cases show that both texts depend on settlement: PM="1" alone yields
    // nothing while it is off. In the second, SR and PM each add a line below the stop's own
    // instruction.
    const Case cases[] = {
        {"N", "StopType=\"3\"", "", ""},
        {"Y", "StopType=\"3\" SR=\"Y\" PM=\"1\"",
         "Ring the bell\r\nSignature required\r\nCash on delivery", "Signature required \r\nCash on delivery "},
        {"N", "StopType=\"3\" PM=\"1\"", "", ""},
    };
    for (const Case& c : cases) {
        WriteConfig(c.settlement, "N", "0", "");
        PutFile("KELXmlV2/StopData_82_503.xml",
                std::string("<StopData><StopD ID=\"82\" AT=\"00:00\" DT=\"00:00\" ") + c.stopData + " /></StopData>");
        doc->m_currentRoute.LoadStops();
        // From the route's stop file; control characters and runs of blanks go.
        if (std::string(c.settlement) == "Y")
            doc->m_currentRoute.GetStopAt(kOpenRow)->SetDeliveryInstructions("Ring   the bell\r\n");
        OpenArrival(kOpenRow);
        // The text box gives its lines back separated by a bare line feed, so the expected text is
        // converted before comparing. The notes in control 1248 are compared as they are, with the
        // blank at each line's end.
        EXPECT_EQ(Find<QPlainTextEdit>(1116)->toPlainText().toStdString(),
                  QString::fromStdString(c.text).replace("\r\n", "\n").toStdString())
            << c.stopData;
        EXPECT_EQ(TextOf(1248), c.notes) << c.stopData;
        EXPECT_EQ(TextOf(1519), "Products");
    }
}

TEST_F(StopsArrivalviewTest, ProductListWithCodesOfTheChosenLine)
{
    WriteConfig("N", "N", "0", "YOB");
    // The two lines differ in the size LS: "M" is put before the name as "M Apron", while "-"
    // stands for no size and leaves only the blank, " Towel".
    PutFile("KELXmlV2/DeliveryStop_82_503.xml",
            "<DeliveryNotes><Delpnt DD=\"Dock\" SBC=\"\"><Dpts><Dpt PC=\"D1\" PD=\"Kitchen\"><Cps>"
            "<Cp CC=\"CP1\" CD=\"-\" POV=\"\" CI=\"\"><Dn DN=\"N1\" OG=\"1\"><Lns>"
            "<L LI=\"1\" LC=\"A\" LD=\"Apron\" LS=\"M\" LF=\"\" DQ=\"2\" PQ=\"1\" LT=\"T7\" Fr=\"W\" CNF=\"\" LP=\"\" "
            "LDQ=\"\" LPQ=\"\" />"
            "<L LI=\"2\" LC=\"B\" LD=\"Towel\" LS=\"-\" LF=\"\" DQ=\"3\" PQ=\"0\" LT=\"\" Fr=\"M\" CNF=\"\" LP=\"\" "
            "LDQ=\"\" LPQ=\"\" />"
            "</Lns></Dn></Cp></Cps></Dpt></Dpts></Delpnt></DeliveryNotes>");
    OpenArrival(kOpenRow);
    auto* list = Find<QTreeWidget>(1283);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    std::vector<std::string> names;
    for (int row = 0; row < 2; ++row)
        names.push_back(list->topLevelItem(row)->text(0).toStdString());
    EXPECT_NE(std::find(names.begin(), names.end(), "M Apron"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), " Towel"), names.end());
    // The test does not rely on the order of the rows. It finds the towel's row by name, so that
    // code B and frequency M are checked against the right line.
    const int towel = names[0] == " Towel" ? 0 : 1;
    View().ShowProductCodes(towel);
    EXPECT_EQ(TextOf(1521), "Code B");
    EXPECT_EQ(TextOf(1377), "Freq M");
    EXPECT_FALSE(Find<QWidget>(1523)->isHidden());
}

TEST_F(StopsArrivalviewTest, ThePagesOfTheScreen)
{
    OpenArrival(kOpenRow);
    struct Step {
        int arrow;  // a control id, or -1 / -2 for a click on the bar's right / left half
        int page;
    };
    // The steps build on each other, so their order matters. From page 0 the right half leads to 1
    // and the left half to 2, and the opposite half leads back to 0.
    const Step steps[] = {{1520, 1}, {1524, 0}, {1522, 2}, {1326, 0}, {-1, 1}, {-2, 0}, {-2, 2}, {-1, 0}};
    for (const Step& step : steps) {
        // Positive numbers are arrow buttons. For the bar the click falls on its last pixel column
        // or on column 1, well inside either half whatever its width.
        if (step.arrow > 0)
            Click(step.arrow);
        else
            View().ClickBar(step.arrow == -1 ? Find<QWidget>(1519)->width() - 1 : 1);
        EXPECT_EQ(View().GetPage(), step.page) << step.arrow;
        // Page 0 shows the instructions and the product list together; page 1 hides the
        // instructions, page 2 hides the list.
        EXPECT_EQ(Find<QWidget>(1116)->isHidden(), step.page == 1);
        EXPECT_EQ(Find<QWidget>(1283)->isHidden(), step.page == 2);
    }
}

TEST_F(StopsArrivalviewTest, CancelGoesBackToTheStopList)
{
    OpenArrival(kOpenRow);
    Click(1515);
    EXPECT_EQ(Shown(), "CStopSelectView");
    // Opening the screen alone records nothing: a transaction in Work appears only once the driver
    // arrives.
    EXPECT_FALSE(InWork("StopTransaction_82_503.xml"));
}

// The arrival's keys as the driver presses them on the product list: Enter
// and Right arrive once per key interval (a quick repeat is dropped),
// Escape and Left go back to the stop list at once.
TEST_F(StopsArrivalviewTest, KeysArriveOrGoBack)
{
    struct Case {
        KeyRow row;
        bool arrives;
    };
    const Case cases[] = {
        {{"a quick Enter", Qt::Key_Return, 1283, 100, "CStopsArrivalview"}, false},
        {{"a quick Right", Qt::Key_Right, 1283, 100, "CStopsArrivalview"}, false},
        {{"Enter", Qt::Key_Return, 1283, 1000, "CStopActionsView"}, true},
        {{"Right", Qt::Key_Right, 1283, 1000, "CStopActionsView"}, true},
        {{"Escape", Qt::Key_Escape, 1283, 1000, "CStopSelectView"}, false},
        {{"a quick Escape", Qt::Key_Escape, 1283, 100, "CStopSelectView"}, false},
        {{"a quick Left", Qt::Key_Left, 1283, 100, "CStopSelectView"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        // A case that arrived leaves a time, a status and files behind. All of them go before the
        // next case, since a stop already arrived at would show no pop-up and write no
        // transaction.
        CStop& stop = *doc->m_currentRoute.GetStopAt(kOpenRow);
        stop.SetArrivalTime("00:00");
        stop.SetStatus(0);
        doc->m_currentRoute.SaveStops();
        for (const char* folder : {"KELXmlV2/", "KELXmlV2/Work/", "KELXmlV2/Export/"})
            std::filesystem::remove(Host(std::string(folder) + "StopData_82_503.xml"));
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_82_503.xml"));
        doc->m_stopTrans.ResetLoadedKey();
        OpenArrival(kOpenRow);
        // The key that opened this screen.
        PassTime(1000);
        // Marks the moment of the key that opened the screen, and each row's milliseconds count
        // from here. After 100 ms Enter and Right are dropped, after 1000 ms they arrive; Escape
        // and Left act even after 100 ms.
        frame->CheckKeyInterval();
        DialogScript dialogs(&doc->m_language);
        if (c.arrives)
            dialogs.Expect("Smith & Co", DialogAnswer::Ok);
        PressRow(*frame, c.row);
        // Screens that were replaced are deleted later by the event loop, so this is done before
        // the shown screen is read and the next case opens its own.
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), c.row.shownAfter);
        EXPECT_EQ(InWork("StopTransaction_82_503.xml"), c.arrives);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
    }
}

TEST_F(StopsArrivalviewTest, EnterTooSoonAfterTheLastKeyDoesNothing)
{
    OpenArrival(kOpenRow);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    frame->CheckKeyInterval();  // the Enter that opened this screen
    // The fixed clock has not moved since the check above, so this Enter comes 0 ms after the last
    // key. sendEvent returns only when the key has been handled, so the result can be read at
    // once.
    QCoreApplication::sendEvent(Find<QTreeWidget>(1283), &enter);
    EXPECT_EQ(Shown(), "CStopsArrivalview");
    EXPECT_FALSE(InWork("StopTransaction_82_503.xml"));

    // 501 ms are enough for the same key to count again, and the clock has to be moved by hand
    // because it does not run.
    Clock::Advance(501);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Smith & Co", DialogAnswer::Ok);
    QCoreApplication::sendEvent(Find<QTreeWidget>(1283), &enter);
    EXPECT_EQ(Shown(), "CStopActionsView");
    EXPECT_TRUE(InWork("StopTransaction_82_503.xml"));
    EXPECT_TRUE(dialogs.Failures().empty());
}




}  // namespace
