#pragma once
// The driver's count of one consumption point: its delivery-note lines not
// yet confirmed, the counted quantities (LDQ delivered, LPQ picked up) put
// into the lines and into the stop's delivery transactions as they are
// confirmed or stepped, and Accept all, which takes the expected
// quantities for every line left, writes the stop's two files and tells
// where the stop stands.
//
// Write order: the delivery transactions (the record the laundry gets)
// before the delivery notes. A crash between them leaves the notes
// uncounted, so the driver counts again; the other order would leave
// counted notes with no record of the count.
#include "transactions/StepResult.h"

#include <string>
#include <vector>

class CConsPoint;
class CDeliveryStop;
class CDeliveryTransactionMgr;
class CDelNoteLine;

class DeliveryCount {
public:
    // Stop states of Accept all.
    static constexpr int kMorePoints = 1;       // some consumption point is still open
    static constexpr int kSignatureDue = 2;     // all counted, the stop's signature is missing
    static constexpr int kCounted = 3;          // all counted, nothing missing

    // `point` may be null (no lines). The lines stay owned by their notes.
    DeliveryCount(CConsPoint* point, CDeliveryTransactionMgr& transactions, bool editDelQty);

    const std::vector<CDelNoteLine*>& Lines() const { return m_lines; }
    int Count() const { return static_cast<int>(m_lines.size()); }
    // Null outside the list.
    CDelNoteLine* Line(int row) const;

    // From `from` (0 when at or past the last row) the first uncounted
    // row; the last row when none is left.
    int NextUncountedLine(int from) const;
    bool HasUncountedLine() const;
    // False without lines, or when an uncounted line's expected quantities
    // cannot simply be taken (they differ, or both are 0) while the driver
    // enters delivered quantities or something is to be picked up.
    bool CanAcceptAll() const;
    // Delivered and picked up alike (as numbers, not 0; the counted
    // quantities once counted, else the expected ones), or nothing to pick
    // up while delivered quantities are not entered: the screen shows such
    // a line in the plain colour of its state.
    static bool IsPlainLine(const CDelNoteLine& line, bool editDelQty);

    // The values the driver confirmed for the row; when they differ from
    // the line's, the line and its delivery transaction take them. True
    // when the line changed.
    bool Confirm(int row, const std::string& delivered, const std::string& pickedUp);
    // The quantity the delivered (or picked-up) field shows, stepped by
    // +1 or -1, becomes the line's and its transaction's; false (nothing
    // changed) when the result would leave 0..9999.
    bool Step(int row, bool delivered, const std::string& shown, int delta);

    // Writes the stop's delivery transactions, then its delivery notes.
    static StepResult SaveFiles(const CDeliveryStop& stop, const CDeliveryTransactionMgr& transactions,
                                const std::string& routeId, const std::string& stopId);

    struct Accepted {
        StepResult result;
        int stopState = 0;  // 0 when a file was not written
    };
    // Every uncounted quantity takes its expected one, every line of the
    // point not confirmed goes into the delivery transactions, and both
    // files are written; then the stop state. A signature is missing when
    // the stop requires one and no signature bitmap of the stop is on file.
    Accepted AcceptAll(const CDeliveryStop& stop, const std::string& routeId, const std::string& stopId,
                       bool signatureRequired);

private:
    void Record(const CDelNoteLine& line);

    CConsPoint* m_point;
    CDeliveryTransactionMgr& m_transactions;
    bool m_editDelQty;
    std::vector<CDelNoteLine*> m_lines;
};
