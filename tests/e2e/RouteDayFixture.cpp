#include "e2e/RouteDayFixture.h"

#include "e2e/DeviceDayFiles.h"
#include "e2e/RouteDayChecks.h"
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayService.h"

#include <pugixml.hpp>

#include <regex>

namespace fs = std::filesystem;

void RouteDayFixture::SetUp()
{
    DeviceRootFixture::SetUp();
    char pattern[] = "/tmp/tmate-e2e-data-XXXXXX";
    scratch_ = mkdtemp(pattern);
    data_ = route_day::DayData(DayOfTest(), scratch_);
    PutDeviceFiles(root_);
    peer::PeerOptions options;
    options.dataDir = data_;
    service = std::make_unique<peer::TestPeer>(options);
    ASSERT_TRUE(service->Start());
}

void RouteDayFixture::TearDown()
{
    service->Stop();
    std::error_code ec;
    fs::remove_all(scratch_, ec);
    DeviceRootFixture::TearDown();
}

void RouteDayFixture::ServiceAsBefore(RouteDayDriver::Step step)
{
    const int port = service->Port();
    service->Stop();
    peer::PeerOptions options;
    options.dataDir = step == RouteDayDriver::Step::Download ? data_ : scratch_ / "no-more-routes";
    service = std::make_unique<peer::TestPeer>(options);
    ASSERT_TRUE(service->Start(port));
}

void RouteDayFixture::PutDeviceFiles(const fs::path& root) const
{
    if (fs::exists(data_.string() + "-device"))
        fs::copy(data_.string() + "-device", root, fs::copy_options::recursive);
}

void RouteDayFixture::ExpectWholeFiles(const std::string& when, bool tidy) const
{
    for (const auto& entry : fs::recursive_directory_iterator(Host("KELXmlV2"))) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        if (name.find(".tmate-tmp-") != std::string::npos) {
            // A kill during a safe write leaves its temporary file; the real
            // file is whole, and the next start removes it.
            EXPECT_FALSE(tidy) << when << ": " << entry.path();
            continue;
        }
        const std::string why = device_day::WhyNotWhole(name, route_day::ReadText(entry.path()));
        EXPECT_EQ(why, "") << when << ": " << entry.path();
    }
}

bool RouteDayFixture::Kept(const std::string& record, const std::set<std::string>& recorded)
{
    if (recorded.count(record))
        return true;
    const std::string row = "<IIS_ROW ID=\"";
    const auto idEnd = record.rfind(row, 0) == 0 ? record.find('"', row.size()) : std::string::npos;
    if (idEnd == std::string::npos)
        return false;
    const std::string key = record.substr(0, idEnd + 1);
    const auto next = recorded.lower_bound(key);
    return next != recorded.end() && next->rfind(key, 0) == 0;
}

std::set<std::string> RouteDayFixture::RecordedOrUploaded() const
{
    // A record written again after a kill or a failed write may carry a
    // later time and the minutes counted from it.
    static const std::regex time("(Time|Minutes)=\"[0-9:]*\"");
    std::set<std::string> records;
    for (const auto& [record, times] : route_day::UploadedRecords(service->Uploads()))
        records.insert(std::regex_replace(record, time, "$1=\"\""));
    for (const char* folder : {"Work", "Export", "Done"}) {
        for (const std::string& name : route_day::FilesIn(Host("KELXmlV2/" + std::string(folder)))) {
            // A signature drawn again is a new picture. A counted soil
            // ticket is the stop's working copy, which the departure
            // removes; the count itself is the stop's record.
            if (name == "ContractProduct.xml" || !name.ends_with(".xml") || name.starts_with("SoilTicket_") ||
                name.find(".tmate-tmp-") != std::string::npos)
                continue;
            for (const std::string& record :
                 route_day::Records(FileBytes("KELXmlV2/" + std::string(folder) + "/" + name)))
                records.insert(std::regex_replace(record, time, "$1=\"\""));
        }
    }
    // The signatures and voice memos that reached the service, by the names
    // they had on the device: an upload carries each under its key.
    static const std::regex carried("<(CallData|SignData|InvData) ID=\"([^\"]+)\"><(Wav|Sign)>[^<]");
    for (const std::string& upload : service->Uploads()) {
        const std::string text = route_day::Unmasked(upload);
        for (std::sregex_iterator it(text.begin(), text.end(), carried), end; it != end; ++it) {
            const std::string kind = (*it)[1];
            const std::string key = (*it)[2];
            records.insert("file " + (kind == "CallData"   ? "Call_" + key + ".wav"
                                      : kind == "SignData" ? "DeliveryStop_" + key + ".bmp"
                                                           : "Inv_" + key + ".bmp"));
        }
    }
    // The signatures and voice memos on the device, wherever they are, by
    // their names (a recording still running has a temporary name).
    for (const char* folder : {"", "Work/", "Export/", "Done/"}) {
        for (const std::string& name : route_day::FilesIn(Host("KELXmlV2/" + std::string(folder)))) {
            if (name.ends_with(".bmp") || (name.ends_with(".wav") && !name.ends_with("_T.wav")))
                records.insert("file " + name);
        }
    }
    // The customers' new services, which stay in the data folder.
    static const std::regex service("<flatgoodtransaction>.*?</flatgoodtransaction>");
    for (const std::string& name : route_day::FilesIn(Host("KELXmlV2"))) {
        if (!name.starts_with("FlatGoodTransactions_"))
            continue;
        const std::string bytes = FileBytes("KELXmlV2/" + name);
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), service), end; it != end; ++it)
            records.insert(name + " " + it->str());
    }
    return records;
}

void RouteDayFixture::ExpectDaySentOnce() const
{
    for (RouteDayDriver::Step step : Steps())
        EXPECT_TRUE(RouteDayDriver::IsDone(step)) << RouteDayDriver::StepName(step);
    EXPECT_EQ(route_day::FilesIn(Host("KELXmlV2/Work")), std::vector<std::string>{});
    EXPECT_EQ(route_day::FilesIn(Host("KELXmlV2/Export")), std::vector<std::string>{});
    ExpectWholeFiles("at the end of the day", true);
    const std::vector<std::string> uploads = service->Uploads();
    for (const auto& [record, times] : route_day::UploadedRecords(uploads))
        EXPECT_EQ(times, 1) << record;
    switch (DayOfTest()) {
    case Day::Whole:
        ExpectWholeDaySent(uploads);
        break;
    case Day::Delivery:
        ExpectDeliveryDaySent(uploads);
        break;
    case Day::Quv:
        ExpectQuvDaySent(uploads);
        break;
    }
}

// The route day's records, each once: both stops worked, both marked
// undeliverable, the start and the end.
void RouteDayFixture::ExpectWholeDaySent(const std::vector<std::string>& uploads) const
{
    EXPECT_EQ(route_day::FilesIn(Host("KELXmlV2/Done")), std::vector<std::string>{"ContractProduct.xml"});
    const auto uploaded = route_day::UploadedRecords(uploads);
    const std::vector<std::vector<std::string>> expected = {
        {"<Transaction ", "RouteID=\"501\" StartTime="}, {"<Transaction ", "RouteID=\"501\" EndTime="},
        {"<SafCk ", "Code=\"RE\""}, {"<SafCk ", "Code=\"BR\""}, {"<SafCk ", "Code=\"LI\""},
        {"<SafCk ", "Code=\"SP\""}, {"<SafCk ", "Code=\"LA\""}, {"<SafCk ", "Code=\"PA\""},
        {"StopID=\"3101\"", "ArrivalTime="}, {"StopID=\"3101\"", "DepartureTime="},
        {"StopID=\"3103\"", "ArrivalTime="}, {"StopID=\"3103\"", "DepartureTime="},
        {"<S ", "ID=\"5A01B70001\" T=\""}, {"<S ", "ID=\"5A01B70002\" T=\""},
        {"StopID=\"3102\"", "ReasonCode=\"02\""}, {"StopID=\"3104\"", "ReasonCode=\"02\""},
        {"<S ", "STID=\"ST3101-1\" CKP=\"10\""},
        {"LI=\"1\" DN=\"LS5013101\"", "DQ=\"40\" PQ=\"40\""}, {"LI=\"2\" DN=\"LS5013101\"", "DQ=\"20\" PQ=\"19\""},
        {"LI=\"3\" DN=\"LS5013101\"", "DQ=\"2\" PQ=\"2\""},   {"LI=\"1\" DN=\"LS5013102\"", "DQ=\"6\" PQ=\"5\""},
        {"LI=\"2\" DN=\"LS5013102\"", "DQ=\"6\" PQ=\"6\""},
        {"ID=\"8\"", "CallID=\"202612170001000100000004011701\""},
        {"ID=\"7\"", "CallID=\"202612170001000100000004011702\""},
    };
    for (const auto& parts : expected)
        EXPECT_EQ(route_day::CountUploaded(uploaded, parts), 1) << parts[1];
    // The scan of the bakery's consumption point: a kill or a failed write
    // after it and before its count was accepted has the driver scan it
    // again, a new record with its own time.
    const auto scans =
        static_cast<std::size_t>(route_day::CountUploaded(uploaded, {"Cons=\"BS1\"", "Barcode=\"BST-3101-1\""}));
    EXPECT_GE(scans, 1u);
    // Besides, the rows of the two invoices: the settled one and the one of
    // the undelivered stop.
    std::size_t rows = 0;
    for (const char* invoice : {"Inv_880101_501.xml", "Inv_880102_501.xml"})
        rows += route_day::Records(route_day::ReadText(data_ / "1-route-501" / invoice)).size();
    EXPECT_EQ(uploaded.size(), expected.size() + scans + rows);
    // The new wearer's work order, once however often the day was cut off.
    EXPECT_EQ(route_day::UploadedBetween(uploads, "<FName>Jana Sommer</FName>", "</Transaction>").size(), 1u);
    const auto settled = route_day::UploadedBetween(uploads, "<Invoice ID=\"880101\"", ">");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_NE(settled[0].find("STA=\"Settled\""), std::string::npos) << settled[0];
    const auto undelivered = route_day::UploadedBetween(uploads, "<Invoice ID=\"880102\"", ">");
    ASSERT_EQ(undelivered.size(), 1u);
    EXPECT_NE(undelivered[0].find("UND=\"02\""), std::string::npos) << undelivered[0];
    EXPECT_EQ(route_day::UploadedBetween(uploads, "<InvData ID=\"880101_501\"><Sign>", "</Sign>").size(), 1u);
    // The garments, which the records above do not count: each once.
    EXPECT_EQ(route_day::UploadedBetween(uploads, "<Garment><ID>", "</ID>"),
              (std::vector<std::string>{RouteDayDriver::kFlaggedGarment, RouteDayDriver::kReplacedGarment}));
    // The garment that quit at the first stop.
    EXPECT_EQ(route_day::UploadedBetween(uploads, "<Code>4</Code>", "</Transaction>").size(), 1u);
    // The quantity change of the first stop, once.
    EXPECT_EQ(route_day::UploadedBetween(uploads, "<Code>6</Code>", "</Transaction>").size(), 1u);
    // The contract changes of the first stop, each once.
    EXPECT_EQ(route_day::UploadedBetween(uploads, "<TT>", "</TT>"), (std::vector<std::string>{"1", "2", "4"}));
    // The new call's voice memo, once, whole.
    const auto memos =
        route_day::UploadedBetween(uploads, "<CallData ID=\"202612170001000100000004011702_501\"><Wav>", "</Wav>");
    EXPECT_EQ(memos.size(), 1u);
    EXPECT_TRUE(memos.empty() || !memos[0].empty());
    // The customer's new service stays on the device, once.
    const std::string services = FileBytes(std::string("KELXmlV2/") + RouteDayDriver::kServiceFile);
    const auto first = services.find(RouteDayDriver::kServiceRecord);
    EXPECT_NE(first, std::string::npos) << services;
    EXPECT_EQ(services.find(RouteDayDriver::kServiceRecord, first + 1), std::string::npos) << services;
}

// The customers of both stops worked signed their delivery notes: each
// signature and its initials once.
void RouteDayFixture::ExpectDeliveryDaySent(const std::vector<std::string>& uploads) const
{
    for (const auto& [stop, initials] : {std::pair<std::string, std::string>{"3101", "PG"}, {"3103", "TB"}}) {
        EXPECT_EQ(route_day::UploadedBetween(uploads, "ID=\"10\" StopID=\"" + stop + "\" Initials=\"" + initials + "\"",
                                             ">")
                      .size(),
                  1u)
            << stop;
        const auto signatures =
            route_day::UploadedBetween(uploads, "<SignData ID=\"" + stop + "_501\"><Sign>", "</Sign>");
        EXPECT_EQ(signatures.size(), 1u) << stop;
    }
}

// The dish towels' future inventory once, with the settled invoice.
void RouteDayFixture::ExpectQuvDaySent(const std::vector<std::string>& uploads) const
{
    EXPECT_EQ(route_day::CountUploaded(route_day::UploadedRecords(uploads),
                                       {std::string("ID=\"") + RouteDayDriver::kFutureLineId + "\"",
                                        std::string("FutureInv=\"") + RouteDayDriver::kFutureInventory + "\""}),
              1);
    const auto invoices = route_day::UploadedBetween(uploads, "<Invoice ID=\"880101\"", ">");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_NE(invoices[0].find("STA=\"Settled\""), std::string::npos) << invoices[0];
}

std::string RouteDayFixture::Evidence(const std::vector<std::string>& transcript) const
{
    std::string text = "runs:\n";
    for (const std::string& line : transcript)
        text += "  " + line + "\n";
    text += "data folder:";
    for (const std::string& name : route_day::FilesIn(Host("KELXmlV2")))
        text += " " + name;
    text += "\n";
    for (const char* folder : {"Work", "Export", "Done", "Log"}) {
        text += std::string(folder) + ":\n";
        for (const std::string& name : route_day::FilesIn(Host("KELXmlV2/" + std::string(folder)))) {
            const std::string bytes = FileBytes("KELXmlV2/" + std::string(folder) + "/" + name);
            const bool picture = name.ends_with(".bmp") || name.ends_with(".wav");
            text += "  " + name + ": " + (picture ? std::to_string(bytes.size()) + " bytes" : bytes) + "\n";
        }
    }
    const std::vector<std::string> uploads = service->Uploads();
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        text += "upload " + std::to_string(i + 1) + ":\n";
        for (const auto& [record, times] : route_day::UploadedRecords({uploads[i]}))
            text += "  " + record + "\n";
    }
    return text;
}
