#pragma once
// A device root with one route day (route 503 of six stops, started at
// 08:00 with mileage 500) and the records the driver's steps work on, as
// the program holds them. Restart() throws the records away and reads them
// again from the files, as a program started after a crash would.
#include "foundation/AppContext.h"
#include "foundation/Config.h"
#include "route/CurrentRoute.h"
#include "route/RouteHeaderMgr.h"
#include "support/DeviceRootFixture.h"
#include "transactions/InvoiceMgr.h"
#include "transactions/RouteDay.h"
#include "transactions/RouteStartEnd.h"
#include "transactions/RouteTransactionMgr.h"
#include "transactions/StopTransactionMgr.h"

#include <QDateTime>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

class RouteDayRecordsFixture : public DeviceRootFixture {
protected:
    // What the program keeps of the route day between its steps.
    struct Records {
        CConfig config;
        CRouteHeaderMgr routes;
        CCurrentRoute route;
        CStopTransactionMgr stopTransactions;
        CRouteTransactionMgr routeTransactions;
        CInvoiceMgr invoices;
        int previousStop = -1;
        std::atomic<bool> syncDue{false};
    };

    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        AppContext::SetStorageName("");
        for (const char* folder : {"Work", "Export", "Done", "Log"})
            std::filesystem::create_directories(Host(std::string("KELXmlV2/") + folder));
        PutFile("KELXmlV2/Route_503.xml", RouteXml("08:00", "500", "0"));
        PutFile("KELXmlV2/Stop_503.xml", StopsXml());
        WriteConfig('N', 'N', 0);
        SetClock(9, 15);
        Restart();
    }

    static void SetClock(int hour, int minute) { Clock::SetFixed(QDateTime(QDate(2024, 1, 7), QTime(hour, minute))); }

    static std::string RouteXml(const std::string& start, const std::string& startMileage,
                                const std::string& endMileage)
    {
        return "<Route RouteID=\"503\" Date=\"20240107\" RouteNumber=\"3\" StartTime=\"" + start +
               "\" EndTime=\"\" StartMileage=\"" + startMileage + "\" EndMileage=\"" + endMileage +
               "\" RouteDescription=\"East &amp; harbour\" RouteManName=\"Jan Smit\" TruckCode=\"TR-3\" "
               "PrebilledAmountCharge=\"100\" PrebilledAmountCOD=\"50\" PlusAdjustmentsCharge=\"1\" "
               "PlusAdjustmentsCOD=\"2\" MinusAdjustmentsCharge=\"3\" MinusAdjustmentsCOD=\"4\" "
               "TotalUndeliveredCharge=\"40\" TotalUndeliveredCOD=\"30\" PayThisAmountCharge=\"60\" "
               "PayThisAmountCOD=\"20\" TotalCollectionsCharge=\"0\" TotalCollectionsCOD=\"0\" "
               "VoucherAmount=\"0\" TotalStops=\"6\" SettledStops=\"2\" SafetyRemarks=\"\"/>";
    }

    static std::string Stop(const std::string& id, int number, const std::string& name, int status)
    {
        const std::string n = std::to_string(number);
        return "<Stop ID=\"" + id + "\" StopNu=\"" + n + "\" CustID=\"80" + n + "\" CNr=\"480" + n + "\" CNa=\"" +
               name + "\" Status=\"" + std::to_string(status) +
               "\" GW=\"\" GL=\"\" AT=\"00:00\" DT=\"00:00\" TM=\"0\" VM=\"0\" />";
    }

    // Stop 81 departed, 82 open, 83 undelivered, 84 worked, 85 open, 86 departed.
    static std::string StopsXml()
    {
        return "<StopHeaderData RouteID=\"503\">" + Stop("81", 1, "First stop", 1) + Stop("82", 2, "Smith", 0) +
               Stop("83", 3, "Third", 2) + Stop("84", 4, "Fourth", 3) + Stop("85", 5, "Fifth", 0) +
               Stop("86", 6, "Sixth", 1) + "</StopHeaderData>";
    }

    void WriteConfig(char settlement, char autoSyncStop, int syncTimer, char autoSyncRoute = 'N')
    {
        PutFile("KELXmlV2/Config.xml", std::string("<Config FileVersion=\"25.31\" SettlementActive=\"") + settlement +
                                           "\" AutoSyncStop=\"" + autoSyncStop + "\" SyncTimer=\"" +
                                           std::to_string(syncTimer) + "\" AutoSyncRoute=\"" + autoSyncRoute +
                                           "\"/>");
        if (records_) {
            records_->config.SetDefaults();
            records_->config.Load();
        }
    }

    // A fresh program: the records read from the files, route 503 chosen
    // (which finishes what a crash cut off).
    void Restart()
    {
        records_ = std::make_unique<Records>();
        records_->config.SetDefaults();
        records_->config.Load();
        records_->stopTransactions.SetConfig(&records_->config);
        records_->routes.SetFolder("");
        records_->routes.Load();
        RouteDay day = Day();
        OpenRouteDay(day);
    }

    RouteDay Day()
    {
        Records& r = *records_;
        return RouteDay{"", r.config, r.route, r.routes.GetAt(0), r.stopTransactions, r.routeTransactions,
                        r.invoices, r.previousStop, r.syncDue};
    }
    Records& R() { return *records_; }
    CStop& StopAt(int index) { return *records_->route.GetStopAt(index); }
    // The stop as the stop list hands it on: its own data file read.
    CStop& LoadedStop(int index)
    {
        CStop& stop = StopAt(index);
        stop.SetFolder("");
        stop.LoadStopData(stop.GetStopID(), "503", 3, "20240107");
        return stop;
    }

    std::string Data(const std::string& name) const { return FileBytes("KELXmlV2/" + name); }
    bool InData(const std::string& name) const { return HostExists("KELXmlV2/" + name); }
    // The file from Work, else from Export, as the loaders read it.
    std::string Newest(const std::string& name) const
    {
        return InData("Work/" + name) ? Data("Work/" + name) : Data("Export/" + name);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Runs the step with a crash after file step n (0: no crash); the number
    // of file steps it made.
    template <class Step>
    static int CrashAfter(int n, Step&& step)
    {
        FaultInjection::Reset();
        if (n > 0)
            FaultInjection::CrashAfterOperation(n);
        try {
            step();
        } catch (const SimulatedCrash&) {
        }
        const int steps = FaultInjection::OperationCount();
        FaultInjection::Reset();
        return steps;
    }

private:
    std::unique_ptr<Records> records_;
};
