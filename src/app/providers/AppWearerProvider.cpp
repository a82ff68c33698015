/*
 * Relays the wearer operations to the main frame one for one, returning its answers unchanged and
 * adding no checks.
 */
#include "app/providers/AppWearerProvider.h"

#include "app/frame/MainFrame.h"

bool CAppWearerProvider::CommitPendingInventory()
{
    return m_frame.CommitPendingInventory();
}

int CAppWearerProvider::AskAddAnotherProduct()
{
    return m_frame.AskAddAnotherProduct();
}

void CAppWearerProvider::ResetWearerSelection()
{
    m_frame.ResetWearerSelection();
}

void CAppWearerProvider::ConfirmDeleteFlatGood()
{
    m_frame.ConfirmDeleteFlatGood();
}
