// The frame's transaction facade: which stop and route transaction files it
// writes, what they hold and when they move to Export, and the stamping of a
// stop's arrival with its travel minutes.
#include "app/RouteDayFixture.h"

#include "route/ConsPoint.h"
#include "route/DelNoteNr.h"
#include "route/DelPoint.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// Fixes the clock at 27 seconds past the given minute, so the tests also show that seconds are
// dropped: 09:40:27 is stamped as 09:40.
void SetClock(int hour, int minute)
{
    Clock::SetFixed(QDateTime(QDate(2026, 2, 3), QTime(hour, minute, 27)));
}

}  // namespace

class TransactionFacadeTest : public RouteDayFixture {};

// One arrival to stamp. prevStop is the index of the stop visited before, where -1 means none, and
// travel is the number of minutes expected between the start of the leg and hour:minute.
struct TimingCase {
    const char* name;
    int prevStop;
    const char* prevDeparture;  // of the stop at prevStop (when there is one)
    const char* routeStart;
    int hour;
    int minute;
    int travel;
};

TEST_F(TransactionFacadeTest, ArrivalStampTakesTravelMinutesFromTheStartOfTheLeg)
{
    // The leg starts at the previous stop's departure if that stop exists, otherwise at the route
    // start. So 09:40 less 09:05 gives 35, and 07:45 less 07:30 gives 15 when index 7 finds no
    // stop. A negative span, 00:10 against 23:50, counts as 0, and "later" reads as 00:00, so
    // 01:02 gives 62.
    const TimingCase cases[] = {
        {"first stop counts from the route start", -1, "", "07:30", 8, 5, 35},
        {"from the previous stop's departure", 0, "09:05", "07:30", 9, 40, 35},
        {"past midnight counts nothing", 0, "23:50", "07:30", 0, 10, 0},
        {"same minute", 0, "09:40", "07:30", 9, 40, 0},
        {"no stop at the previous index: route start", 7, "", "07:30", 7, 45, 15},
        {"unreadable start reads as midnight", -1, "", "later", 1, 2, 62},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_currentRoute.SetRouteStartTime(c.routeStart);
        doc->m_nPrevStop = c.prevStop;
        // Only index 0 has a stop to prepare; -1 and 7 stand for a missing one.
        if (c.prevStop == 0)
            StopAt(0).SetDepartureTime(c.prevDeparture);
        CStop& stop = StopAt(1);
        // The departure and visit minutes get known values first, so the checks can tell that an
        // ordinary arrival leaves the departure alone but sets the visit back to 0.
        stop.SetDepartureTime("00:00");
        stop.SetVisitMinutes(9);
        SetClock(c.hour, c.minute);

        frame->StampStopArrival(&stop, false);

        EXPECT_EQ(stop.GetArrivalTime(), QTime(c.hour, c.minute).toString("HH:mm").toStdString());
        EXPECT_EQ(stop.GetDepartureTime(), "00:00");
        EXPECT_EQ(stop.GetTravelMinutes(), c.travel);
        EXPECT_EQ(stop.GetVisitMinutes(), 0);
    }
}

TEST_F(TransactionFacadeTest, UndeliverableStampsArrivalAndDepartureAlike)
{
    doc->m_nPrevStop = 0;
    StopAt(0).SetDepartureTime("08:40");
    SetClock(9, 7);
    // With true the departure gets the arrival's time too, as no visit takes place. The leg runs
    // from 08:40 to 09:07, which is 27 minutes.
    frame->StampStopArrival(&StopAt(1), true);
    EXPECT_EQ(StopAt(1).GetArrivalTime(), "09:07");
    EXPECT_EQ(StopAt(1).GetDepartureTime(), "09:07");
    EXPECT_EQ(StopAt(1).GetTravelMinutes(), 27);
    // Stamping writes nothing: the caller saves the stop.
    EXPECT_FALSE(DataExists("StopData_18_1234.xml"));
}

TEST_F(TransactionFacadeTest, ArrivalIsWrittenToTheStopsFileInWork)
{
    // The second 09:40 and the 0 are passed but do not show up in the expected element: this kind
    // of transaction writes only the arrival and the travel minutes. The text is compared exactly,
    // spacing included.
    frame->AddStopTransaction("3", "1234", "18", "09:40", "35", "09:40", "0", "", "", 0, "", "", "", "", "", "", "",
                              &StopAt(1));
    EXPECT_EQ(Data("Work/StopTransaction_18_1234.xml"),
              "<Transactions><Transaction  ID=\"3\" StopID=\"18\" ArrivalTime=\"09:40\" TravelMinutes=\"35\" "
              "/></Transactions>");
}

TEST_F(TransactionFacadeTest, UndeliverableMovesTheStopsFilesToExport)
{
    // The ampersand in the reason must come out escaped, or the file would not be well-formed XML.
    // The stop's file has to be gone from Work, so it is moved and not copied.
    frame->AddUndeliverableTransaction("5", "1234", "18", "09:40", "35", "09:40", "0", "C&L", &StopAt(1));
    EXPECT_FALSE(DataExists("Work/StopTransaction_18_1234.xml"));
    EXPECT_NE(Data("Export/StopTransaction_18_1234.xml").find("ReasonCode=\"C&amp;L\""), std::string::npos);
}

TEST_F(TransactionFacadeTest, ScansCarryOnlyTheirOwnFields)
{
    frame->AddBarcodeScanTransaction("15", "1234", "18", "DN-7", "20260203101500", "N");
    EXPECT_EQ(Data("Work/StopTransaction_18_1234.xml"),
              "<Transactions><Transaction  ID=\"15\" StopID=\"18\" Barcode=\"DN-7\"  Time=\"20260203101500\"  "
              "Scan=\"N\" /></Transactions>");

    // The delivery-point scan of the current stop, at the current delivery
    // and consumption point.
    CDelPoint delPoint;
    delPoint.SetDescription("Back door");
    CConsPoint consPoint("C1", "Kitchen", "", "");
    consPoint.SetDeptCode("D1");
    doc->m_pCurrentDelPoint = &delPoint;
    doc->m_pCurrentConsPoint = &consPoint;
    // No stop or route is passed here. The frame takes stop 17 and the two points from the
    // document, which is why the file name differs from the one above.
    frame->WriteLocationScanTransaction("LOC-1", "20260203101600", "Y");
    EXPECT_EQ(Data("Work/StopTransaction_17_1234.xml"),
              "<Transactions><Transaction  ID=\"9\" StopID=\"17\" DelPoint=\"Back door\" Dpt=\"D1\" Cons=\"C1\" "
              "Barcode=\"LOC-1\"  Time=\"20260203101600\"  Scan=\"Y\" /></Transactions>");
    // The document outlives the two local points, so its pointers to them are cleared before they
    // go out of scope.
    doc->m_pCurrentDelPoint = nullptr;
    doc->m_pCurrentConsPoint = nullptr;
}

TEST_F(TransactionFacadeTest, InitialsKeepTheirNoteNumbers)
{
    std::vector<std::unique_ptr<CDelNoteNr>> numbers;
    numbers.push_back(std::make_unique<CDelNoteNr>());
    numbers.back()->SetNumber("N1");
    // The note numbers are passed by address and end up as PN elements nested in the transaction,
    // so this element has a body where the others close themselves.
    frame->AddInitialsTransaction("10", "1234", "18", "JD", &numbers);
    EXPECT_EQ(Data("Work/StopTransaction_18_1234.xml"),
              "<Transactions><Transaction  ID=\"10\" StopID=\"18\" Initials=\"JD\" ><PNS> <PN  Nr=\"N1\" /></PNS> "
              "</Transaction></Transactions>");
}

TEST_F(TransactionFacadeTest, RouteStartAndEndMoveTheRoutesFilesToExport)
{
    // A file without a stop number belongs to the route as a whole; it is put there to show that a
    // route start takes it along to Export.
    PutFile("KELXmlV2/Work/StopTransaction_1234.xml", "<Transactions></Transactions>");
    frame->SaveRouteTransaction("1", "1234", "07:30", 12345.7, "", 0, 0, "Brakes ok", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(DataExists("Work/RouteTransaction_1234.xml"));
    EXPECT_FALSE(DataExists("Work/StopTransaction_1234.xml"));
    const std::string started = Data("Export/RouteTransaction_1234.xml");
    EXPECT_NE(started.find("StartTime=\"07:30\""), std::string::npos) << started;

    // The end is added to the start read back from Export.
    frame->SaveRouteTransaction("2", "1234", "", 0, "16:10", 12401.2, 3, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::string ended = Data("Export/RouteTransaction_1234.xml");
    EXPECT_NE(ended.find("StartTime=\"07:30\""), std::string::npos) << ended;
    EXPECT_NE(ended.find("EndTime=\"16:10\""), std::string::npos) << ended;
    EXPECT_FALSE(DataExists("Work/RouteTransaction_1234.xml"));
}

TEST_F(TransactionFacadeTest, OtherRouteKindsStayInWork)
{
    // Kind 7 is neither the start (1) nor the end (2) of a route, and only those two trigger the
    // move.
    frame->SaveRouteTransaction("7", "1234", "07:30", 1, "", 0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(DataExists("Work/RouteTransaction_1234.xml"));
    EXPECT_FALSE(DataExists("Export/RouteTransaction_1234.xml"));
}

TEST_F(TransactionFacadeTest, AFailedRouteTransactionWriteIsReportedAndMovesNothing)
{
    PutFile("KELXmlV2/Work/StopTransaction_1234.xml", "<Transactions></Transactions>");
    // The injected fault makes the save fail. It is reset before the checks, so that they and the
    // second attempt run on working file operations.
    FaultInjection::FailOperation(1);
    EXPECT_FALSE(
        frame->SaveRouteTransaction("1", "1234", "07:30", 12345.7, "", 0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    FaultInjection::Reset();
    EXPECT_FALSE(DataExists("Export/RouteTransaction_1234.xml"));
    // The stop file must wait in Work: moved alone, it would reach Export without the route
    // transaction it goes with.
    EXPECT_TRUE(DataExists("Work/StopTransaction_1234.xml"));

    // The same call succeeds once the fault is gone, so a failed attempt leaves nothing behind
    // that blocks a retry.
    EXPECT_TRUE(
        frame->SaveRouteTransaction("1", "1234", "07:30", 12345.7, "", 0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(DataExists("Export/RouteTransaction_1234.xml"));
}
