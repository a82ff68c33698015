#pragma once
// One soil ticket, "SoilTicket_<ticket ID>_<route ID>.xml": a header (invoice
// number and ID, ticket number, ID, CD) and its rows in file order. The
// downloaded ticket lies in the data folder; the counted copy is written to
// Work; the route end moves it to Export. A reader takes Export, then Work,
// then the data folder. The file name always comes from the ID the stop
// lists (the loaded key), never from the file's own ID attribute.
#include "data/SoilTicketRow.h"
#include "foundation/ObjectList.h"
#include "foundation/XmlFile.h"
#include "platform/FileResult.h"

#include <string>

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
    // is empty. A text that does not parse gives 1 with an empty header and
    // no rows.
    int Load(const std::string& ticketId, const std::string& key);
    int ReadXml(const std::string& key);
    // Load from the copy the caller opened already (none: no rows, 0).
    int LoadOpened(const std::string& ticketId, TextFileHandle file);
    // The whole file text.
    std::string ToXml() const;
    // Writes the counted copy to Work through the safe write. A failure
    // (also an ID or key that cannot be part of a file name) says why.
    FileResult Save(const std::string& key) const;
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
    int ReadOpened(TextFileHandle file);
    void ReadHeader(const CXmlElement& root);

    ObjectList<CSoilTicketRow> m_rows;
    std::string m_folder;
    std::string m_loadedKey;
};
