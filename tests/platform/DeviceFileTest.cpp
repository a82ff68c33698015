#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* os)
{
    *os << c.pattern << " ~ " << c.name;
}

class WildcardMatchTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardMatchTest, MatchesAsOnTheDevice)
{
    const WildcardCase& c = GetParam();
    EXPECT_EQ(DeviceFile::WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, WildcardMatchTest,
    ::testing::Values(
        WildcardCase{"*.*", "Route_1.xml", true},
        WildcardCase{"*.*", "README", true},  // a name without a dot
        WildcardCase{"*", "README", true},
        WildcardCase{"Route_*.xml", "Route_4711.xml", true},
        WildcardCase{"Route_*.xml", "route_4711.XML", true},
        WildcardCase{"Route_*.xml", "Route_4711.xml.bak", false},
        WildcardCase{"Route_*.xml", "Stop_4711.xml", false},
        WildcardCase{"*_4711.*", "Stop_4711.xml", true},
        WildcardCase{"*_4711.*", "Stop_14711.xml", false},  // key 4711 is not key 14711
        WildcardCase{"*_4711.*", "Stop_47111.xml", false},
        WildcardCase{"*_17.*", "Inv_117.xml", false},
        WildcardCase{"*_17.*", "Inv_5_17.xml", true},
        WildcardCase{"Inv_?.xml", "Inv_7.xml", true},
        WildcardCase{"Inv_?.xml", "Inv_77.xml", false},
        WildcardCase{"STOP_*", "stop_ä.xml", true},
        WildcardCase{"*Ä*", "kälte", true},
        WildcardCase{"", "x", false},
        // Names written in a code page: their bytes that are not UTF-8 match
        // only themselves, their ASCII letters still fold.
        WildcardCase{"Call_M\xF6ller.*", "call_m\xF6ller.XML", true},
        WildcardCase{"Call_M\xF6ller.*", "Call_M\xE4ller.xml", false},
        WildcardCase{"*\xF6*", "Call_M\xE4ller.xml", false},
        WildcardCase{"Call_M?ller.xml", "Call_M\xE4ller.xml", true},
        WildcardCase{"*\xEF\xBF\xBD*", "Call_M\xE4ller.xml", false}));  // not the replacement character

using DeviceFileTest = DeviceRootFixture;

TEST_F(DeviceFileTest, BackslashPathsMapUnderTheRootCaseInsensitively)
{
    PutFile("KELXmlV2/Work/Stop_1.xml", "<a/>");
    EXPECT_TRUE(DeviceFile::Exists("\\KELXmlV2\\Work\\Stop_1.xml"));
    EXPECT_TRUE(DeviceFile::Exists("\\kelxmlv2\\WORK\\stop_1.XML"));
    EXPECT_TRUE(DeviceFile::Exists("KELXmlV2\\Work\\Stop_1.xml"));  // no leading backslash: same place
    EXPECT_EQ(*DeviceFile::ReadBytes("\\KELXMLV2\\work\\STOP_1.xml"), "<a/>");
    EXPECT_TRUE(DeviceFile::IsFolder("\\kelxmlv2\\work\\"));
    // A new file in an existing folder of another case lands in that folder.
    ASSERT_TRUE(DeviceFile::Write("\\KELXMLV2\\WORK\\new.xml", "x"));
    EXPECT_TRUE(HostExists("KELXmlV2/Work/new.xml"));
    // Only the file name's case differs, in a folder named as asked; and a
    // name there in both cases reads as asked.
    EXPECT_EQ(*DeviceFile::ReadBytes("\\KELXmlV2\\Work\\NEW.XML"), "x");
    PutFile("KELXmlV2/Work/stop_1.xml", "<b/>");
    EXPECT_EQ(*DeviceFile::ReadBytes("\\KELXmlV2\\Work\\stop_1.xml"), "<b/>");
    EXPECT_EQ(*DeviceFile::ReadBytes("\\KELXmlV2\\Work\\Stop_1.xml"), "<a/>");
}

TEST_F(DeviceFileTest, PathsThatLeaveTheRootAreRefused)
{
    EXPECT_TRUE(DevicePath::ToHost("\\..\\etc\\passwd").empty());
    EXPECT_TRUE(DevicePath::ToHost("\\KELXmlV2\\..\\..\\x").empty());
    EXPECT_FALSE(DeviceFile::Write("\\..\\escape.txt", "x"));
    EXPECT_FALSE(DeviceFile::ReadBytes("\\..\\escape.txt").has_value());
}

TEST_F(DeviceFileTest, ListIsSortedFiltersKindsAndHidesTemporaryFiles)
{
    PutFile("d/b.xml", "");
    PutFile("d/A.xml", "");
    PutFile("d/c.txt", "");
    PutFile("d/.x.xml.tmate-tmp-123456", "");
    std::filesystem::create_directories(Host("d/sub.xml"));
    EXPECT_EQ(DeviceFile::List("\\d\\", "*.xml"), (std::vector<std::string>{"A.xml", "b.xml"}));
    EXPECT_EQ(DeviceFile::List("\\d\\", "*.*", DeviceFile::Kind::Folders), (std::vector<std::string>{"sub.xml"}));
    EXPECT_EQ(DeviceFile::List("\\d\\", "*.*", DeviceFile::Kind::Both).size(), 4u);
    EXPECT_TRUE(DeviceFile::List("\\missing\\", "*.*").empty());
}

TEST_F(DeviceFileTest, ListTellsNamesInACodePageApartByTheirBytes)
{
    PutFile("d/Call_M\xE4ller.xml", "");
    PutFile("d/Call_M\xF6ller.xml", "");
    EXPECT_EQ(DeviceFile::List("\\d\\", "call_m\xF6ller.*"), (std::vector<std::string>{"Call_M\xF6ller.xml"}));
}

TEST_F(DeviceFileTest, WriteReplacesAndReportsAMissingFolder)
{
    ASSERT_TRUE(DeviceFile::Write("\\a.txt", "old"));
    ASSERT_TRUE(DeviceFile::Write("\\a.txt", "new"));
    EXPECT_EQ(FileBytes("a.txt"), "new");
    const FileResult r = DeviceFile::Write("\\nofolder\\a.txt", "x");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
}

// Whichever step of the safe write fails, the old file stays whole and no
// temporary file is left behind.
TEST_F(DeviceFileTest, FailedWriteStepLeavesTheOldFileWhole)
{
    ASSERT_TRUE(DeviceFile::Write("\\a.txt", "old contents"));
    FaultInjection::Reset();
    ASSERT_TRUE(DeviceFile::Write("\\a.txt", "old contents"));
    const int steps = FaultInjection::OperationCount();
    ASSERT_GE(steps, 4);
    for (int n = 1; n <= steps; ++n) {
        FaultInjection::FailOperation(n);
        const FileResult r = DeviceFile::Write("\\a.txt", "new contents");
        FaultInjection::Reset();
        const std::string now = FileBytes("a.txt");
        if (!r) {
            // The last step (flushing the folder) fails after the rename took effect.
            EXPECT_TRUE(now == "old contents" || now == "new contents") << "step " << n;
        } else {
            EXPECT_EQ(now, "new contents");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1) << "step " << n;
        ASSERT_TRUE(DeviceFile::Write("\\a.txt", "old contents"));
    }
}

// A power cut after any step leaves the old file or the new one, never a torn one.
TEST_F(DeviceFileTest, CrashAfterAnyWriteStepLeavesOldOrNew)
{
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(DeviceFile::Write("\\a.txt", "old contents"));
        FaultInjection::CrashAfterOperation(n);
        try {
            DeviceFile::Write("\\a.txt", "new contents, longer than the old");
        } catch (const SimulatedCrash&) {
        }
        FaultInjection::Reset();
        const std::string now = FileBytes("a.txt");
        EXPECT_TRUE(now == "old contents" || now == "new contents, longer than the old") << "step " << n << ": " << now;
    }
}

// The temporary file of a write cut off by a crash goes, in subfolders too;
// names that only look alike, and the whole files, stay.
TEST_F(DeviceFileTest, LeftoverTemporaryFilesOfCrashedWritesAreRemoved)
{
    ASSERT_TRUE(DeviceFile::CreateFolder("\\data\\sub"));
    ASSERT_TRUE(DeviceFile::Write("\\data\\sub\\a.xml", "<old/>"));
    FaultInjection::CrashAfterOperation(2);  // the temporary file is written
    EXPECT_THROW(DeviceFile::Write("\\data\\sub\\a.xml", "<new/>"), SimulatedCrash);
    FaultInjection::Reset();
    const auto names = [this](const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(Host(folder)))
            found.push_back(entry.path().filename().string());
        return found;
    };
    ASSERT_EQ(names("data/sub").size(), 2u) << "the crash left the temporary file";
    const std::vector<std::string> lookAlikes = {
        "a.xml.tmate-tmp-abcdef",      // no leading dot
        ".a.xml.tmate-tmp-abcde",      // five characters
        ".a.xml.tmate-tmp-abcdefg",    // seven
        ".a.xml.tmate-tmp-abc.ef",     // not mkstemp's
        ".tmate-tmp-abcdef",           // no target name
        ".a.tmate-tmp-abcdef.xml",     // marker inside the name
    };
    for (const std::string& name : lookAlikes)
        PutFile("data/" + name, "keep");
    PutFile("data/.b.txt.tmate-tmp-Q1w2E3", "half");
    PutFile("outside/.c.xml.tmate-tmp-abcdef", "not in the folder");

    EXPECT_EQ(DeviceFile::RemoveLeftoverTempFiles("\\data\\"), 2);
    EXPECT_EQ(names("data/sub"), std::vector<std::string>{"a.xml"});
    EXPECT_EQ(FileBytes("data/sub/a.xml"), "<old/>");
    EXPECT_FALSE(HostExists("data/.b.txt.tmate-tmp-Q1w2E3"));
    for (const std::string& name : lookAlikes)
        EXPECT_TRUE(HostExists("data/" + name)) << name;
    EXPECT_TRUE(HostExists("outside/.c.xml.tmate-tmp-abcdef"));
    EXPECT_EQ(DeviceFile::RemoveLeftoverTempFiles("\\missing\\"), 0);
}

TEST_F(DeviceFileTest, CopyHonoursTheReplaceFlag)
{
    PutFile("src.txt", "source");
    PutFile("dst.txt", "target");
    EXPECT_FALSE(DeviceFile::Copy("\\src.txt", "\\dst.txt", false));
    EXPECT_EQ(FileBytes("dst.txt"), "target");
    EXPECT_TRUE(DeviceFile::Copy("\\src.txt", "\\dst.txt", true));
    EXPECT_EQ(FileBytes("dst.txt"), "source");
    EXPECT_FALSE(DeviceFile::Copy("\\missing.txt", "\\other.txt", true));
    EXPECT_FALSE(HostExists("other.txt"));
}

TEST_F(DeviceFileTest, MoveNeverLosesItsSource)
{
    std::filesystem::create_directories(Host("Export"));
    for (int n = 1; n <= 8; ++n) {
        PutFile("Work/t.xml", "transaction");
        std::filesystem::remove(Host("Export/t.xml"));
        FaultInjection::FailOperation(n);
        const FileResult r = DeviceFile::Move("\\Work\\t.xml", "\\Export\\t.xml", false);
        FaultInjection::Reset();
        const bool inWork = HostExists("Work/t.xml") && FileBytes("Work/t.xml") == "transaction";
        const bool inExport = HostExists("Export/t.xml") && FileBytes("Export/t.xml") == "transaction";
        EXPECT_TRUE(inWork || inExport) << "step " << n;
        if (r)
            EXPECT_TRUE(inExport && !inWork) << "step " << n;
        else
            EXPECT_TRUE(inWork) << "step " << n;
    }
}

// A file that is there and cannot be read is no missing file: its readers
// must not take it for empty. Mode 000 would not show it, as the tests run
// as root: the fault seam fails the read as an I/O error would. Nor is
// anything else that stands in a file's place (a folder, a named pipe, a
// socket, a device), and reading it never waits.
TEST_F(DeviceFileTest, ReadTellsAMissingFileFromOneThatCannotBeRead)
{
    PutFile("Work/a.xml", "<a/>");
    PutFile("Export/a.xml", "<old/>");
    PlaceNonFile(NonFile::Folder, Host("Work/folder.xml"));
    PlaceNonFile(NonFile::Pipe, Host("Work/pipe.xml"));
    PlaceNonFile(NonFile::Socket, Host("Work/socket.xml"));
    PlaceNonFile(NonFile::Device, Host("Work/device.xml"));
    struct Case {
        const char* path;
        ::FileBytes::State state;
        const char* bytes;
    } cases[] = {
        {"\\Work\\a.xml", ::FileBytes::State::Failed, ""},
        {"\\Export\\a.xml", ::FileBytes::State::Read, "<old/>"},  // same name, other folder
        {"\\Work\\missing.xml", ::FileBytes::State::Missing, ""},
        {"\\Nofolder\\a.xml", ::FileBytes::State::Missing, ""},
        {"\\Work\\folder.xml", ::FileBytes::State::Failed, ""},
        {"\\Work\\PIPE.xml", ::FileBytes::State::Failed, ""},  // found by the lookup that folds names
        {"\\Work\\socket.xml", ::FileBytes::State::Failed, ""},
        {"\\Work\\device.xml", ::FileBytes::State::Failed, ""},
    };
    FaultInjection::FailReadsOf("Work/a.xml");
    for (const Case& c : cases) {
        ::FileBytes read;
        ExpectReturnsDespitePipe(Host("Work/pipe.xml"), [&] { read = DeviceFile::Read(c.path); });
        EXPECT_EQ(read.state, c.state) << c.path;
        EXPECT_EQ(read.bytes, c.bytes) << c.path;
        EXPECT_EQ(read.error.empty(), c.state != ::FileBytes::State::Failed) << c.path << ": " << read.error;
    }
    EXPECT_FALSE(DeviceFile::ReadBytes("\\Work\\a.xml"));
    EXPECT_TRUE(DeviceFile::Exists("\\Work\\a.xml"));

    // It cannot be copied or moved either, and the move keeps it.
    DeviceFile::ClearLastFailure();
    EXPECT_FALSE(DeviceFile::Move("\\Work\\a.xml", "\\Export\\a.xml", true));
    EXPECT_EQ(DeviceFile::LastFailure().code, EIO);
    FaultInjection::Reset();
    EXPECT_EQ(FileBytes("Work/a.xml"), "<a/>");
    EXPECT_EQ(FileBytes("Export/a.xml"), "<old/>");
}

// Reading many files at once gives each one what reading it alone gives, in
// the order asked: files of several folders mixed, a name in another case,
// missing files and folders, a folder in the file's place, a path that
// leaves the root, one without a folder, a file that cannot be read, a
// large one, and a named pipe, a socket and a device in files' places; after
// a run of plain tickets, so that they lie across the batches in which many
// files are read together. None of them holds the reading up.
TEST_F(DeviceFileTest, ReadEachGivesWhatReadGivesForEveryPath)
{
    PutFile("KELXmlV2/SoilTicket_1_9.xml", "<one/>");
    PutFile("KELXmlV2/SoilTicket_2_9.xml", "<two/>");
    PutFile("KELXmlV2/Work/SoilTicket_1_9.xml", "<counted/>");
    PutFile("KELXmlV2/Work/bad.xml", "<bad/>");
    PutFile("KELXmlV2/big.xml", std::string(70000, 'b'));
    PutFile("top.xml", "<top/>");
    PlaceNonFile(NonFile::Folder, Host("KELXmlV2/folder.xml"));
    PlaceNonFile(NonFile::Pipe, Host("KELXmlV2/SoilTicket_P_9.xml"));
    PlaceNonFile(NonFile::Socket, Host("KELXmlV2/SoilTicket_S_9.xml"));
    PlaceNonFile(NonFile::Device, Host("KELXmlV2/SoilTicket_D_9.xml"));
    const std::filesystem::path pipe = Host("KELXmlV2/SoilTicket_P_9.xml");
    std::vector<std::string> paths = {
        "\\KELXmlV2\\SoilTicket_1_9.xml",
        "\\KELXmlV2\\Work\\SoilTicket_1_9.xml",
        "\\KELXmlV2\\SoilTicket_2_9.xml",
        "\\kelxmlv2\\SOILTICKET_2_9.XML",
        "\\KELXmlV2\\SoilTicket_3_9.xml",
        "\\KELXmlV2\\Nofolder\\SoilTicket_1_9.xml",
        "\\KELXmlV2\\folder.xml",
        "\\KELXmlV2\\..\\..\\escape.xml",
        "\\KELXmlV2\\..",
        "\\top.xml",
        "top.xml",
        "\\KELXmlV2\\Work\\bad.xml",
        "\\KELXmlV2\\big.xml",
        "\\KELXmlV2\\SoilTicket_1_9.xml",
        "\\KELXmlV2\\SoilTicket_P_9.xml",
        "\\KELXmlV2\\SoilTicket_S_9.xml",
        "\\KELXmlV2\\SoilTicket_D_9.xml",
    };
    const std::size_t kRun = 25;
    for (std::size_t i = 0; i < kRun; ++i) {
        const std::string name = "SoilTicket_R" + std::to_string(i) + "_9.xml";
        PutFile("KELXmlV2/" + name, "<run n=\"" + std::to_string(i) + "\"/>");
        paths.insert(paths.begin() + static_cast<std::ptrdiff_t>(i), "\\KELXmlV2\\" + name);
    }
    FaultInjection::FailReadsOf("Work/bad.xml");
    std::vector<std::size_t> order;
    ExpectReturnsDespitePipe(pipe, [&] {
        DeviceFile::ReadEach(paths, [&](std::size_t i, ::FileBytes read) {
            order.push_back(i);
            const ::FileBytes alone = DeviceFile::Read(paths[i]);
            EXPECT_EQ(read.state, alone.state) << paths[i];
            EXPECT_TRUE(read.bytes == alone.bytes) << paths[i];
            EXPECT_EQ(read.error, alone.error) << paths[i];
        });
    });
    ASSERT_EQ(order.size(), paths.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], i);
    // The table holds each kind of answer, so that the comparison means something.
    std::vector<::FileBytes> each;
    ExpectReturnsDespitePipe(pipe, [&] {
        DeviceFile::ReadEach(paths, [&](std::size_t, ::FileBytes read) { each.push_back(std::move(read)); });
    });
    ASSERT_EQ(each.size(), paths.size());
    EXPECT_EQ(each[kRun - 1].bytes, "<run n=\"24\"/>");
    EXPECT_EQ(each[kRun + 1].bytes, "<counted/>");
    EXPECT_EQ(each[kRun + 3].bytes, "<two/>");
    for (const std::size_t missing : {4, 5, 7})
        EXPECT_EQ(each[kRun + missing].state, ::FileBytes::State::Missing) << paths[kRun + missing];
    for (const std::size_t failed : {6, 11, 14, 15, 16})
        EXPECT_TRUE(each[kRun + failed].Failed()) << paths[kRun + failed];
    EXPECT_EQ(each[kRun + 12].bytes.size(), 70000u);
}

// A small file is read in one go, a larger one on from there: every size
// around that boundary, and one far beyond it, reads back byte for byte,
// zero bytes included.
TEST_F(DeviceFileTest, EveryFileSizeReadsBackWhole)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16383}, std::size_t{16384},
                                   std::size_t{16385}, std::size_t{32768}, std::size_t{1000003}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 % 251);
        PutFile("Work/sized.bin", bytes);
        const ::FileBytes read = DeviceFile::Read("\\work\\SIZED.bin");
        EXPECT_EQ(read.state, ::FileBytes::State::Read) << size;
        EXPECT_TRUE(read.bytes == bytes) << size << " bytes read back as " << read.bytes.size();
    }
}

// A full disk fails every write of data with ENOSPC; the old files stay
// whole, and the failure stays known to the step that wrote, with its reason,
// while the log's appends and the deletes do not count as the step's writes.
TEST_F(DeviceFileTest, AFullDiskFailsWritesWithItsReasonAndKeepsTheOldFiles)
{
    PutFile("Work/a.xml", "old");
    PutFile("Work/b.xml", "b");
    FaultInjection::FillDisk();
    DeviceFile::ClearLastFailure();

    const FileResult written = DeviceFile::Write("\\Work\\a.xml", "new");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.code, ENOSPC);
    EXPECT_NE(written.error.find("No space left on device"), std::string::npos) << written.error;
    EXPECT_EQ(FileBytes("Work/a.xml"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("Work")), {}), 2) << "no temporary file stays";
    EXPECT_EQ(DeviceFile::LastFailure().code, ENOSPC);

    DeviceFile::ClearLastFailure();
    EXPECT_FALSE(DeviceFile::Copy("\\Work\\b.xml", "\\Work\\c.xml", false));
    EXPECT_EQ(DeviceFile::LastFailure().code, ENOSPC);

    DeviceFile::ClearLastFailure();
    EXPECT_FALSE(DeviceFile::Append("\\Work\\log.txt", "line\n"));
    EXPECT_FALSE(DeviceFile::Remove("\\Work\\missing.xml"));
    EXPECT_TRUE(DeviceFile::LastFailure().ok);
    EXPECT_TRUE(DeviceFile::Remove("\\Work\\b.xml")) << "a full disk still deletes";

    FaultInjection::Reset();
    EXPECT_TRUE(DeviceFile::Write("\\Work\\a.xml", "new"));
    EXPECT_EQ(FileBytes("Work/a.xml"), "new");
}

// A disk that fills up, or turns read-only, at a given write of data: the
// writes before it go through, that one and every later one are refused
// with the kernel's reason, and the seam names the files refused, the log's
// included.
TEST_F(DeviceFileTest, ADiskFillingUpAtAGivenWriteRefusesItAndEveryLaterOne)
{
    for (const auto& [arm, code] : {std::pair{&FaultInjection::FillDiskAtWrite, ENOSPC},
                                    std::pair{&FaultInjection::MakeReadOnlyAtWrite, EROFS}}) {
        SCOPED_TRACE(code == ENOSPC ? "full" : "read-only");
        PutFile("Work/b.xml", "old b");
        arm(2);
        EXPECT_TRUE(DeviceFile::Write("\\Work\\a.xml", "a"));
        EXPECT_TRUE(DeviceFile::Remove("\\Work\\a.xml")) << "a delete is no write of data";
        EXPECT_EQ(DeviceFile::Write("\\Work\\b.xml", "new b").code, code);
        EXPECT_FALSE(DeviceFile::Append("\\Work\\log.txt", "line\n"));
        EXPECT_EQ(FileBytes("Work/b.xml"), "old b");
        // A read-only storage refuses opening the log already, as a change.
        std::vector<std::filesystem::path> refused = FaultInjection::RefusedWrites();
        for (const auto& changed : FaultInjection::RefusedChanges())
            refused.push_back(changed);
        ASSERT_EQ(refused.size(), 2u);
        EXPECT_EQ(refused[0].filename(), "b.xml");
        EXPECT_EQ(refused[1].filename(), "log.txt");

        FaultInjection::Reset();
        EXPECT_EQ(FaultInjection::RefusedWrites().size(), 0u);
        EXPECT_TRUE(DeviceFile::Write("\\Work\\b.xml", "new b"));
    }
}

// The writes of data noted by their files, in the order the seam counts
// them: the n-th is the one that a disk filling up at write n refuses.
TEST_F(DeviceFileTest, NotedWritesNameTheFilesInTheOrderTheSeamCountsThem)
{
    const auto writeSome = [] {
        DeviceFile::Write("\\Work\\a.xml", "a");
        DeviceFile::Remove("\\Work\\a.xml");
        DeviceFile::Write("\\Work\\empty.xml", "");
        DeviceFile::Write("\\Done\\b.xml", "b");
        DeviceFile::Append("\\Work\\log.txt", "line\n");
    };
    std::filesystem::create_directories(Host("Done"));
    std::filesystem::create_directories(Host("Work"));
    FaultInjection::RecordWrites();
    writeSome();
    std::vector<std::string> noted;
    for (const auto& path : FaultInjection::WrittenPaths())
        noted.push_back(path.parent_path().filename().string() + "/" + path.filename().string());
    EXPECT_EQ(noted, (std::vector<std::string>{"Work/a.xml", "Done/b.xml", "Work/log.txt"})) << "no data, no write";
    for (std::size_t n = 1; n <= noted.size(); ++n) {
        FaultInjection::Reset();
        FaultInjection::FillDiskAtWrite(static_cast<int>(n));
        writeSome();
        const auto refused = FaultInjection::RefusedWrites();
        ASSERT_FALSE(refused.empty());
        EXPECT_EQ(refused.front().parent_path().filename().string() + "/" + refused.front().filename().string(),
                  noted[n - 1]);
    }
    FaultInjection::Reset();
    writeSome();
    EXPECT_TRUE(FaultInjection::WrittenPaths().empty()) << "noted only until Reset";
}

// One file that cannot be written: that write fails and leaves the old file,
// the writes after it go through.
TEST_F(DeviceFileTest, AWriteFailedOnceLeavesTheOldFileAndTheNextOnesGoThrough)
{
    PutFile("Work/b.xml", "old b");
    FaultInjection::FailWriteAt(2);
    EXPECT_TRUE(DeviceFile::Write("\\Work\\a.xml", "a"));
    const FileResult failed = DeviceFile::Write("\\Work\\b.xml", "new b");
    EXPECT_EQ(failed.code, EIO);
    EXPECT_EQ(failed.file, "\\Work\\b.xml");
    EXPECT_EQ(FileBytes("Work/b.xml"), "old b");
    EXPECT_TRUE(DeviceFile::Write("\\Work\\b.xml", "new b"));
    EXPECT_EQ(FileBytes("Work/b.xml"), "new b");
}

// A move renames the file: the same file arrives (its inode), a full disk
// does not stop it, a target it may not replace stays, and a storage that
// cannot be written refuses it with the reason and the device's name of the
// file; a refused move leaves the file where it was.
TEST_F(DeviceFileTest, AMoveIsARenameThatNeedsNoSpace)
{
    const struct Case {
        const char* name;
        void (*arm)();
        bool targetThere;
        bool replace;
        int code;  // 0: moved
    } cases[] = {
        {"full disk", [] { FaultInjection::FillDisk(); }, true, true, 0},
        {"full disk, new target", [] { FaultInjection::FillDisk(); }, false, false, 0},
        {"target kept", [] {}, true, false, EEXIST},
        {"read-only", [] { FaultInjection::MakeReadOnlyAtChange(1); }, false, true, EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Host("Export"));
        PutFile("Work/t.xml", "new");
        if (c.targetThere)
            PutFile("Export/t.xml", "old");
        else
            std::filesystem::create_directories(Host("Export"));
        struct stat before {};
        ASSERT_EQ(::stat(Host("Work/t.xml").c_str(), &before), 0);
        DeviceFile::ClearLastFailure();
        c.arm();
        const FileResult moved = DeviceFile::Move("\\Work\\t.xml", "\\Export\\t.xml", c.replace);
        FaultInjection::Reset();
        EXPECT_EQ(moved.ok, c.code == 0) << moved.error;
        if (c.code == 0) {
            struct stat after {};
            ASSERT_EQ(::stat(Host("Export/t.xml").c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself, not a copy";
            EXPECT_EQ(FileBytes("Export/t.xml"), "new");
            EXPECT_FALSE(HostExists("Work/t.xml"));
            continue;
        }
        EXPECT_EQ(moved.code, c.code);
        EXPECT_EQ(FileBytes("Work/t.xml"), "new");
        EXPECT_EQ(HostExists("Export/t.xml"), c.targetThere);
        if (c.targetThere)
            EXPECT_EQ(FileBytes("Export/t.xml"), "old");
        if (c.code == EROFS) {
            EXPECT_EQ(DeviceFile::LastFailure().file, "\\Export\\t.xml");
            EXPECT_EQ(DeviceFile::LastFailure().WhatWentWrong(), FileResult::Reason::FolderNotWritable);
        }
    }
}

// Where the two folders lie on two file systems a rename cannot move the
// file: it is copied, flushed and then removed, and a failed copy keeps it.
TEST_F(DeviceFileTest, AMoveToAnotherFileSystemCopiesThenRemoves)
{
    char pattern[] = "/dev/shm/tmate-test-XXXXXX";
    struct stat rootInfo {};
    struct stat shmInfo {};
    if (::stat(root_.c_str(), &rootInfo) != 0 || ::stat("/dev/shm", &shmInfo) != 0 ||
        rootInfo.st_dev == shmInfo.st_dev || !::mkdtemp(pattern))
        GTEST_SKIP() << "no second file system";
    const std::filesystem::path other = pattern;
    std::filesystem::create_directory_symlink(other, Host("Export"));
    PutFile("Work/t.xml", "transaction");
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full disk" : "room");
        if (full)
            FaultInjection::FillDisk();
        const FileResult moved = DeviceFile::Move("\\Work\\t.xml", "\\Export\\t.xml", false);
        FaultInjection::Reset();
        EXPECT_EQ(moved.ok, !full) << moved.error;
        EXPECT_EQ(HostExists("Work/t.xml"), full);
        EXPECT_EQ(std::filesystem::exists(other / "t.xml"), !full);
    }
    EXPECT_EQ(FileBytes("Export/t.xml"), "transaction");
    std::filesystem::remove_all(other);
}

// A storage that turns read-only at a given change: the changes before it
// go through, that one and every later one (create, replace, delete, a new
// folder, a log line) are refused with EROFS, reading still works, and the
// check of a folder tells it before anything is tried.
TEST_F(DeviceFileTest, AStorageTurningReadOnlyRefusesEveryChangeFromThenOn)
{
    PutFile("Work/b.xml", "old b");
    EXPECT_TRUE(DeviceFile::CheckWritable("\\Work\\"));
    EXPECT_EQ(DeviceFile::CheckWritable("\\Missing\\").code, ENOENT);
    FaultInjection::MakeReadOnlyAtChange(3);
    EXPECT_TRUE(DeviceFile::Write("\\Work\\a.xml", "a")) << "its temporary file and its rename";
    EXPECT_TRUE(FaultInjection::RefusedChanges().empty());
    DeviceFile::ClearLastFailure();
    EXPECT_EQ(DeviceFile::Remove("\\Work\\a.xml").code, EROFS);
    EXPECT_EQ(DeviceFile::Write("\\Work\\b.xml", "new b").code, EROFS);
    EXPECT_EQ(DeviceFile::LastFailure().file, "\\Work\\b.xml");
    EXPECT_EQ(DeviceFile::CreateFolder("\\Work\\Sub").code, EROFS);
    EXPECT_TRUE(DeviceFile::CreateFolder("\\Work")) << "a folder that is there is no change";
    EXPECT_FALSE(DeviceFile::Append("\\Work\\log.txt", "line\n"));
    const FileResult checked = DeviceFile::CheckWritable("\\Work\\");
    EXPECT_EQ(checked.code, EROFS);
    EXPECT_EQ(checked.file, "\\Work\\");
    EXPECT_EQ(FileBytes("Work/a.xml"), "a");
    EXPECT_EQ(DeviceFile::ReadBytes("\\Work\\b.xml"), "old b");
    EXPECT_EQ(FaultInjection::RefusedChanges().size(), 5u);

    FaultInjection::Reset();
    EXPECT_TRUE(DeviceFile::Write("\\Work\\b.xml", "new b"));
    EXPECT_TRUE(DeviceFile::CheckWritable("\\Work\\"));
}

TEST_F(DeviceFileTest, AFolderThatCannotBeCreatedSaysWhy)
{
    PutFile("KELXmlV2", "a file where the folder belongs");
    DeviceFile::ClearLastFailure();
    const FileResult created = DeviceFile::CreateFolder("\\KELXmlV2\\Work");
    EXPECT_FALSE(created);
    EXPECT_NE(created.code, 0);
    EXPECT_FALSE(DeviceFile::LastFailure().ok);
    const FileResult written = DeviceFile::Write("\\KELXmlV2\\a.xml", "x");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.code, ENOTDIR);
}

TEST_F(DeviceFileTest, AppendAddsToTheEnd)
{
    ASSERT_TRUE(DeviceFile::Append("\\log.txt", "one\n"));
    ASSERT_TRUE(DeviceFile::Append("\\log.txt", "two\n"));
    EXPECT_EQ(FileBytes("log.txt"), "one\ntwo\n");
}

// A log whose place holds no file takes no line, and a named pipe there
// does not hold the program up waiting for a reader.
TEST_F(DeviceFileTest, AppendWritesOnlyToAFileAndNeverWaits)
{
    for (const NonFile kind : kNonFiles) {
        SCOPED_TRACE(NameOf(kind));
        const std::filesystem::path log = Host("Log/trekmate.log");
        std::filesystem::remove_all(Host("Log"));
        PlaceNonFile(kind, log);
        FileResult appended;
        ExpectReturnsDespitePipe(log, [&] { appended = DeviceFile::Append("\\Log\\trekmate.log", "line\n"); });
        EXPECT_FALSE(appended);
        EXPECT_TRUE(StillThere(kind, log));
    }
}

TEST_F(DeviceFileTest, FoldersAreCreatedAndOnlyEmptyOnesRemoved)
{
    ASSERT_TRUE(DeviceFile::CreateFolder("\\KELXmlV2\\Work"));
    EXPECT_TRUE(DeviceFile::IsFolder("\\KELXmlV2\\Work"));
    PutFile("KELXmlV2/Work/x.xml", "x");
    EXPECT_FALSE(DeviceFile::RemoveFolder("\\KELXmlV2\\Work"));
    ASSERT_TRUE(DeviceFile::Remove("\\KELXmlV2\\Work\\x.xml"));
    EXPECT_TRUE(DeviceFile::RemoveFolder("\\KELXmlV2\\Work"));
}

TEST(DevicePathTest, RootComesFromFlagThenEnvironmentThenXdg)
{
    const char* withFlag[] = {"tmate", "--device-root", "/tmp/r1"};
    EXPECT_EQ(DevicePath::ResolveRoot(3, withFlag), "/tmp/r1");
    const char* withEquals[] = {"tmate", "--device-root=/tmp/r2"};
    EXPECT_EQ(DevicePath::ResolveRoot(2, withEquals), "/tmp/r2");

    const char* plain[] = {"tmate"};
    setenv("TMATE_DEVICE_ROOT", "/tmp/r3", 1);
    EXPECT_EQ(DevicePath::ResolveRoot(1, plain), "/tmp/r3");
    unsetenv("TMATE_DEVICE_ROOT");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(DevicePath::ResolveRoot(1, plain), "/tmp/xdg/tmate/device");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/tmp/home", 1);
    EXPECT_EQ(DevicePath::ResolveRoot(1, plain), "/tmp/home/.local/share/tmate/device");
}

TEST(DevicePathTest, ThePathAsAskedJoinsEachNameUnderTheRootOnce)
{
    const struct {
        const char* root;
        const char* device;
        const char* host;  // "" for refused
    } cases[] = {
        {"/d/root", "\\KELXmlV2\\Work\\a.xml", "/d/root/KELXmlV2/Work/a.xml"},
        {"/d/root/", "\\KELXmlV2\\a.xml", "/d/root/KELXmlV2/a.xml"},
        {"/", "\\a.xml", "/a.xml"},
        {"/d", "KELXmlV2/./Work//a.xml\\", "/d/KELXmlV2/Work/a.xml"},
        {"/d", "\\", "/d"},
        {"", "\\KELXmlV2\\a.xml", "KELXmlV2/a.xml"},
        {"/d", "\\KELXmlV2\\..\\a.xml", ""},
        {"/d", "", ""},
    };
    const std::filesystem::path kept = DevicePath::Root();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " + " + c.device);
        DevicePath::SetRoot(c.root);
        EXPECT_EQ(DevicePath::AsAsked(c.device).native(), c.host);
    }
    DevicePath::SetRoot(kept);
}

}  // namespace
