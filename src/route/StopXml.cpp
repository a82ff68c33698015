#include "route/StopXml.h"

#include "data/RecordFields.h"
#include "foundation/XmlFile.h"
#include "route/RouteFormat.h"
#include "route/Stop.h"

namespace {

// One attribute: name (with its own spacing before "="), the value in quotes.
void Attr(std::string& out, const char* nameAndEquals, const std::string& value)
{
    out += nameAndEquals;
    out += '"';
    out += value;
    out += '"';
}

std::string Instructions(const CXmlElement& element, const char* name)
{
    return CrLfLineBreaks(AttrUnescaped(element, name));
}

}  // namespace

std::string StopToRouteXml(const CStop& s)
{
    std::string out;
    out.reserve(512);
    Attr(out, "<Stop ID=", AttrValue(s.GetStopID()));
    Attr(out, " StopNu=", IntText(s.GetStopNumber()));
    Attr(out, " CustID=", WholeText(s.GetCustomerID()));
    Attr(out, " CNr=", WholeText(s.GetCustomerNumber()));
    Attr(out, " CNa=", AttrValue(s.GetCustomerName()));
    Attr(out, " CA1=", AttrValue(s.GetAddress1()));
    Attr(out, " CA2=", AttrValue(s.GetAddress2()));
    Attr(out, " Cit=", AttrValue(s.GetCity()));
    Attr(out, " Sta=", AttrValue(s.GetState()));
    Attr(out, " Zip=", AttrValue(s.GetZip()));
    Attr(out, " CPN=", AttrValue(s.GetContactName()));
    Attr(out, " CPP=", AttrValue(s.GetContactPhone()));
    Attr(out, " CPM=", AttrValue(s.GetContactMobile()));
    Attr(out, " Status=", IntText(s.GetStatus()));
    Attr(out, " RD=", AttrValue(s.GetDeliveryDays()));
    Attr(out, " GW=", AttrValue(s.GetGPSWidth()));
    Attr(out, " GL=", AttrValue(s.GetGPSLength()));
    Attr(out, " DeI =", AttrValue(s.GetDeliveryInstructions()));
    Attr(out, " DrI =", AttrValue(s.GetDriverInstructions()));
    Attr(out, "  BrkS =", AttrValue(s.GetBreakStart()));
    Attr(out, " BrkE =", AttrValue(s.GetBreakEnd()));
    Attr(out, " DayS=", AttrValue(s.GetDayStart()));
    Attr(out, " DayE=", AttrValue(s.GetDayEnd()));
    Attr(out, " CAN =", AttrValue(s.GetStreetName()));
    Attr(out, " HNr=", AttrValue(s.GetHouseNumber()));
    Attr(out, " CC=", AttrValue(s.GetCountryCode()));
    Attr(out, " AT=", AttrValue(s.GetArrivalTime()));
    Attr(out, " DT=", AttrValue(s.GetDepartureTime()));
    Attr(out, " TM=", IntText(s.GetTravelMinutes()));
    Attr(out, " VM=", IntText(s.GetVisitMinutes()));
    out += " />";
    return out;
}

std::unique_ptr<CStop> ReadRouteStop(const CXmlElement& e)
{
    auto stop = std::make_unique<CStop>();
    stop->SetStopID(AttrText(e, "ID"));
    stop->SetStopNumber(GetXmlAttributeInt(e, "StopNu", 0));
    stop->SetCustomerID(AttrDouble(e, "CustID"));
    stop->SetCustomerNumber(AttrDouble(e, "CNr"));
    stop->SetCustomerName(AttrUnescaped(e, "CNa"));
    stop->SetAddress1(AttrUnescaped(e, "CA1"));
    stop->SetAddress2(AttrUnescaped(e, "CA2"));
    stop->SetStreetName(AttrUnescaped(e, "CAN"));
    stop->SetCity(AttrUnescaped(e, "Cit"));
    stop->SetState(AttrUnescaped(e, "Sta"));
    stop->SetZip(AttrUnescaped(e, "Zip"));
    stop->SetContactName(AttrUnescaped(e, "CPN"));
    stop->SetContactPhone(AttrText(e, "CPP"));
    stop->SetContactMobile(AttrText(e, "CPM"));
    stop->SetDeliveryDays(AttrText(e, "RD"));
    stop->SetStatus(GetXmlAttributeInt(e, "Status", 0));
    stop->SetDriverInstructions(Instructions(e, "DrI"));
    stop->SetDeliveryInstructions(Instructions(e, "DeI"));
    stop->SetBreakStart(AttrText(e, "BrkS"));
    stop->SetBreakEnd(AttrText(e, "BrkE"));
    stop->SetDayStart(AttrText(e, "DayS"));
    stop->SetDayEnd(AttrText(e, "DayE"));
    stop->SetGPSWidth(AttrText(e, "GW"));
    stop->SetGPSLength(AttrText(e, "GL"));
    stop->SetCountryCode(AttrText(e, "CC"));
    stop->SetHouseNumber(AttrText(e, "HNr"));
    stop->SetArrivalTime(AttrText(e, "AT"));
    stop->SetDepartureTime(AttrText(e, "DT"));
    stop->SetTravelMinutes(GetXmlAttributeInt(e, "TM", 0));
    stop->SetVisitMinutes(GetXmlAttributeInt(e, "VM", 0));
    return stop;
}
