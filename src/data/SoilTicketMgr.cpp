#include "data/SoilTicketMgr.h"

#include "data/DataReport.h"
#include "data/ListFile.h"
#include "foundation/DataFolder.h"

void CSoilTicketMgr::SetFolder(const std::string& root)
{
    m_folder = PrefixBackslash(root);
}

int CSoilTicketMgr::Load(const std::vector<std::string>& ticketIds, const std::string& key)
{
    DeleteAll();
    for (const std::string& id : ticketIds) {
        if (!CheckNamePart(id, "soil ticket id") || !CheckNamePart(key, "route key of a soil ticket"))
            continue;
        // Opened once: a copy that is there but does not open still counts
        // as found, and the next folder's copy is read.
        bool found = false;
        TextFileHandle file = OpenSoilTicketFile(m_folder, key, id, "xml", true, &found);
        if (!file && !found) {
            ShowDataMessage(DataFolderPath(m_folder) + SoilTicketFileName(id, key, "xml"),
                            "Load Error Soil Ticket XML");
            break;
        }
        auto ticket = std::make_unique<CSoilTicket>();
        ticket->SetFolderText(m_folder);
        ticket->LoadOpened(id, std::move(file));
        m_tickets.push_back(std::move(ticket));
    }
    return 1;
}

namespace {

bool HoldsAny(const CSoilTicket& ticket, const std::unordered_set<const CSoilTicketRow*>& rows)
{
    for (const auto& row : ticket.GetRows()) {
        if (rows.count(row.get()) != 0)
            return true;
    }
    return false;
}

}  // namespace

FileResult CSoilTicketMgr::SaveChanged(const std::string& key,
                                       const std::unordered_set<const CSoilTicketRow*>& changedRows) const
{
    for (const auto& ticket : m_tickets) {
        if (!HoldsAny(*ticket, changedRows))
            continue;
        const FileResult written = ticket->Save(key);
        if (!written) {
            LogDataProblem("Soil ticket not saved: " + written.error);
            return written;
        }
    }
    return FileResult::Success();
}
