/*
 * Keeps one customer call together with its file: it builds the call id, names the file, writes
 * the single element and reads it back. Load takes the first copy it finds in three folders, while
 * Save writes to the data folder only. The two share m_unreadablePath: Load notes there a file it
 * could not read, and Save refuses to write over that path. SetFolder decides which storage both
 * use; with no folder set, the paths start at \KELXmlV2.
 */
#include "data/Call.h"

#include "data/DataReport.h"
#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <utility>

CCall::CCall(std::string callId, double callNumber, std::string date, int person, std::string category, int status)
    : m_callId(std::move(callId)),
      m_date(std::move(date)),
      m_person(person),
      m_category(std::move(category)),
      m_status(status),
      m_callNumber(callNumber)
{
}

void CCall::SetFolder(const std::string& storageName)
{
    m_folder = PrefixBackslash(storageName);
}

std::string CCall::GetStatusText(int status)
{
    switch (status) {
    case 1:
        return "lblStatusNew";
    case 2:
        return "lblStatusNeeds";
    case 3:
        return "lblStatusProgress";
    case 4:
        return "lblStatusClosed";
    default:
        return {};
    }
}

// Route 12, stop 3 and customer 4567 follow the date as 0012, 0003 and 000000004567. The cast
// makes the route number signed first, so 4294967295 is written from -1.
std::string CCall::MakeCallPrefix(const std::string& routeDate, std::uint32_t routeNumber, long long stopNumber,
                                  double customerNumber)
{
    return routeDate + PadLeftZeros(std::to_string(static_cast<std::int32_t>(routeNumber)), 4) +
           PadLeftZeros(std::to_string(stopNumber), 4) + PadLeftZeros(FormatWhole(customerNumber), 12);
}

// Call number 7 ends the id with 07 and call number 12 with 12, so the ids of one stop differ only
// after the shared prefix.
std::string CCall::MakeCallId(const std::string& routeDate, std::uint32_t routeNumber, long long stopNumber,
                              double customerNumber, double callNumber)
{
    return MakeCallPrefix(routeDate, routeNumber, stopNumber, customerNumber) +
           PadLeftZeros(FormatWhole(callNumber), 2);
}

std::string CCall::ToXml() const
{
    return "<Call  ND=\"" + EscapeForFile(m_date) + "\" P=\"" + std::to_string(m_person) + "\" Cat=\"" +
           EscapeForFile(m_category) + "\" S=\"" + std::to_string(m_status) + "\" N=\"" + EscapeForFile(m_text) +
           "\" FN=\"" + EscapeForFile(m_followUpText) + "\" />";
}

std::string CCall::FileName(const std::string& callId, const std::string& key)
{
    return "Call_" + callId + "_" + key + ".xml";
}

std::string CCall::WorkPath(const std::string& folder, const std::string& fileName)
{
    return folder + "\\KELXmlV2\\Work\\" + fileName;
}

std::string CCall::DataPath(const std::string& folder, const std::string& fileName)
{
    return folder + "\\KELXmlV2\\" + fileName;
}

std::string CCall::ExportPath(const std::string& folder, const std::string& fileName)
{
    return folder + "\\KELXmlV2\\Export\\" + fileName;
}

bool CCall::Save(const std::string& name, const std::string& key) const
{
    // A given name replaces the call's own id in the file name only; m_callId stays as it was.
    const std::string& id = name.empty() ? m_callId : name;
    if (!CheckNamePart(id, "call id") || !CheckNamePart(key, "route key of a call"))
        return false;
    const std::string path = DataPath(m_folder, FileName(id, key));
    // The guard compares paths, so it takes effect when the copy that could not be read is the one
    // in the data folder, the only place written to here.
    if (!m_unreadablePath.empty() && DevicePath::SameName(path, m_unreadablePath)) {
        DeviceFile::RefuseWrite(path, "it could not be read and is kept as it is");
        LogDataProblem("Not saved: " + path + " could not be read and is kept as it is");
        return false;
    }
    if (WriteTextFile(path, ToXml()))
        return true;
    LogDataProblem("Not saved: " + path);
    return false;
}

int CCall::LoadById(const std::string& callId, const std::string& key)
{
    if (callId == m_callId)
        return load_result::kRead;
    // Stored before the read because Load builds the file name from m_callId.
    m_callId = callId;
    return Load(key);
}

int CCall::Load(const std::string& key)
{
    // An empty date ends the load before any path is tried. A default-constructed call therefore
    // needs SetCallDate first, although a successful read then replaces that date with the one in
    // the file.
    if (m_date.empty())
        return load_result::kNothing;
    if (!CheckNamePart(m_callId, "call id") || !CheckNamePart(key, "route key of a call"))
        return load_result::kFailed;
    const std::string name = FileName(m_callId, key);
    // Forgets the failure of an earlier load; otherwise a file that reads well this time would
    // still be barred from saving.
    m_unreadablePath.clear();
    std::string path;
    for (const std::string& candidate : {WorkPath(m_folder, name), DataPath(m_folder, name), ExportPath(m_folder, name)}) {
        path = candidate;
        // This open only tests whether the copy can be opened. The handle is a temporary, and
        // ReadListDocument is given the path to read from.
        if (OpenTextFile(path))
            break;
        // An older copy behind a file that cannot be read would show stale
        // text and then be saved over the newer one.
        if (!OpenFailedAsMissing()) {
            m_unreadablePath = path;
            ShowDataMessage(path, "Load Error Call XML");
            return load_result::kFailed;
        }
        path.clear();
    }
    // Each miss cleared path, so an empty one means that none of the three places has the file.
    // The message names the last place tried.
    if (path.empty()) {
        ShowDataMessage(ExportPath(m_folder, name), "Load Error Call XML");
        return load_result::kNothing;
    }
    const ListDocument document = ReadListDocument(path);
    // A file that opened but could not be read or parsed is protected from Save as well.
    if (document.result == load_result::kFailed)
        m_unreadablePath = path;
    if (document.result != load_result::kRead)
        return document.result;
    // The fields change only from here on, after a full read, so a failed load leaves the date,
    // texts and status as they were. A missing P or S becomes 0.
    m_date = AttrText(document.root, "ND");
    m_category = AttrText(document.root, "Cat");
    m_person = GetXmlAttributeInt(document.root, "P", 0);
    m_status = GetXmlAttributeInt(document.root, "S", 0);
    m_text = XmlUnescape(CrLfLines(AttrText(document.root, "N")));
    m_followUpText = XmlUnescape(CrLfLines(AttrText(document.root, "FN")));
    return load_result::kRead;
}
