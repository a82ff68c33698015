/*
 * Holds the seven IDs that identify a pending change together with its details, and writes both as
 * one XML element. The list manager finds a transaction by these IDs and drops it when
 * RemoveDetail reports that its last detail went.
 */
#include "transactions/ContractTransaction.h"

#include "foundation/TextConvert.h"

namespace {

std::string IdElement(const char* name, int value)
{
    return std::string("\r\n\t\t<") + name + ">" + FormatDecimal(value, 0) + "</" + name + ">";
}

}  // namespace

CContractTransactionDetail* CContractTransaction::FindDetail(int tt) const
{
    for (const auto& detail : m_details) {
        if (detail->GetTT() == tt)
            return detail.get();
    }
    return nullptr;
}

int CContractTransaction::RemoveDetail(int tt)
{
    for (std::size_t i = 0; i < m_details.size(); ++i) {
        if (m_details[i]->GetTT() != tt)
            continue;
        // Read before the deletion, which changes the size. From two details of types 2 and 4,
        // removing 2 returns 2, and removing 4 after it returns 1.
        const bool wasOnly = m_details.size() == 1;
        DeleteListItemAt(m_details, i);
        return wasOnly ? 1 : 2;
    }
    return 0;
}

// All seven are plain ints, so the compiler does not notice swapped arguments; the contract line's
// ID comes last.
CContractTransaction& CContractTransaction::SetIDs(int ci, int ri, int si, int pi, int szi, int fi, int pli)
{
    m_ci = ci;
    m_ri = ri;
    m_si = si;
    m_pi = pi;
    m_szi = szi;
    m_fi = fi;
    m_pli = pli;
    return *this;
}

bool CContractTransaction::HasSameIDs(const CContractTransaction& other) const
{
    // The display texts take no part, so a key built from bare IDs matches a record that carries
    // texts.
    return m_ci == other.m_ci && m_ri == other.m_ri && m_si == other.m_si && m_pi == other.m_pi &&
           m_szi == other.m_szi && m_fi == other.m_fi && m_pli == other.m_pli;
}

std::string CContractTransaction::ToXml() const
{
    return "\r\n\t<TR>" + IdElement("CI", m_ci) + IdElement("RI", m_ri) + IdElement("SI", m_si) +
           IdElement("PI", m_pi) + IdElement("SZI", m_szi) + IdElement("FI", m_fi) + IdElement("PLI", m_pli) +
           "\r\n\t<TDL>" + JoinListItemTexts(m_details, &CContractTransactionDetail::ToXml) + "\r\n\t</TDL>" +
           "\r\n\t</TR>";
}
