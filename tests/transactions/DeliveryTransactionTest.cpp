/*
 * Exercises the list of one stop's delivery transactions, from lines set in memory to the XML file
 * and back. SetLine fills the list, Save writes it to the Work folder, and Load takes the Work
 * file first and the Export one when Work has none. The manager remembers which stop and route it
 * holds, and this decides whether the next Load reads at all. A Work file that cannot be parsed
 * makes Load answer kFailed and Save refuse, so lines on disk are not lost to a shorter list.
 */
#include "transactions/DeliveryTransactionMgr.h"
#include "TransactionGoldenFixture.h"

#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The name holds the stop first and the route second, while Load and Save take the route first:
// 1234 and 17 give _17_1234.
const char* const kFile = "DeliveryTransaction_17_1234.xml";

class DeliveryTransactionTest : public TransactionGoldenFixture {
protected:
    void SetUp() override
    {
        TransactionGoldenFixture::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 0)));
        mgr.SetRoot("");
    }

    void SetGoldenLines()
    {
        mgr.SetLine("501", "9001", "W1", "12", "10");
        mgr.SetLine("501", "9002", "W2", "", "3");
        mgr.SetLine("502", "9001", "&x", "4", "0");
    }

    CDeliveryTransactionMgr mgr;
};

TEST_F(DeliveryTransactionTest, ConfirmedLinesGiveTheGoldenFile)
{
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kNothing);
    SetGoldenLines();
    ASSERT_TRUE(mgr.Save("1234", "17"));
    EXPECT_EQ(Bytes(std::string("Work/") + kFile), Golden("DeliveryTransaction_lines.xml"));
}

TEST_F(DeliveryTransactionTest, LoadReadsBackWhatWasWritten)
{
    Put(std::string("Work/") + kFile, Golden("DeliveryTransaction_lines.xml"));
    ASSERT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    ASSERT_EQ(mgr.GetCount(), 3);
    const CDeliveryTransaction* line = mgr.Find("501", "9002");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFr(), "W2");
    EXPECT_EQ(line->GetDQ(), "");
    EXPECT_EQ(line->GetPQ(), "3");
    EXPECT_EQ(mgr.GetAt(2)->GetFr(), "&x");
    EXPECT_EQ(mgr.ToXml(), Golden("DeliveryTransaction_lines.xml"));
}

TEST_F(DeliveryTransactionTest, SetLineUpdatesTheLineOfTheSameNoteOnly)
{
    SetGoldenLines();
    mgr.SetLine("501", "9002", "M1", "7", "8");  // updates the frequency too
    ASSERT_EQ(mgr.GetCount(), 3);
    const CDeliveryTransaction* updated = mgr.GetAt(1);
    EXPECT_EQ(updated->GetFr(), "M1");
    EXPECT_EQ(updated->GetDQ(), "7");
    EXPECT_EQ(updated->GetPQ(), "8");
    EXPECT_EQ(mgr.GetAt(0)->GetDQ(), "12");  // the same line on another note stays

    // 9002 is a prefix of 90020, and 0501 is 501 when read as a number. Both must become lines of
    // their own, so the count goes from 3 to 5.
    mgr.SetLine("501", "90020", "W1", "1", "1");  // exact texts only
    mgr.SetLine("0501", "9002", "W1", "1", "1");
    EXPECT_EQ(mgr.GetCount(), 5);
}

TEST_F(DeliveryTransactionTest, LoadSkipsTheStopItHoldsOnlyWhileItHasLines)
{
    Put(std::string("Work/") + kFile, Golden("DeliveryTransaction_lines.xml"));
    ASSERT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    mgr.SetLine("503", "9001", "W1", "1", "1");  // not saved yet
    Put(std::string("Work/") + kFile, "<Transactions></Transactions>");

    // The list still holds the 3 lines read and the unsaved one, so the emptied file is not read.
    // kNothing thus also stands for a skipped Load, and not just for a missing file.
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kNothing);
    EXPECT_EQ(mgr.GetCount(), 4);

    // Another stop or route reads its own file.
    EXPECT_EQ(mgr.Load("1234", "18"), load_result::kNothing);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_EQ(mgr.GetStopKey(), "18");
    // An empty root counts as read, so kRead says that a file was taken, not that it gave lines.
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    EXPECT_EQ(mgr.GetCount(), 0);
    // An empty list looks for its file at every call.
    Put(std::string("Work/") + kFile, Golden("DeliveryTransaction_lines.xml"));
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    EXPECT_EQ(mgr.GetCount(), 3);
    EXPECT_EQ(mgr.Load("99", "17"), load_result::kNothing);
    EXPECT_EQ(mgr.GetCount(), 0);
}

TEST_F(DeliveryTransactionTest, ResetLoadedKeyMakesTheNextLoadRead)
{
    Put(std::string("Work/") + kFile, Golden("DeliveryTransaction_lines.xml"));
    ASSERT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    // Without the reset the second Load would be skipped, as the list holds lines of this very
    // stop.
    mgr.ResetLoadedKey();
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kRead);
}

TEST_F(DeliveryTransactionTest, AFinishedStopIsReadFromExportAndWrittenToWork)
{
    Put(std::string("Export/") + kFile, Golden("DeliveryTransaction_lines.xml"));
    ASSERT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    mgr.SetLine("502", "9001", "&x", "5", "0");
    // Save writes to Work even when the lines came from Export; the Export copy keeps its old
    // quantity.
    ASSERT_TRUE(mgr.Save("1234", "17"));
    EXPECT_NE(Bytes(std::string("Work/") + kFile).find("LI=\"502\" DN=\"9001\" Fr=\"&amp;x\" DQ=\"5\""),
              std::string::npos);
    EXPECT_EQ(Bytes(std::string("Export/") + kFile), Golden("DeliveryTransaction_lines.xml"));

    // Work holds the newer text and wins.
    mgr.ResetLoadedKey();
    ASSERT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    EXPECT_EQ(mgr.GetAt(2)->GetDQ(), "5");
}

// An empty list is nothing to save: Save answers true yet neither empties an existing file nor
// creates one, so true does not prove that the file is there.
TEST_F(DeliveryTransactionTest, SavingAStopWithoutLinesLeavesItsFileAlone)
{
    Put(std::string("Work/") + kFile, "earlier");
    EXPECT_TRUE(mgr.Save("1234", "17"));
    EXPECT_EQ(Bytes(std::string("Work/") + kFile), "earlier");
    EXPECT_FALSE(Has("Work/DeliveryTransaction_18_1234.xml"));
    EXPECT_TRUE(mgr.Save("1234", "18"));
    EXPECT_FALSE(Has("Work/DeliveryTransaction_18_1234.xml"));
}

TEST_F(DeliveryTransactionTest, QuantitiesAndCodesRoundTripAsGiven)
{
    // The tab is the hard one: an XML parser turns a literal tab in an attribute into a space, so
    // it comes back only when written as a character reference.
    const std::vector<std::string> texts = {"12", "", " 3 ", "1,5", "\"<&>'", "\xC3\xA9\xE2\x82\xAC", "a\tb"};
    for (const std::string& text : texts)
        mgr.SetLine(text + "L", "N" + text, text, text, text);
    ASSERT_TRUE(mgr.Save("1234", "17"));
    CDeliveryTransactionMgr again;
    again.SetRoot("");
    ASSERT_EQ(again.Load("1234", "17"), load_result::kRead);
    ASSERT_EQ(again.GetCount(), static_cast<int>(texts.size()));
    for (int i = 0; i < again.GetCount(); ++i) {
        const CDeliveryTransaction* line = again.GetAt(i);
        EXPECT_EQ(line->GetLI(), texts[i] + "L");
        EXPECT_EQ(line->GetDN(), "N" + texts[i]);
        EXPECT_EQ(line->GetFr(), texts[i]);
        EXPECT_EQ(line->GetDQ(), texts[i]);
        EXPECT_EQ(line->GetPQ(), texts[i]);
    }
}

TEST_F(DeliveryTransactionTest, MissingAttributesReadAsEmptyTexts)
{
    // Element names are not checked: Other becomes a line like Transaction, while the processing
    // instruction is passed over, which leaves 2 lines.
    Put(std::string("Work/") + kFile, "<Transactions><Transaction LI=\"1\" /><?pi x?><Other DQ=\"2\"/></Transactions>");
    ASSERT_EQ(mgr.Load("1234", "17"), load_result::kRead);
    ASSERT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(mgr.GetAt(0)->GetDN(), "");
    EXPECT_EQ(mgr.GetAt(1)->GetDQ(), "2");
}

// A Work file cut short lost lines that the older Export copy may lack: it
// stays as it is, the Export copy is not taken for it, and the stop's lines
// are not written over it.
TEST_F(DeliveryTransactionTest, AWorkFileCutShortIsKeptAndTheExportCopyNotTakenForIt)
{
    const std::string torn = "<Transactions><Transaction  LI=\"501\" DN=\"90";
    Put(std::string("Work/") + kFile, torn);
    Put(std::string("Export/") + kFile, Golden("DeliveryTransaction_lines.xml"));
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_NE(LogText().find(kFile), std::string::npos);

    // The list needs a line here, because Save of an empty list answers true without writing and
    // would not show the refusal.
    mgr.SetLine("501", "9001", "W1", "1", "1");
    EXPECT_FALSE(mgr.Save("1234", "17"));
    EXPECT_EQ(Bytes(std::string("Work/") + kFile), torn);
    EXPECT_EQ(Bytes(std::string("Export/") + kFile), Golden("DeliveryTransaction_lines.xml"));
    EXPECT_EQ(Names("Work", "DeliveryTransaction").size(), 1u);
    CDeliveryTransactionMgr again;
    again.SetRoot("");
    EXPECT_EQ(again.Load("1234", "17"), load_result::kFailed);
}

// An Export file that does not parse, with nothing behind it, stays where it
// is; every Load of the stop finds it again and the list stays empty.
TEST_F(DeliveryTransactionTest, AnUnreadableFileWithNothingBehindItGivesAnEmptyList)
{
    Put(std::string("Export/") + kFile, "\x01\x02");
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_EQ(Bytes(std::string("Export/") + kFile), "\x01\x02");
    EXPECT_EQ(Names("Export", "DeliveryTransaction").size(), 1u);
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0);
}

TEST_F(DeliveryTransactionTest, AnUnreadableFileThatCannotBeSetAsideIsNeverOverwritten)
{
    Put(std::string("Work/") + kFile, "<Transactions>");
    FaultInjection::FailOperation(1);
    EXPECT_EQ(mgr.Load("1234", "17"), load_result::kFailed);
    // With the fault gone, the refusal of Save below comes from the unreadable file alone.
    FaultInjection::Reset();
    mgr.SetLine("501", "9001", "W1", "1", "1");
    EXPECT_FALSE(mgr.Save("1234", "17"));
    EXPECT_EQ(Bytes(std::string("Work/") + kFile), "<Transactions>");
    EXPECT_EQ(Names("Work", "DeliveryTransaction").size(), 1u);
}

TEST_F(DeliveryTransactionTest, UnsafeIdsAreRefusedAndFailedWritesReported)
{
    SetGoldenLines();
    // Each pair holds a path separator or a wildcard in one id. The refused Load also empties the
    // list, so it is filled again to give the next Save something to write.
    for (const auto& [route, stop] : std::vector<std::pair<std::string, std::string>>{
             {"1234", "..\\..\\x"}, {"a/b", "17"}, {"1234", "1*"}, {"?", "17"}}) {
        EXPECT_FALSE(mgr.Save(route, stop)) << route << " " << stop;
        EXPECT_EQ(mgr.Load(route, stop), load_result::kFailed) << route << " " << stop;
        EXPECT_EQ(mgr.GetCount(), 0);
        SetGoldenLines();
    }
    EXPECT_NE(LogText().find("Refused"), std::string::npos);

    // The second file operation of Save fails, and no half-written file may appear under the real
    // name. The lines stay in memory, so saving again works without setting them anew.
    FaultInjection::FailOperation(2);
    EXPECT_FALSE(mgr.Save("1234", "17"));
    FaultInjection::Reset();
    EXPECT_FALSE(Has(std::string("Work/") + kFile));
    EXPECT_TRUE(mgr.Save("1234", "17"));
}

}  // namespace
