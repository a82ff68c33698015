#include "data/SoilTicket.h"

#include "data/DataReport.h"
#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "foundation/XmlScanner.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"

namespace {

// The ticket's own attributes, in the order the device writes them.
constexpr std::array<const char*, 5> kHeader = {"InvNr", "InvID", "STNr", "ID", "CD"};
constexpr std::string_view kLines = "SOIL_TICKET_LINES";

template <std::size_t N>
constexpr std::array<std::string_view, N> Views(const std::array<const char*, N>& names)
{
    std::array<std::string_view, N> views{};
    for (std::size_t i = 0; i < N; ++i)
        views[i] = names[i];
    return views;
}

constexpr auto kHeaderNames = Views(kHeader);
constexpr auto kRowNames = Views(CSoilTicketRow::kAttributes);

// The values of the named attributes as the parser gives them, each one
// with entities resolved into its own room. A tag that holds just these
// attributes in this order, as the device writes them, needs no lookup.
template <std::size_t N>
std::array<std::string_view, N> Resolved(const CXmlScanner::Tag& tag, const std::array<std::string_view, N>& names,
                                         std::array<std::string, N>& room)
{
    bool inOrder = tag.count == N;
    for (std::size_t i = 0; inOrder && i < N; ++i)
        inOrder = CXmlScanner::SameName(tag.attributes[i].name, names[i]);
    std::array<std::string_view, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = CXmlScanner::Resolve(inOrder ? &tag.attributes[i] : tag.Find(names[i]), room[i]);
    return values;
}

// The rows of the lines tag just read, each a tag without content, up to
// the lines' end tag; false for anything else.
bool ScanRows(CXmlScanner& scanner, ObjectList<CSoilTicketRow>& rows)
{
    CXmlScanner::Tag tag;
    std::array<std::string, CSoilTicketRow::kAttributes.size()> room;
    while (!scanner.AtEndTag()) {
        if (!scanner.StartTag(tag) || !tag.empty)
            return false;
        rows.push_back(CSoilTicketRow::FromValues(Resolved(tag, kRowNames, room)));
    }
    return scanner.EndTag(kLines);
}

}  // namespace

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

bool CSoilTicket::IsCountedCopy(const std::string& path) const
{
    return path.starts_with(WorkFolderPath(m_folder)) || path.starts_with(ExportFolderPath(m_folder));
}

// A counted copy that cannot be read, is empty or does not parse may hold
// counts that no other file has: it is kept, and this ticket is never
// saved over it. The downloaded ticket keeps the simpler rule: nothing
// readable gives no rows.
bool CSoilTicket::KeepsUnreadable(const std::string& path, const std::string& why)
{
    if (!IsCountedCopy(path))
        return false;
    m_unreadablePath = path;
    LogDataProblem("Load Error: " + path + " " + why + "; it is kept and the soil count is not saved over it");
    return true;
}

int CSoilTicket::ReadXml(const std::string& key)
{
    // The folder already carries its backslash: it is the root as the
    // lookup takes it.
    const std::vector<std::string> copies = FindSoilTicketCopies(m_folder, key, {m_loadedKey}, "xml", true).front();
    return ReadPath(copies.empty() ? std::string() : copies.front());
}

int CSoilTicket::LoadFound(const std::string& ticketId, const std::string& path, FileBytes read)
{
    m_loadedKey = ticketId;
    DeleteAll();
    m_unreadablePath.clear();
    return TakeText(path, ListTextOf(path, TextOfRead(std::move(read))));
}

// The first copy there is the one read: an older copy behind one that
// cannot be read would show counts already replaced.
int CSoilTicket::ReadPath(const std::string& path)
{
    DeleteAll();
    m_unreadablePath.clear();
    if (path.empty())
        return 0;
    return TakeText(path, ReadListText(path));
}

int CSoilTicket::TakeText(const std::string& path, ListText read)
{
    if (read.result == load_result::kFailed) {
        KeepsUnreadable(path, "cannot be read");
        return 0;
    }
    if (read.text.empty()) {
        KeepsUnreadable(path, "is empty");
        return 0;
    }
    if (ScanText(read.text))
        return 1;
    DeleteAll();
    const CXmlElement root = ParseXmlInPlace(std::move(read.text));
    if (root.IsNull() && KeepsUnreadable(path, "is not whole XML (cut short or damaged)"))
        return 0;
    ReadHeader(root);
    ForEachChild(FindChildElement(root, "SOIL_TICKET_LINES"),
                 [this](const CXmlElement& node) { m_rows.push_back(CSoilTicketRow::FromXml(node)); });
    return 1;
}

// A ticket of the shape the device writes (its tag, the lines with rows that
// are tags without content, and tags without content beside the lines) is
// read as its parsed tree would be read, without building the tree: a large
// stop opens hundreds of tickets. False, with rows maybe taken, for any other
// shape: the text is then parsed.
bool CSoilTicket::ScanText(const std::string& text)
{
    CXmlScanner scanner(text);
    CXmlScanner::Tag root;
    if (!scanner.Prolog() || !scanner.StartTag(root))
        return false;
    CXmlScanner::Tag tag;
    bool linesSeen = false;
    while (!root.empty && !scanner.AtEndTag()) {
        if (!scanner.StartTag(tag))
            return false;
        // Only the first lines tag holds rows, as a lookup by name finds it.
        const bool rows = !linesSeen && tag.name == kLines;
        linesSeen = linesSeen || rows;
        if (!tag.empty && (!rows || !ScanRows(scanner, m_rows)))
            return false;
    }
    if ((!root.empty && !scanner.EndTag(root.name)) || !scanner.AtEnd())
        return false;
    std::array<std::string, kHeader.size()> room;
    SetHeader(Resolved(root, kHeaderNames, room));
    return true;
}

void CSoilTicket::ReadHeader(const CXmlElement& root)
{
    SetHeader(AttrViews(root, kHeader));
}

void CSoilTicket::SetHeader(const std::array<std::string_view, 5>& values)
{
    m_invNr = values[0];
    m_invId = values[1];
    m_stNr = values[2];
    m_id = values[3];
    m_cd = values[4];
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
    if (!m_unreadablePath.empty())
        return RefuseSave();
    // An ID or key from the download names the file: one that could reach
    // another folder is refused, never cut or written elsewhere.
    if (m_loadedKey.empty() || !CheckNamePart(m_loadedKey, "soil ticket id") ||
        !CheckNamePart(key, "route key of a soil ticket"))
        return FileResult::Failure("SoilTicket_" + m_loadedKey + "_" + key + ".xml (the ID or key cannot name a file)");
    // The failure names the file (by its device path) and why.
    return DeviceFile::Write(WorkPath(key), codepage::Utf8ToLowBytes(ToXml()));
}

FileResult CSoilTicket::RefuseSave() const
{
    if (m_unreadablePath.empty())
        return FileResult::Success();
    return DeviceFile::RefuseWrite(m_unreadablePath, "it could not be read and is kept as it is");
}
