/*
 * Fills the list with the calls of one stop from the references the stop keeps. Load compares the
 * list with the references and, when they differ, empties it and reads each call through ReadCall,
 * which returns null for one it cannot use. AddSorted keeps the calls in number order, which the
 * comparison relies on because it goes position by position. Only the references tell whether a
 * call was recorded on this device, so queries that need this take them again.
 */
#include "data/CallMgr.h"

#include "data/DataReport.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"

#include <algorithm>

namespace {

// Strictly less, so of two calls with equal numbers neither comes before the other and the later
// one can be placed behind the earlier.
bool NumberBefore(const CCall& a, const CCall& b)
{
    return a.GetCallNumber() < b.GetCallNumber();
}

// The first reference with this number decides; a number found in no reference counts as not
// recorded on the device.
bool IsFromDevice(const std::vector<CallReference>& references, double number)
{
    for (const CallReference& reference : references) {
        if (reference.number == number)
            return reference.fromDevice;
    }
    return false;
}

}  // namespace

// A call that Load left out keeps the counts unequal: three references with one missing file give
// two calls, so the next Load reads them all again.
bool CCallMgr::MatchesReferences(const std::vector<CallReference>& references) const
{
    if (static_cast<std::size_t>(GetCount()) != references.size())
        return false;
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (GetRecords()[i]->GetCallId() != references[i].numberText)
            return false;
    }
    return true;
}

int CCallMgr::Load(const std::vector<CallReference>& references, const std::string& key)
{
    if (MatchesReferences(references))
        return GetCount();
    // The old calls go before the checks below, so an empty reference list or a refused key leaves
    // an empty list, not the calls of another stop.
    DeleteAll();
    if (references.empty())
        return 0;
    if (!CheckNamePart(key, "route key of the calls"))
        return 0;
    for (const CallReference& reference : references) {
        if (std::unique_ptr<CCall> call = ReadCall(reference, key))
            AddSorted(std::move(call));
    }
    return GetCount();
}

std::unique_ptr<CCall> CCallMgr::ReadCall(const CallReference& reference, const std::string& key) const
{
    if (!CheckNamePart(reference.numberText, "call id"))
        return nullptr;
    // A folder that is not empty starts with a backslash. It is cut off again below, because
    // SetFolder puts one in front itself.
    const std::string folder = GetFolder();
    const std::string name = CCall::FileName(reference.numberText, key);
    TextFileHandle file;
    std::string path;
    for (const std::string& candidate :
         {CCall::WorkPath(folder, name), CCall::DataPath(folder, name), CCall::ExportPath(folder, name)}) {
        path = candidate;
        // The handle is kept and read further down, so the copy that was found is also the copy
        // that is read.
        file = OpenTextFile(path);
        if (file || !OpenFailedAsMissing())
            break;  // an older copy behind one that cannot be read is stale
    }
    // Here path is the last one tried: the Export copy when all three are missing, or else the
    // copy that is there but would not open.
    if (!file) {
        ShowDataMessage(path, "Error Opening call XML");
        return nullptr;
    }
    const TextRead read = ReadOpenFileOrFailure(std::move(file));
    if (read.failed) {
        ShowDataMessage(path, "Error Opening call XML");
        return nullptr;
    }
    const CXmlElement root = ParseXml(read.text);
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; the call is not shown");
        return nullptr;
    }
    auto call = std::make_unique<CCall>(reference.numberText, reference.number, AttrText(root, "ND"),
                                        GetXmlAttributeInt(root, "P", 0), AttrText(root, "Cat"),
                                        GetXmlAttributeInt(root, "S", 0));
    call->SetText(XmlUnescape(AttrText(root, "N")));
    call->SetFollowUpText(XmlUnescape(AttrText(root, "FN")));
    // A call saved again (a follow-up text added) goes back to the same storage.
    call->SetFolder(folder.empty() ? folder : folder.substr(1));
    return call;
}

void CCallMgr::AddSorted(std::unique_ptr<CCall> call)
{
    InsertOrdered(std::move(call), NumberBefore);
}

CCall* CCallMgr::FindByNumber(double number) const
{
    return FindFirst([&](const CCall& call) { return call.GetCallNumber() == number; });
}

// Once the contact screen has been opened the answer is false, whatever follow-up texts are still
// empty.
bool CCallMgr::HasOpenTextCall(const std::vector<CallReference>& references, bool contactScreenOpened) const
{
    if (contactScreenOpened)
        return false;
    return FindFirst([&](const CCall& call) {
               return !IsFromDevice(references, call.GetCallNumber()) && call.GetFollowUpText().empty();
           }) != nullptr;
}

// With calls 1 and 3 in the list and references up to 4, the result is 5. The references count too
// because a call whose file could not be read is absent from the list although its number is
// taken.
double CCallMgr::GetNextCallNumber(const std::vector<CallReference>& references) const
{
    double highest = 0;
    for (const auto& call : *this)
        highest = std::max(highest, call->GetCallNumber());
    for (const CallReference& reference : references)
        highest = std::max(highest, reference.number);
    return highest + 1;
}
