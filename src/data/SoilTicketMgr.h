#pragma once
// The soil tickets of the current stop, in the order the stop lists their
// IDs. The soil count fills it at each opening and writes the counted copies
// at its accept.
#include "data/SoilTicket.h"
#include "foundation/ObjectList.h"
#include "platform/FileResult.h"

#include <string>
#include <unordered_set>
#include <vector>

class CSoilTicketMgr {
public:
    CSoilTicketMgr() = default;
    virtual ~CSoilTicketMgr() = default;
    CSoilTicketMgr(const CSoilTicketMgr&) = delete;
    CSoilTicketMgr& operator=(const CSoilTicketMgr&) = delete;
    CSoilTicketMgr(CSoilTicketMgr&&) = default;
    CSoilTicketMgr& operator=(CSoilTicketMgr&&) = default;

    // folder = "\" + root, or "" for the device's own storage.
    void SetFolder(const std::string& root);
    std::string GetFolder() const { return m_folder; }
    void DeleteAll() { DeleteAllListItems(m_tickets); }

    // Refills the list: one ticket per ID, in order. An ID that cannot name
    // a file is refused (logged) and skipped. The first ID found in no folder
    // is shown ("Load Error Soil Ticket XML", the data-folder path) and ends
    // the loading; the tickets before it stay. Always 1.
    int Load(const std::vector<std::string>& ticketIds, const std::string& key);
    // Writes the counted copy of each ticket that holds one of the changed
    // rows, in list order; a ticket nobody counted keeps the copy it has.
    // Stops at the first that fails and says which and why.
    FileResult SaveChanged(const std::string& key,
                           const std::unordered_set<const CSoilTicketRow*>& changedRows) const;

    int GetCount() const { return static_cast<int>(m_tickets.size()); }
    const ObjectList<CSoilTicket>& GetTickets() const { return m_tickets; }

private:
    ObjectList<CSoilTicket> m_tickets;
    std::string m_folder;
};
