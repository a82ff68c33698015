#pragma once
// A flat-goods product of the catalogue (towels and the like) with one price
// per frequency code, in file order.
#include <string>
#include <vector>

struct FlatProductPrice {
    double price = 0;
    std::string frequencyCode;
};

class CFlatProduct {
public:
    CFlatProduct() = default;
    CFlatProduct(std::string code, std::string description);

    std::string GetCode() const { return m_code; }
    std::string GetDescription() const { return m_description; }
    const std::vector<FlatProductPrice>& GetPrices() const { return m_prices; }

    void AddPrice(const std::string& frequencyCode, double price);
    // The price of the first entry with that frequency code; 0 when none.
    double GetPriceForFrequency(const std::string& frequencyCode) const;

private:
    std::string m_code;
    std::string m_description;
    std::vector<FlatProductPrice> m_prices;
};
