// The demo route day end to end: the started program, driven through its own
// screens, exchanges data with the test web service on 127.0.0.1 and leaves
// the day's transactions on the device and at the service, each once.
#include "e2e/RouteDayChecks.h"
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayService.h"

#include "foundation/Base64.h"
#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(TMATE_FIXTURES_DIR) / ".." / ".." / "demo" / "route-day";
// The voice memo of the call recorded at the first stop.
const std::string kMemo = "Call_202612170001000100000004011702_501.wav";

class RouteDayTest : public DeviceRootFixture {
protected:
    // The test web service with the route folders of `data`, and the
    // device's settings pointing at it.
    void Serve(const fs::path& data)
    {
        service = route_day::ServeDay(data, root_);
        ASSERT_NE(service, nullptr);
    }

    void TearDown() override
    {
        driver.reset();
        if (service)
            service->Stop();
        DeviceRootFixture::TearDown();
    }

    std::vector<std::string> FilesIn(const std::string& folder) const
    {
        return route_day::FilesIn(Host("KELXmlV2/" + folder));
    }

    // The files the upload is about to send.
    std::map<std::string, std::string> ExportFiles() const
    {
        std::map<std::string, std::string> files;
        for (const std::string& name : FilesIn("Export"))
            files[name] = FileBytes("KELXmlV2/Export/" + name);
        return files;
    }

    // Every record of the files the upload sent reached the service once
    // (a signature and a voice memo are checked on their own).
    void ExpectEachRecordOnce(const std::map<std::string, std::string>& exported)
    {
        const auto uploaded = route_day::UploadedRecords(service->Uploads());
        for (const auto& [name, bytes] : exported) {
            if (name.ends_with(".bmp") || name.ends_with(".wav"))
                continue;
            for (const std::string& record : route_day::Records(bytes))
                EXPECT_EQ(uploaded.count(record) ? uploaded.at(record) : 0, 1) << name << ": " << record;
        }
    }

    void RunStep(RouteDayDriver::Step step)
    {
        SCOPED_TRACE(RouteDayDriver::StepName(step));
        EXPECT_FALSE(RouteDayDriver::IsDone(step));
        EXPECT_TRUE(driver->Run(step));
        for (const std::string& error : driver->Errors())
            ADD_FAILURE() << error;
        EXPECT_TRUE(RouteDayDriver::IsDone(step));
    }

    // The new call's voice memo reached the service once, as recorded.
    void ExpectMemoOnce(const std::map<std::string, std::string>& exported)
    {
        const auto memos = route_day::UploadedBetween(
            service->Uploads(), "<CallData ID=\"202612170001000100000004011702_501\"><Wav>", "</Wav>");
        ASSERT_EQ(memos.size(), 1u);
        EXPECT_EQ(Base64Decode(memos[0]), exported.at(kMemo));
        EXPECT_FALSE(exported.at(kMemo).empty());
    }

    // Starts the program and drives the steps; the files the upload is
    // about to send, or none when a step failed.
    std::map<std::string, std::string> RunDay(const std::vector<RouteDayDriver::Step>& steps)
    {
        std::map<std::string, std::string> exported;
        if (!driver->Start()) {
            ADD_FAILURE() << "the program did not start";
            return exported;
        }
        for (RouteDayDriver::Step step : steps) {
            if (step == RouteDayDriver::Step::Upload)
                exported = ExportFiles();
            RunStep(step);
            if (HasFailure())
                return {};
        }
        return exported;
    }

    // The names of the files the upload sent.
    static std::vector<std::string> Names(const std::map<std::string, std::string>& files)
    {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        return names;
    }

    std::unique_ptr<peer::TestPeer> service;
    std::unique_ptr<RouteDayDriver> driver = std::make_unique<RouteDayDriver>();
};

TEST_F(RouteDayTest, TheWholeDayThroughTheScreens)
{
    Serve(kDemo);
    const std::map<std::string, std::string> exported = RunDay(RouteDayDriver::Steps());
    if (HasFailure())
        return;
    // Every transaction left the device with the upload; the ended route's
    // files are gone once its upload was accepted; the other route's stay.
    EXPECT_EQ(FilesIn("Work"), std::vector<std::string>{});
    EXPECT_EQ(FilesIn("Export"), std::vector<std::string>{});
    EXPECT_EQ(FilesIn("Done"), std::vector<std::string>{"ContractProduct.xml"});
    EXPECT_FALSE(HostExists("KELXmlV2/Stop_501.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Stop_502.xml"));
    // The customer's new service stays on the device.
    EXPECT_NE(FileBytes(std::string("KELXmlV2/") + RouteDayDriver::kServiceFile).find(RouteDayDriver::kServiceRecord),
              std::string::npos);

    EXPECT_EQ(Names(exported), (std::vector<std::string>{kMemo, "DeliveryTransaction_3101_501.xml",
                                               "GarmentFlags_3101_40117_501.xml",
                                               "GarmentsToReplace_3101_40117_501.xml",
                                               "Inv_880101_501.bmp", "Inv_880101_501.xml", "Inv_880102_501.xml",
                                               "InventoryTransaction_3101_40117_501.xml",
                                               "RouteTransaction_501.xml", "Safety_501.xml",
                                               "StopTransaction_3101_501.xml", "StopTransaction_3102_501.xml",
                                               "StopTransaction_3103_501.xml", "StopTransaction_3104_501.xml",
                                               "Transaction_3101_40117_501.xml"}));
    ASSERT_EQ(service->Uploads().size(), 1u);
    ExpectEachRecordOnce(exported);
    const auto uploaded = route_day::UploadedRecords(service->Uploads());
    // The day's work, each once: the route start and end, the arrival and
    // departure at the first and third stops, the soil counted at the first
    // and the two bags scanned at the third, the other two stops
    // undeliverable.
    const std::vector<std::vector<std::string>> work = {
        {"StartTime=", "StartMileage=\"45210\""},  {"EndTime=", "EndMileage=\"45390\""},
        {"StopID=\"3101\"", "ArrivalTime="},      {"StopID=\"3101\"", "DepartureTime="},
        {"<S ", "STID=\"ST3101-1\" CKP=\"10\""},  {"StopID=\"3103\"", "ArrivalTime="},
        {"StopID=\"3103\"", "DepartureTime="},    {"<S ", "ID=\"5A01B70001\" T=\""},
        {"<S ", "ID=\"5A01B70002\" T=\""},        {"StopID=\"3102\"", "ReasonCode=\"02\""},
        {"StopID=\"3104\"", "ReasonCode=\"02\""},
        {"ID=\"8\"", "CallID=\"202612170001000100000004011701\"", "FollowNotes=\"Fehlmenge heute nachgeliefert.\""},
        {"ID=\"7\"", "CallID=\"202612170001000100000004011702\"", "Notes=\"Lieferung am Hintereingang, ab Januar"},
        // The delivery counted at the first stop, with the scan of the
        // point that wants one.
        {"LI=\"1\" DN=\"LS5013101\"", "DQ=\"40\" PQ=\"40\""}, {"LI=\"2\" DN=\"LS5013101\"", "DQ=\"20\" PQ=\"19\""},
        {"LI=\"3\" DN=\"LS5013101\"", "DQ=\"2\" PQ=\"2\""},   {"LI=\"1\" DN=\"LS5013102\"", "DQ=\"6\" PQ=\"5\""},
        {"LI=\"2\" DN=\"LS5013102\"", "DQ=\"6\" PQ=\"6\""},
        {"StopID=\"3101\" DelPoint=\"Backstube, Eingang Hinterhof\" Dpt=\"BST\" Cons=\"BS1\" Barcode=\"BST-3101-1\"",
         "Scan=\"Y\""},
    };
    for (const auto& parts : work)
        EXPECT_EQ(route_day::CountUploaded(uploaded, parts), 1) << parts.front() << " " << parts.back();
    ExpectMemoOnce(exported);

    // The garment flagged and the one to replace, each once with what the
    // driver chose.
    EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<Garment><ID>", "</Garment>"),
              (std::vector<std::string>{"4011700A17</ID><WearerNumber>0</WearerNumber><FlagID>1</FlagID>"
                                        "<Remark>Naht offen</Remark>",
                                        "4011700B22</ID><WearerNumber>0</WearerNumber><Reason>30</Reason>"
                                        "<Ref>KW51</Ref>"}));

    // The garment that quit at the first stop.
    const auto quits = route_day::UploadedBetween(service->Uploads(), "<Code>4</Code>", "</Transaction>");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_NE(quits[0].find("<PID>101</PID><SID>4</SID>"), std::string::npos) << quits[0];

    // The trousers reduced at the first stop, once.
    const auto reductions = route_day::UploadedBetween(service->Uploads(), "<Code>6</Code>", "</Transaction>");
    ASSERT_EQ(reductions.size(), 1u);
    EXPECT_NE(reductions[0].find("<PID>102</PID><SID>48</SID><FID>2</FID><Qty>2</Qty>"), std::string::npos)
        << reductions[0];

    // The contract changes of the first stop, once: the product added by
    // the wizard, the quit and the temporary delivery stop.
    EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<TT>", "</TT>"),
              (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(route_day::UploadedBetween(service->Uploads(), "<PLI>", "</PLI>"),
              (std::vector<std::string>{"-1", "4011701", "4011702"}));

    // The settled invoice with the cash collected, and its signature.
    const auto invoices = route_day::UploadedBetween(service->Uploads(), "<Invoice ID=\"880101\"", ">");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_NE(invoices[0].find("STA=\"Settled\""), std::string::npos) << invoices[0];
    for (const char* total : {"PAY=\"", "COL=\""})
        EXPECT_NE(invoices[0].find(total + std::string(RouteDayDriver::kCashAmount) + "\""), std::string::npos)
            << invoices[0];
    // The line the driver adjusted before the settlement, once.
    EXPECT_EQ(route_day::CountUploaded(uploaded, {std::string("ID=\"") + RouteDayDriver::kAdjustedLineId + "\"",
                                                  std::string("ARC=\"") + RouteDayDriver::kAdjustmentReason + "\"",
                                                  std::string("AQ=\"") + RouteDayDriver::kAdjustedQuantity + "\""}),
              1);
    // The door mat ordered for the next delivery, once.
    EXPECT_EQ(route_day::CountUploaded(uploaded, {std::string("ID=\"") + RouteDayDriver::kOrderedLineId + "\"",
                                                  std::string("ORC=\"") + RouteDayDriver::kOrderReason + "\"",
                                                  std::string("OQ=\"") + RouteDayDriver::kOrderedQuantity + "\""}),
              1);
    const auto signatures =
        route_day::UploadedBetween(service->Uploads(), "<InvData ID=\"880101_501\"><Sign>", "</Sign>");
    ASSERT_EQ(signatures.size(), 1u);
    EXPECT_EQ(Base64Decode(signatures[0]), exported.at("Inv_880101_501.bmp"));

    // The new wearer with the jacket, once.
    const auto wearers = route_day::UploadedBetween(service->Uploads(), "<Code>1</Code>", "</Transaction>");
    ASSERT_EQ(wearers.size(), 1u);
    for (const char* part : {"<ReasonCode>20</ReasonCode>", "<Ref>WO-3101</Ref>", "<Nr>41</Nr>",
                             "<FName>Jana Sommer</FName>", "<Dpt>1</Dpt>", "<Fun>1</Fun>", "<PID>101</PID>",
                             "<SID>2</SID>", "<Qty>4</Qty>", "<Chg>2</Chg>", "<Price>2.35</Price>"})
        EXPECT_NE(wearers[0].find(part), std::string::npos) << part << " in " << wearers[0];
}

// A laundry that does not settle on the hand-held: the customers of both
// stops worked sign their delivery notes, and the signatures and their
// records reach the service with the day.
TEST_F(RouteDayTest, ADeliveryDaySignsTheDeliveryNotes)
{
    Serve(route_day::DayData(RouteDayDriver::Day::Delivery, root_));
    const std::map<std::string, std::string> exported = RunDay(RouteDayDriver::DeliveryDaySteps());
    if (HasFailure())
        return;
    EXPECT_EQ(FilesIn("Work"), std::vector<std::string>{});
    EXPECT_EQ(FilesIn("Export"), std::vector<std::string>{});
    EXPECT_EQ(Names(exported), (std::vector<std::string>{kMemo, "DeliveryStop_3101_501.bmp", "DeliveryStop_3103_501.bmp",
                                               "DeliveryTransaction_3101_501.xml",
                                               "RouteTransaction_501.xml",
                                               "Safety_501.xml", "StopTransaction_3101_501.xml",
                                               "StopTransaction_3102_501.xml", "StopTransaction_3103_501.xml",
                                               "StopTransaction_3104_501.xml"}));
    ASSERT_EQ(service->Uploads().size(), 1u);
    ExpectEachRecordOnce(exported);
    ExpectMemoOnce(exported);
    for (const auto& [stop, initials] : {std::pair<std::string, std::string>{"3101", "PG"}, {"3103", "TB"}}) {
        SCOPED_TRACE(stop);
        EXPECT_EQ(route_day::UploadedBetween(service->Uploads(),
                                             "ID=\"10\" StopID=\"" + stop + "\" Initials=\"" + initials + "\"", ">")
                      .size(),
                  1u);
        const auto signatures =
            route_day::UploadedBetween(service->Uploads(), "<SignData ID=\"" + stop + "_501\"><Sign>", "</Sign>");
        ASSERT_EQ(signatures.size(), 1u);
        EXPECT_EQ(Base64Decode(signatures[0]), exported.at("DeliveryStop_" + stop + "_501.bmp"));
    }
}

// A laundry with the code QUV: the clean count of the first stop stays on
// the device, and the future inventory planned for its dish towels reaches
// the service with the settled invoice, once.
TEST_F(RouteDayTest, AQuvDayCountsCleanAndPlansTheFutureInventory)
{
    Serve(kDemo.parent_path() / "route-day-quv");
    const std::map<std::string, std::string> exported = RunDay(RouteDayDriver::QuvDaySteps());
    if (HasFailure())
        return;
    ASSERT_EQ(service->Uploads().size(), 1u);
    ExpectEachRecordOnce(exported);
    const auto uploaded = route_day::UploadedRecords(service->Uploads());
    EXPECT_EQ(route_day::CountUploaded(uploaded, {std::string("ID=\"") + RouteDayDriver::kFutureLineId + "\"",
                                                  std::string("FutureInv=\"") + RouteDayDriver::kFutureInventory +
                                                      "\""}),
              1);
    const auto invoices = route_day::UploadedBetween(service->Uploads(), "<Invoice ID=\"880101\"", ">");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_NE(invoices[0].find("STA=\"Settled\""), std::string::npos) << invoices[0];
}

}  // namespace
