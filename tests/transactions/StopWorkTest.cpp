// The driver's work at a stop as core steps, without a screen: arrival
// (with the undoing of an undeliverable marking), departure, undeliverable
// marking and settlement, each crashed at every file step and run again
// after a restart.
#include "transactions/RouteDayRecordsFixture.h"

#include "transactions/Invoice.h"
#include "transactions/Settlement.h"
#include "transactions/StopWork.h"
#include "transactions/UndeliveredAmounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kOpenStop = 1;         // stop 82
constexpr int kUndeliveredStop = 2;  // stop 83
constexpr int kInvoiceStop = 4;      // stop 85

std::string Invoice(const std::string& number, const std::string& cod, const std::string& pam,
                    const std::string& tpl, const std::string& tma, const std::string& und)
{
    return "<Invoice ID=\"" + number + "\" DAT=\"20240107\" TYPE=\"1\" COD=\"" + cod + "\" PAM=\"" + pam +
           "\" TPL=\"" + tpl + "\" TMA=\"" + tma + "\" PAY=\"" + pam + "\" COL=\"0.00\" UND=\"" + und +
           "\" STA=\"\" CHK=\"\"><INVS_ROWS></INVS_ROWS></Invoice>";
}

class StopWorkTest : public RouteDayRecordsFixture {
protected:
    // Stop 83 as the undeliverable marking left it: stamped, with reason R1,
    // its two invoices marked in Export, its records there too, and the
    // record of what the marking applied to the route's totals.
    void MarkStop83Undeliverable()
    {
        PutFile("KELXmlV2/StopData_83_503.xml",
                "<StopData><StopD ID=\"83\" AT=\"08:40\" DT=\"08:40\" TM=\"40\" VM=\"0\" UND=\"R1\">"
                "<Invs><Inv InvNr=\"9001\" /><Inv InvNr=\"9002\" /></Invs></StopD></StopData>");
        for (const std::string folder : {"KELXmlV2/", "KELXmlV2/Export/"}) {
            const std::string und = folder == "KELXmlV2/" ? "" : "R1";
            PutFile(folder + "Inv_9001_503.xml", Invoice("9001", "N", "40.00", "1.00", "2.00", und));
            PutFile(folder + "Inv_9002_503.xml", Invoice("9002", "Y", "30.00", "0.00", "0.00", und));
        }
        PutFile("KELXmlV2/Export/StopTransaction_83_503.xml",
                "<Transactions><Transaction  ID=\"5\" StopID=\"83\" ArrivalTime=\"08:40\" ReasonCode=\"R1\" />"
                "</Transactions>");
        CUndeliveredAmounts::Write("", "83", "503", {{"9001", false, 40.0, 1.0, 2.0}, {"9002", true, 30.0, 0.0, 0.0}});
    }
    StepResult Arrive(int index)
    {
        RouteDay day = Day();
        return ArriveAtStop(day, LoadedStop(index));
    }
    // Route 503's eight settlement totals as its saved file holds them.
    std::vector<double> SavedTotals()
    {
        const RouteHeaderSet saved = CRouteHeaderMgr::ReadRouteFiles("");
        const RouteTotals& t = saved.entries.at(0)->GetTotals();
        return {t.totalUndelivered.charge, t.payThisAmount.charge, t.minusAdjustments.charge,
                t.plusAdjustments.charge,  t.totalUndelivered.cod,   t.payThisAmount.cod,
                t.minusAdjustments.cod,    t.plusAdjustments.cod};
    }
};

TEST_F(StopWorkTest, ArrivalRecordsTheTimeAndTheTravelMinutesInWork)
{
    ASSERT_TRUE(Arrive(kOpenStop));
    const std::string records = Data("Work/StopTransaction_82_503.xml");
    EXPECT_TRUE(Has(records, "ID=\"3\"")) << records;
    EXPECT_TRUE(Has(records, "ArrivalTime=\"09:15\"")) << records;
    EXPECT_TRUE(Has(records, "TravelMinutes=\"75\"")) << records;  // since the route's 08:00 start
    EXPECT_TRUE(Has(Data("StopData_82_503.xml"), "AT=\"09:15\""));
    EXPECT_EQ(Arrive(kOpenStop).outcome, StepResult::Outcome::Refused) << "arrived already: nothing changes";
}

// "00:00" means "not arrived" to every reader: an arrival in the first
// minute after midnight is stamped a minute on, and stays an arrival.
TEST_F(StopWorkTest, AnArrivalJustAfterMidnightCountsAsArrived)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(0, 0, 40)));
    ASSERT_TRUE(Arrive(kOpenStop));
    EXPECT_TRUE(Has(Data("Work/StopTransaction_82_503.xml"), "ArrivalTime=\"00:01\""));
    EXPECT_TRUE(Has(Data("StopData_82_503.xml"), "AT=\"00:01\""));
    EXPECT_EQ(Arrive(kOpenStop).outcome, StepResult::Outcome::Refused) << "arrived already: nothing changes";
}

TEST_F(StopWorkTest, ArrivalAtAnUndeliverableStopGivesBackWhatTheMarkingApplied)
{
    WriteConfig('Y', 'N', 0);
    MarkStop83Undeliverable();
    ASSERT_TRUE(Arrive(kUndeliveredStop));
    EXPECT_EQ(SavedTotals(), (std::vector<double>{0, 99, 5, 2, 0, 50, 4, 2}));
    EXPECT_FALSE(InData("UndelAmounts_83_503.xml"));
    EXPECT_FALSE(InData("Export/StopTransaction_83_503.xml"));
    const std::string records = Data("Work/StopTransaction_83_503.xml");
    EXPECT_TRUE(Has(records, "ID=\"3\"") && !Has(records, "ID=\"5\"")) << records;
    EXPECT_TRUE(Has(Data("Work/Inv_9001_503.xml"), "UND=\"\""));
    EXPECT_FALSE(InData("Export/Inv_9001_503.xml"));
}

// A crash at any file step of the arrival leaves every file of the stop
// whole in Work or in Export, the stop's records and its marked invoices
// included.
TEST_F(StopWorkTest, ACrashAtAnyStepOfTheArrivalLosesNoFile)
{
    WriteConfig('Y', 'N', 0);
    const std::vector<std::string> moved{"GarmentFlags_83_503.xml", "InventoryTransaction_83_503.xml",
                                         "DeliveryStop_83_503.bmp"};
    MarkStop83Undeliverable();
    for (const auto& name : moved)
        PutFile("KELXmlV2/Export/" + name, "<x>" + name + "</x>");
    SnapshotData();
    const int steps = CrashAfter(0, [&] { Arrive(kUndeliveredStop); });
    ASSERT_GT(steps, 10);
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, [&] { Arrive(kUndeliveredStop); });
        for (const auto& name : moved)
            EXPECT_EQ(Newest(name), "<x>" + name + "</x>") << name;
        EXPECT_TRUE(Has(Newest("StopTransaction_83_503.xml"), "</Transactions>"));
        for (const char* name : {"Inv_9001_503.xml", "Inv_9002_503.xml"})
            EXPECT_TRUE(Has(Newest(name), "</Invoice>")) << name;
    }
}

// A crash at any step of the arrival, then the arrival again after the
// restart (twice): the route's saved totals are given back once.
TEST_F(StopWorkTest, ACrashDuringTheUndoGivesTheAmountsBackOnce)
{
    WriteConfig('Y', 'N', 0);
    MarkStop83Undeliverable();
    SnapshotData();
    const int steps = CrashAfter(0, [&] { Arrive(kUndeliveredStop); });
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, [&] { Arrive(kUndeliveredStop); });
        for (int again = 0; again < 2; ++again) {
            Restart();
            Arrive(kUndeliveredStop);
        }
        EXPECT_EQ(SavedTotals(), (std::vector<double>{0, 99, 5, 2, 0, 50, 4, 2}));
        EXPECT_FALSE(InData("UndelAmounts_83_503.xml"));
    }
}

TEST_F(StopWorkTest, DepartureRecordsTheVisitThenTheStopAndCountsTheStopOnce)
{
    WriteConfig('N', 'Y', 15);
    StopAt(kOpenStop).SetArrivalTime("10:50");
    SetClock(11, 5);
    RouteDay day = Day();
    Departure departure;
    ASSERT_TRUE(DepartStop(day, StopAt(kOpenStop), kOpenStop, &departure));

    EXPECT_EQ(departure.time, "11:05");
    EXPECT_TRUE(Has(Data("Export/StopTransaction_82_503.xml"), "VisitMinutes=\"15\""));
    EXPECT_TRUE(Has(Data("StopData_82_503.xml"), "DT=\"11:05\""));
    EXPECT_TRUE(Has(Data("Route_503.xml"), "SettledStops=\"3\"")) << "stops of status 1 are counted";
    EXPECT_TRUE(R().syncDue);
    EXPECT_EQ(R().previousStop, kOpenStop);

    SetClock(11, 30);
    ASSERT_TRUE(DepartStop(day, StopAt(kOpenStop), kOpenStop, &departure));
    EXPECT_TRUE(departure.time.empty()) << "departed already: no new time";
    EXPECT_EQ(R().routes.GetAt(0)->GetSettledStops(), 3u);
}

TEST_F(StopWorkTest, DepartureRemovesTheSoilCountsTicketCopiesOfThatStopOnly)
{
    WriteConfig('N', 'Y', 15);
    StopAt(kOpenStop).SetArrivalTime("10:50");
    StopAt(kOpenStop).AddSoilTicketID("ST82");
    PutFile("KELXmlV2/Work/SoilTicket_ST82_503.xml", "<SoilTicket />");
    PutFile("KELXmlV2/Work/SoilTicket_ST85_503.xml", "<SoilTicket />");
    RouteDay day = Day();
    ASSERT_TRUE(DepartStop(day, StopAt(kOpenStop), kOpenStop));

    EXPECT_FALSE(InData("Work/SoilTicket_ST82_503.xml"));
    EXPECT_TRUE(InData("Work/SoilTicket_ST85_503.xml")) << "another stop's count is still worked";
}

TEST_F(StopWorkTest, ADepartureWhoseRecordIsNotWrittenLeavesTheStopAsItWas)
{
    StopAt(kOpenStop).SetArrivalTime("10:50");
    SetClock(11, 5);
    RouteDay day = Day();
    FaultInjection::FailOperation(1);
    const StepResult departed = DepartStop(day, StopAt(kOpenStop), kOpenStop);
    FaultInjection::Reset();

    EXPECT_FALSE(departed.Took());
    EXPECT_NE(departed.reason.find("Stop record not written: cannot create a temporary file"), std::string::npos)
        << departed.reason;
    EXPECT_EQ(StopAt(kOpenStop).GetDepartureTime(), "00:00");
    EXPECT_EQ(StopAt(kOpenStop).GetStatus(), 0);
    EXPECT_FALSE(InData("StopData_82_503.xml"));
}

// A crash at any file step of the departure never leaves a stop that reads
// departed without its departure record, in Work or in Export.
TEST_F(StopWorkTest, ACrashDuringTheDepartureNeverLeavesItUnrecorded)
{
    WriteConfig('N', 'Y', 15);
    SetClock(11, 5);
    SnapshotData();
    auto depart = [&] {
        StopAt(kOpenStop).SetArrivalTime("10:50");
        RouteDay day = Day();
        DepartStop(day, StopAt(kOpenStop), kOpenStop);
    };
    auto departed = [&] {
        return Has(Data("StopData_82_503.xml"), "DT=\"11:05\"") || Has(Data("Stop_503.xml"), "DT=\"11:05\"");
    };
    const int steps = CrashAfter(0, depart);
    ASSERT_TRUE(departed());
    ASSERT_GT(steps, 2);
    for (int n = 1; n <= steps; ++n) {
        RestoreData();
        Restart();
        CrashAfter(n, depart);
        const bool recorded = Has(Newest("StopTransaction_82_503.xml"), "DepartureTime=\"11:05\"");
        EXPECT_TRUE(recorded || !departed()) << "crash after step " << n;
    }
}

class UndeliverableWorkTest : public StopWorkTest {
protected:
    void SetUp() override
    {
        StopWorkTest::SetUp();
        WriteConfig('Y', 'Y', 0);
        PutFile("KELXmlV2/StopData_85_503.xml", "<StopData><StopD ID=\"85\" AT=\"00:00\" DT=\"00:00\" UND=\"\">"
                                                "<Invs><Inv InvNr=\"9001\" /><Inv InvNr=\"9002\" /></Invs>"
                                                "</StopD></StopData>");
        PutFile("KELXmlV2/Inv_9001_503.xml", Invoice("9001", "N", "40.00", "1.00", "2.00", ""));
        PutFile("KELXmlV2/Inv_9002_503.xml", Invoice("9002", "Y", "30.00", "0.50", "0.25", ""));
        // An earlier arrival that the marking replaces.
        PutFile("KELXmlV2/Work/StopTransaction_85_503.xml",
                "<Transactions><Transaction  ID=\"3\" StopID=\"85\" ArrivalTime=\"09:00\" /></Transactions>");
    }
    StepResult Mark(const std::string& reason = "R1")
    {
        RouteDay day = Day();
        return MarkStopUndeliverable(day, LoadedStop(kInvoiceStop), kInvoiceStop, {reason, "Closed", ""});
    }
    bool Marked() const { return Has(Data("StopData_85_503.xml"), "UND=\"R1\""); }
    bool Recorded() const { return Has(Newest("StopTransaction_85_503.xml"), "ReasonCode=\"R1\""); }
};

TEST_F(UndeliverableWorkTest, MarkingRecordsTheStopMovesItsFilesAndAdjustsTheTotalsPerInvoice)
{
    ASSERT_TRUE(Mark());
    const std::string records = Data("Export/StopTransaction_85_503.xml");
    EXPECT_TRUE(Has(records, "ID=\"5\"") && !Has(records, "ID=\"3\"")) << records;
    EXPECT_FALSE(InData("Work/StopTransaction_85_503.xml"));
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(Has(Data("Stop_503.xml"), "Status=\"2\""));
    // Charge: undelivered 40 + 40, pay 60 - 40 + 2 - 1; COD: 30 + 30, 20 - 30 + 0.25 - 0.5.
    EXPECT_EQ(SavedTotals(), (std::vector<double>{80, 21, 1, 0, 60, -10.25, 3.75, 1.5}));
    EXPECT_EQ(CUndeliveredAmounts::Read("", "85", "503").size(), 2u);
    EXPECT_TRUE(R().syncDue);
    EXPECT_EQ(R().previousStop, kInvoiceStop);

    const std::vector<double> once = SavedTotals();
    ASSERT_TRUE(Mark("R4"));
    EXPECT_EQ(SavedTotals(), once) << "marked again: the invoices and totals stay";
}

// A crash at any file step of the marking, then the program started again
// and the stop marked again when it does not read undelivered: the stop has
// its record, and the route's totals are those of one marking.
TEST_F(UndeliverableWorkTest, ACrashDuringTheMarkingIsFinishedOnceAfterTheRestart)
{
    SnapshotData();
    const int steps = CrashAfter(0, [&] { Mark(); });
    ASSERT_TRUE(Marked() && Recorded());
    const std::vector<double> once = SavedTotals();
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, [&] { Mark(); });
        Restart();
        if (!Marked()) {
            EXPECT_TRUE(Mark());
        }
        EXPECT_TRUE(Marked() && Recorded());
        EXPECT_EQ(SavedTotals(), once);
        EXPECT_TRUE(Has(Newest("Inv_9001_503.xml") + Data("Inv_9001_503.xml"), "UND=\"R1\""));
    }
}

class SettlementWorkTest : public StopWorkTest {
protected:
    void SetUp() override
    {
        StopWorkTest::SetUp();
        WriteConfig('Y', 'N', 0);
        PutFile("KELXmlV2/StopData_85_503.xml", "<StopData><StopD ID=\"85\" AT=\"09:00\" DT=\"00:00\" TCC=\"1.50\">"
                                                "<Invs><Inv InvNr=\"4711\" /><Inv InvNr=\"4712\" /></Invs>"
                                                "</StopD></StopData>");
        PutFile("KELXmlV2/Inv_4711_503.xml", Invoice("4711", "Y", "12.34", "0.00", "0.00", ""));
        Restart();
    }
    StepResult Settle(bool* allSettled = nullptr, double amount = 12.344)
    {
        CInvoice invoice;
        invoice.SetFolder("");
        EXPECT_TRUE(invoice.Load(4711, "503"));
        RouteDay day = Day();
        return SettleInvoice(day, LoadedStop(kInvoiceStop), invoice, {amount, "JS", "C-1"}, 2, allSettled);
    }
    bool InvoiceSettled() const { return Has(Newest("Inv_4711_503.xml"), "STA=\"Settled\""); }
};

TEST_F(SettlementWorkTest, SettlingCountsTheInvoiceIntoTheStopAndTheRoute)
{
    bool allSettled = true;
    ASSERT_TRUE(Settle(&allSettled));
    EXPECT_FALSE(allSettled) << "one of two invoices";
    EXPECT_TRUE(Has(Data("Work/Inv_4711_503.xml"), "COL=\"12.34\"")) << Data("Work/Inv_4711_503.xml");
    EXPECT_TRUE(InvoiceSettled());
    EXPECT_EQ(LoadedStop(kInvoiceStop).GetSettledInvoiceCount(), 1);
    EXPECT_TRUE(Has(Data("Route_503.xml"), "TotalCollectionsCOD=\"12.34\"")) << Data("Route_503.xml");
    EXPECT_FALSE(InData("SettleCount_85_503.xml"));
}

// An amount finer than cents is rounded, not cut, in the invoice, the stop
// and the route.
TEST_F(SettlementWorkTest, TheCollectedAmountIsStoredInCents)
{
    ASSERT_TRUE(Settle(nullptr, 12.3456));
    EXPECT_TRUE(Has(Data("Work/Inv_4711_503.xml"), "COL=\"12.35\"")) << Data("Work/Inv_4711_503.xml");
    EXPECT_DOUBLE_EQ(LoadedStop(kInvoiceStop).GetTotalCash(), 13.85);
    EXPECT_DOUBLE_EQ(R().route.GetTotalCollectionsCOD(), 12.35);
    EXPECT_TRUE(Has(Data("Route_503.xml"), "TotalCollectionsCOD=\"12.35\"")) << Data("Route_503.xml");
}

// A crash at any file step of a settlement, then the program started again
// and the route chosen: the invoice is either still open with nothing
// counted, or settled and counted exactly once.
TEST_F(SettlementWorkTest, ACrashDuringTheSettlementIsCountedOnceAfterTheRestart)
{
    SnapshotData();
    const int steps = CrashAfter(0, [&] { Settle(); });
    ASSERT_GT(steps, 5);
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, [&] { Settle(); });
        Restart();
        const bool settled = InvoiceSettled();
        CStop& stop = LoadedStop(kInvoiceStop);
        EXPECT_EQ(stop.GetSettledInvoiceCount(), settled ? 1 : 0);
        EXPECT_DOUBLE_EQ(stop.GetTotalCash(), settled ? 13.84 : 1.5);
        EXPECT_DOUBLE_EQ(CRouteHeaderMgr::ReadRouteFiles("").entries.at(0)->GetTotalCollectionsCOD(),
                         settled ? 12.34 : 0.0);
        EXPECT_FALSE(InData("SettleCount_85_503.xml"));
    }
}

}  // namespace
