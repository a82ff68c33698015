/*
 * Looks up, reads and saves the tickets of one stop as a group. Load finds the copies of all IDs
 * in one call, picks a path for each usable ID, then builds a CSoilTicket from the bytes read.
 * SaveChanged knows changed rows by their address, so a set gathered before a new Load no longer
 * fits.
 */
#include "data/SoilTicketMgr.h"

#include "data/DataReport.h"
#include "data/ListFile.h"
#include "foundation/DataFolder.h"
#include "platform/DeviceFile.h"

void CSoilTicketMgr::SetFolder(const std::string& root)
{
    m_folder = PrefixBackslash(root);
}

int CSoilTicketMgr::Load(const std::vector<std::string>& ticketIds, const std::string& key)
{
    DeleteAll();
    const std::vector<std::vector<std::string>> copies = FindSoilTicketCopies(m_folder, key, ticketIds, "xml", true);
    // Looked up once; each ticket reads the first copy found, up to the
    // first ticket that has none.
    std::vector<std::size_t> found;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < ticketIds.size(); ++i) {
        const std::string& id = ticketIds[i];
        if (!CheckNamePart(id, "soil ticket id") || !CheckNamePart(key, "route key of a soil ticket"))
            continue;
        if (copies[i].empty()) {
            ShowDataMessage(DataFolderPath(m_folder) + SoilTicketFileName(id, key, "xml"),
                            "Load Error Soil Ticket XML");
            break;
        }
        // Both lists grow together, so found[j] leads from a path back to its ID: with the second
        // of three IDs refused, found is {0, 2} and paths[1] belongs to ticketIds[2].
        found.push_back(i);
        paths.push_back(copies[i].front());
    }
    DeviceFile::ReadEach(paths, [&](std::size_t j, FileBytes read) {
        auto ticket = std::make_unique<CSoilTicket>();
        ticket->SetFolderText(m_folder);
        // A counted copy that cannot be read still enters the list, without rows, so
        // RefuseUnreadable can find it.
        ticket->LoadFound(ticketIds[found[j]], paths[j], std::move(read));
        m_tickets.push_back(std::move(ticket));
    });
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

// Asks the tickets whether or not their rows changed, while SaveChanged meets a refusal only in a
// ticket it has to write.
FileResult CSoilTicketMgr::RefuseUnreadable() const
{
    for (const auto& ticket : m_tickets) {
        if (!ticket->UnreadablePath().empty())
            return ticket->RefuseSave();
    }
    return FileResult::Success();
}
