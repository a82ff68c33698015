/*
 * Passes each invoice operation straight to the main frame and hands any result back unchanged, so
 * the settlement and order rules stay in the frame and none are repeated here.
 */
#include "app/providers/AppInvoiceProvider.h"

#include "app/frame/MainFrame.h"

int CAppInvoiceProvider::SaveSettlement()
{
    return m_frame.SaveSettlement();
}

bool CAppInvoiceProvider::AreAllInvoicesSettled()
{
    return m_frame.AreAllInvoicesSettled();
}

bool CAppInvoiceProvider::SaveLineAdjustment()
{
    return m_frame.SaveLineAdjustment();
}

void CAppInvoiceProvider::EnterOrder()
{
    m_frame.EnterOrder();
}

int CAppInvoiceProvider::CurrentStopInvoiceCount()
{
    return m_frame.CurrentStopInvoiceCount();
}

bool CAppInvoiceProvider::IsCurrentInvoiceOpen()
{
    return m_frame.IsCurrentInvoiceOpen();
}
