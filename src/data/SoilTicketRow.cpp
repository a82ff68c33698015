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
    // In the order the device writes them: a large stop has thousands of rows.
    return FromValues(AttrViews(element, kAttributes));
}

std::unique_ptr<CSoilTicketRow> CSoilTicketRow::FromValues(const std::array<std::string_view, 12>& values)
{
    auto row = std::make_unique<CSoilTicketRow>();
    // The parser unescapes once, as the writer escaped once: a second pass
    // would turn a text's own "&amp;" into "&" at every save.
    row->m_id = values[0];
    row->m_n = values[1];
    row->m_product = values[2];
    row->m_description = values[3];
    row->m_size = values[4];
    row->m_fm = values[5];
    row->m_delivered = XmlIntOf(values[6], 0);
    row->m_inventory = XmlIntOf(values[7], 0);
    row->m_soil = XmlIntOf(values[8], 0);
    row->m_abuse = XmlIntOf(values[9], 0);
    row->m_loss = XmlIntOf(values[10], 0);
    row->m_code = XmlIntOf(values[11], 0);
    return row;
}
