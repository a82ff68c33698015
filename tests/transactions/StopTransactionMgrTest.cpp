/*
 * Exercises the list that holds the transactions of one route key and stop number and keeps them
 * in an XML file under Work or Export. Tests put a file in place or record through the list, then
 * compare the records in memory with the exact bytes on disk. The list remembers which key and
 * number it holds, so a repeated Load can be skipped; tests therefore call ResetLoadedKey after
 * changing a file, or build a fresh list per case. Failed reads and writes are forced through
 * FaultInjection, whose setting is shared and has to be reset before the next step that should
 * succeed.
 */
#include "StopTransactionFixture.h"

#include "data/ListFile.h"
#include "foundation/Config.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "transactions/StopTransactionMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The two blanks after the element name and the blank before the slash belong to the compared
// bytes. The values are the ones Record() passes, so recording kinds "3" and "4" for stop 12 has
// to produce exactly these two texts.
const std::string kArrival = R"(<Transaction  ID="3" StopID="12" ArrivalTime="10:05" TravelMinutes="7" />)";
const std::string kDeparture = R"(<Transaction  ID="4" StopID="12" DepartureTime="10:45" VisitMinutes="38" />)";

// Puts nothing between the root and the records, because the list writes them without line breaks.
// The result serves both as input for Load and as the expected bytes after a save.
std::string FileOf(const std::string& records)
{
    return "<Transactions>" + records + "</Transactions>";
}

// A fixture file that cannot be opened gives an empty string rather than an error, which is why
// the round-trip test first asserts that the text is not empty.
std::string Golden()
{
    // Binary mode keeps line ends as they are in the file; a translated line end would spoil the
    // comparison byte for byte.
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/transactions/StopTransaction_12_5001.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// GoogleTest builds a new fixture object for each test, so list_ starts without records or a
// loaded key every time. Within one test the helpers share it, and what an earlier step loaded or
// recorded is still there for the next.
class StopTransactionMgrTest : public StopTransactionFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls just this override, so the base set-up has to be started from here,
        // before the list is used.
        StopTransactionFixture::SetUp();
        list_.SetRoot("");
    }

    // Records one transaction the way the main frame does: load the stop's
    // file, then add.
    bool Record(const std::string& kind, const std::string& stopId, const std::string& callId = "",
                const std::string& notes = "", const std::string& dpt = "", const std::string& cons = "",
                const std::string& delPoint = "", const CStop* stop = nullptr)
    {
        // The result is left unchecked on purpose: kNothing is normal for a stop the list already
        // holds or one without a file, and after a failed load the add below returns false anyway.
        list_.Load("5001", StringToDoubleOf(stopId));
        // Passes arrival and departure values whatever the kind is. That does no harm because a
        // kind writes only its own attributes: "3" takes 10:05 and 7, "4" takes 10:45 and 38. The
        // -1 stands for no person given.
        return list_.AddTransaction(kind, "5001", stopId, "10:05", "7", "10:45", "38", "", callId, -1, "", "", notes,
                                    "", "", dpt, cons, "", "", "", "", "", delPoint, stop, nullptr);
    }

    // std::stod throws on an empty text, so that case is turned into 0 first. Other text without a
    // leading number would still throw, so callers pass digits or nothing.
    static double StringToDoubleOf(const std::string& text) { return text.empty() ? 0 : std::stod(text); }

    // Gives back a record that carries little more than kind, key, stop and notes, and that is not
    // listed until AddOrReplace is called with it. The tests never free the pointer.
    CStopTransaction* Created(const std::string& kind, const std::string& stopId, const std::string& notes)
    {
        return list_.FindOrCreate(kind, "5001", stopId, "", "", "", "", "", "", -1, "", "", notes, "", "", "", "", "",
                                  "", "", "", "", "", "", "", "", "", nullptr);
    }

    CStopTransactionMgr list_;
};

TEST_F(StopTransactionMgrTest, FileNamesComeFromTheNumberWrittenWithoutDecimals)
{
    // The text is read as a number before it goes into the name, so "12", "012" and "12.0" share
    // one file. Zero, a negative number, an empty text and "abc" all give the name without a stop
    // number.
    const struct {
        const char* number;
        const char* file;
    } cases[] = {
        {"12", "StopTransaction_12_5001.xml"},  {"012", "StopTransaction_12_5001.xml"},
        {"12.0", "StopTransaction_12_5001.xml"}, {"-1", "StopTransaction_5001.xml"},
        {"0", "StopTransaction_5001.xml"},      {"", "StopTransaction_5001.xml"},
        {"abc", "StopTransaction_5001.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Work is emptied for each case because the check below expects exactly one file; the one
        // saved by the case before would make it two.
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        // No Load comes first: saving a list that holds nothing still creates the file, which is
        // all this test needs.
        ASSERT_TRUE(list_.Save("5001", c.number));
        EXPECT_EQ(In("Work"), std::vector<std::string>{c.file});
    }
    // The same rule asked for directly with a double: 12.0 is written as 12, and -1.0 leaves the
    // number out.
    EXPECT_EQ(CStopTransactionMgr::FileName(12.0, "5001"), "StopTransaction_12_5001.xml");
    EXPECT_EQ(CStopTransactionMgr::FileName(-1.0, "5001"), "StopTransaction_5001.xml");
}

TEST_F(StopTransactionMgrTest, AGoldenFileReadsAndWritesBackUnchanged)
{
    const std::string golden = Golden();
    ASSERT_FALSE(golden.empty());
    Put("Work/StopTransaction_12_5001.xml", golden);
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    EXPECT_EQ(list_.GetCount(), 13);
    EXPECT_EQ(list_.ToXml(), golden);
    // With the file gone, the bytes compared below can come only from Save, not from what Put left
    // there.
    std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_12_5001.xml"));
    ASSERT_TRUE(list_.Save("5001", "12"));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), golden);
    // In memory the notes hold a plain & and <, which XML can carry only in escaped form. This
    // shows that Load decodes them, which the unchanged round trip alone would not prove.
    EXPECT_EQ(list_.GetAt(3)->GetNotes(), "Tom & Jerry <said> \u20AC \u2026");
    EXPECT_EQ(list_.GetAt(1)->GetNewDelivDate(), "20260210");
}

TEST_F(StopTransactionMgrTest, AnEmptyListWritesTheBareRootAndRecordsFollowEachOtherOnOneLine)
{
    ASSERT_TRUE(list_.Save("5001", "12"));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), "<Transactions></Transactions>");

    // There is no Save between the two calls, so the file below also shows that each add writes
    // the list to disk by itself.
    ASSERT_TRUE(Record("3", "12"));
    ASSERT_TRUE(Record("4", "12"));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), FileOf(kArrival + kDeparture));
}

TEST_F(StopTransactionMgrTest, LoadSkipsTheKeyAndNumberItHoldsUntilTheKeyIsReset)
{
    Put("Work/StopTransaction_12_5001.xml", FileOf(kArrival));
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    // The file changes behind the list's back. The next Load must not notice, so the count stays
    // at 1 although two records are on disk.
    Put("Work/StopTransaction_12_5001.xml", FileOf(kArrival + kDeparture));

    EXPECT_EQ(list_.Load("5001", 12), load_result::kNothing);
    EXPECT_EQ(list_.GetCount(), 1);

    // Resetting forgets the key and sets the number to -1, so the next Load for the same stop goes
    // to the file again and finds the second record.
    list_.ResetLoadedKey();
    EXPECT_EQ(list_.GetLoadedKey(), "");
    EXPECT_EQ(list_.GetLoadedNumber(), -1.0);
    EXPECT_EQ(list_.Load("5001", 12), load_result::kRead);
    EXPECT_EQ(list_.GetCount(), 2);

    // Another number or another key reads again; a missing file empties.
    EXPECT_EQ(list_.Load("5001", 13), load_result::kNothing);
    // kNothing has two meanings, and the count tells them apart: above, the Load was skipped and 1
    // record stayed; here no file exists for number 13 and the list is emptied.
    EXPECT_EQ(list_.GetCount(), 0);
    EXPECT_EQ(list_.Load("5001", 12), load_result::kRead);
    EXPECT_EQ(list_.Load("5002", 12), load_result::kNothing);
    EXPECT_EQ(list_.GetCount(), 0);
    // The key is remembered even though no file was found for it, so a list can start recording
    // for a stop that has none yet.
    EXPECT_EQ(list_.GetLoadedKey(), "5002");
}

// A list kept for its key while an upload filed its file (Export to Done):
// its records are at the laundry, so the next Load reads the files again, as
// after a restart, instead of writing them into Work once more. A list with
// records its file does not hold yet keeps them.
TEST_F(StopTransactionMgrTest, AKeptListWhoseFileWasFiledAwayIsReadAgain)
{
    const std::string work = "Work/StopTransaction_12_5001.xml";
    const std::string exported = "Export/StopTransaction_12_5001.xml";
    const std::string done = "Done/StopTransaction_12_5001.xml";
    // A read list has 1 record. Moved to Export it is still found there, so the count stays 1;
    // moved to Done it is in neither folder Load looks in, so the count drops to 0. In the last
    // case the unsaved record keeps the list as it is: 1 read plus 1 added makes 2.
    const struct Case {
        const char* name;
        bool written;         // the list wrote its file, else read it
        const char* movedTo;  // where the file went since ("" nowhere)
        bool unsaved;         // a record added since and not saved
        int count;            // records after the next Load
    } cases[] = {
        {"read, still in Work", false, "", false, 1},
        {"read, moved to Export", false, "Export", false, 1},
        {"read, filed to Done", false, "Done", false, 0},
        {"written, filed to Done", true, "Done", false, 0},
        {"read, filed, a record not saved yet", false, "Done", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies of the case before have to go from all three folders, since one left in Export
        // would be read by Load. Removing a file that does not exist is no error.
        for (const std::string& name : {work, exported, done})
            std::filesystem::remove(Host("KELXmlV2/" + name));
        // A fresh list per case, because what is tested is what the list itself remembers about
        // having read or written its file.
        CStopTransactionMgr list;
        list.SetRoot("");
        if (c.written) {
            ASSERT_EQ(list.Load("5001", 12), load_result::kNothing);
            // The add also saves, so from here on the file is in Work and the list knows it
            // through writing, not through reading.
            ASSERT_TRUE(list.AddTransaction("3", "5001", "12", "10:05", "7", "", "", "", "", -1, "", "", "", "", "",
                                            "", "", "", "", "", "", "", "", nullptr, nullptr));
        } else {
            Put(work, FileOf(kArrival));
            ASSERT_EQ(list.Load("5001", 12), load_result::kRead);
        }
        // AddStopNrTransaction records without saving, which leaves the list one record ahead of
        // its file.
        if (c.unsaved)
            list.AddStopNrTransaction("11", "5001", "12", "4");
        if (*c.movedTo) {
            std::filesystem::create_directories(Host("KELXmlV2/" + std::string(c.movedTo)));
            const std::string to = std::string(c.movedTo) + "/StopTransaction_12_5001.xml";
            std::filesystem::rename(Host("KELXmlV2/" + work), Host("KELXmlV2/" + to));
        }
        // The result differs between the cases, so just the number of records is compared.
        list.Load("5001", 12);
        EXPECT_EQ(list.GetCount(), c.count);
    }
}

TEST_F(StopTransactionMgrTest, WorkComesBeforeExportAndASaveGoesToWork)
{
    Put("Work/StopTransaction_12_5001.xml", FileOf(kArrival));
    Put("Export/StopTransaction_12_5001.xml", FileOf(kArrival + kDeparture));
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    // One record means the Work file was taken; the Export file would have given two.
    EXPECT_EQ(list_.GetCount(), 1);

    // An empty Work file lost its records: the Export copy is not taken
    // for it, and it stays as it is.
    Put("Work/StopTransaction_12_5001.xml", "");
    // The list already holds this key and number. Without the reset, the Load below would not be
    // sure to look at the changed file.
    list_.ResetLoadedKey();
    ASSERT_EQ(list_.Load("5001", 12), load_result::kFailed);
    EXPECT_EQ(list_.GetCount(), 0);
    // The failed Load is remembered, so Save refuses instead of writing the now empty list over
    // the file.
    EXPECT_FALSE(list_.Save("5001", "12"));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), "");

    std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_12_5001.xml"));
    list_.ResetLoadedKey();
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    // The records came from Export, but Save puts them into Work. The Export file is copied this
    // way, not moved, as the last check shows.
    ASSERT_TRUE(list_.Save("5001", "12"));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), FileOf(kArrival + kDeparture));
    EXPECT_TRUE(Has("Export/StopTransaction_12_5001.xml"));
}

// A file cut short lost the records behind the cut: it stays as it is, in
// Work or in Export, and no transaction of the stop is written over it or
// beside it (the Work file would later move over the Export one).
TEST_F(StopTransactionMgrTest, AFileCutShortIsKeptAndNeverWrittenOver)
{
    for (const char* folder : {"Work", "Export"}) {
        SCOPED_TRACE(folder);
        // Both folders start empty in each round, so that the cut file is the only one and the
        // counts further down hold.
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        std::filesystem::remove_all(Host("KELXmlV2/Export"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        // The first record is whole and the second breaks off inside an attribute name. The count
        // of 0 below shows that the whole record is not kept either: a file is taken completely or
        // not at all.
        const std::string broken = "<Transactions>" + kArrival + "<Transaction  ID=\"4\" Sto";
        Put(std::string(folder) + "/StopTransaction_12_5001.xml", broken);

        list_.ResetLoadedKey();
        EXPECT_EQ(list_.Load("5001", 12), load_result::kFailed);
        EXPECT_EQ(list_.GetCount(), 0);
        EXPECT_NE(LogText().find("StopTransaction_12_5001.xml is not whole XML"), std::string::npos);

        // Cleared first, so that the failure read below comes from the add and not from the Load
        // before it.
        DeviceFile::ClearLastFailure();
        EXPECT_FALSE(list_.AddTransaction("4", "5001", "12", "", "", "10:45", "38", "", "", -1, "", "", "", "", "", "",
                                          "", "", "", "", "", "", "", nullptr, nullptr));
        const FileResult told = DeviceFile::LastFailure();
        EXPECT_TRUE(told.unreadable);
        // The failure names the file by its device path with backslashes, including the folder it
        // was found in, and not by the host path the test works with.
        EXPECT_EQ(told.file, "\\KELXmlV2\\" + std::string(folder) + "\\StopTransaction_12_5001.xml");
        EXPECT_EQ(Bytes(std::string(folder) + "/StopTransaction_12_5001.xml"), broken);
        EXPECT_EQ(In(folder), std::vector<std::string>{"StopTransaction_12_5001.xml"});
        EXPECT_EQ(In("Work").size() + In("Export").size(), 1u) << "nothing set aside or beside it";

        // The same list goes on refusing while it holds that stop.
        EXPECT_EQ(list_.Load("5001", 12), load_result::kNothing);
        // The skipped Load just above returns kNothing, not kFailed, yet the refusal from the
        // first Load is still in force.
        EXPECT_FALSE(list_.Save("5001", "12"));
        EXPECT_EQ(Bytes(std::string(folder) + "/StopTransaction_12_5001.xml"), broken);
    }
}

// The older Export copy is not taken for a Work file cut short: saved, it
// would replace the Work file without the records it lost.
TEST_F(StopTransactionMgrTest, AWorkFileCutShortKeepsTheExportCopyUnread)
{
    Put("Work/StopTransaction_12_5001.xml", "<Transactions><Tr");
    // If this copy were taken instead, the count below would be 1 rather than 0.
    Put("Export/StopTransaction_12_5001.xml", FileOf(kArrival));
    EXPECT_EQ(list_.Load("5001", 12), load_result::kFailed);
    EXPECT_EQ(list_.GetCount(), 0);

    EXPECT_FALSE(list_.AddTransaction("4", "5001", "12", "", "", "10:45", "38", "", "", -1, "", "", "", "", "", "",
                                      "", "", "", "", "", "", "", nullptr, nullptr));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), "<Transactions><Tr");
    EXPECT_EQ(Bytes("Export/StopTransaction_12_5001.xml"), FileOf(kArrival));

    // Another stop's file is written as usual.
    EXPECT_TRUE(Record("3", "13"));
}

TEST_F(StopTransactionMgrTest, AnUnreadableFileThatCannotBeSetAsideIsNotWrittenOver)
{
    const std::string broken = "<Transactions><Tra";
    Put("Work/StopTransaction_12_5001.xml", broken);
    FaultInjection::FailOperation(1);  // the copy that sets it aside
    EXPECT_EQ(list_.Load("5001", 12), load_result::kFailed);
    // Faults are switched off before the add, so its refusal has to come from what the list
    // remembers of the failed Load and not from another forced error.
    FaultInjection::Reset();

    EXPECT_FALSE(list_.AddTransaction("3", "5001", "12", "10:05", "7", "", "", "", "", -1, "", "", "", "", "", "", "",
                                      "", "", "", "", "", "", nullptr, nullptr));
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"), broken);
    EXPECT_EQ(In("Work"), std::vector<std::string>{"StopTransaction_12_5001.xml"});

    // Another stop's file is written as usual.
    EXPECT_TRUE(Record("3", "13"));
}

// A Work file with an arrival and a scan that cannot be read (an I/O error)
// once became an empty list: it must stay, whole, and nothing may be written
// over it or over its Export name; the older Export copy is not taken for it.
TEST_F(StopTransactionMgrTest, AFileThatCannotBeReadIsKeptReportedAndNeverWrittenOver)
{
    // Each round has one file that cannot be read. In the Work round there is also a shorter,
    // readable-looking copy in Export, to show that Load does not fall back to it.
    for (const char* folder : {"Work", "Export"}) {
        SCOPED_TRACE(folder);
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        std::filesystem::remove_all(Host("KELXmlV2/Export"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        // Two whole records: the content is good XML and just the reading fails, unlike the cut
        // files above.
        const std::string held = FileOf(kArrival + kDeparture);
        Put(std::string(folder) + "/StopTransaction_12_5001.xml", held);
        if (std::string(folder) == "Work")
            Put("Export/StopTransaction_12_5001.xml", FileOf(kArrival));
        FaultInjection::FailReadsOf("StopTransaction_12_5001.xml");

        list_.ResetLoadedKey();
        EXPECT_EQ(list_.Load("5001", 12), load_result::kFailed);
        EXPECT_EQ(list_.GetCount(), 0);
        EXPECT_NE(LogText().find("StopTransaction_12_5001.xml cannot be read"), std::string::npos);

        DeviceFile::ClearLastFailure();
        EXPECT_FALSE(list_.AddTransaction("4", "5001", "12", "", "", "10:45", "38", "", "", -1, "", "", "", "", "", "",
                                          "", "", "", "", "", "", "", nullptr, nullptr));
        EXPECT_FALSE(DeviceFile::LastFailure().ok) << "the driver's step learns that it was not saved";
        // The reads fail until after the add, so the add meets the same state as the Load. They
        // must work again before another stop is recorded at the end of the round.
        FaultInjection::Reset();
        EXPECT_EQ(Bytes(std::string(folder) + "/StopTransaction_12_5001.xml"), held);
        // In the Work round the held file is the only one there. In the Export round Work must be
        // empty, because a file written there would be a second version of the same stop.
        EXPECT_EQ(In("Work").size(), std::string(folder) == "Work" ? 1u : 0u) << "nothing beside it either";
        EXPECT_TRUE(Record("3", "13")) << "another stop's file is written as usual";
    }
}

TEST_F(StopTransactionMgrTest, AKeyThatCannotBePartOfAFileNameIsRefused)
{
    // The key becomes part of the file name, so "a/b" would lead into another folder and "*" or
    // "?" are wildcards. Load and Save both refuse such a key.
    for (const char* key : {"..\\x", "a/b", "*", "R?"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(list_.Load(key, 12), load_result::kFailed);
        EXPECT_FALSE(list_.Save(key, "12"));
    }
    EXPECT_TRUE(In("Work").empty());
    EXPECT_NE(LogText().find("Refused"), std::string::npos);
}

TEST_F(StopTransactionMgrTest, FindMatchesEachKindByItsOwnFields)
{
    Put("Work/StopTransaction_12_5001.xml", Golden());
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    // Every kind needs the same key and stop; some need more. Calls also compare the call ID, and
    // a scan compares all three places, so "Front" instead of "Back door" finds nothing. Kinds "6"
    // and "11" stand for the same stop number, confirmed or not, and find each other.
    const struct {
        const char* what;
        const char* kind;
        const char* key;
        const char* stop;
        const char* callId;
        const char* cons;
        const char* delPoint;
        const char* dpt;
        int expected;  // position in the golden file, -1 none
    } cases[] = {
        {"arrival", "3", "5001", "12", "", "", "", "", 0},
        {"arrival of another stop", "3", "5001", "13", "", "", "", "", -1},
        {"arrival of another route", "3", "5002", "12", "", "", "", "", -1},
        {"call by its ID", "7", "5001", "12", "C1", "", "", "", 3},
        {"call of another ID", "7", "5001", "12", "C0", "", "", "", -1},
        {"earlier call by its ID", "8", "5001", "12", "C0", "", "", "", 4},
        {"scan by its three places", "9", "5001", "12", "", "C\"1", "Back door", "D1", 5},
        {"scan at another delivery point", "9", "5001", "12", "", "C\"1", "Front", "D1", -1},
        {"unconfirmed number finds a confirmed one", "11", "5001", "12", "", "", "", "", 2},
        {"confirmed number finds an unconfirmed one", "6", "5001", "13", "", "", "", "", 7},
        {"soil scans", "13", "5001", "12", "", "", "", "", 9},
        {"no stop", "3", "5001", "0", "", "", "", "", -1},
        {"empty stop", "3", "5001", "", "", "", "", "", -1},
        {"case matters", "3", "5001", "12 ", "", "", "", "", -1},
    };
    // The last row differs by a trailing blank. Stops are compared as text here, so "12 " does not
    // find "12", although file names are built from the number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pointers are compared, so Find has to return the listed record itself and not an equal
        // copy.
        EXPECT_EQ(list_.Find(c.kind, c.key, c.stop, c.callId, c.cons, c.delPoint, c.dpt),
                  c.expected < 0 ? nullptr : list_.GetAt(c.expected));
    }
}

TEST_F(StopTransactionMgrTest, ARecordWithoutAStopIsNeverFoundSoEachOneIsNew)
{
    // A record for stop "0" lives in the file without a stop number, which is why the Load below
    // asks for -1.
    Put("Work/StopTransaction_5001.xml", FileOf(R"(<Transaction  ID="13" StopID="0" ><S  ID="G1" T="1" /></Transaction>)"));
    ASSERT_EQ(list_.Load("5001", -1), load_result::kRead);
    EXPECT_EQ(list_.Find("13", "5001", "0", "", "", "", ""), nullptr);

    // It still takes the place of the entry of the same kind and stop "0".
    CStopTransaction* record = Created("13", "0", "");
    record->AddSoilScan(std::make_unique<CSoilScanItem>("G2", "2"));
    list_.AddOrReplace("13", "0", "", "", "", "", record);
    ASSERT_EQ(list_.GetCount(), 1);
    // The new record stands in the old one's place as a whole: it is the one with scan G2, and the
    // scans of the two are not merged.
    EXPECT_EQ(list_.GetAt(0), record);
}

TEST_F(StopTransactionMgrTest, CallsAndScansAreSeparateEntriesPerIdentity)
{
    // The third call has the ID of the first, so it updates that entry and keeps its position: C1,
    // C2, C1 leaves two records with C1 still in front.
    ASSERT_TRUE(Record("7", "12", "C1", "first"));
    ASSERT_TRUE(Record("7", "12", "C2", "second"));
    ASSERT_TRUE(Record("7", "12", "C1", "again"));
    ASSERT_EQ(list_.GetCount(), 2);
    EXPECT_EQ(list_.GetAt(0)->GetNotes(), "again");
    EXPECT_EQ(list_.GetAt(1)->GetNotes(), "second");

    // The first two scans agree in all three places and become one entry; the third differs in the
    // delivery point. Together with the two calls that makes 4.
    ASSERT_TRUE(Record("9", "12", "", "", "D1", "C1", "Back"));
    ASSERT_TRUE(Record("9", "12", "", "", "D1", "C1", "Back"));
    ASSERT_TRUE(Record("9", "12", "", "", "D1", "C1", "Front"));
    EXPECT_EQ(list_.GetCount(), 4);

    // Recording a kind again keeps what is not given anew.
    ASSERT_TRUE(Record("7", "12", "C2", ""));
    // An empty text counts as not given, so recording again with empty notes does not clear the
    // old ones.
    EXPECT_EQ(list_.GetAt(1)->GetNotes(), "second");

    // Reading the file anew proves that all four entries were saved as separate records and are
    // not joined on the way back.
    list_.ResetLoadedKey();
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    EXPECT_EQ(list_.GetCount(), 4);
}

TEST_F(StopTransactionMgrTest, FindOrCreateTakesOnlyGivenValuesAndAppendsNoteNumbers)
{
    ObjectList<CDelNoteNr> notes;
    notes.push_back(std::make_unique<CDelNoteNr>("N1"));
    CStopTransaction* record = list_.FindOrCreate("10", "5001", "12", "", "", "", "", "", "", 4, "", "", "", "", "",
                                                  "", "", "", "", "", "", "JD", "", "", "", "", "", &notes);
    // The note numbers are moved into the record, so the caller's list is empty afterwards and has
    // to be filled again for the next call.
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(list_.GetCount(), 0);  // not listed before AddOrReplace
    list_.AddOrReplace("10", "12", "", "", "", "", record);
    ASSERT_EQ(list_.GetCount(), 1);

    notes.push_back(std::make_unique<CDelNoteNr>("N1"));
    // Here -1 and the empty texts mean not given. The existing record comes back with person 4 and
    // initials JD unchanged.
    CStopTransaction* again = list_.FindOrCreate("10", "5001", "12", "", "", "", "", "", "", -1, "", "", "", "", "",
                                                 "", "", "", "", "", "", "", "", "", "", "", "", &notes);
    EXPECT_EQ(again, record);
    EXPECT_EQ(record->GetInitials(), "JD");
    EXPECT_EQ(record->GetPerson(), 4);
    // Note numbers are appended without looking for duplicates, so giving "N1" twice leaves two
    // items.
    EXPECT_EQ(record->GetNoteNumberList().size(), 2u);

    // A record that is never added stays out of the list and the file.
    Created("3", "12", "never added");
    ASSERT_TRUE(list_.Save("5001", "12"));
    EXPECT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml").find("ID=\"3\""), std::string::npos);
}

TEST_F(StopTransactionMgrTest, AddOrReplaceIgnoresTheKeyAndNeverListsARecordTwice)
{
    Put("Work/StopTransaction_12_5001.xml", FileOf(kArrival));
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);

    // A record made for another key takes the place of the loaded arrival.
    CStopTransaction* other = list_.FindOrCreate("3", "5002", "12", "11:00", "", "", "", "", "", -1, "", "", "", "",
                                                 "", "", "", "", "", "", "", "", "", "", "", "", "", nullptr);
    // AddOrReplace takes kind and stop but no key, so a record made for 5002 displaces the arrival
    // loaded for 5001.
    list_.AddOrReplace("3", "12", "", "", "", "", other);
    ASSERT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(list_.GetAt(0), other);

    // A listed record changed to match an earlier entry moves into that
    // entry's place rather than being listed twice.
    Put("Work/StopTransaction_12_5001.xml", FileOf(kDeparture + kArrival));
    list_.ResetLoadedKey();
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    CStopTransaction* arrival = list_.Find("3", "5001", "12", "", "", "", "");
    ASSERT_EQ(arrival, list_.GetAt(1));
    // Now the record at position 1 matches the departure at position 0. Adding it drops that
    // departure and moves it to the front, so two entries become one.
    arrival->SetKind("4");
    list_.AddOrReplace("4", "12", "", "", "", "", arrival);
    ASSERT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(list_.GetAt(0), arrival);

    // A record the list did not make is not taken.
    CStopTransaction stranger;
    list_.AddOrReplace("4", "12", "", "", "", "", &stranger);
    EXPECT_EQ(list_.GetAt(0), arrival);
}

TEST_F(StopTransactionMgrTest, StopNumbersStayPendingUntilConvertedOnce)
{
    // No file exists yet, but the Load still sets the key and number the list works for.
    ASSERT_EQ(list_.Load("5001", -1), load_result::kNothing);
    list_.AddStopNrTransaction("11", "5001", "7", "3");
    // Same stop and kind as the line before, so the entry is updated and the later number, 4,
    // wins.
    list_.AddStopNrTransaction("11", "5001", "7", "4");
    ASSERT_EQ(list_.GetCount(), 1);
    CStopTransaction* record = list_.GetAt(0);
    EXPECT_TRUE(record->GetPending());
    EXPECT_EQ(record->GetNewStopNr(), "4");
    EXPECT_TRUE(In("Work").empty());  // nothing saved yet

    // Conversion changes the kind to "6", ends the pending state and saves, so this is the first
    // moment the record reaches the disk.
    ASSERT_TRUE(list_.ConvertPendingKind("5001", "11", "6"));
    EXPECT_EQ(record->GetKind(), "6");
    EXPECT_FALSE(record->GetPending());
    EXPECT_EQ(Bytes("Work/StopTransaction_5001.xml"),
              FileOf(R"(<Transaction  ID="6" StopID="7" NewStopNr="4" />)"));

    // Since "11" also finds a "6", the confirmed record is reused. It turns back into an
    // unconfirmed, pending one instead of gaining a second entry beside it.
    list_.AddStopNrTransaction("11", "5001", "7", "5");
    ASSERT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(list_.GetAt(0), record);
    EXPECT_EQ(record->GetKind(), "11");
    EXPECT_TRUE(record->GetPending());

    // Read from the file, an "11" record is no longer pending.
    Put("Work/StopTransaction_5001.xml", FileOf(R"(<Transaction  ID="11" StopID="8" NewStopNr="2" />)"));
    list_.ResetLoadedKey();
    ASSERT_EQ(list_.Load("5001", -1), load_result::kRead);
    // The result is true although no record changes: conversion looks at the pending mark as well
    // as the kind.
    ASSERT_TRUE(list_.ConvertPendingKind("5001", "11", "6"));
    EXPECT_EQ(list_.GetAt(0)->GetKind(), "11");

    CStopTransactionMgr empty;
    empty.SetRoot("");
    // This list holds no records and has loaded nothing; the call then returns false and leaves no
    // file behind.
    EXPECT_FALSE(empty.ConvertPendingKind("5002", "11", "6"));
    EXPECT_FALSE(Has("Work/StopTransaction_5002.xml"));
}

TEST_F(StopTransactionMgrTest, AGpsPositionIsPendingAndSavedAtOnce)
{
    ASSERT_TRUE(list_.AddGpsTransaction("12", "5001", "12", "10:15", "4.3", "50.8"));
    // Empty coordinates count as not given. The time moves on to 10:20 while 4.3 and 50.8 stay
    // from the first position.
    ASSERT_TRUE(list_.AddGpsTransaction("12", "5001", "12", "10:20", "", ""));
    ASSERT_EQ(list_.GetCount(), 1);
    // Being saved does not end the pending state; the mark is still set although the record is
    // already in the file.
    EXPECT_TRUE(list_.GetAt(0)->GetPending());
    EXPECT_EQ(Bytes("Work/StopTransaction_12_5001.xml"),
              FileOf(R"(<Transaction  ID="12" StopID="12" GPSTime="10:20" GPSLength="4.3" GPSWidth="50.8" />)"));
}

TEST_F(StopTransactionMgrTest, RemoveTakesTheFirstMatchOnlyAndKindsAreAskedFor)
{
    // Load keeps two equal records as two entries, which gives RemoveTransaction something to
    // choose between.
    Put("Work/StopTransaction_12_5001.xml", FileOf(kArrival + kArrival));
    ASSERT_EQ(list_.Load("5001", 12), load_result::kRead);
    EXPECT_FALSE(list_.HasNonArrivalTransaction());
    // A wrong key or a wrong stop removes nothing; both have to fit.
    list_.RemoveTransaction("3", "5002", "12");
    list_.RemoveTransaction("3", "5001", "13");
    EXPECT_EQ(list_.GetCount(), 2);
    list_.RemoveTransaction("3", "5001", "12");
    EXPECT_EQ(list_.GetCount(), 1);

    EXPECT_FALSE(list_.HasBarcodeScan());
    // Kind "15" is what HasBarcodeScan looks for, and being no arrival it changes both answers at
    // once.
    ASSERT_TRUE(Record("15", "12"));
    EXPECT_TRUE(list_.HasBarcodeScan());
    EXPECT_TRUE(list_.HasNonArrivalTransaction());
}

TEST_F(StopTransactionMgrTest, DepartureMovesTheStopsFilesUnlessSyncIsOff)
{
    // Kind "4" moves the files when automatic sync is 'Y' or the timer is above 0: 'N' with 1
    // moves, 'N' with 0 or -1 does not. Kind "5" moves them even with 'N' and 0. An arrival never
    // does, and without a stop object nothing moves.
    const struct {
        const char* kind;
        char autoSyncStop;
        int syncTimer;
        bool withStop;
        bool moves;
    } cases[] = {
        {"4", 'Y', 0, true, true},   {"4", 'N', 0, true, false}, {"4", 'N', 1, true, true},
        {"4", 'N', -1, true, false}, {"4", 'Y', 0, false, false}, {"5", 'N', 0, true, true},
        {"3", 'Y', 5, true, false},
    };
    for (const auto& c : cases) {
        // Builds a label from the settings, such as "4Y0+" for the first row, so that a failing
        // row can be recognised.
        SCOPED_TRACE(std::string(c.kind) + c.autoSyncStop + std::to_string(c.syncTimer) + (c.withStop ? "+" : "-"));
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        std::filesystem::remove_all(Host("KELXmlV2/Export"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        // Declared before the list, which gets its address, so the configuration is destroyed
        // after the list.
        CConfig config;
        config.SetAutoSyncStop(c.autoSyncStop);
        config.SetSyncTimer(c.syncTimer);
        CStopTransactionMgr list;
        list.SetRoot("");
        list.SetConfig(&config);
        CStop stop;
        // The stop's ID and route have to be those of the recorded file, 12 and 5001, so that the
        // files being moved are the ones checked below.
        stop.SetStopID("12");
        stop.SetRouteID(5001);
        stop.SetNewDeliveryDate("20260210");
        list.Load("5001", 12);
        ASSERT_TRUE(list.AddTransaction(c.kind, "5001", "12", "10:05", "7", "10:45", "38", "R1", "", -1, "", "", "",
                                        "", "", "", "", "", "", "", "", "", "", c.withStop ? &stop : nullptr,
                                        nullptr));
        EXPECT_EQ(Has("Export/StopTransaction_12_5001.xml"), c.moves);
        // The file has to be in exactly one folder: it is moved, not copied, and stays in Work
        // when nothing is sent.
        EXPECT_EQ(Has("Work/StopTransaction_12_5001.xml"), !c.moves);
        // The new delivery date comes from the stop object and not from a parameter, and it is set
        // for the arrival as well. The record stays listed after its file has moved.
        EXPECT_EQ(list.GetAt(0)->GetNewDelivDate(), c.withStop ? "20260210" : "");
    }
}

// A departure or undeliverable record that is not on file keeps the stop's
// files in Work: sent without it, the server would see a stop never left.
TEST_F(StopTransactionMgrTest, AFinishingRecordThatIsNotWrittenMovesNoFile)
{
    // Another file of the same stop, put there to show whether a move took place even though the
    // record was not written.
    Put("Work/DeliveryTransaction_12_5001.xml", "<Transactions />");
    CStop stop;
    stop.SetStopID("12");
    stop.SetRouteID(5001);
    for (const char* kind : {"4", "5"}) {
        SCOPED_TRACE(kind);
        CStopTransactionMgr list;
        list.SetRoot("");
        list.Load("5001", 12);
        // Takes the same values as the long parameter list, but by name; what is not set here
        // keeps its default.
        StopTransactionValues values;
        values.kind = kind;
        values.routeId = "5001";
        values.stopId = "12";
        values.departureTime = "10:45";
        values.stop = &stop;
        // Set directly before the add, so the failure hits its writing and not the Load above.
        FaultInjection::FailOperation(1);
        EXPECT_FALSE(list.AddTransaction(values));
        FaultInjection::Reset();
        EXPECT_TRUE(Has("Work/DeliveryTransaction_12_5001.xml"));
        EXPECT_FALSE(Has("Export/DeliveryTransaction_12_5001.xml"));
        // The failed write leaves no file of its own under the final name.
        EXPECT_FALSE(Has("Work/StopTransaction_12_5001.xml"));
    }
}
