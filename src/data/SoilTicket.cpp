#include "data/SoilTicket.h"

#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"

void CSoilTicket::SetFolder(const std::string& root)
{
    m_folder = PrefixBackslash(root);
}

int CSoilTicket::Load(const std::string& ticketId, const std::string& key)
{
    if (m_loadedKey == ticketId)
        return 1;
    m_loadedKey = ticketId;
    return ReadXml(key);
}

int CSoilTicket::ReadXml(const std::string& key)
{
    // The folder already carries its backslash: it is the root as the
    // lookup takes it.
    return ReadOpened(OpenSoilTicketFile(m_folder, key, m_loadedKey, "xml", true));
}

int CSoilTicket::LoadOpened(const std::string& ticketId, TextFileHandle file)
{
    m_loadedKey = ticketId;
    return ReadOpened(std::move(file));
}

int CSoilTicket::ReadOpened(TextFileHandle file)
{
    DeleteAll();
    if (!file)
        return 0;
    const std::string text = ReadOpenFile(std::move(file));
    if (text.empty())
        return 0;
    const CXmlElement root = ParseXml(text);
    ReadHeader(root);
    ForEachChild(FindChildElement(root, "SOIL_TICKET_LINES"),
                 [this](const CXmlElement& node) { m_rows.push_back(CSoilTicketRow::FromXml(node)); });
    return 1;
}

void CSoilTicket::ReadHeader(const CXmlElement& root)
{
    m_invNr = AttrText(root, "InvNr");
    m_invId = AttrText(root, "InvID");
    m_stNr = AttrText(root, "STNr");
    m_id = AttrText(root, "ID");
    m_cd = AttrText(root, "CD");
}

std::string CSoilTicket::ToXml() const
{
    std::string xml = "<SoilTicket InvNr=\"" + EscapeForFile(m_invNr) + "\" InvID=\"" + EscapeForFile(m_invId) +
                      "\" STNr=\"" + EscapeForFile(m_stNr) + "\" ID=\"" + EscapeForFile(m_id) + "\" CD=\"" +
                      EscapeForFile(m_cd) + "\"> <SOIL_TICKET_LINES> ";
    for (const auto& row : m_rows)
        xml += row->ToXml();
    return xml + "</SOIL_TICKET_LINES>\r\n</SoilTicket>";
}

std::string CSoilTicket::WorkPath(const std::string& key) const
{
    const std::string name = key.empty() ? m_loadedKey + ".xml" : m_loadedKey + "_" + key + ".xml";
    return WorkFolderPath(m_folder) + "SoilTicket_" + name;
}

FileResult CSoilTicket::Save(const std::string& key) const
{
    // An ID or key from the download names the file: one that could reach
    // another folder is refused, never cut or written elsewhere.
    if (m_loadedKey.empty() || !CheckNamePart(m_loadedKey, "soil ticket id") ||
        !CheckNamePart(key, "route key of a soil ticket"))
        return FileResult::Failure("SoilTicket_" + m_loadedKey + "_" + key + ".xml (the ID or key cannot name a file)");
    const std::string path = WorkPath(key);
    const FileResult written = DeviceFile::Write(path, codepage::Utf8ToLowBytes(ToXml()));
    if (!written)
        return FileResult::Failure(path + " (" + written.error + ")");
    return written;
}
