// The Transaction element of each kind, and the record read back from it.
#include "transactions/StopTransaction.h"

#include "data/RecordFields.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"

#include <initializer_list>
#include <string_view>

namespace {

// The form with each "%s" replaced by the next value, in order. The values
// are escaped already; they are never scanned for placeholders themselves.
std::string Fill(std::string_view form, std::initializer_list<std::string> values)
{
    // The form is copied piece by piece: the text up to a placeholder, then the next value, then
    // on from behind the placeholder. With the form <PN  Nr="%s" /> and the value 12 the result is
    // <PN  Nr="12" />.
    std::string out;
    auto value = values.begin();
    std::size_t from = 0;
    for (std::size_t at = form.find("%s"); at != std::string_view::npos; at = form.find("%s", from)) {
        out.append(form.substr(from, at - from));
        // A form with more placeholders than values gets nothing in the places left over, and
        // values beyond the last placeholder are dropped. Neither is reported, so the count and
        // order must agree at each call.
        if (value != values.end())
            out += *value++;
        from = at + 2;
    }
    // The rest behind the last placeholder. In a form without one, from is still 0 and the whole
    // form is copied.
    out.append(form.substr(from));
    return out;
}

// Fill pastes its values unchanged, so a text must pass through here first: a bare quote in a note
// would end its attribute early.
std::string E(const std::string& text)
{
    return EscapeForFile(text);
}

std::string Attr(const CXmlElement& element, const char* name)
{
    return GetXmlAttribute(element, name);
}

// Null children are left out, so the visitors can read tag names and attributes without testing
// for them.
template <class Visit>
void ForEachElementChild(const CXmlElement& parent, Visit&& visit)
{
    ForEachChild(parent, [&](const CXmlElement& child) {
        if (!child.IsNull())
            visit(child);
    });
}

}  // namespace

// The number of the kind picks the form, while the ID attribute keeps the kind's text. The result
// is empty for an unknown kind and for kinds 13 and 14 without items, so a caller must expect a
// record that yields no element. Attribute names must stay the same as in ReadKindFields, or a
// value is lost when the record is read back.
std::string CStopTransaction::ToXml() const
{
    const std::string id = E(m_kind);
    const std::string stop = E(m_stopId);
    switch (StringToInt(m_kind)) {
    case 3:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" ArrivalTime="%s" TravelMinutes="%s" />)",
                    {id, stop, E(m_arrivalTime), E(m_travelMinutes)});
    case 4:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" DepartureTime="%s" VisitMinutes="%s" />)",
                    {id, stop, E(m_departureTime), E(m_visitMinutes)});
    case 5:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" ArrivalTime="%s" ReasonCode="%s"  NewDelivDate="%s" />)",
                    {id, stop, E(m_arrivalTime), E(m_reasonCode), E(m_newDelivDate)});
    case 6:
    case 11:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" NewStopNr="%s" />)", {id, stop, E(m_newStopNr)});
    case 7:
    case 8:
        // ND stands before StopID in this form, so the stop comes third in the values and not
        // second as in the other kinds.
        return Fill(R"(<Transaction  ID="%s" ND="%s" StopID="%s" CallID="%s" Person="%s" Category="%s" )"
                    R"(Status="%s" Notes="%s" FollowNotes="%s" />)",
                    {id, E(m_nd), stop, E(m_callId), std::to_string(m_person), E(m_category), E(m_status),
                     E(m_notes), E(m_followNotes)});
    case 9:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" DelPoint="%s" Dpt="%s" Cons="%s" Barcode="%s"  )"
                    R"(Time="%s"  Scan="%s" />)",
                    {id, stop, E(m_delPoint), E(m_dpt), E(m_cons), E(m_barcode), E(m_time), E(m_scan)});
    // The tag is left open here because ItemsXml adds the closing one. Without note numbers the
    // element is still written, with an empty PNS, since the initials count by themselves.
    case 10:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" Initials="%s" >)", {id, stop, E(m_initials)}) +
               ItemsXml(10);
    case 12:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" GPSTime="%s" GPSLength="%s" GPSWidth="%s" />)",
                    {id, stop, E(m_gpsTime), E(m_gpsLength), E(m_gpsWidth)});
    case 13:
        if (m_soilScans.empty())
            return {};
        return Fill(R"(<Transaction  ID="%s" StopID="%s" >)", {id, stop}) + ItemsXml(13);
    case 14:
        if (m_soilCounts.empty())
            return {};
        return Fill(R"(<Transaction  ID="%s" StopID="%s" >)", {id, stop}) + ItemsXml(14);
    case 15:
        return Fill(R"(<Transaction  ID="%s" StopID="%s" Barcode="%s"  Time="%s"  Scan="%s" />)",
                    {id, stop, E(m_barcode), E(m_time), E(m_scan)});
    default:
        return {};
    }
}

// The body and closing tag of kinds 10, 13 and 14.
std::string CStopTransaction::ItemsXml(int kind) const
{
    std::string body;
    // Only the note numbers get a wrapper element, which ReadNoteNumbers looks for; the soil items
    // lie directly under Transaction.
    if (kind == 10) {
        body = "<PNS> ";
        for (const auto& note : m_noteNumbers)
            body += Fill(R"(<PN  Nr="%s" />)", {E(note->GetNumber())});
        body += "</PNS> ";
    } else if (kind == 13) {
        for (const auto& scan : m_soilScans)
            body += Fill(R"(<S  ID="%s" T="%s" />)", {E(scan->GetIDCode()), E(scan->GetScanTime())});
    } else {
        // Both soil kinds use the tag S with different attributes, so only the kind of the
        // Transaction tells a reader which of the two an S is.
        for (const auto& line : m_soilCounts)
            body += Fill(R"(<S  STID="%s" CKP="%s" CA="%s" CL="%s" />)",
                         {E(line->GetTicketRowID()), E(line->GetSoilQty()), E(line->GetAbuseQty()),
                          E(line->GetLossQty())});
    }
    return body + "</Transaction>";
}

// The kind is read first because it decides which attributes are looked at. An unknown kind still
// gives a record, holding just its kind and key, never a null pointer.
std::unique_ptr<CStopTransaction> CStopTransaction::FromXml(const CXmlElement& element, const std::string& key)
{
    auto record = std::make_unique<CStopTransaction>();
    record->m_kind = Attr(element, "ID");
    // The key is not among the attributes ToXml writes, so the caller has to supply it.
    record->m_key = key;
    record->ReadKindFields(element, StringToInt(record->m_kind));
    return record;
}

void CStopTransaction::ReadKindFields(const CXmlElement& element, int kind)
{
    // This bound leaves 13 and 14 as the only kinds that reach the default branch below. A new
    // kind above 15 needs the bound raised as well as a case.
    if (kind < 3 || kind > 15)
        return;
    m_stopId = Attr(element, "StopID");
    switch (kind) {
    case 3:
        m_arrivalTime = Attr(element, "ArrivalTime");
        m_travelMinutes = Attr(element, "TravelMinutes");
        break;
    case 4:
        m_departureTime = Attr(element, "DepartureTime");
        m_visitMinutes = Attr(element, "VisitMinutes");
        break;
    case 5:
        m_arrivalTime = Attr(element, "ArrivalTime");
        m_reasonCode = Attr(element, "ReasonCode");
        m_newDelivDate = Attr(element, "NewDelivDate");
        break;
    case 6:
    case 11:
        m_newStopNr = Attr(element, "NewStopNr");
        // The pending mark is not part of the element, so it is set here for a record that comes
        // from a file.
        m_pending = false;
        break;
    case 7:
    case 8:
        m_nd = Attr(element, "ND");
        m_callId = Attr(element, "CallID");
        // A missing Person reads as 0, the value for "not given".
        m_person = GetXmlAttributeInt(element, "Person", 0);
        m_category = Attr(element, "Category");
        m_status = Attr(element, "Status");
        m_notes = Attr(element, "Notes");
        m_followNotes = Attr(element, "FollowNotes");
        break;
    case 9:
        m_delPoint = Attr(element, "DelPoint");
        m_dpt = Attr(element, "Dpt");
        m_cons = Attr(element, "Cons");
        // Kind 9 carries the same barcode, time and scan as kind 15, after three fields of its
        // own.
        [[fallthrough]];
    case 15:
        m_barcode = Attr(element, "Barcode");
        m_time = Attr(element, "Time");
        m_scan = Attr(element, "Scan");
        break;
    case 10:
        m_initials = Attr(element, "Initials");
        ReadNoteNumbers(element);
        break;
    case 12:
        m_gpsLength = Attr(element, "GPSLength");
        m_gpsWidth = Attr(element, "GPSWidth");
        m_gpsTime = Attr(element, "GPSTime");
        break;
    default:
        ReadSoilItems(element, kind);
        break;
    }
}

void CStopTransaction::ReadNoteNumbers(const CXmlElement& element)
{
    ForEachElementChild(FindXmlChild(element, "PNS"), [&](const CXmlElement& child) {
        // Children of PNS with another tag are passed over.
        if (GetXmlTagName(child) == "PN")
            AddNoteNumber(std::make_unique<CDelNoteNr>(Attr(child, "Nr")));
    });
}

void CStopTransaction::ReadSoilItems(const CXmlElement& element, int kind)
{
    // The tag is not checked here: each child becomes an item of the given kind, so these elements
    // may hold nothing but S entries.
    ForEachElementChild(element, [&](const CXmlElement& child) {
        if (kind == 13) {
            AddSoilScan(std::make_unique<CSoilScanItem>(Attr(child, "ID"), Attr(child, "T")));
            // This ends the visit of one child only; the loop goes on with the next scan.
            return;
        }
        auto line = std::make_unique<CSoilCountItem>();
        line->SetTicketRowID(Attr(child, "STID"));
        line->SetSoilQty(Attr(child, "CKP"));
        line->SetAbuseQty(Attr(child, "CA"));
        line->SetLossQty(Attr(child, "CL"));
        AddSoilCountLine(std::move(line));
    });
}
