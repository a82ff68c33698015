#pragma once
// The start ("1") or the end ("2") of a route day as the route-transaction
// file records it. Numbers at 0 and empty texts also stand for "not given"
// when a record is passed to CRouteTransactionMgr::AddOrUpdate.
#include "route/RouteTotals.h"

#include <string>

class CRouteTransaction {
public:
    std::string GetID() const { return m_id; }
    void SetID(const std::string& id) { m_id = id; }
    std::string GetRouteID() const { return m_routeId; }
    void SetRouteID(const std::string& routeId) { m_routeId = routeId; }
    std::string GetStartTime() const { return m_startTime; }
    void SetStartTime(const std::string& time) { m_startTime = time; }
    double GetStartMileage() const { return m_startMileage; }
    void SetStartMileage(double mileage) { m_startMileage = mileage; }
    std::string GetEndTime() const { return m_endTime; }
    void SetEndTime(const std::string& time) { m_endTime = time; }
    double GetEndMileage() const { return m_endMileage; }
    void SetEndMileage(double mileage) { m_endMileage = mileage; }
    double GetVoucherAmount() const { return m_voucherAmount; }
    void SetVoucherAmount(double amount) { m_voucherAmount = amount; }
    std::string GetSafetyRemarks() const { return m_safetyRemarks; }
    void SetSafetyRemarks(const std::string& remarks) { m_safetyRemarks = remarks; }

    // The route's settlement totals, each for charge and for cash on delivery.
    const RouteTotals& GetTotals() const { return m_totals; }
    void SetTotals(const RouteTotals& totals) { m_totals = totals; }
    double GetPlusAdjustmentsCharge() const { return m_totals.plusAdjustments.charge; }
    void SetPlusAdjustmentsCharge(double value) { m_totals.plusAdjustments.charge = value; }
    double GetPlusAdjustmentsCOD() const { return m_totals.plusAdjustments.cod; }
    void SetPlusAdjustmentsCOD(double value) { m_totals.plusAdjustments.cod = value; }
    double GetMinusAdjustmentsCharge() const { return m_totals.minusAdjustments.charge; }
    void SetMinusAdjustmentsCharge(double value) { m_totals.minusAdjustments.charge = value; }
    double GetMinusAdjustmentsCOD() const { return m_totals.minusAdjustments.cod; }
    void SetMinusAdjustmentsCOD(double value) { m_totals.minusAdjustments.cod = value; }
    double GetTotalUndeliveredCharge() const { return m_totals.totalUndelivered.charge; }
    void SetTotalUndeliveredCharge(double value) { m_totals.totalUndelivered.charge = value; }
    double GetTotalUndeliveredCOD() const { return m_totals.totalUndelivered.cod; }
    void SetTotalUndeliveredCOD(double value) { m_totals.totalUndelivered.cod = value; }
    double GetPayThisAmountCharge() const { return m_totals.payThisAmount.charge; }
    void SetPayThisAmountCharge(double value) { m_totals.payThisAmount.charge = value; }
    double GetPayThisAmountCOD() const { return m_totals.payThisAmount.cod; }
    void SetPayThisAmountCOD(double value) { m_totals.payThisAmount.cod = value; }
    double GetTotalCollectionsCharge() const { return m_totals.totalCollections.charge; }
    void SetTotalCollectionsCharge(double value) { m_totals.totalCollections.charge = value; }
    double GetTotalCollectionsCOD() const { return m_totals.totalCollections.cod; }
    void SetTotalCollectionsCOD(double value) { m_totals.totalCollections.cod = value; }

    // The record's element of the file; "" for a kind other than 1 and 2
    // (the kind is the ID read as a whole number). The settlement totals are
    // not part of the element: the server's format has no place for them.
    std::string ToXml() const;

private:
    std::string m_id;
    std::string m_routeId;
    std::string m_startTime;
    double m_startMileage = 0;
    std::string m_endTime;
    double m_endMileage = 0;
    double m_voucherAmount = 0;
    std::string m_safetyRemarks;
    RouteTotals m_totals;
};
