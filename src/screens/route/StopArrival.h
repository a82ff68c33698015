#pragma once
// Recording the driver's arrival at the current stop: the arrival time and
// the travel minutes, the undoing of an earlier undeliverable marking of the
// stop (its status, and with settlement its invoices and the route's
// totals), the arrival stop transaction in Work, and the stop's files that
// already lie in Export brought back to Work.
//
// Every file is written through the safe write, and every file brought back
// is copied and flushed before its Export copy is deleted, so a crash at any
// step leaves at least one whole copy of each file.
#include <string>

class CMainFrame;
class CStop;
class CTMateDoc;

class CStopArrival {
public:
    CStopArrival(CTMateDoc& doc, CMainFrame& frame);

    // Records the arrival at the stop; false, with nothing changed, when
    // the stop has been arrived at already.
    bool Arrive(CStop& stop);

    // The time of day as the arrival message shows it: the locale's short
    // time (no seconds), empty when it is longer than 9 characters.
    static std::string ArrivalTimeText();

private:
    void UndoUndeliverable(CStop& stop);
    void ReverseInvoiceAmounts(const CStop& stop);
    void ClearInvoiceMarks(const CStop& stop);
    void GiveBackRecordedAmounts(const CStop& stop);
    void RecordArrivalTransaction(const CStop& stop);
    void DropExportStopTransactions(const CStop& stop);
    void BringFilesBack(const CStop& stop);
    std::string RouteId() const;

    CTMateDoc& m_doc;
    CMainFrame& m_frame;
};
