#pragma once
// The delivery transaction lines of one stop:
// DeliveryTransaction_<stop ID>_<route ID>.xml in Work (read from Export when
// Work has none). Arguments come route ID first, while the file name holds
// the stop ID first.
#include "data/RecordList.h"
#include "transactions/DeliveryTransaction.h"

#include <string>

class CDeliveryTransactionMgr : public CRecordList<CDeliveryTransaction> {
public:
    // The storage name of the settings; kept with a leading backslash.
    void SetRoot(const std::string& storageName) { SetFolder(storageName); }

    // Reads the stop's file into the list, unless the list already holds
    // lines of this route and stop (then kNothing, nothing read). An empty
    // list is read again at every call. load_result::kRead when a file was
    // parsed, kNothing when skipped or neither folder has the file, kFailed
    // for an ID that cannot be part of a file name or a file that cannot be
    // taken as it is (kept, see TransactionFiles.h).
    int Load(const std::string& routeId, const std::string& stopId);

    // Updates Fr, DQ and PQ of the first line with exactly this LI and DN,
    // or appends a new line.
    void SetLine(const std::string& li, const std::string& dn, const std::string& fr, const std::string& dq,
                 const std::string& pq);

    // The first line with exactly this LI and DN, or null.
    CDeliveryTransaction* Find(const std::string& li, const std::string& dn) const;

    // Writes the list to the stop's file in Work through the safe write; an
    // empty list writes nothing and leaves an earlier file as it is (true).
    // False when the lines were not written: an unsafe ID, a file of that
    // name that is kept because it could not be taken as it is, or a failed
    // write.
    bool Save(const std::string& routeId, const std::string& stopId) const;

    std::string ToXml() const;

    std::string GetRouteKey() const { return m_routeKey; }
    std::string GetStopKey() const { return m_stopKey; }

    void ResetLoadedKey() override;

private:
    bool CheckIds(const std::string& routeId, const std::string& stopId) const;

    std::string m_routeKey;
    std::string m_stopKey;
    std::string m_stuckPath;
};
