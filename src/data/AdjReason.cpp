/*
 * Builds an adjustment reason from two texts and six flag characters and writes it out as XML. The
 * texts go through XmlEscape, while the flags share one helper that leaves an element empty when
 * its flag is the character 0.
 */
#include "data/AdjReason.h"

#include "foundation/XmlEscape.h"

#include <utility>

// The six flags are all plain char, so swapped arguments would compile unnoticed. Their order here
// differs from the order of the members.
CAdjReason::CAdjReason(std::string reasonCode, std::string reasonDescription, char undeliverableReason,
                       char inventoryAdjReason, char lossChargeReason, char billingAdjReason, char orderingReason,
                       char undeliverableOption)
    : m_lossChargeReason(lossChargeReason),
      m_inventoryAdjReason(inventoryAdjReason),
      m_undeliverableReason(undeliverableReason),
      m_reasonDescription(std::move(reasonDescription)),
      m_reasonCode(std::move(reasonCode)),
      m_billingAdjReason(billingAdjReason),
      m_orderingReason(orderingReason),
      m_undeliverableOption(undeliverableOption)
{
}

namespace {

// The element is written even for a missing flag, so every reason has the same children in the
// same order.
std::string FlagElement(const char* name, char flag)
{
    std::string out = "\r\n\t\t<";
    out += name;
    out += '>';
    // A missing flag is the character 0, which %c wrote as nothing.
    if (flag != '\0')
        out += flag;
    out += "</";
    out += name;
    out += '>';
    return out;
}

}  // namespace

std::string CAdjReason::ToXml() const
{
    // "BilingAdjReason" is spelt as the reason lists have always written it.
    return "\r\n\t<AdjReason>\r\n\t\t<ReasonCode>" + XmlEscape(m_reasonCode) + "</ReasonCode>" +
           "\r\n\t\t<ReasonDescription>" + XmlEscape(m_reasonDescription) + "</ReasonDescription>" +
           FlagElement("UndeliverableReason", m_undeliverableReason) +
           FlagElement("InventoryAdjReason", m_inventoryAdjReason) +
           FlagElement("LossChargeReason", m_lossChargeReason) +
           FlagElement("BilingAdjReason", m_billingAdjReason) + FlagElement("OrderingReason", m_orderingReason) +
           FlagElement("UndeliverableOption", m_undeliverableOption) + "\r\n\t</AdjReason>";
}
