/*
 * Drives soil tickets through their whole round: files are put into the data folder, loaded by
 * CSoilTicketMgr, changed in their rows and saved as copies under Work. Loading prefers a copy in
 * Export, then one in Work, then the downloaded ticket, so a test that saves and loads again reads
 * its own saved copy. Several tests replace files by damaged copies, pipes or failing operations
 * and then compare the bytes left on disk. The last test needs no files and checks the counting
 * rule on rows built in memory.
 */
#include "DataFolderFixture.h"

#include "data/SoilCountCheck.h"
#include "data/SoilTicketMgr.h"
#include "platform/FaultInjection.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The uneven spacing, the double blank after STL_ROW and the line break near the end are part of
// the test data, because saved copies are compared with this text byte for byte. CKP is read into
// m_soil, where -999 is kSoilNoValue, and BM into m_code, where the 4 of the second row is
// kSoilRowUnchecked.
const std::string kTicket =
    "<SoilTicket InvNr=\"INV-1\" InvID=\"77\" STNr=\"ST9\" ID=\"T1\" CD=\"x\"> <SOIL_TICKET_LINES> "
    "<STL_ROW  ID=\"R1\" N=\"n\" C=\"SHIRT\" DSC=\"Work shirt\" SC=\"L\" FM=\"f\" DQ=\"12\" INV=\"20\" CKP=\"-999\" "
    "CA=\"-999\" CL=\"-999\" BM=\"0\" />"
    "<STL_ROW  ID=\"R2\" N=\"\" C=\"TROUSERS\" DSC=\"Trousers\" SC=\"52\" FM=\"\" DQ=\"5\" INV=\"8\" CKP=\"3\" "
    "CA=\"1\" CL=\"0\" BM=\"4\" />"
    "</SOIL_TICKET_LINES>\r\n</SoilTicket>";

}  // namespace

class SoilTicketTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
    }

    // Loads the ids with a new manager, so what a test sees comes from the files and not from rows
    // of an earlier load. Load gives 1 even when a ticket is missing or an id is refused, so tests
    // must check the count as well. The check is an EXPECT because a fatal ASSERT cannot be used
    // in a function that returns a value.
    CSoilTicketMgr Loaded(const std::vector<std::string>& ids, const std::string& key = "7")
    {
        CSoilTicketMgr tickets;
        tickets.SetFolder("");
        EXPECT_EQ(tickets.Load(ids, key), 1);
        return tickets;
    }
};

TEST_F(SoilTicketTest, ATicketReadsAndWritesBackByteForByte)
{
    Put("SoilTicket_T1_7.xml", kTicket);
    CSoilTicketMgr tickets = Loaded({"T1"});
    ASSERT_EQ(tickets.GetCount(), 1);
    const CSoilTicket& ticket = *tickets.GetTickets()[0];
    EXPECT_EQ(ticket.GetInvoiceNumber(), "INV-1");
    ASSERT_EQ(ticket.GetRows().size(), 2u);
    const CSoilTicketRow& row = *ticket.GetRows()[0];
    EXPECT_EQ(row.GetProduct(), "SHIRT");
    EXPECT_EQ(row.GetSize(), "L");
    EXPECT_EQ(row.GetDescription(), "Work shirt");
    EXPECT_EQ(row.m_soil, kSoilNoValue);
    EXPECT_EQ(ticket.GetRows()[1]->m_code, kSoilRowUnchecked);

    // The row is handed over unchanged: being named in the list is enough to get its ticket
    // written. The copy goes to Work, and both files must still equal the original text, down to
    // the blanks between attributes.
    ASSERT_TRUE(tickets.SaveChanged("7", {ticket.GetRows()[0].get()}));
    EXPECT_EQ(Bytes("Work/SoilTicket_T1_7.xml"), kTicket);
    EXPECT_EQ(Bytes("SoilTicket_T1_7.xml"), kTicket) << "the downloaded ticket is never written";
}

TEST_F(SoilTicketTest, TheReaderTakesExportThenWorkThenTheDataFolder)
{
    const auto withInvoice = [](const std::string& nr) {
        return "<SoilTicket InvNr=\"" + nr + "\"><SOIL_TICKET_LINES/></SoilTicket>";
    };
    // The files pile up from the lowest rank to the highest and none is removed, so each new
    // result shows that the added folder wins over those already filled.
    Put("SoilTicket_T1_7.xml", withInvoice("data"));
    EXPECT_EQ(Loaded({"T1"}).GetTickets()[0]->GetInvoiceNumber(), "data");
    Put("Work/SoilTicket_T1_7.xml", withInvoice("work"));
    EXPECT_EQ(Loaded({"T1"}).GetTickets()[0]->GetInvoiceNumber(), "work");
    Put("Export/SoilTicket_T1_7.xml", withInvoice("export"));
    EXPECT_EQ(Loaded({"T1"}).GetTickets()[0]->GetInvoiceNumber(), "export");
}

TEST_F(SoilTicketTest, AMissingTicketIsShownAndEndsTheLoading)
{
    Put("SoilTicket_A_7.xml", kTicket);
    Put("SoilTicket_C_7.xml", kTicket);
    // C has a file too, yet only A is loaded: the missing B stops the loop instead of being passed
    // over. The one message shown names the data folder path, the last place looked in.
    CSoilTicketMgr tickets = Loaded({"A", "B", "C"});
    ASSERT_EQ(tickets.GetCount(), 1);
    EXPECT_EQ(tickets.GetTickets()[0]->GetLoadedKey(), "A");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "\\KELXmlV2\\SoilTicket_B_7.xml");
    EXPECT_EQ(shown_[0].caption, "Load Error Soil Ticket XML");
}

TEST_F(SoilTicketTest, IdsThatCannotNameAFileAreRefusedBeforeAnyLookup)
{
    Put("SoilTicket_A_7.xml", kTicket);
    Put("Work/x_7.xml", kTicket);
    // A refused id is skipped and the loop goes on, unlike a missing file, which ends it: A stands
    // behind a refused id and is still loaded. Refusals go to the log only, so no message is
    // shown.
    CSoilTicketMgr tickets = Loaded({"..\\Work\\x", "A", "a/b", "*"});
    ASSERT_EQ(tickets.GetCount(), 1);
    EXPECT_EQ(tickets.GetTickets()[0]->GetLoadedKey(), "A");
    EXPECT_TRUE(shown_.empty());
    EXPECT_NE(LogText().find("Refused soil ticket id"), std::string::npos);

    // The key becomes part of the file name as well, so saving applies the same check to it and
    // reports the refusal in its result.
    const FileResult refused = tickets.SaveChanged("..\\7", {tickets.GetTickets()[0]->GetRows()[0].get()});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("cannot name a file"), std::string::npos);
    EXPECT_FALSE(HostExists("KELXmlV2/7.xml"));
}

TEST_F(SoilTicketTest, OnlyTheTicketsOfChangedRowsAreWritten)
{
    for (const char* id : {"A", "B", "C"})
        Put(std::string("SoilTicket_") + id + "_7.xml", kTicket);
    // With a copy in Work before the load, ticket C is read from there, and that copy is what a
    // needless save would change.
    Put("Work/SoilTicket_C_7.xml", kTicket);
    CSoilTicketMgr tickets = Loaded({"A", "B", "C"});
    ASSERT_EQ(tickets.GetCount(), 3);
    CSoilTicketRow& counted = *tickets.GetTickets()[1]->GetRows()[1];
    counted.m_soil = 2;
    tickets.GetTickets()[2]->GetRows()[0]->m_soil = 7;  // changed in memory, never counted
    // Saving goes by the rows passed in and does not look for differences in memory. Only B is
    // written, its second row now holding CKP 2 instead of 3, while the 7 set in C stays in
    // memory.
    ASSERT_TRUE(tickets.SaveChanged("7", {&counted}));
    EXPECT_FALSE(HostExists("KELXmlV2/Work/SoilTicket_A_7.xml"));
    EXPECT_NE(Bytes("Work/SoilTicket_B_7.xml").find("CKP=\"2\""), std::string::npos);
    EXPECT_EQ(Bytes("Work/SoilTicket_C_7.xml"), kTicket) << "a ticket nobody counted keeps its copy";
    // An empty list has nothing to write and counts as success.
    ASSERT_TRUE(tickets.SaveChanged("7", {}));
}

TEST_F(SoilTicketTest, FieldsReadAsTheFileGivesThem)
{
    struct Case {
        const char* row;
        int delivered;
        int soil;
        std::string description;
        std::string n;
    };
    // A CKP that is absent gives 0, which is a count, while "no value" has to be written out as
    // -999. Text without a leading number gives 0, and a blank after the digits does no harm, so
    // "7 " is 7.
    const Case cases[] = {
        {"<STL_ROW ID=\"R\" DQ=\"010\" CKP=\"-999\"/>", 10, kSoilNoValue, "", ""},  // decimal, never octal
        {"<STL_ROW ID=\"R\" DQ=\"0x10\"/>", 16, 0, "", ""},                      // no CKP reads as 0
        {"<STL_ROW ID=\"R\" DQ=\"abc\" CKP=\"7 \"/>", 0, 7, "", ""},
        {"<OTHER ID=\"R\" DQ=\"3\"/>", 3, 0, "", ""},  // any element under the lines is a row
        {"<STL_ROW CKP=\"5\" N=\"m\" DQ=\"2\" ID=\"R\"/>", 2, 5, "", "m"},  // in any order
        {"<STL_ROW ID=\"R\" DQ=\"1\" DQ=\"9\" CKP=\"2\" CKP=\"8\"/>", 1, 2, "", ""},  // the first of a name
        {"<STL_ROW ID=\"R\" dq=\"4\" Dsc=\"x\" DSC=\"y\"/>", 0, 0, "y", ""},  // names match exactly
        // Unescaped once, by the parser, as every other text.
        {"<STL_ROW ID=\"R\" DSC=\"A &amp;amp; B\" N=\"A &amp;amp; B\"/>", 0, 0, "A &amp; B", "A &amp; B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Put("SoilTicket_T_7.xml", std::string("<SoilTicket><SOIL_TICKET_LINES>") + c.row +
                                      "</SOIL_TICKET_LINES></SoilTicket>");
        CSoilTicketMgr tickets = Loaded({"T"});
        ASSERT_EQ(tickets.GetTickets()[0]->GetRows().size(), 1u);
        const CSoilTicketRow& row = *tickets.GetTickets()[0]->GetRows()[0];
        EXPECT_EQ(row.m_delivered, c.delivered);
        EXPECT_EQ(row.m_soil, c.soil);
        EXPECT_EQ(row.GetDescription(), c.description);
        EXPECT_EQ(row.m_n, c.n);
    }
}

// A ticket reads as its parsed tree is read, whatever its shape: the
// header from the ticket's tag, the rows from every child node of the first
// lines element directly under it.
TEST_F(SoilTicketTest, ATicketOfAnyShapeReadsAsItsTree)
{
    struct Case {
        const char* text;
        const char* invoice;
        const char* rows;  // the rows' IDs
    };
    // Blanks between rows add no row, as the first case shows, but a comment or other text does:
    // its empty ID appears as the gap in "1,,2". A comment after the ticket's end tag is accepted,
    // whereas a second root element or an end tag in other letter case voids the whole ticket, its
    // header included.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<SoilTicket InvNr=\"A&amp;B\"> <SOIL_TICKET_LINES> "
         "<STL_ROW ID=\"1\"/> <STL_ROW ID=\"2\" /></SOIL_TICKET_LINES>\r\n</SoilTicket>",
         "A&B", "1,2"},
        {"<SoilTicket X=\"0\" InvNr=\"I\" InvNr=\"J\"/>", "I", ""},
        {"<SoilTicket><A/><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES><B/></SoilTicket>", "", "1"},
        {"<SoilTicket><SOIL_TICKET_LINES/><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES></SoilTicket>",
         "", ""},
        {"<SoilTicket><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES>"
         "<SOIL_TICKET_LINES><STL_ROW ID=\"2\"/></SOIL_TICKET_LINES></SoilTicket>",
         "", "1"},
        {"<SoilTicket><X><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES></X></SoilTicket>", "", ""},
        {"<SoilTicket><SOIL_TICKET_LINES><STL_ROW ID=\"1\"><Y/></STL_ROW></SOIL_TICKET_LINES></SoilTicket>", "", "1"},
        // Every child node is a row, one that is no element an empty one.
        {"<SoilTicket><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/><!-- c --><STL_ROW ID=\"2\"/></SOIL_TICKET_LINES>"
         "</SoilTicket>",
         "", "1,,2"},
        {"<SoilTicket><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/>x<STL_ROW ID=\"2\"/></SOIL_TICKET_LINES></SoilTicket>", "",
         "1,,2"},
        {"<SoilTicket InvNr=\"&#65;\"><SOIL_TICKET_LINES><STL_ROW ID=\"&#49;\"/><STL_ROW ID=\"a\tb\"/>"
         "</SOIL_TICKET_LINES></SoilTicket>",
         "A", "1,a b"},
        {"<SoilTicket InvNr=\"I\"><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES></SoilTicket><!-- end -->",
         "I", "1"},
        // Not one whole document: a downloaded ticket then has nothing.
        {"<SoilTicket InvNr=\"I\"><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES></SoilTicket><SoilTicket/>",
         "", ""},
        {"<SoilTicket InvNr=\"I\"><SOIL_TICKET_LINES><STL_ROW ID=\"1\"/></SOIL_TICKET_LINES></Soilticket>", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Put("SoilTicket_T_7.xml", c.text);
        CSoilTicketMgr tickets = Loaded({"T"});
        ASSERT_EQ(tickets.GetCount(), 1);
        const CSoilTicket& ticket = *tickets.GetTickets()[0];
        EXPECT_EQ(ticket.GetInvoiceNumber(), c.invoice);
        std::string rows;
        // Joining the IDs with commas checks number, order and empty rows in one comparison.
        for (std::size_t i = 0; i < ticket.GetRows().size(); ++i)
            rows += (i == 0 ? "" : ",") + ticket.GetRows()[i]->GetID();
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(SoilTicketTest, EmptyAndBrokenFilesGiveTicketsWithoutRows)
{
    Put("SoilTicket_E_7.xml", "");
    Put("SoilTicket_B_7.xml", "<SoilTicket InvNr=\"1\"><SOIL_TICKET_LINES><STL_ROW ID=\"R\"");
    Put("SoilTicket_N_7.xml", "<SoilTicket InvNr=\"2\"/>");
    CSoilTicketMgr tickets = Loaded({"E", "B", "N"});
    // An existing file gives a ticket even when nothing can be read from it, so all three are
    // counted and loading runs to the end. Ticket B loses its invoice number too, although the
    // attribute stands whole before the break: a text that does not parse gives no header.
    ASSERT_EQ(tickets.GetCount(), 3);
    for (const auto& ticket : tickets.GetTickets())
        EXPECT_TRUE(ticket->GetRows().empty()) << ticket->GetLoadedKey();
    EXPECT_EQ(tickets.GetTickets()[1]->GetInvoiceNumber(), "");
    EXPECT_EQ(tickets.GetTickets()[2]->GetInvoiceNumber(), "2");
}

TEST_F(SoilTicketTest, TextsSurviveAWriteAndARead)
{
    Put("SoilTicket_T_7.xml", kTicket);
    CSoilTicketMgr tickets = Loaded({"T"});
    CSoilTicketRow& row = *tickets.GetTickets()[0]->GetRows()[0];
    // These texts hold markup characters and strings that look like entities. A&amp;B in memory
    // must be stored with its ampersand escaped, as A&amp;amp;B, so that unescaping once on
    // reading gives A&amp;B back and not A&B.
    row.m_description = "Kittel <blau> \"Müller\" & Söhne €";
    row.m_product = "A&amp;B";
    row.m_size = "&lt;L&gt;";
    row.m_fm = "&#8364; &";
    row.m_soil = 4;
    // Saved and read twice: a text holding an entity's own letters stays.
    ASSERT_TRUE(tickets.SaveChanged("7", {&row}));
    // This load finds the copy just saved in Work ahead of the ticket in the data folder. The
    // second save and load would strip or add another layer if escaping and unescaping did not
    // balance.
    CSoilTicketMgr once = Loaded({"T"});
    ASSERT_TRUE(once.SaveChanged("7", {once.GetTickets()[0]->GetRows()[0].get()}));
    CSoilTicketMgr again = Loaded({"T"});
    const CSoilTicketRow& read = *again.GetTickets()[0]->GetRows()[0];
    EXPECT_EQ(read.GetDescription(), row.m_description);
    EXPECT_EQ(read.GetProduct(), "A&amp;B");
    EXPECT_EQ(read.GetSize(), "&lt;L&gt;");
    EXPECT_EQ(read.m_fm, "&#8364; &");
    EXPECT_EQ(read.m_soil, 4);
}

// A counted copy may hold counts that no other file has: one that cannot be
// read, is empty or is cut short is kept and never saved over, and the
// downloaded ticket behind it is not taken in its place.
TEST_F(SoilTicketTest, ACountedCopyThatCannotBeReadIsKeptAndNeverWrittenOver)
{
    // The cut falls 40 characters into the second row, right after "DSC=", so the first row is
    // still complete in the text. The test expects no rows at all, not the one that could be
    // rescued.
    const std::string cutShort = kTicket.substr(0, kTicket.find("<STL_ROW  ID=\"R2\"") + 40);
    // The copy is named twice: as the test's own path for writing and comparing, and as the device
    // path that the ticket and the refusal report.
    const struct {
        const char* name;
        const char* copy;
        const char* device;
        std::string bytes;
        bool readFails;
    } cases[] = {
        {"cut short in Work", "Work/SoilTicket_T1_7.xml", "\\KELXmlV2\\Work\\SoilTicket_T1_7.xml", cutShort, false},
        {"empty in Work", "Work/SoilTicket_T1_7.xml", "\\KELXmlV2\\Work\\SoilTicket_T1_7.xml", "", false},
        {"not XML in Work", "Work/SoilTicket_T1_7.xml", "\\KELXmlV2\\Work\\SoilTicket_T1_7.xml", "counted", false},
        {"unreadable in Work", "Work/SoilTicket_T1_7.xml", "\\KELXmlV2\\Work\\SoilTicket_T1_7.xml", kTicket, true},
        {"cut short in Export", "Export/SoilTicket_T1_7.xml", "\\KELXmlV2\\Export\\SoilTicket_T1_7.xml", cutShort,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are emptied so that a copy left by the case before cannot be picked instead
        // of this one.
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        std::filesystem::remove_all(Host("KELXmlV2/Export"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        Put("SoilTicket_T1_7.xml", kTicket);
        Put("SoilTicket_T2_7.xml", kTicket);
        Put(c.copy, c.bytes);
        // This copy holds a perfectly good ticket, so the injected read failure alone makes it
        // unreadable. The failure is lifted right after loading, or the byte comparison at the end
        // would run into it too.
        if (c.readFails)
            FaultInjection::FailReadsOf(c.copy);
        CSoilTicketMgr tickets = Loaded({"T1", "T2"});
        FaultInjection::Reset();
        ASSERT_EQ(tickets.GetCount(), 2) << "the tickets after it still load";
        const CSoilTicket& kept = *tickets.GetTickets()[0];
        EXPECT_TRUE(kept.GetRows().empty()) << "not the downloaded rows";
        // The path is the ticket's mark that a counted copy exists but could not be read. T2, read
        // from the downloaded file, carries no such mark.
        EXPECT_EQ(kept.UnreadablePath(), c.device);
        EXPECT_TRUE(tickets.GetTickets()[1]->UnreadablePath().empty());
        EXPECT_NE(LogText().find("SoilTicket_T1_7.xml"), std::string::npos) << "reported";

        // One marked ticket is enough for the manager to refuse, and the result names the file
        // concerned. Saving the ticket directly fails as well, so neither way replaces the counts
        // still in the copy.
        const FileResult refused = tickets.RefuseUnreadable();
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.WhatWentWrong(), FileResult::Reason::FileUnreadable);
        EXPECT_EQ(refused.file, c.device);
        EXPECT_FALSE(kept.Save("7"));
        EXPECT_EQ(Bytes(c.copy), c.bytes) << "kept byte for byte";
    }
}

// A named pipe, a socket or a device in a ticket's place holds the loading
// up neither for a stop of a few tickets, read one by one, nor for a larger
// one, read in batches. In a counted copy's place it is kept as a copy that
// cannot be read; in the downloaded ticket's place it gives a ticket without
// rows; the tickets around it load. (A folder is no copy to the lookup.)
TEST_F(SoilTicketTest, NoFileInATicketsPlaceHoldsTheLoadingUp)
{
    for (const NonFile kind : {NonFile::Pipe, NonFile::Socket, NonFile::Device}) {
        for (const bool counted : {true, false}) {
            for (const std::size_t count : {2u, 9u}) {
                SCOPED_TRACE(std::string(NameOf(kind)) + (counted ? " in Work, " : " downloaded, ") +
                             std::to_string(count) + " tickets");
                // Everything from the previous combination goes, including its pipe, socket or
                // device, before new tickets are laid out.
                std::filesystem::remove_all(Host("KELXmlV2"));
                std::filesystem::create_directories(Host("KELXmlV2/Work"));
                std::vector<std::string> ids;
                for (std::size_t i = 1; i <= count; ++i) {
                    ids.push_back("T" + std::to_string(i));
                    Put("SoilTicket_" + ids.back() + "_7.xml", kTicket);
                }
                const std::string place = counted ? "Work/SoilTicket_T1_7.xml" : "SoilTicket_T1_7.xml";
                // For a downloaded ticket this clears the regular file just written. In Work
                // nothing stands there yet, and removing a path that does not exist is no error.
                std::filesystem::remove(Host("KELXmlV2/" + place));
                PlaceNonFile(kind, Host("KELXmlV2/" + place));
                CSoilTicketMgr tickets;
                // The load runs inside the helper, so its result is handed out through the
                // captured variable. A reader that opened a pipe and waited for a writer would
                // never come back.
                ExpectReturnsDespitePipe(Host("KELXmlV2/" + place), [&] { tickets = Loaded(ids); });
                ASSERT_EQ(tickets.GetCount(), static_cast<int>(count));
                const CSoilTicket& first = *tickets.GetTickets()[0];
                EXPECT_TRUE(first.GetRows().empty());
                // Only a counted copy is marked as unreadable. A downloaded ticket in the same
                // state just has no rows and an empty path, so it does not make the manager
                // refuse.
                EXPECT_EQ(first.UnreadablePath(), counted ? "\\KELXmlV2\\Work\\SoilTicket_T1_7.xml" : "");
                // The last ticket having both its rows shows that loading went on past the odd
                // entry, in the small stop and in the batches.
                EXPECT_EQ(tickets.GetTickets()[count - 1]->GetRows().size(), 2u);
                EXPECT_TRUE(StillThere(kind, Host("KELXmlV2/" + place)));
            }
        }
    }
}

TEST_F(SoilTicketTest, AFailedWriteAtAnyStepSaysWhyAndLeavesAWholeCopy)
{
    Put("SoilTicket_T_7.xml", kTicket);
    Put("Work/SoilTicket_T_7.xml", kTicket);
    CSoilTicketMgr tickets = Loaded({"T"});
    CSoilTicketRow& row = *tickets.GetTickets()[0]->GetRows()[0];
    row.m_soil = 9;
    // A trial save without faults comes first: the counter is reset just before it, so it gives
    // the number of operations in one save, and the copy it leaves is the wanted result. The loop
    // then fails each of these operations in turn.
    FaultInjection::Reset();
    ASSERT_TRUE(tickets.SaveChanged("7", {&row}));
    const int steps = FaultInjection::OperationCount();
    const std::string written = Bytes("Work/SoilTicket_T_7.xml");
    ASSERT_GT(steps, 0);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // The old copy is put back for each step, otherwise the result of an earlier save would
        // hide whether this one replaced it.
        Put("Work/SoilTicket_T_7.xml", kTicket);
        FaultInjection::FailOperation(step);
        const FileResult saved = tickets.SaveChanged("7", {&row});
        FaultInjection::Reset();
        const std::string left = Bytes("Work/SoilTicket_T_7.xml");
        // A failed operation need not fail the save, but a save reported as good must have left
        // the new bytes. After a reported failure either the old or the new copy may stand, as
        // long as it is whole.
        if (saved) {
            EXPECT_EQ(left, written);
        } else {
            EXPECT_NE(saved.error.find("SoilTicket_T_7.xml"), std::string::npos) << saved.error;
            EXPECT_TRUE(left == kTicket || left == written) << "never a torn copy";
        }
    }
}

TEST(SoilCountCheckTest, CountsAgainstInventoryAndDeviation)
{
    struct Case {
        int inventory;
        int soil, abuse, loss;
        int code;
        int column;
        int value;
        double deviation;
        bool warned;
        SoilCountCheck expected;
    };
    const int none = kSoilNoValue;
    // The new value replaces its own column and is added to the other two, a missing count or
    // inventory standing for 0: 5 soil and 6 abuse make 11, above an inventory of 10. Next comes
    // the share in whole percent: 9 of 10 is 90, above 80, and asks, while 1 of 3 is 33, not above
    // 33.3, and passes.
    const Case cases[] = {
        {10, none, 2, none, 0, kSoilColumnSoil, 9, 100, false, SoilCountCheck::InventoryWarning},  // 11 > 10
        {10, none, none, none, 0, kSoilColumnSoil, 8, 80, false, SoilCountCheck::Take},           // 80 not above 80
        {10, none, none, none, 0, kSoilColumnSoil, 9, 80, false, SoilCountCheck::DeviationQuestion},
        {3, none, none, none, 0, kSoilColumnSoil, 1, 33.3, false, SoilCountCheck::Take},  // 33 truncated
        {none, none, none, none, 0, kSoilColumnSoil, 0, 0, false, SoilCountCheck::Take},
        {none, none, none, none, 0, kSoilColumnSoil, 1, 0, false, SoilCountCheck::InventoryWarning},
        {2, none, none, none, 4, kSoilColumnSoil, 50, 0, false, SoilCountCheck::Take},  // code 4 unchecked
        {10, 9, none, none, 0, kSoilColumnSoil, 5, 100, false, SoilCountCheck::Take},   // replaces its own 9
        {10, 5, none, none, 0, kSoilColumnAbuse, 6, 100, false, SoilCountCheck::InventoryWarning},
        {10, 5, 4, none, 0, kSoilColumnLoss, 2, 100, false, SoilCountCheck::InventoryWarning},
        {10, none, none, none, 0, kSoilColumnSoil, 9, 80, true, SoilCountCheck::Take},  // asked already
        {2147483647, 2147483647, 2147483647, none, 0, kSoilColumnLoss, 99999, 100, false,
         SoilCountCheck::InventoryWarning},  // no overflow
    };
    for (const Case& c : cases) {
        // The row is filled by hand, so the rule is tested without files, and the count being
        // entered is passed separately and not stored in the row first.
        CSoilTicketRow row;
        row.m_inventory = c.inventory;
        row.m_soil = c.soil;
        row.m_abuse = c.abuse;
        row.m_loss = c.loss;
        row.m_code = c.code;
        EXPECT_EQ(CheckSoilCount(row, c.column, c.value, c.deviation, c.warned), c.expected)
            << "inventory " << c.inventory << " column " << c.column << " value " << c.value;
    }
}
