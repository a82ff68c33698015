/*
 * Checks when folders are flushed after their entries change: writes under a deferral and renames
 * leave their folders due in a FolderFlushes, and Flush works them off. The tests observe this
 * through FaultInjection, whose static state counts operations and makes chosen ones fail. A Reset
 * therefore comes right before each step whose operations are counted, and a count is read before
 * the next Reset clears it.
 */
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "platform/FolderFlushes.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

class FolderFlushesTest : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        // The fault state is static, so a fault still armed when an ASSERT ends a test early would
        // reach the next test.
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
        // Write is not handed this object; the deferral affects it just by being in scope. Both
        // files lie in Staging, so two writes leave one folder due.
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
    // The move changes two folders, Staging losing a name and Data receiving the file, so both
    // become due.
    ASSERT_TRUE(flushes.Rename("\\Staging\\Route_7.xml", "\\Data\\Route_7.xml"));
    EXPECT_FALSE(HostExists("Staging/Route_7.xml"));
    EXPECT_EQ(FileBytes("Data/route_7.XML"), "new") << "the file of another case is the one replaced";
    EXPECT_FALSE(flushes.Rename("\\Staging\\Route_7.xml", "\\Data\\Route_7.xml")) << "nothing left to move";

    // The first step of the flush fails. The count of 2 after the retry shows that both folders
    // were still due.
    FaultInjection::FailOperation(1);
    const FileResult failed = flushes.Flush();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.code, EIO);
    EXPECT_NE(failed.error.find("flush"), std::string::npos) << failed.error;
    FaultInjection::Reset();
    ASSERT_TRUE(flushes.Flush());
    EXPECT_EQ(FaultInjection::OperationCount(), 2) << "both folders, the failed one again";
}

// A storage that turned read-only, by a change or by a write, refuses the
// rename as it refuses every other change: the file stays where it was.
TEST_F(FolderFlushesTest, ARenameOnAStorageTurnedReadOnlyIsRefused)
{
    const struct Case {
        const char* name;
        void (*turn)();
    } cases[] = {
        {"at the rename itself", [] { FaultInjection::MakeReadOnlyAtChange(1); }},
        {"at a write before it", [] {
             // The write uses up the fault, so the storage is already read-only when the rename
             // starts.
             FaultInjection::MakeReadOnlyAtWrite(1);
             EXPECT_FALSE(DeviceFile::Write("\\Data\\other.xml", "x"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("Staging/Route_7.xml", "new");
        PutFile("Data/Route_7.xml", "old");
        c.turn();
        FolderFlushes flushes;
        const FileResult moved = flushes.Rename("\\Staging\\Route_7.xml", "\\Data\\Route_7.xml");
        // Copied before Reset, which must run before the flush below so that its count starts from
        // zero.
        const std::vector<std::filesystem::path> refused = FaultInjection::RefusedChanges();
        FaultInjection::Reset();
        EXPECT_FALSE(moved);
        EXPECT_EQ(moved.code, EROFS);
        EXPECT_EQ(moved.WhatWentWrong(), FileResult::Reason::FolderNotWritable);
        ASSERT_FALSE(refused.empty());
        EXPECT_EQ(refused.back().filename(), "Route_7.xml");
        EXPECT_EQ(FileBytes("Staging/Route_7.xml"), "new");
        EXPECT_EQ(FileBytes("Data/Route_7.xml"), "old");
        EXPECT_TRUE(flushes.Flush()) << "nothing moved, nothing to flush";
        EXPECT_EQ(FaultInjection::OperationCount(), 0);
    }
}

}  // namespace
