// A step of the route day that takes a stop's or the route's files back from
// Export after an upload that the service acknowledged could not file them
// (the storage turned read-only right after the acknowledgement): the step
// files them first, so that none of their records goes out again with the
// new ones; while they still cannot be filed the step does not take place,
// takes nothing back and the driver is told why. Through the program's own
// client and the test web service, which keeps every upload.
#include "app/RouteDayFixture.h"
#include "app/SyncFixture.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/DocRouteDay.h"
#include "platform/FaultInjection.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/RouteStartEnd.h"
#include "transactions/StopWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr int kUndeliveredStop = 2;  // stop 19 of route 1234

// A step that reads or brings back files an upload sent, and the records
// that tell the uploads apart.
struct Path {
    const char* name;
    // What the first upload carries from Export.
    std::function<bool(CTMateDoc&)> before;
    std::vector<const char*> sentFirst;
    // The step, which leaves its records in Export for the next upload.
    std::function<StepResult(CTMateDoc&)> step;
    const char* sentNext;
    const char* file;  // an Export file of the first upload that the step takes
};

class SentExportsTakeBackTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        SyncClientSetup::SetInstaller({});
        PutFile("KELXmlV2/Route_1234.xml", route_day_fixture::Fixture("route/Route_1234.xml"));
        PutFile("KELXmlV2/Stop_1234.xml", route_day_fixture::Fixture("route/Stop_1234.xml"));
        route_day_fixture::ChooseRoute1234(*doc);
    }

    // The driver's exchange, upload only. With `refuseFiling` the storage
    // turns read-only as soon as the acknowledgement is on record, and the
    // driver is told that the upload is not all filed.
    void Exchange(bool refuseFiling)
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgInternetImportExport", "msgDeviceConnect", DialogAnswer::Ok);
        for (const char* status : {"lblConnect", "msgConnected", "msgExportData", "msgExportOK"})
            dialogs.Expect("msgIntExport", status, DialogAnswer::TimeOut);
        if (refuseFiling) {
            dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
            FaultInjection::WatchSteps([this] {
                if (HostExists("KELXmlV2/Done/UploadAcknowledged.txt"))
                    FaultInjection::MakeReadOnlyAtChange(1);
            });
        }
        frame->OnDataExchange(doc.get(), true, false, true);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
    }

    // How often the text stands in the uploads the service kept.
    int TimesUploaded(const std::string& text) const
    {
        int times = 0;
        for (const std::string& upload : testPeer->Uploads()) {
            for (auto at = upload.find(text); at != std::string::npos; at = upload.find(text, at + 1))
                ++times;
        }
        return times;
    }

    std::vector<std::string> Folder(const std::string& name) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Host("KELXmlV2/" + name)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

StepResult MarkUndelivered(CTMateDoc& doc)
{
    RouteDay day = DocRouteDay(doc);
    UndeliverableMarking marking;
    marking.reasonCode = "02";
    return MarkStopUndeliverable(day, *doc.m_currentRoute.GetStopAt(kUndeliveredStop), kUndeliveredStop, marking);
}

// A contact call recorded at the stop.
StepResult RecordCall(CTMateDoc& doc, const char* callId)
{
    RouteDay day = DocRouteDay(doc);
    StopTransactionValues call;
    call.kind = "7";
    call.routeId = "1234";
    call.stopId = "19";
    call.callId = callId;
    return RecordStopTransaction(day, call);
}

// A call and a flagged garment at the stop, then the stop marked
// undeliverable: its files go to Export.
bool CallFlagAndMark(CTMateDoc& doc)
{
    if (!DeviceFile::Write("\\KELXmlV2\\Work\\GarmentFlags_19_5003_1234.xml",
                           "<GarmentFlags><Flag Barcode=\"0815\" Reason=\"3\"/></GarmentFlags>"))
        return false;
    return RecordCall(doc, "C-76") && MarkUndelivered(doc);
}

// Arrival at the stop marked undeliverable, then its departure, which puts
// its records into Export again.
StepResult ArriveAndDepart(CTMateDoc& doc)
{
    RouteDay day = DocRouteDay(doc);
    CStop& stop = *doc.m_currentRoute.GetStopAt(kUndeliveredStop);
    if (StepResult arrived = ArriveAtStop(day, stop); !arrived)
        return arrived;
    return DepartStop(day, stop, kUndeliveredStop);
}

// One more call while the stop's records lie in Export, then the stop is
// marked again, which moves its files.
StepResult CallAndMarkAgain(CTMateDoc& doc)
{
    if (StepResult recorded = RecordCall(doc, "C-77"); !recorded)
        return recorded;
    return MarkUndelivered(doc);
}

bool StartRoute(CTMateDoc& doc)
{
    RouteDay day = DocRouteDay(doc);
    return static_cast<bool>(StartRouteDay(day, "07:00", 45210));
}

StepResult EndRoute(CTMateDoc& doc)
{
    RouteDay day = DocRouteDay(doc);
    return EndRouteDay(day, "17:00", 45390, false);
}

const Path kPaths[] = {
    {"arrival at a stop marked undeliverable", CallFlagAndMark, {"CallID=\"C-76\"", "Barcode=\"0815\""},
     ArriveAndDepart, "DepartureTime=", "StopTransaction_19_1234.xml"},
    {"a record at a stop whose records lie in Export", CallFlagAndMark, {"CallID=\"C-76\"", "Barcode=\"0815\""},
     CallAndMarkAgain, "CallID=\"C-77\"", "StopTransaction_19_1234.xml"},
    {"the end of a started route", StartRoute, {"StartTime="}, EndRoute, "EndTime=", "RouteTransaction_1234.xml"},
};

// Whether the upload filed what it sent or left it in Export: the step
// works on without the records the service has, in the same run of the
// program (whose lists still hold them) as after a restart.
TEST_F(SentExportsTakeBackTest, AStepFilesWhatWasSentFirstAndNeverSendsItAgain)
{
    for (const bool filed : {false, true}) {
        for (const Path& path : kPaths) {
            SCOPED_TRACE(std::string(path.name) + (filed ? ", filed by the upload" : ", left in Export"));
            TearDown();
            SetUp();
            ASSERT_TRUE(path.before(*doc));
            Exchange(!filed);
            ASSERT_EQ(testPeer->Uploads().size(), 1u);
            ASSERT_EQ(HostExists("KELXmlV2/Export/" + std::string(path.file)), !filed);

            const StepResult stepped = path.step(*doc);
            EXPECT_TRUE(stepped) << stepped.reason;
            EXPECT_FALSE(HostExists("KELXmlV2/Done/UploadAcknowledged.txt")) << "filed, its record gone";
            Exchange(false);
            ASSERT_EQ(testPeer->Uploads().size(), 2u);
            for (const char* record : path.sentFirst)
                EXPECT_EQ(TimesUploaded(record), 1) << record << " sent again with the step's records";
            EXPECT_EQ(TimesUploaded(path.sentNext), 1);
            EXPECT_EQ(Folder("Export"), std::vector<std::string>{});
        }
    }
}

// While the storage still refuses the filing, the step takes nothing back:
// it does not take place and says why; the next exchange, the storage whole
// again, files the upload without sending it again.
TEST_F(SentExportsTakeBackTest, WhileWhatWasSentCannotBeFiledTheStepTakesNothingBack)
{
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(path.before(*doc));
        Exchange(true);
        const std::vector<std::string> exported = Folder("Export");
        const std::vector<std::string> work = Folder("Work");

        FaultInjection::MakeReadOnlyAtChange(1);
        const StepResult stepped = path.step(*doc);
        FaultInjection::Reset();
        EXPECT_EQ(stepped.outcome, StepResult::Outcome::Failed);
        EXPECT_EQ(stepped.failure.WhatWentWrong(), FileResult::Reason::FolderNotWritable) << stepped.failure.error;
        EXPECT_EQ(stepped.failure.file.rfind("\\KELXmlV2\\", 0), 0u) << stepped.failure.file;
        // What the screens tell the driver: the failure the file layer kept.
        EXPECT_EQ(DeviceFile::LastFailure().WhatWentWrong(), FileResult::Reason::FolderNotWritable);
        EXPECT_EQ(DeviceFile::LastFailure().file.rfind("\\KELXmlV2\\Done\\", 0), 0u);
        EXPECT_EQ(Folder("Export"), exported);
        EXPECT_EQ(Folder("Work"), work);

        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgInternetImportExport", "msgDeviceConnect", DialogAnswer::Ok);
        EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, false, true));
        EXPECT_EQ(testPeer->Uploads().size(), 1u) << "filed, not sent again";
        for (const char* record : path.sentFirst)
            EXPECT_EQ(TimesUploaded(record), 1) << record;
        EXPECT_EQ(Folder("Export"), std::vector<std::string>{});
    }
}

}  // namespace
