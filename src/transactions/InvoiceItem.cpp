/*
 * Turns an IIS_ROW element into a row and a row back into text. FromXml fills a new row through
 * ReadTexts and ReadNumbers, and ToXml appends the attributes in three groups. The two directions
 * meet only in the attribute names, so a new field has to be added to both or it is lost when the
 * file is written and read again. Numbers are written with fixed decimals, so finer digits do not
 * survive that round trip.
 */
#include "transactions/InvoiceItem.h"

#include "data/RecordFields.h"
#include "foundation/XmlFile.h"
#include "route/RouteFormat.h"
#include "transactions/ChargeType.h"
#include "transactions/InvoiceFormat.h"

#include <cstdint>

namespace {

// Keeps the low 16 bits: 65537 would become 1. The 0 is the fallback value.
std::int16_t Attr16(const CXmlElement& element, const char* name)
{
    return static_cast<std::int16_t>(GetXmlAttributeInt(element, name, 0));
}

}  // namespace

std::unique_ptr<CInvoiceItem> CInvoiceItem::FromXml(const CXmlElement& element, bool readFutureInv)
{
    auto row = std::make_unique<CInvoiceItem>();
    row->ReadTexts(element);
    row->ReadNumbers(element);
    // When not asked for, FutureInv stays empty in the row, and ToXml still writes the attribute,
    // then without the value the element had.
    if (readFutureInv)
        row->m_futureInv = AttrText(element, "FutureInv");
    return row;
}

// Texts the server escapes once more than XML needs are unescaped again.
void CInvoiceItem::ReadTexts(const CXmlElement& element)
{
    // ID, WN, ARC and PQ are taken without the second unescaping, and E and SM are single
    // characters read as flags. On writing, all the texts are escaped the same way, once, so the
    // choice of reader here decides what the row holds.
    m_id = AttrText(element, "ID");
    m_tds = AttrUnescaped(element, "TDS");
    m_c = AttrUnescaped(element, "C");
    m_dsc = AttrUnescaped(element, "DSC");
    m_sc = AttrUnescaped(element, "SC");
    m_fm = AttrUnescaped(element, "FM");
    m_wn = AttrText(element, "WN");
    m_wm = AttrUnescaped(element, "WM");
    m_wl = AttrUnescaped(element, "WL");
    m_fc = AttrUnescaped(element, "FC");
    m_arc = AttrText(element, "ARC");
    m_e = AttrFlag(element, "E");
    m_sm = AttrFlag(element, "SM");
    m_s1 = AttrUnescaped(element, "S1");
    m_s2 = AttrUnescaped(element, "S2");
    m_s3 = AttrUnescaped(element, "S3");
    m_s4 = AttrUnescaped(element, "S4");
    m_s5 = AttrUnescaped(element, "S5");
    m_orc = AttrUnescaped(element, "ORC");
    m_pq = AttrText(element, "PQ");
}

void CInvoiceItem::ReadNumbers(const CXmlElement& element)
{
    // N is written "%d": a number of 2^31 or more comes back as the same bits.
    m_n = static_cast<std::uint32_t>(GetXmlAttributeInt(element, "N", 0));
    m_t = Attr16(element, "T");
    m_tt = Attr16(element, "TT");
    m_bm = Attr16(element, "BM");
    m_src = Attr16(element, "SRC");
    m_srp = AttrDouble(element, "SRP");
    m_dq = AttrDouble(element, "DQ");
    m_iq = AttrDouble(element, "IQ");
    m_pbq = AttrDouble(element, "PBQ");
    m_pa = AttrDouble(element, "PA");
    m_aq = AttrDouble(element, "AQ");
    m_adq = AttrDouble(element, "ADQ");
    m_aa = AttrDouble(element, "AA");
    m_pr = AttrDouble(element, "PR");
    m_pc = AttrDouble(element, "PC");
    m_oa = AttrDouble(element, "OA");
    m_mina = AttrDouble(element, "MINA");
    m_maxa = AttrDouble(element, "MAXA");
    m_oq = AttrDouble(element, "OQ");
    m_mq = AttrDouble(element, "MQ");
    m_mf = GetXmlAttributeInt(element, "MF", 0);
    m_mp = AttrDouble(element, "MP");
    m_ser = GetXmlAttributeInt(element, "SER", 0);
    m_qtp = GetXmlAttributeInt(element, "QTP", 0);
}

std::string CInvoiceItem::ToXml() const
{
    // No space at the end, because AppendInvoiceAttr puts one before each attribute.
    std::string out = "<IIS_ROW";
    AppendDescription(out);
    AppendAmounts(out);
    AppendEntries(out);
    out += " />";
    return out;
}

void CInvoiceItem::AppendDescription(std::string& out) const
{
    AppendInvoiceText(out, "ID", m_id);
    // Written signed to match the reading in ReadNumbers: 4294967295 goes out as -1 and comes back
    // as 4294967295.
    AppendInvoiceAttr(out, "N", IntText(static_cast<std::int32_t>(m_n)));
    AppendInvoiceAttr(out, "T", IntText(m_t));
    AppendInvoiceText(out, "TDS", m_tds);
    AppendInvoiceText(out, "C", m_c);
    AppendInvoiceText(out, "DSC", m_dsc);
    AppendInvoiceText(out, "SC", m_sc);
    AppendInvoiceText(out, "FM", m_fm);
    AppendInvoiceText(out, "WN", m_wn);
    AppendInvoiceText(out, "WM", m_wm);
    AppendInvoiceText(out, "WL", m_wl);
    AppendInvoiceAttr(out, "TT", IntText(m_tt));
    AppendInvoiceAttr(out, "BM", IntText(m_bm));
    AppendInvoiceAttr(out, "SRC", IntText(m_src));
    AppendInvoiceAttr(out, "SRP", InvoiceFixed(m_srp, 2));
    AppendInvoiceText(out, "FC", m_fc);
}

void CInvoiceItem::AppendAmounts(std::string& out) const
{
    // Quantities are written without decimals, so 2.6 would be stored as 3, while amounts keep
    // two.
    AppendInvoiceAttr(out, "DQ", InvoiceFixed(m_dq, 0));
    AppendInvoiceAttr(out, "IQ", InvoiceFixed(m_iq, 0));
    AppendInvoiceAttr(out, "PBQ", InvoiceFixed(m_pbq, 0));
    AppendInvoiceAttr(out, "PA", InvoiceFixed(m_pa, 2));
    AppendInvoiceAttr(out, "AQ", InvoiceFixed(m_aq, 0));
    AppendInvoiceAttr(out, "ADQ", InvoiceFixed(m_adq, 0));
    AppendInvoiceAttr(out, "AA", InvoiceFixed(m_aa, 2));
    // The price needs more than cents: 0.285 is written as 0.2850, where two decimals would change
    // every line amount computed from it after reading. The percentage keeps six for the same
    // reason.
    AppendInvoiceAttr(out, "PR", InvoiceFixed(m_pr, 4));
    AppendInvoiceAttr(out, "PC", InvoiceFixed(m_pc, 6));
    AppendInvoiceAttr(out, "OA", InvoiceFixed(m_oa, 2));
    AppendInvoiceText(out, "ARC", m_arc);
    AppendInvoiceAttr(out, "E", FlagValue(m_e));
    AppendInvoiceAttr(out, "SM", FlagValue(m_sm));
    AppendInvoiceAttr(out, "MINA", InvoiceFixed(m_mina, 2));
    AppendInvoiceAttr(out, "MAXA", InvoiceFixed(m_maxa, 2));
}

void CInvoiceItem::AppendEntries(std::string& out) const
{
    AppendInvoiceText(out, "S1", m_s1);
    AppendInvoiceText(out, "S2", m_s2);
    AppendInvoiceText(out, "S3", m_s3);
    AppendInvoiceText(out, "S4", m_s4);
    AppendInvoiceText(out, "S5", m_s5);
    AppendInvoiceText(out, "ORC", m_orc);
    AppendInvoiceAttr(out, "OQ", InvoiceFixed(m_oq, 0));
    AppendInvoiceAttr(out, "MQ", InvoiceFixed(m_mq, 2));
    AppendInvoiceAttr(out, "MF", IntText(m_mf));
    AppendInvoiceAttr(out, "MP", InvoiceFixed(m_mp, 2));
    AppendInvoiceAttr(out, "SER", IntText(m_ser));
    AppendInvoiceAttr(out, "QTP", IntText(m_qtp));
    // Wearer numbers and quantities, escaped like every other text so that
    // a reserved character cannot break the file.
    AppendInvoiceText(out, "PQ", m_pq);
    AppendInvoiceText(out, "FutureInv", m_futureInv);
}

std::string CInvoiceItem::GetChargeTypeName() const
{
    return charge_type::ChargeTypeName(m_t);
}

// Counts from 1, so a caller with an index from 0 adds one, as RecalcSurcharges does. The empty
// text for an unused position ends the loop there; a sixth code would need a case here and a
// larger kSurchargeCodes.
std::string CInvoiceItem::GetSurchargeCode(int position) const
{
    switch (position) {
    case 1: return m_s1;
    case 2: return m_s2;
    case 3: return m_s3;
    case 4: return m_s4;
    case 5: return m_s5;
    default: return {};
    }
}
