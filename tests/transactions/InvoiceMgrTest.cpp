// The invoice list of a stop: one summary per invoice number, read from the
// newest copy of each file, kept while the stop's numbers stay the same.
#include "InvoiceFolderFixture.h"

#include "support/NonRegularFiles.h"
#include "transactions/InvoiceMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Writes small invoice files into the data, Work and Export folders and loads them by number into
// a CInvoiceMgr. Load takes the numbers of a stop and a key that is part of the file name, picks
// one copy of each invoice and either rebuilds its records or keeps those it has. A file that
// cannot be read still gives a record, so the list has one entry per number, and the driver is
// shown a message. Tests look at the records, at IsReloaded and at the messages in shown_.
class InvoiceMgrTest : public InvoiceFolderFixture {
protected:
    void SetUp() override
    {
        // The folders must exist before any test puts a file into them.
        InvoiceFolderFixture::SetUp();
        list_.SetFolder("");
    }
    // where goes straight in front of the file name, so a subfolder needs its closing slash, and
    // attributes follow "<Invoice" directly, so they must begin with a space.
    void PutInvoice(const std::string& where, const std::string& number, const std::string& attributes)
    {
        Put(where + "Inv_" + number + "_12.xml", "<Invoice" + attributes + "><INVS_ROWS /></Invoice>");
    }
    // Follows the order of the list itself, which lets a test see the sorting.
    std::vector<double> Numbers() const
    {
        std::vector<double> numbers;
        for (const auto& record : list_)
            numbers.push_back(record->GetNumber());
        return numbers;
    }

    CInvoiceMgr list_;
};

TEST_F(InvoiceMgrTest, ReadsSummariesInNumberOrder)
{
    // UND is escaped twice in the file: the parser turns it into A&amp;B, and the record unescapes
    // that again to A&B. The TYPE of 2 is there to show that a summary leaves it out.
    PutInvoice("", "1002", R"( DAT="20240105" COD="Y" PAM="12.50" STA="Open" UND="A&amp;amp;B" CHK="77" TYPE="2")");
    PutInvoice("", "1001", R"( PAM="3")");
    EXPECT_EQ(list_.Load({"1002", "1001"}, "12"), 2);
    EXPECT_TRUE(list_.IsReloaded());
    EXPECT_EQ(Numbers(), (std::vector<double>{1001, 1002}));

    const CInvoiceHeader* record = list_.FindByNumber(1002);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetDAT(), "20240105");
    EXPECT_EQ(record->GetCOD(), 'Y');
    EXPECT_EQ(record->GetPAM(), 12.50);
    EXPECT_EQ(record->GetSTA(), "Open");
    EXPECT_EQ(record->GetUND(), "A&B") << "unescaped once more";
    EXPECT_EQ(record->GetCHK(), "77");
    EXPECT_EQ(record->GetTYPE(), 0) << "not read";
    EXPECT_EQ(list_.FindByNumber(1003), nullptr);
    // Invoice 1001 has no COD, and its record comes first because the list is sorted.
    EXPECT_EQ(list_.GetAt(0)->GetCOD(), '\0');
}

TEST_F(InvoiceMgrTest, KeepsTheListForTheSameNumbers)
{
    PutInvoice("", "1001", "");
    PutInvoice("", "1002", "");
    ASSERT_EQ(list_.Load({"1002", "1001"}, "12"), 2);
    // Changes the record in memory only; the file still has no status. That makes a reload
    // visible, because it wipes the change.
    list_.SetStatusByNumber("Settled", 1001);

    // Compared pair by pair with the records, which are in number order.
    EXPECT_EQ(list_.Load({"1002", "1001"}, "12"), 2);
    EXPECT_TRUE(list_.IsReloaded());
    EXPECT_EQ(list_.FindByNumber(1001)->GetSTA(), "");

    list_.SetStatusByNumber("Settled", 1001);
    // In number order each number now matches its record, so nothing is read and the status
    // survives.
    EXPECT_EQ(list_.Load({"1001", "1002"}, "12"), 2);
    EXPECT_FALSE(list_.IsReloaded());
    EXPECT_EQ(list_.FindByNumber(1001)->GetSTA(), "Settled") << "kept as it was changed";

    PutInvoice("", "1001", "");
    Put("Inv_1001_13.xml", "<Invoice STA=\"Settled\" />");
    Put("Inv_1002_13.xml", "<Invoice />");
    // Same numbers in the same order, but another key, which alone has to force a reload.
    EXPECT_EQ(list_.Load({"1001", "1002"}, "13"), 2);
    EXPECT_TRUE(list_.IsReloaded()) << "another route's invoices of those numbers";
    EXPECT_EQ(list_.GetSettledCount(), 1);
}

TEST_F(InvoiceMgrTest, NumberWithALeadingZeroIsAlwaysReread)
{
    // The zero stays in the file name but not in the record, which holds 1001. The text "01001"
    // then never matches the record, and the same request reads the file again.
    PutInvoice("", "01001", "");
    ASSERT_EQ(list_.Load({"01001"}, "12"), 1);
    EXPECT_EQ(list_.GetAt(0)->GetNumber(), 1001);
    EXPECT_EQ(list_.Load({"01001"}, "12"), 1);
    EXPECT_TRUE(list_.IsReloaded());
}

TEST_F(InvoiceMgrTest, SettledCountAndAllSettled)
{
    // Only the exact spelling "Settled" counts, so the second invoice is open.
    PutInvoice("", "1", R"( STA="Settled")");
    PutInvoice("", "2", R"( STA="settled")");
    ASSERT_EQ(list_.Load({"1", "2"}, "12"), 2);
    EXPECT_EQ(list_.GetSettledCount(), 1);
    EXPECT_FALSE(list_.AllSettled());
    // AllSettled looks at the records as they are now, while the count was taken when they were
    // loaded. The two may therefore disagree after a status change.
    list_.SetStatusByNumber("Settled", 2);
    EXPECT_TRUE(list_.AllSettled());
    EXPECT_EQ(list_.GetSettledCount(), 1) << "until the next reload";
}

TEST_F(InvoiceMgrTest, StopWithoutInvoices)
{
    // An empty list counts as all settled, so a caller that needs at least one invoice has to
    // check GetCount as well.
    EXPECT_EQ(list_.Load({}, "12"), 0);
    EXPECT_TRUE(list_.AllSettled());
    EXPECT_EQ(list_.GetSettledCount(), 0);
    EXPECT_EQ(list_.GetCount(), 0);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(InvoiceMgrTest, ReadsTheNewestCopy)
{
    // The three copies of invoice 1 carry different texts, so the status tells which was read:
    // Work comes before Export, and Export before the downloaded file.
    PutInvoice("", "1", R"( STA="downloaded")");
    PutInvoice("Export/", "1", R"( STA="exported")");
    PutInvoice("Work/", "1", R"( STA="changed again")");
    PutInvoice("", "2", R"( STA="downloaded")");
    PutInvoice("Export/", "2", R"( STA="Settled")");
    ASSERT_EQ(list_.Load({"1", "2"}, "12"), 2);
    EXPECT_EQ(list_.FindByNumber(1)->GetSTA(), "changed again");
    EXPECT_EQ(list_.FindByNumber(2)->GetSTA(), "Settled");
}

TEST_F(InvoiceMgrTest, GoesOnPastAMissingFile)
{
    PutInvoice("", "1", R"( STA="Settled")");
    PutInvoice("", "3", R"( STA="Settled")");
    // The return value counts records, including the empty one for invoice 2, and not files that
    // were read.
    EXPECT_EQ(list_.Load({"1", "2", "3"}, "12"), 3);
    // Must stop here if nothing was shown, since the next lines index the first message.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "\\KELXmlV2\\Inv_2_12.xml");
    EXPECT_EQ(shown_[0].caption, "Load Error Invoice XML");
    EXPECT_EQ(Numbers(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(list_.FindByNumber(2)->GetSTA(), "") << "the missing invoice is not settled";
    EXPECT_EQ(list_.GetSettledCount(), 2);
    EXPECT_FALSE(list_.AllSettled());
}

// A copy cut short, empty, or no file in the newest copy's place gives an
// empty record (not settled), nothing older is taken for it, and the driver
// is shown which file cannot be loaded.
TEST_F(InvoiceMgrTest, UnreadableFileGivesAnEmptyRecord)
{
    // The first case spoils the downloaded file itself. The other two put something unreadable in
    // Work above an intact, settled download.
    const struct {
        const char* name;
        const char* file;
        const char* bytes;
        bool pipe;
    } cases[] = {
        {"cut short", "Inv_1_12.xml", "<Invoice STA=\"Settled\"", false},
        {"empty in Work", "Work/Inv_1_12.xml", "", false},
        {"a named pipe in Work", "Work/Inv_1_12.xml", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with empty folders; a Work file left from the case before would be
        // found first. The Log folder goes too and is made again with the others.
        std::filesystem::remove_all(Host("KELXmlV2"));
        for (const char* folder : {"KELXmlV2/Work", "KELXmlV2/Export", "KELXmlV2/Log"})
            std::filesystem::create_directories(Host(folder));
        shown_.clear();
        // The older copy is settled, so falling back to it would show in the status checked below.
        PutInvoice("", "1", R"( STA="Settled")");
        if (c.pipe)
            PlaceNonFile(NonFile::Pipe, Host(std::string("KELXmlV2/") + c.file));
        else
            Put(c.file, c.bytes);
        // Number and key are the same in every round, so without this the list could be kept and
        // the file never opened.
        list_.DeleteAll();
        // Opening a pipe that has no writer can block for good, so the load runs under a helper
        // that expects it to return.
        ExpectReturnsDespitePipe(Host(std::string("KELXmlV2/") + c.file),
                                 [&] { EXPECT_EQ(list_.Load({"1"}, "12"), 1); });
        EXPECT_EQ(list_.GetAt(0)->GetNumber(), 1);
        EXPECT_EQ(list_.GetAt(0)->GetSTA(), "");
        EXPECT_FALSE(list_.AllSettled());
        ASSERT_EQ(shown_.size(), 1u);
        // The message shows the path as the device writes it, with backslashes, while the test
        // names its files with slashes.
        std::string device = std::string("\\KELXmlV2\\") + c.file;
        std::replace(device.begin(), device.end(), '/', '\\');
        EXPECT_EQ(shown_[0].text, device);
        EXPECT_EQ(shown_[0].caption, "Load Error Invoice XML");
        // The file is named in the log as well as on the screen.
        EXPECT_NE(LogText().find("Inv_1_12.xml"), std::string::npos);
    }
}

TEST_F(InvoiceMgrTest, NumbersAndKeysThatCannotNameAFile)
{
    Put("Inv_1_12.xml", "<Invoice STA=\"Settled\" />");
    // The first entry contains a path, which would lead to an existing settled invoice if it were
    // followed. It gives an empty record and the one message, while "1" loads normally.
    EXPECT_EQ(list_.Load({"..\\Inv_1", "1"}, "12"), 2);
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_FALSE(list_.AllSettled());

    shown_.clear();
    // The key is part of the file name too and is held to the same rule. It also differs from the
    // key before, so the old record of invoice 1 is not kept.
    EXPECT_EQ(list_.Load({"1"}, "..\\12"), 1);
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_EQ(list_.GetSettledCount(), 0);
}

TEST_F(InvoiceMgrTest, StorageFolder)
{
    // The folder is given without its leading backslash and gets one. Files are then looked for in
    // the data folder below SD.
    list_.SetFolder("SD");
    EXPECT_EQ(list_.GetFolder(), "\\SD");
    PutFile("SD/KELXmlV2/Inv_7_12.xml", "<Invoice STA=\"Settled\" />");
    EXPECT_EQ(list_.Load({"7"}, "12"), 1);
    // A settled status can only come from the file on the card, because the data folder at the
    // device root holds no invoice 7.
    EXPECT_TRUE(list_.AllSettled());
    list_.DeleteAll();
    EXPECT_EQ(list_.GetCount(), 0);
}
