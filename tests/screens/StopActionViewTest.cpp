// The older stop summary page, made by its class for route 501's first
// stop: contact count, invoice summary and total line from the stop's
// invoices.
#include "StopScreenFixture.h"

#include "screens/route/StopActionView.h"

#include <gtest/gtest.h>

namespace {

class StopActionViewTest : public StopScreenFixture {
protected:
    // The single amount pam fills both PAM and PAY, while TPL, TMA and COL stay 0.00, so the total
    // a case expects is simply the sum of its pam values.
    static std::string Invoice(const std::string& number, const std::string& cod, const std::string& pam,
                               const std::string& sta)
    {
        return "<Invoice ID=\"" + number + "\" DAT=\"20240105\" TYPE=\"1\" COD=\"" + cod + "\" PAM=\"" + pam +
               "\" TPL=\"0.00\" TMA=\"0.00\" PAY=\"" + pam + "\" COL=\"0.00\" UND=\"\" STA=\"" + sta +
               "\" CHK=\"\"><INVS_ROWS></INVS_ROWS></Invoice>";
    }
    // Rewrites the data file of stop 61 with the given numbers. An empty list leaves an empty Invs
    // element, which the first case expects to show as "0 Inv" with a total of 0.00.
    void PutStopInvoices(const std::vector<std::string>& numbers)
    {
        std::string invoices;
        for (const std::string& number : numbers)
            invoices += "<Inv InvNr=\"" + number + "\" />";
        PutFile("KELXmlV2/StopData_61_501.xml", "<StopData><StopD ID=\"61\" AT=\"00:00\" DT=\"00:00\"><Invs>" +
                                                    invoices + "</Invs></StopD></StopData>");
    }
};

TEST_F(StopActionViewTest, InvoiceSummaryAndTotalFollowTheStopsInvoices)
{
    PutFile("KELXmlV2/Inv_9001_501.xml", Invoice("9001", "Y", "40.00", "Settled"));
    PutFile("KELXmlV2/Inv_9002_501.xml", Invoice("9002", "N", "30.50", ""));
    PutFile("KELXmlV2/Inv_9003_501.xml", Invoice("9003", "N", "10.00", "Settled"));
    struct Case {
        std::vector<std::string> invoices;
        const char* summary;
        const char* payment;
        const char* amount;
    };
    // One COD invoice is enough for the Cod label: 9001 (Y, 40.00) with 9002 (N, 30.50) gives Cod
    // and 70.50. The summary says Settled or Unsettled when the invoices agree and In Progress
    // when they differ.
    const Case cases[] = {
        {{}, "0 Inv", "", "0.00"},
        {{"9001", "9003"}, "2 Inv Settled", "Cod", "50.00"},
        {{"9002"}, "1 Inv Unsettled", "Charge", "30.50"},
        {{"9001", "9002"}, "2 Inv In Progress", "Cod", "70.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        ChooseRoute501();
        PutStopInvoices(c.invoices);
        Stop(0).SetFolder("");
        CStopActionView view(*doc, *frame);
        view.InitialUpdate();
        EXPECT_EQ(view.GetInvoiceSummary(), c.summary);
        // The label goes through the document's language here too, so the check does not depend on
        // how Cod and Charge are translated.
        EXPECT_EQ(view.GetTotalLine(), "Total " + doc->m_language.TranslateDefault(c.payment) + " $ " + c.amount);
        EXPECT_EQ(view.GetContactCount(), "0");
    }
}

}  // namespace
