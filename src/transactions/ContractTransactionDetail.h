#pragma once
// One change of a contract-change transaction: its type and the values the
// changed contract line takes.
#include <string>

class CContractTransactionDetail {
public:
    CContractTransactionDetail() = default;

    // 1 a product added by the contract product wizard, 2 a product quit,
    // 4 a temporary delivery stop; other values are kept as they were read.
    int GetTT() const { return m_tt; }
    void SetTT(int tt) { m_tt = tt; }
    int GetBM() const { return m_bm; }
    void SetBM(int bm) { m_bm = bm; }
    int GetCQ() const { return m_cq; }
    void SetCQ(int cq) { m_cq = cq; }
    std::string GetDA() const { return m_da; }
    void SetDA(const std::string& da) { m_da = da; }
    // The delivery scheme; 0 or less when the change names none.
    int GetDSI() const { return m_dsi; }
    void SetDSI(int dsi) { m_dsi = dsi; }
    // The FQ value that goes with the delivery scheme.
    int GetFQ() const { return m_fq; }
    void SetFQ(int fq) { m_fq = fq; }

private:
    int m_tt = 0;
    int m_bm = 0;
    int m_cq = 0;
    std::string m_da;
    int m_dsi = 0;
    int m_fq = 0;
};
