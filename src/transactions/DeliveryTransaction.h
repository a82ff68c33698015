#pragma once
// One delivery-note line as the driver confirmed it at the stop: the line
// and note it belongs to, its frequency, and the delivered and picked-up
// quantities, all kept as the texts the screens give.
#include <string>

class CDeliveryTransaction {
public:
    CDeliveryTransaction(std::string li, std::string dn, std::string fr, std::string dq, std::string pq);

    std::string GetLI() const { return m_li; }
    std::string GetDN() const { return m_dn; }
    std::string GetFr() const { return m_fr; }
    void SetFr(const std::string& fr) { m_fr = fr; }
    std::string GetDQ() const { return m_dq; }
    void SetDQ(const std::string& dq) { m_dq = dq; }
    std::string GetPQ() const { return m_pq; }
    void SetPQ(const std::string& pq) { m_pq = pq; }

    // <Transaction  LI=".." DN=".." Fr=".." DQ=".." PQ=".." />
    std::string ToXml() const;

private:
    std::string m_li;
    std::string m_dn;
    std::string m_fr;
    std::string m_dq;
    std::string m_pq;
};
