/*
 * Checks DumpDataFolder, which copies the data folder into a dump folder beside it. Each test lays
 * out a data folder, runs the dump and compares the resulting names and bytes on the host. The
 * returned FileSetResult separates names that were refused before anything was touched from single
 * copies that failed. The storage name held in AppContext decides the root for both the source and
 * the dump.
 */
#include "foundation/DataFolderDump.h"
#include "foundation/AppContext.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"
#include "foundation/HostFolder.h"

#include <gtest/gtest.h>

namespace {

class DataFolderDumpTest : public DeviceRootFixture {
protected:
    // The storage name is static state shared by the whole process. It is cleared here so that a
    // test which sets "SD" does not move the folders of the next one.
    void TearDown() override
    {
        AppContext::SetStorageName("");
        DeviceRootFixture::TearDown();
    }

    // A data folder under the storage folder (relative host path, "" or "SD/").
    void FillDataFolder(const std::string& storage) const
    {
        const std::string data = storage + "KELXmlV2/";
        PutFile(data + "Config.xml", "config");
        PutFile(data + "Route_1.xml", "route");
        PutFile(data + "Work/Stop_1.xml", "work");
        // Lies two folders deep, to show how far down the copy goes.
        PutFile(data + "Work/Deeper/Stop_2.xml", "deeper");
        PutFile(data + "Export/Inv_1_1.xml", "export");
        PutFile(data + "Done/Route_0.xml", "done");
        PutFile(data + "Log/trekmate.log", "log");
        PutFile(data + "Navigation/stop.in", "navigation");
    }
};

TEST_F(DataFolderDumpTest, ADumpReplacesThePreviousOne)
{
    FillDataFolder("");
    // These leftovers cover an old file at the top, one with a namesake in the new data, and old
    // files inside subfolders.
    PutFile("DumpKELXmlV2/OnlyInOldDump.xml", "old");
    PutFile("DumpKELXmlV2/Route_1.xml", "old route");
    PutFile("DumpKELXmlV2/Work/Stale.xml", "old");
    PutFile("DumpKELXmlV2/Navigation/gps.in", "old");

    // The dump folder is passed twice, without and with a closing backslash, and the two must
    // match.
    const FileSetResult r = DumpDataFolder("\\DumpKELXmlV2", "\\DumpKELXmlV2\\");
    EXPECT_TRUE(r.Ok());

    // OnlyInOldDump.xml is gone, so the old dump is cleared and not merely written over.
    EXPECT_EQ(HostNames(Host("DumpKELXmlV2")),
              (Names{"Config.xml", "Done", "Export", "Log", "Navigation", "Route_1.xml", "Work"}));
    EXPECT_EQ(FileBytes("DumpKELXmlV2/Route_1.xml"), "route");
    EXPECT_EQ(HostNames(Host("DumpKELXmlV2/Work")), (Names{"Stop_1.xml"}));  // no deeper folders
    EXPECT_EQ(HostNames(Host("DumpKELXmlV2/Export")), (Names{"Inv_1_1.xml"}));
    EXPECT_EQ(HostNames(Host("DumpKELXmlV2/Done")), (Names{"Route_0.xml"}));
    EXPECT_EQ(HostNames(Host("DumpKELXmlV2/Log")), (Names{"trekmate.log"}));
    // The Navigation folder is present but empty: the old gps.in was removed and the current
    // stop.in is not copied.
    EXPECT_TRUE(HostNames(Host("DumpKELXmlV2/Navigation")).empty());
    // The data folder itself is untouched.
    EXPECT_EQ(FileBytes("KELXmlV2/Work/Deeper/Stop_2.xml"), "deeper");
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/stop.in"), "navigation");
}

TEST_F(DataFolderDumpTest, TheDumpLiesUnderTheStorageRoot)
{
    AppContext::SetStorageName("SD");
    FillDataFolder("SD/");
    // A decoy in the data folder of the device itself. If the source ignored the storage name,
    // this file would turn up in the dump.
    PutFile("KELXmlV2/Route_9.xml", "device storage");

    EXPECT_TRUE(DumpDataFolder("\\DumpSignKELXmlV2", "\\DumpSignKELXmlV2\\").Ok());
    EXPECT_EQ(FileBytes("SD/DumpSignKELXmlV2/Route_1.xml"), "route");
    EXPECT_FALSE(HostExists("SD/DumpSignKELXmlV2/Route_9.xml"));
    EXPECT_FALSE(HostExists("DumpSignKELXmlV2"));
}

TEST_F(DataFolderDumpTest, NamesThatDoNotBelongTogetherAreRefused)
{
    FillDataFolder("");
    // In turn: no leading backslash, a second name that is not the first plus a backslash, a step
    // to the parent, a folder inside the data folder, the bare root, and the data folder in other
    // letter case. Since a dump clears its target first, accepting one of the last ones could
    // delete the data it is meant to copy.
    for (const auto& [dump, withBackslash] : std::vector<std::pair<std::string, std::string>>{
             {"DumpKELXmlV2", "DumpKELXmlV2\\"},
             {"\\DumpKELXmlV2", "\\Other\\"},
             {"\\..", "\\..\\"},
             {"\\KELXmlV2\\Work", "\\KELXmlV2\\Work\\"},
             {"\\", "\\\\"},
             {"\\kelxmlv2", "\\kelxmlv2\\"}}) {  // the data folder itself
        EXPECT_TRUE(DumpDataFolder(dump, withBackslash).refused) << dump;
    }
    // A refusal leaves the disk as it was: no dump folder has appeared and the work files are
    // still there.
    EXPECT_EQ(HostNames(Host("")), (Names{"KELXmlV2"}));
    EXPECT_EQ(HostNames(Host("KELXmlV2/Work")), (Names{"Deeper", "Stop_1.xml"}));
}

TEST_F(DataFolderDumpTest, AFailedCopyIsReported)
{
    FillDataFolder("");
    std::filesystem::create_directories(Host("DumpKELXmlV2"));
    // Make the target of one copy a folder, so that copy cannot succeed.
    std::filesystem::create_directories(Host("DumpKELXmlV2/Route_1.xml/x"));
    const FileSetResult r = DumpDataFolder("\\DumpKELXmlV2", "\\DumpKELXmlV2\\");
    EXPECT_FALSE(r.Ok());
    // One blocked copy counts as one failure and does not cost the other files their copy.
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(FileBytes("DumpKELXmlV2/Config.xml"), "config");
}

}  // namespace
