/*
 * Writes small route files into the data folder, loads them through CRouteHeaderMgr and checks
 * order, counts, field values, error boxes and the thread rule. The tests put their files in place
 * first, then call SetFolder and Load, because Load reads what the chosen folder holds at that
 * moment. ReadRouteFiles fills a separate RouteHeaderSet without touching the manager's list, and
 * Replace hands such a set over on the owning thread.
 */
#include "RouteFolderFixture.h"

#include "route/RouteHeaderMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// googletest builds a new fixture object for each test, so routes_ carries no entries or counts
// from one test to the next.
class RouteHeaderMgrTest : public RouteFolderFixture {
protected:
    // The id goes into both the file name and the RouteID attribute. Values are pasted in
    // unescaped, so they must already be valid attribute text; more takes whole attributes, and
    // without it the file has no stop counts.
    void PutRoute(const std::string& id, const std::string& date, const std::string& number,
                  const std::string& more = "") const
    {
        Put("Route_" + id + ".xml",
            "<Route RouteID=\"" + id + "\" Date=\"" + date + "\" RouteNumber=\"" + number + "\" " + more + "/>");
    }
    // Keeps the list's own order, so one comparison checks both which routes were loaded and how
    // they were sorted.
    std::vector<double> Ids(const CRouteHeaderMgr& routes) const
    {
        std::vector<double> ids;
        for (const auto& entry : routes)
            ids.push_back(entry->GetRouteID());
        return ids;
    }
    CRouteHeaderMgr routes_;
};

TEST_F(RouteHeaderMgrTest, ListedByDateThenNumberThenFileName)
{
    PutRoute("1", "20240105", "1");
    PutRoute("2", "20240104", "9");
    PutRoute("3", "20240106", "7");
    PutRoute("4", "20240106", "3");
    PutRoute("5", "20240106", "3");   // same date and number as route 4: after it
    PutRoute("6", "20240106", "-1");  // 4294967295: after every route of its date
    PutRoute("7", "20240106", "10");
    routes_.SetFolder("");
    ASSERT_EQ(routes_.Load(), 7);
    // Route 2 leads because its date is the earliest, whatever its number. Within 20240106 the
    // numbers compare as integers, 3, 3, 7, 10, 4294967295; compared as text, 10 would come before
    // 3.
    EXPECT_EQ(Ids(routes_), (std::vector<double>{2, 1, 4, 5, 3, 7, 6}));
    EXPECT_EQ(routes_.GetAt(6)->GetRouteNumber(), 4294967295u);
    // Valid indexes here are 0 to 6; one past the end and a negative index both give null.
    EXPECT_EQ(routes_.GetAt(7), nullptr);
    EXPECT_EQ(routes_.GetAt(-1), nullptr);
}

TEST_F(RouteHeaderMgrTest, CompletedAndSettledCounts)
{
    PutRoute("1", "20240105", "1", "TotalStops=\"0\" SettledStops=\"0\"");
    PutRoute("2", "20240105", "2", "TotalStops=\"5\" SettledStops=\"4\" EndMileage=\"12.5\"");
    PutRoute("3", "20240105", "3", "TotalStops=\"5\" SettledStops=\"6\"");
    PutRoute("4", "20240105", "4", "TotalStops=\"5\" SettledStops=\"-1\"");  // unsigned: complete
    routes_.SetFolder("");
    ASSERT_EQ(routes_.Load(), 4);
    // A route is complete when its settled stops reach or pass its total: 0 of 0 and 6 of 5 count,
    // 4 of 5 does not. With the wrapped -1 of route 4 that makes three.
    EXPECT_EQ(routes_.GetCompletedCount(), 3);
    EXPECT_EQ(routes_.CountSettledRoutes(), 1);
    // The count is a stored number that can be overwritten, so it may differ from what the entries
    // say: 4 here, though only three are complete.
    routes_.SetCompletedCount(4);
    EXPECT_EQ(routes_.GetCompletedCount(), 4);

    // A reload starts from nothing: the old entries and count go.
    Put("Route_1.xml", "");
    Put("Route_2.xml", "");
    Put("Route_3.xml", "");
    Put("Route_4.xml", "");
    EXPECT_EQ(routes_.Load(), 0);
    EXPECT_EQ(routes_.GetCount(), 0);
    EXPECT_EQ(routes_.GetCompletedCount(), 0);
}

TEST_F(RouteHeaderMgrTest, ReadsEveryFieldOfTheGoldenFile)
{
    PutGolden("Route_1234.xml");
    routes_.SetFolder("");
    ASSERT_EQ(routes_.Load(), 1);
    const CRouteHeader& r = *routes_.GetAt(0);
    EXPECT_EQ(r.GetRouteID(), 1234);
    EXPECT_EQ(r.GetDate(), "20240105");
    EXPECT_EQ(r.GetRouteNumber(), 7u);
    EXPECT_EQ(r.GetStartTime(), "07:30");
    EXPECT_DOUBLE_EQ(r.GetStartMileage(), 12345.7);
    EXPECT_EQ(r.GetEndMileage(), 0);
    // The characters & and < cannot stand bare in XML text, so a match shows that the reader
    // decoded their escapes.
    EXPECT_EQ(r.GetDescription(), "North & East <A>");
    EXPECT_EQ(r.GetRouteManNumber(), 42);
    EXPECT_EQ(r.GetRouteManName(), "Jan M\u00FCller");
    EXPECT_EQ(r.GetTruckCode(), "TR-1");
    EXPECT_EQ(r.GetTruckDesc(), "Truck \"one\"");
    EXPECT_DOUBLE_EQ(r.GetPrebilledAmountCharge(), 100.5);
    EXPECT_EQ(r.GetPrebilledAmountCOD(), 20);
    EXPECT_EQ(r.GetPlusAdjustmentsCharge(), 1);
    EXPECT_EQ(r.GetPlusAdjustmentsCOD(), 2);
    EXPECT_EQ(r.GetMinusAdjustmentsCharge(), 3);
    EXPECT_EQ(r.GetMinusAdjustmentsCOD(), 4);
    EXPECT_EQ(r.GetTotalUndeliveredCharge(), 5);
    EXPECT_EQ(r.GetTotalUndeliveredCOD(), 6);
    EXPECT_EQ(r.GetPayThisAmountCharge(), 7);
    EXPECT_EQ(r.GetPayThisAmountCOD(), 8);
    EXPECT_EQ(r.GetTotalCollectionsCharge(), 9);
    EXPECT_EQ(r.GetTotalCollectionsCOD(), 10);
    EXPECT_EQ(r.GetVoucherAmount(), 3);
    EXPECT_EQ(r.GetTotalStops(), 3u);
    EXPECT_EQ(r.GetSettledStops(), 1u);
    EXPECT_EQ(r.GetSafetyRemarks(), "Brakes ok\r\nLights ok");
}

TEST_F(RouteHeaderMgrTest, BrokenRouteFilesAreReportedAndSkipped)
{
    PutRoute("1", "20240105", "1");
    Put("Route_2.xml", "<Route RouteID=\"2\" Date=\"20240105\" TotalStops=\"0\"");  // cut off
    Put("Route_3.xml", "not xml at all");
    PutRoute("4", "20240106", "1");
    Put("Route_5.xml", "<Route Date=\"20240105\" TotalStops=\"0\" SettledStops=\"0\"/>");  // no route id
    // An id of 0 is refused like a missing one, although this file is well formed.
    PutRoute("0", "20240105", "2");
    routes_.SetFolder("");
    ASSERT_EQ(routes_.Load(), 2) << "the search goes on after each broken file";
    EXPECT_EQ(Ids(routes_), (std::vector<double>{1, 4}));
    // Routes 1 and 4 have no stop counts and still count as complete. Had route 5 been counted
    // with its 0 of 0, the result would be 3.
    EXPECT_EQ(routes_.GetCompletedCount(), 2) << "a broken file never counts as a complete route";
    ASSERT_EQ(shown_.size(), 4u);
    for (const Shown& box : shown_) {
        EXPECT_EQ(box.caption, "Load Error");
        // A search limited to position 0 works as a prefix test, since the rest of the text
        // differs from file to file.
        EXPECT_EQ(box.text.rfind("Error Opening Route XML: \\KELXmlV2\\Route_", 0), 0u) << box.text;
    }
    EXPECT_NE(LogText().find("Route_3.xml is not readable XML"), std::string::npos);
}

TEST_F(RouteHeaderMgrTest, NoRouteFiles)
{
    routes_.SetFolder("");
    // Finding nothing gives 0, which stays distinct from the -1 of a call on the wrong thread.
    EXPECT_EQ(routes_.Load(), 0);
    EXPECT_EQ(routes_.GetCompletedCount(), 0);
    routes_.SetFolder("Storage Card");
    EXPECT_EQ(routes_.Load(), 0) << "no data folder at all";
}

TEST_F(RouteHeaderMgrTest, ReadsFromTheStorageFolder)
{
    PutFile("Storage Card/KELXmlV2/Route_8.xml", "<Route RouteID=\"8\" Date=\"20240105\"/>");
    PutRoute("9", "20240105", "1");
    routes_.SetFolder("Storage Card");
    ASSERT_EQ(routes_.Load(), 1);
    // Route 9 lies in the data folder of the device root, so getting only route 8 shows that the
    // two folders are not merged.
    EXPECT_EQ(routes_.GetAt(0)->GetRouteID(), 8);
}

TEST_F(RouteHeaderMgrTest, OnlyTheOwningThreadChangesTheList)
{
    PutRoute("1", "20240105", "1");
    routes_.SetFolder("");
    ASSERT_EQ(routes_.Load(), 1);
    const CRouteHeader* before = routes_.GetAt(0);
    PutRoute("2", "20240104", "1");

    // The background export reads the files itself; the list stays as it is.
    int loadOffThread = 0;
    // Both results start at values the checks below reject, so they pass only if the worker really
    // received -1 and false.
    bool replacedOffThread = true;
    RouteHeaderSet read;
    std::thread worker([&] {
        loadOffThread = routes_.Load();
        read = CRouteHeaderMgr::ReadRouteFiles(routes_.GetFolder());
        RouteHeaderSet other;
        replacedOffThread = routes_.Replace(std::move(other));
    });
    // The worker writes to these locals by reference, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(loadOffThread, -1);
    EXPECT_FALSE(replacedOffThread);
    ASSERT_EQ(routes_.GetCount(), 1);
    EXPECT_EQ(routes_.GetAt(0), before) << "entries a screen holds stay valid";
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.completedCount, 2);

    // The UI thread then takes the set in one step.
    ASSERT_TRUE(routes_.Replace(std::move(read)));
    EXPECT_EQ(Ids(routes_), (std::vector<double>{2, 1}));
    EXPECT_EQ(routes_.GetCompletedCount(), 2);
}
