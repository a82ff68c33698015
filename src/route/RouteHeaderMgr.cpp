#include "route/RouteHeaderMgr.h"

#include "data/DataReport.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "route/RouteFormat.h"

#include <algorithm>
#include <memory>

namespace {

std::uint32_t AttrUnsigned(const CXmlElement& element, const char* name)
{
    return static_cast<std::uint32_t>(GetXmlAttributeInt(element, name, 0));
}

std::unique_ptr<CRouteHeader> ReadHeader(const CXmlElement& route)
{
    auto header = std::make_unique<CRouteHeader>();
    header->SetDate(AttrText(route, "Date"));
    header->SetRouteID(AttrDouble(route, "RouteID"));
    header->SetRouteNumber(AttrUnsigned(route, "RouteNumber"));
    header->SetDescription(AttrUnescaped(route, "RouteDescription"));
    header->SetPrebilledAmountCharge(AttrDouble(route, "PrebilledAmountCharge"));
    header->SetPrebilledAmountCOD(AttrDouble(route, "PrebilledAmountCOD"));
    header->SetPlusAdjustmentsCharge(AttrDouble(route, "PlusAdjustmentsCharge"));
    header->SetPlusAdjustmentsCOD(AttrDouble(route, "PlusAdjustmentsCOD"));
    header->SetMinusAdjustmentsCharge(AttrDouble(route, "MinusAdjustmentsCharge"));
    header->SetMinusAdjustmentsCOD(AttrDouble(route, "MinusAdjustmentsCOD"));
    header->SetTotalUndeliveredCharge(AttrDouble(route, "TotalUndeliveredCharge"));
    header->SetTotalUndeliveredCOD(AttrDouble(route, "TotalUndeliveredCOD"));
    header->SetPayThisAmountCharge(AttrDouble(route, "PayThisAmountCharge"));
    header->SetPayThisAmountCOD(AttrDouble(route, "PayThisAmountCOD"));
    header->SetTotalCollectionsCharge(AttrDouble(route, "TotalCollectionsCharge"));
    header->SetTotalCollectionsCOD(AttrDouble(route, "TotalCollectionsCOD"));
    header->SetVoucherAmount(AttrDouble(route, "VoucherAmount"));
    header->SetTotalStops(AttrUnsigned(route, "TotalStops"));
    header->SetSettledStops(AttrUnsigned(route, "SettledStops"));
    header->SetStartMileage(AttrDouble(route, "StartMileage"));
    header->SetEndMileage(AttrDouble(route, "EndMileage"));
    header->SetSafetyRemarks(AttrUnescaped(route, "SafetyRemarks"));
    header->SetRouteManNumber(AttrDouble(route, "RouteManNumber"));
    header->SetRouteManName(AttrUnescaped(route, "RouteManName"));
    header->SetTruckCode(AttrUnescaped(route, "TruckCode"));
    header->SetTruckDesc(AttrUnescaped(route, "TruckDesc"));
    header->SetStartTime(AttrText(route, "StartTime"));
    return header;
}

void ReportUnreadable(const std::string& path)
{
    ShowDataMessage("Error Opening Route XML: " + path, "Load Error");
}

// The entry of one route file; null, reported, when the file cannot be
// opened, does not parse or names no route that could be selected.
std::unique_ptr<CRouteHeader> ReadRouteFile(const std::string& path)
{
    TextFileHandle file = OpenTextFile(path);
    if (!file) {
        ReportUnreadable(path);
        return nullptr;
    }
    const CXmlElement root = ParseXml(ReadOpenFile(std::move(file)));
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; the route is left out");
        ReportUnreadable(path);
        return nullptr;
    }
    std::unique_ptr<CRouteHeader> header = ReadHeader(root);
    if (!IsUsableRouteId(header->GetRouteID())) {
        LogDataProblem("Load Error: " + path + " names no usable route id; the route is left out");
        ReportUnreadable(path);
        return nullptr;
    }
    return header;
}

bool ListedBefore(const CRouteHeader& a, const CRouteHeader& b)
{
    const int byDate = a.GetDate().compare(b.GetDate());
    return byDate < 0 || (byDate == 0 && a.GetRouteNumber() < b.GetRouteNumber());
}

void InsertInOrder(ObjectList<CRouteHeader>& entries, std::unique_ptr<CRouteHeader> header)
{
    const auto at = std::upper_bound(entries.begin(), entries.end(), header,
                                     [](const std::unique_ptr<CRouteHeader>& a,
                                        const std::unique_ptr<CRouteHeader>& b) { return ListedBefore(*a, *b); });
    entries.insert(at, std::move(header));
}

}  // namespace

CRouteHeaderMgr::CRouteHeaderMgr()
    : m_owner(std::this_thread::get_id())
{
}

CRouteHeaderMgr::~CRouteHeaderMgr()
{
    DeleteAllRoutes();
}

RouteHeaderSet CRouteHeaderMgr::ReadRouteFiles(const std::string& folder)
{
    RouteHeaderSet set;
    const std::string dataFolder = DataFolderPath(folder);
    // Sorted by name, so that equal entries keep one order on every device.
    for (const std::string& name : DeviceFile::List(dataFolder, "Route_*.xml")) {
        std::unique_ptr<CRouteHeader> header = ReadRouteFile(dataFolder + name);
        if (!header)
            continue;
        if (header->IsComplete())
            ++set.completedCount;
        InsertInOrder(set.entries, std::move(header));
    }
    return set;
}

int CRouteHeaderMgr::Load()
{
    if (!OnOwnerThread("reload"))
        return load_result::kFailed;
    Replace(ReadRouteFiles(GetFolder()));
    return GetCount();
}

bool CRouteHeaderMgr::Replace(RouteHeaderSet set)
{
    if (!OnOwnerThread("replacement"))
        return false;
    DeleteAllRoutes();
    for (auto& entry : set.entries)
        Append(std::move(entry));
    m_completedCount = set.completedCount;
    return true;
}

void CRouteHeaderMgr::DeleteAllRoutes()
{
    DeleteAll();
}

int CRouteHeaderMgr::CountSettledRoutes() const
{
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) { return entry->GetEndMileage() != 0.0; }));
}

bool CRouteHeaderMgr::OnOwnerThread(const char* what) const
{
    if (std::this_thread::get_id() == m_owner)
        return true;
    LogDataProblem(std::string("Refused a ") + what + " of the route list off the thread that reads it");
    return false;
}
