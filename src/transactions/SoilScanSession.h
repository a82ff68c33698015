#pragma once
// The soil scan of one visit to a stop. The scans are kept on a copy of the
// stop's kind "13" record; only Accept (or Cancel answered No) puts them into
// the stop transaction list and its file, so leaving by Back records nothing
// and the stop's soil-scan obligation stays due.
#include "foundation/ObjectList.h"
#include "platform/FileResult.h"
#include "transactions/SoilScanItem.h"

#include <string>

class CCurrentRoute;
class CStop;
class CStopTransactionMgr;

class CSoilScanSession {
public:
    enum class Scan {
        Recorded,
        Duplicate,  // the code is scanned already (case-sensitive): not counted
        Refused,    // empty or too long: not recorded (other characters are)
    };

    // Loads the stop's transactions (the list's root is set by the caller)
    // and copies its stored scans; the list is not changed.
    void Begin(CStopTransactionMgr& list, const std::string& key, const std::string& stopId);
    int GetScanCount() const { return static_cast<int>(m_scans.size()); }
    const ObjectList<CSoilScanItem>& GetScans() const { return m_scans; }

    // Records the code with the scan time "HHmmss" of the program's clock.
    Scan AddScan(const std::string& idCode, int maxLength);

    // The scans become the stop's kind "13" record and the stop's file is
    // saved; then an open stop (status 0) becomes 3 and the route's stop
    // file is saved. A failure says which file; a stop transaction file that
    // was not written leaves the list as it was.
    FileResult Accept(CStopTransactionMgr& list, CCurrentRoute& route, CStop& stop) const;
    // Cancel answered Yes: the stop's scans leave the list and its file. On
    // failure the list keeps them.
    FileResult DeleteScans(CStopTransactionMgr& list);

private:
    std::string m_key;
    std::string m_stopId;
    ObjectList<CSoilScanItem> m_scans;
};
