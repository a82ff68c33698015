#pragma once
// The counts of one soil ticket row: the row ID (STID) and the soil (CKP),
// abuse (CA) and loss (CL) quantities, all as the screen entered them.
#include <string>

class CSoilCountItem {
public:
    CSoilCountItem() = default;
    virtual ~CSoilCountItem() = default;

    std::string GetTicketRowID() const { return m_ticketRowId; }
    void SetTicketRowID(const std::string& id) { m_ticketRowId = id; }
    std::string GetSoilQty() const { return m_soilQty; }
    void SetSoilQty(const std::string& qty) { m_soilQty = qty; }
    std::string GetAbuseQty() const { return m_abuseQty; }
    void SetAbuseQty(const std::string& qty) { m_abuseQty = qty; }
    std::string GetLossQty() const { return m_lossQty; }
    void SetLossQty(const std::string& qty) { m_lossQty = qty; }

private:
    std::string m_ticketRowId;
    std::string m_soilQty;
    std::string m_abuseQty;
    std::string m_lossQty;
};
