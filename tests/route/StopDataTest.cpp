// The stop data and business-hours files of a stop.
#include "RouteFolderFixture.h"

#include "foundation/AppContext.h"
#include "route/CurrentRoute.h"
#include "route/StopDataXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test gets a new fixture object with route 1234 selected again, so the fields, the loaded
// mark and the folder that one test changes on the stop do not reach the next.
class StopDataTest : public RouteFolderFixture {
protected:
    // The order matters: the base fixture comes first, then the route's stop file, as SelectRoute
    // reads it, and the stop pointer last. If the ASSERT fails, gtest does not run the test body,
    // so no test works with a null stop_.
    void SetUp() override
    {
        RouteFolderFixture::SetUp();
        PutGolden("Stop_1234.xml");
        route_.SetFolder("");
        ASSERT_EQ(route_.SelectRoute(1234), 1);
        stop_ = route_.GetStopAt(0);  // stop 17, number 1, customer 4711
    }
    // The last two arguments are the same in every test, as only the ids choose the file. The
    // result is the stop itself, even after a file that could not be parsed, so it does not tell
    // whether the load worked; GetComInitFlag does.
    CStop* Load(const std::string& stopId = "17", const std::string& routeIdText = "1234")
    {
        return stop_->LoadStopData(stopId, routeIdText, 7, "20240105");
    }
    // Both texts go in unescaped, so the caller writes finished XML: StopData("ID=\"17\"") gives
    // <StopData><StopD ID="17"></StopD></StopData>.
    static std::string StopData(const std::string& stopD, const std::string& children = "")
    {
        return "<StopData><StopD " + stopD + ">" + children + "</StopD></StopData>";
    }

    CCurrentRoute route_;
    CStop* stop_ = nullptr;
};

TEST_F(StopDataTest, RoundTripByteForByte)
{
    PutGolden("StopData_17_1234.xml");
    ASSERT_EQ(Load(), stop_);
    EXPECT_TRUE(stop_->GetComInitFlag());
    // The golden bytes are replaced before the save, so the comparison below can only succeed with
    // what SaveStopData wrote.
    Put("StopData_17_1234.xml", "");
    ASSERT_TRUE(stop_->SaveStopData("17", "1234"));
    EXPECT_EQ(Bytes("StopData_17_1234.xml"), Golden("StopData_17_1234.xml"));
}

TEST_F(StopDataTest, ReadsEveryField)
{
    PutGolden("StopData_17_1234.xml");
    Load();
    const CStop& s = *stop_;
    EXPECT_EQ(s.GetStopID(), "17");
    EXPECT_EQ(s.GetRouteID(), 1234);
    EXPECT_EQ(s.GetArrivalTime(), "08:15");
    EXPECT_EQ(s.GetDepartureTime(), "08:40");
    EXPECT_EQ(s.GetNewDeliveryDate(), "20240110");
    EXPECT_EQ(s.GetTravelMinutes(), 12);
    EXPECT_EQ(s.GetVisitMinutes(), 25);
    EXPECT_DOUBLE_EQ(s.GetPayTotal(), 125.5);
    EXPECT_EQ(s.GetTotalCash(), 100);
    EXPECT_EQ(s.GetPaymentMethod(), 1);
    EXPECT_EQ(s.GetSpecialService(), 'Y');
    EXPECT_EQ(s.GetShowSpecialService(), 'N');
    EXPECT_EQ(s.GetSignatureRequired(), 'Y');
    EXPECT_EQ(s.GetObligatedSoilScan(), 'N');
    EXPECT_EQ(s.GetAgingCurrent(), 10);
    EXPECT_EQ(s.GetAging30(), 20);
    EXPECT_EQ(s.GetAging60(), 0);
    EXPECT_DOUBLE_EQ(s.GetAging90(), -5.25);
    EXPECT_DOUBLE_EQ(s.GetOpenCredit(), 1.5);
    EXPECT_EQ(s.GetLastPaymentDate(), "20231201");
    // The ampersand comes back as a plain character, here and in "Miller & Co", so entities are
    // resolved on reading.
    EXPECT_EQ(s.GetLastPaymentReference(), "REF & 1");
    EXPECT_DOUBLE_EQ(s.GetLastPaymentAmount(), 99.99);
    EXPECT_EQ(s.GetLMFlag(), 'N');
    EXPECT_EQ(s.GetEMFlag(), 'Y');
    EXPECT_EQ(s.GetCustomerRanking(), "A+");
    EXPECT_EQ(s.GetStopType(), 2);
    EXPECT_EQ(s.GetDelNoteFlag(), 'N');
    EXPECT_EQ(s.GetUndeliverableReason(), "R7");
    EXPECT_EQ(s.GetSettledInvoiceCount(), 1);
    ASSERT_EQ(s.GetContactPersons().size(), 2u);
    // The list is ordered by name but GetContactPersonName asks for the person's number: Baker has
    // number 2 and still stands before Miller & Co, who is at index 1.
    EXPECT_EQ(s.GetContactPersons()[1]->name, "Miller & Co");
    EXPECT_EQ(s.GetContactPersons()[1]->function, "Owner");
    EXPECT_EQ(s.GetContactPersonName(2), "Baker");
    ASSERT_EQ(s.GetCallRefs().size(), 2u);
    EXPECT_EQ(s.GetCallRefs()[0]->number, 1);
    EXPECT_FALSE(s.IsCallFromPDA(1));
    EXPECT_TRUE(s.IsCallFromPDA(2));
    // Text order, not numeric order: "100" stands before "20" because '1' sorts before '2'.
    EXPECT_EQ(s.GetInvoiceNumbers(), (std::vector<std::string>{"100", "20"}));
    EXPECT_EQ(s.GetSoilTicketIDs(), (std::vector<std::string>{"ST1", "ST2"}));
}

// The parts are padded with zeros to at least 4, 4 and 12 digits after the date: 12 becomes 0012,
// 3 becomes 0003 and 4711 becomes 000000004711, 28 characters in all. The 13-digit customer number
// goes in as a floating-point value and must come out without a decimal point or an exponent.
TEST_F(StopDataTest, CallPrefix)
{
    EXPECT_EQ(CallPrefix("20240105", 12, 3, 4711), "20240105" "0012" "0003" "000000004711");
    EXPECT_EQ(CallPrefix("20240105", 123456, 12345, 1234567890123.0), "20240105" "123456" "12345" "1234567890123")
        << "longer numbers are not cut";
}

TEST_F(StopDataTest, LoadedOnceUntilSaved)
{
    Put("StopData_17_1234.xml", StopData("ID=\"17\" AT=\"08:00\""));
    Put("StopData_17_1235.xml", StopData("ID=\"17\" AT=\"09:00\""));
    Load();
    EXPECT_EQ(stop_->GetArrivalTime(), "08:00");
    // The file changes behind the stop's back; the stop is still marked as loaded for this stop
    // and route, so the next load leaves the fields alone.
    Put("StopData_17_1234.xml", StopData("ID=\"17\" AT=\"10:00\""));
    Load();
    EXPECT_EQ(stop_->GetArrivalTime(), "08:00") << "read once";
    // The flag speaks of the last load call and not of the data: the fields are still filled, yet
    // it is false because no file was parsed.
    EXPECT_FALSE(stop_->GetComInitFlag()) << "nothing parsed the second time";

    stop_->SetArrivalTime("11:00");
    // A save ends the loaded mark, so the next load goes to the file again. That file now holds
    // 11:00, as the save has replaced the 10:00 put there before.
    ASSERT_TRUE(stop_->SaveStopData("17", "1234"));
    Load();
    EXPECT_EQ(stop_->GetArrivalTime(), "11:00") << "read again after the save";

    // The loaded mark holds for one pair of ids. The same stop with another route id is read at
    // once, without a save in between.
    Load("17", "1235");
    EXPECT_EQ(stop_->GetArrivalTime(), "09:00") << "another route reads the other file";
}

TEST_F(StopDataTest, FlagsAndDatesAsRead)
{
    struct Case {
        const char* attributes;
        char oss;
        char vss;
        char ss;
        const char* ndd;
    };
    // OSS and SS fall back to 'N' when empty or missing, VSS to 'Y', and VSS is 'N' only for "N".
    // The third row follows one with the opposite values, so it also shows that missing attributes
    // reset the switches. ND alone sets no date; NDD is the one read, so the last row gives
    // 20240111.
    const Case cases[] = {
        {"OSS=\"\" VSS=\"x\"", 'N', 'Y', 'N', ""},
        {"OSS=\"Y\" VSS=\"N\" SS=\"Yes\"", 'Y', 'N', 'Y', ""},
        {"", 'N', 'Y', 'N', ""},
        {"ND=\"20240110\"", 'N', 'Y', 'N', ""},
        {"ND=\"1\" NDD=\"20240111\"", 'N', 'Y', 'N', "20240111"},
    };
    for (const Case& c : cases) {
        Put("StopData_17_1234.xml", StopData(std::string("ID=\"17\" ") + c.attributes));
        // The ids differ from those of the file under test, so the save does not write over the
        // attributes just put in place.
        stop_->SaveStopData("x", "1");  // clears the loaded flag
        Load();
        EXPECT_EQ(stop_->GetObligatedSoilScan(), c.oss) << c.attributes;
        EXPECT_EQ(stop_->GetShowSpecialService(), c.vss) << c.attributes;
        EXPECT_EQ(stop_->GetSpecialService(), c.ss) << c.attributes;
        EXPECT_EQ(stop_->GetNewDeliveryDate(), c.ndd) << c.attributes;
    }
}

TEST_F(StopDataTest, WrittenForm)
{
    stop_->SetNewDeliveryDate("20240201");
    stop_->AddContactPerson(1, "B", "", "", "");
    stop_->AddContactPerson(2, "A", "", "", "");
    std::string xml = stop_->ToStopDataXml();
    // One date is written under two names, ND and NDD, although the loader takes it from NDD.
    EXPECT_NE(xml.find(" ND=\"20240201\" "), std::string::npos);
    EXPECT_NE(xml.find(" NDD=\"20240201\">"), std::string::npos);
    // Person 2 comes first because the list is sorted by name. The double blank after CP belongs
    // to the written form, which the round trip compares byte for byte.
    EXPECT_NE(xml.find("<CPs><CP  Nr=\"2\" N=\"A\" F=\"\" P=\"\" M=\"\" /><CP  Nr=\"1\" N=\"B\""), std::string::npos);
    // Empty lists of persons, calls and invoices still get their element and the count is written
    // as 0; only the soil tickets are left out.
    EXPECT_NE(xml.find("</CPs><Cs></Cs><SI>0</SI><Invs></Invs></StopD></StopData>"), std::string::npos)
        << "no SoilTickets element without soil tickets";

    stop_->AddCallRef("P9", "P", "Y");
    // Two characters that could spoil the XML text: a 0 could end a C string early and '<' would
    // open a tag.
    stop_->SetSpecialService('\0');
    stop_->SetLMFlag('<');
    xml = stop_->ToStopDataXml();
    EXPECT_NE(xml.find("<Cs><C Nr = \"P9\"  PDA = \"Y\" /></Cs>"), std::string::npos);
    EXPECT_NE(xml.find(" SS=\"\" "), std::string::npos) << "a character 0 cuts nothing off";
    EXPECT_NE(xml.find(" LM=\"&lt;\" "), std::string::npos) << "a switch is escaped like any value";

    ASSERT_TRUE(stop_->SaveStopData("17", "1234"));
    // A second stop starts with empty lists, so what it holds after the load comes from the file
    // and not from memory.
    CStop again;
    again.LoadStopData("17", "1234", 7, "20240105");
    EXPECT_TRUE(again.GetSoilTicketIDs().empty());
    ASSERT_EQ(again.GetCallRefs().size(), 1u);
    EXPECT_EQ(again.GetCallRefs()[0]->nr, "P9");
    EXPECT_TRUE(again.GetCallRefs()[0]->fromDevice);
    EXPECT_EQ(again.GetLMFlag(), '<');
    // The switch does not survive the round trip: the 0 was written as an empty SS, and an empty
    // SS is read as 'N'.
    EXPECT_EQ(again.GetSpecialService(), 'N');
    EXPECT_EQ(again.GetContactPersons().size(), 2u);
}

TEST_F(StopDataTest, MissingOrBrokenFileKeepsTheFields)
{
    // The text breaks off inside the StopD tag, after a complete PT="99". The pay total must stay
    // 12, which shows that nothing is taken from a file that fails to parse.
    const std::string broken = "<StopData><StopD ID=\"17\" PT=\"99\"";
    for (const std::string& bytes : {std::string(), broken}) {
        stop_->AddInvoiceNumber("5");
        stop_->SetSoilTicketIDs({"T1"});
        stop_->SetPayTotal(12);
        Put("StopData_17_1234.xml", bytes);
        // Saved under other ids to end the loaded mark. Without it the second round would skip the
        // load, as the first one ended with a good read.
        stop_->SaveStopData("other", "1");
        ASSERT_EQ(Load(), stop_);
        // The invoice numbers are the exception: they are emptied even when the file gives
        // nothing, while the pay total and the soil tickets stay.
        EXPECT_TRUE(stop_->GetInvoiceNumbers().empty());
        EXPECT_EQ(stop_->GetPayTotal(), 12);
        EXPECT_EQ(stop_->GetSoilTicketIDs(), std::vector<std::string>{"T1"});
        EXPECT_FALSE(stop_->GetComInitFlag());
        Put("StopData_17_1234.xml", StopData("ID=\"17\" PT=\"3\""));
        Load();
        EXPECT_EQ(stop_->GetPayTotal(), 3) << "not marked as loaded: read once the file is there";
    }
    EXPECT_NE(LogText().find("StopData_17_1234.xml is not readable XML"), std::string::npos);
}

// Ids become parts of file names, so those with path separators, "..", or wildcards are turned
// away, whether they come from a file or from a caller.
TEST_F(StopDataTest, IdsThatCannotNameFilesAreRefused)
{
    // A refused entry is dropped by itself and the rest of the file still loads: of the calls
    // "1/2", "7" and an empty one only "7" stays, of the tickets "..", "S*" and "S1" only "S1".
    Put("StopData_17_1234.xml",
        StopData("ID=\"..\\x\"", "<Cs><C Nr=\"1/2\" PDA=\"Y\"/><C Nr=\"7\" PDA=\"N\"/><C Nr=\"\"/></Cs>"
                                 "<SoilTickets><St SoilTicketID=\"..\"/><St SoilTicketID=\"S*\"/>"
                                 "<St SoilTicketID=\"S1\"/></SoilTickets>"));
    Load();
    EXPECT_EQ(stop_->GetStopID(), "17") << "the file's unsafe id is not taken";
    ASSERT_EQ(stop_->GetCallRefs().size(), 1u);
    EXPECT_EQ(stop_->GetCallRefs()[0]->nr, "7");
    EXPECT_EQ(stop_->GetSoilTicketIDs(), std::vector<std::string>{"S1"});
    EXPECT_NE(LogText().find("Refused call id"), std::string::npos);
    EXPECT_NE(LogText().find("Refused soil-ticket id"), std::string::npos);

    // Each id is tried in the place of the stop id and of the route id, as both go into the name.
    for (const char* id : {"..", "a\\b", "a/b", "*", "x?"}) {
        EXPECT_FALSE(stop_->SaveStopData(id, "1234")) << id;
        EXPECT_FALSE(stop_->SaveStopData("17", id)) << id;
        EXPECT_EQ(stop_->LoadBusinessHours(id, "1234"), 0) << id;
        stop_->LoadStopData(id, "1234", 7, "20240105");
        EXPECT_EQ(stop_->GetStopID(), "17") << id;
    }
}

TEST_F(StopDataTest, AnEmptyIdInTheFileKeepsTheStopsId)
{
    // The file has no ID attribute at all. The other attributes are still taken, so a missing id
    // does not make the whole file unusable.
    Put("StopData_17_1234.xml", StopData("AT=\"07:00\""));
    Load();
    EXPECT_EQ(stop_->GetStopID(), "17");
    EXPECT_EQ(stop_->GetArrivalTime(), "07:00");
}

TEST_F(StopDataTest, BusinessHours)
{
    // The days stand in the file as 7, 1, 3 and must come out sorted.
    Put("BussHrs_17_1234.xml", "<BH><H Day=\"7\" Start=\"10:00\" End=\"12:00\"/><H Day=\"1\" Start=\"07:00\" "
                               "End=\"16:00\"/><H Day=\"3\" Start=\"08:00\" End=\"17:00\"/></BH>");
    EXPECT_EQ(stop_->LoadBusinessHours("17", "1234"), 1);
    EXPECT_TRUE(stop_->GetComInitFlag());
    std::vector<int> days;
    for (const auto& hours : stop_->GetBusinessHoursList())
        days.push_back(hours->day);
    EXPECT_EQ(days, (std::vector<int>{1, 3, 7}));
    // Asking for day 0 finds the entry stored as day 7.
    EXPECT_EQ(stop_->FindBusinessHours(0)->end, "12:00");

    // The attribute name is matched with its case, so "day" yields no entry. The result is 1
    // because the file parsed, and the three days of the first load are gone: each load replaces
    // the list.
    Put("BussHrs_17_1234.xml", "<BH><H day=\"1\" Start=\"07:00\"/></BH>");
    EXPECT_EQ(stop_->LoadBusinessHours("17", "1234"), 1) << "parsed, but no Day in the text";
    EXPECT_TRUE(stop_->GetBusinessHoursList().empty());

    Put("BussHrs_17_1234.xml", "<BH><H Day=\"1\"");
    EXPECT_EQ(stop_->LoadBusinessHours("17", "1234"), 0);
    EXPECT_TRUE(stop_->GetBusinessHoursList().empty());
    EXPECT_EQ(stop_->LoadBusinessHours("17", "9999"), 0) << "no file";
    // The flag is shared with the stop data loader; a failed load of the hours sets it back to
    // false.
    EXPECT_FALSE(stop_->GetComInitFlag());
}

TEST_F(StopDataTest, LoadersTakeTheStorageOfTheDocument)
{
    // The stop got its folder before the storage name was set, so finding the files on the card
    // shows that the loader takes the current storage name and changes the stop's folder.
    AppContext::SetStorageName("Storage Card");
    PutFile("Storage Card/KELXmlV2/BussHrs_17_1234.xml", "<BH><H Day=\"2\" Start=\"a\" End=\"b\"/></BH>");
    PutFile("Storage Card/KELXmlV2/StopData_17_1234.xml", StopData("ID=\"17\" AT=\"06:00\""));
    EXPECT_EQ(stop_->LoadBusinessHours("17", "1234"), 1);
    EXPECT_EQ(stop_->GetFolder(), "\\Storage Card");
    Load();
    EXPECT_EQ(stop_->GetArrivalTime(), "06:00");
    ASSERT_TRUE(stop_->SaveStopData("17", "1234"));
    // The save follows the folder that the load has set, so no second file may appear in the main
    // data folder.
    EXPECT_FALSE(HostExists("KELXmlV2/StopData_17_1234.xml"));
    // The storage name is static and outlives this fixture's stop; left set, it would point later
    // loads at the card.
    AppContext::SetStorageName("");
}

TEST_F(StopDataTest, InvoiceFilesInExportOrWork)
{
    EXPECT_FALSE(stop_->HasInvoiceFiles("1234")) << "no invoice numbers";
    stop_->AddInvoiceNumber("20");
    stop_->AddInvoiceNumber("100");
    EXPECT_FALSE(stop_->HasInvoiceFiles("1234")) << "no files";
    // One file is enough: invoice 100 has a bitmap in Work while invoice 20 has nothing. The route
    // id is part of the name, so the same file does not count for route 1235.
    Put("Work/Inv_100_1234.bmp", "BM");
    EXPECT_TRUE(stop_->HasInvoiceFiles("1234"));
    EXPECT_FALSE(stop_->HasInvoiceFiles("1235"));
    // The other accepted place and kind of file: an XML file in Export, for the other invoice.
    Put("Export/Inv_20_1235.xml", "<Inv/>");
    EXPECT_TRUE(stop_->HasInvoiceFiles("1235"));
    Put("Inv_20_1236.xml", "<Inv/>");
    EXPECT_FALSE(stop_->HasInvoiceFiles("1236")) << "the data folder itself is not looked at";
}
