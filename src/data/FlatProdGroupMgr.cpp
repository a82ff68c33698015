/*
 * Builds the flat-goods catalogue as a tree: Load hands ReadGroup to the shared record load,
 * ReadGroup calls ReadProduct for each product, and ReadProduct collects the prices. The values
 * come from child elements, not from attributes. Lookups then walk the finished tree, and the
 * search for a product code is left to each group.
 */
#include "data/FlatProdGroupMgr.h"

#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"

const ListFileRule CFlatProdGroupMgr::kFile{"Flatgoodproducts", false, KeyInName::Never, LoadSkip::Never};

namespace {

std::unique_ptr<CFlatProduct> ReadProduct(const CXmlElement& element)
{
    auto product =
        std::make_unique<CFlatProduct>(ChildTextUnescaped(element, "pcode"), ChildTextUnescaped(element, "pdesc"));
    ForEachChild(FindChildElement(element, "prices"), [&](const CXmlElement& price) {
        // The price text is converted from at most its first 31 characters.
        product->AddPrice(ChildTextUnescaped(price, "fcode"), StringToDouble(GetXmlChildText(price, "price")));
    });
    return product;
}

std::unique_ptr<CProdGroup> ReadGroup(const CXmlElement& element)
{
    auto group = std::make_unique<CProdGroup>(ChildTextUnescaped(element, "pgdesc"));
    ForEachChild(FindChildElement(element, "products"),
                 [&](const CXmlElement& product) { group->AddProduct(ReadProduct(product)); });
    return group;
}

}  // namespace

int CFlatProdGroupMgr::Load()
{
    return LoadRecords(kFile, 0, "", ReadGroup);
}

CProdGroup* CFlatProdGroupMgr::FindByDescription(const std::string& description) const
{
    return FindFirst([&](const CProdGroup& group) { return group.GetDescription() == description; });
}

std::string CFlatProdGroupMgr::GetProductDescriptionByCode(const std::string& code) const
{
    for (const auto& group : *this) {
        // A group answers "" both when it lacks the code and when its matching product has no
        // description, so an empty answer only moves the search on to the next group.
        std::string description = group->GetProductDescriptionByCode(code);
        if (!description.empty())
            return description;
    }
    return {};
}
