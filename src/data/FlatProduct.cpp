/*
 * Keeps a flat-goods product's prices in the order added and finds one by frequency code.
 */
#include "data/FlatProduct.h"

#include <utility>

CFlatProduct::CFlatProduct(std::string code, std::string description)
    : m_code(std::move(code)), m_description(std::move(description))
{
}

void CFlatProduct::AddPrice(const std::string& frequencyCode, double price)
{
    m_prices.push_back({price, frequencyCode});
}

double CFlatProduct::GetPriceForFrequency(const std::string& frequencyCode) const
{
    // The scan stops at the first match, so later prices for a repeated code are not seen here.
    for (const FlatProductPrice& entry : m_prices) {
        if (entry.frequencyCode == frequencyCode)
            return entry.price;
    }
    return 0;
}
