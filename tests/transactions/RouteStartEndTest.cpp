// The route start and end as core steps: their write order, and a start or
// end cut off by a crash finished from its record at the next choice of the
// route or start-up, so that each record reaches the service once.
#include "transactions/RouteDayRecordsFixture.h"

#include "platform/FileResult.h"
#include "transactions/RouteStartEnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RouteStartEndTest : public RouteDayRecordsFixture {
protected:
    static constexpr const char* kRecord = "RouteTransaction_503.xml";

    void MakeRouteNew()
    {
        PutFile("KELXmlV2/Route_503.xml", RouteXml("00:00", "0", "0"));
        Restart();
    }
    // Every record of the kind in the folder's route-record file.
    int CountRecords(const std::string& folder, const std::string& kind) const
    {
        const std::string text = Data(folder + "/" + kRecord);
        const std::string element = "<Transaction  ID=\"" + kind + "\"";
        int count = 0;
        for (auto at = text.find(element); at != std::string::npos; at = text.find(element, at + 1))
            ++count;
        return count;
    }
    // What the service will get: the records waiting in Work or Export (the
    // upload takes Export; Work reaches Export with the next move).
    int Waiting(const std::string& kind) const { return CountRecords("Work", kind) + CountRecords("Export", kind); }
    std::string RouteFile() const { return Data("Route_503.xml"); }
    bool Started(const std::string& mileage = "612.0") const
    {
        return Has(RouteFile(), "StartTime=\"07:40\"") && Has(RouteFile(), "StartMileage=\"" + mileage + "\"");
    }
    bool Ended(const std::string& mileage = "748.0") const
    {
        return Has(RouteFile(), "EndTime=\"17:05\"") && Has(RouteFile(), "EndMileage=\"" + mileage + "\"");
    }
    // The upload of everything in Export, as a data exchange does it.
    void Upload() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(Host("KELXmlV2/Export")))
            std::filesystem::remove(entry.path());
    }
};

TEST_F(RouteStartEndTest, TheStartWritesItsRecordThenTheRouteFile)
{
    MakeRouteNew();
    RouteDay day = Day();
    ASSERT_TRUE(StartRouteDay(day, "07:40", 612));

    EXPECT_EQ(Data(std::string("Export/") + kRecord),
              "<Transactions><Transaction  ID=\"1\" RouteID=\"503\" StartTime=\"07:40\" StartMileage=\"612\" />"
              "</Transactions>");
    EXPECT_FALSE(InData(std::string("Work/") + kRecord));
    EXPECT_TRUE(Started()) << RouteFile();
    EXPECT_EQ(R().routes.GetAt(0)->GetStartTime(), "07:40");
}

TEST_F(RouteStartEndTest, TheEndHandsEveryFileOfTheRouteToExportBeforeTheRouteFileSaysEnded)
{
    PutFile("KELXmlV2/Work/StopTransaction_85_503.xml", "<Transactions />");
    RouteDay day = Day();
    R().routes.GetAt(0)->SetVoucherAmount(12.5);
    ASSERT_TRUE(EndRouteDay(day, "17:05", 748));

    const std::string record = Data(std::string("Export/") + kRecord);
    EXPECT_TRUE(Has(record, "<Transaction  ID=\"2\" RouteID=\"503\" EndTime=\"17:05\" EndMileage=\"748\" "
                            "VoucherAmount=\"12.50\" SafetyRemarks=\"\" />"))
        << record;
    EXPECT_TRUE(InData("Export/StopTransaction_85_503.xml"));
    EXPECT_FALSE(InData("Work/StopTransaction_85_503.xml"));
    EXPECT_TRUE(Ended()) << RouteFile();
    EXPECT_DOUBLE_EQ(R().routes.GetAt(0)->GetEndMileage(), 748);
}

// A departure cut off after its record but before the ticket copies went:
// the route end removes them instead of handing them to Export, which no
// upload would ever empty.
// The stop's tickets are known from its loaded data, or, for a stop not
// looked at since the program started, from its data file.
TEST_F(RouteStartEndTest, TheEndRemovesTheSoilTicketCopiesOfClosedStops)
{
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "its data loaded" : "its data on file only");
        Restart();
        CStop& stop = StopAt(0);
        stop.SetArrivalTime("08:10");
        stop.SetDepartureTime("08:30");
        stop.AddSoilTicketID("ST81");
        ASSERT_TRUE(stop.SaveStopData(stop.GetStopID(), "503"));
        if (!loaded)
            stop.DeleteSoilTicketIDs();
        PutFile("KELXmlV2/Work/SoilTicket_ST81_503.xml", "<SoilTicket />");
        RouteDay day = Day();
        ASSERT_TRUE(EndRouteDay(day, "17:05", 748));

        EXPECT_FALSE(InData("Work/SoilTicket_ST81_503.xml"));
        EXPECT_FALSE(InData("Export/SoilTicket_ST81_503.xml"));
        std::filesystem::remove(Host("KELXmlV2/Export/SoilTicket_ST81_503.xml"));
        PutFile("KELXmlV2/Route_503.xml", RouteXml("08:00", "500", "0"));
    }
}

TEST_F(RouteStartEndTest, AFailedWriteIsToldWithTheFileLayersReasonAndTheRouteStaysAsItWas)
{
    MakeRouteNew();
    RouteDay day = Day();
    FaultInjection::FailOperation(1);
    const StepResult started = StartRouteDay(day, "07:40", 612);
    FaultInjection::Reset();

    EXPECT_EQ(started.outcome, StepResult::Outcome::Failed);
    EXPECT_NE(started.reason.find("not kept: cannot create a temporary file"), std::string::npos) << started.reason;
    EXPECT_FALSE(InData(std::string("Work/") + kRecord));
    EXPECT_TRUE(Has(RouteFile(), "StartTime=\"00:00\"")) << RouteFile();
}

// A full disk at each write of the start in turn: before the record the
// start failed and nothing waits; after it the start is on record though
// not done; either way OK pressed again on the same screen starts the route
// once, with the mileage as typed.
TEST_F(RouteStartEndTest, AStartRefusedAWriteIsDoneOnceByTheNextTry)
{
    MakeRouteNew();
    SnapshotData();
    for (int write = 1;; ++write) {
        SCOPED_TRACE("the disk full at write " + std::to_string(write));
        RestoreData();
        Restart();
        RouteDay day = Day();
        FaultInjection::FillDiskAtWrite(write);
        const StepResult started = StartRouteDay(day, "07:40", 612.4);
        const bool refused = !FaultInjection::RefusedWrites().empty();
        FaultInjection::Reset();
        if (!refused) {
            EXPECT_TRUE(started.Succeeded());
            break;
        }
        EXPECT_FALSE(started.Succeeded());
        EXPECT_EQ(started.Took(), Waiting("1") == 1);
        EXPECT_FALSE(started.failure.ok);
        EXPECT_FALSE(Started("612.4")) << RouteFile();
        ASSERT_TRUE(StartRouteDay(day, "07:40", 612.4));
        EXPECT_TRUE(Started("612.4")) << RouteFile();
        EXPECT_EQ(Waiting("1"), 1);
        EXPECT_FALSE(InData("RouteMileage_503.xml"));
    }
}

TEST_F(RouteStartEndTest, AStepWithoutARouteIsRefused)
{
    RouteDay day = Day();
    day.entry = nullptr;
    for (const StepResult& result : {StartRouteDay(day, "07:40", 612), EndRouteDay(day, "17:05", 748)})
        EXPECT_EQ(result.outcome, StepResult::Outcome::Refused);
    EXPECT_FALSE(InData(std::string("Work/") + kRecord));
    EXPECT_FALSE(InData(std::string("Export/") + kRecord));
}

// A crash at any file step of the start, then the program again: the start
// record is either nowhere and the route not started (the driver starts it
// again), or waiting once and the route started with the record's time and
// the mileage as typed (the record has whole kilometres), so the driver
// cannot start it a second time.
TEST_F(RouteStartEndTest, ACrashAtAnyStepOfTheStartLeavesOneStartRecordAfterTheRestart)
{
    MakeRouteNew();
    SnapshotData();
    auto start = [&] {
        RouteDay day = Day();
        StartRouteDay(day, "07:40", 612.4);
    };
    const int steps = CrashAfter(0, start);
    ASSERT_GT(steps, 4);
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, start);
        SetClock(10, 30);
        Restart();
        EXPECT_FALSE(InData(std::string("Work/") + kRecord));
        if (Has(RouteFile(), "StartTime=\"07:40\"")) {
            EXPECT_TRUE(Started("612.4")) << RouteFile();
            EXPECT_EQ(Waiting("1"), 1);
            EXPECT_FALSE(InData("RouteMileage_503.xml"));
        } else {
            EXPECT_EQ(Waiting("1"), 0);
            EXPECT_TRUE(Has(RouteFile(), "StartTime=\"00:00\"")) << RouteFile();
        }
        // Uploaded, and the program once more: nothing is started again.
        Upload();
        Restart();
        EXPECT_EQ(Waiting("1"), 0);
        EXPECT_FALSE(Started("612.4") && R().routes.GetAt(0)->GetStartTime() != "07:40");
    }
}

// The same for the end: the end record waits once, the route's files all
// reached Export, and the route says ended with the record's time and the
// mileage as typed (never with the time of the restart).
TEST_F(RouteStartEndTest, ACrashAtAnyStepOfTheEndLeavesOneEndRecordAfterTheRestart)
{
    PutFile("KELXmlV2/Work/StopTransaction_85_503.xml", "<Transactions />");
    SnapshotData();
    auto end = [&] {
        SetClock(17, 5);
        RouteDay day = Day();
        EndRouteDay(day, "17:05", 748.4);
    };
    const int steps = CrashAfter(0, end);
    ASSERT_GT(steps, 4);
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, end);
        SetClock(18, 0);
        Restart();
        EXPECT_FALSE(InData(std::string("Work/") + kRecord));
        if (Has(RouteFile(), "EndTime=\"17:05\"")) {
            EXPECT_TRUE(Ended("748.4")) << RouteFile();
            EXPECT_FALSE(InData("RouteMileage_503.xml"));
            EXPECT_EQ(Waiting("2"), 1);
            EXPECT_FALSE(InData("Work/StopTransaction_85_503.xml"));
            EXPECT_TRUE(Has(Newest(kRecord), "EndTime=\"17:05\"")) << Newest(kRecord);
        } else {
            EXPECT_EQ(Waiting("2"), 0);
            EXPECT_FALSE(Has(RouteFile(), "EndMileage=\"748")) << RouteFile();
        }
    }
}

TEST_F(RouteStartEndTest, AtStartUpARouteEndCutOffIsFinishedWithoutChoosingTheRoute)
{
    PutFile(std::string("KELXmlV2/Export/") + kRecord,
            "<Transactions><Transaction  ID=\"1\" RouteID=\"503\" StartTime=\"08:00\" StartMileage=\"500\" />"
            "<Transaction  ID=\"2\" RouteID=\"503\" EndTime=\"17:05\" EndMileage=\"748\" VoucherAmount=\"0.00\" "
            "SafetyRemarks=\"\" /></Transactions>");
    const std::string record = Data(std::string("Export/") + kRecord);

    EXPECT_EQ(FinishCutOffRouteDays(""), 1);

    EXPECT_TRUE(Ended()) << RouteFile();
    EXPECT_EQ(Data(std::string("Export/") + kRecord), record) << "the record is not written again";
    EXPECT_EQ(FinishCutOffRouteDays(""), 0) << "a finished route is left alone";
}

// A route end finished from its record takes the mileage as typed from the
// note of that end; a note of another step or of another mileage (left by an
// earlier try) is not taken.
TEST_F(RouteStartEndTest, AnEndFinishedFromItsRecordTakesTheTypedMileageOfItsOwnNoteOnly)
{
    struct Case {
        const char* note;
        const char* routeSays;
    };
    for (const Case& c : {Case{"", "748.0"}, Case{"<RouteMileage Kind=\"2\" Mileage=\"748.4\"/>", "748.4"},
                          Case{"<RouteMileage Kind=\"1\" Mileage=\"748.4\"/>", "748.0"},
                          Case{"<RouteMileage Kind=\"2\" Mileage=\"802.6\"/>", "748.0"},
                          Case{"<RouteMileage Kind=\"2\" Mileage=", "748.0"}}) {
        SCOPED_TRACE(c.note);
        PutFile("KELXmlV2/Route_503.xml", RouteXml("08:00", "500", "0"));
        std::filesystem::remove(Host("KELXmlV2/RouteMileage_503.xml"));
        if (*c.note)
            PutFile("KELXmlV2/RouteMileage_503.xml", c.note);
        PutFile(std::string("KELXmlV2/Export/") + kRecord,
                "<Transactions><Transaction  ID=\"2\" RouteID=\"503\" EndTime=\"17:05\" EndMileage=\"748\" "
                "VoucherAmount=\"0.00\" SafetyRemarks=\"\" /></Transactions>");
        EXPECT_EQ(FinishCutOffRouteDays(""), 1);
        EXPECT_TRUE(Ended(c.routeSays)) << RouteFile();
        EXPECT_FALSE(InData("RouteMileage_503.xml"));
    }
}

TEST_F(RouteStartEndTest, ARouteStartedAndEndedAsItsRecordsSayIsLeftAlone)
{
    PutFile(std::string("KELXmlV2/Export/") + kRecord,
            "<Transactions><Transaction  ID=\"1\" RouteID=\"503\" StartTime=\"06:00\" StartMileage=\"400\" />"
            "</Transactions>");
    const std::string route = RouteFile();
    Restart();
    EXPECT_EQ(RouteFile(), route) << "started already: the route keeps its own start";
    EXPECT_EQ(FinishCutOffRouteDays(""), 0);
}

}  // namespace
