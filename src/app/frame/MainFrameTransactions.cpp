// The one place where the screens record the driver's work at a stop and on
// the route, and the time stamping of a stop's arrival.
#include "app/document/DocRouteDay.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "route/ConsPoint.h"
#include "route/DelPoint.h"
#include "route/Stop.h"
#include "transactions/RouteStartEnd.h"
#include "transactions/RouteTransaction.h"
#include "transactions/StopWork.h"

// Turns what the screens report into stored records, mostly stop transactions. The stop methods
// form a chain: the shorter signatures fill the fields they lack with empty text, zero or null and
// pass the call on, until this one hands the full set to RecordStopTransaction.
// WriteLocationScanTransaction goes there directly, taking its values from the document's current
// stop and points. GPS positions go into the document's own transaction list instead, and route
// totals go through SaveRouteRecord. The RecordStopTransaction, SaveRouteRecord and arrival
// stamping calls work on a RouteDay made from the document for that one call.
bool CMainFrame::AddStopTransactionFull(
    const std::string& kind, const std::string& routeId, const std::string& stopId, const std::string& arrivalTime,
    const std::string& travelMinutes, const std::string& departureTime, const std::string& visitMinutes,
    const std::string& reasonCode, const std::string& callId, int person, const std::string& category,
    const std::string& status, const std::string& notes, const std::string& followNotes, const std::string& nd,
    const std::string& dpt, const std::string& cons, const std::string& barcode, const std::string& time,
    const std::string& scan, const std::string& initials, const std::string& newStopNr, const std::string& delPoint,
    const CStop* stop, std::vector<std::unique_ptr<CDelNoteNr>>* noteNumbers)
{
    RouteDay day = DocRouteDay(*m_pDoc);
    // The braces fill the record by position, and nearly every field is text, so two swapped
    // neighbours would still compile and be stored under each other's meaning. A new field has to
    // be added at the same place here and in WriteLocationScanTransaction, which builds the same
    // list by hand.
    return RecordStopTransaction(day, {kind, routeId, stopId, arrivalTime, travelMinutes, departureTime, visitMinutes,
                                reasonCode, callId, person, category, status, notes, followNotes, nd, dpt, cons,
                                barcode, time, scan, initials, newStopNr, delPoint, stop, noteNumbers})
        .Succeeded();
}

// Takes everything the full form does except the delivery point.
bool CMainFrame::AddStopTransactionEx(
    const std::string& kind, const std::string& routeId, const std::string& stopId, const std::string& arrivalTime,
    const std::string& travelMinutes, const std::string& departureTime, const std::string& visitMinutes,
    const std::string& reasonCode, const std::string& callId, int person, const std::string& category,
    const std::string& status, const std::string& notes, const std::string& followNotes, const std::string& nd,
    const std::string& dpt, const std::string& cons, const std::string& barcode, const std::string& time,
    const std::string& scan, const std::string& initials, const std::string& newStopNr, const CStop* stop,
    std::vector<std::unique_ptr<CDelNoteNr>>* noteNumbers)
{
    // The one empty text, between newStopNr and stop, is the delivery point.
    return AddStopTransactionFull(kind, routeId, stopId, arrivalTime, travelMinutes, departureTime, visitMinutes,
                                  reasonCode, callId, person, category, status, notes, followNotes, nd, dpt, cons,
                                  barcode, time, scan, initials, newStopNr, "", stop, noteNumbers);
}

// For work without a scan, initials, a new stop number or delivery notes; callers get back whether
// the record was made.
bool CMainFrame::AddStopTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                    const std::string& arrivalTime, const std::string& travelMinutes,
                                    const std::string& departureTime, const std::string& visitMinutes,
                                    const std::string& reasonCode, const std::string& callId, int person,
                                    const std::string& category, const std::string& status,
                                    const std::string& notes, const std::string& followNotes, const std::string& nd,
                                    const std::string& dpt, const std::string& cons, const CStop* stop)
{
    // The five empty texts after cons are, in order, barcode, time, scan, initials and newStopNr.
    // The null at the end means that no delivery note numbers go with the record.
    return AddStopTransactionEx(kind, routeId, stopId, arrivalTime, travelMinutes, departureTime, visitMinutes,
                                reasonCode, callId, person, category, status, notes, followNotes, nd, dpt, cons, "", "",
                                "", "", "", stop, nullptr);
}

// Keeps the stop's times and the reason code but no call, person or notes. The result of the
// recording is dropped, so a caller that must know whether it worked has to use
// AddStopTransactionEx.
void CMainFrame::AddUndeliverableTransaction(const std::string& kind, const std::string& routeId,
                                             const std::string& stopId, const std::string& arrivalTime,
                                             const std::string& travelMinutes, const std::string& departureTime,
                                             const std::string& visitMinutes, const std::string& reasonCode,
                                             const CStop* stop)
{
    AddStopTransactionEx(kind, routeId, stopId, arrivalTime, travelMinutes, departureTime, visitMinutes, reasonCode,
                         "", 0, "", "", "", "", "", "", "", "", "", "", "", "", stop, nullptr);
}

// Records initials together with the delivery notes they belong to. The stop goes in as null, so
// the record identifies it by stopId alone, and the outcome is not reported.
void CMainFrame::AddInitialsTransaction(const std::string& kind, const std::string& routeId,
                                        const std::string& stopId, const std::string& initials,
                                        std::vector<std::unique_ptr<CDelNoteNr>>* noteNumbers)
{
    // Six empty texts stand before the person number 0 and ten after it; only then come the
    // initials. One more or one less would move them into the scan or the new stop number.
    AddStopTransactionEx(kind, routeId, stopId, "", "", "", "", "", "", 0, "", "", "", "", "", "", "", "", "", "",
                         initials, "", nullptr, noteNumbers);
}

// Stores a scan that is tied to the stop but to no department or delivery point. Like the other
// void methods here, it does not tell the caller about a failure.
void CMainFrame::AddBarcodeScanTransaction(const std::string& kind, const std::string& routeId,
                                           const std::string& stopId, const std::string& barcode,
                                           const std::string& time, const std::string& scan)
{
    AddStopTransactionFull(kind, routeId, stopId, "", "", "", "", "", "", 0, "", "", "", "", "", "", "", barcode, time,
                           scan, "", "", "", nullptr, nullptr);
}

// Also says where at the stop the scan was made: department, consumption point and delivery point.
// It has to call the full form, because the Ex form has no parameter for the delivery point.
void CMainFrame::AddLocationScanTransaction(const std::string& kind, const std::string& routeId,
                                            const std::string& stopId, const std::string& dpt,
                                            const std::string& cons, const std::string& barcode,
                                            const std::string& time, const std::string& scan,
                                            const std::string& delPoint)
{
    AddStopTransactionFull(kind, routeId, stopId, "", "", "", "", "", "", 0, "", "", "", "", "", dpt, cons, barcode,
                           time, scan, "", "", delPoint, nullptr, nullptr);
}

// Does the work of AddLocationScanTransaction for the place the document has as current, with the
// fixed kind "9", and returns the outcome. The scanned location is stored in the barcode field.
bool CMainFrame::WriteLocationScanTransaction(const std::string& location, const std::string& scanTime,
                                              const std::string& scanFlag)
{
    // Each of the three may be null. Its fields then stay empty and the scan is still recorded:
    // with no current consumption point, for example, both the department and the point code are
    // empty.
    const CStop* stop = m_pDoc->GetCurrentStop();
    const CConsPoint* consPoint = m_pDoc->m_pCurrentConsPoint;
    const CDelPoint* delPoint = m_pDoc->m_pCurrentDelPoint;
    RouteDay day = DocRouteDay(*m_pDoc);
    return static_cast<bool>(RecordStopTransaction(
        day, {"9", m_pDoc->m_currentRoute.GetRouteIDText(), stop ? stop->GetStopID() : "", "", "", "", "", "", "",
              0, "", "", "", "", "", consPoint ? consPoint->GetDeptCode() : "",
              consPoint ? consPoint->GetCode() : "", location, scanTime, scanFlag, "", "",
              delPoint ? delPoint->GetDescription() : "", nullptr, nullptr}));
}

// Bypasses RecordStopTransaction and adds to the document's transaction list itself, the same list
// HasStopTransaction searches.
bool CMainFrame::AddGpsTransaction(const std::string& kind, const std::string& routeId, const std::string& stopId,
                                   const std::string& gpsTime, const std::string& gpsLength,
                                   const std::string& gpsWidth)
{
    CStopTransactionMgr& list = m_pDoc->m_stopTrans;
    // The root comes first, then the load for this route and stop, then the new entry. All three
    // act on the shared list and not on a copy, so the list is reloaded for the stop named here
    // even if the screens work on another one.
    list.SetRoot(m_pDoc->GetStorageLocation());
    list.Load(routeId, StringToDouble(stopId));
    return list.AddGpsTransaction(kind, routeId, stopId, gpsTime, gpsLength, gpsWidth);
}

// Gathers the day's figures of the route in a local record and saves it in one call; the return
// value tells whether the save succeeded.
bool CMainFrame::SaveRouteTransaction(const std::string& kind, const std::string& routeId,
                                      const std::string& startTime, double startMileage, const std::string& endTime,
                                      double endMileage, double voucherAmount, const std::string& safetyRemarks,
                                      double plusAdjustmentsCharge, double plusAdjustmentsCOD,
                                      double minusAdjustmentsCharge, double minusAdjustmentsCOD,
                                      double totalUndeliveredCharge, double totalUndeliveredCOD,
                                      double payThisAmountCharge, double payThisAmountCOD,
                                      double totalCollectionsCharge, double totalCollectionsCOD)
{
    CRouteTransaction given;
    given.SetID(kind);
    given.SetRouteID(routeId);
    given.SetStartTime(startTime);
    given.SetStartMileage(startMileage);
    given.SetEndTime(endTime);
    given.SetEndMileage(endMileage);
    given.SetVoucherAmount(voucherAmount);
    given.SetSafetyRemarks(safetyRemarks);
    // Five pairs, each with the charge amount first and the COD amount second. Plus adjustments of
    // 12.50 charge and 3.00 COD become the first pair {12.50, 3.00}. All ten values are doubles,
    // so the compiler does not notice a changed order.
    given.SetTotals({{plusAdjustmentsCharge, plusAdjustmentsCOD},
                     {minusAdjustmentsCharge, minusAdjustmentsCOD},
                     {totalUndeliveredCharge, totalUndeliveredCOD},
                     {payThisAmountCharge, payThisAmountCOD},
                     {totalCollectionsCharge, totalCollectionsCOD}});
    RouteDay day = DocRouteDay(*m_pDoc);
    return static_cast<bool>(SaveRouteRecord(day, given));
}

// Does nothing without a stop, so callers may pass the current stop unchecked.
void CMainFrame::StampStopArrival(CStop* stop, bool alsoDeparture)
{
    if (!stop)
        return;
    // The call below needs its leading colons: without them the name would find this two-argument
    // member and not the free function that takes the day.
    RouteDay day = DocRouteDay(*m_pDoc);
    ::StampStopArrival(day, *stop, alsoDeparture);
}
