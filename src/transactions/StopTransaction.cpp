/*
 * Manages the item lists a stop transaction owns: soil scans, soil counts and delivery-note
 * numbers. The public methods only pick the list and the key text, and shared templates do the
 * replacing, adding and searching.
 */
#include "transactions/StopTransaction.h"

#include <utility>

namespace {

// Searches from the front, so of several items with one key the earliest wins. The pointer stays
// owned by the list and ends with the item.
template <class T, class KeyOf>
T* FindItem(const ObjectList<T>& items, const std::string& key, KeyOf keyOf)
{
    for (const auto& item : items) {
        if (keyOf(*item) == key)
            return item.get();
    }
    return nullptr;
}

// The new list comes by value, so the caller has to move it in and gives up its items.
template <class T>
void ReplaceItems(ObjectList<T>& held, ObjectList<T> given)
{
    DeleteAllListItems(held);
    held = std::move(given);
}

// A null item is dropped, because FindItem dereferences the entries without a check.
template <class T>
void AddItem(ObjectList<T>& held, std::unique_ptr<T> item)
{
    if (item)
        held.push_back(std::move(item));
}

}  // namespace

void CStopTransaction::SetSoilScanList(ObjectList<CSoilScanItem> items)
{
    ReplaceItems(m_soilScans, std::move(items));
}

void CStopTransaction::DeleteSoilScans()
{
    DeleteAllListItems(m_soilScans);
}

void CStopTransaction::AddSoilScan(std::unique_ptr<CSoilScanItem> item)
{
    AddItem(m_soilScans, std::move(item));
}

CSoilScanItem* CStopTransaction::FindSoilScan(const std::string& idCode) const
{
    return FindItem(m_soilScans, idCode, [](const CSoilScanItem& item) { return item.GetIDCode(); });
}

void CStopTransaction::SetSoilCountList(ObjectList<CSoilCountItem> items)
{
    ReplaceItems(m_soilCounts, std::move(items));
}

void CStopTransaction::DeleteSoilCountLines()
{
    DeleteAllListItems(m_soilCounts);
}

void CStopTransaction::AddSoilCountLine(std::unique_ptr<CSoilCountItem> item)
{
    AddItem(m_soilCounts, std::move(item));
}

// Matches on the ticket row ID, so lines that share one are reached only through the first.
CSoilCountItem* CStopTransaction::FindSoilCountLine(const std::string& ticketRowId) const
{
    return FindItem(m_soilCounts, ticketRowId, [](const CSoilCountItem& item) { return item.GetTicketRowID(); });
}

void CStopTransaction::SetNoteNumberList(ObjectList<CDelNoteNr> items)
{
    ReplaceItems(m_noteNumbers, std::move(items));
}

void CStopTransaction::DeleteNoteNumbers()
{
    DeleteAllListItems(m_noteNumbers);
}

void CStopTransaction::AddNoteNumber(std::unique_ptr<CDelNoteNr> item)
{
    AddItem(m_noteNumbers, std::move(item));
}

CDelNoteNr* CStopTransaction::FindNoteNumber(const std::string& number) const
{
    return FindItem(m_noteNumbers, number, [](const CDelNoteNr& item) { return item.GetNumber(); });
}
