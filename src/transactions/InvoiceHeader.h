#pragma once
// The summary of one invoice: what the invoice list of a stop shows and the
// invoice itself carries in its document element.
#include <string>

class CInvoiceHeader {
public:
    CInvoiceHeader() = default;
    virtual ~CInvoiceHeader() = default;
    CInvoiceHeader(const CInvoiceHeader&) = delete;
    CInvoiceHeader& operator=(const CInvoiceHeader&) = delete;

    // The invoice number; -1 while no invoice is loaded.
    double GetNumber() const { return m_number; }
    void SetNumber(double number) { m_number = number; }
    std::string GetDAT() const { return m_dat; }
    void SetDAT(const std::string& dat) { m_dat = dat; }
    // The invoice type; the line adjustment treats type 2 apart.
    double GetTYPE() const { return m_type; }
    void SetTYPE(double type) { m_type = type; }
    // 'Y' for cash on delivery.
    char GetCOD() const { return m_cod; }
    void SetCOD(char cod) { m_cod = cod; }
    // The invoice amount as received, before the driver's adjustments.
    double GetPAM() const { return m_pam; }
    void SetPAM(double pam) { m_pam = pam; }
    // "Settled" once the invoice is settled.
    std::string GetSTA() const { return m_sta; }
    void SetSTA(const std::string& sta) { m_sta = sta; }
    // The reason code of an undeliverable stop; empty once settled.
    std::string GetUND() const { return m_und; }
    void SetUND(const std::string& und) { m_und = und; }
    // The check number of the payment.
    std::string GetCHK() const { return m_chk; }
    void SetCHK(const std::string& chk) { m_chk = chk; }

protected:
    // Back to a new header: number -1, empty texts, numbers 0.
    void ResetHeader();

private:
    double m_number = -1;
    std::string m_dat;
    double m_type = 0;
    char m_cod = '\0';
    double m_pam = 0;
    std::string m_sta;
    std::string m_und;
    std::string m_chk;
};
