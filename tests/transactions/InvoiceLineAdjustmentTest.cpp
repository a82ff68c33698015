// Saving the driver's adjustment of one invoice line: a locked invoice is
// never changed, the picked-up quantity is taken only where it was shown,
// and a failed write leaves the program holding what the file says.
#include "InvoiceFolderFixture.h"

#include "platform/FaultInjection.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceFiles.h"
#include "transactions/InvoiceLineAdjustment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Saves adjustments to a loaded invoice through SaveInvoiceLine and compares three things: the
// result code, the invoice in memory and the copy written to the Work folder. Each test starts
// from the same two-row invoice, loaded into invoice_ with its text kept in original_. Save passes
// the switches of the screen along with the key the invoice was loaded under. Loading the same
// number into a second CInvoice shows what the disk really holds.
class InvoiceLineAdjustmentTest : public InvoiceFolderFixture {
protected:
    void SetUp() override
    {
        // Creates the Work and Export folders, so it has to run before the invoice is put on disk
        // and saved.
        InvoiceFolderFixture::SetUp();
        // Two rows of 10.00 each make up the PAM and PAY of 20.00, so a change of the total can be
        // traced to one row.
        Put("Inv_4711_12.xml",
            InvoiceText("x",
                        R"(<IIS_ROW ID="wash" N="1" T="2" E="Y" DQ="10" PBQ="10" PR="1.0000" PA="10.00" SER="1" QTP="4" PQ="5" />)"
                        R"(<IIS_ROW ID="xaf" N="2" T="1" E="Y" PBQ="4" PR="0.0000" PA="10.00" PQ="" />)",
                        R"( PAM="20.00" PAY="20.00")"));
        invoice_.SetFolder("");
        ASSERT_TRUE(invoice_.Load(4711, "12"));
        original_ = invoice_.ToXml();
    }

    LineSaveResult Save(int row, const LineAdjustmentEntry& entry, bool locked, bool pickUpShown = false,
                        bool xaf = false)
    {
        // The braces fill the options by position. Swapping two of the flags would still compile
        // and test something else.
        return SaveInvoiceLine(invoice_, row, entry, {locked, pickUpShown, xaf, "12"});
    }

    CInvoice invoice_;
    std::string original_;
};

TEST_F(InvoiceLineAdjustmentTest, LockedInvoiceIsNeverChanged)
{
    // An adjustment with its reason, a picked-up quantity alone and a reason alone: the lock has
    // to hold for each, and no Work copy may appear.
    const LineAdjustmentEntry entries[] = {
        {-2, -2, -2, "1", std::string("R01")},
        {0, 0, 0, "1", std::nullopt},
        {0, 0, 0, "", std::string("R01")},
    };
    for (const auto& entry : entries) {
        EXPECT_EQ(Save(0, entry, true, true), LineSaveResult::Locked);
        EXPECT_EQ(invoice_.ToXml(), original_);
        EXPECT_FALSE(HostExists("KELXmlV2/Work/Inv_4711_12.xml"));
    }
}

TEST_F(InvoiceLineAdjustmentTest, AdjustedLineIsSaved)
{
    // The first value is the amount. It is stored in cents, so -2.004 becomes -2.00 and PAY goes
    // from 20.00 to 18.00.
    ASSERT_EQ(Save(0, {-2.004, -2, -2, "3", std::string("R01")}, false), LineSaveResult::Saved);
    const CInvoiceItem& line = *invoice_.GetRow(0);
    EXPECT_EQ(line.GetAQ(), -2);
    EXPECT_EQ(line.GetADQ(), -2);
    EXPECT_EQ(line.GetAA(), -2.00);
    EXPECT_EQ(line.GetARC(), "R01");
    EXPECT_EQ(line.GetPQ(), "5") << "without the Pick Up tab the line keeps its picked-up quantity";
    EXPECT_EQ(invoice_.GetPAY(), 18.00);

    // A fresh object, so the comparison is with the file and not with what invoice_ remembers.
    CInvoice again;
    again.SetFolder("");
    ASSERT_TRUE(again.Load(4711, "12"));
    EXPECT_EQ(again.ToXml(), invoice_.ToXml());

    ASSERT_EQ(Save(0, {0, 0, 0, "3", std::nullopt}, false, true), LineSaveResult::Saved);
    EXPECT_EQ(invoice_.GetRow(0)->GetPQ(), "3") << "shown, it is taken";

    // Two rows, so -1 and 2 are the nearest indexes outside the range.
    EXPECT_EQ(Save(-1, {0, 0, 0, "", std::nullopt}, false), LineSaveResult::NoLine);
    EXPECT_EQ(Save(2, {0, 0, 0, "", std::nullopt}, false), LineSaveResult::NoLine);
}

TEST_F(InvoiceLineAdjustmentTest, XafPriceReachesTheFileOnlyWithASave)
{
    EXPECT_EQ(invoice_.GetRow(1)->GetPR(), 0) << "the screen does not rewrite the line";
    ASSERT_EQ(Save(1, {2.5, 1, 0, "", std::string("R01")}, false, false, true), LineSaveResult::Saved);
    EXPECT_EQ(invoice_.GetRow(1)->GetPR(), 2.5);
    EXPECT_NE(Bytes("Work/Inv_4711_12.xml").find(R"(PR="2.5000")"), std::string::npos);
}

TEST_F(InvoiceLineAdjustmentTest, FailedWriteLeavesWhatTheFileSays)
{
    // Clears the counter, so that OperationCount gives the file operations of the one save that
    // follows.
    FaultInjection::Reset();
    ASSERT_EQ(Save(0, {-1, -1, -1, "", std::string("R01")}, false), LineSaveResult::Saved);
    const int steps = FaultInjection::OperationCount();
    const std::string saved = invoice_.ToXml();
    // Repeats the save and lets a different operation fail each time, from the first to the last.
    for (int step = 1; step <= steps; ++step) {
        FaultInjection::FailOperation(step);
        // Values and reason differ from the saved ones, so a change kept only in memory or only on
        // disk shows up in the comparison.
        const LineSaveResult result = Save(0, {-3, -3, -3, "", std::string("R02")}, false);
        // Disarmed before the file is read and put back below, or the fault could strike there
        // instead of in the save.
        FaultInjection::Reset();
        if (result != LineSaveResult::Saved) {
            EXPECT_EQ(result, LineSaveResult::WriteFailed) << "step " << step;
            CInvoice file;
            file.SetFolder("");
            ASSERT_TRUE(file.Load(4711, "12"));
            EXPECT_EQ(invoice_.ToXml(), file.ToXml()) << "step " << step;
        }
        // Puts file and memory back to the first save, so every step starts from the same state.
        Put("Work/Inv_4711_12.xml", InvoiceFileBytes(saved));
        ASSERT_TRUE(invoice_.ReadXml("12"));
    }
}
