/*
 * Holds the values of one route in memory and hands them out through plain getters and setters; it
 * reads and writes no file itself. The setters store what they are given without checking it, so a
 * caller must test an id or a mileage beforehand. Five of the Charge and COD pairs live together
 * in one RouteTotals, which can be exchanged as a whole, while the prebilled pair and the voucher
 * stand apart. Whether a route is complete follows from its stop counts, and whether it is ended
 * from its end mileage; the two are independent.
 */
#pragma once
// The summary of one route day as the route file "Route_<id>.xml" holds it:
// id, number, date, driver and truck, mileage, the settlement amounts as
// Charge and COD pairs, the voucher, the stop counts and the safety remarks.
// Each route on the device is one entry of the route list; the current route
// is one of these with its stops.
#include "route/RouteTotals.h"

#include <cstdint>
#include <string>

class CRouteHeader {
public:
    CRouteHeader() = default;
    // Virtual, so that a derived route can be deleted through a pointer to this class.
    virtual ~CRouteHeader() = default;
    // Declaring the copy operations suppresses the implicit move ones: std::move on a header still
    // copies its strings. Lists hold headers by unique_ptr, which moves without copying them.
    CRouteHeader(const CRouteHeader&) = default;
    CRouteHeader& operator=(const CRouteHeader&) = default;

    // A double holds whole ids exactly up to 2^53. The id is 0 until set, which IsUsableRouteId
    // refuses.
    double GetRouteID() const { return m_routeId; }
    void SetRouteID(double id) { m_routeId = id; }
    // Read from the file as a signed number: -1 is 4294967295.
    std::uint32_t GetRouteNumber() const { return m_routeNumber; }
    void SetRouteNumber(std::uint32_t number) { m_routeNumber = number; }
    // "yyyyMMdd"
    std::string GetDate() const { return m_date; }
    // Kept as text. With year, month and day at fixed width, comparing two dates as text gives
    // their order in time, and the route list is sorted that way; another format here would break
    // that order.
    void SetDate(const std::string& date) { m_date = date; }
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& description) { m_description = description; }

    // The prebilled pair is not part of m_totals, so SetTotals leaves it unchanged.
    double GetPrebilledAmountCharge() const { return m_prebilledAmountCharge; }
    void SetPrebilledAmountCharge(double v) { m_prebilledAmountCharge = v; }
    double GetPrebilledAmountCOD() const { return m_prebilledAmountCOD; }
    void SetPrebilledAmountCOD(double v) { m_prebilledAmountCOD = v; }
    // From here to the total collections, each pair reads and writes m_totals directly. A value
    // set singly shows up in GetTotals, and a later SetTotals overwrites it.
    double GetPlusAdjustmentsCharge() const { return m_totals.plusAdjustments.charge; }
    void SetPlusAdjustmentsCharge(double v) { m_totals.plusAdjustments.charge = v; }
    double GetPlusAdjustmentsCOD() const { return m_totals.plusAdjustments.cod; }
    void SetPlusAdjustmentsCOD(double v) { m_totals.plusAdjustments.cod = v; }
    double GetMinusAdjustmentsCharge() const { return m_totals.minusAdjustments.charge; }
    void SetMinusAdjustmentsCharge(double v) { m_totals.minusAdjustments.charge = v; }
    double GetMinusAdjustmentsCOD() const { return m_totals.minusAdjustments.cod; }
    void SetMinusAdjustmentsCOD(double v) { m_totals.minusAdjustments.cod = v; }
    double GetTotalUndeliveredCharge() const { return m_totals.totalUndelivered.charge; }
    void SetTotalUndeliveredCharge(double v) { m_totals.totalUndelivered.charge = v; }
    double GetTotalUndeliveredCOD() const { return m_totals.totalUndelivered.cod; }
    void SetTotalUndeliveredCOD(double v) { m_totals.totalUndelivered.cod = v; }
    double GetPayThisAmountCharge() const { return m_totals.payThisAmount.charge; }
    void SetPayThisAmountCharge(double v) { m_totals.payThisAmount.charge = v; }
    double GetPayThisAmountCOD() const { return m_totals.payThisAmount.cod; }
    void SetPayThisAmountCOD(double v) { m_totals.payThisAmount.cod = v; }
    double GetTotalCollectionsCharge() const { return m_totals.totalCollections.charge; }
    void SetTotalCollectionsCharge(double v) { m_totals.totalCollections.charge = v; }
    double GetTotalCollectionsCOD() const { return m_totals.totalCollections.cod; }
    void SetTotalCollectionsCOD(double v) { m_totals.totalCollections.cod = v; }
    const RouteTotals& GetTotals() const { return m_totals; }
    // Replaces all the pairs kept in m_totals at once; a caller who wants to change just one
    // should start from a copy of GetTotals.
    void SetTotals(const RouteTotals& totals) { m_totals = totals; }
    double GetVoucherAmount() const { return m_voucherAmount; }
    void SetVoucherAmount(double v) { m_voucherAmount = v; }

    // Both counts start at 0, so a header without stops counts as complete: 0 of 0 is complete, 5
    // of 5 too, 4 of 5 is not.
    std::uint32_t GetTotalStops() const { return m_totalStops; }
    void SetTotalStops(std::uint32_t count) { m_totalStops = count; }
    std::uint32_t GetSettledStops() const { return m_settledStops; }
    void SetSettledStops(std::uint32_t count) { m_settledStops = count; }
    double GetStartMileage() const { return m_startMileage; }
    void SetStartMileage(double mileage) { m_startMileage = mileage; }
    // Not 0 once the route is ended.
    double GetEndMileage() const { return m_endMileage; }
    // Setting 0 makes the route count as not ended again, because no separate flag records the
    // end.
    void SetEndMileage(double mileage) { m_endMileage = mileage; }

    // Plain text with the file's escapes already resolved, so it has to be escaped again before it
    // goes into an attribute.
    std::string GetSafetyRemarks() const { return m_safetyRemarks; }
    void SetSafetyRemarks(const std::string& remarks) { m_safetyRemarks = remarks; }
    double GetRouteManNumber() const { return m_routeManNumber; }
    void SetRouteManNumber(double number) { m_routeManNumber = number; }
    std::string GetRouteManName() const { return m_routeManName; }
    void SetRouteManName(const std::string& name) { m_routeManName = name; }
    std::string GetTruckCode() const { return m_truckCode; }
    void SetTruckCode(const std::string& code) { m_truckCode = code; }
    std::string GetTruckDesc() const { return m_truckDesc; }
    void SetTruckDesc(const std::string& description) { m_truckDesc = description; }
    // "00:00" stands for not set, the reason RecordedTimeText never gives it for a real moment.
    std::string GetStartTime() const { return m_startTime; }
    void SetStartTime(const std::string& time) { m_startTime = time; }

    // Every settled stop counted: SettledStops is not below TotalStops.
    bool IsComplete() const { return m_settledStops >= m_totalStops; }

private:
    std::uint32_t m_routeNumber = 0;
    std::string m_date;
    std::string m_description;
    double m_prebilledAmountCharge = 0;
    double m_prebilledAmountCOD = 0;
    RouteTotals m_totals;
    double m_voucherAmount = 0;
    std::uint32_t m_totalStops = 0;
    std::uint32_t m_settledStops = 0;
    double m_startMileage = 0;
    double m_endMileage = 0;
    std::string m_safetyRemarks;
    double m_routeId = 0;
    double m_routeManNumber = 0;
    std::string m_routeManName;
    std::string m_truckCode;
    std::string m_truckDesc;
    std::string m_startTime;
};
