// A stop and the end of its route, run again and again with one file step
// failing or the program stopping right after it. Whatever happens, every
// transaction that was reported as saved must be found whole after a
// restart, and the moves run again must bring it to Export.
#include "StopTransactionFixture.h"

#include "data/ListFile.h"
#include "foundation/Config.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "transactions/DeliveryTransactionMgr.h"
#include "transactions/RouteTransactionMgr.h"
#include "transactions/StopTransactionMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kRoute[] = "5001";
const char kStop[] = "12";

// What the run reported as saved.
struct Saved {
    bool arrival = false;
    bool deliveryLine = false;
    bool departure = false;
    bool routeEnd = false;
};

// The program's lists, as the document holds them for one run.
struct Program {
    Program()
    {
        config.SetAutoSyncStop('Y');
        stops.SetRoot("");
        stops.SetConfig(&config);
        deliveries.SetRoot("");
        routes.SetRoot("");
        stop.SetStopID(kStop);
        stop.SetRouteID(5001);
    }

    CConfig config;
    CStopTransactionMgr stops;
    CDeliveryTransactionMgr deliveries;
    CRouteTransactionMgr routes;
    CStop stop;
};

bool RecordStop(Program& program, const char* kind)
{
    program.stops.Load(kRoute, 12);
    return program.stops.AddTransaction(kind, kRoute, kStop, "10:05", "7", "10:45", "38", "", "", -1, "", "", "", "",
                                        "", "", "", "", "", "", "", "", "", &program.stop, nullptr);
}

bool RecordDeliveryLine(Program& program)
{
    program.deliveries.Load(kRoute, kStop);
    program.deliveries.SetLine("L1", "DN1", "F", "5", "2");
    return program.deliveries.Save(kRoute, kStop);
}

bool RecordRouteEnd(Program& program)
{
    program.routes.Load(kRoute);
    CRouteTransaction given;
    given.SetID("2");
    given.SetRouteID(kRoute);
    given.SetEndTime("17:30");
    given.SetEndMileage(12345);
    program.routes.Replace("2", kRoute, program.routes.AddOrUpdate(given));
    return program.routes.Save(kRoute);
}

void MoveRouteFiles(Program& program)
{
    program.stops.MoveStopFilesToExport(nullptr, kRoute);
    program.stops.MoveKeyedFilesToExport(kRoute, 3, "20260203");
}

// Arrival, a delivery line, departure with the stop's move, and the route
// end with the route's moves. A crash ends the run where it happens.
void RunRouteDay(Saved& saved)
{
    Program program;
    try {
        saved.arrival = RecordStop(program, "3");
        saved.deliveryLine = RecordDeliveryLine(program);
        saved.departure = RecordStop(program, "4");
        saved.routeEnd = RecordRouteEnd(program);
        MoveRouteFiles(program);
    } catch (const SimulatedCrash&) {
    }
}

}  // namespace

class CrashTest : public StopTransactionFixture {
protected:
    void ClearDataFolder()
    {
        std::filesystem::remove_all(Host("KELXmlV2"));
        for (const char* folder : {"Work", "Export", "Log"})
            std::filesystem::create_directories(Host(std::string("KELXmlV2/") + folder));
    }

    // Every file of Work and Export parses; the safe write's hidden
    // temporary files are no files of the folder.
    void ExpectNoTornFile(const std::string& trace)
    {
        for (const char* folder : {"Work", "Export"}) {
            for (const std::string& name : DeviceFile::List(std::string("\\KELXmlV2\\") + folder + "\\", "*.*")) {
                const std::string text = ReadXmlFile(std::string("\\KELXmlV2\\") + folder + "\\" + name);
                EXPECT_FALSE(text.empty()) << trace << ": " << folder << "/" << name << " is empty";
                EXPECT_FALSE(ParseXml(text).IsNull()) << trace << ": " << folder << "/" << name << " is torn";
            }
        }
    }

    // After a restart: the lists, loading afresh, find every saved record.
    void ExpectSavedFound(const Saved& saved, const std::string& trace)
    {
        Program program;
        ASSERT_NE(program.stops.Load(kRoute, 12), load_result::kFailed) << trace;
        const CStopTransaction* arrival = program.stops.Find("3", kRoute, kStop, "", "", "", "");
        const CStopTransaction* departure = program.stops.Find("4", kRoute, kStop, "", "", "", "");
        if (saved.arrival) {
            ASSERT_NE(arrival, nullptr) << trace;
            EXPECT_EQ(arrival->GetArrivalTime(), "10:05") << trace;
        }
        if (saved.departure) {
            ASSERT_NE(departure, nullptr) << trace;
            EXPECT_EQ(departure->GetVisitMinutes(), "38") << trace;
        }
        ASSERT_NE(program.deliveries.Load(kRoute, kStop), load_result::kFailed) << trace;
        if (saved.deliveryLine) {
            const CDeliveryTransaction* line = program.deliveries.Find("L1", "DN1");
            ASSERT_NE(line, nullptr) << trace;
            EXPECT_EQ(line->GetDQ(), "5") << trace;
        }
        ASSERT_NE(program.routes.Load(kRoute), load_result::kFailed) << trace;
        if (saved.routeEnd) {
            const CRouteTransaction* end = program.routes.Find("2", kRoute);
            ASSERT_NE(end, nullptr) << trace;
            EXPECT_EQ(end->GetEndMileage(), 12345) << trace;
        }
    }

    // The moves of the stop and the route, run again after the restart,
    // leave every saved file in Export and none of them in Work.
    void ExpectMovesFinish(const Saved& saved, const std::string& trace)
    {
        Program program;
        program.stops.MoveStopFilesToExport(&program.stop, kRoute);
        MoveRouteFiles(program);
        const struct {
            bool saved;
            const char* name;
        } files[] = {
            {saved.arrival || saved.departure, "StopTransaction_12_5001.xml"},
            {saved.deliveryLine, "DeliveryTransaction_12_5001.xml"},
            {saved.routeEnd, "RouteTransaction_5001.xml"},
        };
        for (const auto& file : files) {
            if (!file.saved)
                continue;
            EXPECT_TRUE(Has(std::string("Export/") + file.name)) << trace << ": " << file.name;
            EXPECT_FALSE(Has(std::string("Work/") + file.name)) << trace << ": " << file.name;
        }
        ExpectSavedFound(saved, trace + " after the moves");
    }
};

TEST_F(CrashTest, EverySavedTransactionSurvivesAFailureOrACrashAtAnyFileStep)
{
    ClearDataFolder();
    FaultInjection::Reset();
    Saved clean;
    RunRouteDay(clean);
    const int operations = FaultInjection::OperationCount();
    ASSERT_TRUE(clean.arrival && clean.deliveryLine && clean.departure && clean.routeEnd);
    ASSERT_GT(operations, 20);
    EXPECT_TRUE(In("Work").empty());
    ExpectSavedFound(clean, "without faults");

    for (int n = 1; n <= operations; ++n) {
        for (const bool crash : {false, true}) {
            const std::string trace = (crash ? "crash after step " : "failure of step ") + std::to_string(n);
            ClearDataFolder();
            if (crash)
                FaultInjection::CrashAfterOperation(n);
            else
                FaultInjection::FailOperation(n);
            Saved saved;
            RunRouteDay(saved);
            FaultInjection::Reset();

            ExpectNoTornFile(trace);
            ExpectSavedFound(saved, trace);
            ExpectMovesFinish(saved, trace);
            if (HasFailure())
                return;
        }
    }
}
