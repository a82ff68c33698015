#include "transactions/DeliveryTransaction.h"

#include "data/RecordFields.h"

#include <utility>

CDeliveryTransaction::CDeliveryTransaction(std::string li, std::string dn, std::string fr, std::string dq,
                                           std::string pq)
    : m_li(std::move(li)), m_dn(std::move(dn)), m_fr(std::move(fr)), m_dq(std::move(dq)), m_pq(std::move(pq))
{
}

std::string CDeliveryTransaction::ToXml() const
{
    // Two blanks before LI and one before "/>", as the server has always got it.
    return "<Transaction  LI=\"" + EscapeForFile(m_li) + "\" DN=\"" + EscapeForFile(m_dn) + "\" Fr=\"" +
           EscapeForFile(m_fr) + "\" DQ=\"" + EscapeForFile(m_dq) + "\" PQ=\"" + EscapeForFile(m_pq) + "\" />";
}
