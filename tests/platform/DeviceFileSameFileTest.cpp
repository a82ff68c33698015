/*
 * Checks that DeviceFile::Move refuses a target that is the source itself under another spelling
 * or through a link, and that the file's bytes survive.
 */
#include "platform/DeviceFile.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

namespace {

using DeviceFileSameFileTest = DeviceRootFixture;

TEST_F(DeviceFileSameFileTest, AMoveOntoItselfKeepsTheFile)
{
    PutFile("KELXmlV2/Work/Stop_1.xml", "only copy");
    // The same file by equal text, other case, no leading backslash and a dot folder.
    for (const char* target : {"\\KELXmlV2\\Work\\Stop_1.xml", "\\kelxmlv2\\WORK\\stop_1.XML",
                               "KELXmlV2\\Work\\Stop_1.xml", "\\KELXmlV2\\Work\\.\\Stop_1.xml"}) {
        EXPECT_FALSE(DeviceFile::Move("\\KELXmlV2\\Work\\Stop_1.xml", target, true)) << target;
        EXPECT_FALSE(DeviceFile::Move("\\KELXmlV2\\Work\\Stop_1.xml", target, false)) << target;
        EXPECT_EQ(FileBytes("KELXmlV2/Work/Stop_1.xml"), "only copy") << target;
    }
}

TEST_F(DeviceFileSameFileTest, AMoveThroughALinkedFolderKeepsTheFile)
{
    PutFile("Storage/KELXmlV2/Stop_1.xml", "only copy");
    // The two paths now differ in a folder's name, so comparing their text would not reveal one
    // file.
    std::filesystem::create_directory_symlink(Host("Storage"), Host("Card"));
    EXPECT_FALSE(DeviceFile::Move("\\Storage\\KELXmlV2\\Stop_1.xml", "\\Card\\KELXmlV2\\Stop_1.xml", true));
    EXPECT_EQ(FileBytes("Storage/KELXmlV2/Stop_1.xml"), "only copy");
}

}  // namespace
