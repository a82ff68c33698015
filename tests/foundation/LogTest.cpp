/*
 * Checks the log functions by reading back the bytes they leave under the device root. The fixture
 * creates the log folders of main memory and of the storage card and stops the clock, so that time
 * texts can be compared exactly. Most tests write entries and compare the file of the storage root
 * they named; the last two cover deleting logs by pattern and copying a folder's files.
 */
#include "foundation/Log.h"

#include "foundation/AppContext.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

namespace {

const char kMainLog[] = "KELXmlV2/Log/trekmate.log";
const char kCardLog[] = "Storage Card/KELXmlV2/Log/trekmate.log";

class LogTest : public DeviceRootFixture {
protected:
    // The base fixture goes first, because the folders are made below its root. They have to exist
    // before the first entry, as WriteLog does not create them. The clock stands at 09:05:07 on 3
    // February 2026, which gives "20260203090507" and "2/3/26 09:05:07".
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
        std::filesystem::create_directories(Host("Storage Card/KELXmlV2/Log"));
        Clock::SetFixed(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7)));
    }
    // Debug mode and storage name are static state of AppContext and would otherwise carry over
    // into the next test.
    void TearDown() override
    {
        AppContext::SetDebugMode(false);
        AppContext::SetStorageName("");
        DeviceRootFixture::TearDown();
    }

    // The short date of the test locale (English, United States).
    static std::string ShortDate() { return "2/3/26"; }
};

// getline gives no extra empty line for the final line feed, so the count equals the number of
// entries.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST_F(LogTest, EntriesAreAppendedWithOrWithoutTheTime)
{
    // The time is joined on as " date/time : ...", with its own leading space. An entry that ends
    // in a space therefore shows two, and an empty entry starts with one.
    WriteLog("", "Pressed next button! ", false);
    WriteLog("", "ARRIVED AT STOP ", true);
    WriteLog("", "", true);
    WriteLog("", "two\nlines", false);

    EXPECT_EQ(FileBytes(kMainLog), "Pressed next button! \n"
                                   "ARRIVED AT STOP  date/time : " + ShortDate() + " 09:05:07\n"
                                   " date/time : " + ShortDate() + " 09:05:07\n"
                                   "two\nlines\n");
}

TEST_F(LogTest, TimeTexts)
{
    EXPECT_EQ(GetTimestamp(), "20260203090507");
    EXPECT_EQ(GetNowText(), ShortDate() + " 09:05:07");
}

TEST_F(LogTest, EachStorageRootHasItsOwnLog)
{
    // The root may be given with or without the leading backslash; both entries land in the same
    // file, in order.
    WriteLog("Storage Card", "card", false);
    WriteLog("\\Storage Card", "card again", false);
    WriteLog("", "main", false);

    EXPECT_EQ(FileBytes(kCardLog), "card\ncard again\n");
    EXPECT_EQ(FileBytes(kMainLog), "main\n");
}

TEST_F(LogTest, CharactersAreWrittenAsTheirLowByte)
{
    // Only the low byte of the code point is kept: U+00E9 becomes E9, and U+20AC becomes AC, not
    // the 80 that Windows-1252 has for the euro sign.
    WriteLog("", "Caf\xC3\xA9 \xE2\x82\xAC", false);  // "Café €"

    EXPECT_EQ(FileBytes(kMainLog), "Caf\xE9 \xAC\n");
}

TEST_F(LogTest, AMissingLogFolderLosesTheEntrySilently)
{
    // WriteLog must neither fail loudly nor bring the folder back.
    std::filesystem::remove_all(Host("KELXmlV2"));

    WriteLog("", "lost", true);

    EXPECT_FALSE(HostExists("KELXmlV2"));
}

TEST_F(LogTest, DebugLogWritesOnlyInDebugModeIntoTheDocumentsStorage)
{
    // WriteDebugLog takes no root; it follows the storage name set here, so the main log stays
    // absent.
    AppContext::SetStorageName("Storage Card");
    WriteDebugLog("off", false);
    EXPECT_FALSE(HostExists(kCardLog));

    AppContext::SetDebugMode(true);
    WriteDebugLog("on", false);
    EXPECT_EQ(FileBytes(kCardLog), "on\n");
    EXPECT_FALSE(HostExists(kMainLog));
}

TEST_F(LogTest, ConcurrentEntriesNeverInterleave)
{
    constexpr int kThreads = 8;
    constexpr int kEntries = 200;
    // A set, because the order between threads is not fixed. The texts all differ, and the 300
    // letters make an entry long enough for mixed writes to show.
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kEntries; ++i)
            expected.insert("thread " + std::to_string(t) + " entry " + std::to_string(i) + " " +
                            std::string(300, static_cast<char>('a' + t)));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEntries; ++i)
                WriteLog("", "thread " + std::to_string(t) + " entry " + std::to_string(i) + " " +
                                 std::string(300, static_cast<char>('a' + t)),
                         false);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // The 1600 lines (8 times 200) and the equal sets together rule out lost, doubled and torn
    // entries.
    const std::vector<std::string> lines = Lines(FileBytes(kMainLog));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEntries));
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
}

TEST_F(LogTest, DeleteLogFilesByPatternClearsOnlyTheFolderOfThePattern)
{
    PutFile("Storage Card/KELXmlV2/Log/a.log", "x");
    PutFile("Storage Card/KELXmlV2/Log/keep.txt", "x");
    PutFile("KELXmlV2/Log/b.log", "x");

    // The pattern picks both folder and extension: keep.txt in the same folder and b.log in main
    // memory must survive.
    DeleteLogFilesByPattern("Storage Card\\KELXmlV2\\Log\\*.log");

    EXPECT_FALSE(HostExists("Storage Card/KELXmlV2/Log/a.log"));
    EXPECT_TRUE(HostExists("Storage Card/KELXmlV2/Log/keep.txt"));
    EXPECT_TRUE(HostExists("KELXmlV2/Log/b.log"));
}

TEST_F(LogTest, CopyFolderFilesReplacesTargetsAndSkipsFolders)
{
    // Dump exists beforehand through its old a.xml, which the copy has to overwrite. The sources
    // stay, since this is a copy and not a move.
    PutFile("KELXmlV2/Work/a.xml", "new a");
    PutFile("KELXmlV2/Work/b.xml", "b");
    PutFile("KELXmlV2/Work/Sub/c.xml", "c");
    PutFile("Dump/a.xml", "old a");

    CopyFolderFiles("\\KELXmlV2\\Work\\", "\\Dump\\");

    EXPECT_EQ(FileBytes("Dump/a.xml"), "new a");
    EXPECT_EQ(FileBytes("Dump/b.xml"), "b");
    EXPECT_FALSE(HostExists("Dump/Sub"));
    EXPECT_EQ(FileBytes("KELXmlV2/Work/a.xml"), "new a");
}
