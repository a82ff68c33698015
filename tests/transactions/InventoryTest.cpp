/*
 * Checks the list of inventory transactions of one stop, from the XML of a single record to the
 * finders, removals and files of the whole list. Most list tests start from LoadMixed, which puts
 * the golden file in the work folder and loads it, so their expected numbers depend on that file.
 * A record carries a code for its kind and a set of product lines, and the finders combine that
 * code with the wearer and the product. New wearers have no wearer ID yet and are told apart by
 * their number. Price decimals are applied when writing, either passed in or taken from the list's
 * setting.
 */
#include "transactions/InventoryMgr.h"
#include "TransactionGoldenFixture.h"

#include "foundation/AppContext.h"

#include <gtest/gtest.h>

namespace {

const std::string kFile = "Work/InventoryTransaction_17_2045_3.xml";

class InventoryTest : public TransactionGoldenFixture {
protected:
    // The mixed stop: a new wearer (Nr 12), W1 quits, W2 has an addition, a
    // quit and an exchange, W3 a raised and W4 a lowered quantity.
    void LoadMixed(CInventoryMgr& list) const
    {
        // The golden file is the input here, so a test that saves without changes can compare its
        // output with the same file.
        Put(kFile, Golden("InventoryTransaction_17_2045_3.xml"));
        ASSERT_EQ(list.Load(2045, "3", "17"), load_result::kRead);
        ASSERT_EQ(list.GetCount(), 7);
    }
};

TEST_F(InventoryTest, MixedFileRoundTripsWithTheConfiguredDecimals)
{
    CInventoryMgr list;
    list.SetPriceDecimals(2);
    LoadMixed(list);
    const CInventory& wearer = **list.begin();
    EXPECT_EQ(wearer.GetReasonCode(), "R&1");
    EXPECT_EQ(wearer.GetFName(), "Ann <B>");
    EXPECT_EQ(wearer.GetWearerRem(), "size < 40 & tall");
    EXPECT_DOUBLE_EQ(wearer.GetProducts()[0]->Price, 12.4);
    // The last name is not written to the file, so it is empty after a load.
    EXPECT_EQ(wearer.GetLastName(), "");
    ASSERT_TRUE(list.Save(2045, 0, "3", "17"));  // a save without decimals keeps 12.40
    EXPECT_EQ(Bytes(kFile), Golden("InventoryTransaction_17_2045_3.xml"));
}

TEST_F(InventoryTest, PricesFollowTheConfiguredDecimalsAfterAReload)
{
    CConfig config;
    config.SetPriceDecimals(2);
    CInventoryMgr list;
    // The list is given the address of the config, so config must outlive its use. The change to 3
    // decimals below takes effect at the next save without setting anything on the list again.
    list.SetConfig(&config);
    LoadMixed(list);
    ASSERT_TRUE(list.Save(2045, 0, "3", "17"));
    EXPECT_EQ(Bytes(kFile), Golden("InventoryTransaction_17_2045_3.xml"));
    config.SetPriceDecimals(3);  // Config.xml read again with other decimals
    ASSERT_TRUE(list.Save(2045, 0, "3", "17"));
    EXPECT_NE(Bytes(kFile).find("<Price>12.400</Price>"), std::string::npos);
}

TEST_F(InventoryTest, RecordTextAndDecimals)
{
    CInventory record;
    record.SetCode(3);
    record.SetWID("W<1>");
    // The number is rounded when written, so 12.6 becomes 13.
    record.SetNr(12.6);
    record.SetWearerRem("a<b");
    record.SetLastName("never written");
    // The arguments don't follow the order of the XML: the sixth value is written as FID, before
    // Qty, Chg and TID. The product and size codes at the end are not written at all.
    record.AddProduct(1, 2, 3, 4, 5, 6, 12.4, 0, 0, "P", "S");
    // Decimals lose their fraction and are not rounded: 2.9 gives two digits, 12.40, where
    // rounding would give three.
    EXPECT_EQ(record.ToXml(2.9),
              "<Transaction><Code>3</Code><ReasonCode></ReasonCode><Ref></Ref><Rem></Rem><WID>W&lt;1&gt;</WID>"
              "<Nr>13</Nr><FName></FName><FirstName></FirstName><EmblemName></EmblemName><Admin></Admin>"
              "<Dpt>0</Dpt><Fun>0</Fun><LockID>0</LockID><Bank></Bank><Lock></Lock><WearerRem>a&lt;b</WearerRem>"
              "<Inventory><Product><PID>1</PID><SID>2</SID><FID>6</FID><Qty>3</Qty><Chg>4</Chg><TID>5</TID>"
              "<Price>12.40</Price><OrgPID>0</OrgPID><OrgSID>0</OrgSID></Product></Inventory></Transaction>");
    // On a single record 0 really means no decimals, while the list's Save takes 0 as a request
    // for its own setting.
    EXPECT_NE(record.ToXml(0).find("<Price>12</Price>"), std::string::npos);
    CInventory empty;
    EXPECT_NE(empty.ToXml(2).find("<Inventory></Inventory></Transaction>"), std::string::npos);
}

TEST_F(InventoryTest, FindersAndCounters)
{
    CInventoryMgr list;
    LoadMixed(list);
    EXPECT_EQ(list.FindByNr(12)->GetCode(), 1);
    EXPECT_EQ(list.FindByWidAndCode("W2", 4)->GetCode(), 4);
    EXPECT_EQ(list.FindAddProductTransaction("W2")->GetProducts()[0]->PID, 200);
    EXPECT_EQ(list.FindAddProductTransaction("W1"), nullptr);
    EXPECT_TRUE(list.HasQuitWearer("W1"));
    EXPECT_FALSE(list.HasNewWearer("W1"));
    // The new wearer is stored with an empty wearer ID, so the empty text finds him.
    EXPECT_TRUE(list.HasNewWearer(""));
    EXPECT_FALSE(list.HasNoNewOrQuitWearer("W1"));
    EXPECT_TRUE(list.HasNoNewOrQuitWearer("W2"));
    EXPECT_FALSE(list.HasNoTransaction("W2"));
    EXPECT_TRUE(list.HasNoTransaction("W9"));
    EXPECT_TRUE(list.HasAddedProduct("W2", 200, 1));
    EXPECT_FALSE(list.HasAddedProduct("W2", 201, 1));
    EXPECT_TRUE(list.HasQuitProduct("W2", 201, 1));
    ASSERT_NE(list.FindExchange("W2", 202, 1), nullptr);
    // An exchange is looked up by the product given back, 202 in size 1, and yields the line of
    // the new product 300. Asking for the new product finds nothing.
    EXPECT_EQ(list.FindExchange("W2", 202, 1)->PID, 300);
    EXPECT_EQ(list.FindExchange("W2", 300, 2), nullptr);
    EXPECT_EQ(list.FindQtyChange("W3", 400, 3)->Qty, 5);
    EXPECT_EQ(list.FindQtyChange("W4", 500, 3)->Qty, 1);
    EXPECT_EQ(list.FindQtyChange("W2", 300, 2), nullptr);
    EXPECT_EQ(list.CountAdditions(), 4);
    EXPECT_EQ(list.GetMaxNr(), 12);

    // A line of the product itself decides first: 4 for a quit product, 5 for an exchange. W1 has
    // quit altogether, so code 2 holds even for product 999, which has no line. The answer is 0
    // when neither applies.
    EXPECT_EQ(list.GetProductTransCode("W2", 201, 1), 4);
    EXPECT_EQ(list.GetProductTransCode("W2", 202, 1), 5);
    EXPECT_EQ(list.GetProductTransCode("W1", 999, 1), 2);
    EXPECT_EQ(list.GetProductTransCode("W2", 999, 1), 0);
    // A product is untouched only if the wearer is neither new nor quitting and no transaction
    // names the product; W2 with 999 is the one case here that meets both.
    EXPECT_FALSE(list.IsProductUntouched("W1", 999, 1));
    EXPECT_FALSE(list.IsProductUntouched("", 999, 1));
    EXPECT_FALSE(list.IsProductUntouched("W2", 202, 1));
    EXPECT_TRUE(list.IsProductUntouched("W2", 999, 1));
}

TEST_F(InventoryTest, EmptyListAnswers)
{
    CInventoryMgr list;
    EXPECT_TRUE(list.HasNoTransaction("W1"));
    EXPECT_TRUE(list.HasNoNewOrQuitWearer("W1"));
    EXPECT_EQ(list.GetMaxNr(), 0);
    // Here an empty route drops its underscore as well, unlike the garment lists.
    ASSERT_TRUE(list.Save(2045, 2, "", "17"));
    EXPECT_EQ(Bytes("Work/InventoryTransaction_17_2045.xml"), "<Transactions></Transactions>");
    // The customer number is rounded for the file name, so 2045.6 becomes 2046.
    ASSERT_TRUE(list.Save(2045.6, 2, "3", "17"));
    EXPECT_TRUE(Has("Work/InventoryTransaction_17_2046_3.xml"));
}

TEST_F(InventoryTest, Removals)
{
    CInventoryMgr list;
    LoadMixed(list);
    // The result is the number of lines left in the record, or -1 when no line matched.
    EXPECT_EQ(list.RemoveProductLine("W9", 200, 1, 0), -1);
    EXPECT_EQ(list.RemoveProductLine("", 100, 5, 11), -1);  // another new wearer
    EXPECT_EQ(list.RemoveProductLine("", 100, 5, 12), 1);
    // Removing the last line also removes the transaction, so the new wearer with number 12 is
    // gone.
    EXPECT_EQ(list.RemoveProductLine("", 101, 5, 12), 0);
    EXPECT_EQ(list.FindByNr(12), nullptr);
    EXPECT_EQ(list.RemoveProductLine("W2", 202, 1, 0), 0);  // the exchange by the product given back
    EXPECT_EQ(list.FindByWidAndCode("W2", 5), nullptr);
    // Of the seven transactions, the new wearer's and the exchange of W2 were removed.
    EXPECT_EQ(list.GetCount(), 5);

    // A blank record matches neither the wearer ID nor the number and must not be deleted in place
    // of W5.
    list.Add(std::make_unique<CInventory>());
    EXPECT_FALSE(list.DeleteWearerTransaction("W5", 12));
    auto added = std::make_unique<CInventory>();
    added->SetWID("W5");
    // 12.4 is found by 12, so the fraction does not count in the comparison.
    added->SetNr(12.4);
    list.Add(std::move(added));
    EXPECT_TRUE(list.DeleteWearerTransaction("W5", 12));
    EXPECT_TRUE(list.HasNoTransaction("W5"));
}

TEST_F(InventoryTest, RecordLines)
{
    CInventory record;
    record.SetCode(5);
    // A record without lines passes the size check, and removing a line from it does nothing.
    EXPECT_TRUE(record.AllProductsHaveSize());
    record.RemoveLastProduct();
    record.AddProduct(300, 2, 1, 0, 0, 0, 0, 202, 1, "P3", "M");
    // The size code M from AddProduct is not enough; the line counts only once a chosen size is
    // set.
    EXPECT_FALSE(record.AllProductsHaveSize());
    record.GetProducts()[0]->ChosenSizeCode = "M";
    // A line with empty codes needs no chosen size, so the record still passes.
    record.AddProduct(301, 2, 1, 0, 0, 0, 0, 0, 0, "", "");
    EXPECT_TRUE(record.AllProductsHaveSize());
    record.AddProduct(302, -1, 1, 0, 0, 0, 0, 0, 0, "P4", "L");
    EXPECT_FALSE(record.AllProductsHaveSize());
    record.GetProducts()[2]->ChosenSizeCode = "XL";
    EXPECT_TRUE(record.AllProductsHaveChosenSize());
    EXPECT_TRUE(record.HasProductWithChosenSize(302, "XL"));
    EXPECT_EQ(record.FindProductByCodes("P3", "M")->PID, 300);
    EXPECT_EQ(record.FindProductByCode("P4")->PID, 302);
    EXPECT_EQ(record.GetFirstProduct()->PID, 300);

    EXPECT_EQ(record.RemoveProduct(202, 1, 4), -1);  // only an exchange finds the product given back
    // Code 5 makes 202 in size 1 match the product given back on the first line. Two of three
    // lines remain, 301 and 302.
    EXPECT_EQ(record.RemoveProduct(202, 1, 5), 2);
    record.RemoveFirstProduct();  // takes the last line
    ASSERT_EQ(record.GetProducts().size(), 1u);
    EXPECT_EQ(record.GetFirstProduct()->PID, 301);
}

TEST_F(InventoryTest, UnidentifiedProductIsTracedInDebugMode)
{
    AppContext::SetDebugMode(true);
    CInventory record;
    record.AddProduct(-1, 5, 1, 0, 0, 0, 0, 0, 0, "P1", "S");
    // The log is read after the first add and cut off at that length below, so the checks see only
    // what the second add wrote.
    const std::string before = LogText();
    record.AddProduct(-1, -1, 1, 0, 0, 0, 0, 0, 0, "P1", "S");
    // The debug mode belongs to the whole program, so it is switched off again before the checks
    // to keep it out of other tests.
    AppContext::SetDebugMode(false);
    EXPECT_EQ(record.GetProducts().size(), 2u);
    const std::string log = LogText().substr(before.size());
    EXPECT_NE(log.find("\t\t\tStart Add Product"), std::string::npos);
    EXPECT_NE(log.find("There is a product id -1 from product code P1, and size S! "), std::string::npos);
}

TEST_F(InventoryTest, TwoStopsOfOneCustomerKeepTheirOwnFilesAndUnreadableIsKept)
{
    CInventoryMgr list;
    LoadMixed(list);
    // Stop 18 has no file at this point, and the list is emptied so that the seven transactions of
    // stop 17 can't be saved there.
    EXPECT_EQ(list.Load(2045, "3", "18"), load_result::kNothing);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Load(2045, "3", "17"), load_result::kRead);
    EXPECT_EQ(list.Load(2045, "3", "17"), load_result::kNothing);
    EXPECT_EQ(list.GetCount(), 7);

    Put("Work/InventoryTransaction_18_2045_3.xml", "<Transactions><Transaction>");
    EXPECT_EQ(list.Load(2045, "3", "18"), load_result::kFailed);
    // The failed load of this stop blocks the save, so the cut file keeps its bytes and no other
    // file appears beside it.
    EXPECT_FALSE(list.Save(2045, 2, "3", "18"));
    EXPECT_EQ(Bytes("Work/InventoryTransaction_18_2045_3.xml"), "<Transactions><Transaction>");
    EXPECT_EQ(Names("Work", "InventoryTransaction_18_2045_3"),
              std::vector<std::string>{"InventoryTransaction_18_2045_3.xml"});
    EXPECT_EQ(list.Load(2045, "..", "18"), load_result::kFailed);
}

}  // namespace
