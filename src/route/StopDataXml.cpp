/*
 * Turns a stop into the text of its stop data file and fills a stop from the parsed files again.
 * Writing builds one string in three steps: the StopD start with its attributes, the child lists,
 * then the closing ends. Reading goes attributes, contact persons, call references, invoices and
 * soil tickets, each step storing its part in the same CStop. The stop number and customer number
 * are not in this file's text, so a stop must already hold them before ReadStopData builds the
 * call prefix. Business hours come from a file of their own and are read separately.
 */
#include "route/StopDataXml.h"

#include "data/Call.h"
#include "data/RecordFields.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "route/AttributeReader.h"
#include "route/RouteFormat.h"
#include "route/Stop.h"

namespace {

// Appends name and quoted value to the text. The value goes in unchanged, so texts must pass
// through AttrValue first. The name string also brings the leading blanks and, for a first
// attribute, the start of the element.
void Attr(std::string& out, const char* nameAndEquals, const std::string& value)
{
    out += nameAndEquals;
    out += '"';
    out += value;
    out += '"';
}

// A switch whose attribute is missing or empty reads as 'N'.
char Switch(char flag)
{
    return flag == '\0' ? 'N' : flag;
}

// Leaves the StopD element open after its attributes, because WriteLists puts its children inside
// and StopDataToXml writes the end.
void WriteStopD(std::string& out, const CStop& s)
{
    Attr(out, "<StopD ID=", AttrValue(s.GetStopID()));
    Attr(out, " AT=", AttrValue(s.GetArrivalTime()));
    Attr(out, " DT=", AttrValue(s.GetDepartureTime()));
    // The new delivery date goes out twice, here as ND and at the end as NDD; ReadStopAttributes
    // takes it from NDD.
    Attr(out, " ND=", AttrValue(s.GetNewDeliveryDate()));
    Attr(out, " TM=", IntText(s.GetTravelMinutes()));
    Attr(out, " VM=", IntText(s.GetVisitMinutes()));
    Attr(out, " PT=", FixedText(s.GetPayTotal(), 2));
    Attr(out, "  TCC=", FixedText(s.GetTotalCash(), 2));
    Attr(out, "  PM=", IntText(s.GetPaymentMethod()));
    Attr(out, " SS=", FlagValue(s.GetSpecialService()));
    Attr(out, " VSS=", FlagValue(s.GetShowSpecialService()));
    Attr(out, " SR=", FlagValue(s.GetSignatureRequired()));
    Attr(out, " OSS=", FlagValue(s.GetObligatedSoilScan()));
    Attr(out, " Ag=", FixedText(s.GetAgingCurrent(), 2));
    Attr(out, " A30=", FixedText(s.GetAging30(), 2));
    Attr(out, " A60=", FixedText(s.GetAging60(), 2));
    Attr(out, " A90=", FixedText(s.GetAging90(), 2));
    Attr(out, "  OC=", FixedText(s.GetOpenCredit(), 2));
    Attr(out, " LD=", AttrValue(s.GetLastPaymentDate()));
    Attr(out, " LN=", AttrValue(s.GetLastPaymentReference()));
    Attr(out, " LA=", FixedText(s.GetLastPaymentAmount(), 2));
    Attr(out, " LM=", FlagValue(s.GetLMFlag()));
    Attr(out, " EM=", FlagValue(s.GetEMFlag()));
    Attr(out, " CRA=", AttrValue(s.GetCustomerRanking()));
    Attr(out, " StopType=", IntText(s.GetStopType()));
    Attr(out, " DelNote=", FlagValue(s.GetDelNoteFlag()));
    Attr(out, " UND=", AttrValue(s.GetUndeliverableReason()));
    Attr(out, " NDD=", AttrValue(s.GetNewDeliveryDate()));
    out += '>';
}

// Appends the children of the open StopD element. Contact persons, calls and invoices get their
// enclosing elements even when the lists are empty.
void WriteLists(std::string& out, const CStop& s)
{
    out += "<CPs>";
    for (const auto& person : s.GetContactPersons()) {
        Attr(out, "<CP  Nr=", IntText(person->nr));
        Attr(out, " N=", AttrValue(person->name));
        Attr(out, " F=", AttrValue(person->function));
        Attr(out, " P=", AttrValue(person->phone));
        Attr(out, " M=", AttrValue(person->mobile));
        out += " />";
    }
    out += "</CPs><Cs>";
    // A reference's call prefix is not written. ReadCallRefs builds it anew from the route and the
    // stop.
    for (const auto& ref : s.GetCallRefs()) {
        Attr(out, "<C Nr = ", AttrValue(ref->nr));
        Attr(out, "  PDA = ", ref->fromDevice ? "Y" : "N");
        out += " />";
    }
    out += "</Cs><SI>" + IntText(s.GetSettledInvoiceCount()) + "</SI><Invs>";
    for (const std::string& number : s.GetInvoiceNumbers()) {
        Attr(out, "<Inv InvNr=", AttrValue(number));
        out += " />";
    }
    out += "</Invs>";
    // Without tickets the SoilTickets element is left out altogether, so a file without it stands
    // for a stop with no tickets.
    if (s.GetSoilTicketIDs().empty())
        return;
    out += "<SoilTickets>";
    for (const std::string& id : s.GetSoilTicketIDs()) {
        Attr(out, "<St SoilTicketID=", AttrValue(id));
        out += " />";
    }
    out += "</SoilTickets>";
}

// Read in the order the stop data file holds the attributes.
void ReadStopAttributes(CStop& stop, const CXmlElement& d)
{
    AttributeReader a(d);
    const std::string id = a.Text("ID");
    if (!id.empty() && CheckFileNameId(id, "stop id of the stop data"))
        stop.SetStopID(id);
    stop.SetArrivalTime(a.Text("AT"));
    stop.SetDepartureTime(a.Text("DT"));
    stop.SetTravelMinutes(a.Int("TM"));
    stop.SetVisitMinutes(a.Int("VM"));
    stop.SetPayTotal(a.Double("PT"));
    stop.SetTotalCash(a.Double("TCC"));
    stop.SetPaymentMethod(a.Int("PM"));
    stop.SetSpecialService(Switch(a.Flag("SS")));
    // This flag skips Switch, unlike the others here: a missing VSS stays '\0' and does not become
    // 'N'.
    stop.SetShowSpecialService(a.Flag("VSS"));
    stop.SetSignatureRequired(Switch(a.Flag("SR")));
    stop.SetObligatedSoilScan(Switch(a.Flag("OSS")));
    stop.SetAgingCurrent(a.Double("Ag"));
    stop.SetAging30(a.Double("A30"));
    stop.SetAging60(a.Double("A60"));
    stop.SetAging90(a.Double("A90"));
    stop.SetOpenCredit(a.Double("OC"));
    stop.SetLastPaymentDate(a.Text("LD"));
    stop.SetLastPaymentReference(a.Text("LN"));
    stop.SetLastPaymentAmount(a.Double("LA"));
    stop.SetLMFlag(Switch(a.Flag("LM")));
    stop.SetEMFlag(Switch(a.Flag("EM")));
    stop.SetCustomerRanking(a.Unescaped("CRA"));
    stop.SetStopType(a.Int("StopType"));
    stop.SetDelNoteFlag(Switch(a.Flag("DelNote")));
    stop.SetUndeliverableReason(a.Unescaped("UND"));
    stop.SetNewDeliveryDate(a.Text("NDD"));
}

// The attributes are read into locals first because C++ leaves the evaluation order of call
// arguments open. Only the last one, M, is read inside the call, so the order stays Nr, N, F, P,
// M.
void ReadContactPersons(CStop& stop, const CXmlElement& d)
{
    ForEachChild(FindChildElement(d, "CPs"), [&](const CXmlElement& cp) {
        AttributeReader a(cp);
        const int nr = a.Int("Nr");
        std::string name = a.Unescaped("N");
        std::string function = a.Unescaped("F");
        std::string phone = a.Unescaped("P");
        stop.AddContactPerson(nr, name, function, phone, a.Unescaped("M"));
    });
}

// All references of the stop share one prefix, so it is built once before the loop. It depends on
// the stop number and customer number the stop holds at this moment.
void ReadCallRefs(CStop& stop, const CXmlElement& d, const std::string& routeDate, int routeNumber)
{
    const std::string prefix =
        CallPrefix(routeDate, routeNumber, stop.GetStopNumber(), stop.GetCustomerNumber());
    ForEachChild(FindChildElement(d, "Cs"), [&](const CXmlElement& c) {
        AttributeReader a(c);
        const std::string nr = a.Text("Nr");
        const std::string pda = a.Text("PDA");
        if (!nr.empty() && CheckFileNameId(nr, "call id of stop", stop.GetStopID()))
            stop.AddCallRef(nr, prefix, pda);
    });
}

void ReadInvoicesAndTickets(CStop& stop, const CXmlElement& d)
{
    // The count is the text of the SI element, not an attribute.
    stop.SetSettledInvoiceCount(StringToInt(GetXmlText(FindChildElement(d, "SI"))));
    ForEachChild(FindChildElement(d, "Invs"),
                 [&](const CXmlElement& inv) { stop.AddInvoiceNumber(AttrText(inv, "InvNr")); });
    // Tickets the stop held before are dropped first, even when the file has no SoilTickets
    // element; otherwise old ids would outlive a new read.
    stop.DeleteSoilTicketIDs();
    ForEachChild(FindChildElement(d, "SoilTickets"), [&](const CXmlElement& st) {
        const std::string id = AttrText(st, "SoilTicketID");
        if (!id.empty() && CheckFileNameId(id, "soil-ticket id of stop", stop.GetStopID()))
            stop.AddSoilTicketID(id);
    });
}

}  // namespace

// ReadCallRefs goes through this function too, so references read from the file get a prefix built
// by the same rule as for other callers.
std::string CallPrefix(const std::string& routeDate, int routeNumber, int stopNumber, double customerNumber)
{
    return CCall::MakeCallPrefix(routeDate, static_cast<std::uint32_t>(routeNumber), stopNumber, customerNumber);
}

// Stop "12" on route "7" gives "StopData_12_7.xml". The ids go in unchanged, so they must be
// usable in a file name.
std::string StopDataFileName(const std::string& stopId, const std::string& routeIdText)
{
    return "StopData_" + stopId + "_" + routeIdText + ".xml";
}

// The same pattern with another start: stop "12" on route "7" gives "BussHrs_12_7.xml".
std::string BusinessHoursFileName(const std::string& stopId, const std::string& routeIdText)
{
    return "BussHrs_" + stopId + "_" + routeIdText + ".xml";
}

std::string StopDataToXml(const CStop& stop)
{
    std::string out = "<StopData> ";
    // Only room set aside up front; a stop with long lists lets the string grow past it.
    out.reserve(1024);
    WriteStopD(out, stop);
    WriteLists(out, stop);
    out += "</StopD></StopData>";
    return out;
}

// The attributes come first because the later steps name the stop by its id when they check call
// and ticket ids.
void ReadStopData(CStop& stop, const CXmlElement& stopData, const std::string& routeDate, int routeNumber)
{
    ReadStopAttributes(stop, stopData);
    ReadContactPersons(stop, stopData);
    ReadCallRefs(stop, stopData, routeDate, routeNumber);
    ReadInvoicesAndTickets(stop, stopData);
}

void ReadBusinessHours(CStop& stop, const CXmlElement& root, std::string_view fileText)
{
    // The search starts at index 1, so a "Day" at the very start does not count. Empty text finds
    // nothing either, and the stop's hours stay untouched.
    if (fileText.find("Day", 1) == std::string_view::npos)
        return;
    ForEachChild(root, [&](const CXmlElement& entry) {
        AttributeReader a(entry);
        // Day and Start are read before the call so that End is the last attribute read, whatever
        // order the arguments are evaluated in.
        const int day = a.Int("Day");
        const std::string start = a.Text("Start");
        stop.AddBusinessHours(day, start, a.Text("End"));
    });
}
