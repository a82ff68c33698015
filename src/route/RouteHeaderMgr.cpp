/*
 * Builds the list of routes from the route files in the data folder and keeps it in order of date,
 * then route number. Reading and installing are separate steps: ReadRouteFiles collects the
 * entries and the completed count in a set of its own, and Replace then swaps that set in for the
 * current list. Load does both in one go. Load and Replace work only on the thread that
 * constructed the manager; elsewhere they log a refusal and leave the list as it was. A file that
 * cannot be used is reported and left out, and the others are still read.
 */
#include "route/RouteHeaderMgr.h"

#include "data/DataReport.h"
#include "foundation/DataFolder.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "route/AttributeReader.h"
#include "route/RouteFormat.h"

#include <algorithm>
#include <memory>

namespace {

// Read in the order the route file holds the attributes.
std::unique_ptr<CRouteHeader> ReadHeader(const CXmlElement& route)
{
    AttributeReader a(route);
    auto header = std::make_unique<CRouteHeader>();
    header->SetRouteID(a.Double("RouteID"));
    header->SetDate(a.Text("Date"));
    // Read as signed and then converted, so a -1 in the file becomes 4294967295 and
    // RouteNumberText can turn it back into -1.
    header->SetRouteNumber(static_cast<std::uint32_t>(a.Int("RouteNumber")));
    header->SetStartTime(a.Text("StartTime"));
    header->SetStartMileage(a.Double("StartMileage"));
    header->SetEndMileage(a.Double("EndMileage"));
    // Free texts, names and codes go through Unescaped; date and start time are taken by Text.
    header->SetDescription(a.Unescaped("RouteDescription"));
    header->SetRouteManNumber(a.Double("RouteManNumber"));
    header->SetRouteManName(a.Unescaped("RouteManName"));
    header->SetTruckCode(a.Unescaped("TruckCode"));
    header->SetTruckDesc(a.Unescaped("TruckDesc"));
    header->SetPrebilledAmountCharge(a.Double("PrebilledAmountCharge"));
    header->SetPrebilledAmountCOD(a.Double("PrebilledAmountCOD"));
    header->SetPlusAdjustmentsCharge(a.Double("PlusAdjustmentsCharge"));
    header->SetPlusAdjustmentsCOD(a.Double("PlusAdjustmentsCOD"));
    header->SetMinusAdjustmentsCharge(a.Double("MinusAdjustmentsCharge"));
    header->SetMinusAdjustmentsCOD(a.Double("MinusAdjustmentsCOD"));
    header->SetTotalUndeliveredCharge(a.Double("TotalUndeliveredCharge"));
    header->SetTotalUndeliveredCOD(a.Double("TotalUndeliveredCOD"));
    header->SetPayThisAmountCharge(a.Double("PayThisAmountCharge"));
    header->SetPayThisAmountCOD(a.Double("PayThisAmountCOD"));
    header->SetTotalCollectionsCharge(a.Double("TotalCollectionsCharge"));
    header->SetTotalCollectionsCOD(a.Double("TotalCollectionsCOD"));
    header->SetVoucherAmount(a.Double("VoucherAmount"));
    header->SetTotalStops(static_cast<std::uint32_t>(a.Int("TotalStops")));
    header->SetSettledStops(static_cast<std::uint32_t>(a.Int("SettledStops")));
    header->SetSafetyRemarks(a.Unescaped("SafetyRemarks"));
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
    // The handle moves into the read, so the file must not be used after this; the error is in the
    // result.
    TextRead read = ReadOpenFileOrFailure(std::move(file));
    if (read.failed) {
        LogDataProblem("Load Error: " + path + " cannot be read (" + read.error + "); the route is left out");
        ReportUnreadable(path);
        return nullptr;
    }
    const CXmlElement root = ParseXmlInPlace(std::move(read.text));
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; the route is left out");
        ReportUnreadable(path);
        return nullptr;
    }
    std::unique_ptr<CRouteHeader> header = ReadHeader(root);
    // A missing or zero id ends here: such an entry could not name its files later.
    if (!IsUsableRouteId(header->GetRouteID())) {
        LogDataProblem("Load Error: " + path + " names no usable route id; the route is left out");
        ReportUnreadable(path);
        return nullptr;
    }
    return header;
}

// Strict order, as upper_bound needs: two entries with equal date and number are not before each
// other. Route numbers compare unsigned, so on one date the numbers 7, -1 and 3 are listed as 3,
// 7, -1.
bool ListedBefore(const CRouteHeader& a, const CRouteHeader& b)
{
    const int byDate = a.GetDate().compare(b.GetDate());
    return byDate < 0 || (byDate == 0 && a.GetRouteNumber() < b.GetRouteNumber());
}

void InsertInOrder(ObjectList<CRouteHeader>& entries, std::unique_ptr<CRouteHeader> header)
{
    // upper_bound gives the place after equal entries, so these stay in the order of their file
    // names.
    const auto at = std::upper_bound(entries.begin(), entries.end(), header,
                                     [](const std::unique_ptr<CRouteHeader>& a,
                                        const std::unique_ptr<CRouteHeader>& b) { return ListedBefore(*a, *b); });
    entries.insert(at, std::move(header));
}

}  // namespace

// Whichever thread constructs the manager becomes its owner for good.
CRouteHeaderMgr::CRouteHeaderMgr()
    : m_owner(std::this_thread::get_id())
{
}

CRouteHeaderMgr::~CRouteHeaderMgr()
{
    DeleteAllRoutes();
}

// Works on its argument and a local set, not on the current list, which stays as it is until
// Replace takes the result over.
RouteHeaderSet CRouteHeaderMgr::ReadRouteFiles(const std::string& folder)
{
    RouteHeaderSet set;
    const std::string dataFolder = DataFolderPath(folder);
    // Sorted by name, so that equal entries keep one order on every device.
    for (const std::string& name : DeviceFile::List(dataFolder, "Route_*.xml")) {
        // The name is appended directly, so the folder path has to end with its separator.
        std::unique_ptr<CRouteHeader> header = ReadRouteFile(dataFolder + name);
        if (!header)
            continue;
        // Counted while reading, because the set carries the number along to Replace.
        if (header->IsComplete())
            ++set.completedCount;
        InsertInOrder(set.entries, std::move(header));
    }
    return set;
}

// Gives the number of entries, which is lower than the number of files when some were left out; 0
// means no usable file, while kFailed means the wrong thread and an unchanged list.
int CRouteHeaderMgr::Load()
{
    if (!OnOwnerThread("reload"))
        return load_result::kFailed;
    // The result of Replace needs no test here, as the same thread check has just passed.
    Replace(ReadRouteFiles(GetFolder()));
    return GetCount();
}

bool CRouteHeaderMgr::Replace(RouteHeaderSet set)
{
    if (!OnOwnerThread("replacement"))
        return false;
    DeleteAllRoutes();
    // Appends in the order of the set and does not sort again, so a set built elsewhere must
    // already be in list order.
    for (auto& entry : set.entries)
        Append(std::move(entry));
    m_completedCount = set.completedCount;
    return true;
}

// Makes no thread check of its own; Replace does that before it calls this, and a new caller has
// to do the same.
void CRouteHeaderMgr::DeleteAllRoutes()
{
    DeleteAll();
}

// Goes by the end mileage and is counted afresh on each call, unlike the completed count, which
// goes by the stop counts at reading time. A route with 5 of 5 stops settled but end mileage 0 is
// completed, yet not counted here.
int CRouteHeaderMgr::CountSettledRoutes() const
{
    return static_cast<int>(std::count_if(begin(), end(), [](const auto& entry) { return entry->GetEndMileage() != 0.0; }));
}

// The word passed in names the refused action in the log, as in "Refused a reload of the route
// list".
bool CRouteHeaderMgr::OnOwnerThread(const char* what) const
{
    if (std::this_thread::get_id() == m_owner)
        return true;
    LogDataProblem(std::string("Refused a ") + what + " of the route list off the thread that reads it");
    return false;
}
