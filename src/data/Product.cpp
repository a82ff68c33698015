/*
 * Keeps a product's sizes in the order added, finds them by linear search and writes the product
 * as XML. Duplicate ids or codes are accepted, and the earliest one wins a lookup.
 */
#include "data/Product.h"

#include "data/RecordFields.h"
#include "foundation/XmlEscape.h"

#include <utility>

void CProduct::AddSize(double id, std::string code)
{
    m_sizes.push_back({id, std::move(code)});
}

const ProductSize* CProduct::FindSizeById(double id) const
{
    for (const ProductSize& size : m_sizes) {
        if (size.id == id)
            return &size;
    }
    return nullptr;
}

const ProductSize* CProduct::FindSizeByCode(const std::string& code) const
{
    for (const ProductSize& size : m_sizes) {
        // The comparison is exact, so "xl" does not find "XL".
        if (size.code == code)
            return &size;
    }
    return nullptr;
}

std::string CProduct::ToXml() const
{
    // Ids print without decimals, so 12.0 gives 12; they hold no markup characters, so only the
    // texts are escaped.
    std::string xml = "\r\n\t\t<P>\r\n\t\t\t<PID>" + FormatWhole(m_id) + "</PID>\r\n\t\t\t<C>" + XmlEscape(m_code) +
                      "</C>\r\n\t\t\t<D>" + XmlEscape(m_description) + "</D>\r\n\t\t\t<Ss>";
    for (const ProductSize& size : m_sizes) {
        xml += "\r\n\t\t\t\t<S>\r\n\t\t\t\t\t<I>" + FormatWhole(size.id) + "</I>\r\n\t\t\t\t\t<C>" +
               XmlEscape(size.code) + "</C>\r\n\t\t\t\t</S>";
    }
    return xml + "\r\n\t\t\t</Ss>\r\n\t\t</P>";
}
