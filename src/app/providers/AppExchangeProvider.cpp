/*
 * Forwards the exchange calls to the main frame, handing it the document where the frame's method
 * needs one.
 */
#include "app/providers/AppExchangeProvider.h"

#include "app/frame/MainFrame.h"

void CAppExchangeProvider::ReinitRouteData()
{
    m_frame.ReinitRouteData();
}

bool CAppExchangeProvider::OnDataExchange()
{
    return m_frame.OnDataExchange(&m_doc, true, true, true);
}

void CAppExchangeProvider::ExportIfDue()
{
    m_frame.ExportIfDue(m_doc);
}
