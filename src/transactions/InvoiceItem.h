#pragma once
// One row of an invoice: a charge line of a charge type with its quantities,
// price and amount, the driver's adjustments, and the pick-up and order data
// entered at the stop. Written as one "IIS_ROW" element of the invoice file.
#include "foundation/XmlElement.h"

#include <cstdint>
#include <memory>
#include <string>

class CInvoiceItem {
public:
    CInvoiceItem() = default;
    virtual ~CInvoiceItem() = default;
    CInvoiceItem(const CInvoiceItem&) = delete;
    CInvoiceItem& operator=(const CInvoiceItem&) = delete;

    // A row filled from an IIS_ROW element; FutureInv is read only when asked.
    static std::unique_ptr<CInvoiceItem> FromXml(const CXmlElement& element, bool readFutureInv);
    // The row as one IIS_ROW element, without a line break.
    std::string ToXml() const;
    // The name of the row's charge type (T).
    std::string GetChargeTypeName() const;

    std::string GetID() const { return m_id; }
    void SetID(const std::string& value) { m_id = value; }
    // The line number; rows are kept in ascending N.
    std::uint32_t GetN() const { return m_n; }
    void SetN(std::uint32_t value) { m_n = value; }
    // The charge type (charge_type::).
    std::int16_t GetT() const { return m_t; }
    void SetT(std::int16_t value) { m_t = value; }
    std::string GetTDS() const { return m_tds; }
    void SetTDS(const std::string& value) { m_tds = value; }
    // The product code; for a surcharge row the surcharge code.
    std::string GetC() const { return m_c; }
    void SetC(const std::string& value) { m_c = value; }
    std::string GetDSC() const { return m_dsc; }
    void SetDSC(const std::string& value) { m_dsc = value; }
    // The size code; "-" and "*" stand for no size.
    std::string GetSC() const { return m_sc; }
    void SetSC(const std::string& value) { m_sc = value; }
    std::string GetFM() const { return m_fm; }
    void SetFM(const std::string& value) { m_fm = value; }
    std::string GetWN() const { return m_wn; }
    void SetWN(const std::string& value) { m_wn = value; }
    std::string GetWM() const { return m_wm; }
    void SetWM(const std::string& value) { m_wm = value; }
    std::string GetWL() const { return m_wl; }
    void SetWL(const std::string& value) { m_wl = value; }
    // The tax type; a tax row taxes the rows of its own tax type.
    std::int16_t GetTT() const { return m_tt; }
    void SetTT(std::int16_t value) { m_tt = value; }
    std::int16_t GetBM() const { return m_bm; }
    void SetBM(std::int16_t value) { m_bm = value; }
    // 4 marks a row that has an auto-replacement row.
    std::int16_t GetSRC() const { return m_src; }
    void SetSRC(std::int16_t value) { m_src = value; }
    double GetSRP() const { return m_srp; }
    void SetSRP(double value) { m_srp = value; }
    std::string GetFC() const { return m_fc; }
    void SetFC(const std::string& value) { m_fc = value; }
    double GetDQ() const { return m_dq; }
    void SetDQ(double value) { m_dq = value; }
    double GetIQ() const { return m_iq; }
    void SetIQ(double value) { m_iq = value; }
    std::string GetFutureInv() const { return m_futureInv; }
    void SetFutureInv(const std::string& value) { m_futureInv = value; }
    double GetPBQ() const { return m_pbq; }
    void SetPBQ(double value) { m_pbq = value; }
    // The line amount as received; after adjustment it is PA + AA.
    double GetPA() const { return m_pa; }
    void SetPA(double value) { m_pa = value; }
    double GetAQ() const { return m_aq; }
    void SetAQ(double value) { m_aq = value; }
    double GetADQ() const { return m_adq; }
    void SetADQ(double value) { m_adq = value; }
    double GetAA() const { return m_aa; }
    void SetAA(double value) { m_aa = value; }
    double GetPR() const { return m_pr; }
    void SetPR(double value) { m_pr = value; }
    // The percentage of a surcharge or tax row, and the base it was computed on.
    double GetPC() const { return m_pc; }
    void SetPC(double value) { m_pc = value; }
    double GetOA() const { return m_oa; }
    void SetOA(double value) { m_oa = value; }
    std::string GetARC() const { return m_arc; }
    void SetARC(const std::string& value) { m_arc = value; }
    // 'Y' when the row is open to adjustment and counts in the totals.
    char GetE() const { return m_e; }
    void SetE(char value) { m_e = value; }
    // 'Y' when the row counts towards the minimum charge.
    char GetSM() const { return m_sm; }
    void SetSM(char value) { m_sm = value; }
    // Bounds of a percentage row's amount; 0 means none.
    double GetMINA() const { return m_mina; }
    void SetMINA(double value) { m_mina = value; }
    double GetMAXA() const { return m_maxa; }
    void SetMAXA(double value) { m_maxa = value; }
    // The codes of the surcharges that apply to the row, filled from S1 on.
    std::string GetS1() const { return m_s1; }
    void SetS1(const std::string& value) { m_s1 = value; }
    std::string GetS2() const { return m_s2; }
    void SetS2(const std::string& value) { m_s2 = value; }
    std::string GetS3() const { return m_s3; }
    void SetS3(const std::string& value) { m_s3 = value; }
    std::string GetS4() const { return m_s4; }
    void SetS4(const std::string& value) { m_s4 = value; }
    std::string GetS5() const { return m_s5; }
    void SetS5(const std::string& value) { m_s5 = value; }
    // S1 to S5 by position 1 to 5; "" for any other position.
    std::string GetSurchargeCode(int position) const;
    double GetOQ() const { return m_oq; }
    void SetOQ(double value) { m_oq = value; }
    std::string GetORC() const { return m_orc; }
    void SetORC(const std::string& value) { m_orc = value; }
    double GetMQ() const { return m_mq; }
    void SetMQ(double value) { m_mq = value; }
    double GetMP() const { return m_mp; }
    void SetMP(double value) { m_mp = value; }
    // 1 week, 2 visit, 3 month, 4 delivery.
    int GetMF() const { return m_mf; }
    void SetMF(int value) { m_mf = value; }
    // 0 no pick-up quantity, 2 taken over from QTP, else typed by the driver.
    int GetSER() const { return m_ser; }
    void SetSER(int value) { m_ser = value; }
    int GetQTP() const { return m_qtp; }
    void SetQTP(int value) { m_qtp = value; }
    std::string GetPQ() const { return m_pq; }
    void SetPQ(const std::string& value) { m_pq = value; }

private:
    void ReadTexts(const CXmlElement& element);
    void ReadNumbers(const CXmlElement& element);
    void AppendDescription(std::string& out) const;
    void AppendAmounts(std::string& out) const;
    void AppendEntries(std::string& out) const;

    std::string m_id;
    std::uint32_t m_n = 0;
    std::int16_t m_t = 0;
    std::string m_tds;
    std::string m_c;
    std::string m_dsc;
    std::string m_sc;
    std::string m_fm;
    std::string m_wn;
    std::string m_wm;
    std::string m_wl;
    std::int16_t m_tt = 0;
    std::int16_t m_bm = 0;
    std::int16_t m_src = 0;
    double m_srp = 0;
    std::string m_fc;
    double m_dq = 0;
    double m_iq = 0;
    std::string m_futureInv;
    double m_pbq = 0;
    double m_pa = 0;
    double m_aq = 0;
    double m_adq = 0;
    double m_aa = 0;
    double m_pr = 0;
    double m_pc = 0;
    double m_oa = 0;
    std::string m_arc;
    char m_e = '\0';
    char m_sm = '\0';
    double m_mina = 0;
    double m_maxa = 0;
    std::string m_s1;
    std::string m_s2;
    std::string m_s3;
    std::string m_s4;
    std::string m_s5;
    double m_oq = 0;
    std::string m_orc;
    double m_mq = 0;
    double m_mp = 0;
    int m_mf = 0;
    int m_ser = 0;
    int m_qtp = 0;
    std::string m_pq;
};
