/*
 * Exercises the moves of finished files between the Work and Export folders. The fixture describes
 * stop 12 of route 5001 with its call and invoices; a move picks files by these ids and leaves
 * similar names of other stops and routes alone. Where both folders hold a file of the same name,
 * age and readability decide which copy survives. The stop move answers with the numbers of files
 * done and failed and a flag for refused ids, and it goes on with other files after a failure or a
 * refusal.
 */
#include "StopTransactionFixture.h"

#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "transactions/ExportMove.h"
#include "transactions/StopTransactionMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

class ExportMoveTest : public StopTransactionFixture {
protected:
    void SetUp() override
    {
        StopTransactionFixture::SetUp();
        list_.SetRoot("");
        stop_.SetStopID("12");
        stop_.SetRouteID(5001);
        // Call and invoice files are named by their own numbers and not by the stop's, so the stop
        // must list them before a move can find them.
        stop_.AddCallRef("345", "", "Y");
        for (const char* invoice : {"1207", "125", "55"})
            stop_.AddInvoiceNumber(invoice);
    }

    // Each file holds its own name, so a moved file's bytes show which file they came from.
    void PutAll(const std::string& folder, const Names& names) const
    {
        for (const std::string& name : names)
            Put(folder + "/" + name, "<x name=\"" + name + "\"/>");
    }

    // Makes the file look written the given number of seconds ago.
    void Age(const std::string& name, int seconds) const
    {
        const auto path = Host("KELXmlV2/" + name);
        // The shift is relative to the file's present time. The 60 seconds used below are well
        // beyond the coarse time stamps of some file systems.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(seconds));
    }

    CStopTransactionMgr list_;
    CStop stop_;
};

TEST_F(ExportMoveTest, AFinishedStopTakesItsOwnFilesAndTheRoutesButNoOtherStops)
{
    const Names stop12 = {
        "StopTransaction_12_5001.xml",     "DeliveryTransaction_12_5001.xml", "GarmentFlags_12_900_5001.xml",
        "GarmentsToReplace_12_900_5001.xml", "InventoryTransaction_12_900_5001.xml", "Transaction_12_900_5001.xml",
        "Call_345_5001.xml",               "Call_345_5001.wav",               "Inv_1207_5001.xml",
        "Inv_1207_5001.bmp",               "Inv_125_5001.xml",                "Inv_55.xml",
        "DeliveryStop_12_5001.bmp",
    };
    const Names route = {"RouteTransaction_5001.xml", "StopTransaction_5001.xml", "Safety_5001.xml"};
    // Among these are near misses: stops 123 and 1 against 12, routes 50012 and 5002 against 5001,
    // call 999 and invoice 1208. StopData_12_5001.xml carries the right ids but is not a kind this
    // move takes.
    const Names stays = {
        "StopTransaction_123_5001.xml",     "DeliveryTransaction_123_5001.xml", "GarmentFlags_123_900_5001.xml",
        "GarmentsToReplace_123_900_5001.xml", "InventoryTransaction_123_900_5001.xml",
        "Transaction_123_900_5001.xml",     "Transaction_1_900_5001.xml",       "Call_999_5001.wav",
        "Inv_1208_5001.xml",                "Inv_1207_5002.xml",                "DeliveryStop_123_5001.bmp",
        "DeliveryStop_12_50012.bmp",        "FlatGoodTransactions_900.xml",     "StopData_12_5001.xml",
        "SoilTicket_7_5001.xml",
    };
    PutAll("Work", stop12);
    PutAll("Work", route);
    PutAll("Work", stays);

    const FileSetResult result = list_.MoveStopFilesToExport(&stop_, "5001");
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.done, static_cast<int>(stop12.size() + route.size()));

    Names expectedExport = stop12;
    expectedExport.insert(expectedExport.end(), route.begin(), route.end());
    std::sort(expectedExport.begin(), expectedExport.end());
    Names expectedWork = stays;
    std::sort(expectedWork.begin(), expectedWork.end());
    EXPECT_EQ(In("Export"), expectedExport);
    EXPECT_EQ(In("Work"), expectedWork);
    EXPECT_EQ(Bytes("Export/Inv_55.xml"), "<x name=\"Inv_55.xml\"/>");
}

TEST_F(ExportMoveTest, TheRouteStartAndEndMoveOnlyTheRoutesThreeFiles)
{
    PutAll("Work", {"RouteTransaction_5001.xml", "StopTransaction_5001.xml", "Safety_5001.xml",
                    "StopTransaction_12_5001.xml", "RouteTransaction_50012.xml"});
    Put("Export/RouteTransaction_5001.xml", "<old/>");
    Age("Export/RouteTransaction_5001.xml", 60);

    // A null stop means the route alone: even stop 12's transaction file waits in Work, and 50012
    // does not pass for 5001.
    EXPECT_TRUE(list_.MoveStopFilesToExport(nullptr, "5001").Ok());
    EXPECT_EQ(In("Work"), (Names{"RouteTransaction_50012.xml", "StopTransaction_12_5001.xml"}));
    EXPECT_EQ(In("Export"), (Names{"RouteTransaction_5001.xml", "Safety_5001.xml", "StopTransaction_5001.xml"}));
    EXPECT_EQ(Bytes("Export/RouteTransaction_5001.xml"), "<x name=\"RouteTransaction_5001.xml\"/>");
}

TEST_F(ExportMoveTest, TheStopsOwnTransactionFileIsTheOneItsListWrites)
{
    // The list names the file by the stop number, so "012" is stop 12.
    stop_.SetStopID("012");
    PutAll("Work", {"StopTransaction_12_5001.xml"});
    list_.MoveStopFilesToExport(&stop_, "5001");
    EXPECT_EQ(In("Export"), Names{"StopTransaction_12_5001.xml"});
}

TEST_F(ExportMoveTest, ASameNamedExportFileGivesWayOnlyToANewerCopy)
{
    const std::string name = "StopTransaction_12_5001.xml";
    const struct {
        const char* what;
        const char* exportBytes;  // nullptr: no export file
        int exportAge;            // seconds older than the Work file; negative: newer
        const char* exportAfter;
        bool workStays;
    } cases[] = {
        {"no copy yet", nullptr, 0, "<new/>", false},
        {"an older copy is replaced", "<old/>", 60, "<new/>", false},
        {"the same copy: the source goes", "<new/>", 60, "<new/>", false},
        {"a newer copy stays and so does the source", "<newer/>", -60, "<newer/>", true},
        {"an unreadable copy is set aside and replaced", "<Transactions><Tr", 60, "<new/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"KELXmlV2/Work", "KELXmlV2/Export"}) {
            std::filesystem::remove_all(Host(folder));
            std::filesystem::create_directories(Host(folder));
        }
        Put("Work/" + name, "<new/>");
        if (c.exportBytes) {
            Put("Export/" + name, c.exportBytes);
            // A positive age makes the Export file older, a negative one ages the Work file
            // instead: -60 leaves Export 60 seconds newer without setting a time in the future.
            Age(c.exportAge > 0 ? "Export/" + name : "Work/" + name, c.exportAge > 0 ? c.exportAge : -c.exportAge);
        }
        const FileSetResult result = MoveFileByName("", "\\KELXmlV2\\Work\\", "\\KELXmlV2\\Export\\", name);
        // Keeping a newer Export copy is an outcome and not a failure, so failed stays 0 there
        // too; what shows it is the file still in Work.
        EXPECT_EQ(result.failed, 0);
        EXPECT_EQ(Bytes("Export/" + name), c.exportAfter);
        EXPECT_EQ(Has("Work/" + name), c.workStays);
    }
    // The unreadable copy was kept under another name.
    const Names exported = In("Export");
    ASSERT_EQ(exported.size(), 2u);
    // The set-aside name sorts before the real one, which puts the fresh copy second.
    EXPECT_EQ(exported[1], name);
    EXPECT_EQ(Bytes("Export/" + exported[0]), "<Transactions><Tr");
}

TEST_F(ExportMoveTest, ArrivalTakesTheStopsCallFilesBackWithoutLosingANewerOne)
{
    PutAll("Export", {"Call_345_5001.xml", "Call_345_5001.wav", "Call_999_5001.xml"});
    Put("Work/Call_345_5001.xml", "<edited/>");
    Age("Export/Call_345_5001.xml", 60);

    // Source and target are arguments, so the same method also works backwards, from Export to
    // Work. The rule of the newer copy holds here as well: the edited Work file stays, and the
    // Export one stays in its folder.
    CStopTransactionMgr::MoveAttachmentsToExport("\\KELXmlV2\\Export\\", "\\KELXmlV2\\Work\\", "Call_", "*.*", stop_,
                                                 true);
    EXPECT_EQ(In("Work"), (Names{"Call_345_5001.wav", "Call_345_5001.xml"}));
    EXPECT_EQ(Bytes("Work/Call_345_5001.xml"), "<edited/>");
    EXPECT_EQ(In("Export"), (Names{"Call_345_5001.xml", "Call_999_5001.xml"}));

    // The newer Work copy then reaches Export at departure.
    list_.MoveStopFilesToExport(&stop_, "5001");
    EXPECT_EQ(Bytes("Export/Call_345_5001.xml"), "<edited/>");
    EXPECT_TRUE(In("Work").empty());
}

TEST_F(ExportMoveTest, AnAttachmentsNumberIsItsNameWithoutPrefixExtensionAndRoute)
{
    // The route is cut only as a whole last part: 123 is not route 12, so 12_123 stays, and the 12
    // inside 125 is untouched. An extension such as .txt is kept, and with it the route, as the
    // name then no longer ends in it.
    const struct {
        const char* name;
        const char* prefix;
        double route;
        const char* number;
    } cases[] = {
        {"Call_345_12.wav", "Call_", 12, "345"},   {"Inv_1207_12.xml", "Inv_", 12, "1207"},
        {"Inv_1207_12.bmp", "Inv_", 12, "1207"},   {"Inv_125_12.xml", "Inv_", 12, "125"},
        {"Inv_55.xml", "Inv_", 12, "55"},          {"Inv_12_123.xml", "Inv_", 12, "12_123"},
        {"Inv_1207_12.txt", "Inv_", 12, "1207_12.txt"}, {"Call_C-7_5001.xml", "Call_", 5001, "C-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttachmentNumber(c.name, c.prefix, c.route), c.number);
    }
}

TEST_F(ExportMoveTest, TheRoutesEndTakesEveryFileOfTheRouteAndTheFirstDatedOne)
{
    PutAll("Work", {"StopTransaction_12_5001.xml", "StopData_12_5001.xml", "Route_5001.xml", "Inv_55_5001.bmp",
                    "Stops_3_20260203.xml", "Z_3_20260203.xml", "Route_5002.xml", "X_50012.xml"});
    // The route's files go by their ending, whatever their stop or kind. Of the two files ending
    // in _3_20260203.xml just the Stops one goes and Z stays, and 50012 is again another route.
    EXPECT_TRUE(list_.MoveKeyedFilesToExport("5001", 3, "20260203").Ok());
    EXPECT_EQ(In("Work"), (Names{"Route_5002.xml", "X_50012.xml", "Z_3_20260203.xml"}));
    EXPECT_EQ(In("Export"), (Names{"Inv_55_5001.bmp", "Route_5001.xml", "StopData_12_5001.xml",
                                   "StopTransaction_12_5001.xml", "Stops_3_20260203.xml"}));
}

TEST_F(ExportMoveTest, UnsafeIdsMoveNothingOfTheirOwn)
{
    PutAll("Work", {"RouteTransaction_5001.xml", "GarmentFlags_12_900_5001.xml"});
    stop_.SetStopID("..\\x");
    // A refused stop id does not hold up the route's own file, which still moves, so a refusal and
    // a moved file can occur in one call.
    const FileSetResult refusedStop = list_.MoveStopFilesToExport(&stop_, "5001");
    EXPECT_TRUE(refusedStop.refused);
    EXPECT_EQ(In("Export"), Names{"RouteTransaction_5001.xml"});

    // An empty route, a path separator and a wildcard could all match files beyond one route, so
    // both moves turn them down.
    for (const char* route : {"", "a\\b", "*"}) {
        SCOPED_TRACE(route);
        EXPECT_TRUE(list_.MoveStopFilesToExport(nullptr, route).refused);
        EXPECT_TRUE(list_.MoveKeyedFilesToExport(route, 3, "20260203").refused);
    }
    EXPECT_EQ(In("Work"), Names{"GarmentFlags_12_900_5001.xml"});
    EXPECT_NE(LogText().find("Refused"), std::string::npos);
}

TEST_F(ExportMoveTest, AFailedCopyLeavesTheSourceInWork)
{
    PutAll("Work", {"StopTransaction_12_5001.xml", "DeliveryTransaction_12_5001.xml"});
    FaultInjection::FailOperation(1);  // the first move's rename
    const FileSetResult result = list_.MoveStopFilesToExport(&stop_, "5001");
    FaultInjection::Reset();
    // One failure does not end the move: the delivery file still goes, and the failed one keeps
    // its copy in Work for the next try.
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(In("Work"), Names{"StopTransaction_12_5001.xml"});
    EXPECT_EQ(In("Export"), Names{"DeliveryTransaction_12_5001.xml"});

    // The next move takes it.
    EXPECT_TRUE(list_.MoveStopFilesToExport(&stop_, "5001").Ok());
    EXPECT_TRUE(In("Work").empty());
}
