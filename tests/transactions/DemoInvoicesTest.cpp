// The invoices of the demo route day (demo/route-day) as the program
// calculates them: their stored totals are its own, so that a driver's
// adjustment on the demo moves only what it changes; and the minimum charge
// of the hair salon's invoice tops its lines up to the invoice's minimum.
#include "InvoiceFolderFixture.h"

#include "transactions/Invoice.h"
#include "transactions/InvoiceItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDemo = std::string(TMATE_FIXTURES_DIR) + "/../../demo/route-day/";

std::string DemoFile(const std::string& path)
{
    std::ifstream in(kDemo + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class DemoInvoicesTest : public InvoiceFolderFixture {
protected:
    void Load(const std::string& route, const std::string& folder, double number)
    {
        const std::string name = "Inv_" + std::to_string(static_cast<long long>(number)) + "_" + route + ".xml";
        const std::string text = DemoFile(folder + "/" + name);
        ASSERT_FALSE(text.empty()) << name;
        PutFile("KELXmlV2/" + name, text);
        invoice_.SetFolder("");
        invoice_.SetNumber(-1);
        ASSERT_TRUE(invoice_.Load(number, route)) << name;
    }

    CInvoice invoice_;
};

TEST_F(DemoInvoicesTest, StoredTotalsAreTheProgramsOwn)
{
    const struct {
        const char* route;
        const char* folder;
        double number;
    } invoices[] = {
        {"501", "1-route-501", 880101}, {"501", "1-route-501", 880102},
        {"502", "2-route-502", 880201}, {"502", "2-route-502", 880202},
    };
    for (const auto& demo : invoices) {
        SCOPED_TRACE(demo.number);
        Load(demo.route, demo.folder, demo.number);
        const double pay = invoice_.GetPAY();
        // An adjustment of nothing recalculates every derived row.
        ASSERT_TRUE(invoice_.ApplyAdjustment(0, 0, ""));
        EXPECT_DOUBLE_EQ(invoice_.GetPAY(), pay);
        for (const auto& row : invoice_)
            EXPECT_DOUBLE_EQ(row->GetAA(), 0) << row->GetID();
    }
}

TEST_F(DemoInvoicesTest, TheMinimumChargeKeepsTheInvoiceAtItsMinimum)
{
    Load("502", "2-route-502", 880202);
    // One smock fewer: the minimum charge takes up what the line gives away.
    ASSERT_TRUE(invoice_.ApplyAdjustment(1, -1.40, "10"));
    EXPECT_DOUBLE_EQ(invoice_.FindRowByID("880202-3")->GetAA(), 1.40);
    EXPECT_DOUBLE_EQ(invoice_.GetPAY(), 59.50);
}
