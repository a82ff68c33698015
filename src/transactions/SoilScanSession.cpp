/*
 * Collects scanned garment codes in a private copy and hands the whole set to the stop's record.
 * Begin must run first, since it sets the key and stop that both Accept and DeleteScans save
 * under. AddScan touches only the copy.
 */
#include "transactions/SoilScanSession.h"

#include "foundation/IdCodeCheck.h"
#include "foundation/TextConvert.h"
#include "route/CurrentRoute.h"
#include "transactions/SoilRecordCommit.h"
#include "transactions/SoilWorkStatus.h"
#include "transactions/StopTransactionMgr.h"

#include <algorithm>

void CSoilScanSession::Begin(CStopTransactionMgr& list, const std::string& key, const std::string& stopId)
{
    m_key = key;
    m_stopId = stopId;
    list.Load(key, StringToDouble(stopId));
    m_scans = StoredSoilScans(list, key, stopId);
}

CSoilScanSession::Scan CSoilScanSession::AddScan(const std::string& idCode, int maxLength)
{
    // Characters that the entry check refused are recorded all the same:
    // the scan counts what lies in the bag, and the screen keeps Accept
    // grayed until a valid code follows.
    if (idCode.empty() || CheckIdCode(idCode, maxLength) == IdCodeCheck::TooLong)
        return Scan::Refused;
    // The comparison is exact: after "A12", a second "A12" is a duplicate but "a12" is recorded.
    // Stored scans from an earlier visit count too, as Begin loaded them.
    const bool known = std::any_of(m_scans.begin(), m_scans.end(),
                                   [&](const auto& scan) { return scan->GetIDCode() == idCode; });
    if (known)
        return Scan::Duplicate;
    m_scans.push_back(std::make_unique<CSoilScanItem>(idCode, ScanTimeText()));
    return Scan::Recorded;
}

FileResult CSoilScanSession::Accept(CStopTransactionMgr& list, CCurrentRoute& route, CStop& stop) const
{
    const FileResult saved = CommitSoilScans(list, m_key, m_stopId, m_scans);
    // With no scans the file is still saved, but the stop keeps its status, since no work was
    // recorded.
    if (!saved || m_scans.empty())
        return saved;
    return MarkStopWorked(route, stop);
}

FileResult CSoilScanSession::DeleteScans(CStopTransactionMgr& list)
{
    // The empty list makes the commit drop the record. The session's own scans go only after the
    // save, so that on failure they still agree with the list.
    const FileResult saved = CommitSoilScans(list, m_key, m_stopId, {});
    if (saved)
        m_scans.clear();
    return saved;
}
