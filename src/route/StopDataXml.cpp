#include "route/StopDataXml.h"

#include "data/RecordFields.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "route/RouteFormat.h"
#include "route/Stop.h"

namespace {

void Attr(std::string& out, const char* nameAndEquals, const std::string& value)
{
    out += nameAndEquals;
    out += '"';
    out += value;
    out += '"';
}

// A switch whose attribute is missing or empty reads as 'N'.
char SwitchFlag(const CXmlElement& element, const char* name)
{
    const char flag = AttrFlag(element, name);
    return flag == '\0' ? 'N' : flag;
}

void WriteStopD(std::string& out, const CStop& s)
{
    Attr(out, "<StopD ID=", AttrValue(s.GetStopID()));
    Attr(out, " AT=", AttrValue(s.GetArrivalTime()));
    Attr(out, " DT=", AttrValue(s.GetDepartureTime()));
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
    if (s.GetSoilTicketIDs().empty())
        return;
    out += "<SoilTickets>";
    for (const std::string& id : s.GetSoilTicketIDs()) {
        Attr(out, "<St SoilTicketID=", AttrValue(id));
        out += " />";
    }
    out += "</SoilTickets>";
}

void ReadStopAttributes(CStop& stop, const CXmlElement& d)
{
    const std::string id = AttrText(d, "ID");
    if (!id.empty() && CheckFileNameId(id, "stop id of the stop data"))
        stop.SetStopID(id);
    stop.SetUndeliverableReason(AttrUnescaped(d, "UND"));
    stop.SetNewDeliveryDate(AttrText(d, "NDD"));
    stop.SetArrivalTime(AttrText(d, "AT"));
    stop.SetDepartureTime(AttrText(d, "DT"));
    stop.SetTravelMinutes(GetXmlAttributeInt(d, "TM", 0));
    stop.SetVisitMinutes(GetXmlAttributeInt(d, "VM", 0));
    stop.SetPayTotal(AttrDouble(d, "PT"));
    stop.SetTotalCash(AttrDouble(d, "TCC"));
    stop.SetSpecialService(SwitchFlag(d, "SS"));
    stop.SetPaymentMethod(GetXmlAttributeInt(d, "PM", 0));
    stop.SetSignatureRequired(SwitchFlag(d, "SR"));
    stop.SetObligatedSoilScan(SwitchFlag(d, "OSS"));
    stop.SetAgingCurrent(AttrDouble(d, "Ag"));
    stop.SetAging30(AttrDouble(d, "A30"));
    stop.SetAging60(AttrDouble(d, "A60"));
    stop.SetAging90(AttrDouble(d, "A90"));
    stop.SetOpenCredit(AttrDouble(d, "OC"));
    stop.SetLastPaymentDate(AttrText(d, "LD"));
    stop.SetLastPaymentReference(AttrText(d, "LN"));
    stop.SetLastPaymentAmount(AttrDouble(d, "LA"));
    stop.SetLMFlag(SwitchFlag(d, "LM"));
    stop.SetEMFlag(SwitchFlag(d, "EM"));
    stop.SetCustomerRanking(AttrUnescaped(d, "CRA"));
    stop.SetStopType(GetXmlAttributeInt(d, "StopType", 0));
    stop.SetDelNoteFlag(SwitchFlag(d, "DelNote"));
    stop.SetShowSpecialService(AttrFlag(d, "VSS"));
}

void ReadContactPersons(CStop& stop, const CXmlElement& d)
{
    ForEachChild(FindChildElement(d, "CPs"), [&](const CXmlElement& cp) {
        stop.AddContactPerson(GetXmlAttributeInt(cp, "Nr", 0), AttrUnescaped(cp, "N"), AttrUnescaped(cp, "F"),
                              AttrUnescaped(cp, "P"), AttrUnescaped(cp, "M"));
    });
}

void ReadCallRefs(CStop& stop, const CXmlElement& d, const std::string& routeDate, int routeNumber)
{
    const std::string prefix =
        CallPrefix(routeDate, routeNumber, stop.GetStopNumber(), stop.GetCustomerNumber());
    ForEachChild(FindChildElement(d, "Cs"), [&](const CXmlElement& c) {
        const std::string nr = AttrText(c, "Nr");
        if (!nr.empty() && CheckFileNameId(nr, "call id of stop " + stop.GetStopID()))
            stop.AddCallRef(nr, prefix, AttrText(c, "PDA"));
    });
}

void ReadInvoicesAndTickets(CStop& stop, const CXmlElement& d)
{
    stop.SetSettledInvoiceCount(StringToInt(GetXmlText(FindChildElement(d, "SI"))));
    ForEachChild(FindChildElement(d, "Invs"),
                 [&](const CXmlElement& inv) { stop.AddInvoiceNumber(AttrText(inv, "InvNr")); });
    stop.DeleteSoilTicketIDs();
    ForEachChild(FindChildElement(d, "SoilTickets"), [&](const CXmlElement& st) {
        const std::string id = AttrText(st, "SoilTicketID");
        if (!id.empty() && CheckFileNameId(id, "soil-ticket id of stop " + stop.GetStopID()))
            stop.AddSoilTicketID(id);
    });
}

}  // namespace

std::string CallPrefix(const std::string& routeDate, int routeNumber, int stopNumber, double customerNumber)
{
    return routeDate + PadLeftZeros(IntText(routeNumber), 4) + PadLeftZeros(IntText(stopNumber), 4) +
           PadLeftZeros(WholeText(customerNumber), 12);
}

std::string StopDataFileName(const std::string& stopId, const std::string& routeIdText)
{
    return "StopData_" + stopId + "_" + routeIdText + ".xml";
}

std::string BusinessHoursFileName(const std::string& stopId, const std::string& routeIdText)
{
    return "BussHrs_" + stopId + "_" + routeIdText + ".xml";
}

std::string StopDataToXml(const CStop& stop)
{
    std::string out = "<StopData> ";
    out.reserve(1024);
    WriteStopD(out, stop);
    WriteLists(out, stop);
    out += "</StopD></StopData>";
    return out;
}

void ReadStopData(CStop& stop, const CXmlElement& stopData, const std::string& routeDate, int routeNumber)
{
    ReadStopAttributes(stop, stopData);
    ReadContactPersons(stop, stopData);
    ReadCallRefs(stop, stopData, routeDate, routeNumber);
    ReadInvoicesAndTickets(stop, stopData);
}

void ReadBusinessHours(CStop& stop, const CXmlElement& root, std::string_view fileText)
{
    if (fileText.find("Day", 1) == std::string_view::npos)
        return;
    ForEachChild(root, [&](const CXmlElement& entry) {
        const std::string end = AttrText(entry, "End");
        const std::string start = AttrText(entry, "Start");
        stop.AddBusinessHours(GetXmlAttributeInt(entry, "Day", 0), start, end);
    });
}
