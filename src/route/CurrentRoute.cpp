/*
 * Loads the stops of one selected route, keeps them in route order and writes stops and route
 * header back as XML text. SelectRoute takes the id and calls LoadStops, which fills the list that
 * the counting, swapping and moving methods work on. The stop file is named by the numeric id, the
 * route file by the id text. A load that cannot read or parse its file remembers the path, and
 * SaveStops refuses to overwrite that path until a later load clears it.
 */
#include "route/CurrentRoute.h"

#include "data/DataReport.h"
#include "data/RecordFields.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "route/RouteFormat.h"
#include "route/StopXml.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

// The unsigned compare puts negative numbers last: -1 becomes 4294967295. With equal numbers, stop
// 5 of customer 10 comes before stop 5 of customer 20.
bool RouteOrderBefore(const CStop& a, const CStop& b)
{
    const auto na = static_cast<std::uint32_t>(a.GetStopNumber());
    const auto nb = static_cast<std::uint32_t>(b.GetStopNumber());
    return na < nb || (na == nb && a.GetCustomerNumber() < b.GetCustomerNumber());
}

// Writes the value as it is given, so text must go through AttrValue before it comes here.
void Attr(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

}  // namespace

CCurrentRoute::~CCurrentRoute()
{
    RemoveAllStops();
}

// The plain name is kept beside the folder because LoadStops hands it to each stop. Stops already
// loaded keep the folder they have.
void CCurrentRoute::SetFolder(const std::string& storageName)
{
    m_storageName = storageName;
    m_folder = PrefixBackslash(storageName);
}

int CCurrentRoute::SelectRoute(double routeId)
{
    // The test for above 0 matters after ResetRouteID: the stored id is then -1, and selecting -1
    // must end in the refusal below, not in a 1.
    if (routeId == m_routeId && routeId > 0)
        return 1;
    if (!IsUsableRouteId(routeId)) {
        LogDataProblem("Refused to select route " + WholeText(routeId) + ": no route has that id");
        return 0;
    }
    // The id is taken before the load, so a route without a usable stop file stays selected with
    // an empty list.
    m_routeId = routeId;
    m_routeIdText = WholeText(routeId);
    return LoadStops();
}

// Sets the inherited header id and the id text but not m_routeId, so the loaded stops still belong
// to the route selected before, and SelectRoute of another id still reads its file.
void CCurrentRoute::CopyHeader(const CRouteHeader& entry)
{
    m_description = entry.GetDescription();
    SetDate(entry.GetDate());
    m_routeIdText = WholeText(entry.GetRouteID());
    SetRouteNumber(entry.GetRouteNumber());
    SetRouteID(entry.GetRouteID());
    SetRouteManName(entry.GetRouteManName());
    SetRouteManNumber(entry.GetRouteManNumber());
    SetPrebilledAmountCharge(entry.GetPrebilledAmountCharge());
    m_startTime = entry.GetStartTime();
    SetPrebilledAmountCOD(entry.GetPrebilledAmountCOD());
    SetTotals(entry.GetTotals());
    SetVoucherAmount(entry.GetVoucherAmount());
    SetTotalStops(entry.GetTotalStops());
    SetSettledStops(entry.GetSettledStops());
    SetStartMileage(entry.GetStartMileage());
    SetEndMileage(entry.GetEndMileage());
    m_safetyRemarks = entry.GetSafetyRemarks();
    SetTruckCode(entry.GetTruckCode());
    SetTruckDesc(entry.GetTruckDesc());
}

std::string CCurrentRoute::StopFilePath() const
{
    return DataFolderPath(m_folder) + "Stop_" + WholeText(m_routeId) + ".xml";
}

// Needs only the id text, which CopyHeader sets too, so the route file has a name even when no
// route was selected.
std::string CCurrentRoute::RouteFilePath() const
{
    return DataFolderPath(m_folder) + "Route_" + m_routeIdText + ".xml";
}

int CCurrentRoute::LoadStops()
{
    if (!IsUsableRouteId(m_routeId))
        return 0;
    const std::string path = StopFilePath();
    RemoveAllStops();
    // Set again below only when this load fails. After an empty file it stays clear, so SaveStops
    // may write that file.
    m_unparsedStopFile.clear();
    TextRead read = ReadTextFileOrFailure(path);
    // Tested before the empty text, so that a failed read is not taken for an empty file and its
    // path is kept from being overwritten.
    if (read.failed) {
        LogDataProblem("Load Error: " + path + " cannot be read (" + read.error + "); the route shows no stops");
        m_unparsedStopFile = path;
        return 0;
    }
    if (read.text.empty())
        return 0;
    // Parsed where it lies: the text is not needed afterwards.
    const CXmlElement root = ParseXmlInPlace(std::move(read.text));
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; the route shows no stops");
        m_unparsedStopFile = path;
        return 0;
    }
    // An upper bound: stops with a refused id are left out below.
    m_stops.reserve(static_cast<std::size_t>(root.GetChildCount()));
    ForEachChild(root, [&](const CXmlElement& element) {
        std::unique_ptr<CStop> stop = ReadRouteStop(element);
        if (!CheckFileNameId(stop->GetStopID(), "stop id in", path))
            return;
        // These values come from the route and not from the element; the invoice numbers start
        // empty.
        stop->SetRouteID(m_routeId);
        stop->SetInvoiceNumbers({});
        stop->SetFolder(m_storageName);
        m_stops.push_back(std::move(stop));
    });
    // As if each stop had been inserted before the first that belongs after it.
    std::stable_sort(m_stops.begin(), m_stops.end(),
                     [](const auto& a, const auto& b) { return RouteOrderBefore(*a, *b); });
    return 1;
}

// Pointers got from GetStopAt must not be used after this.
void CCurrentRoute::RemoveAllStops()
{
    DeleteAllListItems(m_stops);
}

bool CCurrentRoute::SaveStops()
{
    if (!IsUsableRouteId(m_routeId)) {
        LogDataProblem("Not saved: the stops of route " + WholeText(m_routeId) + ", which is no route");
        return false;
    }
    const std::string path = StopFilePath();
    // Only the remembered path is blocked. After SetFolder with another name the path differs and
    // the save goes ahead.
    if (!m_unparsedStopFile.empty() && DevicePath::SameName(path, m_unparsedStopFile)) {
        DeviceFile::RefuseWrite(path, "it could not be read and is kept as it is");
        LogDataProblem("Not saved: " + path + " could not be read and is kept as it is");
        return false;
    }
    if (!WriteTextFile(path, StopsToXml())) {
        LogDataProblem("Not saved: " + path);
        return false;
    }
    return true;
}

// Checks the id text and not the numeric id, because the text names the file.
bool CCurrentRoute::SaveRoute()
{
    if (!IsRouteIdText(m_routeIdText)) {
        LogDataProblem("Not saved: the route file of route id \"" + m_routeIdText + "\", which is no route");
        return false;
    }
    const std::string path = RouteFilePath();
    if (!WriteTextFile(path, RouteToXml())) {
        LogDataProblem("Not saved: " + path);
        return false;
    }
    return true;
}

std::string CCurrentRoute::StopsToXml() const
{
    std::string out = "<StopHeaderData RouteID=\"" + AttrValue(m_routeIdText) + "\">";
    // 512 characters a stop is only an estimate that saves reallocations; longer stops still fit.
    out.reserve(m_stops.size() * 512 + 64);
    for (const auto& stop : m_stops)
        out += stop->ToRouteXml();
    return out + "</StopHeaderData>";
}

std::string CCurrentRoute::RouteToXml() const
{
    std::string out = "<Route ";
    Attr(out, "RouteID", AttrValue(m_routeIdText));
    Attr(out, "Date", AttrValue(GetDate()));
    Attr(out, "RouteNumber", IntText(static_cast<int>(GetRouteNumber())));
    Attr(out, "StartTime", AttrValue(m_startTime));
    Attr(out, "EndTime", AttrValue(m_endTime));
    Attr(out, "StartMileage", FixedText(GetStartMileage(), 1));
    Attr(out, "EndMileage", FixedText(GetEndMileage(), 1));
    Attr(out, "RouteDescription", AttrValue(m_description));
    Attr(out, "RouteManNumber", WholeText(GetRouteManNumber()));
    Attr(out, "RouteManName", AttrValue(GetRouteManName()));
    Attr(out, "TruckCode", AttrValue(GetTruckCode()));
    Attr(out, "TruckDesc", AttrValue(GetTruckDesc()));
    const std::pair<const char*, double> amounts[] = {
        {"PrebilledAmountCharge", GetPrebilledAmountCharge()},   {"PrebilledAmountCOD", GetPrebilledAmountCOD()},
        {"PlusAdjustmentsCharge", GetPlusAdjustmentsCharge()},   {"PlusAdjustmentsCOD", GetPlusAdjustmentsCOD()},
        {"MinusAdjustmentsCharge", GetMinusAdjustmentsCharge()}, {"MinusAdjustmentsCOD", GetMinusAdjustmentsCOD()},
        {"TotalUndeliveredCharge", GetTotalUndeliveredCharge()}, {"TotalUndeliveredCOD", GetTotalUndeliveredCOD()},
        {"PayThisAmountCharge", GetPayThisAmountCharge()},       {"PayThisAmountCOD", GetPayThisAmountCOD()},
        {"TotalCollectionsCharge", GetTotalCollectionsCharge()}, {"TotalCollectionsCOD", GetTotalCollectionsCOD()},
        {"VoucherAmount", GetVoucherAmount()},
    };
    for (const auto& [name, amount] : amounts)
        Attr(out, name, FixedText(amount, 2));
    Attr(out, "TotalStops", IntText(static_cast<int>(GetTotalStops())));
    // Counted from the loaded stops, not taken from the header's settled count. Undelivered stops
    // are not in it: 5 visited and 2 undelivered give 5.
    Attr(out, "SettledStops", IntText(CountVisitedStops()));
    Attr(out, "SafetyRemarks", AttrValue(m_safetyRemarks));
    out += "/>";
    return out;
}

// The list keeps ownership. The pointer survives SwapStops and MoveStop, which move the owning
// pointers and not the stops.
CStop* CCurrentRoute::GetStopAt(int index) const
{
    return index >= 0 && index < GetStopCount() ? m_stops[static_cast<std::size_t>(index)].get() : nullptr;
}

int CCurrentRoute::CountVisitedStops() const
{
    return static_cast<int>(std::count_if(m_stops.begin(), m_stops.end(),
                                          [](const auto& stop) { return stop->GetStatus() == CStop::kVisited; }));
}

// Goes by the status text, so it depends on the exact wording that CStop returns.
int CCurrentRoute::CountUndeliveredStops() const
{
    return static_cast<int>(std::count_if(m_stops.begin(), m_stops.end(), [](const auto& stop) {
        return stop->GetStatusText(true) == "Undelivered";
    }));
}

std::string CCurrentRoute::GetStatusText() const
{
    if (GetEndMileage() != 0.0)
        return "Settled";
    // The total is the header's, not the length of the list. With a total of 10, 5 visited and 2
    // undelivered, done is 7 and the text is "3-10"; a total of 0 gives "Settled".
    const long long done = static_cast<long long>(CountVisitedStops()) + CountUndeliveredStops();
    const long long total = GetTotalStops();
    if (done < total)
        return IntText(static_cast<int>(total - done)) + "-" + IntText(static_cast<int>(total));
    return "Settled";
}

bool CCurrentRoute::HasStopNumber(int number) const
{
    return std::any_of(m_stops.begin(), m_stops.end(),
                       [&](const auto& stop) { return stop->GetStopNumber() == number; });
}

void CCurrentRoute::SwapStops(int first, int second)
{
    CStop* a = GetStopAt(first);
    CStop* b = GetStopAt(second);
    if (!a || !b)
        return;
    // The numbers change hands as well as the places, so the list stays in ascending order. Stops
    // 3 and 7 swapped: the former 7 is now 3 and stands first.
    const int number = a->GetStopNumber();
    a->SetStopNumber(b->GetStopNumber());
    b->SetStopNumber(number);
    std::swap(m_stops[static_cast<std::size_t>(first)], m_stops[static_cast<std::size_t>(second)]);
}

void CCurrentRoute::MoveStop(int index, int newNumber)
{
    if (!GetStopAt(index))
        return;
    // Taken out before the search, so that the stop is not compared with itself and no empty
    // pointer is left for the search to follow.
    std::unique_ptr<CStop> stop = std::move(m_stops[static_cast<std::size_t>(index)]);
    m_stops.erase(m_stops.begin() + index);
    stop->SetStopNumber(newNumber);
    // Unsigned as in RouteOrderBefore. Moving the first of 1, 2, 3, 4 to number 3 leaves 2, 3, 4
    // and inserts before the 4, behind the stop that already has 3.
    const auto limit = static_cast<std::uint32_t>(newNumber);
    const auto at = std::find_if(m_stops.begin(), m_stops.end(), [&](const auto& other) {
        return static_cast<std::uint32_t>(other->GetStopNumber()) > limit;
    });
    m_stops.insert(at, std::move(stop));
}
