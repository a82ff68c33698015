#include "data/ProductMgr.h"

#include "data/RecordFields.h"
#include "foundation/XmlScanner.h"

#include <array>
#include <iterator>
#include <string_view>
#include <vector>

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

// A product and a size from their attribute values as the parser gives them;
// both ways of reading the file end here.
std::unique_ptr<CProduct> NewProduct(std::string_view id, std::string_view code, std::string_view description)
{
    auto product = std::make_unique<CProduct>();
    product->SetId(TextDouble(id));
    product->SetCode(TextUnescaped(code));
    product->SetDescription(TextUnescaped(description));
    return product;
}

ProductSize NewSize(std::string_view id, std::string_view code)
{
    return {TextDouble(id), TextUnescaped(code)};
}

// The sizes, gathered in a buffer kept between products, as an array of
// exactly their number: one allocation per product and no second walk to
// count them first.
void MoveSizes(CProduct& product, std::vector<ProductSize>& sizes)
{
    product.SetSizes(
        std::vector<ProductSize>(std::make_move_iterator(sizes.begin()), std::make_move_iterator(sizes.end())));
    sizes.clear();
}

std::unique_ptr<CProduct> ReadProduct(const CXmlElement& element)
{
    const auto [id, code, description] = AttributeValues<3>(element.Node(), {"PID", "C", "D"});
    auto product = NewProduct(id, code, description);
    thread_local std::vector<ProductSize> sizes;
    sizes.clear();
    // Every child node is a position, as in every list walk: one that is
    // not an element gives a size of id 0 and no code.
    for (pugi::xml_node size = element.Node().child("Ss").first_child(); size; size = size.next_sibling()) {
        if (size.type() != pugi::node_element) {
            sizes.push_back(NewSize({}, {}));
            continue;
        }
        const auto [sizeId, sizeCode] = AttributeValues<2>(size, {"I", "C"});
        sizes.push_back(NewSize(sizeId, sizeCode));
    }
    MoveSizes(*product, sizes);
    return product;
}

// Room for the values whose entities are resolved, one per attribute read
// together.
struct ScannedValues {
    std::string buffers[3];

    template <std::size_t N>
    std::array<std::string_view, N> Of(const CXmlScanner::Tag& tag, const std::array<std::string_view, N>& names)
    {
        std::array<std::string_view, N> values{};
        for (std::size_t i = 0; i < N; ++i)
            values[i] = CXmlScanner::Resolve(tag.Find(names[i]), buffers[i]);
        return values;
    }
};

// The sizes inside a product's tag: an optional <Ss> with one element per
// size, and nothing else.
bool ScanSizes(CXmlScanner& scanner, CXmlScanner::Tag& tag, std::vector<ProductSize>& sizes, ScannedValues& values)
{
    if (scanner.AtEndTag())
        return true;
    if (!scanner.StartTag(tag) || tag.name != "Ss")
        return false;
    if (tag.empty)
        return true;
    while (!scanner.AtEndTag()) {
        if (!scanner.StartTag(tag) || (!tag.empty && !scanner.EndTag(tag.name)))
            return false;
        const auto [id, code] = values.Of<2>(tag, {"I", "C"});
        sizes.push_back(NewSize(id, code));
    }
    return scanner.EndTag("Ss");
}

// The file of a few tags read as the parsed tree would be read, without
// building the tree, which is several times the size of the list.
bool ScanProducts(const std::string& text, ObjectList<CProduct>& products)
{
    CXmlScanner scanner(text);
    CXmlScanner::Tag root;
    if (!scanner.Prolog() || !scanner.StartTag(root))
        return false;
    std::vector<ProductSize> sizes;
    ScannedValues values;
    // Tags are large: each is made once and read into again.
    CXmlScanner::Tag tag;
    CXmlScanner::Tag sizeTag;
    while (!root.empty && !scanner.AtEndTag()) {
        if (!scanner.StartTag(tag))
            return false;
        const auto [id, code, description] = values.Of<3>(tag, {"PID", "C", "D"});
        auto product = NewProduct(id, code, description);
        if (!tag.empty) {
            const std::string_view name = tag.name;
            if (!ScanSizes(scanner, sizeTag, sizes, values) || !scanner.EndTag(name))
                return false;
            MoveSizes(*product, sizes);
        }
        products.push_back(std::move(product));
    }
    return (root.empty || scanner.EndTag(root.name)) && scanner.AtEnd();
}

}  // namespace

int CProductMgr::Load(const std::string& key)
{
    return LoadRecords(kFile, 0, key, ScanProducts, ReadProduct, CProduct::DescriptionKey);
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
