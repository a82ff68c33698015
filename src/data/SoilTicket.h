#pragma once
// One soil ticket, "SoilTicket_<ticket ID>_<route ID>.xml": a header (invoice
// number and ID, ticket number, ID, CD) and its rows in file order. The
// downloaded ticket lies in the data folder; the counted copy is written to
// Work; the route end moves it to Export. A reader takes Export, then Work,
// then the data folder. The file name always comes from the ID the stop
// lists (the loaded key), never from the file's own ID attribute.
#include "data/ListFile.h"
#include "data/SoilTicketRow.h"
#include "foundation/ObjectList.h"
#include "foundation/XmlFile.h"
#include "platform/FileResult.h"

#include <array>
#include <string>
#include <string_view>

class CSoilTicket {
public:
    CSoilTicket() = default;
    virtual ~CSoilTicket() = default;
    CSoilTicket(const CSoilTicket&) = delete;
    CSoilTicket& operator=(const CSoilTicket&) = delete;

    // folder = "\" + root, or "" for the device's own storage.
    void SetFolder(const std::string& root);
    // Takes a folder that already has its backslash.
    void SetFolderText(const std::string& folder) { m_folder = folder; }
    std::string GetFolder() const { return m_folder; }
    std::string GetLoadedKey() const { return m_loadedKey; }
    // The next Load reads the file again.
    void ResetKey() { m_loadedKey = "-1"; }
    void DeleteAll() { DeleteAllListItems(m_rows); }

    // 1 when already loaded under this ID or read; 0 when no file opens or it
    // is empty. A downloaded text that does not parse gives 1 with an empty
    // header and no rows. A counted copy (Work, Export) that cannot be read,
    // is empty or does not parse gives 0 and is kept: Save refuses to write
    // over it (logged).
    int Load(const std::string& ticketId, const std::string& key);
    int ReadXml(const std::string& key);
    // Load from the copy the caller found and read already (the first of
    // Export, Work and the data folder that is there), with the rules of
    // ReadXml.
    int LoadFound(const std::string& ticketId, const std::string& path, FileBytes read);
    // The whole file text.
    std::string ToXml() const;
    // Writes the counted copy to Work through the safe write. A failure
    // (also an ID or key that cannot be part of a file name, or a counted
    // copy that could not be read) says why.
    FileResult Save(const std::string& key) const;
    // The device path of the counted copy that could not be read; "" when
    // the ticket was read or has no counted copy.
    const std::string& UnreadablePath() const { return m_unreadablePath; }
    // The refusal to save over that copy (kept as the last failed write), or
    // success when there is none.
    FileResult RefuseSave() const;
    // The Work path Save writes; "SoilTicket_<ID>.xml" with an empty key.
    std::string WorkPath(const std::string& key) const;

    std::string GetInvoiceNumber() const { return m_invNr; }
    const ObjectList<CSoilTicketRow>& GetRows() const { return m_rows; }
    void AddRow(std::unique_ptr<CSoilTicketRow> row) { m_rows.push_back(std::move(row)); }

    std::string m_invNr;
    std::string m_invId;
    std::string m_stNr;
    std::string m_id;
    std::string m_cd;

private:
    int ReadPath(const std::string& path);
    int TakeText(const std::string& path, ListText read);
    bool ScanText(const std::string& text);
    void ReadHeader(const CXmlElement& root);
    void SetHeader(const std::array<std::string_view, 5>& values);
    bool IsCountedCopy(const std::string& path) const;
    bool KeepsUnreadable(const std::string& path, const std::string& why);

    ObjectList<CSoilTicketRow> m_rows;
    std::string m_folder;
    std::string m_loadedKey;
    std::string m_unreadablePath;
};
