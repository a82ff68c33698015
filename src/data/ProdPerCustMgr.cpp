/*
 * Loads one customer's products through the shared record loader, which calls ReadProduct per
 * child node and then sorts by id. Lookups and ToXml work on that sorted list.
 */
#include "data/ProdPerCustMgr.h"

const ListFileRule CProdPerCustMgr::kFile{"CustomerProduct_", true, KeyInName::WhenNotEmpty,
                                          LoadSkip::SameKeyWhileNotEmpty};

namespace {

std::unique_ptr<CProdPerCust> ReadProduct(const CXmlElement& element)
{
    auto product = std::make_unique<CProdPerCust>();
    product->SetId(AttrDouble(element, "ID"));
    ForEachChild(FindChildElement(element, "FMS"),
                 [&](const CXmlElement& method) { product->AddFmId(AttrDouble(method, "I")); });
    return product;
}

}  // namespace

int CProdPerCustMgr::Load(double customerNumber, const std::string& key)
{
    return LoadRecords(kFile, customerNumber, key, ReadProduct, CProdPerCust::IdKey, CProdPerCust::IdBefore);
}

CProdPerCust* CProdPerCustMgr::FindById(double id) const
{
    // Among equal ids the first in file order is found; NaN matches nothing.
    return FindFirst([&](const CProdPerCust& product) { return product.GetId() == id; });
}

std::string CProdPerCustMgr::ToXml() const
{
    std::string xml = "<CustProducts>";
    for (const auto& product : *this)
        xml += product->ToXml();
    return xml + "\r\n</CustProducts>";
}
