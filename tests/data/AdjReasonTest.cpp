// The adjustment-reason record: defaults, the constructor's field order and
// its XML element.
#include "data/AdjReason.h"

#include <gtest/gtest.h>

namespace {

TEST(AdjReasonTest, DefaultsAreEmptyTextsAndNFlags)
{
    const CAdjReason reason;
    EXPECT_EQ(reason.GetReasonCode(), "");
    EXPECT_EQ(reason.GetReasonDescription(), "");
    // The default is the letter N and not a zero character. The difference shows in the XML, where
    // a zero character gives an empty element.
    for (char flag : {reason.GetUndeliverableReason(), reason.GetInventoryAdjReason(), reason.GetLossChargeReason(),
                      reason.GetBillingAdjReason(), reason.GetOrderingReason(), reason.GetUndeliverableOption()})
        EXPECT_EQ(flag, 'N');
}

TEST(AdjReasonTest, ConstructorTakesTheFieldsInItsOrder)
{
    // All six flags are of type char, so the compiler would accept two of them in the wrong order.
    // A different letter for each makes such a swap show up in exactly the getters concerned.
    const CAdjReason reason("R7", "Closed", 'U', 'I', 'L', 'B', 'O', '4');
    EXPECT_EQ(reason.GetReasonCode(), "R7");
    EXPECT_EQ(reason.GetReasonDescription(), "Closed");
    EXPECT_EQ(reason.GetUndeliverableReason(), 'U');
    EXPECT_EQ(reason.GetInventoryAdjReason(), 'I');
    EXPECT_EQ(reason.GetLossChargeReason(), 'L');
    EXPECT_EQ(reason.GetBillingAdjReason(), 'B');
    EXPECT_EQ(reason.GetOrderingReason(), 'O');
    EXPECT_EQ(reason.GetUndeliverableOption(), '4');
}

TEST(AdjReasonTest, SettersReplaceEachField)
{
    CAdjReason reason;
    reason.SetReasonCode("C");
    reason.SetReasonDescription("D");
    reason.SetUndeliverableReason('Y');
    reason.SetInventoryAdjReason('Y');
    reason.SetLossChargeReason('Y');
    reason.SetBillingAdjReason('Y');
    reason.SetOrderingReason('Y');
    // The option holds a character of its own choice and not just Y or N, so it is checked apart
    // from the loop below.
    reason.SetUndeliverableOption('4');
    EXPECT_EQ(reason.GetReasonCode() + reason.GetReasonDescription(), "CD");
    for (char flag : {reason.GetUndeliverableReason(), reason.GetInventoryAdjReason(), reason.GetLossChargeReason(),
                      reason.GetBillingAdjReason(), reason.GetOrderingReason()})
        EXPECT_EQ(flag, 'Y');
    EXPECT_EQ(reason.GetUndeliverableOption(), '4');
}

TEST(AdjReasonTest, ToXmlEscapesTheTextsAndListsTheFlagsInElementOrder)
{
    // The texts contain &, < and >, which must come out as entities. The option is '\0', which
    // must leave its element empty and not put a zero byte into the file.
    const CAdjReason reason("A&1", "Gate <locked>", 'Y', 'N', 'N', 'Y', 'N', '\0');
    // The whole string is compared, so element names as spelled here, their order, the line ends
    // and the tabs are all fixed by this test.
    EXPECT_EQ(reason.ToXml(),
              "\r\n\t<AdjReason>"
              "\r\n\t\t<ReasonCode>A&amp;1</ReasonCode>"
              "\r\n\t\t<ReasonDescription>Gate &lt;locked&gt;</ReasonDescription>"
              "\r\n\t\t<UndeliverableReason>Y</UndeliverableReason>"
              "\r\n\t\t<InventoryAdjReason>N</InventoryAdjReason>"
              "\r\n\t\t<LossChargeReason>N</LossChargeReason>"
              "\r\n\t\t<BilingAdjReason>Y</BilingAdjReason>"
              "\r\n\t\t<OrderingReason>N</OrderingReason>"
              "\r\n\t\t<UndeliverableOption></UndeliverableOption>"
              "\r\n\t</AdjReason>");
}

}  // namespace
