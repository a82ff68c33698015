/*
 * Writes one change as an XML element with a child for each stored value, numbers first and then
 * the escaped texts.
 */
#include "transactions/ContractTransactionDetail.h"

#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"

namespace {

// Puts the value in as it stands: a caller with free text must escape it first, or a markup
// character would break the file.
std::string Element(const char* name, const std::string& value)
{
    return std::string("\r\n\t\t\t<") + name + ">" + value + "</" + name + ">";
}

std::string Whole(int value)
{
    return FormatDecimal(value, 0);
}

}  // namespace

std::string CContractTransactionDetail::ToXml() const
{
    return "\r\n\t\t<TD>" + Element("TT", Whole(m_tt)) + Element("DSI", Whole(m_dsi)) + Element("BM", Whole(m_bm)) +
           Element("FQ", Whole(m_fq)) + Element("CQ", Whole(m_cq)) + Element("MP", Whole(m_mp)) +
           Element("PR", FormatDecimal(m_pr, 6)) + Element("DA", XmlEscape(m_da)) + Element("QD", XmlEscape(m_qd)) +
           Element("SD", XmlEscape(m_sd)) + Element("ED", XmlEscape(m_ed)) + Element("SR", XmlEscape(m_sr)) +
           "\r\n\t\t</TD>";
}
