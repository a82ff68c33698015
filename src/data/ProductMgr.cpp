#include "data/ProductMgr.h"

#include "data/RecordFields.h"

#include <array>
#include <string_view>

const ListFileRule CProductMgr::kFile{"Products", false, KeyInName::WhenNotEmpty, LoadSkip::SameKeyWhileNotEmpty};

namespace {

// Attribute names are a few characters: compared here, not through a call.
bool SameText(const char* a, const char* b)
{
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// The values of the named attributes in one pass over the element's
// attributes; the first attribute of a name counts, as a lookup by name
// finds it, and a missing one gives "".
template <std::size_t N>
std::array<std::string_view, N> AttributeValues(pugi::xml_node node, const std::array<const char*, N>& names)
{
    std::array<std::string_view, N> values{};
    std::array<bool, N> found{};
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        for (std::size_t i = 0; i < N; ++i) {
            if (!found[i] && SameText(name, names[i])) {
                values[i] = attribute.value();
                found[i] = true;
                break;
            }
        }
    }
    return values;
}

std::unique_ptr<CProduct> ReadProduct(const CXmlElement& element)
{
    auto product = std::make_unique<CProduct>();
    const auto [id, code, description] = AttributeValues<3>(element.Node(), {"PID", "C", "D"});
    product->SetId(TextDouble(id));
    product->SetCode(TextUnescaped(code));
    product->SetDescription(TextUnescaped(description));
    const pugi::xml_node sizes = element.Node().child("Ss");
    // Every child node is a position, as in every list walk: one that is
    // not an element gives a size of id 0 and no code.
    int count = 0;
    for (pugi::xml_node size = sizes.first_child(); size; size = size.next_sibling())
        ++count;
    product->ReserveSizes(count);
    for (pugi::xml_node size = sizes.first_child(); size; size = size.next_sibling()) {
        if (size.type() != pugi::node_element) {
            product->AddSize(TextDouble({}), std::string());
            continue;
        }
        const auto [sizeId, sizeCode] = AttributeValues<2>(size, {"I", "C"});
        product->AddSize(TextDouble(sizeId), TextUnescaped(sizeCode));
    }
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
