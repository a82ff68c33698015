/*
 * Builds the XML element of one flat-goods record, escaping both codes; the tag names must stay
 * those that ReadRecord in FlatGoodTransMgr.cpp looks up.
 */
#include "transactions/FlatGoodTrans.h"

#include "data/RecordFields.h"
#include "foundation/TextConvert.h"

std::string CFlatGoodTrans::ToXml(int decimals) const
{
    return "<flatgoodtransaction><Prodcode>" + EscapeForFile(m_prodcode) + "</Prodcode><Freqcode>" +
           EscapeForFile(m_freqcode) + "</Freqcode><Qty>" + FormatWhole(m_qty) + "</Qty><Price>" +
           FormatDecimal(m_price, decimals) + "</Price></flatgoodtransaction>";
}
