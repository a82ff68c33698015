#pragma once
// The start ("1") or the end ("2") of a route day as the route-transaction
// file records it. Numbers at 0 and empty texts also stand for "not given"
// when a record is passed to CRouteTransactionMgr::AddOrUpdate.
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
    double GetPlusAdjustmentsCharge() const { return m_plusAdjustmentsCharge; }
    void SetPlusAdjustmentsCharge(double value) { m_plusAdjustmentsCharge = value; }
    double GetPlusAdjustmentsCOD() const { return m_plusAdjustmentsCOD; }
    void SetPlusAdjustmentsCOD(double value) { m_plusAdjustmentsCOD = value; }
    double GetMinusAdjustmentsCharge() const { return m_minusAdjustmentsCharge; }
    void SetMinusAdjustmentsCharge(double value) { m_minusAdjustmentsCharge = value; }
    double GetMinusAdjustmentsCOD() const { return m_minusAdjustmentsCOD; }
    void SetMinusAdjustmentsCOD(double value) { m_minusAdjustmentsCOD = value; }
    double GetTotalUndeliveredCharge() const { return m_totalUndeliveredCharge; }
    void SetTotalUndeliveredCharge(double value) { m_totalUndeliveredCharge = value; }
    double GetTotalUndeliveredCOD() const { return m_totalUndeliveredCOD; }
    void SetTotalUndeliveredCOD(double value) { m_totalUndeliveredCOD = value; }
    double GetPayThisAmountCharge() const { return m_payThisAmountCharge; }
    void SetPayThisAmountCharge(double value) { m_payThisAmountCharge = value; }
    double GetPayThisAmountCOD() const { return m_payThisAmountCOD; }
    void SetPayThisAmountCOD(double value) { m_payThisAmountCOD = value; }
    double GetTotalCollectionsCharge() const { return m_totalCollectionsCharge; }
    void SetTotalCollectionsCharge(double value) { m_totalCollectionsCharge = value; }
    double GetTotalCollectionsCOD() const { return m_totalCollectionsCOD; }
    void SetTotalCollectionsCOD(double value) { m_totalCollectionsCOD = value; }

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
    double m_plusAdjustmentsCharge = 0;
    double m_plusAdjustmentsCOD = 0;
    double m_minusAdjustmentsCharge = 0;
    double m_minusAdjustmentsCOD = 0;
    double m_totalUndeliveredCharge = 0;
    double m_totalUndeliveredCOD = 0;
    double m_payThisAmountCharge = 0;
    double m_payThisAmountCOD = 0;
    double m_totalCollectionsCharge = 0;
    double m_totalCollectionsCOD = 0;
};
