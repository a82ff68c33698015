/*
 * Carries a stop's soil counts from the stored record to the files through a private copy. Begin
 * must come first, as it sets the key and stop that Accept uses and fills the lines that
 * RecordCount changes. Accept then writes record, tickets and stop status in that order and stops
 * at the first failure.
 */
#include "transactions/SoilCountSession.h"

#include "data/SoilTicketMgr.h"
#include "foundation/TextConvert.h"
#include "route/CurrentRoute.h"
#include "transactions/SoilRecordCommit.h"
#include "transactions/SoilWorkStatus.h"
#include "transactions/StopTransactionMgr.h"

#include <algorithm>

void CSoilCountSession::Begin(CStopTransactionMgr& list, const std::string& key, const std::string& stopId)
{
    m_key = key;
    m_stopId = stopId;
    // Rows counted on an earlier visit must not be written with this one's.
    m_countedRows.clear();
    list.Load(key, StringToDouble(stopId));
    m_lines = StoredSoilCounts(list, key, stopId);
}

void CSoilCountSession::RecordCount(const CSoilTicketRow& row)
{
    // The set holds the row's address, not a copy, so the row has to stay in place until Accept.
    // Counting a row twice adds it once.
    m_countedRows.insert(&row);
    const std::string id = row.GetID();
    auto found = std::find_if(m_lines.begin(), m_lines.end(),
                              [&](const auto& line) { return line->GetTicketRowID() == id; });
    CSoilCountItem* line = nullptr;
    if (found != m_lines.end()) {
        line = found->get();
    } else {
        m_lines.push_back(std::make_unique<CSoilCountItem>());
        line = m_lines.back().get();
        line->SetTicketRowID(id);
    }
    line->SetSoilQty(FormatDecimal(row.m_soil, 0));
    line->SetAbuseQty(FormatDecimal(row.m_abuse, 0));
    line->SetLossQty(FormatDecimal(row.m_loss, 0));
}

StepResult CSoilCountSession::Accept(CStopTransactionMgr& list, const CSoilTicketMgr& tickets,
                                     CCurrentRoute& route, CStop& stop) const
{
    const FileResult recorded = CommitSoilCounts(list, m_key, m_stopId, m_lines);
    if (!recorded)
        return {StepResult::Outcome::Failed, "Soil count not recorded: " + recorded.error, recorded};
    FileResult later = tickets.SaveChanged(m_key, m_countedRows);
    // The status waits for the tickets. A repeated Accept replaces the record's items with the
    // same lines, so nothing is counted double.
    if (later)
        later = MarkStopWorked(route, stop);
    if (!later)
        return {StepResult::Outcome::Incomplete, "Soil count recorded, not all its files written: " + later.error,
                later};
    return StepResult::Done();
}
