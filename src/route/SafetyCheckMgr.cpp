#include "route/SafetyCheckMgr.h"

#include "data/DataReport.h"
#include "data/ListFile.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"

#include <pugixml.hpp>

namespace {

char FirstChar(const std::string& text)
{
    return text.empty() ? char(0) : text.front();
}

// The route id becomes part of the file names; the empty id names
// "Safety_.xml" and is allowed.
bool IsUsableKey(const std::string& routeId)
{
    return routeId.empty() || CheckNamePart(routeId, "route id of the safety file");
}

}  // namespace

CSafetyCheckMgr::~CSafetyCheckMgr()
{
    DeleteAll();
}

void CSafetyCheckMgr::SetRoot(const std::string& storageName)
{
    m_root = PrefixBackslash(storageName);
}

std::string CSafetyCheckMgr::FileName(const std::string& routeId)
{
    return "Safety_" + routeId + ".xml";
}

std::string CSafetyCheckMgr::DataPath(const std::string& routeId) const
{
    return DataFolderPath(m_root) + FileName(routeId);
}

std::string CSafetyCheckMgr::ExportPath(const std::string& routeId) const
{
    return ExportFolderPath(m_root) + FileName(routeId);
}

bool CSafetyCheckMgr::Load(const std::string& routeId)
{
    if (!routeId.empty() && routeId == m_loadedRouteId)
        return false;
    if (!IsUsableKey(routeId)) {
        DeleteAll();
        m_loadedRouteId.clear();
        return false;
    }
    m_loadedRouteId = routeId;
    DeleteAll();
    m_unreadablePath.clear();
    std::string text;
    std::string path;
    for (const std::string& candidate : {DataPath(routeId), ExportPath(routeId)}) {
        path = candidate;
        TextRead read = ReadTextFileOrFailure(path);
        if (read.failed) {
            // The answers in it would be lost by the next save.
            LogDataProblem("Load Error: " + path + " cannot be read (" + read.error +
                           "); the safety checks are not shown and the file is kept");
            m_unreadablePath = path;
            return false;
        }
        text = std::move(read.text);
        if (!text.empty())
            break;
    }
    if (text.empty())
        return false;
    // Cut short, it lost answers that the next save would replace for good.
    const CXmlElement root = ParseXml(text);
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path +
                       " is not whole XML; the safety checks are not shown and the file is kept");
        m_unreadablePath = path;
        return false;
    }
    ReadChecks(root);
    return true;
}

// Every child node of the document element is one item, whatever its name
// or kind; a text or comment node gives an item with empty fields.
void CSafetyCheckMgr::ReadChecks(const CXmlElement& root)
{
    for (pugi::xml_node node = root.Node().first_child(); node; node = node.next_sibling()) {
        auto check = std::make_unique<CSafetyCheck>();
        check->SetCode(XmlUnescape(node.attribute("Code").value()));
        check->SetDes(XmlUnescape(node.attribute("Des").value()));
        check->SetOk(FirstChar(node.attribute("Ok").value()));
        check->SetNM(FirstChar(node.attribute("NM").value()));
        m_checks.push_back(std::move(check));
    }
}

bool CSafetyCheckMgr::Save(const std::string& routeId)
{
    if (!IsUsableKey(routeId))
        return false;
    m_unsaved = true;
    if (!m_unreadablePath.empty() && routeId == m_loadedRouteId) {
        DeviceFile::RefuseWrite(m_unreadablePath, "it could not be read and is kept as it is");
        LogDataProblem("Error writing safety file: " + m_unreadablePath + " could not be read and is kept as it is");
        return false;
    }
    const std::string text = ToXml(routeId);
    // The export copy is written first and replaced every time: the upload
    // must carry the last corrections, and a program stopped between the two
    // writes must not leave answered checks on the device that never go up
    // (the screen offers no save without a change).
    if (!DeviceFile::IsFolder(ExportFolderPath(m_root)))
        DeviceFile::CreateFolder(ExportFolderPath(m_root));
    // Without its copy the answers stay unsaved, so the driver saves again.
    if (!WriteTextFile(ExportPath(routeId), text)) {
        LogDataProblem("Error writing safety file " + ExportPath(routeId));
        return false;
    }
    if (!WriteTextFile(DataPath(routeId), text)) {
        LogDataProblem("Error writing safety file " + DataPath(routeId));
        return false;
    }
    m_unsaved = false;
    return true;
}

std::string CSafetyCheckMgr::ToXml(const std::string& routeId) const
{
    std::string xml = "<SafetyChecks RouteID=\"" + routeId + "\">";
    for (const auto& check : m_checks)
        xml += check->ToXml();
    return xml + "</SafetyChecks>";
}

bool CSafetyCheckMgr::AllChecked() const
{
    for (const auto& check : m_checks) {
        if (check->IsOpen())
            return false;
    }
    return true;
}

CSafetyCheck* CSafetyCheckMgr::FindByDescription(const std::string& des) const
{
    for (const auto& check : m_checks) {
        if (check->GetDes() == des)
            return check.get();
    }
    return nullptr;
}

CSafetyCheck* CSafetyCheckMgr::FindByCode(const std::string& code) const
{
    for (const auto& check : m_checks) {
        if (check->GetCode() == code)
            return check.get();
    }
    return nullptr;
}

CSafetyCheck* CSafetyCheckMgr::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_checks[static_cast<std::size_t>(index)].get() : nullptr;
}

void CSafetyCheckMgr::Add(std::unique_ptr<CSafetyCheck> check)
{
    m_checks.push_back(std::move(check));
}

void CSafetyCheckMgr::DeleteAt(int index)
{
    if (index >= 0)
        DeleteListItemAt(m_checks, static_cast<std::size_t>(index));
}

// From the tail, as the list was always emptied.
void CSafetyCheckMgr::DeleteAll()
{
    m_unsaved = false;
    while (!m_checks.empty())
        m_checks.pop_back();
}
