/*
 * Fills a stop from its stop data and business-hours files, writes the stop data back, and keeps
 * the lists in order as items are added. A load checks the ids, builds the path, reads and parses
 * the text, and passes this stop to a read function that fills it. Three members tie the calls
 * together: m_loaded lets a repeated LoadStopData return at once until a save clears it,
 * m_fileParsed tells how the last load ended, and m_unloadableDataPath makes SaveStopData refuse a
 * file whose content never reached memory.
 */
#include "route/Stop.h"

#include "data/DataReport.h"
#include "foundation/AppContext.h"
#include "foundation/DataFolder.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "route/RouteFormat.h"
#include "route/StopDataXml.h"
#include "route/StopXml.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Inserts before the first item that belongs after the new one, so that
// equal items keep the order they were added in.
template <class List, class Item, class Before>
void InsertBeforeGreater(List& list, Item item, Before before)
{
    // The search halves the list, so the list must already be in the order of before. The place is
    // found before the item is moved, because the comparison still reads it.
    const auto at = std::upper_bound(list.begin(), list.end(), item, before);
    list.insert(at, std::move(item));
}

std::string WithoutEvery(std::string text, const std::string& part)
{
    // An empty part is found at every position and erases nothing, so without this return the loop
    // would never end.
    if (part.empty())
        return text;
    // The search goes on at the cut, not behind it, so adjacent occurrences all go: "0050" without
    // "0" becomes "5".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Both parts of a stop's file names; an unsafe one is logged.
bool SafeFileKeys(const std::string& stopId, const std::string& routeIdText)
{
    return CheckFileNameId(stopId, "stop id") && CheckFileNameId(routeIdText, "route id");
}

// The first child of the document element when it is an element.
CXmlElement FirstChildElement(const CXmlElement& root)
{
    if (root.IsNull())
        return CXmlElement::Null();
    const pugi::xml_node first = root.Node().first_child();
    // Only the very first child node counts: a comment or text ahead of the element gives the null
    // element.
    return first.type() == pugi::node_element ? CXmlElement(nullptr, first) : CXmlElement::Null();
}

}  // namespace

CStop::~CStop()
{
    DeleteInvoiceNumbers();
    DeleteCallRefs();
    DeleteContactPersons();
    RemoveAllBusinessHours();
    DeleteSoilTicketIDs();
}

void CStop::SetFolder(const std::string& storageName)
{
    m_folder = PrefixBackslash(storageName);
}

std::string CStop::GetStatusText(bool settled) const
{
    if (m_status == kUndelivered)
        return "Undelivered";
    if (m_status == kVisited)
        return settled ? "Settled" : "Visited";
    return {};
}

// The persons are kept in the order given. AddContactPerson relies on name order, so a list to be
// added to later must come in sorted.
void CStop::SetContactPersons(ObjectList<CContactPerson> persons)
{
    DeleteContactPersons();
    m_contactPersons = std::move(persons);
}

void CStop::SetCallRefs(ObjectList<CStopCallRef> refs)
{
    DeleteCallRefs();
    m_callRefs = std::move(refs);
}

void CStop::SetBusinessHoursList(ObjectList<CBusinessHours> hours)
{
    RemoveAllBusinessHours();
    m_businessHours = std::move(hours);
}

void CStop::SetInvoiceNumbers(std::vector<std::string> numbers)
{
    m_invoiceNumbers = std::move(numbers);
}

void CStop::SetSoilTicketIDs(std::vector<std::string> ids)
{
    m_soilTicketIds = std::move(ids);
}

void CStop::AddContactPerson(int nr, const std::string& name, const std::string& function, const std::string& phone,
                             const std::string& mobile)
{
    auto person = std::make_unique<CContactPerson>(CContactPerson{nr, name, function, phone, mobile});
    InsertBeforeGreater(m_contactPersons, std::move(person),
                        [](const auto& a, const auto& b) { return a->name < b->name; });
}

void CStop::DeleteContactPersons()
{
    DeleteAllListItems(m_contactPersons);
}

std::string CStop::GetContactPersonName(int nr) const
{
    // Persons added one by one lie in name order, so when two share a Nr the name that sorts first
    // is returned.
    for (const auto& person : m_contactPersons) {
        if (person->nr == nr)
            return person->name;
    }
    return {};
}

void CStop::AddCallRef(const std::string& nr, const std::string& prefix, const std::string& pda)
{
    auto ref = std::make_unique<CStopCallRef>();
    ref->nr = nr;
    ref->prefix = prefix;
    ref->fromDevice = pda == "Y";
    // With nr "A-17" and prefix "A-" the number is 17. References without a readable number get 0
    // and so come before those with positive numbers.
    ref->number = NumberOf(WithoutEvery(nr, prefix));
    InsertBeforeGreater(m_callRefs, std::move(ref), [](const auto& a, const auto& b) { return a->number < b->number; });
}

void CStop::DeleteCallRefs()
{
    DeleteAllListItems(m_callRefs);
}

bool CStop::IsCallFromPDA(double number) const
{
    // Compares the number without its prefix, so references that differ only in prefix match the
    // same one. HasCallRef compares the full text instead.
    for (const auto& ref : m_callRefs) {
        if (ref->number == number)
            return ref->fromDevice;
    }
    return false;
}

bool CStop::HasCallRef(const std::string& nr) const
{
    return std::any_of(m_callRefs.begin(), m_callRefs.end(), [&](const auto& ref) { return ref->nr == nr; });
}

std::vector<CallReference> CStop::GetCallReferences() const
{
    std::vector<CallReference> references;
    references.reserve(m_callRefs.size());
    for (const auto& ref : m_callRefs)
        references.push_back({ref->number, ref->nr, ref->fromDevice});
    return references;
}

void CStop::AddBusinessHours(int day, const std::string& start, const std::string& end)
{
    auto hours = std::make_unique<CBusinessHours>(CBusinessHours{day, start, end});
    InsertBeforeGreater(m_businessHours, std::move(hours), [](const auto& a, const auto& b) {
        // Compared as unsigned, a negative day sorts last: -1 counts as 4294967295 and lands
        // behind day 7.
        return static_cast<std::uint32_t>(a->day) < static_cast<std::uint32_t>(b->day);
    });
}

void CStop::RemoveAllBusinessHours()
{
    DeleteAllListItems(m_businessHours);
}

const CBusinessHours* CStop::FindBusinessHours(int day) const
{
    const int wanted = day == 0 ? 7 : day;
    for (const auto& hours : m_businessHours) {
        if (hours->day == wanted)
            return hours.get();
    }
    return nullptr;
}

void CStop::AddInvoiceNumber(const std::string& number)
{
    InsertBeforeGreater(m_invoiceNumbers, number, std::less<>());
}

void CStop::AddSoilTicketID(const std::string& id)
{
    InsertBeforeGreater(m_soilTicketIds, id, std::less<>());
}

void CStop::DeleteInvoiceNumbers()
{
    m_invoiceNumbers.clear();
}

void CStop::DeleteSoilTicketIDs()
{
    m_soilTicketIds.clear();
}

bool CStop::HasInvoiceNumber(const std::string& number) const
{
    // Looks at each entry in turn, so it also works on numbers that SetInvoiceNumbers took over
    // unsorted.
    return std::find(m_invoiceNumbers.begin(), m_invoiceNumbers.end(), number) != m_invoiceNumbers.end();
}

std::string CStop::GetOpeningHoursText(const std::string& openingLabel, const std::string& breakLabel,
                                       const std::string& /*unused*/) const
{
    std::string text;
    // One time is enough here: a start of 08:00 without an end gives "08:00-" after the label. The
    // break below needs both times, and its leading blank stays even when no opening hours precede
    // it.
    if (!m_dayStart.empty() || !m_dayEnd.empty())
        text += openingLabel + " " + m_dayStart + "-" + m_dayEnd;
    if (!m_breakStart.empty() && !m_breakEnd.empty())
        text += " " + breakLabel + " " + m_breakStart + "-" + m_breakEnd;
    return text;
}

std::string CStop::ToRouteXml() const
{
    return StopToRouteXml(*this);
}

std::string CStop::ToStopDataXml() const
{
    return StopDataToXml(*this);
}

CStop* CStop::LoadStopData(const std::string& stopId, const std::string& routeIdText, int routeNumber,
                           const std::string& routeDate)
{
    // Cleared before the early return too, so after a repeated load GetComInitFlag is false
    // although the details are still in memory.
    m_fileParsed = false;
    const double routeId = StringToDouble(routeIdText);
    if (m_loaded && stopId == m_stopId && routeId == m_routeId)
        return this;
    // Stays false until the file has been read completely, so a load that ends early is tried
    // again on the next call with the same ids.
    m_loaded = false;
    if (!SafeFileKeys(stopId, routeIdText))
        return this;
    m_stopId = stopId;
    m_routeId = routeId;
    SetFolder(AppContext::StorageName());
    // The previous stop's entries must go before the file is read, since the Add methods insert
    // into what is there and a missing file would leave them under the new id.
    DeleteInvoiceNumbers();
    DeleteCallRefs();
    DeleteContactPersons();
    RemoveAllBusinessHours();

    const std::string path = DataFolderPath(m_folder) + StopDataFileName(stopId, routeIdText);
    // The write block belongs to the last file tried, so it is lifted here and set again only if
    // this file fails.
    m_unloadableDataPath.clear();
    TextRead read = ReadTextFileOrFailure(path);
    if (read.failed) {
        LogDataProblem("Load Error: " + path + " cannot be read (" + read.error +
                       "); the stop's details are not loaded and the file is kept");
        m_unloadableDataPath = path;
        return this;
    }
    // A missing or empty file holds nothing to lose, so no path is remembered and SaveStopData may
    // write the file.
    if (read.text.empty())
        return this;
    // Parsed where it lies: the text is not needed afterwards.
    const CXmlElement root = ParseXmlInPlace(std::move(read.text));
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; the stop's details are not loaded");
        m_unloadableDataPath = path;
        return this;
    }
    m_fileParsed = true;
    ReadStopData(*this, FirstChildElement(root), routeDate, routeNumber);
    // Set again after the read function has had the stop to fill, so that the check at the top
    // compares with the id that was asked for.
    m_routeId = routeId;
    m_loaded = true;
    return this;
}

bool CStop::SaveStopData(const std::string& stopId, const std::string& routeIdText)
{
    // Cleared ahead of the checks, so even a refused or failed save makes the next LoadStopData
    // read the file again instead of keeping what is in memory.
    m_loaded = false;
    if (!SafeFileKeys(stopId, routeIdText))
        return false;
    // Uses the folder as last set by SetFolder or a load; unlike the loads, a save does not fetch
    // the storage name itself.
    const std::string path = DataFolderPath(m_folder) + StopDataFileName(stopId, routeIdText);
    // What the file held was never loaded: writing would replace it with
    // the little this record knows.
    if (!m_unloadableDataPath.empty() && DevicePath::SameName(path, m_unloadableDataPath)) {
        DeviceFile::RefuseWrite(path, "it could not be read and is kept as it is");
        LogDataProblem("Not saved: " + path + " could not be read and is kept as it is");
        return false;
    }
    if (!WriteTextFile(path, ToStopDataXml())) {
        LogDataProblem("Not saved: " + path);
        return false;
    }
    return true;
}

int CStop::LoadBusinessHours(const std::string& stopId, const std::string& routeIdText)
{
    m_fileParsed = false;
    // Emptied before the ids are checked, so a refused id or a failed read never leaves the
    // previous stop's hours on show.
    RemoveAllBusinessHours();
    if (!SafeFileKeys(stopId, routeIdText))
        return 0;
    m_stopId = stopId;
    m_routeId = StringToDouble(routeIdText);
    SetFolder(AppContext::StorageName());

    const std::string path = DataFolderPath(m_folder) + BusinessHoursFileName(stopId, routeIdText);
    const TextRead read = ReadTextFileOrFailure(path);
    if (read.failed) {
        LogDataProblem("Load Error: " + path + " cannot be read (" + read.error + "); no business hours are shown");
        return 0;
    }
    const std::string& text = read.text;
    if (text.empty())
        return 0;
    const CXmlElement root = ParseXml(text);
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; no business hours are shown");
        return 0;
    }
    m_fileParsed = true;
    ReadBusinessHours(*this, root, text);
    return 1;
}

bool CStop::HasInvoiceFiles(const std::string& routeIdText) const
{
    for (const std::string& number : m_invoiceNumbers) {
        const double value = StringToDouble(number);
        // Both extensions are tried for each number and the first file found ends the search:
        // three numbers without files cost six lookups. A stop without invoice numbers gives
        // false.
        for (const char* extension : {"bmp", "xml"}) {
            if (OpenInvoiceFile(m_folder, routeIdText, value, extension, false))
                return true;
        }
    }
    return false;
}
