/*
 * Exercises bulk moves, copies, deletes and listings of files on a device-style file tree that is
 * backed by a host directory. A test lays out files with PutFile, calls the operation with
 * backslash device paths, then compares the FileSetResult counters with what the host directory
 * really holds. The counters separate files that were handled (done), left alone on purpose
 * (skipped) or hit by an error (failed), while refused marks an argument that was turned down.
 * Tables of names cover the matching rules, and injected faults cover what is left behind when a
 * step breaks.
 */
#include "foundation/FileSets.h"
#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"
#include "foundation/HostFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Device paths handed to the operations under test. Each ends in a backslash because the
// operations refuse a folder without one. PutFile, Host and FileBytes name the same places with
// forward slashes and no leading separator, so kWork corresponds to "KELXmlV2/Work".
const std::string kData = "\\KELXmlV2\\";
const std::string kWork = "\\KELXmlV2\\Work\\";
const std::string kExport = "\\KELXmlV2\\Export\\";
const std::string kDone = "\\KELXmlV2\\Done\\";

// Gives each test the same three empty folders below KELXmlV2. Expectations on In("") therefore
// list Done, Export and Work next to whatever files the test has added.
class FileSetsTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before Host() is used to create the folders.
        DeviceRootFixture::SetUp();
        for (const char* folder : {"KELXmlV2/Work", "KELXmlV2/Export", "KELXmlV2/Done"})
            std::filesystem::create_directories(Host(folder));
    }
    // Lists sub-folders as well as files, in sorted order, so expected lists must be written
    // sorted too. A folder that can't be read gives an empty list, which means an empty result
    // doesn't prove that the folder exists. In("") lists KELXmlV2 itself.
    Names In(const std::string& folder) const { return HostNames(Host("KELXmlV2/" + folder)); }
};

// ---- key boundaries: one file at a time against the key 17 ----

struct KeyCase {
    const char* name;
    bool belongsToKey17;
};

// Lets a failing case show its file name instead of the raw bytes of the struct. GoogleTest finds
// it by argument-dependent lookup, so it has to stay in the same namespace as KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyBoundaryTest : public FileSetsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyBoundaryTest, DeleteAndMoveTakeOnlyFilesOfTheKey)
{
    const KeyCase& c = GetParam();
    const std::string file = std::string("KELXmlV2/Work/") + c.name;

    PutFile(file, "x");
    // Finding nothing to delete is still Ok; only the file's presence tells the two kinds of case
    // apart.
    const FileSetResult deleted = DeleteKeyFiles(kWork, "17");
    EXPECT_TRUE(deleted.Ok());
    EXPECT_EQ(HostExists(file), !c.belongsToKey17);

    // The delete has just removed the file in the matching cases, so it is put back before the
    // move is tried.
    PutFile(file, "x");
    // Route 99 with this name fits no file in the table, so whatever moves was selected by key 17
    // alone.
    const FileSetResult moved = MoveKeyedFiles(kWork, kExport, "17", 99, "20240105");
    EXPECT_TRUE(moved.Ok());
    EXPECT_EQ(HostExists(std::string("KELXmlV2/Export/") + c.name), c.belongsToKey17);
    EXPECT_EQ(HostExists(file), !c.belongsToKey17);
}

// The key must be the whole last component, between an underscore and the extension or the end of
// the name. Stop_170 ends in the component 170 and Stop_17_3 in 3, so neither belongs to 17, and
// Stop17 has no underscore to set the key apart.
INSTANTIATE_TEST_SUITE_P(Table, KeyBoundaryTest,
    ::testing::Values(
        KeyCase{"Stop_17.xml", true},
        KeyCase{"stop_17.XML", true},          // names match whatever their case
        KeyCase{"Wearer_5_17.xml", true},      // the key as the last name component
        KeyCase{"Inv_3_17.bmp", true},
        KeyCase{"Stop_17", true},              // no extension at all
        KeyCase{"Stop_117.xml", false},        // key 117 is not key 17
        KeyCase{"Stop_170.xml", false},
        KeyCase{"Stop_17_3.xml", false},       // a further component behind the key
        KeyCase{"Stop17.xml", false},
        KeyCase{"Stop_1.xml", false}));

// ---- keys, prefixes and folders that must not reach a file pattern ----

class UnsafeKeyTest : public FileSetsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafeKeyTest, IsRefusedAndTouchesNothing)
{
    const std::string key = GetParam();
    // These files are bait for a key that gets used as a pattern: "1?" would fit Stop_17.xml, "*"
    // would also reach further names, and "..\Done" points at the folder holding Stop_1.xml.
    PutFile("KELXmlV2/Work/Stop_17.xml", "x");
    PutFile("KELXmlV2/Work/a.xml", "x");
    PutFile("KELXmlV2/Done/Stop_1.xml", "x");

    EXPECT_TRUE(DeleteKeyFiles(kWork, key).refused);
    EXPECT_TRUE(DeleteKeyFilesEx(kWork, key, true).refused);
    EXPECT_TRUE(MoveKeyedFiles(kWork, kExport, key, 1, "x").refused);
    EXPECT_EQ(In("Work"), (Names{"Stop_17.xml", "a.xml"}));
    EXPECT_EQ(In("Done"), (Names{"Stop_1.xml"}));
    EXPECT_TRUE(In("Export").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, UnsafeKeyTest,
    ::testing::Values("", "..", "1\\2", "1/2", "*", "1?", "..\\Done"));

TEST(NamePartTest, ANulCharacterCannotCutAName)
{
    // The explicit length keeps the NUL inside the string: '1', '7', NUL and ".xml" make 7
    // characters. Built from the literal alone, the string would end after "17" and the check
    // would never see the NUL.
    EXPECT_FALSE(IsSafeNamePart(std::string("17\0.xml", 7)));
    EXPECT_FALSE(IsSafeNamePattern(std::string("*\0.xml", 6)));
    // An empty part passes, in line with an empty prefix, which selects every file in ListFiles.
    // An empty pattern does not, and the key operations refuse an empty key as well.
    EXPECT_TRUE(IsSafeNamePart(""));
    EXPECT_FALSE(IsSafeNamePattern(""));
}

class UnsafePrefixTest : public FileSetsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafePrefixTest, IsRefusedOrFindsNothing)
{
    const std::string prefix = GetParam();
    PutFile("KELXmlV2/Work/Stop_1.xml", "x");

    // Only the transfer has a result that can carry the refusal. The queries answer as if nothing
    // matched: false, an empty list or an empty text, so their callers can't tell a bad prefix
    // from an empty folder.
    EXPECT_TRUE(TransferFiles(kWork, kExport, true, prefix).refused);
    EXPECT_FALSE(FilesExist(kWork, prefix));
    EXPECT_TRUE(ListFiles(kWork, prefix).empty());
    EXPECT_EQ(GetFileNameList(kWork, prefix, "*.xml"), "");
    EXPECT_EQ(In("Work"), (Names{"Stop_1.xml"}));
}

INSTANTIATE_TEST_SUITE_P(Table, UnsafePrefixTest, ::testing::Values("*", "Stop_?", "..", "x\\y", "..\\Work\\"));

TEST_F(FileSetsTest, FoldersMustEndInABackslashAndStayUnderTheRoot)
{
    PutFile("KELXmlV2/Work/Stop_1.xml", "x");
    EXPECT_TRUE(MoveAllFiles("\\KELXmlV2\\Work", kExport).refused);
    EXPECT_TRUE(MoveAllFiles(kWork, "\\KELXmlV2\\Export").refused);
    // This path leads back to Work itself and is refused all the same: a ".." component is enough,
    // wherever the path ends up.
    EXPECT_TRUE(DeleteAllFiles("\\KELXmlV2\\Work\\..\\Work\\").refused);
    EXPECT_TRUE(DeleteFilesByPattern("*_1.*").refused);  // no folder in the pattern
    // The pattern may name files only; a path inside it is refused, and so is an empty pattern in
    // the next call.
    EXPECT_TRUE(DeleteDataFiles("", "..\\*.xml").refused);
    EXPECT_TRUE(DeleteDataFiles("", "").refused);
    EXPECT_EQ(In("Work"), (Names{"Stop_1.xml"}));
}

// ---- prefixes ----

TEST_F(FileSetsTest, APrefixEndingInAKeyDoesNotTakeLongerKeys)
{
    PutFile("KELXmlV2/Work/GarmentFlags_5_12.xml", "stop 5");
    PutFile("KELXmlV2/Work/GarmentFlags_5.xml", "stop 5");
    PutFile("KELXmlV2/Work/GarmentFlags_57_12.xml", "stop 57");
    PutFile("KELXmlV2/BussHrs_5_123.xml", "route 123");

    // When the prefix ends in a digit, a further digit must not follow. After "GarmentFlags_5"
    // come '.' and '_' in the two files that move, but '7' in GarmentFlags_57_12.xml, which stays.
    const FileSetResult moved = TransferFiles(kWork, kExport, true, "GarmentFlags_5");
    EXPECT_TRUE(moved.Ok());
    EXPECT_EQ(moved.done, 2);
    EXPECT_EQ(In("Export"), (Names{"GarmentFlags_5.xml", "GarmentFlags_5_12.xml"}));
    EXPECT_EQ(In("Work"), (Names{"GarmentFlags_57_12.xml"}));

    // The character after "BussHrs_5_12" is the 3 of 123, so this prefix finds nothing. "BussHrs_"
    // ends in no digit, so the 5 behind it does no harm.
    EXPECT_FALSE(FilesExist(kData, "BussHrs_5_12"));
    EXPECT_TRUE(FilesExist(kData, "BussHrs_5_123"));
    EXPECT_TRUE(FilesExist(kData, "BussHrs_"));
    EXPECT_TRUE(FilesExist(kData, "bUSShRS_5"));
}

TEST_F(FileSetsTest, ListFilesGivesSortedFileNamesOrNothing)
{
    // An empty folder and a missing one give the same answer, without an error.
    EXPECT_TRUE(ListFiles(kWork, "").empty());
    EXPECT_TRUE(ListFiles("\\KELXmlV2\\Missing\\", "").empty());
    EXPECT_FALSE(FilesExist(kWork, ""));

    PutFile("KELXmlV2/Export/RouteTransaction_9.xml", "x");
    PutFile("KELXmlV2/Export/RouteTransaction_10.xml", "x");
    PutFile("KELXmlV2/Export/StopTransaction_1_9.xml", "x");
    // The folder's name fits the prefix, yet it must appear neither in the prefixed list nor in
    // the count of 3 below.
    std::filesystem::create_directories(Host("KELXmlV2/Export/RouteTransaction_Sub"));

    // The order is that of text, not of numbers: '1' sorts before '9', so route 10 comes ahead of
    // route 9.
    EXPECT_EQ(ListFiles(kExport, "RouteTransaction_"), (Names{"RouteTransaction_10.xml", "RouteTransaction_9.xml"}));
    EXPECT_EQ(ListFiles(kExport, "").size(), 3u);
    EXPECT_TRUE(FilesExist(kExport, ""));
}

TEST_F(FileSetsTest, GetFileNameListPutsACommaBeforeEveryName)
{
    EXPECT_EQ(GetFileNameList(kExport, "Inv_", "*.bmp"), "");
    PutFile("KELXmlV2/Export/Inv_2_5.bmp", "x");
    PutFile("KELXmlV2/Export/Inv_1_5.bmp", "x");
    PutFile("KELXmlV2/Export/Inv_1_5.xml", "x");
    // The first name has the separator too, so a caller can append the text straight after other
    // words. The names come sorted although Inv_2_5 was created first, and the .xml file is left
    // out by the pattern.
    EXPECT_EQ(GetFileNameList(kExport, "Inv_", "*.bmp"), ", Inv_1_5.bmp, Inv_2_5.bmp");
    EXPECT_EQ(GetFileNameList(kExport, "Inv_", "..\\*.bmp"), "");
}

// ---- transfers never replace ----

class TransferTest : public FileSetsTest, public ::testing::WithParamInterface<bool> {};

// Runs with both values of the flag and expects the same outcome from each: a transferred file is
// gone from Work, and one whose name is taken stays there. The clash is found without regard to
// case, even where the host's file system would keep both spellings apart.
TEST_P(TransferTest, AnExistingTargetKeepsBothFiles)
{
    PutFile("KELXmlV2/Work/Transaction_5_1.xml", "moves");
    PutFile("KELXmlV2/Work/Transaction_5_2.xml", "new");
    PutFile("KELXmlV2/Export/transaction_5_2.XML", "old");  // the same name in another case

    const FileSetResult r = TransferFiles(kWork, kExport, GetParam(), "Transaction_5");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(FileBytes("KELXmlV2/Export/Transaction_5_1.xml"), "moves");
    EXPECT_EQ(FileBytes("KELXmlV2/Export/transaction_5_2.XML"), "old");
    EXPECT_EQ(FileBytes("KELXmlV2/Work/Transaction_5_2.xml"), "new");
    EXPECT_EQ(In("Work"), (Names{"Transaction_5_2.xml"}));
}

TEST_P(TransferTest, ConfigurationIsOnlyCopied)
{
    PutFile("KELXmlV2/Config.xml", "old place");
    PutFile("KELXmlV2/OldConfig.xml.bak", "backup");
    PutFile("KELXmlV2/Route_1.xml", "route");
    PutFile("Storage Card/KELXmlV2/OldConfig.xml.bak", "there already");

    const FileSetResult r = TransferAllFiles(kData, "\\Storage Card\\KELXmlV2\\", GetParam());
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(In(""), (Names{"Config.xml", "Done", "Export", "OldConfig.xml.bak", "Work"}));
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Config.xml"), "old place");
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/OldConfig.xml.bak"), "there already");
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Route_1.xml"), "route");
    EXPECT_FALSE(HostExists("Storage Card/KELXmlV2/Work"));  // sub-folders stay where they are
}

INSTANTIATE_TEST_SUITE_P(MoveFlag, TransferTest, ::testing::Bool());

// ---- moves and deletes ----

TEST_F(FileSetsTest, MoveKeyedFilesReplacesAndTakesOnlyTheFirstRouteFile)
{
    PutFile("KELXmlV2/Work/StopTransaction_3_17.xml", "new");
    PutFile("KELXmlV2/Export/StopTransaction_3_17.xml", "old");
    PutFile("KELXmlV2/Work/A_4_20240105.xml", "first");
    PutFile("KELXmlV2/Work/B_4_20240105.xml", "second");
    PutFile("KELXmlV2/Work/A_14_20240105.xml", "route 14");

    // Two selections run in one call: files whose last component is 17, and the first file ending
    // in _4_20240105. That makes done 2, one from each. B_4 stays because A_4 was taken, and A_14
    // because 14 is not route 4.
    const FileSetResult r = MoveKeyedFiles(kWork, kExport, "17", 4, "20240105");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 2);
    EXPECT_EQ(FileBytes("KELXmlV2/Export/StopTransaction_3_17.xml"), "new");
    EXPECT_EQ(In("Export"), (Names{"A_4_20240105.xml", "StopTransaction_3_17.xml"}));
    EXPECT_EQ(In("Work"), (Names{"A_14_20240105.xml", "B_4_20240105.xml"}));
}

TEST_F(FileSetsTest, MoveKeyedFilesWithAnUnsafeNameStillMovesTheKeyFiles)
{
    PutFile("KELXmlV2/Work/Stop_17.xml", "x");
    // The slashes make the name unsafe, which stops the route part only. Here refused comes
    // together with done 1, so a refused result doesn't mean that nothing was moved; a bad key, in
    // contrast, moves nothing.
    const FileSetResult r = MoveKeyedFiles(kWork, kExport, "17", 4, "05/01/2024");
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(In("Export"), (Names{"Stop_17.xml"}));
}

TEST_F(FileSetsTest, MoveAllAndClearFolderReplaceTargets)
{
    PutFile("KELXmlV2/Export/a.xml", "new a");
    PutFile("KELXmlV2/Export/b.wav", "b");
    PutFile("KELXmlV2/Done/a.xml", "old a");
    std::filesystem::create_directories(Host("KELXmlV2/Export/Sub"));

    EXPECT_EQ(MoveAllFiles(kExport, kDone).done, 2);
    EXPECT_EQ(In("Export"), (Names{"Sub"}));
    EXPECT_EQ(FileBytes("KELXmlV2/Done/a.xml"), "new a");

    PutFile("KELXmlV2/Route_1.xml", "route");
    // With true the files go to the target folder; with false, as further down, they are deleted
    // and the target gets nothing. The 3 deleted there are a.xml, b.wav and Route_1.xml, gathered
    // in Done by the steps before.
    EXPECT_TRUE(ClearFolder(kData, kDone, true).Ok());
    EXPECT_EQ(FileBytes("KELXmlV2/Done/Route_1.xml"), "route");
    EXPECT_EQ(In(""), (Names{"Done", "Export", "Work"}));

    EXPECT_EQ(ClearFolder(kDone, kWork, false).done, 3);
    EXPECT_TRUE(In("Done").empty());
    EXPECT_TRUE(In("Work").empty());
}

TEST_F(FileSetsTest, MovingAFolderOntoItselfKeepsEveryFile)
{
    PutFile("KELXmlV2/Work/Stop_17.xml", "a");
    PutFile("KELXmlV2/Work/Route_1_20240105.xml", "b");
    // The same folder in another case must be recognised as the same. A move that replaces its
    // target would otherwise destroy the very file it is about to read. The replacing operations
    // report failed, while the transfer, which never replaces, reports skipped.
    EXPECT_EQ(MoveAllFiles(kWork, "\\kelxmlv2\\WORK\\").failed, 2);
    EXPECT_EQ(ClearFolder(kWork, kWork, true).failed, 2);
    EXPECT_EQ(MoveKeyedFiles(kWork, kWork, "17", 1, "20240105").failed, 2);
    EXPECT_EQ(TransferAllFiles(kWork, kWork, true).skipped, 2);
    EXPECT_EQ(In("Work"), (Names{"Route_1_20240105.xml", "Stop_17.xml"}));
}

TEST_F(FileSetsTest, AFailedCopyKeepsItsSourceAndIsReported)
{
    using Operation = std::function<FileSetResult()>;
    // Each operation must select both files, so the keyed move uses key 17, which ends both names,
    // and a route part that fits neither. The first file's failure must not keep the second from
    // being moved.
    const std::vector<std::pair<const char*, Operation>> operations{
        {"MoveAllFiles", [] { return MoveAllFiles(kWork, kExport); }},
        {"MoveKeyedFiles", [] { return MoveKeyedFiles(kWork, kExport, "17", 0, "x"); }},
        {"ClearFolder", [] { return ClearFolder(kWork, kExport, true); }},
        {"TransferFiles", [] { return TransferFiles(kWork, kExport, true, ""); }},
    };
    for (const auto& [label, operation] : operations) {
        // The previous operation left Transaction_17.xml in Export. Without this the transfer
        // would skip it as an existing target and done would be 0.
        std::filesystem::remove_all(Host("KELXmlV2/Export"));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        PutFile("KELXmlV2/Work/Stop_17.xml", "first");
        PutFile("KELXmlV2/Work/Transaction_17.xml", "second");

        FaultInjection::FailOperation(1);  // reading the first file
        const FileSetResult r = operation();
        // Disarms the fault before the checks and the next round, so that it can hit the operation
        // under test only.
        FaultInjection::Reset();

        EXPECT_FALSE(r.Ok()) << label;
        EXPECT_EQ(r.failed, 1) << label;
        EXPECT_EQ(r.done, 1) << label;
        EXPECT_EQ(FileBytes("KELXmlV2/Work/Stop_17.xml"), "first") << label;
        EXPECT_EQ(In("Work"), (Names{"Stop_17.xml"})) << label;
        EXPECT_EQ(In("Export"), (Names{"Transaction_17.xml"})) << label;
    }
}

TEST_F(FileSetsTest, EveryFailingStepOfAMoveLeavesEachFileWholeSomewhere)
{
    // Breaks the move at one step after another. A step number beyond the last operation of the
    // move injects nothing, and the checks then describe a complete move: both files in Export and
    // failed 0.
    for (int step = 1; step <= 16; ++step) {
        // Starts from nothing each time, so a file left in Export by the previous step can't pass
        // for the result of this one.
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutFile("KELXmlV2/Work/a.xml", "a");
        PutFile("KELXmlV2/Work/b.xml", "b");
        std::filesystem::create_directories(Host("KELXmlV2/Export"));

        FaultInjection::FailOperation(step);
        const FileSetResult r = MoveAllFiles(kWork, kExport);
        FaultInjection::Reset();

        int leftInWork = 0;
        for (const char* name : {"a.xml", "b.xml"}) {
            const std::string work = std::string("KELXmlV2/Work/") + name;
            const std::string exported = std::string("KELXmlV2/Export/") + name;
            // Each file holds the first letter of its own name, "a" for a.xml. Comparing the
            // content keeps a truncated copy from counting as a surviving file.
            const bool inWork = HostExists(work) && FileBytes(work) == std::string(name, 1);
            const bool inExport = HostExists(exported) && FileBytes(exported) == std::string(name, 1);
            EXPECT_TRUE(inWork || inExport) << name << " at step " << step;
            leftInWork += HostExists(work) ? 1 : 0;
        }
        // A file that was copied but couldn't be removed from Work exists in both places and
        // counts as failed, so failed must equal the number of files still in Work.
        EXPECT_EQ(r.failed, leftInWork) << "step " << step;
    }
}

TEST_F(FileSetsTest, DeleteKeyFilesExKeepsTheContractCatalogue)
{
    const auto fill = [this] {
        PutFile("KELXmlV2/Done/ContractProduct_17.xml", "catalogue");
        PutFile("KELXmlV2/Done/Stop_17.xml", "stop");
        PutFile("KELXmlV2/Done/Stop_18.xml", "other route");
    };
    fill();
    // With true the catalogue file matches key 17 but is spared and counted as skipped. With false
    // it is deleted like the others, which is why the second call has done 2 after the files are
    // filled in again.
    const FileSetResult kept = DeleteKeyFilesEx(kDone, "17", true);
    EXPECT_EQ(kept.done, 1);
    EXPECT_EQ(kept.skipped, 1);
    EXPECT_EQ(In("Done"), (Names{"ContractProduct_17.xml", "Stop_18.xml"}));

    fill();
    EXPECT_EQ(DeleteKeyFilesEx(kDone, "17", false).done, 2);
    EXPECT_EQ(In("Done"), (Names{"Stop_18.xml"}));
}

TEST_F(FileSetsTest, DeleteAllFilesEmptiesOnlyTheFolderItself)
{
    PutFile("KELXmlV2/Work/a.xml", "x");
    PutFile("KELXmlV2/Work/b", "x");
    PutFile("KELXmlV2/Work/Sub/c.xml", "x");
    // The file without an extension goes as well, so done is 2. Sub and the file inside it are
    // neither deleted nor counted.
    const FileSetResult r = DeleteAllFiles(kWork);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.done, 2);
    EXPECT_EQ(In("Work"), (Names{"Sub"}));
    EXPECT_EQ(HostNames(Host("KELXmlV2/Work/Sub")), (Names{"c.xml"}));
}

TEST_F(FileSetsTest, DeleteFilesByPatternWorksInTheFolderOfThePattern)
{
    PutFile("KELXmlV2/Route_12.xml", "x");
    PutFile("KELXmlV2/Stop_3_12.xml", "x");
    PutFile("KELXmlV2/Stop_3_112.xml", "x");
    PutFile("KELXmlV2/Work/Stop_3_12.xml", "x");
    std::filesystem::create_directories(Host("KELXmlV2/Navigation"));

    // The underscore in the pattern separates 12 from 112: Stop_3_112.xml has a 1 before its 12
    // and stays. The file of the same kind in Work stays too, since the pattern doesn't reach
    // below its own folder.
    EXPECT_EQ(DeleteFilesByPattern("\\KELXmlV2\\*_12.*").done, 2);
    EXPECT_EQ(In(""), (Names{"Done", "Export", "Navigation", "Stop_3_112.xml", "Work"}));
    EXPECT_EQ(In("Work"), (Names{"Stop_3_12.xml"}));

    // A pattern naming a folder finds the folder, which is no file to delete.
    const FileSetResult folder = DeleteFilesByPattern("\\KELXmlV2\\Navigation");
    EXPECT_TRUE(folder.Ok());
    EXPECT_EQ(folder.done, 0);
    EXPECT_TRUE(HostExists("KELXmlV2/Navigation"));
}

TEST_F(FileSetsTest, DeleteXmlAndDataFilesLeaveTheSubfolders)
{
    // The root may be given with or without its leading backslash, and the operations add the
    // KELXmlV2 folder themselves. The files are created anew in each round because the round
    // before deleted them.
    for (const std::string root : {"Storage Card", "\\Storage Card"}) {
        PutFile("Storage Card/KELXmlV2/Route_1.xml", "x");
        PutFile("Storage Card/KELXmlV2/sign.BMP", "x");
        PutFile("Storage Card/KELXmlV2/Work/Stop_1.xml", "x");

        EXPECT_EQ(DeleteXmlFiles(root).done, 1) << root;
        EXPECT_EQ(DeleteDataFiles(root, "*.bmp").done, 1) << root;
        EXPECT_EQ(HostNames(Host("Storage Card/KELXmlV2")), (Names{"Work"})) << root;
        EXPECT_EQ(HostNames(Host("Storage Card/KELXmlV2/Work")), (Names{"Stop_1.xml"})) << root;
    }
}

}  // namespace
