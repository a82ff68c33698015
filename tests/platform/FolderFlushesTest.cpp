#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "platform/FolderFlushes.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

class FolderFlushesTest : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        FaultInjection::Reset();
        DeviceRootFixture::TearDown();
    }
};

TEST_F(FolderFlushesTest, WritesUnderADeferralFlushTheirFoldersOnceAtTheEnd)
{
    std::filesystem::create_directories(Host("Staging"));
    std::filesystem::create_directories(Host("Data"));
    FolderFlushes flushes;
    {
        FolderFlushes::Deferral deferral(flushes);
        ASSERT_TRUE(DeviceFile::Write("\\Staging\\a.xml", "a"));
        ASSERT_TRUE(DeviceFile::Write("\\Staging\\b.xml", "b"));
    }
    FaultInjection::Reset();
    ASSERT_TRUE(flushes.Flush());
    EXPECT_EQ(FaultInjection::OperationCount(), 1) << "one flush for the one folder";

    // The deferral ended with its scope: a write flushes its folder itself.
    FaultInjection::Reset();
    ASSERT_TRUE(DeviceFile::Write("\\Staging\\c.xml", "c"));
    const int writeSteps = FaultInjection::OperationCount();
    FaultInjection::Reset();
    EXPECT_TRUE(flushes.Flush());
    EXPECT_EQ(FaultInjection::OperationCount(), 0);
    EXPECT_GT(writeSteps, 0);
}

TEST_F(FolderFlushesTest, RenameMovesOverAnyCaseAndAFailedFlushStaysDue)
{
    PutFile("Staging/Route_7.xml", "new");
    PutFile("Data/route_7.XML", "old");
    FolderFlushes flushes;
    ASSERT_TRUE(flushes.Rename("\\Staging\\Route_7.xml", "\\Data\\Route_7.xml"));
    EXPECT_FALSE(HostExists("Staging/Route_7.xml"));
    EXPECT_EQ(FileBytes("Data/route_7.XML"), "new") << "the file of another case is the one replaced";
    EXPECT_FALSE(flushes.Rename("\\Staging\\Route_7.xml", "\\Data\\Route_7.xml")) << "nothing left to move";

    FaultInjection::FailOperation(1);
    const FileResult failed = flushes.Flush();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.code, EIO);
    EXPECT_NE(failed.error.find("flush"), std::string::npos) << failed.error;
    FaultInjection::Reset();
    ASSERT_TRUE(flushes.Flush());
    EXPECT_EQ(FaultInjection::OperationCount(), 2) << "both folders, the failed one again";
}

}  // namespace
