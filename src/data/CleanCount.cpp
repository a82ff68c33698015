/*
 * Writes one clean-count line as its element, escaping the texts and printing the billed quantity
 * as a plain number.
 */
#include "data/CleanCount.h"

#include "data/RecordFields.h"

std::string CCleanCount::ToXml() const
{
    return "\r\n\t<prod>\r\n\t<Code>" + EscapeForFile(m_code) + "</Code>\r\n\t<Desc>" + EscapeForFile(m_description) +
           "</Desc>\r\n\t<BillQty>" + std::to_string(m_billQty) + "</BillQty>\r\n\t<DelQty>" +
           EscapeForFile(m_delQty) + "</DelQty>\r\n\t</prod>";
}
