/*
 * Loads the delivery notes of one stop, answers questions about them and saves them. Load builds a
 * tree of delivery points, departments, consumption points, notes and lines, and on the way fills
 * a flat list of notes and a list of product totals. The flat list points into the tree and owns
 * nothing; the totals are line objects of their own, so counting a line in the tree does not
 * change them. The status and confirmation questions walk the tree anew at each call. Save writes
 * the tree alone and refuses a path that the last load could not read.
 */
#include "route/DeliveryStop.h"

#include "data/DataReport.h"
#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// Both IDs become part of the file name.
bool CheckIds(const std::string& stopId, const std::string& routeId)
{
    // The route ID is not looked at when the stop ID is refused.
    return CheckNamePart(stopId, "stop ID of a delivery-stop file") &&
           CheckNamePart(routeId, "route ID of a delivery-stop file");
}

// Compared as text, so "10 A" sorts before "9 A". The space keeps size "1" with code "23" apart
// from size "12" with code "3".
std::string TotalKey(const CDelNoteLine& line)
{
    return line.GetSize() + " " + line.GetCode();
}

// The sum of two whole-number texts as a whole-number text.
std::string AddQuantities(const std::string& a, const std::string& b)
{
    // Added as numbers and written without decimals: "3" and "4" give "7".
    return FormatDecimal(StringToDouble(a) + StringToDouble(b), 0);
}

std::unique_ptr<CDelNoteLine> ReadLine(const CXmlElement& element, const CDelNote& note)
{
    // The note number and OG come from the note, since the line element does not carry them; the
    // number can only be given in the constructor.
    auto line = std::make_unique<CDelNoteLine>(note.GetNumber());
    line->SetOG(note.GetOG());
    line->SetLineID(AttrText(element, "LI"));
    line->SetCode(AttrUnescaped(element, "LC"));
    line->SetDescription(AttrUnescaped(element, "LD"));
    line->SetSize(AttrUnescaped(element, "LS"));
    line->SetLF(AttrUnescaped(element, "LF"));
    line->SetToDeliverQty(AttrText(element, "DQ"));
    line->SetToPickUpQty(AttrText(element, "PQ"));
    line->SetTube(AttrUnescaped(element, "LT"));
    line->SetFrequency(AttrUnescaped(element, "Fr"));
    line->SetConfirmed(AttrUnescaped(element, "CNF"));
    line->SetLP(AttrUnescaped(element, "LP"));
    line->SetDeliveredQty(AttrText(element, "LDQ"));
    line->SetPickedUpQty(AttrText(element, "LPQ"));
    return line;
}

// Reads the department's own attributes only. ReadDelPoint adds the consumption points, because
// their notes and totals also go into lists of the stop.
std::unique_ptr<CDelDept> ReadDeptHeader(const CXmlElement& element)
{
    auto dept = std::make_unique<CDelDept>();
    dept->SetCode(AttrUnescaped(element, "PC"));
    dept->SetDescription(AttrUnescaped(element, "PD"));
    return dept;
}

// Calls visit for every child element of the parent's first child with
// that tag; nothing when there is none.
template <class Visit>
void ForEachElementIn(const CXmlElement& parent, const char* tag, Visit&& visit)
{
    ForEachChild(FindChildElement(parent, tag), [&](const CXmlElement& child) {
        if (!child.IsNull())
            visit(child);
    });
}

// For parents whose children are the records themselves, without a wrapping element: the root and
// the consumption point.
template <class Visit>
void ForEachElement(const CXmlElement& parent, Visit&& visit)
{
    ForEachChild(parent, [&](const CXmlElement& child) {
        if (!child.IsNull())
            visit(child);
    });
}

// The attribute names must match those in ReadLine, or a value is lost at the next load. The note
// number is left out because the note's DN holds it.
void AppendLine(std::string& out, const CDelNoteLine& line)
{
    out += "<L ";
    out += CDeliveryStop::FormatAttribute("LI", line.GetLineID());
    out += CDeliveryStop::FormatAttribute("LC", line.GetCode());
    out += CDeliveryStop::FormatAttribute("LD", line.GetDescription());
    out += CDeliveryStop::FormatAttribute("LS", line.GetSize());
    out += CDeliveryStop::FormatAttribute("LF", line.GetLF());
    out += CDeliveryStop::FormatAttribute("DQ", line.GetToDeliverQty());
    out += CDeliveryStop::FormatAttribute("PQ", line.GetToPickUpQty());
    out += CDeliveryStop::FormatAttribute("LT", line.GetTube());
    out += CDeliveryStop::FormatAttribute("Fr", line.GetFrequency());
    out += CDeliveryStop::FormatAttribute("CNF", line.GetConfirmed());
    out += CDeliveryStop::FormatAttribute("LP", line.GetLP());
    out += CDeliveryStop::FormatAttribute("LDQ", line.GetDeliveredQty());
    out += CDeliveryStop::FormatAttribute("LPQ", line.GetPickedUpQty());
    out += "/>";
}

void AppendNote(std::string& out, const CDelNote& note)
{
    out += "<Dn ";
    out += CDeliveryStop::FormatAttribute("DN", note.GetNumber());
    out += CDeliveryStop::FormatAttribute("OG", note.GetOG());
    out += "><Lns>";
    for (const auto& line : note.GetLines())
        AppendLine(out, *line);
    out += "</Lns></Dn>";
}

// Notes stand directly under Cp, and ReadConsPoint takes every child element as a note, so no
// other kind of child may be added here.
void AppendConsPoint(std::string& out, const CConsPoint& consPoint)
{
    out += "<Cp ";
    out += CDeliveryStop::FormatAttribute("CC", consPoint.GetCode());
    out += CDeliveryStop::FormatAttribute("CD", consPoint.GetDescription());
    out += CDeliveryStop::FormatAttribute("POV", consPoint.GetProofOfVisit());
    out += CDeliveryStop::FormatAttribute("CI", consPoint.GetInstructions());
    out += ">";
    for (const auto& note : consPoint.GetNotes())
        AppendNote(out, *note);
    out += "</Cp>";
}

void AppendDept(std::string& out, const CDelDept& dept)
{
    out += "<Dpt ";
    out += CDeliveryStop::FormatAttribute("PC", dept.GetCode());
    out += CDeliveryStop::FormatAttribute("PD", dept.GetDescription());
    out += "><Cps>";
    for (const auto& consPoint : dept.GetConsPoints())
        AppendConsPoint(out, *consPoint);
    out += "</Cps></Dpt>";
}

// Dpts, Cps and Lns are looked up by name on reading and must stay the same in both directions.
// The tags of the single records are not checked there.
void AppendDelPoint(std::string& out, const CDelPoint& delPoint)
{
    out += "<Delpnt ";
    out += CDeliveryStop::FormatAttribute("DD", delPoint.GetDescription());
    out += CDeliveryStop::FormatAttribute("SBC", delPoint.GetScannedBarcode());
    out += "><Dpts>";
    for (const auto& dept : delPoint.GetDepts())
        AppendDept(out, *dept);
    out += "</Dpts></Delpnt>";
}

// False at the first consumption point without notes or without lines left
// to confirm; true at the first line left to confirm with something to pick
// up; none when the walk may go on.
std::optional<bool> PickUpAnswer(const CConsPoint& consPoint)
{
    const std::optional<std::vector<CDelNoteLine*>> lines = consPoint.GetUnconfirmedLines();
    if (!lines || lines->empty())
        return false;
    // Only an empty text means nothing to pick up; a "0" counts as something.
    for (const CDelNoteLine* line : *lines) {
        if (!line->GetToPickUpQty().empty())
            return true;
    }
    return std::nullopt;
}

// Goes through the consumption points in file order and stops at the first that gives an answer,
// so a later one is not asked.
std::optional<bool> PickUpAnswer(const CDelPoint& delPoint)
{
    if (delPoint.GetDepts().empty())
        return false;
    for (const auto& dept : delPoint.GetDepts()) {
        if (dept->GetConsPoints().empty())
            return false;
        for (const auto& consPoint : dept->GetConsPoints()) {
            if (const std::optional<bool> answer = PickUpAnswer(*consPoint))
                return answer;
        }
    }
    return std::nullopt;
}

// A note without lines does no harm as long as another note has one; without a single line the
// result is false.
bool HasOnlyConfirmedLines(const CConsPoint& consPoint)
{
    bool anyLine = false;
    for (const auto& note : consPoint.GetNotes()) {
        for (const auto& line : note->GetLines()) {
            if (!line->IsConfirmed())
                return false;
            anyLine = true;
        }
    }
    return anyLine;
}

// Every level must have content: one department without consumption points is enough for false.
bool IsConfirmed(const CDelPoint& delPoint)
{
    if (delPoint.GetDepts().empty())
        return false;
    for (const auto& dept : delPoint.GetDepts()) {
        if (dept->GetConsPoints().empty())
            return false;
        for (const auto& consPoint : dept->GetConsPoints()) {
            if (!HasOnlyConfirmedLines(*consPoint))
                return false;
        }
    }
    return true;
}

}  // namespace

// Keeps the loaded keys, so the stop already loaded is not read from the new folder until
// ResetLoadedKeys or a Load of another stop.
void CDeliveryStop::SetFolder(const std::string& storageName)
{
    m_folder = PrefixBackslash(storageName);
}

// Stop 12 of route 345 gives "DeliveryStop_12_345.xml".
std::string CDeliveryStop::FileName(const std::string& stopId, const std::string& routeId)
{
    return "DeliveryStop_" + stopId + "_" + routeId + ".xml";
}

// Does not check the IDs; Load and Save do that before they call it.
std::string CDeliveryStop::FilePath(const std::string& stopId, const std::string& routeId) const
{
    return m_folder + "\\KELXmlV2\\" + FileName(stopId, routeId);
}

// Leaves the loaded keys alone. To have the same stop read again, ResetLoadedKeys is needed as
// well.
void CDeliveryStop::Clear()
{
    // These pointers go first because the notes they point to are deleted with the delivery
    // points.
    m_notes.clear();
    DeleteAllListItems(m_delPoints);
    DeleteAllListItems(m_productTotals);
}

void CDeliveryStop::ResetLoadedKeys()
{
    m_loadedRoute.clear();
    m_loadedStop.clear();
    m_loaded = false;
}

int CDeliveryStop::Load(const std::string& stopId, const std::string& routeId)
{
    if (!CheckIds(stopId, routeId)) {
        // The former stop's data must go too, or it would pass for the stop that was asked for.
        Clear();
        ResetLoadedKeys();
        m_unparsedPath.clear();
        return load_result::kFailed;
    }
    // The tree stays as it is, including counts that are not saved yet.
    if (m_loaded && routeId == m_loadedRoute && stopId == m_loadedStop)
        return load_result::kNothing;
    // Set before the file is read, so a load that fails is not tried again for the same IDs until
    // the keys are reset.
    m_loadedRoute = routeId;
    m_loadedStop = stopId;
    m_loaded = true;
    Clear();
    m_unparsedPath.clear();

    const std::string path = FilePath(stopId, routeId);
    const ListDocument document = ReadListDocument(path);
    // Only a failed read blocks Save for this path; after the other results Save may write the
    // file.
    if (document.result == load_result::kFailed)
        m_unparsedPath = path;
    if (document.result != load_result::kRead)
        return document.result;
    // Reading the delivery points also fills the note list and the product totals, which is why
    // Clear has to run first.
    ForEachElement(document.root, [&](const CXmlElement& element) { AddDelPoint(ReadDelPoint(element)); });
    return load_result::kRead;
}

std::unique_ptr<CDelPoint> CDeliveryStop::ReadDelPoint(const CXmlElement& element)
{
    auto delPoint = std::make_unique<CDelPoint>();
    delPoint->SetDescription(AttrUnescaped(element, "DD"));
    delPoint->SetScannedBarcode(AttrUnescaped(element, "SBC"));
    ForEachElementIn(element, "Dpts", [&](const CXmlElement& deptElement) {
        std::unique_ptr<CDelDept> dept = ReadDeptHeader(deptElement);
        ForEachElementIn(deptElement, "Cps",
                         [&](const CXmlElement& cpElement) { dept->AddConsPoint(ReadConsPoint(cpElement)); });
        delPoint->AddDept(std::move(dept));
    });
    return delPoint;
}

std::unique_ptr<CConsPoint> CDeliveryStop::ReadConsPoint(const CXmlElement& element)
{
    // All four arguments are strings, so a wrong order would compile: the instructions come before
    // the proof of visit here, while AppendConsPoint writes them the other way round.
    auto consPoint = std::make_unique<CConsPoint>(AttrUnescaped(element, "CC"), AttrUnescaped(element, "CD"),
                                                  AttrUnescaped(element, "CI"), AttrUnescaped(element, "POV"));
    ForEachElement(element, [&](const CXmlElement& noteElement) { consPoint->AddNote(ReadNote(noteElement)); });
    return consPoint;
}

std::unique_ptr<CDelNote> CDeliveryStop::ReadNote(const CXmlElement& element)
{
    auto note = std::make_unique<CDelNote>(AttrText(element, "DN"));
    // Must be set before the lines are read, because ReadLine copies it into each line.
    note->SetOG(AttrText(element, "OG"));
    // The pointer stays valid when the caller moves the note into the tree, since only the
    // ownership moves.
    AddNote(note.get());
    ForEachElementIn(element, "Lns", [&](const CXmlElement& lineElement) {
        // Each element gives two line objects: one goes to the totals, where it may be merged and
        // dropped, the other belongs to the note.
        std::unique_ptr<CDelNoteLine> total = ReadLine(lineElement, *note);
        // Built with the note number because CopyFrom does not copy it.
        auto line = std::make_unique<CDelNoteLine>(note->GetNumber());
        line->CopyFrom(*total);
        AddProductTotal(std::move(total));
        note->AddLine(std::move(line));
    });
    return note;
}

// The route ID comes first here, the stop ID first in Load. Both are strings, so the compiler does
// not notice a mix-up.
bool CDeliveryStop::Save(const std::string& routeId, const std::string& stopId) const
{
    if (!CheckIds(stopId, routeId))
        return false;
    const std::string path = FilePath(stopId, routeId);
    if (!m_unparsedPath.empty() && DevicePath::SameName(path, m_unparsedPath)) {
        DeviceFile::RefuseWrite(path, "it could not be read and is kept as it is");
        LogDataProblem("Not saved: " + path + " could not be read and is kept as it is");
        return false;
    }
    if (WriteTextFile(path, ToXml()))
        return true;
    LogDataProblem("Not saved: " + path);
    return false;
}

// The space at the end lets calls follow one another directly.
std::string CDeliveryStop::FormatAttribute(const std::string& name, const std::string& value)
{
    return name + "=\"" + EscapeForFile(value) + "\" ";
}

// The note list and the product totals are not written; Load builds them again from the tree.
std::string CDeliveryStop::ToXml() const
{
    std::string out = "<DeliveryNotes>";
    for (const auto& delPoint : m_delPoints)
        AppendDelPoint(out, *delPoint);
    return out + "\r\n</DeliveryNotes>";
}

CDelPoint* CDeliveryStop::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_delPoints[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDeliveryStop::AddDelPoint(std::unique_ptr<CDelPoint> delPoint)
{
    if (delPoint)
        m_delPoints.push_back(std::move(delPoint));
}

void CDeliveryStop::AddProductTotal(std::unique_ptr<CDelNoteLine> line)
{
    if (!line)
        return;
    // Taken before the loop because the line may be moved away in it.
    const std::string key = TotalKey(*line);
    for (auto it = m_productTotals.begin(); it != m_productTotals.end(); ++it) {
        CDelNoteLine& total = **it;
        const std::string totalKey = TotalKey(total);
        // The tube is tested before the equal key, so lines of different tubes are not summed even
        // when size and code agree.
        if (totalKey > key || total.GetTube() != line->GetTube()) {
            // The insert can invalidate the iterator and the reference, so the walk has to end
            // here.
            m_productTotals.insert(it, std::move(line));
            return;
        }
        if (totalKey == key) {
            // Only the two quantities are summed: 3 in the total and 4 in the line give 7.
            // Everything else stays as the first line had it, and the given line is dropped.
            total.SetToDeliverQty(AddQuantities(line->GetToDeliverQty(), total.GetToDeliverQty()));
            total.SetToPickUpQty(AddQuantities(line->GetToPickUpQty(), total.GetToPickUpQty()));
            return;
        }
    }
    m_productTotals.push_back(std::move(line));
}

// Takes no ownership; the note must live in the tree until Clear.
void CDeliveryStop::AddNote(CDelNote* note)
{
    if (note)
        m_notes.push_back(note);
}

// Without delivery points the status is 3, whereas IsConfirmed is then false.
int CDeliveryStop::GetStatus() const
{
    for (const auto& delPoint : m_delPoints) {
        if (delPoint->GetStatus() != 3)
            return 1;
    }
    return 3;
}

bool CDeliveryStop::NeedsProofOfVisit() const
{
    for (const auto& delPoint : m_delPoints) {
        if (delPoint->NeedsProofOfVisit())
            return true;
    }
    return false;
}

bool CDeliveryStop::HasScannedBarcode(const std::string& barcode) const
{
    for (const auto& delPoint : m_delPoints) {
        // An empty barcode matches a delivery point that has none scanned yet.
        if (delPoint->GetScannedBarcode() == barcode)
            return true;
    }
    return false;
}

// The first delivery point with an answer decides. If the very first consumption point has all its
// lines confirmed, the result is false whatever follows.
bool CDeliveryStop::HasPickUpLines() const
{
    for (const auto& delPoint : m_delPoints) {
        if (const std::optional<bool> answer = PickUpAnswer(*delPoint))
            return *answer;
    }
    return false;
}

bool CDeliveryStop::IsConfirmed() const
{
    if (m_delPoints.empty())
        return false;
    for (const auto& delPoint : m_delPoints) {
        // The leading :: is needed: without it the name would find this member, which takes no
        // argument.
        if (!::IsConfirmed(*delPoint))
            return false;
    }
    return true;
}

// Gives a number only when there is exactly one entry on each level down to the note; with two
// notes the text is empty.
std::string CDeliveryStop::GetSingleNoteNumber() const
{
    if (m_delPoints.size() != 1)
        return {};
    const auto& depts = m_delPoints.front()->GetDepts();
    if (depts.size() != 1)
        return {};
    const auto& consPoints = depts.front()->GetConsPoints();
    if (consPoints.size() != 1)
        return {};
    const auto& notes = consPoints.front()->GetNotes();
    return notes.size() == 1 ? notes.front()->GetNumber() : std::string();
}

std::string CDeliveryStop::GetScannedBarcode() const
{
    for (const auto& delPoint : m_delPoints) {
        if (!delPoint->GetScannedBarcode().empty())
            return delPoint->GetScannedBarcode();
    }
    return {};
}

bool CDeliveryStop::FindStopFile(const std::string& stopId, const std::string& routeId,
                                 const std::string& extension) const
{
    // The extension becomes part of the file name as well, so it is checked like the IDs.
    if (!CheckIds(stopId, routeId) || !CheckNamePart(extension, "extension of a delivery-stop file"))
        return false;
    // For stop 12 of route 345, "bmp" looks for "DeliveryStop_12_345.bmp" and "xml" for
    // "DeliveryTransaction_12_345.xml".
    const std::string stem = extension == "bmp" ? "DeliveryStop" : "DeliveryTransaction";
    const std::string name = stem + "_" + stopId + "_" + routeId + "." + extension;
    for (const char* folder : {"Work", "Export", "Done"}) {
        // Found means that it can be opened; a file that cannot be opened counts as absent, and
        // the next folder is tried.
        if (OpenTextFile(m_folder + "\\KELXmlV2\\" + folder + "\\" + name))
            return true;
    }
    return false;
}
