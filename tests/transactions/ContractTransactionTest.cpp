/*
 * Checks the list of a stop's contract changes and the XML file that keeps it in Work. Most tests
 * fill a list with the same two changes, save it under customer, stop and route, and compare the
 * bytes with a golden text or load them again. Load replaces what the list held, even when it
 * finds no file or can't read it, and its result tells these cases apart. The remaining tests work
 * in memory, on matching changes by their ids and removing their details one kind at a time.
 */
#include "transactions/ContractTransactionMgr.h"
#include "TransactionGoldenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Plain values in the order in which MakeDetail sets them, so that a sample detail fits on one
// line.
struct Detail {
    int tt;
    int dsi;
    int bm;
    int fq;
    int cq;
    int mp;
    double pr;
    const char* da;
    const char* qd;
    const char* sd;
    const char* ed;
    const char* sr;
};

std::unique_ptr<CContractTransactionDetail> MakeDetail(const Detail& d)
{
    auto detail = std::make_unique<CContractTransactionDetail>();
    detail->SetTT(d.tt);
    detail->SetDSI(d.dsi);
    detail->SetBM(d.bm);
    detail->SetFQ(d.fq);
    detail->SetCQ(d.cq);
    detail->SetMP(d.mp);
    detail->SetPR(d.pr);
    detail->SetDA(d.da);
    detail->SetQD(d.qd);
    detail->SetSD(d.sd);
    detail->SetED(d.ed);
    detail->SetSR(d.sr);
    return detail;
}

// Customer 5001, route 7 and stop 12 are fixed; only product, size, finishing method and contract
// line vary. With no details it makes a bare probe for matching by ids.
std::unique_ptr<CContractTransaction> MakeChange(int pi, int szi, int fi, int pli, const std::vector<Detail>& details)
{
    auto change = std::make_unique<CContractTransaction>();
    change->SetIDs(5001, 7, 12, pi, szi, fi, pli);
    for (const Detail& d : details)
        change->AddDetail(MakeDetail(d));
    return change;
}

const Detail kNew{1, -1, 2, 5, 10, 80, 12.5, "20240305", "", "", "", "N"};
// The text "<Y&" holds characters that XML must escape, and 12.4 has no exact binary form, so this
// detail tests how both are written.
const Detail kQuit{2, 0, 0, 0, 0, 0, 12.4, "20230101", "20240401", "", "", "<Y&"};
const Detail kStop{4, 0, 0, 0, 0, 0, 0, "20230101", "", "20240310", "20240320", "Y"};

class ContractTransactionTest : public TransactionGoldenFixture {
protected:
    // The stop's two changes: a new product and a quit with a delivery stop.
    void Fill(CContractTransactionMgr& list) const
    {
        // The order matters: the tests reach the new product through begin() and the quit through
        // begin() + 1.
        list.Add(MakeChange(300, 4, 2, -1, {kNew}));
        list.Add(MakeChange(301, 0, 0, 88, {kQuit, kStop}));
    }

    // Keeps the stored order, so comparing the result also checks the order of the details.
    static std::vector<int> Kinds(const CContractTransaction& change)
    {
        std::vector<int> kinds;
        for (const auto& detail : change.GetDetails())
            kinds.push_back(detail->GetTT());
        return kinds;
    }

    const std::string kFile = "Work/Transaction_12_5001_7.xml";
};

TEST_F(ContractTransactionTest, SavesTheGoldenTextAndReadsItBack)
{
    CContractTransactionMgr list;
    Fill(list);
    ASSERT_TRUE(list.Save(5001, 12, "7"));
    EXPECT_EQ(Bytes(kFile), Golden("Transaction_12_5001_7.xml"));

    CContractTransactionMgr again;
    EXPECT_EQ(again.Load(5001, 12, "7"), load_result::kRead);
    ASSERT_EQ(again.GetCount(), 2);
    const CContractTransaction& added = **again.begin();
    EXPECT_EQ(added.GetPLI(), -1);
    EXPECT_EQ(added.GetDetails()[0]->GetDSI(), -1);
    EXPECT_DOUBLE_EQ(added.GetDetails()[0]->GetPR(), 12.5);
    const CContractTransaction& quit = **(again.begin() + 1);
    EXPECT_EQ(Kinds(quit), (std::vector<int>{2, 4}));
    EXPECT_EQ(quit.FindDetail(2)->GetSR(), "<Y&");
    EXPECT_EQ(quit.FindDetail(4)->GetED(), "20240320");
    // Saving what was just read must give the same bytes, so a value lost or altered in loading
    // shows up here.
    ASSERT_TRUE(again.Save(5001, 12, "7"));
    EXPECT_EQ(Bytes(kFile), Golden("Transaction_12_5001_7.xml"));
}

// An empty list still writes a file, and loading that counts as read, unlike a missing file.
TEST_F(ContractTransactionTest, EmptyListWritesTheRootOnly)
{
    CContractTransactionMgr list;
    ASSERT_TRUE(list.Save(5001, 12, "7"));
    EXPECT_EQ(Bytes(kFile), "<T>\r\n</T>");
    EXPECT_EQ(list.Load(5001, 12, "7"), load_result::kRead);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ContractTransactionTest, MissingIdsReadAsZero)
{
    Put(kFile, "<T><TR><PI>9</PI><TDL><TD><TT>4</TT></TD></TDL></TR></T>");
    CContractTransactionMgr list;
    ASSERT_EQ(list.Load(5001, 12, "7"), load_result::kRead);
    const CContractTransaction& change = **list.begin();
    EXPECT_EQ(change.GetPI(), 9);
    // A missing contract line id becomes 0, not the -1 that marks an added product.
    EXPECT_EQ(change.GetPLI(), 0);
    EXPECT_EQ(change.GetCI(), 0);
    EXPECT_EQ(Kinds(change), (std::vector<int>{4}));
}

TEST_F(ContractTransactionTest, ReadsWorkOnlyAndEveryTime)
{
    Put("Export/Transaction_12_5001_7.xml", Golden("Transaction_12_5001_7.xml"));
    CContractTransactionMgr list;
    Fill(list);
    // The copy in Export is ignored, and finding nothing in Work also clears the two changes put
    // in before.
    EXPECT_EQ(list.Load(5001, 12, "7"), load_result::kNothing);
    EXPECT_TRUE(list.IsEmpty());

    Put(kFile, Golden("Transaction_12_5001_7.xml"));
    EXPECT_EQ(list.Load(5001, 12, "7"), load_result::kRead);
    EXPECT_EQ(list.GetCount(), 2);
    // The same key is loaded again after the file changed; a list that skipped the second read
    // would still hold two changes.
    Put(kFile, "<T></T>");
    EXPECT_EQ(list.Load(5001, 12, "7"), load_result::kRead);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ContractTransactionTest, TwoStopsOfOneCustomerKeepTheirOwnFiles)
{
    CContractTransactionMgr list;
    Fill(list);
    ASSERT_TRUE(list.Save(5001, 12, "7"));
    // Clears only the list in memory. The file of stop 12 must keep its two changes while stop 13
    // gets its own.
    list.DeleteAll();
    list.Add(MakeChange(400, 1, 1, 90, {kStop}));
    ASSERT_TRUE(list.Save(5001, 13, "7"));

    EXPECT_EQ(list.Load(5001, 12, "7"), load_result::kRead);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Load(5001, 13, "7"), load_result::kRead);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ((*list.begin())->GetPLI(), 90);
}

TEST_F(ContractTransactionTest, UnreadableFileIsKeptAndNeverOverwritten)
{
    Put(kFile, "<T><TR>");
    CContractTransactionMgr list;
    EXPECT_EQ(list.Load(5001, 12, "7"), load_result::kFailed);
    EXPECT_TRUE(list.IsEmpty());
    list.Add(MakeChange(400, 1, 1, 90, {kStop}));
    // The save is refused even though the list now holds a valid change, because writing would
    // destroy the file that couldn't be read.
    EXPECT_FALSE(list.Save(5001, 12, "7"));
    EXPECT_EQ(Bytes(kFile), "<T><TR>");
    EXPECT_EQ(Names("Work", "Transaction_12_5001_7"), std::vector<std::string>{"Transaction_12_5001_7.xml"});
}

// The route id becomes part of the file name, so one with a backslash could lead out of the
// folder. Both directions refuse it.
TEST_F(ContractTransactionTest, UnsafeRouteIdIsRefused)
{
    CContractTransactionMgr list;
    EXPECT_EQ(list.Load(5001, 12, "..\\x"), load_result::kFailed);
    EXPECT_FALSE(list.Save(5001, 12, "a\\b"));
}

TEST_F(ContractTransactionTest, RemoveMatchingTakesOneKindAtATime)
{
    CContractTransactionMgr list;
    Fill(list);
    // The arguments are contract line, product, size, finishing method and kind. A line id of 88
    // is enough by itself, although the record's product is 301 and 0 is passed.
    list.RemoveMatching(88, 0, 0, 0, 2);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Kinds(**(list.begin() + 1)), (std::vector<int>{4}));
    list.RemoveMatching(88, 0, 0, 0, 4);
    // With its last detail gone, the record itself leaves the list.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ((*list.begin())->GetPI(), 300);

    // Without a line id, product, size and finishing method must all match: zeros remove nothing,
    // nor does finishing 3 where the record has 2.
    list.RemoveMatching(0, 0, 0, 0, 1);
    EXPECT_EQ(list.GetCount(), 1);
    list.RemoveMatching(0, 300, 4, 3, 1);  // another finishing method
    EXPECT_EQ(list.GetCount(), 1);
    list.RemoveMatching(0, 300, 4, 2, 1);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ContractTransactionTest, RemoveDetailReportsWhatIsLeft)
{
    auto change = MakeChange(301, 0, 0, 88, {kQuit, kStop});
    // The result is no count of what is left: 0 means no such kind, 2 removed with others
    // remaining, 1 removed as the last.
    EXPECT_EQ(change->RemoveDetail(1), 0);
    EXPECT_EQ(change->RemoveDetail(2), 2);
    EXPECT_EQ(change->RemoveDetail(4), 1);
    EXPECT_TRUE(change->GetDetails().empty());
}

TEST_F(ContractTransactionTest, FindsAndExtendsTheTransactionWithTheSameIds)
{
    CContractTransactionMgr list;
    Fill(list);
    auto probe = MakeChange(301, 0, 0, 88, {});
    ASSERT_EQ(list.FindMatching(*probe), (list.begin() + 1)->get());
    list.AddDetailToMatching(*probe, MakeDetail(kNew));
    EXPECT_EQ(Kinds(**(list.begin() + 1)), (std::vector<int>{2, 4, 1}));

    // One differing id, here the route, is enough to prevent a match. The detail is then dropped
    // and no new record is added, so the count stays 2.
    probe->SetRI(8);
    EXPECT_EQ(list.FindMatching(*probe), nullptr);
    list.AddDetailToMatching(*probe, MakeDetail(kNew));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ContractTransactionTest, LoadStoresTheKeyAndResetForgetsIt)
{
    CContractTransactionMgr list;
    // No file was put in place, so the key is kept even when nothing is read.
    list.Load(5001, 12, "7");
    EXPECT_EQ(list.GetLoadedRoute(), "7");
    EXPECT_EQ(list.GetLoadedCustomer(), 5001);
    EXPECT_EQ(list.GetLoadedStop(), 12);
    list.ResetLoadedKey();
    EXPECT_EQ(list.GetLoadedRoute(), "");
    EXPECT_EQ(list.GetLoadedCustomer(), -1);
    EXPECT_EQ(list.GetLoadedStop(), -1);
}

}  // namespace
