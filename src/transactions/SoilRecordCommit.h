#pragma once
// Putting a screen's copy of the stop's soil scans (kind "13") or soil counts
// ("14") into the stop transaction list and saving the stop's file. The list
// is changed only here: when the file is not written, the list gets back
// what it held, so a failed save leaves no half-recorded soil work in memory
// that a later save of another screen would write.
#include "foundation/ObjectList.h"
#include "platform/FileResult.h"
#include "transactions/SoilCountItem.h"
#include "transactions/SoilScanItem.h"

#include <string>

class CStopTransactionMgr;

template <class Item>
ObjectList<Item> CloneSoilItems(const ObjectList<Item>& items)
{
    ObjectList<Item> copy;
    copy.reserve(items.size());
    for (const auto& item : items)
        copy.push_back(std::make_unique<Item>(*item));
    return copy;
}

// The items of the stop's stored record of that kind, copied; none when the
// list holds no such record.
ObjectList<CSoilScanItem> StoredSoilScans(const CStopTransactionMgr& list, const std::string& key,
                                          const std::string& stopId);
ObjectList<CSoilCountItem> StoredSoilCounts(const CStopTransactionMgr& list, const std::string& key,
                                            const std::string& stopId);

// The stop's record of that kind holds the items (an empty list leaves the
// record out of the file) and the stop's file is saved. On failure the list
// holds what it held before.
FileResult CommitSoilScans(CStopTransactionMgr& list, const std::string& key, const std::string& stopId,
                           const ObjectList<CSoilScanItem>& scans);
FileResult CommitSoilCounts(CStopTransactionMgr& list, const std::string& key, const std::string& stopId,
                            const ObjectList<CSoilCountItem>& counts);
