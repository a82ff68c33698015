/*
 * Keeps the open lines of one consumption point as pointers into its notes and passes each change
 * to two places in memory: the point and the stop's transaction list. Confirm and Step change one
 * line and hand it to Record. Neither writes a file, so SaveFiles or AcceptAll has to follow
 * before the change is on disk. The rows are taken once, at construction, so a row keeps its
 * number after it is counted.
 */
#include "transactions/DeliveryCount.h"

#include "foundation/TextConvert.h"
#include "route/ConsPoint.h"
#include "route/DeliveryStop.h"
#include "transactions/DeliveryTransactionMgr.h"

DeliveryCount::DeliveryCount(CConsPoint* point, CDeliveryTransactionMgr& transactions, bool editDelQty)
    : m_point(point), m_transactions(transactions), m_editDelQty(editDelQty)
{
    if (!point)
        return;
    if (auto lines = point->GetUnconfirmedLines())
        m_lines = std::move(*lines);
}

CDelNoteLine* DeliveryCount::Line(int row) const
{
    return row >= 0 && row < Count() ? m_lines[static_cast<std::size_t>(row)] : nullptr;
}

int DeliveryCount::NextUncountedLine(int from) const
{
    // With four rows, 3 and -1 both start at row 0, while 2 stays 2. Rows before the start are not
    // looked at, so the last row as the answer does not prove that all are counted;
    // HasUncountedLine tells that. An empty list gives -1, for which Line returns null.
    if (from >= Count() - 1 || from < 0)
        from = 0;
    for (int row = from; row < Count(); ++row)
        if (!Line(row)->IsCounted())
            return row;
    return Count() - 1;
}

bool DeliveryCount::HasUncountedLine() const
{
    for (const CDelNoteLine* line : m_lines)
        if (!line->IsCounted())
            return true;
    return false;
}

bool DeliveryCount::IsPlainLine(const CDelNoteLine& line, bool editDelQty)
{
    const bool counted = line.IsCounted();
    const double delivered = StringToDouble(counted ? line.GetDeliveredQty() : line.GetToDeliverQty());
    const double pickedUp = StringToDouble(counted ? line.GetPickedUpQty() : line.GetToPickUpQty());
    // 5 and 5 is plain, 5 and 3 or 0 and 0 is not. The second half tests the text, so a pick-up
    // quantity of "0" is not the same as an empty one.
    return (delivered == pickedUp && delivered != 0) || (!editDelQty && line.GetToPickUpQty().empty());
}

bool DeliveryCount::CanAcceptAll() const
{
    if (m_lines.empty())
        return false;
    for (const CDelNoteLine* line : m_lines) {
        if (line->IsCounted())
            continue;
        const double dq = StringToDouble(line->GetToDeliverQty());
        const double pq = StringToDouble(line->GetToPickUpQty());
        const bool open = dq != pq || dq == 0;
        // Expected 10 and 10 never blocks. 10 and 8 always does, because the pick-up text is not
        // empty. 10 with an empty pick-up text blocks only while delivered quantities are entered.
        if (open && (m_editDelQty || !line->GetToPickUpQty().empty()))
            return false;
    }
    return true;
}

void DeliveryCount::Record(const CDelNoteLine& line)
{
    if (m_point)
        m_point->ReplaceLine(line);
    // SetLine overwrites the entry with the same line ID and note number, so counting a row again
    // leaves one transaction with the latest quantities.
    m_transactions.SetLine(line.GetLineID(), line.GetNoteNumber(), line.GetFrequency(), line.GetDeliveredQty(),
                           line.GetPickedUpQty());
}

bool DeliveryCount::Confirm(int row, const std::string& delivered, const std::string& pickedUp)
{
    CDelNoteLine* line = Line(row);
    // The quantities are compared as texts, so "5" and "5.0" count as different.
    if (!line || (line->GetDeliveredQty() == delivered && line->GetPickedUpQty() == pickedUp))
        return false;
    line->SetDeliveredQty(delivered);
    line->SetPickedUpQty(pickedUp);
    Record(*line);
    return true;
}

bool DeliveryCount::Step(int row, bool delivered, const std::string& shown, int delta)
{
    CDelNoteLine* line = Line(row);
    // The step starts from the text on the screen, not from the stored quantity. "12" and +1 store
    // 13; "9999" and +1 or "0" and -1 are refused before the line is touched.
    const double n = StringToDouble(shown) + delta;
    if (!line || n < 0 || n > 9999)
        return false;
    if (delivered)
        line->SetDeliveredQty(FormatDecimal(n, 0));
    else
        line->SetPickedUpQty(FormatDecimal(n, 0));
    Record(*line);
    return true;
}

StepResult DeliveryCount::SaveFiles(const CDeliveryStop& stop, const CDeliveryTransactionMgr& transactions,
                                    const std::string& routeId, const std::string& stopId)
{
    BeginFileSteps();
    // An empty transaction list also counts as saved, and the notes are then still written.
    if (!transactions.Save(routeId, stopId))
        return StepResult::FileFailed("Delivery transactions not written");
    if (!stop.Save(routeId, stopId))
        return StepResult::FileFailed("Delivery notes not written");
    return StepResult::Done();
}

DeliveryCount::Accepted DeliveryCount::AcceptAll(const CDeliveryStop& stop, const std::string& routeId,
                                                 const std::string& stopId, bool signatureRequired)
{
    if (m_point) {
        // This has to come before the loop, which copies the quantities it fills in. The loop
        // walks the notes rather than m_lines, and lines counted earlier are simply set again.
        m_point->AcceptAllQuantities();
        for (const auto& note : m_point->GetNotes())
            for (const auto& line : note->GetLines())
                if (!line->IsConfirmed())
                    m_transactions.SetLine(line->GetLineID(), line->GetNoteNumber(), line->GetFrequency(),
                                           line->GetDeliveredQty(), line->GetPickedUpQty());
    }
    Accepted accepted{SaveFiles(stop, m_transactions, routeId, stopId), 0};
    // After a failed write the accepted quantities stay in memory; only the stop state is
    // withheld.
    if (!accepted.result)
        return accepted;
    const bool signatureMissing = signatureRequired && !stop.FindStopFile(stopId, routeId, "bmp");
    if (stop.GetStatus() != 3)
        accepted.stopState = kMorePoints;
    else
        accepted.stopState = signatureMissing ? kSignatureDue : kCounted;
    return accepted;
}
