#include "data/SoilTicketRow.h"

#include "data/RecordFields.h"
#include "foundation/XmlFile.h"

namespace {

std::string Text(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + EscapeForFile(value) + "\"";
}

std::string Number(const char* name, int value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

}  // namespace

std::string CSoilTicketRow::ToXml() const
{
    return "<STL_ROW " + Text("ID", m_id) + Text("N", m_n) + Text("C", m_product) + Text("DSC", m_description) +
           Text("SC", m_size) + Text("FM", m_fm) + Number("DQ", m_delivered) + Number("INV", m_inventory) +
           Number("CKP", m_soil) + Number("CA", m_abuse) + Number("CL", m_loss) + Number("BM", m_code) + " />";
}

std::unique_ptr<CSoilTicketRow> CSoilTicketRow::FromXml(const CXmlElement& element)
{
    auto row = std::make_unique<CSoilTicketRow>();
    row->m_id = AttrText(element, "ID");
    row->m_n = AttrText(element, "N");
    // The parser unescapes once, as the writer escaped once: a second pass
    // would turn a text's own "&amp;" into "&" at every save.
    row->m_product = AttrText(element, "C");
    row->m_description = AttrText(element, "DSC");
    row->m_size = AttrText(element, "SC");
    row->m_fm = AttrText(element, "FM");
    row->m_delivered = GetXmlAttributeInt(element, "DQ", 0);
    row->m_inventory = GetXmlAttributeInt(element, "INV", 0);
    row->m_soil = GetXmlAttributeInt(element, "CKP", 0);
    row->m_abuse = GetXmlAttributeInt(element, "CA", 0);
    row->m_loss = GetXmlAttributeInt(element, "CL", 0);
    row->m_code = GetXmlAttributeInt(element, "BM", 0);
    return row;
}
