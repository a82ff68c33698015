#pragma once
// The soil count of one visit to a stop. The counts are kept on the ticket
// rows and on a copy of the stop's kind "14" record; only Accept puts them
// into the stop transaction list and the files, so Cancel and Back record
// nothing and the stop's soil-count obligation stays due.
#include "foundation/ObjectList.h"
#include "platform/FileResult.h"
#include "transactions/StepResult.h"
#include "transactions/SoilCountItem.h"

#include <string>
#include <unordered_set>

class CCurrentRoute;
class CSoilTicketMgr;
class CSoilTicketRow;
class CStop;
class CStopTransactionMgr;

class CSoilCountSession {
public:
    // Loads the stop's transactions (the list's root is set by the caller)
    // and copies its stored counts; the list is not changed.
    void Begin(CStopTransactionMgr& list, const std::string& key, const std::string& stopId);
    const ObjectList<CSoilCountItem>& GetLines() const { return m_lines; }

    // The row's three counts as the row's line ("-999" for no value): the
    // line is updated in place, or appended when the row has none yet. The
    // row's ticket is one that Accept writes.
    void RecordCount(const CSoilTicketRow& row);

    // Saves the stop's file with the counts as its kind "14" record first,
    // so that a crash afterwards never leaves counted tickets without their
    // record; then the copies of the counted tickets go to Work (only those:
    // a large stop's other tickets are not written again); last an open
    // stop becomes 3 and the stop file is saved, so that a stop never says
    // counted while its tickets do not hold the counts. Failed: the record
    // was not written, and the list is as it was; incomplete: the record is
    // on file and a later file was not written (a second Accept finishes
    // it). The failure says which file.
    StepResult Accept(CStopTransactionMgr& list, const CSoilTicketMgr& tickets, CCurrentRoute& route,
                      CStop& stop) const;

private:
    std::string m_key;
    std::string m_stopId;
    ObjectList<CSoilCountItem> m_lines;
    std::unordered_set<const CSoilTicketRow*> m_countedRows;
};
