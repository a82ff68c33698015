/*
 * Writes one garment to replace as XML, escaping the ID, reason and reference here because the
 * record holds them unescaped.
 */
#include "transactions/GarmentReplace.h"

#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"

std::string CGarmentReplace::ToXml() const
{
    return "<Garment><ID>" + XmlEscape(m_id) + "</ID><WearerNumber>" + FormatDecimal(m_wearerNumber, 0) +
           "</WearerNumber><Reason>" + XmlEscape(m_reason) + "</Reason><Ref>" + XmlEscape(m_ref) +
           "</Ref></Garment>";
}
