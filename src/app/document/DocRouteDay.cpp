#include "app/document/DocRouteDay.h"

#include "app/document/TMateDoc.h"
#include "sync/SyncRunLock.h"
#include "sync/UploadFiling.h"

namespace {

// Under the run lock, as an upload files them. An upload that holds the
// lock now filed them itself before it sent anything.
FileResult FileSentExports(CTMateDoc& doc)
{
    const auto lock = SyncRunLock::TryLock();
    if (!lock.owns_lock())
        return FileResult::Success();
    return CUploadFiling(doc.GetStorageLocation(), &doc.m_acknowledgedUpload).FileLeftovers();
}

}  // namespace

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
                    doc.m_bSyncDue,
                    [&doc] { return FileSentExports(doc); }};
}
