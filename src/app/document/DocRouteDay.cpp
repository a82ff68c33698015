#include "app/document/DocRouteDay.h"

#include "app/document/TMateDoc.h"

RouteDay DocRouteDay(CTMateDoc& doc)
{
    return RouteDay{doc.GetStorageLocation(),
                    doc.m_config,
                    doc.m_currentRoute,
                    doc.m_routes.GetAt(doc.m_nCurrentRoute),
                    doc.m_stopTrans,
                    doc.m_routeTrans,
                    doc.m_invoices,
                    doc.m_nPrevStop,
                    doc.m_bSyncDue};
}
