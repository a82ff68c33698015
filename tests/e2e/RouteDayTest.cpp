// The demo route day end to end: the started program, driven through its own
// screens, exchanges data with the test web service on 127.0.0.1 and leaves
// the day's transactions on the device and at the service, each once.
#include "e2e/RouteDayChecks.h"
#include "e2e/RouteDayDriver.h"

#include "peer/TestPeer.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(TMATE_FIXTURES_DIR) / ".." / ".." / "demo" / "route-day";

class RouteDayTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        peer::PeerOptions options;
        options.dataDir = kDemo;
        service = std::make_unique<peer::TestPeer>(options);
        ASSERT_TRUE(service->Start());
        RouteDayDriver::PrepareDevice(service->Port());
    }

    void TearDown() override
    {
        driver.reset();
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

    void RunStep(RouteDayDriver::Step step)
    {
        SCOPED_TRACE(RouteDayDriver::StepName(step));
        EXPECT_FALSE(RouteDayDriver::IsDone(step));
        EXPECT_TRUE(driver->Run(step));
        for (const std::string& error : driver->Errors())
            ADD_FAILURE() << error;
        EXPECT_TRUE(RouteDayDriver::IsDone(step));
    }

    std::unique_ptr<peer::TestPeer> service;
    std::unique_ptr<RouteDayDriver> driver = std::make_unique<RouteDayDriver>();
};

TEST_F(RouteDayTest, TheWholeDayThroughTheScreens)
{
    ASSERT_TRUE(driver->Start());
    std::map<std::string, std::string> exported;
    for (RouteDayDriver::Step step : RouteDayDriver::Steps()) {
        if (step == RouteDayDriver::Step::Upload)
            exported = ExportFiles();
        RunStep(step);
        if (HasFailure())
            return;
    }
    // The stop was arrived at but never departed: its transactions stay in
    // Work.
    EXPECT_EQ(FilesIn("Work"), std::vector<std::string>{"StopTransaction_3101_501.xml"});
    EXPECT_EQ(FilesIn("Export"), std::vector<std::string>{});
    // The ended route's files are gone once its upload was accepted; the
    // other route's stay.
    EXPECT_EQ(FilesIn("Done"), std::vector<std::string>{"ContractProduct.xml"});
    EXPECT_FALSE(HostExists("KELXmlV2/Stop_501.xml"));
    EXPECT_TRUE(HostExists("KELXmlV2/Stop_502.xml"));

    std::vector<std::string> names;
    for (const auto& [name, bytes] : exported)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"RouteTransaction_501.xml", "Safety_501.xml"}));
    ASSERT_EQ(service->Uploads().size(), 1u);
    const auto uploaded = route_day::UploadedRecords(service->Uploads());
    int records = 0;
    for (const auto& [name, bytes] : exported) {
        for (const std::string& record : route_day::Records(bytes)) {
            EXPECT_EQ(uploaded.count(record) ? uploaded.at(record) : 0, 1) << name << ": " << record;
            ++records;
        }
    }
    EXPECT_EQ(records, 8) << "two route transactions and six safety checks";
}

}  // namespace
