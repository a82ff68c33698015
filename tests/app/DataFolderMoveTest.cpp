// Moving the data folder between storages: a failure or a crash at any
// step leaves every file whole in the folder that the settings name.
#include "app/document/DataFolderMove.h"

#include "foundation/Settings.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// Few files: the failure and crash cases run the move once per file step.
const std::map<std::string, std::string> kFiles = {
    {"Config.xml", "<Config/>"},
    {"Work/StopTransaction_3_12.xml", "<arrival/>"},
    {"Export/Inv_4_12.bmp", std::string("BM\0\x7f", 4)},
    {"Done/Sub/deep.txt", "deep"},
};

}  // namespace

// The card is a temporary directory of its own that a symbolic link puts under the device root as
// Card, so a move from "" to "Card" crosses into another directory tree. Each test starts with the
// same small files in the old folder.
class DataFolderMoveTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        // mkdtemp writes the unique name over the six X, so the pattern must be a writable array
        // and not a literal.
        char pattern[] = "/tmp/tmate-card-XXXXXX";
        card_ = mkdtemp(pattern);
        std::filesystem::create_directory_symlink(card_, Host("Card"));
        for (const auto& [name, bytes] : kFiles)
            PutFile("KELXmlV2/" + name, bytes);
    }
    void TearDown() override
    {
        DeviceRootFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(card_, ec);
    }

    // Every file whole under the data folder of the storage ("" or "Card").
    void ExpectAllFilesIn(const std::string& storage, const std::string& when) const
    {
        const std::string folder = storage.empty() ? "KELXmlV2/" : storage + "/KELXmlV2/";
        for (const auto& [name, bytes] : kFiles)
            EXPECT_EQ(FileBytes(folder + name), bytes) << name << " " << when;
    }

    std::filesystem::path card_;
};

TEST_F(DataFolderMoveTest, CopiesEverythingAndRemovesTheOldFilesOnlyAtTheEnd)
{
    CDataFolderMove move("", "Card");
    ASSERT_TRUE(move.Copy()) << move.GetError();
    ExpectAllFilesIn("", "after the copy");
    ExpectAllFilesIn("Card", "after the copy");
    EXPECT_EQ(move.Finish(), 0);
    ExpectAllFilesIn("Card", "after the move");
    for (const auto& entry : kFiles)
        EXPECT_FALSE(HostExists("KELXmlV2/" + entry.first)) << entry.first;
}

TEST_F(DataFolderMoveTest, UndoRemovesOnlyTheCopies)
{
    // This file was on the card before the copy and has no counterpart in the old folder, so Undo
    // must tell it from the files that Copy made.
    PutFile("Card/KELXmlV2/Export/StopTransaction_9_1.xml", "<earlier/>");
    CDataFolderMove move("", "Card");
    ASSERT_TRUE(move.Copy());
    move.Undo();
    ExpectAllFilesIn("", "after the undo");
    for (const auto& entry : kFiles)
        EXPECT_FALSE(HostExists("Card/KELXmlV2/" + entry.first)) << entry.first;
    EXPECT_EQ(FileBytes("Card/KELXmlV2/Export/StopTransaction_9_1.xml"), "<earlier/>");
}

TEST_F(DataFolderMoveTest, NeverOverwritesOtherUnsentWork)
{
    // The card holds a file of the same path with other bytes. Copy has to refuse, and the missing
    // Config.xml shows that a refusal leaves no part of the copy behind.
    for (const std::string name : {"Work/StopTransaction_3_12.xml", "Export/Inv_4_12.bmp"}) {
        PutFile("Card/KELXmlV2/" + name, "<other/>");
        CDataFolderMove move("", "Card");
        EXPECT_FALSE(move.Copy()) << name;
        EXPECT_EQ(FileBytes("Card/KELXmlV2/" + name), "<other/>");
        EXPECT_FALSE(HostExists("Card/KELXmlV2/Config.xml")) << "nothing copied";
        std::filesystem::remove(Host("Card/KELXmlV2/" + name));
    }
    // The same content is no conflict.
    PutFile("Card/KELXmlV2/Work/StopTransaction_3_12.xml", "<arrival/>");
    CDataFolderMove move("", "Card");
    EXPECT_TRUE(move.Copy()) << move.GetError();
}

TEST_F(DataFolderMoveTest, MasterDataOfAnEarlierUseIsReplaced)
{
    // Unlike Work and Export above, Config.xml and Done give way to the files being moved,
    // although their bytes differ. Trucks.xml has no counterpart in the old folder and must still
    // be gone afterwards, so replacing file by file would not be enough.
    PutFile("Card/KELXmlV2/Config.xml", "<Config old/>");
    PutFile("Card/KELXmlV2/Trucks.xml", "<Trucks old/>");
    PutFile("Card/KELXmlV2/Done/Sub/deep.txt", "older");
    CDataFolderMove move("", "Card");
    ASSERT_TRUE(move.Copy());
    move.Finish();
    ExpectAllFilesIn("Card", "after the move");
    EXPECT_FALSE(HostExists("Card/KELXmlV2/Trucks.xml"));
}

TEST_F(DataFolderMoveTest, KnowsTheSameFolderUnderAnotherName)
{
    EXPECT_TRUE(CDataFolderMove::IsSameFolder("", ""));
    EXPECT_TRUE(CDataFolderMove::IsSameFolder("Card", "\\Card"));
    EXPECT_TRUE(CDataFolderMove::IsSameFolder("\\card", "Card"));
    EXPECT_FALSE(CDataFolderMove::IsSameFolder("", "Card"));
    // A card that is a link to the device's own storage.
    std::filesystem::create_directory_symlink(root_, Host("Loop"));
    // The names differ, and only following the link shows that both lead to one folder. Finishing
    // such a move would delete the single set of files, so Copy must refuse.
    EXPECT_TRUE(CDataFolderMove::IsSameFolder("", "Loop"));
    CDataFolderMove move("", "Loop");
    EXPECT_FALSE(move.Copy());
    ExpectAllFilesIn("", "after a refused move onto itself");
}

TEST_F(DataFolderMoveTest, AFailureAtAnyStepOfTheCopyLeavesTheOldFolderAndNoCopies)
{
    // The fault is set one step later on each pass until Copy ends before reaching it. The old
    // folder needs no refill between passes, since a failed copy must leave it whole.
    for (int step = 1;; ++step) {
        CDataFolderMove move("", "Card");
        FaultInjection::FailOperation(step);
        const bool copied = move.Copy();
        FaultInjection::Reset();
        if (copied) {
            // The first success must come at step 11 or later; a success at step 1 would mean that
            // the injection does nothing.
            EXPECT_GT(step, 10) << "the fault never hit";
            break;
        }
        ExpectAllFilesIn("", "after a failure at step " + std::to_string(step));
        for (const auto& entry : kFiles)
            EXPECT_FALSE(HostExists("Card/KELXmlV2/" + entry.first)) << entry.first << " step " << step;
        // Ends the test if Copy fails for a reason of its own, which would otherwise loop without
        // end.
        ASSERT_LT(step, 500);
    }
}

// The whole sequence as the settings screen runs it: copy, switch the
// setting, finish. A crash after any step leaves every file whole in the
// storage that the settings file names.
TEST_F(DataFolderMoveTest, ACrashAtAnyStepLeavesTheDataWhereTheSettingsPoint)
{
    Properties settings;
    ASSERT_TRUE(WriteProperties(settings));
    for (int step = 1;; ++step) {
        bool finished = false;
        FaultInjection::CrashAfterOperation(step);
        try {
            CDataFolderMove move("", "Card");
            if (move.Copy()) {
                Properties moved;
                moved.storageLocation = "Card";
                // Finish deletes the old files, so it has to wait until the settings on disk name
                // the card.
                if (WriteProperties(moved)) {
                    move.Finish();
                    finished = true;
                }
            }
        } catch (const SimulatedCrash&) {
        }
        FaultInjection::Reset();
        // Read back from the file, since the crash may have come on either side of the switch.
        const std::string storage = ReadProperties().storageLocation;
        ExpectAllFilesIn(storage, "after a crash at step " + std::to_string(step));
        if (finished)
            break;
        // Back to the start for the next crash point.
        ASSERT_TRUE(WriteProperties(settings));
        // A crash within Finish may have removed part of the old files, and the card may hold
        // copies.
        std::filesystem::remove_all(card_ / "KELXmlV2");
        for (const auto& [name, bytes] : kFiles)
            PutFile("KELXmlV2/" + name, bytes);
        ASSERT_LT(step, 500);
    }
}
