/*
 * Writes the base fields of a stop as one Stop element with attributes only, and builds a new stop
 * from such an element. Both functions use the same attribute names in the same order, so a field
 * added to one side needs its counterpart on the other. The stop number and customer number
 * restored here are what ReadStopData later relies on for the call prefix.
 */
#include "route/StopXml.h"

#include "route/AttributeReader.h"
#include "route/RouteFormat.h"
#include "route/Stop.h"

namespace {

// One attribute: name (with its own spacing before "="), the value in quotes.
void Attr(std::string& out, const char* nameAndEquals, const std::string& value)
{
    // The value is not escaped here; callers pass texts through AttrValue beforehand.
    out += nameAndEquals;
    out += '"';
    out += value;
    out += '"';
}

}  // namespace

std::string StopToRouteXml(const CStop& s)
{
    std::string out;
    out.reserve(512);
    Attr(out, "<Stop ID=", AttrValue(s.GetStopID()));
    Attr(out, " StopNu=", IntText(s.GetStopNumber()));
    // Customer id and customer number are held as doubles but written as whole numbers;
    // ReadRouteStop reads both back as doubles.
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
    // The blank before the equals sign belongs to the fixed spacing, not to the name: the reader
    // asks for "DeI".
    Attr(out, " DeI =", AttrValue(s.GetDeliveryInstructions()));
    Attr(out, " DrI =", AttrValue(s.GetDriverInstructions()));
    Attr(out, "  BrkS =", AttrValue(s.GetBreakStart()));
    Attr(out, " BrkE =", AttrValue(s.GetBreakEnd()));
    Attr(out, " DayS=", AttrValue(s.GetDayStart()));
    Attr(out, " DayE=", AttrValue(s.GetDayEnd()));
    Attr(out, " CAN =", AttrValue(s.GetStreetName()));
    Attr(out, " HNr=", AttrValue(s.GetHouseNumber()));
    Attr(out, " CC=", AttrValue(s.GetCountryCode()));
    // These two times and the two minute counts below also stand in the stop data file, so a
    // change to them concerns both texts.
    Attr(out, " AT=", AttrValue(s.GetArrivalTime()));
    Attr(out, " DT=", AttrValue(s.GetDepartureTime()));
    Attr(out, " TM=", IntText(s.GetTravelMinutes()));
    Attr(out, " VM=", IntText(s.GetVisitMinutes()));
    out += " />";
    return out;
}

// Read in the order the stop file holds the attributes.
std::unique_ptr<CStop> ReadRouteStop(const CXmlElement& e)
{
    AttributeReader a(e);
    // The caller owns the new stop. Fields that are not attributes of this element keep what the
    // CStop constructor gave them.
    auto stop = std::make_unique<CStop>();
    stop->SetStopID(a.Text("ID"));
    stop->SetStopNumber(a.Int("StopNu"));
    stop->SetCustomerID(a.Double("CustID"));
    stop->SetCustomerNumber(a.Double("CNr"));
    stop->SetCustomerName(a.Unescaped("CNa"));
    stop->SetAddress1(a.Unescaped("CA1"));
    stop->SetAddress2(a.Unescaped("CA2"));
    stop->SetCity(a.Unescaped("Cit"));
    stop->SetState(a.Unescaped("Sta"));
    stop->SetZip(a.Unescaped("Zip"));
    stop->SetContactName(a.Unescaped("CPN"));
    stop->SetContactPhone(a.Text("CPP"));
    stop->SetContactMobile(a.Text("CPM"));
    stop->SetStatus(a.Int("Status"));
    stop->SetDeliveryDays(a.Text("RD"));
    stop->SetGPSWidth(a.Text("GW"));
    stop->SetGPSLength(a.Text("GL"));
    // The line breaks are converted after unescaping, so breaks that were escaped in the attribute
    // are covered as well.
    stop->SetDeliveryInstructions(CrLfLineBreaks(a.Unescaped("DeI")));
    stop->SetDriverInstructions(CrLfLineBreaks(a.Unescaped("DrI")));
    stop->SetBreakStart(a.Text("BrkS"));
    stop->SetBreakEnd(a.Text("BrkE"));
    stop->SetDayStart(a.Text("DayS"));
    stop->SetDayEnd(a.Text("DayE"));
    stop->SetStreetName(a.Unescaped("CAN"));
    stop->SetHouseNumber(a.Text("HNr"));
    stop->SetCountryCode(a.Text("CC"));
    stop->SetArrivalTime(a.Text("AT"));
    stop->SetDepartureTime(a.Text("DT"));
    stop->SetTravelMinutes(a.Int("TM"));
    stop->SetVisitMinutes(a.Int("VM"));
    return stop;
}
