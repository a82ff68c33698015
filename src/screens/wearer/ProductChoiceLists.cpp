/*
 * Points four of the document's lists at its storage folder and loads them for the current route,
 * two also by the current stop's customer; without a current stop it leaves them as they were.
 */
#include "screens/wearer/ProductChoiceLists.h"

#include "app/document/TMateDoc.h"
#include "route/Stop.h"

void LoadProductChoiceLists(CTMateDoc& doc)
{
    const CStop* stop = doc.GetCurrentStop();
    if (!stop)
        return;
    const std::string root = doc.GetStorageLocation();
    const std::string route = doc.m_currentRoute.GetRouteIDText();
    doc.m_prodPerCust.SetFolder(root);
    doc.m_prodPerCust.Load(stop->GetCustomerID(), route);
    doc.m_emblems.SetFolder(root);
    doc.m_emblems.Load(stop->GetCustomerID(), route);
    doc.m_finishingMethods.SetFolder(root);
    doc.m_finishingMethods.Load(route);
    doc.m_products.SetFolder(root);
    doc.m_products.Load(route);
}
