/*
 * Checks how a received XML file is turned into one copy per route key. Each test puts files into
 * the data folder, runs the distribution for one file or the split for a whole kind, and compares
 * the result counts and the names left in the folder. The received file may disappear only after
 * all copies have succeeded; with no keys or after a failed copy it stays.
 */
#include "foundation/RouteFileCopies.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"
#include "foundation/HostFolder.h"

#include <gtest/gtest.h>

namespace {

class RouteFileCopiesTest : public DeviceRootFixture {
protected:
    // The expected names stand in character order, so "_117" comes before "_17".
    Names Data() const { return HostNames(Host("KELXmlV2")); }
};

TEST_F(RouteFileCopiesTest, OneCopyPerRouteThenTheReceivedFileGoes)
{
    PutFile("KELXmlV2/AdjReason.xml", "reasons");
    PutFile("KELXmlV2/AdjReason_17.xml", "older copy");

    // The path is given without its extension. The keys are doubles but appear as whole numbers in
    // the names, 17.0 as "_17", and an older copy of that name is overwritten.
    const FileSetResult r = DistributeFileByKeys("\\KELXmlV2\\AdjReason", {17.0, 117.0});
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 2);
    EXPECT_EQ(Data(), (Names{"AdjReason_117.xml", "AdjReason_17.xml"}));
    EXPECT_EQ(FileBytes("KELXmlV2/AdjReason_17.xml"), "reasons");
    EXPECT_EQ(FileBytes("KELXmlV2/AdjReason_117.xml"), "reasons");
}

TEST_F(RouteFileCopiesTest, WithoutRoutesTheReceivedFileStays)
{
    PutFile("KELXmlV2/Flags.xml", "flags");
    // With no route there is no copy to hold the content, so removing the received file would lose
    // it.
    const FileSetResult r = DistributeFileByKeys("\\KELXmlV2\\Flags", {});
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 0);
    EXPECT_EQ(Data(), (Names{"Flags.xml"}));
}

TEST_F(RouteFileCopiesTest, AFailedCopyKeepsTheReceivedFile)
{
    PutFile("KELXmlV2/Products.xml", "products");
    // The fault hits one operation, so route 4 fails while route 5 is still served. The received
    // file is kept, as route 4's content exists nowhere else.
    FaultInjection::FailOperation(1);  // reading it for the first route
    const FileSetResult r = DistributeFileByKeys("\\KELXmlV2\\Products", {4.0, 5.0});
    FaultInjection::Reset();
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(Data(), (Names{"Products.xml", "Products_5.xml"}));
    EXPECT_EQ(FileBytes("KELXmlV2/Products.xml"), "products");
}

TEST_F(RouteFileCopiesTest, NothingReceivedIsNothingToDo)
{
    // The folder is made so that its names can be listed. A missing received file is a success
    // with 0 copies, not a failure.
    std::filesystem::create_directories(Host("KELXmlV2"));
    const FileSetResult r = DistributeFileByKeys("\\KELXmlV2\\Safety", {4.0});
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 0);
    EXPECT_TRUE(Data().empty());
}

TEST_F(RouteFileCopiesTest, SplitCopiesEveryFileOfTheKindIntoTheRootsDataFolder)
{
    // Runs the same case in main memory and on the card, as the root changes both the folder and
    // the search base.
    for (const std::string root : {"", "Storage Card"}) {
        const std::string data = root.empty() ? "KELXmlV2/" : root + "/KELXmlV2/";
        PutFile(data + "Department_5.xml", "five");
        PutFile(data + "Department_6.xml", "six");
        PutFile(data + "Department_7.XML", "capitals");
        PutFile(data + "Function_5.xml", "other kind");

        // For the card this gives "\Storage Card\KELXmlV2\Department_", for main memory
        // "\KELXmlV2\Department_".
        const std::string searchBase = (root.empty() ? "" : "\\" + root) + "\\KELXmlV2\\Department_";
        const FileSetResult r = SplitXmlFilesByKeys(searchBase, {17.0, 117.0}, root);
        EXPECT_TRUE(r.Ok()) << root;
        // Two matching files times two keys make four copies; the files they came from are gone
        // afterwards.
        EXPECT_EQ(r.done, 4) << root;
        // A capital extension is not taken off, so that file is left as it is.
        EXPECT_EQ(HostNames(Host(data)),
                  (Names{"Department_5_117.xml", "Department_5_17.xml", "Department_6_117.xml", "Department_6_17.xml",
                         "Department_7.XML", "Function_5.xml"}))
            << root;
        EXPECT_EQ(FileBytes(data + "Department_6_117.xml"), "six");
    }
}

TEST_F(RouteFileCopiesTest, ASearchBaseOutsideTheRootIsRefused)
{
    PutFile("KELXmlV2/Wearer_5.xml", "x");
    // A relative base, a step to the parent folder and a wildcard are each refused as a whole,
    // before a file is copied or removed.
    EXPECT_TRUE(SplitXmlFilesByKeys("Wearer_", {1.0}, "").refused);
    EXPECT_TRUE(SplitXmlFilesByKeys("\\KELXmlV2\\..\\KELXmlV2\\Wearer_", {1.0}, "").refused);
    EXPECT_TRUE(SplitXmlFilesByKeys("\\KELXmlV2\\Wearer_*", {1.0}, "").refused);
    EXPECT_EQ(Data(), (Names{"Wearer_5.xml"}));
}

}  // namespace
