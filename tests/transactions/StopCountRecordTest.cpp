// The crash records of the line adjustment and the settlement: the file each
// writes, byte for byte, and what reading it back gives.
#include "support/DeviceRootFixture.h"

#include "transactions/AdjustmentCount.h"
#include "transactions/SettlementCount.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class StopCountRecordTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        // The folder must exist before a record is written or a test file is put there.
        std::filesystem::create_directories(Host("KELXmlV2"));
    }
};

CAdjustmentCount Adjustment()
{
    CAdjustmentCount count;
    count.stopId = "3101";
    count.routeId = "501";
    count.invoice = "880101";
    count.pay = 45;
    count.tma = 5;
    count.stopPay = 45;
    // The pair is charge first, then COD, so the 5 comes out as MinusCOD="5.00" and MinusCharge
    // stays "0.00". Fields not set here, such as the plus adjustments, are written as "0.00" too.
    count.minusAdjustments = {0, 5};
    return count;
}

CSettlementCount Settlement()
{
    CSettlementCount count;
    count.stopId = "3101";
    count.routeId = "501";
    count.invoice = "880101";
    count.stopCash = 34.27;
    count.settledInvoices = 1;
    count.settledStops = 1;
    count.collectionsCOD = 34.27;
    return count;
}

TEST_F(StopCountRecordTest, EachRecordWritesItsOwnFileAndReadsItBack)
{
    ASSERT_TRUE(Adjustment().Write(""));
    // Amounts have two decimals, so 45 becomes "45.00", while the settled invoices and stops are
    // plain whole numbers. Stop and route ID form the file name and are repeated inside.
    EXPECT_EQ(FileBytes("KELXmlV2/AdjustCount_3101_501.xml"),
              "<AdjustCount StopID=\"3101\" RouteID=\"501\" Invoice=\"880101\" PAY=\"45.00\" TPL=\"0.00\" "
              "TMA=\"5.00\" StopPay=\"45.00\" PlusCharge=\"0.00\" PlusCOD=\"0.00\" MinusCharge=\"0.00\" "
              "MinusCOD=\"5.00\"/>");
    ASSERT_TRUE(Settlement().Write(""));
    EXPECT_EQ(FileBytes("KELXmlV2/SettleCount_3101_501.xml"),
              "<SettleCount StopID=\"3101\" RouteID=\"501\" Invoice=\"880101\" StopCash=\"34.27\" "
              "SettledInvoices=\"1\" SettledStops=\"1\" CollectionsCOD=\"34.27\" CollectionsCharge=\"0.00\"/>");

    const auto adjustment = CAdjustmentCount::Read("", "3101", "501");
    ASSERT_TRUE(adjustment);
    EXPECT_EQ(adjustment->invoice, "880101");
    EXPECT_DOUBLE_EQ(adjustment->pay, 45);
    EXPECT_DOUBLE_EQ(adjustment->minusAdjustments.cod, 5);
    const auto settlement = CSettlementCount::Read("", "3101", "501");
    ASSERT_TRUE(settlement);
    EXPECT_EQ(settlement->settledInvoices, 1);
    EXPECT_DOUBLE_EQ(settlement->stopCash, 34.27);

    // One record's file is not the other's.
    EXPECT_TRUE(CSettlementCount::Remove("", "3101", "501"));
    EXPECT_FALSE(CSettlementCount::Read("", "3101", "501"));
    EXPECT_TRUE(CAdjustmentCount::Read("", "3101", "501"));
}

TEST_F(StopCountRecordTest, UnsafeNamesAndForeignFilesAreRefused)
{
    CAdjustmentCount unsafe = Adjustment();
    // The stop ID becomes part of the file name, so one that climbs to a parent folder makes Write
    // fail.
    unsafe.stopId = "..\\3101";
    EXPECT_FALSE(unsafe.Write(""));
    // The name fits but the root element is that of the other record, so Read gives nothing. The
    // second file has the right root but breaks off inside the tag, as after an interrupted write,
    // and is refused as well.
    PutFile("KELXmlV2/AdjustCount_3101_501.xml", "<SettleCount StopID=\"3101\"/>");
    EXPECT_FALSE(CAdjustmentCount::Read("", "3101", "501"));
    PutFile("KELXmlV2/SettleCount_3101_501.xml", "<SettleCount");
    EXPECT_FALSE(CSettlementCount::Read("", "3101", "501"));
}

}  // namespace
