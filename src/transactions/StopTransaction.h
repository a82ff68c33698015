#pragma once
// One event of the driver's work at a stop: arrival (kind "3"), departure
// ("4"), undeliverable ("5"), confirmed new stop number ("6"), contact call
// ("7") or change to an earlier call ("8"), delivery-point scan ("9"),
// initials with delivery-note numbers ("10"), unconfirmed new stop number
// ("11"), GPS position ("12"), soil scans ("13"), soil counts ("14") and a
// delivery-note barcode scanned instead of a signature ("15").
//
// The record carries the fields of every kind; each kind writes its own
// subset as one Transaction element of the stop transaction file. Every
// value is escaped exactly once on the way into the file, so reading the
// element gives back the values as they were set.
#include "foundation/ObjectList.h"
#include "foundation/XmlElement.h"
#include "route/DelNoteNr.h"
#include "transactions/SoilCountItem.h"
#include "transactions/SoilScanItem.h"

#include <memory>
#include <string>

class CStopTransaction {
public:
    CStopTransaction() = default;
    virtual ~CStopTransaction() = default;
    CStopTransaction(const CStopTransaction&) = delete;
    CStopTransaction& operator=(const CStopTransaction&) = delete;

    std::string GetKind() const { return m_kind; }
    void SetKind(const std::string& kind) { m_kind = kind; }
    // The route ID text of the file the record belongs to; never written.
    std::string GetKey() const { return m_key; }
    void SetKey(const std::string& key) { m_key = key; }
    // "0" and "" stand for no stop.
    std::string GetStopID() const { return m_stopId; }
    void SetStopID(const std::string& id) { m_stopId = id; }
    std::string GetArrivalTime() const { return m_arrivalTime; }
    void SetArrivalTime(const std::string& time) { m_arrivalTime = time; }
    std::string GetTravelMinutes() const { return m_travelMinutes; }
    void SetTravelMinutes(const std::string& minutes) { m_travelMinutes = minutes; }
    std::string GetDepartureTime() const { return m_departureTime; }
    void SetDepartureTime(const std::string& time) { m_departureTime = time; }
    std::string GetVisitMinutes() const { return m_visitMinutes; }
    void SetVisitMinutes(const std::string& minutes) { m_visitMinutes = minutes; }
    std::string GetReasonCode() const { return m_reasonCode; }
    void SetReasonCode(const std::string& code) { m_reasonCode = code; }
    std::string GetNewDelivDate() const { return m_newDelivDate; }
    void SetNewDelivDate(const std::string& date) { m_newDelivDate = date; }
    std::string GetCallID() const { return m_callId; }
    void SetCallID(const std::string& id) { m_callId = id; }
    // The call's date, "yyyyMMdd".
    std::string GetND() const { return m_nd; }
    void SetND(const std::string& date) { m_nd = date; }
    int GetPerson() const { return m_person; }
    void SetPerson(int person) { m_person = person; }
    std::string GetCategory() const { return m_category; }
    void SetCategory(const std::string& category) { m_category = category; }
    std::string GetStatus() const { return m_status; }
    void SetStatus(const std::string& status) { m_status = status; }
    std::string GetNotes() const { return m_notes; }
    void SetNotes(const std::string& notes) { m_notes = notes; }
    // The name of the call's voice memo file, "" when it has none.
    std::string GetFollowNotes() const { return m_followNotes; }
    void SetFollowNotes(const std::string& notes) { m_followNotes = notes; }
    std::string GetDpt() const { return m_dpt; }
    void SetDpt(const std::string& dpt) { m_dpt = dpt; }
    std::string GetCons() const { return m_cons; }
    void SetCons(const std::string& cons) { m_cons = cons; }
    std::string GetBarcode() const { return m_barcode; }
    void SetBarcode(const std::string& barcode) { m_barcode = barcode; }
    // "Y" read by the scanner, "N" typed by hand.
    std::string GetScan() const { return m_scan; }
    void SetScan(const std::string& scan) { m_scan = scan; }
    // "yyyyMMddHHmmss".
    std::string GetTime() const { return m_time; }
    void SetTime(const std::string& time) { m_time = time; }
    std::string GetInitials() const { return m_initials; }
    void SetInitials(const std::string& initials) { m_initials = initials; }
    std::string GetNewStopNr() const { return m_newStopNr; }
    void SetNewStopNr(const std::string& nr) { m_newStopNr = nr; }
    std::string GetDelPoint() const { return m_delPoint; }
    void SetDelPoint(const std::string& point) { m_delPoint = point; }
    // Set on stop-number and GPS records added since the file was read.
    bool GetPending() const { return m_pending; }
    void SetPending(bool pending) { m_pending = pending; }
    std::string GetGPSLength() const { return m_gpsLength; }
    void SetGPSLength(const std::string& length) { m_gpsLength = length; }
    // Local time of the position, "HH:mm".
    std::string GetGPSTime() const { return m_gpsTime; }
    void SetGPSTime(const std::string& time) { m_gpsTime = time; }
    std::string GetGPSWidth() const { return m_gpsWidth; }
    void SetGPSWidth(const std::string& width) { m_gpsWidth = width; }

    // The item lists belong to the record. A setter destroys the items held
    // and takes the given ones; Find gives the first item whose key text
    // equals the text exactly, or null.
    const ObjectList<CSoilScanItem>& GetSoilScanList() const { return m_soilScans; }
    void SetSoilScanList(ObjectList<CSoilScanItem> items);
    void DeleteSoilScans();
    void AddSoilScan(std::unique_ptr<CSoilScanItem> item);
    CSoilScanItem* FindSoilScan(const std::string& idCode) const;

    const ObjectList<CSoilCountItem>& GetSoilCountList() const { return m_soilCounts; }
    void SetSoilCountList(ObjectList<CSoilCountItem> items);
    void DeleteSoilCountLines();
    void AddSoilCountLine(std::unique_ptr<CSoilCountItem> item);
    CSoilCountItem* FindSoilCountLine(const std::string& ticketRowId) const;

    const ObjectList<CDelNoteNr>& GetNoteNumberList() const { return m_noteNumbers; }
    void SetNoteNumberList(ObjectList<CDelNoteNr> items);
    void DeleteNoteNumbers();
    void AddNoteNumber(std::unique_ptr<CDelNoteNr> item);
    CDelNoteNr* FindNoteNumber(const std::string& number) const;

    // The record's element, on one line; "" for a kind outside 3-15 and for
    // kinds 13 and 14 without items, which leaves the record out of the file.
    std::string ToXml() const;
    // A record read from one element of a stop transaction file; the kind
    // decides which attributes are read.
    static std::unique_ptr<CStopTransaction> FromXml(const CXmlElement& element, const std::string& key);

private:
    void ReadKindFields(const CXmlElement& element, int kind);
    void ReadNoteNumbers(const CXmlElement& element);
    void ReadSoilItems(const CXmlElement& element, int kind);
    std::string ItemsXml(int kind) const;

    std::string m_kind;
    std::string m_key;
    std::string m_stopId;
    std::string m_arrivalTime;
    std::string m_travelMinutes;
    std::string m_departureTime;
    std::string m_visitMinutes;
    std::string m_reasonCode;
    std::string m_newDelivDate;
    std::string m_callId;
    std::string m_nd;
    int m_person = 0;
    std::string m_category;
    std::string m_status;
    std::string m_notes;
    std::string m_followNotes;
    std::string m_dpt;
    std::string m_cons;
    std::string m_barcode;
    std::string m_scan;
    std::string m_time;
    std::string m_initials;
    std::string m_newStopNr;
    std::string m_delPoint;
    bool m_pending = false;
    std::string m_gpsLength;
    std::string m_gpsTime;
    std::string m_gpsWidth;
    ObjectList<CSoilScanItem> m_soilScans;
    ObjectList<CSoilCountItem> m_soilCounts;
    ObjectList<CDelNoteNr> m_noteNumbers;
};
