/*
 * Writes one garment flag as XML, escaping the ID and the remark here because the record holds
 * them unescaped.
 */
#include "transactions/GarmentFlag.h"

#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"

std::string CGarmentFlag::ToXml() const
{
    return "<Garment><ID>" + XmlEscape(m_id) + "</ID><WearerNumber>" + FormatDecimal(m_wearerNumber, 0) +
           "</WearerNumber><FlagID>" + FormatDecimal(m_flagId, 0) + "</FlagID><Remark>" + XmlEscape(m_remark) +
           "</Remark></Garment>";
}
