// The service sends its route data in Windows-1252, which holds characters
// such as "™", "•" and "€" that one byte per character cannot. A route day
// with such names, downloaded from the test web service through the real
// client, lands in files that parse and read back the names as sent; a
// download whose files cannot be written whole does not report success.
#include "foundation/XmlFile.h"
#include "peer/TestPeer.h"
#include "route/CurrentRoute.h"
#include "support/DeviceRootFixture.h"
#include "sync/SyncTestHost.h"
#include "sync/WebServiceClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string kCustomer = "B\u00E4ckerei Albers\u2122";
const std::string kDepartment = "K\u00FCche \u2022 Kasse \u20AC";

class DownloadCharacterTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
    }
    void TearDown() override
    {
        if (peer_)
            peer_->Stop();
        DeviceRootFixture::TearDown();
    }

    // One route folder as the service keeps it (UTF-8), with the customer's
    // name given.
    void ServeRoute(const std::string& customer)
    {
        PutFile("served/1-route-7/Route_7.xml",
                "<Route RouteID=\"7\" RouteNumber=\"7\" Date=\"20261217\" TotalStops=\"1\"></Route>");
        PutFile("served/1-route-7/Stop_7.xml",
                "<StopHeaderData RouteID=\"7\"><Stop ID=\"70\" StopNu=\"1\" CNa=\"" + customer +
                    "\"></Stop></StopHeaderData>");
        PutFile("served/1-route-7/Department_70_7.xml",
                "<Departments><Dept ID=\"1\" Name=\"" + kDepartment + "\"/></Departments>");
        peer::PeerOptions options;
        options.dataDir = Host("served");
        peer_ = std::make_unique<peer::TestPeer>(options);
        ASSERT_TRUE(peer_->Start());
    }

    int Download()
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        settings.port = peer_->Port();
        settings.timeOuts = {5000, 5000, 10000};
        CWebServiceClient client(settings, &host_, true);
        return client.Run("25.31", nullptr, nullptr, true, "", false, true);
    }

    std::unique_ptr<peer::TestPeer> peer_;
    SyncTestHost host_;
};

TEST_F(DownloadCharacterTest, NamesOutsideOneBytePerCharacterReadBackAsSent)
{
    ServeRoute(kCustomer);
    ASSERT_EQ(Download(), kSyncOk);

    CCurrentRoute route;
    ASSERT_EQ(route.SelectRoute(7), 1) << FileBytes("KELXmlV2/Stop_7.xml");
    ASSERT_EQ(route.GetStopCount(), 1);
    EXPECT_EQ(route.GetStopAt(0)->GetCustomerName(), kCustomer);
    const CXmlElement departments = ParseXml(ReadXmlFile("\\KELXmlV2\\Department_70_7.xml"));
    EXPECT_EQ(GetXmlAttribute(FindXmlChild(departments, "Dept"), "Name"), kDepartment);
}

TEST_F(DownloadCharacterTest, DownloadWithARecordItCannotWriteWholeFails)
{
    ServeRoute(std::string("B\u00E4ckerei") + '\0' + " Albers");
    EXPECT_NE(Download(), kSyncOk);
    EXPECT_FALSE(HostExists("KELXmlV2/Stop_7.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Route_7.xml"));
    EXPECT_EQ(host_.replications, 0);
}

}  // namespace
