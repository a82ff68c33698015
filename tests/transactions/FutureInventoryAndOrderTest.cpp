// The driver's future inventory and order of an invoice row: what is
// refused leaves the row and the file alone, and a write that fails at any
// step leaves the program holding what the file says.
#include "InvoiceFolderFixture.h"

#include "platform/FaultInjection.h"
#include "transactions/FutureInventory.h"
#include "transactions/Invoice.h"
#include "transactions/InvoiceOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Each row covers one way a planned inventory can stand: towel has none, mat has 14 beside a
// fractional inventory of 10.7, and zero holds the text 0 plus an order (R1, quantity 3) that the
// order tests must find untouched or put back.
const char* const kRows = R"(<IIS_ROW ID="towel" N="1" T="2" DSC="Towel" IQ="10" FutureInv="" />)"
                          R"(<IIS_ROW ID="mat" N="2" T="1" DSC="Mat" IQ="10.7" FutureInv="14" />)"
                          R"(<IIS_ROW ID="zero" N="3" T="1" DSC="Mop" IQ="6" FutureInv="0" ORC="R1" OQ="3" />)";

}  // namespace

class FutureInventoryAndOrderTest : public InvoiceFolderFixture {
protected:
    // The base fixture must run first, since Put and Bytes work in the folder it prepares.
    // original_ is taken after the load, and serves both to prove that a refusal wrote nothing and
    // to restore the file between fault rounds.
    void SetUp() override
    {
        InvoiceFolderFixture::SetUp();
        Put("Work/Inv_4711_12.xml", InvoiceText("x", kRows));
        invoice_.SetFolder("");
        ASSERT_TRUE(invoice_.Load(4711, "12"));
        original_ = Bytes("Work/Inv_4711_12.xml");
    }

    // Reads the file into a new invoice each time, so a check against it sees what was written and
    // not what invoice_ still holds in memory.
    static std::unique_ptr<CInvoice> FileCopy()
    {
        auto file = std::make_unique<CInvoice>();
        file->SetFolder("");
        file->Load(4711, "12");
        return file;
    }

    // Fails each file step of the save in turn: a failed save leaves the
    // invoice in memory as on file, a save that went through is on file.
    void FailEveryStep(const std::function<bool()>& save)
    {
        // A first save without a fault counts the file operations, and that count bounds the loop,
        // so a save that gains or loses a step is still covered in full.
        FaultInjection::Reset();
        ASSERT_TRUE(save());
        const int steps = FaultInjection::OperationCount();
        ASSERT_GT(steps, 0);
        for (int step = 1; step <= steps; ++step) {
            // The previous round may have changed the file, the rows or both. Restoring the bytes,
            // emptying the rows and reading again gives each step the same start.
            Put("Work/Inv_4711_12.xml", original_);
            invoice_.DeleteAllRows();
            ASSERT_TRUE(invoice_.ReadXml("12"));
            FaultInjection::FailOperation(step);
            const bool saved = save();
            // The fault is disarmed before FileCopy reads, so the comparison itself runs without
            // one.
            FaultInjection::Reset();
            // The result of the save is only reported, not required: whichever way a step ends,
            // memory and file must agree.
            EXPECT_EQ(invoice_.ToXml(), FileCopy()->ToXml()) << "step " << step << (saved ? " saved" : " failed");
        }
    }

    CInvoice invoice_;
    std::string original_;
};

TEST_F(FutureInventoryAndOrderTest, ChangeStartsFromTheRowsInventories)
{
    struct Case {
        int row;
        InventoryChange expected;
    };
    // With no planned value the future starts at the current inventory, so towel gives 10, 10 and
    // 0. Mat drops the fraction of 10.7 and gets 14 - 10 = 4. A stored 0 counts as no plan, so the
    // mop starts at 6 with change 0, not at 0 with change -6.
    for (const Case& c : {Case{0, {10, 10, 0}}, Case{1, {10, 14, 4}}, Case{2, {6, 6, 0}}}) {
        const InventoryChange start = StartInventoryChange(*invoice_.GetRow(c.row));
        EXPECT_EQ(start.current, c.expected.current) << c.row;
        EXPECT_EQ(start.future, c.expected.future) << c.row;
        EXPECT_EQ(start.change, c.expected.change) << c.row;
    }
}

TEST_F(FutureInventoryAndOrderTest, TypedChangeTexts)
{
    struct Case {
        const char* text;
        const char* message;
        int future;  // from current 10, when valid
    };
    // The limit is on the change, not on the result: 99999 passes although 10 + 99999 = 100009,
    // and -12 passes although it leads to -2. An empty text and a lone minus count as no change.
    const Case cases[] = {
        {"", "", 10},      {"-", "", 10},      {"0", "", 10},
        {"4", "", 14},     {"-12", "", -2},    {"99999", "", 100009},
        {"-99999", "", -99989},
        {"100000", "msgEnterValidNr99999", 0}, {"-100000", "msgEnterValidNr99999", 0},
        {"1a", "msgEnterNr", 0},               {"1.5", "msgEnterNr", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckInventoryChangeText(c.text), c.message) << c.text;
        // A future is computed only from a text that passed the check; the 0 in the refused cases
        // is never compared.
        if (std::string(c.message).empty()) {
            EXPECT_EQ(FutureFromChange(10, c.text), c.future) << c.text;
        }
    }
}

TEST_F(FutureInventoryAndOrderTest, FutureInventorySaveWritesOnlyTheChosenRow)
{
    // The first "12" is the inventory text to store, the second is the same id that Load was
    // given.
    ASSERT_EQ(SaveFutureInventory(invoice_, invoice_.GetRow(0), "12", "12"), FutureInvSave::Saved);
    const auto file = FileCopy();
    EXPECT_EQ(file->GetRow(0)->GetFutureInv(), "12");
    EXPECT_EQ(file->GetRow(1)->GetFutureInv(), "14");

    // An empty text is a valid value that removes the plan. Towel's 12 must survive this second
    // save, because the whole invoice is written again.
    ASSERT_EQ(SaveFutureInventory(invoice_, invoice_.GetRow(1), "", "12"), FutureInvSave::Saved);
    EXPECT_EQ(FileCopy()->GetRow(1)->GetFutureInv(), "") << "cleared";
    EXPECT_EQ(FileCopy()->GetRow(0)->GetFutureInv(), "12");
}

TEST_F(FutureInventoryAndOrderTest, FutureInventoryRefusalsWriteNothing)
{
    // The other invoice has identical rows, so the refusal can only rest on which invoice the row
    // belongs to, not on its content.
    CInvoice other;
    other.SetFolder("");
    Put("Inv_99_12.xml", InvoiceText("y", kRows));
    ASSERT_TRUE(other.Load(99, "12"));
    const std::string before = invoice_.ToXml();

    // A change text may lead below zero, but a negative future is stopped here, at the save.
    EXPECT_EQ(SaveFutureInventory(invoice_, invoice_.GetRow(0), "-2", "12"), FutureInvSave::Negative);
    EXPECT_EQ(SaveFutureInventory(invoice_, nullptr, "3", "12"), FutureInvSave::NoRow);
    EXPECT_EQ(SaveFutureInventory(invoice_, other.GetRow(0), "3", "12"), FutureInvSave::NoRow)
        << "a row of another invoice is never acted on";
    EXPECT_EQ(invoice_.ToXml(), before);
    EXPECT_EQ(Bytes("Work/Inv_4711_12.xml"), original_);
}

TEST_F(FutureInventoryAndOrderTest, FutureInventoryFailedWriteAtEveryStep)
{
    // The row is fetched inside the lambda because FailEveryStep deletes and rereads the rows in
    // each round; a pointer taken beforehand would dangle.
    FailEveryStep([&] { return SaveFutureInventory(invoice_, invoice_.GetRow(0), "7", "12") == FutureInvSave::Saved; });
    FailEveryStep([&] { return SaveFutureInventory(invoice_, invoice_.GetRow(1), "", "12") == FutureInvSave::Saved; });
}

TEST_F(FutureInventoryAndOrderTest, AnyLaterSaveKeepsTheFutureInventory)
{
    // This invoice never touches the planned inventory, so 14 survives only if loading and saving
    // both carry the field.
    CInvoice later;
    later.SetFolder("");
    ASSERT_TRUE(later.Load(4711, "12"));
    ASSERT_TRUE(later.Save("12"));
    EXPECT_EQ(FileCopy()->GetRow(1)->GetFutureInv(), "14");
}

TEST_F(FutureInventoryAndOrderTest, OrderQuantityTexts)
{
    struct Case {
        const char* text;
        bool xaf;
        const char* message;
    };
    // Without XAF a sign is allowed and the range is -9999 to 9999, with a lone minus accepted.
    // With XAF any minus is refused as not a number, and the upper limit is the same but has its
    // own message.
    const Case cases[] = {
        {"", false, ""},
        {"-", false, ""},
        {"9999", false, ""},
        {"-9999", false, ""},
        {"10000", false, "msgEnterValidNr99999"},
        {"-10000", false, "msgEnterValidNr99999"},
        {"5a", false, "msgEnterNrNotAlfaNumeric"},
        {"", true, ""},
        {"0", true, ""},
        {"9999", true, ""},
        {"10000", true, "msgEnterValidNr9999"},
        {"-", true, "msgEnterNr"},
        {"-1", true, "msgEnterNr"},
        {"5a", true, "msgEnterNr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckOrderQuantityText(c.text, c.xaf), c.message) << c.text << (c.xaf ? " XAF" : "");
}

TEST_F(FutureInventoryAndOrderTest, OrderIsWrittenIntoTheRow)
{
    struct Case {
        const char* quantity;
        double stored;
    };
    // The cases run one after another on the same row, so the lone minus must replace the stored 5
    // by 0, and the empty text must do the same to -12.
    for (const Case& c : {Case{"5", 5}, Case{"-", 0}, Case{"-12", -12}, Case{"", 0}}) {
        ASSERT_EQ(SaveInvoiceOrder(invoice_, 0, "R2", c.quantity, "12"), OrderSave::Saved) << c.quantity;
        const auto file = FileCopy();
        EXPECT_EQ(file->GetRow(0)->GetORC(), "R2");
        EXPECT_EQ(file->GetRow(0)->GetOQ(), c.stored) << c.quantity;
        EXPECT_EQ(file->GetRow(2)->GetORC(), "R1") << "other rows keep their order";
    }
}

TEST_F(FutureInventoryAndOrderTest, OrderWithoutRowOrReasonStoresNothing)
{
    // The valid indexes are 0 to 2, so -1 and 3 lie just outside both ends. The third call has a
    // good row and fails on the empty reason alone.
    const std::string before = invoice_.ToXml();
    EXPECT_EQ(SaveInvoiceOrder(invoice_, -1, "R2", "5", "12"), OrderSave::NoRow);
    EXPECT_EQ(SaveInvoiceOrder(invoice_, 3, "R2", "5", "12"), OrderSave::NoRow);
    EXPECT_EQ(SaveInvoiceOrder(invoice_, 0, "", "5", "12"), OrderSave::NoReason);
    EXPECT_EQ(invoice_.ToXml(), before);
    EXPECT_EQ(Bytes("Work/Inv_4711_12.xml"), original_);
}

TEST_F(FutureInventoryAndOrderTest, OrderFailedWriteAtEveryStep)
{
    // Row 2 already has an order, so after a failed write the old R1 and 3 must come back, not
    // just an empty order.
    FailEveryStep([&] { return SaveInvoiceOrder(invoice_, 2, "R3", "8", "12") == OrderSave::Saved; });
}
