/*
 * Puts a header back to the values its members start with.
 */
#include "transactions/InvoiceHeader.h"

void CInvoiceHeader::ResetHeader()
{
    m_number = -1;
    m_dat.clear();
    m_type = 0;
    m_cod = '\0';
    m_pam = 0;
    m_sta.clear();
    m_und.clear();
    m_chk.clear();
}
