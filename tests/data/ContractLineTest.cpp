/*
 * Runs a contract line list through loading, reloading, merging pending changes and lookups,
 * against files put into a test data folder. SetUp stores a contract file for customer 1001 and
 * route R17 and parses a one-product catalogue from a string; each test then calls Load before it
 * looks at lines. Change builds pending changes in memory, and ApplyChangeList merges them into
 * the loaded lines, taking the texts of a new product from the catalogue. Lines flattens the list
 * into strings, so one comparison covers order and content alike.
 */
#include "data/DataFolderFixture.h"

#include "data/ContractLineMgr.h"
#include "transactions/ContractLineChanges.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the fixture's line ends as they are on disk. A file that cannot be opened
// gives an empty string, not an error.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Detail {
    int tt;
    int bm;
    int cq;
    std::string da;
    int dsi;
    int fq;
};

// The customer is fixed at 1001, the one the tests load. An empty details list gives a change
// without details, and the caller owns the result.
std::unique_ptr<CContractTransaction> Change(int pli, int pi, int szi, int fi, const std::vector<Detail>& details)
{
    auto change = std::make_unique<CContractTransaction>();
    change->SetPLI(pli);
    change->SetCI(1001);
    change->SetPI(pi);
    change->SetSZI(szi);
    change->SetFI(fi);
    for (const Detail& d : details) {
        auto detail = std::make_unique<CContractTransactionDetail>();
        detail->SetTT(d.tt);
        detail->SetBM(d.bm);
        detail->SetCQ(d.cq);
        detail->SetDA(d.da);
        detail->SetDSI(d.dsi);
        detail->SetFQ(d.fq);
        // The move leaves detail null, which is why every pass makes a new object.
        change->AddDetail(std::move(detail));
    }
    return change;
}

// Each line as "id code size fm type".
std::vector<std::string> Lines(const CContractLineMgr& lines)
{
    // An empty text still leaves its separators, so blanks in the expected strings count: "0 X
    // 0" has an empty size code and an empty FM code.
    std::vector<std::string> out;
    for (const auto& line : lines) {
        out.push_back(std::to_string(line->GetLineId()) + " " + line->GetProductCode() + " " + line->GetSizeCode() +
                      " " + line->GetFmCode() + " " + std::to_string(line->GetChangeType()));
    }
    return out;
}

}  // namespace

class ContractLineTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        // The base class creates the data folder, so it must run before Put writes into it.
        DataFolderFixture::SetUp();
        lines_.SetFolder("");
        Put("Contracts_1001_R17.xml", Fixture("Contracts_1001_R17.xml"));
        // A failed ASSERT here keeps the test body from running. The catalogue knows size 1 and FM
        // 8 for product 30, and no other size; the size 9 used further down relies on that.
        ASSERT_EQ(catalogue_.Parse("<CRP><PG PGC=\"G\"><PL>"
                                   "<P PI=\"30\" PC=\"N1\" PD=\"New coat\"><S><SZ SI=\"1\" SC=\"S\"/></S>"
                                   "<F><FM FI=\"8\" FC=\"HANG\"/></F></P></PL></PG></CRP>",
                                   ""),
                  1);
    }

    CContractLineMgr lines_;
    CProdGroupMgr catalogue_;
};

TEST_F(ContractLineTest, ReadsLinesAndTheirDeliverySchemesInProductCodeOrder)
{
    ASSERT_EQ(lines_.Load(1001, "R17"), 1);
    EXPECT_EQ(Lines(lines_), (std::vector<std::string>{"8 A 44 STD 0", "7 B M HANG 0", "9 B S HANG 0"}))
        << "equal codes keep file order";

    const CContractLine& shirt = *lines_.GetAt(1);
    EXPECT_EQ(shirt.GetCustomerId(), 1001);
    EXPECT_EQ(shirt.GetContractNr(), 55);
    EXPECT_EQ(shirt.GetProductId(), 5);
    // The parser removes one layer of escaping and the list removes a second from this text. The
    // date below gets the first step alone, so its "&amp;" stays as it is.
    EXPECT_EQ(shirt.GetProductDescription(), "Shirt & tie") << "unescaped once more";
    EXPECT_EQ(shirt.GetBillingMethod(), 2);
    EXPECT_EQ(shirt.GetContractQty(), 12) << "truncated";
    EXPECT_EQ(shirt.GetSizeId(), 2);
    EXPECT_EQ(shirt.GetFmId(), 8);
    EXPECT_EQ(shirt.GetDateActive(), "2026-01-05&amp;") << "taken as the parser gives it";
    EXPECT_EQ(lines_.GetAt(0)->GetBillingMethod(), 0) << "a billing method that is no number";
    EXPECT_EQ(lines_.GetAt(0)->GetContractNr(), 0);

    const auto& schemes = shirt.GetDeliverySchemes();
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(schemes[0]->GetID(), 3);
    EXPECT_EQ(schemes[0]->GetCode(), "W&1");
    EXPECT_EQ(schemes[0]->GetFQ(), 1);
    EXPECT_EQ(schemes[0]->GetOQ(), 4);
    const auto& periods = schemes[0]->GetPeriods();
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0]->GetTSD(), "20260101");
    EXPECT_EQ(periods[0]->GetTED(), "20260131");
    EXPECT_EQ(periods[0]->GetTR(), "&amp;1") << "period texts are not unescaped";
    EXPECT_EQ(periods[1]->GetTED(), "");
    EXPECT_EQ(schemes[1]->GetID(), 4);
    EXPECT_EQ(schemes[1]->GetOQ(), 0);
    EXPECT_TRUE(schemes[1]->GetPeriods().empty());
    EXPECT_TRUE(lines_.GetAt(0)->GetDeliverySchemes().empty()) << "a line without SDLS";
}

TEST_F(ContractLineTest, FileNameSkipAndReset)
{
    // An empty route leaves out the suffix as well as its underscore. The missing attributes read
    // as id 0 and empty texts.
    Put("Contracts_1001.xml", "<C><L PC=\"X\"/></C>");
    EXPECT_EQ(lines_.Load(1001, ""), 1);
    EXPECT_EQ(Lines(lines_), (std::vector<std::string>{"0 X   0"}));

    // The other route replaces the list instead of adding to it: the count below is 3, not 4.
    EXPECT_EQ(lines_.Load(1001, "R17"), 1);
    // With the file gone, lines that are still there can only come from memory. Load returns 0
    // both when it skips the read and when it finds no file, so the count tells them apart: 3
    // here, 0 after Reset.
    std::filesystem::remove(Host("KELXmlV2/Contracts_1001_R17.xml"));
    EXPECT_EQ(lines_.Load(1001, "R17"), 0) << "same customer and route: the file is read once";
    EXPECT_EQ(lines_.GetCount(), 3);
    lines_.Reset();
    EXPECT_EQ(lines_.Load(1001, "R17"), 0) << "after Reset the file is read again, and is gone";
    EXPECT_EQ(lines_.GetCount(), 0);

    EXPECT_EQ(lines_.Load(1001, "..\\Done"), -1) << "a key that cannot be part of a file name";
    EXPECT_EQ(lines_.GetCount(), 0);
}

TEST_F(ContractLineTest, PendingChangesShowAsExtraLinesOnce)
{
    ASSERT_EQ(lines_.Load(1001, "R17"), 1);
    CContractTransactionMgr changes;
    // Details: type, billing method, quantity, date active, delivery scheme, FQ.
    changes.Add(Change(7, 5, 2, 8, {{2, 3, 0, "20260301", 0, 0}}));                       // quit the shirt
    // Line id 0 stands for a product not yet on the contract. Its texts come from the catalogue,
    // where size 9 is missing, so the size code stays empty.
    changes.Add(Change(0, 30, 9, 8, {{1, 1, 6, "20260310", 12, 2}}));                     // a new coat, unknown size
    changes.Add(Change(8, 6, 44, 1, {}));                                                 // changes nothing
    // Each detail becomes a line of its own, so this change gives two, in the order of its
    // details.
    changes.Add(Change(9, 7, 1, 8, {{4, 1, 2, "20260305", 0, 0}, {2, 1, 0, "", -1, 5}}));  // temporary stop, quit
    // Product 5 is in the loaded list, yet the result has no texts: they are looked up by line id,
    // not borrowed from another line of the same product.
    changes.Add(Change(77, 5, 2, 8, {{4, 1, 0, "", 0, 0}}));                              // a line not in the list

    ContractLineChanges::ApplyChangeList(lines_, changes, catalogue_);
    // Three loaded lines and five details give eight lines; the change without details adds none.
    const std::vector<std::string> expected = {
        "77    4",      "8 A 44 STD 0", "7 B M HANG 0", "9 B S HANG 0",
        "7 B M HANG 2", "9 B S HANG 4", "9 B S HANG 2", "0 N1  HANG 1",
    };
    EXPECT_EQ(Lines(lines_), expected) << "a change's line follows the loaded ones of its code; one without "
                                          "texts sorts first";
    ContractLineChanges::ApplyChangeList(lines_, changes, catalogue_);
    EXPECT_EQ(Lines(lines_), expected) << "applying the same changes again adds nothing";

    const CContractLine& quit = *lines_.GetAt(4);
    EXPECT_EQ(quit.GetProductDescription(), "Shirt & tie");
    EXPECT_EQ(quit.GetBillingMethod(), 3);
    EXPECT_EQ(quit.GetDateActive(), "20260301");
    EXPECT_TRUE(quit.GetDeliverySchemes().empty()) << "the change names no delivery scheme";
    const CContractLine& added = *lines_.GetAt(7);
    EXPECT_EQ(added.GetProductDescription(), "New coat");
    EXPECT_EQ(added.GetCustomerId(), 1001);
    EXPECT_EQ(added.GetProductId(), 30);
    EXPECT_EQ(added.GetSizeId(), 9);
    EXPECT_EQ(added.GetContractQty(), 6);
    ASSERT_EQ(added.GetDeliverySchemes().size(), 1u);
    EXPECT_EQ(added.GetDeliverySchemes()[0]->GetID(), 12);
    EXPECT_EQ(added.GetDeliverySchemes()[0]->GetFQ(), 2);

    // For line id 7 the zeros do not matter, although the line has product 5, size 2 and FM 8.
    // With id 0, as in the next call, product, size and FM identify the line instead.
    EXPECT_TRUE(lines_.IsChangeApplied(7, 0, 0, 0, 2));
    EXPECT_TRUE(lines_.IsChangeApplied(0, 30, 9, 8, 1));
    EXPECT_FALSE(lines_.IsChangeApplied(0, 30, 9, 8, 2));
    EXPECT_FALSE(lines_.IsChangeApplied(-5, 0, 0, 0, 2)) << "a line id of 0 or less is not compared";

    // Undoing the quit removes the change's line and keeps the loaded one.
    EXPECT_TRUE(lines_.RemoveMatchingLine(7, 2, "", "", ""));
    EXPECT_FALSE(lines_.RemoveMatchingLine(7, 2, "", "", ""));
    EXPECT_EQ(lines_.GetAt(2)->GetLineId(), 7);
    EXPECT_EQ(lines_.GetAt(2)->GetChangeType(), 0);
    EXPECT_EQ(lines_.GetAt(4)->GetChangeType(), 4);
    // A new product is found by its codes.
    EXPECT_FALSE(lines_.RemoveMatchingLine(0, 1, "N1", "S", "HANG"));
    // The size code must equal the line's own, which is empty because size 9 has no text; "S"
    // therefore failed. Two removals bring the count from 8 to 6.
    EXPECT_TRUE(lines_.RemoveMatchingLine(0, 1, "N1", "", "HANG"));
    EXPECT_EQ(lines_.GetCount(), 6);
}

TEST_F(ContractLineTest, Finders)
{
    ASSERT_EQ(lines_.Load(1001, "R17"), 1);
    EXPECT_EQ(lines_.FindByLineId(9)->GetProductCode(), "B");
    EXPECT_EQ(lines_.FindByLineId(10), nullptr);
    EXPECT_EQ(lines_.FindByProductId(6)->GetLineId(), 8);
    EXPECT_EQ(lines_.FindByProductId(30), nullptr);
    // All three ids must be found on one line. Changing just the size or just the FM, as below, is
    // enough to miss.
    EXPECT_TRUE(lines_.HasProductSizeFm(5, 2, 8));
    EXPECT_FALSE(lines_.HasProductSizeFm(5, 1, 8));
    EXPECT_FALSE(lines_.HasProductSizeFm(5, 2, 1));
}
