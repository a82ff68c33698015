// The invoice file: loading by number and key from the newest copy, the
// order of the rows, the text written back, and the safe save.
#include "InvoiceFolderFixture.h"

#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "transactions/Invoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs CInvoice's Load and Save against real files and checks what reaches the object and the
// disk. Load looks in Work, then Export, then the data folder, while Save writes to Work, so a
// saved change is what the next Load finds. An invoice object remembers the number and key it has
// loaded and does not read them again, so tests that want to see the disk use a fresh object. The
// failure tests make single file steps fail or crash and compare the bytes left behind.
class InvoiceFileTest : public InvoiceFolderFixture {
protected:
    void SetUp() override
    {
        InvoiceFolderFixture::SetUp();
        invoice_.SetFolder("");
        invoice_.SetFlag(0);
    }
    // Lists every file in Work, so a forgotten temporary file makes the comparison fail as well.
    std::vector<std::string> WorkFiles() const { return DeviceFile::List("\\KELXmlV2\\Work\\", "*"); }
    std::vector<std::uint32_t> RowNumbers() const
    {
        std::vector<std::uint32_t> numbers;
        for (const auto& row : invoice_)
            numbers.push_back(row->GetN());
        return numbers;
    }
    std::vector<std::string> RowIds() const
    {
        std::vector<std::string> ids;
        for (const auto& row : invoice_)
            ids.push_back(row->GetID());
        return ids;
    }

    CInvoice invoice_;
};

// Reading and writing must cancel out exactly: order of attributes and rows, number formats,
// escapes and line ends. The parsed values are checked as well, because equal bytes alone would
// not show that they reached the right members.
TEST_F(InvoiceFileTest, GoldenFileReadsAndSavesBackByteForByte)
{
    const std::string golden = InvoiceGolden("Inv_4711_12.xml");
    // Stops here when the sample itself is missing or empty, so that it is not mistaken for a
    // failed Load.
    ASSERT_FALSE(golden.empty());
    Put("Inv_4711_12.xml", golden);
    invoice_.SetFlag(1);
    ASSERT_TRUE(invoice_.Load(4711, "12"));

    EXPECT_EQ(invoice_.GetNumber(), 4711);
    EXPECT_EQ(invoice_.GetID(), "INV-4711");
    EXPECT_EQ(invoice_.GetDAT(), "20240105");
    EXPECT_EQ(invoice_.GetTYPE(), 1);
    EXPECT_EQ(invoice_.GetCOD(), 'Y');
    EXPECT_DOUBLE_EQ(invoice_.GetPAM(), 59.40);
    EXPECT_DOUBLE_EQ(invoice_.GetTMA(), 12.50);
    EXPECT_DOUBLE_EQ(invoice_.GetPAY(), 46.90);
    EXPECT_EQ(invoice_.GetPID(), "J&K");
    EXPECT_EQ(RowNumbers(), (std::vector<std::uint32_t>{1, 2, 3, 0x80000000u}));
    EXPECT_EQ(invoice_.GetRow(3)->GetWM(), "\u0141\u00f3d\u017a");
    EXPECT_EQ(invoice_.GetRow(3)->GetFutureInv(), "5");

    ASSERT_TRUE(invoice_.Save("12"));
    EXPECT_EQ(Bytes("Work/Inv_4711_12.xml"), golden);
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"Inv_4711_12.xml"}) << "no temporary file is left";
}

// A screen can call Load again without losing unsaved changes: for the same number and key it
// returns true and leaves the object alone. The key is part of the comparison, as two routes may
// hold an invoice of the same number.
TEST_F(InvoiceFileTest, SecondLoadOfTheSameNumberKeepsTheChanges)
{
    Put("Work/Inv_4711_12.xml", InvoiceText("first", "<IIS_ROW N=\"1\" />"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    invoice_.SetCOL(25);
    invoice_.GetRow(0)->SetAA(-3);
    // Replaces the file behind the object's back; seeing "second" later would mean that it was
    // read again.
    Put("Work/Inv_4711_12.xml", InvoiceText("second"));

    EXPECT_TRUE(invoice_.Load(4711, "12"));
    EXPECT_EQ(invoice_.GetID(), "first") << "the file is read once";
    EXPECT_EQ(invoice_.GetCOL(), 25);
    EXPECT_EQ(invoice_.GetRow(0)->GetAA(), -3);

    Put("Work/Inv_4711_13.xml", InvoiceText("other route"));
    EXPECT_TRUE(invoice_.Load(4711, "13"));
    EXPECT_EQ(invoice_.GetID(), "other route") << "another route's invoice of that number";
}

// Zero is exempt from the rule that a loaded invoice is not read again, so the second Load sees
// the replaced file.
TEST_F(InvoiceFileTest, NumberZeroIsReadEveryTime)
{
    Put("Work/Inv_0_12.xml", InvoiceText("zero"));
    ASSERT_TRUE(invoice_.Load(0, "12"));
    EXPECT_EQ(invoice_.GetID(), "zero");
    Put("Work/Inv_0_12.xml", InvoiceText("zero again"));
    ASSERT_TRUE(invoice_.Load(0, "12"));
    EXPECT_EQ(invoice_.GetID(), "zero again");
}

// This differs from a failed read, which empties the invoice: a negative number returns before any
// content is touched. Only the number changes, and that alone makes the following Save refuse, so
// the kept rows cannot end up under a wrong name.
TEST_F(InvoiceFileTest, NegativeNumberChangesNothingButTheNumber)
{
    Put("Work/Inv_4711_12.xml", InvoiceText("kept", "<IIS_ROW N=\"1\" /><IIS_ROW N=\"2\" />"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    EXPECT_FALSE(invoice_.Load(-1, "12"));
    EXPECT_EQ(invoice_.GetNumber(), -1);
    EXPECT_EQ(invoice_.GetID(), "kept");
    EXPECT_EQ(invoice_.GetRowCount(), 2);

    EXPECT_FALSE(invoice_.Save("12")) << "no file is named by a negative number";
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"Inv_4711_12.xml"});
}

// The old invoice must not stay behind under the new number, or a later Save would write one
// customer's rows into another's file. Content and number are therefore both reset when the read
// fails.
TEST_F(InvoiceFileTest, FailedReadLeavesNoStaleInvoice)
{
    Put("Work/Inv_4711_12.xml",
        InvoiceText("old", "<IIS_ROW N=\"1\" />", R"( PAM="10.00" STA="Settled" COD="Y" CHK="77")"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));

    // The second attempt matters: had the first one remembered 4712 as loaded, this Load would
    // return true without reading and pass off an empty invoice as good.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(invoice_.Load(4712, "12")) << attempt;
        EXPECT_EQ(invoice_.GetNumber(), -1) << "no number counts as loaded";
        EXPECT_EQ(invoice_.GetRowCount(), 0);
        EXPECT_EQ(invoice_.GetID(), "");
        EXPECT_EQ(invoice_.GetPAM(), 0);
        EXPECT_EQ(invoice_.GetSTA(), "");
        EXPECT_EQ(invoice_.GetCOD(), '\0');
        EXPECT_EQ(invoice_.GetCHK(), "");
    }
    EXPECT_FALSE(invoice_.Save("12")) << "an invoice that was not read is not written";

    Put("Work/Inv_4712_12.xml", InvoiceText("late"));
    EXPECT_TRUE(invoice_.Load(4712, "12"));
    EXPECT_EQ(invoice_.GetID(), "late");
}

// The outcome is the same as for a missing file, but text that cannot be parsed is also logged by
// file name, while an empty file is not. The unlogged case stands first, ahead of those that leave
// the name in the log.
TEST_F(InvoiceFileTest, EmptyOrUnreadableFileIsAFailedRead)
{
    const struct {
        const char* text;
        bool logged;
    } cases[] = {{"", false}, {"<Invoice ID=\"x\"><INVS_ROWS>", true}, {"not xml", true}};
    for (const auto& c : cases) {
        Put("Work/Inv_4711_12.xml", InvoiceText("good", "<IIS_ROW N=\"1\" />"));
        // Loads a good invoice in every turn, so that the empty content checked below comes from
        // the failed read and not from the turn before.
        ASSERT_TRUE(invoice_.Load(4711, "12"));
        Put("Work/Inv_4712_12.xml", c.text);
        EXPECT_FALSE(invoice_.Load(4712, "12")) << c.text;
        EXPECT_EQ(invoice_.GetRowCount(), 0) << c.text;
        EXPECT_EQ(invoice_.GetID(), "") << c.text;
        EXPECT_EQ(LogText().find("Inv_4712_12.xml") != std::string::npos, c.logged) << c.text;
    }
    EXPECT_TRUE(shown_.empty()) << "the callers decide what to show";
}

// Each case removes or adds copies and names the folder whose copy must win. The last one leaves
// out Export to show that Work does not depend on it.
TEST_F(InvoiceFileTest, ReadsTheNewestCopy)
{
    const struct {
        bool work, exported, downloaded;
        const char* read;
    } cases[] = {
        {true, true, true, "Work"},
        {false, true, true, "Export"},
        {false, false, true, "data folder"},
        {true, false, true, "Work"},
    };
    for (const auto& c : cases) {
        // Only these two need removing, since every case puts the copy in the data folder. On the
        // first turn there is nothing to remove, which filesystem::remove reports without an
        // error.
        std::filesystem::remove(Host("KELXmlV2/Work/Inv_4711_12.xml"));
        std::filesystem::remove(Host("KELXmlV2/Export/Inv_4711_12.xml"));
        if (c.work)
            Put("Work/Inv_4711_12.xml", InvoiceText("Work"));
        if (c.exported)
            Put("Export/Inv_4711_12.xml", InvoiceText("Export"));
        if (c.downloaded)
            Put("Inv_4711_12.xml", InvoiceText("data folder"));
        // A new object for each case; one that had already loaded this number and key would not
        // look at the files.
        CInvoice invoice;
        invoice.SetFolder("");
        ASSERT_TRUE(invoice.Load(4711, "12")) << c.read;
        EXPECT_EQ(invoice.GetID(), c.read);
    }
}

// The copy in Work holds the driver's changes: when it cannot be read, the
// older copies behind it must not be shown, nor saved over it.
TEST_F(InvoiceFileTest, ANewestCopyThatCannotBeReadIsAFailedReadNotAnOlderCopy)
{
    // In the second turn the Work copy is removed, which makes Export the newest copy. In both
    // turns a readable older copy remains that Load could wrongly fall back to.
    for (const std::string folder : {"Work", "Export"}) {
        SCOPED_TRACE(folder);
        Put("Work/Inv_4711_12.xml", InvoiceText("Work"));
        Put("Export/Inv_4711_12.xml", InvoiceText("Export"));
        Put("Inv_4711_12.xml", InvoiceText("data folder"));
        if (folder == "Export")
            std::filesystem::remove(Host("KELXmlV2/Work/Inv_4711_12.xml"));
        FaultInjection::FailReadsOf(folder + "/Inv_4711_12.xml");
        CInvoice invoice;
        invoice.SetFolder("");
        EXPECT_FALSE(invoice.Load(4711, "12"));
        EXPECT_EQ(invoice.GetID(), "");
        EXPECT_NE(LogText().find(folder + "\\Inv_4711_12.xml cannot be read"), std::string::npos) << LogText();
        // Lifts the read failure, so that it does not reach into the next turn.
        FaultInjection::Reset();
    }
}

// After the second visit two saved copies exist, Export with COL 1 and Work with COL 2. Were
// Export searched first, the later Load would bring back the first visit's figure.
TEST_F(InvoiceFileTest, ChangesMadeOnARevisitAreNotHiddenByTheExportedCopy)
{
    // First visit: changed, saved, and moved to Export at the departure.
    Put("Inv_4711_12.xml", InvoiceText("I", "", R"( PAM="10.00")"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    invoice_.SetCOL(1);
    ASSERT_TRUE(invoice_.Save("12"));
    ASSERT_TRUE(DeviceFile::Move("\\KELXmlV2\\Work\\Inv_4711_12.xml", "\\KELXmlV2\\Export\\Inv_4711_12.xml", false));

    // Second visit before the upload.
    CInvoice again;
    again.SetFolder("");
    ASSERT_TRUE(again.Load(4711, "12"));
    EXPECT_EQ(again.GetCOL(), 1);
    again.SetCOL(2);
    ASSERT_TRUE(again.Save("12"));

    CInvoice later;
    later.SetFolder("");
    ASSERT_TRUE(later.Load(4711, "12"));
    EXPECT_EQ(later.GetCOL(), 2);
}

// N is compared as an unsigned number, so -1 becomes the largest value and goes last. Equal
// numbers are ordered by character code, which puts "A10" before "B1" and capitals before "a".
// Rows equal in both keep their order in the file, as "first" and "second" show.
TEST_F(InvoiceFileTest, RowsAreOrderedByNumberThenCode)
{
    const std::string rows = R"(<IIS_ROW ID="n3" N="3" />)"
                             R"(<IIS_ROW ID="neg" N="-1" />)"
                             R"(<IIS_ROW ID="n1" N="1" />)"
                             R"(<!-- not a row -->)"
                             R"(<IIS_ROW ID="b1" N="2" C="B1" />)"
                             R"(<IIS_ROW ID="a10" N="2" C="A10" />)"
                             R"(<IIS_ROW ID="lower" N="2" C="a" />)"
                             R"(<IIS_ROW ID="upper" N="2" C="Z" />)"
                             R"(<IIS_ROW ID="first" N="4" C="X" />)"
                             R"(<IIS_ROW ID="second" N="4" C="X" />)";
    Put("Inv_4711_12.xml", InvoiceText("rows", rows));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"n1", "a10", "b1", "upper", "lower", "n3", "first", "second",
                                                  "neg"}));
}

// The name of the document element is not checked on reading, but writing always uses Invoice.
// Attributes that were absent are written too, as 0.00 or empty text, and a COD of '\0' becomes an
// empty value.
TEST_F(InvoiceFileTest, DocumentElementOfAnyNameAndNoRows)
{
    Put("Inv_4711_12.xml", R"(<Other ID="x" TYPE="2" MIN="5.5" COD="" />)");
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    EXPECT_EQ(invoice_.GetID(), "x");
    EXPECT_EQ(invoice_.GetTYPE(), 2);
    EXPECT_EQ(invoice_.GetMIN(), 5.5);
    EXPECT_EQ(invoice_.GetCOD(), '\0');
    EXPECT_EQ(invoice_.GetRowCount(), 0);

    const std::string xml = invoice_.ToXml();
    EXPECT_EQ(xml, R"(<Invoice ID="x" DAT="" TYPE="2" COD="" PAM="0.00" TPL="0.00" TMA="0.00" PAY="0.00" )"
                   R"(COL="0.00" UND="" PID="" MIN="5.50" STA="" CHK=""><INVS_ROWS></INVS_ROWS>)"
                   "\r\n</Invoice>");
}

// The key becomes part of the file name, and with an empty key the underscore goes as well, so the
// two saves produce two files.
TEST_F(InvoiceFileTest, SaveNamesAndTexts)
{
    Put("Inv_4711_12.xml", InvoiceText("x"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    invoice_.SetCHK("A&B");
    invoice_.SetUND("\u0141");  // its low byte would be 'A'
    invoice_.SetCOL(5);
    ASSERT_TRUE(invoice_.Save("12"));
    ASSERT_TRUE(invoice_.Save(""));
    EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"Inv_4711.xml", "Inv_4711_12.xml"}));

    const std::string bytes = Bytes("Work/Inv_4711_12.xml");
    EXPECT_NE(bytes.find(R"(CHK="A&amp;B")"), std::string::npos);
    // U+0141 is 321 in decimal. Writing it as a character reference keeps it whole, and the Load
    // below turns it back into the letter.
    EXPECT_NE(bytes.find(R"(UND="&#321;")"), std::string::npos);
    EXPECT_NE(bytes.find(R"(COL="5.00")"), std::string::npos);

    CInvoice back;
    back.SetFolder("");
    ASSERT_TRUE(back.Load(4711, "12"));
    EXPECT_EQ(back.GetCHK(), "A&B");
    EXPECT_EQ(back.GetUND(), "\u0141");

    CInvoice noKey;
    noKey.SetFolder("");
    EXPECT_TRUE(noKey.Load(4711, "")) << "an invoice saved without a key is found again";
}

// The folder given as "SD" gets its leading backslash from SetFolder. Load and Save then both work
// below that folder, so a card's invoice is saved on the card.
TEST_F(InvoiceFileTest, StorageFolder)
{
    PutFile("SD/KELXmlV2/Inv_5_12.xml", InvoiceText("card"));
    std::filesystem::create_directories(Host("SD/KELXmlV2/Work"));
    invoice_.SetFolder("SD");
    EXPECT_EQ(invoice_.GetFolder(), "\\SD");
    ASSERT_TRUE(invoice_.Load(5, "12"));
    EXPECT_EQ(invoice_.GetID(), "card");
    ASSERT_TRUE(invoice_.Save("12"));
    EXPECT_TRUE(HostExists("SD/KELXmlV2/Work/Inv_5_12.xml"));
}

// The key goes straight into a file name, so path separators, wildcards and ".." are turned down
// in both directions. The Save is tried on a loaded invoice, which leaves the key as the only
// reason to refuse.
TEST_F(InvoiceFileTest, KeysThatCannotNameAFileAreRefused)
{
    Put("Inv_4711_12.xml", InvoiceText("x"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    for (const char* key : {"..\\x", "a/b", "*", "..", "1?"}) {
        EXPECT_FALSE(invoice_.Save(key)) << key;
        CInvoice other;
        other.SetFolder("");
        EXPECT_FALSE(other.Load(4711, key)) << key;
    }
    EXPECT_TRUE(WorkFiles().empty());
}

// First measures how many file steps one successful save takes, then repeats that save once for
// each step with a failure there, and once with a crash there. Whatever happens, the file must
// hold the complete old text or the complete new one.
TEST_F(InvoiceFileTest, FailingSaveLeavesTheOldFileWhole)
{
    Put("Inv_4711_12.xml", InvoiceText("x", R"(<IIS_ROW N="1" PA="10.00" />)"));
    ASSERT_TRUE(invoice_.Load(4711, "12"));
    invoice_.SetCOL(1);
    ASSERT_TRUE(invoice_.Save("12"));
    const std::string old = Bytes("Work/Inv_4711_12.xml");
    // Sets the step count back to zero, so that the steps counted below are those of the second
    // save alone.
    FaultInjection::Reset();
    invoice_.SetCOL(2);
    ASSERT_TRUE(invoice_.Save("12"));
    const int steps = FaultInjection::OperationCount();
    const std::string changed = Bytes("Work/Inv_4711_12.xml");
    ASSERT_GT(steps, 0);
    ASSERT_NE(old, changed);

    for (int step = 1; step <= steps; ++step) {
        // Each turn starts from the old text again. The object in memory keeps COL 2 throughout,
        // so every save tries to write the same changed bytes.
        PutFile("KELXmlV2/Work/Inv_4711_12.xml", old);
        shown_.clear();
        FaultInjection::FailOperation(step);
        const bool saved = invoice_.Save("12");
        FaultInjection::Reset();
        const std::string now = Bytes("Work/Inv_4711_12.xml");
        EXPECT_TRUE(now == old || now == changed) << "step " << step;
        // The test binds one direction only: success means that the new text is in place. After a
        // reported failure either text is accepted.
        if (saved) {
            EXPECT_EQ(now, changed) << "step " << step;
        }
        // The step that saved the invoice tells the driver.
        EXPECT_TRUE(shown_.empty()) << "step " << step;
        EXPECT_EQ(WorkFiles(), std::vector<std::string>{"Inv_4711_12.xml"}) << "step " << step;

        PutFile("KELXmlV2/Work/Inv_4711_12.xml", old);
        // A crash gives Save no chance to tidy up, so only the invoice file is checked here.
        // Leftovers must still be gone after the next turn's save, whose check of the Work folder
        // expects the single file.
        FaultInjection::CrashAfterOperation(step);
        EXPECT_THROW(invoice_.Save("12"), SimulatedCrash) << "step " << step;
        FaultInjection::Reset();
        const std::string afterCrash = Bytes("Work/Inv_4711_12.xml");
        EXPECT_TRUE(afterCrash == old || afterCrash == changed) << "step " << step;
    }
}
