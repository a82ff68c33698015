/*
 * Exercises the list of one customer's flat good orders and the functions that change it and its
 * file together. Add and RemoveAt change the list in memory, Save writes it whole to the
 * customer's file in the data folder, and Load reads that file unless the customer was the one
 * loaded last. AddFlatGoodService and DeleteFlatGoodService join the steps: they check the change,
 * apply it, save, and take it back when the save fails. List and file therefore agree after each
 * of these calls, which the last tests compare.
 */
#include "transactions/FlatGoodTransMgr.h"
#include "TransactionGoldenFixture.h"

#include "platform/FaultInjection.h"
#include "transactions/FlatGoodServices.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CFlatGoodTrans> Order(const std::string& product, const std::string& frequency, double qty,
                                      double price)
{
    auto record = std::make_unique<CFlatGoodTrans>();
    record->SetProdcode(product);
    record->SetFreqcode(frequency);
    record->SetQty(qty);
    record->SetPrice(price);
    return record;
}

class FlatGoodTransactionsTest : public TransactionGoldenFixture {
protected:
    void SetUp() override
    {
        TransactionGoldenFixture::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(11, 0, 0)));
        mgr.SetFolder("");
    }

    void AddGoldenOrders()
    {
        mgr.Add(Order("T100", "W1", 3, 12.5));
        // This order has markup characters in both codes and a price finer than the 2 decimals
        // saved, so the file must escape the one and round the other.
        mgr.Add(Order("M&S 7", "<2W>", 10, 0.049));
    }

    CFlatGoodTransMgr mgr;
};

TEST_F(FlatGoodTransactionsTest, OrdersGiveTheGoldenFileInTheDataFolder)
{
    EXPECT_EQ(mgr.Load(4711), load_result::kNothing);
    AddGoldenOrders();
    ASSERT_TRUE(mgr.Save(4711, 2));
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), Golden("FlatGoodTransactions_orders.xml"));
    EXPECT_FALSE(Has("Work/FlatGoodTransactions_4711.xml"));
}

TEST_F(FlatGoodTransactionsTest, LoadReadsBackWhatWasWritten)
{
    Put("FlatGoodTransactions_4711.xml", Golden("FlatGoodTransactions_orders.xml"));
    ASSERT_EQ(mgr.Load(4711), load_result::kRead);
    ASSERT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(mgr.GetAt(0)->GetProdcode(), "T100");
    EXPECT_EQ(mgr.GetAt(0)->GetFreqcode(), "W1");
    EXPECT_DOUBLE_EQ(mgr.GetAt(0)->GetQty(), 3);
    EXPECT_DOUBLE_EQ(mgr.GetAt(0)->GetPrice(), 12.5);
    EXPECT_EQ(mgr.GetAt(1)->GetProdcode(), "M&S 7");
    EXPECT_EQ(mgr.GetAt(1)->GetFreqcode(), "<2W>");
    // Saving rounds the price: 0.049 with 2 decimals goes out as 0.05, and the finer value is gone
    // after a reload.
    EXPECT_DOUBLE_EQ(mgr.GetAt(1)->GetPrice(), 0.05);
    EXPECT_EQ(mgr.ToXml(2), Golden("FlatGoodTransactions_orders.xml"));
}

TEST_F(FlatGoodTransactionsTest, PricesTakeTheDecimalsGivenAndQuantitiesNone)
{
    struct Case {
        double qty;
        double price;
        int decimals;
        const char* expected;
    };
    // Halves go away from zero: 12.5 with no decimals gives 13, where rounding to even would give
    // 12. The double nearest to 1.005 lies just under it, so plain formatting would print 1.00;
    // the expected 1.01 needs rounding that allows for that. A quantity drops its decimals, 2.4
    // giving 2.
    for (const Case& c : {Case{3, 12.5, 2, "<Qty>3</Qty><Price>12.50</Price>"},
                          Case{3, 12.5, 0, "<Qty>3</Qty><Price>13</Price>"},
                          Case{2.4, 1.005, 2, "<Qty>2</Qty><Price>1.01</Price>"},
                          Case{0, 0, 3, "<Qty>0</Qty><Price>0.000</Price>"},
                          Case{1, -2.5, 1, "<Qty>1</Qty><Price>-2.5</Price>"}}) {
        const auto record = Order("P", "F", c.qty, c.price);
        EXPECT_NE(record->ToXml(c.decimals).find(c.expected), std::string::npos)
            << record->ToXml(c.decimals) << " for " << c.expected;
    }
}

TEST_F(FlatGoodTransactionsTest, CodesRoundTripExactlyWhateverTheyHold)
{
    // The first code looks like an escape already; unless its ampersand is escaped again, it comes
    // back as a bare ampersand.
    const std::vector<std::string> codes = {"&amp;", "a<b>c", "\"'", "Caf\xC3\xA9", "\xE2\x82\xAC\xE2\x80\xA6", ""};
    for (const std::string& code : codes)
        mgr.Add(Order(code, code + "F", 1, 1));
    ASSERT_TRUE(mgr.Save(4711, 2));
    CFlatGoodTransMgr again;
    again.SetFolder("");
    ASSERT_EQ(again.Load(4711), load_result::kRead);
    ASSERT_EQ(again.GetCount(), static_cast<int>(codes.size()));
    for (int i = 0; i < again.GetCount(); ++i) {
        EXPECT_EQ(again.GetAt(i)->GetProdcode(), codes[i]);
        EXPECT_EQ(again.GetAt(i)->GetFreqcode(), codes[i] + "F");
    }
}

TEST_F(FlatGoodTransactionsTest, AnEmptyListWritesTheRootAlone)
{
    // An empty list is still written, so that deleting the last order reaches the file; the list
    // of delivery transactions leaves its file alone in this case.
    ASSERT_TRUE(mgr.Save(4711, 2));
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), "<FlatgoodTransactions></FlatgoodTransactions>");
    EXPECT_EQ(mgr.Load(4711), load_result::kRead);
    EXPECT_EQ(mgr.GetCount(), 0);
}

TEST_F(FlatGoodTransactionsTest, LoadSkipsOnlyTheCustomerLoadedLast)
{
    AddGoldenOrders();
    ASSERT_TRUE(mgr.Save(4711, 2));
    // Save does not mark the customer as loaded, so the first Load after it still replaces the
    // list with the orders on file.
    EXPECT_FALSE(mgr.GetLoadedCustomer().has_value());
    // The first Load always reads, whatever the list holds.
    EXPECT_EQ(mgr.Load(4711), load_result::kRead);
    mgr.Add(Order("X", "Y", 1, 1));  // not saved
    // The skipped Load keeps the unsaved order: 2 read and 1 added make 3. A Load that reads would
    // have dropped it.
    EXPECT_EQ(mgr.Load(4711), load_result::kNothing);
    EXPECT_EQ(mgr.GetCount(), 3);

    EXPECT_EQ(mgr.Load(815), load_result::kNothing);  // no file: empty, but remembered
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_EQ(mgr.GetLoadedCustomer(), 815);
    EXPECT_EQ(mgr.Load(815), load_result::kNothing);

    ASSERT_EQ(mgr.Load(4711), load_result::kRead);  // back in the saved order
    ASSERT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(mgr.GetAt(0)->GetProdcode(), "T100");
    EXPECT_EQ(mgr.GetAt(1)->GetProdcode(), "M&S 7");
}

TEST_F(FlatGoodTransactionsTest, ContainsNeedsBothCodesExactly)
{
    mgr.Add(Order("T100", "W2", 1, 1));
    EXPECT_TRUE(mgr.Contains("T100", "W2"));
    EXPECT_FALSE(mgr.Contains("T100", "W1"));
    EXPECT_FALSE(mgr.Contains("t100", "W2"));
    EXPECT_FALSE(mgr.Contains("T100", "w2"));
    EXPECT_FALSE(mgr.Contains("W2", "T100"));
}

TEST_F(FlatGoodTransactionsTest, RemoveAtHandsTheRecordToTheCaller)
{
    AddGoldenOrders();
    // The caller owns the removed record, while an index outside the list gives null and changes
    // nothing.
    std::unique_ptr<CFlatGoodTrans> removed = mgr.RemoveAt(0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->GetProdcode(), "T100");
    EXPECT_EQ(mgr.GetCount(), 1);
    EXPECT_EQ(mgr.RemoveAt(1), nullptr);
    EXPECT_EQ(mgr.RemoveAt(-1), nullptr);
    ASSERT_TRUE(mgr.Save(4711, 2));
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml").find("T100"), std::string::npos);
}

TEST_F(FlatGoodTransactionsTest, MissingChildrenReadAsEmptyAndZero)
{
    // The comment node is passed over, and a price that is no number reads as 0 rather than
    // failing the Load.
    Put("FlatGoodTransactions_4711.xml",
        "<FlatgoodTransactions><flatgoodtransaction><Qty>2</Qty></flatgoodtransaction><!-- c -->"
        "<flatgoodtransaction><Prodcode>P</Prodcode><Price>abc</Price></flatgoodtransaction></FlatgoodTransactions>");
    ASSERT_EQ(mgr.Load(4711), load_result::kRead);
    ASSERT_EQ(mgr.GetCount(), 2);
    EXPECT_EQ(mgr.GetAt(0)->GetProdcode(), "");
    EXPECT_DOUBLE_EQ(mgr.GetAt(0)->GetQty(), 2);
    EXPECT_DOUBLE_EQ(mgr.GetAt(1)->GetQty(), 0);
    EXPECT_DOUBLE_EQ(mgr.GetAt(1)->GetPrice(), 0);
}

// The customer's orders cut short stay as they are: no new order is written
// over them, and another customer's file is written as usual.
TEST_F(FlatGoodTransactionsTest, AFileCutShortIsKeptAndNotOverwritten)
{
    const std::string torn = "<FlatgoodTransactions><flatgoodtransaction><Prodcode>T1";
    Put("FlatGoodTransactions_4711.xml", torn);
    EXPECT_EQ(mgr.Load(4711), load_result::kFailed);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_NE(LogText().find("FlatGoodTransactions_4711.xml is not whole XML"), std::string::npos);
    mgr.Add(Order("T200", "W1", 1, 1));
    EXPECT_FALSE(mgr.Save(4711, 2));
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), torn);

    // Still refused while that customer is loaded.
    EXPECT_EQ(mgr.Load(4711), load_result::kNothing);
    // The customer was remembered although reading the file failed, so the Load above answered
    // kNothing; the bar on saving has to outlast that answer.
    EXPECT_FALSE(mgr.Save(4711, 2));
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), torn);

    EXPECT_EQ(mgr.Load(815), load_result::kNothing);
    mgr.Add(Order("T200", "W1", 1, 1));
    EXPECT_TRUE(mgr.Save(815, 2));
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), torn);
}

TEST_F(FlatGoodTransactionsTest, FailedWritesAreReportedAndTheFolderFollowsTheStorage)
{
    AddGoldenOrders();
    FaultInjection::FailOperation(2);
    EXPECT_FALSE(mgr.Save(4711, 2));
    FaultInjection::Reset();
    EXPECT_FALSE(Has("FlatGoodTransactions_4711.xml"));

    mgr.SetFolder("Storage Card");
    EXPECT_EQ(mgr.GetFolder(), "\\Storage Card");
    // The customer number loses its fraction in the file name: 4711.4 names the file of 4711.
    EXPECT_FALSE(mgr.Save(4711.4, 2));  // its data folder does not exist
    std::filesystem::create_directories(Host("Storage Card/KELXmlV2"));
    EXPECT_TRUE(mgr.Save(4711.4, 2));
    EXPECT_TRUE(HostExists("Storage Card/KELXmlV2/FlatGoodTransactions_4711.xml"));
}

// Each change of the driver's services is written at once; a refused one
// writes nothing, and one that cannot be written is undone in place.
TEST_F(FlatGoodTransactionsTest, ServiceChangesAreWrittenOrUndone)
{
    AddGoldenOrders();
    mgr.Add(Order("P9", "M1", 1, 2));
    ASSERT_TRUE(mgr.Save(4711, 2));
    const std::string onFile = Bytes("FlatGoodTransactions_4711.xml");

    struct Refusal {
        std::unique_ptr<CFlatGoodTrans> record;
        ServiceChange expected;
    };
    // The quantities sit at the edges of the range: 0 and 100000 are refused, while 99999 is taken
    // further down. T100 is a duplicate only with W1, so the two W2 rows fail on the quantity
    // alone.
    Refusal refusals[] = {
        {Order("T100", "W1", 5, 1), ServiceChange::SameProductAndFrequency},
        {Order("T100", "W2", 0, 1), ServiceChange::BadQuantity},
        {Order("T100", "W2", 100000, 1), ServiceChange::BadQuantity},
        {nullptr, ServiceChange::NoRecord},
    };
    for (Refusal& r : refusals)
        EXPECT_EQ(AddFlatGoodService(mgr, std::move(r.record), 4711, 2), r.expected);
    EXPECT_EQ(DeleteFlatGoodService(mgr, -1, 4711, 2), ServiceChange::NoRecord) << "no row remembered";
    EXPECT_EQ(DeleteFlatGoodService(mgr, 3, 4711, 2), ServiceChange::NoRecord);
    EXPECT_EQ(mgr.ToXml(2), onFile);
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), onFile);

    ASSERT_EQ(AddFlatGoodService(mgr, Order("T100", "W2", 99999, 1), 4711, 2), ServiceChange::Saved);
    // The list is now T100, M&S 7, P9 and the new T100; deleting index 1 moves P9 there.
    ASSERT_EQ(DeleteFlatGoodService(mgr, 1, 4711, 2), ServiceChange::Saved);
    EXPECT_EQ(Bytes("FlatGoodTransactions_4711.xml"), mgr.ToXml(2));
    EXPECT_EQ(mgr.GetAt(1)->GetProdcode(), "P9");
}

TEST_F(FlatGoodTransactionsTest, ServiceChangeFailingAtEveryStepKeepsTheListAsOnFile)
{
    AddGoldenOrders();
    mgr.Add(Order("P9", "M1", 1, 2));
    ASSERT_TRUE(mgr.Save(4711, 2));
    const std::string onFile = Bytes("FlatGoodTransactions_4711.xml");
    const std::function<ServiceChange()> changes[] = {
        [&] { return DeleteFlatGoodService(mgr, 1, 4711, 2); },
        [&] { return AddFlatGoodService(mgr, Order("N1", "W1", 2, 3), 4711, 2); },
    };
    for (const auto& change : changes) {
        FaultInjection::Reset();
        // This run without faults counts the file operations, and the loop below then fails them
        // in turn.
        ASSERT_EQ(change(), ServiceChange::Saved);
        const int steps = FaultInjection::OperationCount();
        for (int step = 1; step <= steps; ++step) {
            Put("FlatGoodTransactions_4711.xml", onFile);
            mgr.DeleteAll();
            mgr.SetFolder("");
            // Load skips the customer loaded last, so the detour over 815 forces 4711 to be read
            // afresh from the restored file.
            ASSERT_EQ(mgr.Load(815), load_result::kNothing);
            ASSERT_EQ(mgr.Load(4711), load_result::kRead);
            FaultInjection::FailOperation(step);
            const ServiceChange result = change();
            FaultInjection::Reset();
            // A fault may be absorbed, so the outcome is not fixed, but in either outcome the list
            // must equal the file. A missed undo would show here as a list one order short of the
            // file or one beyond it.
            EXPECT_EQ(mgr.ToXml(2), Bytes("FlatGoodTransactions_4711.xml"))
                << "step " << step << (result == ServiceChange::Saved ? " saved" : " failed");
        }
        // The next change needs the three original orders, or its steps would be counted from
        // another list.
        Put("FlatGoodTransactions_4711.xml", onFile);
        ASSERT_EQ(mgr.Load(815), load_result::kNothing);
        ASSERT_EQ(mgr.Load(4711), load_result::kRead);
    }
}

}  // namespace
