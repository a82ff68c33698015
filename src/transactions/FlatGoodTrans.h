#pragma once
// One flat-goods service ordered for the customer of the stop: product,
// delivery frequency, quantity and price.
#include <string>

class CFlatGoodTrans {
public:
    std::string GetProdcode() const { return m_prodcode; }
    void SetProdcode(const std::string& code) { m_prodcode = code; }
    std::string GetFreqcode() const { return m_freqcode; }
    void SetFreqcode(const std::string& code) { m_freqcode = code; }
    // A whole number; written without decimals.
    double GetQty() const { return m_qty; }
    void SetQty(double qty) { m_qty = qty; }
    double GetPrice() const { return m_price; }
    void SetPrice(double price) { m_price = price; }

    // The record's element, the price with that many decimals.
    std::string ToXml(int decimals) const;

private:
    std::string m_prodcode;
    std::string m_freqcode;
    double m_qty = 0;
    double m_price = 0;
};
