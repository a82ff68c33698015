/*
 * Drives the soil scan and soil count sessions of one stop against real files in a temporary
 * device root. A session begins from the transaction list, gathers scans or counts by itself, and
 * passes them on only when accepted; the list, the transaction file, the tickets and the stop's
 * status then change in that order of dependence. The tests share one route, one list and a fixed
 * clock through the fixture. The later tests repeat an accept while failing, crashing or filling
 * the disk one step further on each pass, until a pass runs through untouched.
 */
#include "StopTransactionFixture.h"

#include "data/SoilTicketMgr.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "route/CurrentRoute.h"
#include "transactions/SoilCountSession.h"
#include "transactions/SoilScanSession.h"
#include "transactions/StopTransactionMgr.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kStops = "<StopHeaderData><Stop ID=\"12\" StopNu=\"1\" CNr=\"5\" Status=\"0\" /></StopHeaderData>";
const std::string kTransactions = "StopTransaction_12_7.xml";
// In a row -999 means not counted, as opposed to a count of 0. Both rows start that way, so a
// changed CKP or CA in the written ticket can only come from an accept.
const std::string kTicket =
    "<SoilTicket InvNr=\"I1\"> <SOIL_TICKET_LINES> "
    "<STL_ROW  ID=\"R1\" DQ=\"5\" INV=\"10\" CKP=\"-999\" CA=\"-999\" CL=\"-999\" BM=\"0\" />"
    "<STL_ROW  ID=\"R2\" DQ=\"5\" INV=\"10\" CKP=\"-999\" CA=\"-999\" CL=\"-999\" BM=\"0\" />"
    "</SOIL_TICKET_LINES>\r\n</SoilTicket>";

QDateTime At(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 12, 17), QTime(hour, minute, second));
}

}  // namespace

class SoilSessionTest : public StopTransactionFixture {
protected:
    // The stop file has to be in place before SelectRoute, since GetStopAt(0) later hands out the
    // stop read from it. The fixed clock makes scan times exact: 14:05:09 is stored as "140509".
    void SetUp() override
    {
        StopTransactionFixture::SetUp();
        Put("Stop_7.xml", kStops);
        Put("SoilTicket_T1_7.xml", kTicket);
        route_.SetFolder("");
        ASSERT_EQ(route_.SelectRoute(7), 1);
        list_.SetRoot("");
        Clock::SetFixed(At(14, 5, 9));
    }

    CStop& Stop() const { return *route_.GetStopAt(0); }
    // Kind "13" is the record that holds scans and "14" the one that holds counts, both for route
    // 7 and stop 12. The result is null while the list has no such record.
    const CStopTransaction* Stored(const char* kind) const { return list_.Find(kind, "7", "12", "", "", "", ""); }
    // No record and a record without scans both give an empty vector, so tests that must tell them
    // apart ask Stored as well.
    std::vector<std::string> StoredCodes() const
    {
        std::vector<std::string> codes;
        if (const CStopTransaction* record = Stored("13")) {
            for (const auto& scan : record->GetSoilScanList())
                codes.push_back(scan->GetIDCode());
        }
        return codes;
    }
    // The stop open and nothing counted on file; the session has counted 2
    // on the ticket's row.
    void CountTwoAfresh(CSoilTicketMgr& tickets, CSoilCountSession& session)
    {
        // Both files may be left from the previous pass of a loop. If they stayed, a search for
        // CKP="2" could find the old count and hide that the current accept never wrote it.
        std::filesystem::remove(Host("KELXmlV2/Work/" + kTransactions));
        std::filesystem::remove(Host("KELXmlV2/Work/SoilTicket_T1_7.xml"));
        Put("Stop_7.xml", kStops);
        // Put replaces only the file; the stop object in memory would keep the 3 of an earlier
        // successful accept. The list's loaded key is dropped for the same reason, so that Begin
        // takes the stop's state from disk again.
        Stop().SetStatus(0);
        list_.ResetLoadedKey();
        tickets.SetFolder("");
        tickets.Load({"T1"}, "7");
        session.Begin(list_, "7", "12");
        // RecordCount takes its values from the row, so the quantity must be set first. The caller
        // gets both objects back because Accept needs the tickets as well as the session.
        tickets.GetTickets()[0]->GetRows()[0]->m_soil = 2;
        session.RecordCount(*tickets.GetTickets()[0]->GetRows()[0]);
    }

    // A scan session with the stop's file loaded and the codes scanned.
    CSoilScanSession Scanned(const std::vector<std::string>& codes)
    {
        CSoilScanSession session;
        session.Begin(list_, "7", "12");
        for (const std::string& code : codes)
            EXPECT_EQ(session.AddScan(code, 10), CSoilScanSession::Scan::Recorded) << code;
        return session;
    }

    CCurrentRoute route_;
    CStopTransactionMgr list_;
};

TEST_F(SoilSessionTest, ScansAreCheckedCountedOnceAndTimedOnTheTwentyFourHourClock)
{
    using Scan = CSoilScanSession::Scan;
    struct Case {
        std::string code;
        Scan expected;
    };
    // A code with characters the entry refuses is still what lies in the
    // bag: it is recorded, and only the screen's Accept waits for a valid one.
    const Case cases[] = {
        {"12AB", Scan::Recorded},   {"12G4", Scan::Recorded},     {"12ab", Scan::Recorded},
        {"", Scan::Refused},        {"0123456789A", Scan::Refused},  // 11 characters, 10 allowed
        {"0123456789", Scan::Recorded}, {"12AB", Scan::Duplicate}, {"12G4", Scan::Duplicate},
    };
    CSoilScanSession session;
    session.Begin(list_, "7", "12");
    for (const Case& c : cases)
        EXPECT_EQ(session.AddScan(c.code, 10), c.expected) << c.code;
    ASSERT_EQ(session.GetScanCount(), 4);
    EXPECT_EQ(session.GetScans()[0]->GetScanTime(), "140509");
    Clock::SetFixed(At(9, 30, 0));
    EXPECT_EQ(session.AddScan("FF", 10), Scan::Recorded);
    EXPECT_EQ(session.GetScans()[4]->GetScanTime(), "093000");
    EXPECT_EQ(session.AddScan("1", 0), Scan::Refused) << "no ID lengths configured";
}

TEST_F(SoilSessionTest, ScansReachTheListAndTheFilesOnlyByAccept)
{
    {
        CSoilScanSession left = Scanned({"A1", "B2"});
        // Leaving by Back: nothing recorded, the stop still open.
    }
    EXPECT_EQ(Stored("13"), nullptr);
    EXPECT_FALSE(Has("Work/" + kTransactions));
    EXPECT_EQ(Stop().GetStatus(), 0);

    CSoilScanSession session = Scanned({"A1", "B2"});
    ASSERT_TRUE(session.Accept(list_, route_, Stop()));
    EXPECT_EQ(StoredCodes(), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_NE(Bytes("Work/" + kTransactions).find("<S  ID=\"B2\" T=\"140509\""), std::string::npos);
    EXPECT_EQ(Stop().GetStatus(), 3);
    EXPECT_NE(Bytes("Stop_7.xml").find("Status=\"3\""), std::string::npos);

    // A second visit starts from the stored scans and updates the same record.
    CSoilScanSession again = Scanned({"C3"});
    EXPECT_EQ(again.AddScan("A1", 10), CSoilScanSession::Scan::Duplicate);
    ASSERT_TRUE(again.Accept(list_, route_, Stop()));
    EXPECT_EQ(StoredCodes(), (std::vector<std::string>{"A1", "B2", "C3"}));
    EXPECT_EQ(list_.GetCount(), 1);
}

TEST_F(SoilSessionTest, DeletingTheScansRemovesThemFromListAndFile)
{
    ASSERT_TRUE(Scanned({"A1"}).Accept(list_, route_, Stop()));
    // This session holds the stored A1 and the unaccepted B2. Deleting drops both, and the stored
    // record goes with them.
    CSoilScanSession session = Scanned({"B2"});
    ASSERT_TRUE(session.DeleteScans(list_));
    EXPECT_EQ(Stored("13"), nullptr);
    EXPECT_EQ(session.GetScanCount(), 0);
    EXPECT_EQ(Bytes("Work/" + kTransactions).find("A1"), std::string::npos);
}

TEST_F(SoilSessionTest, AFailedWriteAtAnyStepLeavesTheListAsItWas)
{
    const std::string before = "<Transactions><Transaction  ID=\"13\" StopID=\"12\" ><S  ID=\"A1\" T=\"1\" />"
                               "</Transaction></Transactions>";
    struct Action {
        const char* name;
        std::vector<std::string> expectedAfter;
        std::function<FileResult(CSoilScanSession&)> run;
    };
    const Action actions[] = {
        {"accept", {"A1", "B2"}, [this](CSoilScanSession& s) { return s.Accept(list_, route_, Stop()); }},
        {"delete", {}, [this](CSoilScanSession& s) { return s.DeleteScans(list_); }},
    };
    for (const Action& action : actions) {
        // The loop has no fixed end, so it adapts to the number of file operations. If a clean run
        // used five, steps 1 to 5 would each fail one, and step 6 would succeed with step greater
        // than used and leave the loop.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(std::string(action.name) + " step " + std::to_string(step));
            Put("Work/" + kTransactions, before);
            Put("Stop_7.xml", kStops);
            Stop().SetStatus(0);
            list_.ResetLoadedKey();
            CSoilScanSession session = Scanned({"B2"});
            // The fault is armed only after the files and the session are ready, so that the
            // setup's own operations are not counted. The count is read before the second Reset
            // for the same reason: it belongs to the action alone.
            FaultInjection::Reset();
            FaultInjection::FailOperation(step);
            const FileResult done = action.run(session);
            const int used = FaultInjection::OperationCount();
            FaultInjection::Reset();
            // Success with step still within used means the failed operation was one the action
            // can do without. The full result is then required, and the loop goes on to the next
            // step.
            if (done) {
                EXPECT_EQ(StoredCodes(), action.expectedAfter);
                if (step > used)
                    break;
                continue;
            }
            EXPECT_FALSE(done.error.empty());
            EXPECT_EQ(Stop().GetStatus(), 0);
            if (done.error.find("Stop_7.xml") != std::string::npos) {
                // Only the stop file failed: the scans are recorded, and the
                // stop keeps its old status until a retry.
                EXPECT_EQ(StoredCodes(), action.expectedAfter);
            } else {
                EXPECT_EQ(StoredCodes(), std::vector<std::string>{"A1"}) << "the list holds what it held";
            }
        }
    }
}

TEST_F(SoilSessionTest, CountsReachTheListTheStopAndTheTicketsOnlyByAccept)
{
    Put("SoilTicket_T2_7.xml", kTicket);
    CSoilTicketMgr tickets;
    tickets.SetFolder("");
    tickets.Load({"T1", "T2"}, "7");
    // The row belongs to the first ticket, T1. T2 has the same content and the same row IDs, which
    // shows that a count is written to its own ticket and not to each one with a row R1.
    CSoilTicketRow& row = *tickets.GetTickets()[0]->GetRows()[0];

    {
        CSoilCountSession cancelled;
        cancelled.Begin(list_, "7", "12");
        // The quantity lives in the row, not in the session. It outlasts the cancelled session, so
        // the next one records 4 without setting it again, while the list has received nothing.
        row.m_soil = 4;
        cancelled.RecordCount(row);
    }
    EXPECT_EQ(Stored("14"), nullptr);

    CSoilCountSession session;
    session.Begin(list_, "7", "12");
    session.RecordCount(row);
    row.m_abuse = 1;
    // Recording the row again replaces its line with the current values, soil 4 and abuse 1. Loss
    // was never entered and therefore stays -999 in the record and the ticket.
    session.RecordCount(row);
    ASSERT_EQ(session.GetLines().size(), 1u) << "one line per row";
    ASSERT_TRUE(session.Accept(list_, tickets, route_, Stop()));
    const CStopTransaction* stored = Stored("14");
    ASSERT_NE(stored, nullptr);
    const CSoilCountItem& line = *stored->GetSoilCountList()[0];
    EXPECT_EQ(line.GetTicketRowID(), "R1");
    EXPECT_EQ(line.GetSoilQty(), "4");
    EXPECT_EQ(line.GetAbuseQty(), "1");
    EXPECT_EQ(line.GetLossQty(), "-999");
    EXPECT_NE(Bytes("Work/SoilTicket_T1_7.xml").find("CKP=\"4\" CA=\"1\" CL=\"-999\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Host("KELXmlV2/Work/SoilTicket_T2_7.xml"))) << "a ticket not counted";
    EXPECT_EQ(Stop().GetStatus(), 3);

    // Two accepts in one visit of the stop update the same record.
    row.m_soil = 6;
    session.RecordCount(row);
    ASSERT_TRUE(session.Accept(list_, tickets, route_, Stop()));
    EXPECT_EQ(list_.GetCount(), 1);
    EXPECT_EQ(Stored("14")->GetSoilCountList().size(), 1u);
    EXPECT_EQ(Stored("14")->GetSoilCountList()[0]->GetSoilQty(), "6");
}

TEST_F(SoilSessionTest, ACountAcceptCutOffAtAnyStepNeverLeavesCountedTicketsWithoutTheirRecordNorACountedStop)
{
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        CSoilTicketMgr tickets;
        CSoilCountSession session;
        CountTwoAfresh(tickets, session);
        FaultInjection::Reset();
        FaultInjection::CrashAfterOperation(step);
        bool finished = false;
        try {
            finished = static_cast<bool>(session.Accept(list_, tickets, route_, Stop()));
        } catch (const SimulatedCrash&) {
        }
        FaultInjection::Reset();
        // The three facts are read from the files alone, because memory would not survive a real
        // crash.
        const bool ticketCounted = Bytes("Work/SoilTicket_T1_7.xml").find("CKP=\"2\"") != std::string::npos;
        const bool recorded = Bytes("Work/" + kTransactions).find("STID=\"R1\" CKP=\"2\"") != std::string::npos;
        const bool stopCounted = Bytes("Stop_7.xml").find("Status=\"3\"") != std::string::npos;
        // Each check reads as "if the left is on file, so is the right": a counted ticket needs
        // its record, a counted stop needs its ticket. That forces the order record, ticket, stop.
        // A crash after the record alone passes; a ticket written before its record would fail.
        EXPECT_TRUE(!ticketCounted || recorded);
        EXPECT_TRUE(!stopCounted || ticketCounted);
        if (finished) {
            EXPECT_TRUE(ticketCounted && recorded && stopCounted);
            break;
        }
    }
}

// A full disk at each write of the accept in turn: before the record is on
// file nothing is recorded; after it the accept is on record but not whole,
// the stop stays open, and a second accept finishes it.
TEST_F(SoilSessionTest, ACountAcceptOnAFullDiskIsFailedOrOnRecordAndAnotherAcceptFinishesIt)
{
    for (int write = 1;; ++write) {
        SCOPED_TRACE(write);
        CSoilTicketMgr tickets;
        CSoilCountSession session;
        CountTwoAfresh(tickets, session);
        FaultInjection::FillDiskAtWrite(write);
        const StepResult accepted = session.Accept(list_, tickets, route_, Stop());
        // The refused writes must be fetched before Reset. If there are none, the chosen write lay
        // beyond the last one of the accept, so this pass was undisturbed and ends the loop.
        const bool refused = !FaultInjection::RefusedWrites().empty();
        FaultInjection::Reset();
        const bool recorded = Bytes("Work/" + kTransactions).find("STID=\"R1\" CKP=\"2\"") != std::string::npos;
        if (!refused) {
            EXPECT_TRUE(accepted.Succeeded());
            break;
        }
        EXPECT_FALSE(accepted.Succeeded());
        // Took tells whether the record reached the disk, even though the accept as a whole
        // failed. It decides what comes next: only an accept that took is finished by calling
        // Accept again, now with room on the disk and without counting anew.
        EXPECT_EQ(accepted.Took(), recorded);
        EXPECT_FALSE(accepted.failure.ok);
        EXPECT_EQ(Stop().GetStatus(), 0);
        EXPECT_EQ(Bytes("Stop_7.xml").find("Status=\"3\""), std::string::npos);
        if (accepted.Took()) {
            ASSERT_TRUE(session.Accept(list_, tickets, route_, Stop()).Succeeded());
            EXPECT_EQ(Stop().GetStatus(), 3);
            EXPECT_NE(Bytes("Work/SoilTicket_T1_7.xml").find("CKP=\"2\""), std::string::npos);
        }
    }
}
