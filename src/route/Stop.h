#pragma once
// One stop of the current route: the customer with address and contact, the
// instructions, the visit's state and times, the money due and collected,
// the aging of open amounts, the switches that steer the stop screens, and
// five lists: contact persons, call references, business hours, invoice
// numbers and soil-ticket ids. The stop file gives its base fields, its
// stop data file "StopData_<stop>_<route>.xml" the details, and the
// business-hours file "BussHrs_<stop>_<route>.xml" the opening hours.
#include "data/CallReference.h"
#include "foundation/ObjectList.h"
#include "route/BusinessHours.h"
#include "route/ContactPerson.h"
#include "route/StopCallRef.h"

#include <string>
#include <vector>

class CStop {
public:
    // Visit status.
    enum Status : int { kOpen = 0, kVisited = 1, kUndelivered = 2, kWorkRecorded = 3 };

    CStop() = default;
    virtual ~CStop();
    CStop(const CStop&) = delete;
    CStop& operator=(const CStop&) = delete;

    int GetPaymentMethod() const { return m_paymentMethod; }  // 1: cash on delivery
    void SetPaymentMethod(int method) { m_paymentMethod = method; }
    std::string GetStopID() const { return m_stopId; }
    void SetStopID(const std::string& id) { m_stopId = id; }
    // The place in the route order; ordered as an unsigned number.
    int GetStopNumber() const { return m_stopNumber; }
    void SetStopNumber(int number) { m_stopNumber = number; }
    double GetCustomerID() const { return m_customerId; }
    void SetCustomerID(double id) { m_customerId = id; }
    double GetRouteID() const { return m_routeId; }
    void SetRouteID(double id) { m_routeId = id; }
    double GetCustomerNumber() const { return m_customerNumber; }
    void SetCustomerNumber(double number) { m_customerNumber = number; }
    std::string GetCustomerName() const { return m_customerName; }
    void SetCustomerName(const std::string& name) { m_customerName = name; }
    std::string GetAddress1() const { return m_address1; }
    void SetAddress1(const std::string& text) { m_address1 = text; }
    std::string GetAddress2() const { return m_address2; }
    void SetAddress2(const std::string& text) { m_address2 = text; }
    std::string GetCity() const { return m_city; }
    void SetCity(const std::string& text) { m_city = text; }
    std::string GetState() const { return m_state; }
    void SetState(const std::string& text) { m_state = text; }
    std::string GetZip() const { return m_zip; }
    void SetZip(const std::string& text) { m_zip = text; }
    std::string GetContactName() const { return m_contactName; }
    void SetContactName(const std::string& text) { m_contactName = text; }
    std::string GetContactPhone() const { return m_contactPhone; }
    void SetContactPhone(const std::string& text) { m_contactPhone = text; }
    std::string GetContactMobile() const { return m_contactMobile; }
    void SetContactMobile(const std::string& text) { m_contactMobile = text; }
    // Line breaks as CR LF.
    std::string GetDeliveryInstructions() const { return m_deliveryInstructions; }
    void SetDeliveryInstructions(const std::string& text) { m_deliveryInstructions = text; }
    std::string GetDriverInstructions() const { return m_driverInstructions; }
    void SetDriverInstructions(const std::string& text) { m_driverInstructions = text; }
    std::string GetUndeliverableReason() const { return m_undeliverableReason; }
    void SetUndeliverableReason(const std::string& code) { m_undeliverableReason = code; }
    std::string GetArrivalTime() const { return m_arrivalTime; }
    void SetArrivalTime(const std::string& time) { m_arrivalTime = time; }
    std::string GetDepartureTime() const { return m_departureTime; }
    void SetDepartureTime(const std::string& time) { m_departureTime = time; }
    std::string GetStreetName() const { return m_streetName; }
    void SetStreetName(const std::string& text) { m_streetName = text; }
    std::string GetCustomerRanking() const { return m_customerRanking; }
    void SetCustomerRanking(const std::string& text) { m_customerRanking = text; }
    int GetTravelMinutes() const { return m_travelMinutes; }
    void SetTravelMinutes(int minutes) { m_travelMinutes = minutes; }
    int GetVisitMinutes() const { return m_visitMinutes; }
    void SetVisitMinutes(int minutes) { m_visitMinutes = minutes; }
    double GetPayTotal() const { return m_payTotal; }
    void SetPayTotal(double amount) { m_payTotal = amount; }
    double GetTotalCash() const { return m_totalCash; }
    void SetTotalCash(double amount) { m_totalCash = amount; }
    char GetLMFlag() const { return m_lmFlag; }
    void SetLMFlag(char flag) { m_lmFlag = flag; }
    std::string GetDayStart() const { return m_dayStart; }
    void SetDayStart(const std::string& time) { m_dayStart = time; }
    std::string GetDayEnd() const { return m_dayEnd; }
    void SetDayEnd(const std::string& time) { m_dayEnd = time; }
    std::string GetCountryCode() const { return m_countryCode; }
    void SetCountryCode(const std::string& text) { m_countryCode = text; }
    std::string GetHouseNumber() const { return m_houseNumber; }
    void SetHouseNumber(const std::string& text) { m_houseNumber = text; }
    char GetSpecialService() const { return m_specialService; }
    void SetSpecialService(char flag) { m_specialService = flag; }
    char GetSignatureRequired() const { return m_signatureRequired; }
    void SetSignatureRequired(char flag) { m_signatureRequired = flag; }
    char GetObligatedSoilScan() const { return m_obligatedSoilScan; }
    void SetObligatedSoilScan(char flag) { m_obligatedSoilScan = flag; }
    double GetAgingCurrent() const { return m_agingCurrent; }
    void SetAgingCurrent(double amount) { m_agingCurrent = amount; }
    double GetAging30() const { return m_aging30; }
    void SetAging30(double amount) { m_aging30 = amount; }
    double GetAging60() const { return m_aging60; }
    void SetAging60(double amount) { m_aging60 = amount; }
    double GetAging90() const { return m_aging90; }
    void SetAging90(double amount) { m_aging90 = amount; }
    double GetOpenCredit() const { return m_openCredit; }
    void SetOpenCredit(double amount) { m_openCredit = amount; }
    std::string GetLastPaymentDate() const { return m_lastPaymentDate; }
    void SetLastPaymentDate(const std::string& date) { m_lastPaymentDate = date; }
    std::string GetLastPaymentReference() const { return m_lastPaymentReference; }
    void SetLastPaymentReference(const std::string& text) { m_lastPaymentReference = text; }
    double GetLastPaymentAmount() const { return m_lastPaymentAmount; }
    void SetLastPaymentAmount(double amount) { m_lastPaymentAmount = amount; }
    std::string GetBreakStart() const { return m_breakStart; }
    void SetBreakStart(const std::string& time) { m_breakStart = time; }
    std::string GetBreakEnd() const { return m_breakEnd; }
    void SetBreakEnd(const std::string& time) { m_breakEnd = time; }
    int GetSettledInvoiceCount() const { return m_settledInvoiceCount; }
    void SetSettledInvoiceCount(int count) { m_settledInvoiceCount = count; }
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    // The weekday digits on which the customer is served.
    std::string GetDeliveryDays() const { return m_deliveryDays; }
    void SetDeliveryDays(const std::string& days) { m_deliveryDays = days; }
    char GetEMFlag() const { return m_emFlag; }
    void SetEMFlag(char flag) { m_emFlag = flag; }
    int GetStopType() const { return m_stopType; }
    void SetStopType(int type) { m_stopType = type; }
    char GetDelNoteFlag() const { return m_delNoteFlag; }
    void SetDelNoteFlag(char flag) { m_delNoteFlag = flag; }
    std::string GetNewDeliveryDate() const { return m_newDeliveryDate; }
    void SetNewDeliveryDate(const std::string& date) { m_newDeliveryDate = date; }
    // Not 'N' while the special-service reminder is still to be shown.
    char GetShowSpecialService() const { return m_showSpecialService; }
    // 'N' stays 'N'; every other character is stored as 'Y'.
    void SetShowSpecialService(char flag) { m_showSpecialService = flag == 'N' ? 'N' : 'Y'; }
    std::string GetGPSWidth() const { return m_gpsWidth; }
    void SetGPSWidth(const std::string& text) { m_gpsWidth = text; }
    std::string GetGPSLength() const { return m_gpsLength; }
    void SetGPSLength(const std::string& text) { m_gpsLength = text; }

    // The root of the stop's file names: "\" + storage name, or "".
    std::string GetFolder() const { return m_folder; }
    void SetFolder(const std::string& storageName);

    // True when the last LoadStopData or LoadBusinessHours parsed a file.
    bool GetComInitFlag() const { return m_fileParsed; }

    // "Undelivered" for status 2; for status 1 "Settled" or, with settled
    // false, "Visited"; "" for every other status.
    std::string GetStatusText(bool settled) const;

    // The lists belong to the stop: callers read them and never delete
    // their items. A setter deletes the current items and takes the given.
    const ObjectList<CContactPerson>& GetContactPersons() const { return m_contactPersons; }
    void SetContactPersons(ObjectList<CContactPerson> persons);
    const ObjectList<CStopCallRef>& GetCallRefs() const { return m_callRefs; }
    void SetCallRefs(ObjectList<CStopCallRef> refs);
    const ObjectList<CBusinessHours>& GetBusinessHoursList() const { return m_businessHours; }
    void SetBusinessHoursList(ObjectList<CBusinessHours> hours);
    const std::vector<std::string>& GetInvoiceNumbers() const { return m_invoiceNumbers; }
    void SetInvoiceNumbers(std::vector<std::string> numbers);
    const std::vector<std::string>& GetSoilTicketIDs() const { return m_soilTicketIds; }
    void SetSoilTicketIDs(std::vector<std::string> ids);

    // Inserted before the first person whose name is greater (exact text order).
    void AddContactPerson(int nr, const std::string& name, const std::string& function, const std::string& phone,
                          const std::string& mobile);
    void DeleteContactPersons();
    // The name of the first person with that Nr; "" when none.
    std::string GetContactPersonName(int nr) const;

    // The number is nr without every occurrence of prefix, read as a number
    // (0 when that is no number); from the device when pda is exactly "Y".
    // Inserted before the first reference with a greater number.
    void AddCallRef(const std::string& nr, const std::string& prefix, const std::string& pda);
    void DeleteCallRefs();
    // The PDA flag of the first reference with that number; false when none.
    bool IsCallFromPDA(double number) const;
    bool HasCallRef(const std::string& nr) const;
    // The references as the call list takes them, in list order.
    std::vector<CallReference> GetCallReferences() const;

    // Inserted before the first entry of a greater day.
    void AddBusinessHours(int day, const std::string& start, const std::string& end);
    void RemoveAllBusinessHours();
    // The first entry of that day, day 0 being taken as 7 (Sunday); null when none.
    const CBusinessHours* FindBusinessHours(int day) const;

    // Inserted before the first greater text (exact text order); duplicates stay.
    void AddInvoiceNumber(const std::string& number);
    void AddSoilTicketID(const std::string& id);
    void DeleteInvoiceNumbers();
    void DeleteSoilTicketIDs();
    bool HasInvoiceNumber(const std::string& number) const;
    bool HasNoInvoices() const { return m_invoiceNumbers.empty(); }

    // opening + " " + DayS + "-" + DayE when either time is set, then
    // " " + breakLabel + " " + BrkS + "-" + BrkE when both are set.
    std::string GetOpeningHoursText(const std::string& openingLabel, const std::string& breakLabel,
                                    const std::string& unused = {}) const;

    // The stop's element of the stop file.
    std::string ToRouteXml() const;

    // The stop data file. LoadStopData reads nothing when this stop and
    // route are loaded already and not saved since; a missing, empty or
    // unreadable file (the last one logged) leaves the lists empty and the
    // other fields as they were. Stop id and route id text become parts of
    // the file name: an unsafe one is refused (logged) and nothing is read.
    // Returns this stop.
    CStop* LoadStopData(const std::string& stopId, const std::string& routeIdText, int routeNumber,
                        const std::string& routeDate);
    // Writes the stop data file through the safe write and clears the loaded
    // flag; false when it cannot be written or its name would be unsafe.
    bool SaveStopData(const std::string& stopId, const std::string& routeIdText);
    std::string ToStopDataXml() const;
    // 1 when the business-hours file was read, 0 when it is missing, empty,
    // unreadable (logged) or its name would be unsafe.
    int LoadBusinessHours(const std::string& stopId, const std::string& routeIdText);
    // True when the invoice bitmap or file of one of the invoice numbers
    // lies in the export or the work folder.
    bool HasInvoiceFiles(const std::string& routeIdText) const;

private:
    int m_paymentMethod = 0;
    std::string m_stopId;
    int m_stopNumber = 0;
    double m_customerId = 0;
    double m_routeId = 0;
    double m_customerNumber = 0;
    std::string m_customerName;
    std::string m_address1;
    std::string m_address2;
    std::string m_city;
    std::string m_state;
    std::string m_zip;
    std::string m_contactName;
    std::string m_contactPhone;
    std::string m_contactMobile;
    std::string m_deliveryInstructions;
    std::string m_driverInstructions;
    std::string m_undeliverableReason;
    std::string m_arrivalTime;
    std::string m_departureTime;
    std::string m_streetName;
    std::string m_customerRanking;
    int m_travelMinutes = 0;
    int m_visitMinutes = 0;
    double m_payTotal = 0;
    double m_totalCash = 0;
    char m_lmFlag = 'N';
    std::string m_dayStart;
    std::string m_dayEnd;
    std::string m_countryCode;
    std::string m_houseNumber;
    char m_specialService = 'N';
    char m_signatureRequired = 'N';
    char m_obligatedSoilScan = 'N';
    double m_agingCurrent = 0;
    double m_aging30 = 0;
    double m_aging60 = 0;
    double m_aging90 = 0;
    double m_openCredit = 0;
    std::string m_lastPaymentDate;
    std::string m_lastPaymentReference;
    double m_lastPaymentAmount = 0;
    std::string m_folder;
    ObjectList<CContactPerson> m_contactPersons;
    ObjectList<CStopCallRef> m_callRefs;
    ObjectList<CBusinessHours> m_businessHours;
    std::string m_breakStart;
    std::string m_breakEnd;
    std::vector<std::string> m_invoiceNumbers;
    int m_settledInvoiceCount = 0;
    int m_status = kOpen;
    std::string m_deliveryDays;
    char m_emFlag = 'N';
    int m_stopType = 0;
    char m_delNoteFlag = 'N';
    bool m_loaded = false;
    std::string m_newDeliveryDate;
    bool m_fileParsed = false;
    // The stop data file that could not be read or parsed: never written over.
    std::string m_unloadableDataPath;
    char m_showSpecialService = 'N';
    std::string m_gpsWidth;
    std::string m_gpsLength;
    std::vector<std::string> m_soilTicketIds;
};
