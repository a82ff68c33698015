#include "data/ProductMgr.h"

const ListFileRule CProductMgr::kFile{"Products", false, KeyInName::WhenNotEmpty, LoadSkip::SameKeyWhileNotEmpty};

namespace {

std::unique_ptr<CProduct> ReadProduct(const CXmlElement& element)
{
    auto product = std::make_unique<CProduct>();
    product->SetId(AttrDouble(element, "PID"));
    product->SetCode(AttrUnescaped(element, "C"));
    product->SetDescription(AttrUnescaped(element, "D"));
    const CXmlElement sizes = FindChildElement(element, "Ss");
    product->ReserveSizes(sizes.GetChildCount());
    ForEachChild(sizes, [&](const CXmlElement& size) {
        product->AddSize(AttrDouble(size, "I"), AttrUnescaped(size, "C"));
    });
    return product;
}

}  // namespace

int CProductMgr::Load(const std::string& key)
{
    return LoadRecords(kFile, 0, key, ReadProduct, CProduct::DescriptionKey);
}

CProduct* CProductMgr::FindById(double id) const
{
    return FindFirst([&](const CProduct& product) { return product.GetId() == id; });
}

CProduct* CProductMgr::FindByCode(const std::string& code) const
{
    return FindFirst([&](const CProduct& product) { return product.GetCode() == code; });
}

std::string CProductMgr::ToXml() const
{
    std::string xml = "<Products>";
    for (const auto& product : *this)
        xml += product->ToXml();
    return xml + "\r\n</Products>";
}
