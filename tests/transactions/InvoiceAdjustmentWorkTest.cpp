// The driver's adjustment of an invoice line as a core step: the invoice,
// the stop's pay total and the route's adjustment totals change together,
// also when the program is killed at any file step and started again.
#include "transactions/RouteDayRecordsFixture.h"

#include "transactions/Invoice.h"
#include "transactions/InvoiceLineAdjustment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kInvoiceStop = 4;  // stop 85

class InvoiceAdjustmentWorkTest : public RouteDayRecordsFixture {
protected:
    void SetUp() override
    {
        RouteDayRecordsFixture::SetUp();
        PutFile("KELXmlV2/StopData_85_503.xml", "<StopData><StopD ID=\"85\" AT=\"09:00\" DT=\"00:00\" PT=\"70.00\">"
                                                "<Invs><Inv InvNr=\"4711\" /></Invs></StopD></StopData>");
        PutFile("KELXmlV2/Inv_4711_503.xml",
                "<Invoice ID=\"4711\" TYPE=\"1\" COD=\"Y\" PAM=\"20.00\" TPL=\"0.00\" TMA=\"0.00\" PAY=\"20.00\">"
                "<INVS_ROWS><IIS_ROW ID=\"R1\" N=\"1\" T=\"2\" E=\"Y\" DQ=\"10\" PBQ=\"10\" PR=\"2.0000\" "
                "PA=\"20.00\" /></INVS_ROWS></Invoice>");
        Restart();
    }

    StepResult Adjust(bool locked = false)
    {
        CInvoice invoice;
        invoice.SetFolder("");
        EXPECT_TRUE(invoice.Load(4711, "503"));
        RouteDay day = Day();
        return AdjustInvoiceLine(day, LoadedStop(kInvoiceStop), invoice, 0, {-4, -2, -2, "", std::string("R1")},
                                 {locked, false, false, "503"});
    }
    bool InvoiceAdjusted() const { return Has(Newest("Inv_4711_503.xml"), "ARC=\"R1\""); }
    double SavedMinusCOD() const
    {
        return CRouteHeaderMgr::ReadRouteFiles("").entries.at(0)->GetTotals().minusAdjustments.cod;
    }
};

TEST_F(InvoiceAdjustmentWorkTest, AdjustingCarriesTheInvoiceIntoTheStopAndTheRoute)
{
    ASSERT_TRUE(Adjust());
    EXPECT_TRUE(InvoiceAdjusted());
    EXPECT_TRUE(Has(Data("Work/Inv_4711_503.xml"), "PAY=\"16.00\""));
    EXPECT_DOUBLE_EQ(LoadedStop(kInvoiceStop).GetPayTotal(), 66.0);
    EXPECT_DOUBLE_EQ(SavedMinusCOD(), 8.0) << "4 on file and the 4 of this adjustment";
    EXPECT_TRUE(Has(Data("Route_503.xml"), "PayThisAmountCOD=\"14.00\"")) << Data("Route_503.xml");
    EXPECT_FALSE(InData("AdjustCount_85_503.xml"));

    ASSERT_TRUE(Adjust()) << "the same adjustment again";
    EXPECT_DOUBLE_EQ(LoadedStop(kInvoiceStop).GetPayTotal(), 66.0);
    EXPECT_DOUBLE_EQ(SavedMinusCOD(), 8.0);
}

TEST_F(InvoiceAdjustmentWorkTest, ALockedInvoiceChangesNoFile)
{
    SnapshotData();
    const std::string route = Data("Route_503.xml");
    EXPECT_EQ(Adjust(true).outcome, StepResult::Outcome::Refused);
    EXPECT_FALSE(InData("Work/Inv_4711_503.xml"));
    EXPECT_FALSE(InData("AdjustCount_85_503.xml"));
    EXPECT_EQ(Data("Route_503.xml"), route);
}

// A crash at any file step, then the program started again and the route
// chosen: the invoice is either as it was with nothing carried, or adjusted
// and carried into the stop and the route exactly once.
TEST_F(InvoiceAdjustmentWorkTest, ACrashDuringTheAdjustmentIsCarriedOnceAfterTheRestart)
{
    SnapshotData();
    const int steps = CrashAfter(0, [&] { Adjust(); });
    ASSERT_GT(steps, 4);
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("crash after step " + std::to_string(n));
        RestoreData();
        Restart();
        CrashAfter(n, [&] { Adjust(); });
        Restart();
        const bool adjusted = InvoiceAdjusted();
        EXPECT_DOUBLE_EQ(LoadedStop(kInvoiceStop).GetPayTotal(), adjusted ? 66.0 : 70.0);
        EXPECT_DOUBLE_EQ(SavedMinusCOD(), adjusted ? 8.0 : 4.0);
        EXPECT_FALSE(InData("AdjustCount_85_503.xml"));
    }
}

}  // namespace
