#pragma once
// One adjustment reason of the current route: why a stop was not delivered,
// why an invoice line or the inventory was adjusted, why a loss is charged,
// why goods are ordered. One reason serves several purposes, told by its
// flags ('Y' or 'N'; a flag missing from the file reads as the character 0).
#include <string>

class CAdjReason {
public:
    // Texts empty, every flag 'N'.
    CAdjReason() = default;
    CAdjReason(std::string reasonCode, std::string reasonDescription, char undeliverableReason,
               char inventoryAdjReason, char lossChargeReason, char billingAdjReason, char orderingReason,
               char undeliverableOption);

    std::string GetReasonCode() const { return m_reasonCode; }
    std::string GetReasonDescription() const { return m_reasonDescription; }
    char GetUndeliverableReason() const { return m_undeliverableReason; }
    char GetInventoryAdjReason() const { return m_inventoryAdjReason; }
    char GetLossChargeReason() const { return m_lossChargeReason; }
    char GetBillingAdjReason() const { return m_billingAdjReason; }
    char GetOrderingReason() const { return m_orderingReason; }
    // '4' makes the undeliverable screen ask for its extra fields.
    char GetUndeliverableOption() const { return m_undeliverableOption; }

    void SetReasonCode(const std::string& code) { m_reasonCode = code; }
    void SetReasonDescription(const std::string& description) { m_reasonDescription = description; }
    void SetUndeliverableReason(char flag) { m_undeliverableReason = flag; }
    void SetInventoryAdjReason(char flag) { m_inventoryAdjReason = flag; }
    void SetLossChargeReason(char flag) { m_lossChargeReason = flag; }
    void SetBillingAdjReason(char flag) { m_billingAdjReason = flag; }
    void SetOrderingReason(char flag) { m_orderingReason = flag; }
    void SetUndeliverableOption(char option) { m_undeliverableOption = option; }

    // The reason as an <AdjReason> element with one child per field.
    std::string ToXml() const;

private:
    char m_lossChargeReason = 'N';
    char m_inventoryAdjReason = 'N';
    char m_undeliverableReason = 'N';
    std::string m_reasonDescription;
    std::string m_reasonCode;
    char m_billingAdjReason = 'N';
    char m_orderingReason = 'N';
    char m_undeliverableOption = 'N';
};
