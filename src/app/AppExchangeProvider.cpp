/*
 * Forwards the route data, data exchange and export calls to the main frame, supplying the held
 * document.
 */
#include "app/AppExchangeProvider.h"

#include "app/MainFrame.h"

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
