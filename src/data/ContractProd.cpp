/*
 * Edits a product's lists of sizes and finishing methods, searches both through one template and
 * writes the product as XML text. The setters drop null entries because FindEntry and ToXml
 * dereference each entry without a test. ToXml escapes the texts before they reach Attribute,
 * which adds only the name and quotes.
 */
#include "data/ContractProd.h"

#include "data/RecordFields.h"
#include "foundation/TextConvert.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// The shortest text that reads back as the same price. Fixed notation as
// long as the reader takes all of it (it reads at most 31 characters).
std::string FormatPrice(double price)
{
    // Infinity and NaN have no usable price text; the zero test also turns -0 into a plain 0.
    if (!std::isfinite(price) || price == 0)
        return "0";
    // Leaves room for the longest fixed text of a double, which is well over 300 characters for
    // the tiniest values.
    char buffer[400];
    const std::to_chars_result fixed =
        std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed);
    // A price of 12.5 stays 12.5, while 1e40 needs 41 characters in fixed notation and is written
    // as 1e+40 below.
    if (fixed.ec == std::errc() && fixed.ptr - buffer <= 31)
        return std::string(buffer, fixed.ptr);
    const std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof buffer, price);
    return shortest.ec == std::errc() ? std::string(buffer, shortest.ptr) : "0";
}

std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// Code and id are alternatives tested entry by entry, so position decides: with (1, A) before (2,
// B), asking for code B and id 1 returns the first entry.
template <class Entry>
Entry* FindEntry(const ObjectList<Entry>& entries, const std::string& code, int id)
{
    for (const auto& entry : entries) {
        if ((!code.empty() && entry->GetCode() == code) || (id != 0 && entry->GetId() == id))
            return entry.get();
    }
    return nullptr;
}

}  // namespace

void CContractProd::AddSize(int id, const std::string& code)
{
    m_sizes.push_back(std::make_unique<CContractProdSize>(static_cast<double>(id), code));
}

void CContractProd::AddFinishingMethod(int id, const std::string& code)
{
    m_finishingMethods.push_back(std::make_unique<CContractProdFm>(id, code));
}

void CContractProd::SetSizes(ObjectList<CContractProdSize> sizes)
{
    DeleteAllListItems(m_sizes);
    m_sizes = std::move(sizes);
    std::erase(m_sizes, nullptr);
}

void CContractProd::SetFinishingMethods(ObjectList<CContractProdFm> methods)
{
    DeleteAllListItems(m_finishingMethods);
    m_finishingMethods = std::move(methods);
    std::erase(m_finishingMethods, nullptr);
}

CContractProdSize* CContractProd::FindSize(const std::string& code, int id) const
{
    return FindEntry(m_sizes, code, id);
}

CContractProdFm* CContractProd::FindFinishingMethod(const std::string& code, int id) const
{
    return FindEntry(m_finishingMethods, code, id);
}

std::string CContractProd::ToXml() const
{
    std::string xml = "\r\n\t<P" + Attribute("PI", FormatDecimal(m_id, 0)) + Attribute("PC", EscapeForFile(m_code)) +
                      Attribute("PD", EscapeForFile(m_description)) + Attribute("T", FormatDecimal(m_type, 0)) +
                      Attribute("PR", FormatPrice(m_price)) + ">";
    // Both lists are written even when empty, as an S and an F element without children.
    xml += "\r\n\t\t\t<S>";
    for (const auto& size : m_sizes) {
        xml += "\r\n\t\t\t<SZ SI=\"" + FormatDecimal(size->GetId(), 0) + "\" SC=\"" + EscapeForFile(size->GetCode()) +
               "\" />";
    }
    xml += "\r\n\t\t\t</S>\r\n\t\t\t<F>";
    for (const auto& method : m_finishingMethods) {
        xml += "\r\n\t\t\t\t<FM FI=\"" + FormatDecimal(method->GetId(), 0) + "\"  FC=\"" +
               EscapeForFile(method->GetCode()) + "\"/>";
    }
    return xml + "\r\n\t\t\t</F>\r\n\t\t</P>";
}
