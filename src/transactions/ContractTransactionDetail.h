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
    int GetMP() const { return m_mp; }
    void SetMP(int mp) { m_mp = mp; }
    double GetPR() const { return m_pr; }
    void SetPR(double pr) { m_pr = pr; }
    std::string GetQD() const { return m_qd; }
    void SetQD(const std::string& qd) { m_qd = qd; }
    std::string GetSD() const { return m_sd; }
    void SetSD(const std::string& sd) { m_sd = sd; }
    std::string GetED() const { return m_ed; }
    void SetED(const std::string& ed) { m_ed = ed; }
    // "Y" when the rent stops with the deliveries, else "N".
    std::string GetSR() const { return m_sr; }
    void SetSR(const std::string& sr) { m_sr = sr; }
    // Shown by the wizard only; not stored in the file.
    std::string GetSchemeText() const { return m_schemeText; }
    void SetSchemeText(const std::string& text) { m_schemeText = text; }
    std::string GetBillMethodText() const { return m_billMethodText; }
    void SetBillMethodText(const std::string& text) { m_billMethodText = text; }

    // The detail's "<TD>" element, texts escaped, the price with six decimals.
    std::string ToXml() const;

private:
    int m_tt = 0;
    int m_bm = 0;
    int m_cq = 0;
    std::string m_da;
    int m_dsi = 0;
    int m_fq = 0;
    int m_mp = 0;
    double m_pr = 0;
    std::string m_qd;
    std::string m_sd;
    std::string m_ed;
    std::string m_sr;
    std::string m_schemeText;
    std::string m_billMethodText;
};
