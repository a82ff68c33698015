/*
 * Checks how the start and end records of a route are merged, written to the route's file in Work
 * and read back from Work or else Export. Most tests go through Record, which loads the route's
 * file, merges the given record into what was found and saves the whole list. The manager keeps
 * its list between calls and also remembers a file it could not read, so a Save after a failed
 * Load is refused rather than replacing records nobody has seen. Files are compared byte for byte
 * with golden files, and injected faults stand for failing reads, renames and writes.
 */
#include "transactions/RouteTransactionMgr.h"
#include "transactions/TransactionFiles.h"
#include "TransactionGoldenFixture.h"

#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A start record has ID 1. An empty time or a mileage of 0 counts as not given when the record is
// merged into an existing one, which the update tests rely on.
CRouteTransaction Start(const std::string& time, double mileage)
{
    CRouteTransaction given;
    given.SetID("1");
    given.SetRouteID("1234");
    given.SetStartTime(time);
    given.SetStartMileage(mileage);
    return given;
}

CRouteTransaction End()
{
    CRouteTransaction given;
    given.SetID("2");
    given.SetRouteID("1234");
    given.SetEndTime("20240305171000");
    given.SetEndMileage(45388.6);
    given.SetVoucherAmount(0);
    given.SetSafetyRemarks("Tyre \"left\" <worn> & noisy");
    given.SetPlusAdjustmentsCharge(1.5);
    given.SetTotalCollectionsCOD(99.95);
    return given;
}

class RouteTransactionTest : public TransactionGoldenFixture {
protected:
    void SetUp() override
    {
        TransactionGoldenFixture::SetUp();
        // The name of a set-aside file carries this time as 20240305173000, so the clock must
        // stand still for the names to be predictable.
        Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(17, 30, 0)));
        mgr.SetRoot("");
    }

    // What the route start and end run, in their order; the Save's result.
    bool Record(const CRouteTransaction& given)
    {
        // The result of Load is not looked at here: after a failed Load the Save below refuses,
        // and that is how Record reports it.
        mgr.Load(given.GetRouteID());
        // AddOrUpdate only returns the merged record; without Replace the list, and so the file,
        // would stay as it was.
        mgr.Replace(given.GetID(), given.GetRouteID(), mgr.AddOrUpdate(given));
        return mgr.Save(given.GetRouteID());
    }

    void MoveToExport(const std::string& name)
    {
        // A rename leaves nothing in Work, so the next Load has to fall back to Export.
        std::filesystem::rename(Host("KELXmlV2/Work/" + name), Host("KELXmlV2/Export/" + name));
    }

    CRouteTransactionMgr mgr;
};

TEST_F(RouteTransactionTest, StartAndEndOfARouteGiveTheGoldenFiles)
{
    // A route without a file is the normal case before its start and is told apart from a failed
    // read, which would block the Save.
    EXPECT_EQ(mgr.Load("1234"), load_result::kNothing);
    ASSERT_TRUE(Record(Start("20240305071500", 45210.4)));
    EXPECT_EQ(Bytes("Work/RouteTransaction_1234.xml"), Golden("RouteTransaction_start.xml"));

    // The route start's file lies in Export when the route ends.
    MoveToExport("RouteTransaction_1234.xml");
    // Load takes the start record from Export and Save writes both records to Work. Had Export
    // been skipped, the new file would hold the end alone.
    ASSERT_TRUE(Record(End()));
    EXPECT_EQ(Bytes("Work/RouteTransaction_1234.xml"), Golden("RouteTransaction_start_end.xml"));
    ASSERT_EQ(mgr.GetCount(), 2);
    // Read from the list still in memory after the Save, not from the file.
    EXPECT_DOUBLE_EQ(mgr.GetAt(1)->GetTotalCollectionsCOD(), 99.95);
}

TEST_F(RouteTransactionTest, LoadReadsBackWhatWasWritten)
{
    Put("Work/RouteTransaction_1234.xml", Golden("RouteTransaction_start_end.xml"));
    ASSERT_EQ(mgr.Load("1234"), load_result::kRead);
    ASSERT_EQ(mgr.GetCount(), 2);
    const CRouteTransaction* start = mgr.Find("1", "1234");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetStartTime(), "20240305071500");
    // The file holds whole kilometres, so the 45210.4 given at the start comes back as 45210.
    EXPECT_DOUBLE_EQ(start->GetStartMileage(), 45210);
    const CRouteTransaction* end = mgr.Find("2", "1234");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetEndTime(), "20240305171000");
    EXPECT_DOUBLE_EQ(end->GetEndMileage(), 45389);
    EXPECT_DOUBLE_EQ(end->GetVoucherAmount(), 0);
    EXPECT_EQ(end->GetSafetyRemarks(), "Tyre \"left\" <worn> & noisy");
    EXPECT_EQ(mgr.ToXml(), Golden("RouteTransaction_start_end.xml"));
}

TEST_F(RouteTransactionTest, RemarksRoundTripExactlyWhateverTheyHold)
{
    // The text with "&amp;" must not be unescaped once too often. A raw line break in an XML
    // attribute is read back as a space, so the CR and LF survive only if written as character
    // references. The others cover bytes outside ASCII and both kinds of quotes.
    for (const std::string remarks : {"&amp; stays &amp;", "line 1\r\nline 2", "Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\xA6",
                                      "'single' \"double\"", "\xE6\x97\xA5\xE6\x9C\xAC"}) {
        CRouteTransaction given = End();
        given.SetSafetyRemarks(remarks);
        // Clears the record of the previous remark, so the count of 1 below holds in each round.
        mgr.DeleteAll();
        mgr.Add(std::make_unique<CRouteTransaction>(given));
        ASSERT_TRUE(mgr.Save("1234"));
        ASSERT_EQ(mgr.Load("1234"), load_result::kRead) << remarks;
        ASSERT_EQ(mgr.GetCount(), 1);
        EXPECT_EQ(mgr.GetAt(0)->GetSafetyRemarks(), remarks);
    }
}

TEST_F(RouteTransactionTest, ASecondStartUpdatesOnlyTheValuesGiven)
{
    ASSERT_TRUE(Record(Start("20240305071500", 45210)));
    // The mileage 0 means not given: the time changes and 45210 stays. The third call is the
    // reverse, with an empty time and a new mileage.
    ASSERT_TRUE(Record(Start("20240305073000", 0)));
    ASSERT_EQ(mgr.GetCount(), 1);
    EXPECT_EQ(mgr.GetAt(0)->GetStartTime(), "20240305073000");
    EXPECT_DOUBLE_EQ(mgr.GetAt(0)->GetStartMileage(), 45210);

    ASSERT_TRUE(Record(Start("", 45300)));
    EXPECT_EQ(mgr.GetAt(0)->GetStartTime(), "20240305073000");
    EXPECT_DOUBLE_EQ(mgr.GetAt(0)->GetStartMileage(), 45300);
}

TEST_F(RouteTransactionTest, AddOrUpdateLeavesTheListAloneUntilReplace)
{
    ASSERT_TRUE(Record(Start("20240305071500", 45210)));
    // The returned copy mixes the new time with the old mileage while the list still shows 07:15.
    const CRouteTransaction updated = mgr.AddOrUpdate(Start("20240305080000", 0));
    EXPECT_EQ(updated.GetStartTime(), "20240305080000");
    EXPECT_DOUBLE_EQ(updated.GetStartMileage(), 45210);
    EXPECT_EQ(mgr.GetAt(0)->GetStartTime(), "20240305071500");

    // No record with ID 2 exists yet, so the result is the given one, and the list grows only when
    // Replace finds nothing to replace and adds it.
    const CRouteTransaction fresh = mgr.AddOrUpdate(End());
    EXPECT_EQ(mgr.GetCount(), 1);
    mgr.Replace("2", "1234", fresh);
    EXPECT_EQ(mgr.GetCount(), 2);
}

TEST_F(RouteTransactionTest, FindComparesTheExactTexts)
{
    // IDs are texts here: "01" and "1234.0" equal the stored ones as numbers but must not find
    // them.
    ASSERT_TRUE(Record(Start("t", 1)));
    EXPECT_NE(mgr.Find("1", "1234"), nullptr);
    EXPECT_EQ(mgr.Find("01", "1234"), nullptr);
    EXPECT_EQ(mgr.Find("1", "01234"), nullptr);
    EXPECT_EQ(mgr.Find("1", "1234.0"), nullptr);
}

TEST_F(RouteTransactionTest, RecordsOfOtherKindsAreReadButNotWritten)
{
    // The RouteID attribute is not read: the records take the file's route.
    Put("Export/RouteTransaction_1234.xml",
        "<Transactions><Transaction ID=\"3\" RouteID=\"1234\" StartTime=\"x\" />"
        "<!-- note --><Transaction ID=\"1\" RouteID=\"999\" StartTime=\"s\" StartMileage=\"12.7\" /></Transactions>");
    // The XML comment between the records is skipped. The record of kind 3 is kept with its ID,
    // but its start time is not read.
    ASSERT_EQ(mgr.Load("1234"), load_result::kRead);
    ASSERT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(mgr.GetAt(0)->GetID(), "3");
    EXPECT_EQ(mgr.GetAt(0)->GetStartTime(), "");
    EXPECT_EQ(mgr.GetAt(1)->GetRouteID(), "1234");
    // Reading keeps the fraction; rounding happens on writing, where 12.7 becomes 13.
    EXPECT_DOUBLE_EQ(mgr.GetAt(1)->GetStartMileage(), 12.7);
    EXPECT_EQ(mgr.ToXml(), "<Transactions><Transaction  ID=\"1\" RouteID=\"1234\" StartTime=\"s\" "
                           "StartMileage=\"13\" /></Transactions>");
}

TEST_F(RouteTransactionTest, NumbersAreWrittenInTheirFormats)
{
    CRouteTransaction end = End();
    end.SetVoucherAmount(7.5);
    // Negative zero keeps its sign in the whole-number format, while the voucher amount always
    // gets two decimals.
    end.SetEndMileage(-0.0);
    EXPECT_NE(end.ToXml().find("EndMileage=\"-0\" VoucherAmount=\"7.50\""), std::string::npos) << end.ToXml();
    CRouteTransaction kind = Start("t", 1);
    kind.SetID("01");  // the kind for writing is the ID as a number
    EXPECT_EQ(kind.ToXml(), "<Transaction  ID=\"01\" RouteID=\"1234\" StartTime=\"t\" StartMileage=\"1\" />");
    // An ID that is no number matches no kind, so the record gives no text at all instead of a
    // half-filled element.
    kind.SetID("x");
    EXPECT_EQ(kind.ToXml(), "");
}

TEST_F(RouteTransactionTest, WorkIsReadBeforeExportAndEveryLoadReadsAgain)
{
    // The two files differ in their number of records, one in Work and two in Export, so the count
    // tells which was read.
    Put("Work/RouteTransaction_1234.xml", Golden("RouteTransaction_start.xml"));
    Put("Export/RouteTransaction_1234.xml", Golden("RouteTransaction_start_end.xml"));
    ASSERT_EQ(mgr.Load("1234"), load_result::kRead);
    EXPECT_EQ(mgr.GetCount(), 1);
    Put("Work/RouteTransaction_1234.xml", "");  // an empty Work file lost its records
    EXPECT_EQ(mgr.Load("1234"), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0) << "the Export copy is not taken for it";
    std::filesystem::remove(Host("KELXmlV2/Work/RouteTransaction_1234.xml"));
    ASSERT_EQ(mgr.Load("1234"), load_result::kRead);
    EXPECT_EQ(mgr.GetCount(), 2);
    // A route without a file also empties the list, so records of the route loaded before cannot
    // end up in this one's file.
    EXPECT_EQ(mgr.Load("77"), load_result::kNothing);
    EXPECT_EQ(mgr.GetCount(), 0);
}

// The route end meets its start record's file cut short: the file stays as
// it is and the end is not written over it.
TEST_F(RouteTransactionTest, AFileCutShortIsKeptAndTheRouteEndRefused)
{
    const std::string torn = "<Transactions><Transaction  ID=\"1\" RouteID=\"1234\" Sta";
    Put("Work/RouteTransaction_1234.xml", torn);
    EXPECT_EQ(mgr.Load("1234"), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_NE(LogText().find("RouteTransaction_1234.xml is not whole XML"), std::string::npos);

    // Record loads again and fails again, and its Save must then leave the torn file alone: its
    // start record may still be recovered, but not once overwritten.
    EXPECT_FALSE(Record(End()));
    EXPECT_EQ(Bytes("Work/RouteTransaction_1234.xml"), torn);
    // The single name also proves that no temporary or renamed copy was left behind.
    EXPECT_EQ(Names("Work", "RouteTransaction"), std::vector<std::string>{"RouteTransaction_1234.xml"});
    EXPECT_TRUE(Names("Export", "RouteTransaction").empty());
}

// A file that the move to Export sets aside (a copy that does not parse,
// replaced by a newer one) keeps a name that no load, upload, key move or
// key delete takes up.
TEST_F(RouteTransactionTest, ASetAsideFileIsLeftAloneByUploadMovesAndDeletes)
{
    Put("Export/RouteTransaction_1234.xml", "<Transactions><");
    const std::string aside = SetAsideUnreadableFile("", "\\KELXmlV2\\Export\\RouteTransaction_1234.xml");
    EXPECT_EQ(aside, "\\KELXmlV2\\Export\\RouteTransaction_1234-unreadable-20240305173000.bad");
    const std::vector<std::string> names = Names("Export", "RouteTransaction");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(Bytes("Export/" + names[0]), "<Transactions><");
    // The route's key pattern, the upload's pattern, the pattern of the
    // route transactions of the export folder.
    for (const char* pattern : {"*_1234.*", "RouteTransaction*_*.xml", "*.xml", "RouteTransaction_1234.*"})
        EXPECT_FALSE(DeviceFile::WildcardMatch(pattern, names[0])) << pattern << " " << names[0];
    // A second one of the same second does not replace the first.
    Put("Export/RouteTransaction_1234.xml", "garbage");
    // The clock has not moved, so the plain name is taken and the second file gets -2; the first
    // must keep its content.
    EXPECT_EQ(SetAsideUnreadableFile("", "\\KELXmlV2\\Export\\RouteTransaction_1234.xml"),
              "\\KELXmlV2\\Export\\RouteTransaction_1234-unreadable-20240305173000-2.bad");
    EXPECT_EQ(Bytes("Export/RouteTransaction_1234-unreadable-20240305173000.bad"), "<Transactions><");
}

TEST_F(RouteTransactionTest, AnUnreadableFileThatCannotBeSetAsideIsNeverOverwritten)
{
    Put("Export/RouteTransaction_1234.xml", "<Transactions>");
    FaultInjection::FailOperation(1);  // the first step of the rename
    // Load tries to set the unreadable Export file aside, and the injected fault stops the rename,
    // so the file keeps its name.
    EXPECT_EQ(mgr.Load("1234"), load_result::kFailed);
    // The fault is cleared before the Save, so the refusal below comes from what the manager
    // remembers and not from a failing disk.
    FaultInjection::Reset();
    EXPECT_EQ(Names("Export", "RouteTransaction"), std::vector<std::string>{"RouteTransaction_1234.xml"});

    // Neither its Work name, which later moves over it, nor its own.
    mgr.Replace("2", "1234", mgr.AddOrUpdate(End()));
    EXPECT_FALSE(mgr.Save("1234"));
    EXPECT_FALSE(Has("Work/RouteTransaction_1234.xml"));
    EXPECT_EQ(Bytes("Export/RouteTransaction_1234.xml"), "<Transactions>");
    // The refusal is tied to the route whose file was unreadable.
    EXPECT_TRUE(mgr.Save("77"));  // another route's file is not held
}

TEST_F(RouteTransactionTest, AFileThatCannotBeReadIsKeptAndNeverOverwritten)
{
    const std::string started = Golden("RouteTransaction_start.xml");
    Put("Work/RouteTransaction_1234.xml", started);
    // The content is whole this time and only the reading fails. The fault stays on during Record,
    // so its own Load fails as well and the Save is refused.
    FaultInjection::FailReadsOf("RouteTransaction_1234.xml");
    EXPECT_EQ(mgr.Load("1234"), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_NE(LogText().find("RouteTransaction_1234.xml cannot be read"), std::string::npos);
    EXPECT_FALSE(Record(End()));
    FaultInjection::Reset();
    EXPECT_EQ(Bytes("Work/RouteTransaction_1234.xml"), started);
    EXPECT_EQ(Names("Work", "RouteTransaction"), std::vector<std::string>{"RouteTransaction_1234.xml"});
}

TEST_F(RouteTransactionTest, UnsafeRouteIdsAndFailedWritesAreReported)
{
    // The ID becomes part of a file name, so path separators, ".." and wildcards are refused by
    // Load and Save alike.
    for (const std::string id : {"..\\x", "a/b", "a\\b", "*", "1?", ".."}) {
        EXPECT_EQ(mgr.Load(id), load_result::kFailed) << id;
        EXPECT_FALSE(mgr.Save(id)) << id;
    }
    EXPECT_NE(LogText().find("Refused route ID"), std::string::npos);

    mgr.Add(std::make_unique<CRouteTransaction>(End()));
    FaultInjection::FailOperation(2);  // the write of the temporary file
    EXPECT_FALSE(mgr.Save("1234"));
    FaultInjection::Reset();
    // The final name appears only once the temporary file is complete, so a failed write leaves no
    // partial record file.
    EXPECT_FALSE(Has("Work/RouteTransaction_1234.xml"));
    // A failed write does not block the route as a failed Load does: the list is still in memory
    // and the next Save writes it.
    EXPECT_TRUE(mgr.Save("1234"));
}

TEST_F(RouteTransactionTest, AnEmptyListWritesAnEmptyRoot)
{
    // Without a Load and without records the Save still succeeds and leaves a file that parses.
    ASSERT_TRUE(mgr.Save("1234"));
    EXPECT_EQ(Bytes("Work/RouteTransaction_1234.xml"), "<Transactions></Transactions>");
}

TEST_F(RouteTransactionTest, TheRootIsTheStorageNameWithABackslash)
{
    // The storage name is given without a backslash and the manager puts one in front, making the
    // device path from which the Work folder is reached.
    mgr.SetRoot("Storage Card");
    EXPECT_EQ(mgr.GetRoot(), "\\Storage Card");
    std::filesystem::create_directories(Host("Storage Card/KELXmlV2/Work"));
    ASSERT_TRUE(Record(Start("t", 5)));
    EXPECT_TRUE(HostExists("Storage Card/KELXmlV2/Work/RouteTransaction_1234.xml"));
}

}  // namespace
