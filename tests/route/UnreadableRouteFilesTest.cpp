// Route files that are there and cannot be read (an I/O error on the
// storage card): each loader reports it, keeps the file and never writes
// over it, as it does with a file that does not parse. Mode 000 would not
// make a file unreadable here, as the tests run as root: the file layer's
// fault seam fails the reads instead.
#include "RouteFolderFixture.h"

#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "route/CurrentRoute.h"
#include "route/DeliveryStop.h"
#include "route/RouteHeaderMgr.h"
#include "route/SafetyCheckMgr.h"
#include "route/Stop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class UnreadableRouteFilesTest : public RouteFolderFixture {
protected:
    // The file is put in place and from now on cannot be read.
    std::string PutUnreadable(const std::string& name, const std::string& bytes)
    {
        Put(name, bytes);
        FaultInjection::FailReadsOf(name);
        return bytes;
    }
    bool Logged(const std::string& name) const { return LogText().find(name + " cannot be read") != std::string::npos; }
};

TEST_F(UnreadableRouteFilesTest, TheStopFileOfTheRouteIsKept)
{
    const std::string held = PutUnreadable("Stop_1234.xml", Golden("Stop_1234.xml"));
    CCurrentRoute route;
    route.SetFolder("");
    EXPECT_EQ(route.SelectRoute(1234), 0);
    EXPECT_EQ(route.GetStopCount(), 0);
    EXPECT_TRUE(Logged("Stop_1234.xml"));
    DeviceFile::ClearLastFailure();
    EXPECT_FALSE(route.SaveStops());
    EXPECT_FALSE(DeviceFile::LastFailure().ok);
    EXPECT_EQ(Bytes("Stop_1234.xml"), held);
}

TEST_F(UnreadableRouteFilesTest, TheDeliveryStopFileIsKept)
{
    const std::string held = PutUnreadable("DeliveryStop_7_12.xml", Golden("DeliveryStop_7_12.xml"));
    CDeliveryStop stop;
    stop.SetFolder("");
    EXPECT_EQ(stop.Load("7", "12"), -1);
    EXPECT_EQ(stop.GetCount(), 0);
    EXPECT_TRUE(Logged("DeliveryStop_7_12.xml"));
    EXPECT_FALSE(stop.Save("12", "7"));
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), held);
    EXPECT_TRUE(stop.Save("12", "8")) << "another stop's file may be written";
}

// The arrival and the departure save the stop's data file: one that could
// not be read (or parsed) would be replaced by the little the record knows.
TEST_F(UnreadableRouteFilesTest, TheStopDataFileIsKept)
{
    PutGolden("Stop_1234.xml");
    CCurrentRoute route;
    route.SetFolder("");
    ASSERT_EQ(route.SelectRoute(1234), 1);
    CStop& stop = *route.GetStopAt(0);
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "cannot be read" : "does not parse");
        FaultInjection::Reset();
        const std::string held =
            unreadable ? PutUnreadable("StopData_17_1234.xml", Golden("StopData_17_1234.xml")) : "<StopData><StopD ";
        if (!unreadable)
            Put("StopData_17_1234.xml", held);
        stop.LoadStopData("17", "1234", 7, "20240105");
        EXPECT_FALSE(stop.GetComInitFlag());
        stop.SetArrivalTime("10:05");
        EXPECT_FALSE(stop.SaveStopData("17", "1234"));
        EXPECT_EQ(Bytes("StopData_17_1234.xml"), held);
    }
    EXPECT_TRUE(Logged("StopData_17_1234.xml"));
    Put("StopData_17_1234.xml", Golden("StopData_17_1234.xml"));
    stop.LoadStopData("17", "1234", 7, "20240105");
    EXPECT_TRUE(stop.SaveStopData("17", "1234")) << "once read, the file is written again";
}

TEST_F(UnreadableRouteFilesTest, TheSafetyFileIsKeptAndItsExportCopyIsNotTakenForIt)
{
    std::filesystem::create_directories(Host("KELXmlV2/Export"));
    const std::string held = Golden("Safety_1234.xml");
    Put("Safety_1234.xml", held);
    Put("Export/Safety_1234.xml", "<SafetyChecks RouteID=\"1234\"></SafetyChecks>");
    FaultInjection::FailReadsOf("KELXmlV2/Safety_1234.xml");
    CSafetyCheckMgr checks;
    checks.SetRoot("");
    EXPECT_FALSE(checks.Load("1234"));
    EXPECT_TRUE(checks.IsEmpty());
    EXPECT_TRUE(Logged("Safety_1234.xml"));
    EXPECT_FALSE(checks.Save("1234"));
    EXPECT_EQ(Bytes("Safety_1234.xml"), held);
    EXPECT_EQ(Bytes("Export/Safety_1234.xml"), "<SafetyChecks RouteID=\"1234\"></SafetyChecks>");
}

TEST_F(UnreadableRouteFilesTest, ARouteFileThatCannotBeReadIsLeftOutAndReported)
{
    PutGolden("Route_1234.xml");
    FaultInjection::FailReadsOf("Route_1234.xml");
    CRouteHeaderMgr routes;
    routes.SetFolder("");
    EXPECT_EQ(routes.Load(), 0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].text.find("Route_1234.xml"), std::string::npos);
    EXPECT_EQ(Bytes("Route_1234.xml"), Golden("Route_1234.xml"));
}
