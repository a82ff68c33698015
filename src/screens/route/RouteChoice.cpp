#include "screens/route/RouteChoice.h"

#include "app/SettlementCount.h"
#include "app/TMateDoc.h"
#include "route/RouteFormat.h"

namespace route_choice {

CRouteHeader* ChosenRouteEntry(CTMateDoc& doc)
{
    if (doc.m_routes.IsEmpty())
        return nullptr;
    if (doc.m_nCurrentRoute < 0)
        doc.m_nCurrentRoute = 0;
    CRouteHeader* entry = doc.m_routes.GetAt(doc.m_nCurrentRoute);
    return entry ? entry : doc.m_routes.GetAt(0);
}

std::string RouteIdText(const CRouteHeader& entry)
{
    return WholeText(entry.GetRouteID());
}

void MakeCurrentRoute(CTMateDoc& doc, const CRouteHeader& entry)
{
    doc.m_currentRoute.SetFolder(doc.GetStorageLocation());
    doc.m_currentRoute.SelectRoute(entry.GetRouteID());
    doc.m_currentRoute.CopyHeader(entry);
    // A settlement cut off by a crash is finished before anything reads
    // the stops' counts.
    CSettlementCount::Recover(doc);
}

void LoadSafetyChecks(CTMateDoc& doc, const CRouteHeader& entry)
{
    doc.m_safetyChecks.SetRoot(doc.GetStorageLocation());
    doc.m_safetyChecks.Load(RouteIdText(entry));
    doc.m_bSafetyDone = doc.m_safetyChecks.AllChecked() && !doc.m_safetyChecks.HasUnsavedAnswers();
}

}  // namespace route_choice
