/*
 * Turns the document's current route index into a route-list entry and makes that entry the
 * document's current route. ChosenRouteEntry finds the entry, MakeCurrentRoute loads it and
 * LoadSafetyChecks fills the check list for it. The last two write into the shared document, so a
 * later call replaces what an earlier one loaded.
 */
#include "screens/route/RouteChoice.h"

#include "app/document/DocRouteDay.h"
#include "app/document/TMateDoc.h"
#include "route/RouteFormat.h"
#include "transactions/RouteStartEnd.h"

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
    RouteDay day = DocRouteDay(doc);
    day.entry = nullptr;
    // The caller's entry need not be the listed object, so the list's own one is found by route
    // id; with duplicate ids the last match counts.
    for (const auto& listed : doc.m_routes) {
        if (listed->GetRouteID() == entry.GetRouteID())
            day.entry = listed.get();
    }
    if (!day.entry) {
        doc.m_currentRoute.SetFolder(doc.GetStorageLocation());
        doc.m_currentRoute.SelectRoute(entry.GetRouteID());
        doc.m_currentRoute.CopyHeader(entry);
        return;
    }
    // Steps cut off by a crash are finished before anything reads the
    // route's state, so none is done twice.
    OpenRouteDay(day);
}

void LoadSafetyChecks(CTMateDoc& doc, const CRouteHeader& entry)
{
    doc.m_safetyChecks.SetRoot(doc.GetStorageLocation());
    doc.m_safetyChecks.Load(RouteIdText(entry));
    doc.m_bSafetyDone = doc.m_safetyChecks.AllChecked() && !doc.m_safetyChecks.HasUnsavedAnswers();
}

}  // namespace route_choice
