// The route bookkeeping after a successful upload.
#include "sync/UploadArchive.h"

#include "route/RouteHeader.h"
#include "support/DeviceRootFixture.h"

#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace upload_archive;

// The key is what stands between "RouteTransaction_" and ".xml". If either part is missing, the
// whole name comes back, while a name with nothing between them gives an empty key.
TEST(UploadArchiveNamesTest, RouteKeyOfName)
{
    const struct {
        std::string name;
        std::string key;
    } cases[] = {
        {"RouteTransaction_4711.xml", "4711"},
        {"RouteTransaction_.xml", ""},
        {"RouteTransaction_4711.txt", "RouteTransaction_4711.txt"},
        {"Other_4711.xml", "Other_4711.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RouteKeyOfName(c.name), c.key) << c.name;
}

TEST(UploadArchiveNamesTest, EndedRouteIdsAreThoseWithAnEndMileage)
{
    ObjectList<CRouteHeader> routes;
    // The pairs are route ID and end mileage. Zero means not ended, so routes 2 and 4 are
    // returned, in list order.
    for (const auto& [id, end] : std::vector<std::pair<double, double>>{{1, 0}, {2, 180.5}, {3, 0}, {4, 1}}) {
        auto route = std::make_unique<CRouteHeader>();
        route->SetRouteID(id);
        route->SetEndMileage(end);
        routes.push_back(std::move(route));
    }
    EXPECT_EQ(EndedRouteIds(routes), (std::vector<double>{2, 4}));
}

class UploadArchiveTest : public DeviceRootFixture {
protected:
    // The content is a single "x" because the tests look only at which files exist. Paths are
    // relative to the data folder.
    void Put(const std::string& relative) { PutFile("KELXmlV2/" + relative, "x"); }
    bool Has(const std::string& relative) const { return HostExists("KELXmlV2/" + relative); }
    static std::string Export() { return "\\KELXmlV2\\Export\\"; }
};

TEST_F(UploadArchiveTest, TakenNamesAreTheRouteTransactionsThatLeftExport)
{
    Put("Export/RouteTransaction_1.xml");
    Put("Export/RouteTransaction_2.xml");
    Put("Export/StopTransaction_5_1.xml");
    // The list is taken before the upload and later compared with the folder: a name counts as
    // taken if it was listed then and is gone now. The stop transaction is not listed.
    const auto before = RouteTransactionNames(Export());
    EXPECT_EQ(before, (std::vector<std::string>{"RouteTransaction_1.xml", "RouteTransaction_2.xml"}));
    // Removing the file stands for the upload having taken it. Route transaction 1 remains and so
    // is not taken.
    std::filesystem::remove(Host("KELXmlV2/Export/RouteTransaction_2.xml"));
    Put("Export/RouteTransaction_3.xml");  // arrived during the upload: not taken
    EXPECT_EQ(TakenNames(before, Export()), (std::vector<std::string>{"RouteTransaction_2.xml"}));
}

TEST_F(UploadArchiveTest, WithoutRouteTransactionsOnlyTheRememberedKeysLeaveDone)
{
    Put("Done/StopTransaction_5_4711.xml");
    Put("Done/StopTransaction_5_99.xml");
    Put("Done/ContractProduct_4711.xml");
    Put("Wearer_1_4711.xml");
    std::vector<std::string> keys;
    // The arguments are the root, the names taken by the upload, the remembered keys, which are
    // read and updated, and the IDs of ended routes.
    CleanUpUploadedRoutes("", {}, keys, {4711});
    EXPECT_TRUE(Has("Done/StopTransaction_5_4711.xml")) << "no keys yet: nothing deleted";

    keys = {"4711"};
    // Route 4711 is listed as ended, but no route transaction was taken in this call. Its key
    // therefore clears only Done and stays remembered.
    CleanUpUploadedRoutes("", {}, keys, {4711});
    EXPECT_FALSE(Has("Done/StopTransaction_5_4711.xml"));
    EXPECT_TRUE(Has("Done/ContractProduct_4711.xml"));
    EXPECT_TRUE(Has("Done/StopTransaction_5_99.xml"));
    EXPECT_TRUE(Has("Wearer_1_4711.xml")) << "the data folder is left alone";
    EXPECT_EQ(keys, std::vector<std::string>{"4711"});
}

TEST_F(UploadArchiveTest, AnEndedRouteLosesItsFilesAndItsKey)
{
    Put("Done/StopTransaction_5_4711.xml");
    Put("Done/RouteTransaction_4711.xml");
    Put("Done/ContractProduct_4711.xml");
    Put("Done/StopTransaction_5_12.xml");
    Put("Wearer_1_4711.xml");
    Put("Route_4711.xml");
    Put("Route_12.xml");
    Put("Export/StopTransaction_6_4711.xml");
    std::vector<std::string> keys{"12"};
    // Both keys clear Done: 4711 from the taken name and 12 from the remembered list. Only 4711 is
    // ended as well, so it alone loses its files in the data folder and is not remembered.
    CleanUpUploadedRoutes("", {"RouteTransaction_4711.xml"}, keys, {4711});
    EXPECT_FALSE(Has("Done/StopTransaction_5_4711.xml"));
    EXPECT_FALSE(Has("Done/RouteTransaction_4711.xml"));
    EXPECT_TRUE(Has("Done/ContractProduct_4711.xml"));
    EXPECT_FALSE(Has("Done/StopTransaction_5_12.xml")) << "every remembered key is tidied";
    EXPECT_FALSE(Has("Wearer_1_4711.xml"));
    EXPECT_FALSE(Has("Route_4711.xml"));
    EXPECT_TRUE(Has("Route_12.xml"));
    EXPECT_TRUE(Has("Export/StopTransaction_6_4711.xml")) << "Export is not touched";
    EXPECT_EQ(keys, std::vector<std::string>{"12"});
}

// The storage turns read-only at each delete of an ended route's tidying in
// turn: what is left still reads as an uploaded, ended route (its route
// transaction in Done, its route file in the data folder), and the next
// exchange, after a restart too, finishes the tidying from Done.
TEST_F(UploadArchiveTest, AnEndedRouteWhoseTidyingTheStorageRefusedIsTidiedAgainFromDone)
{
    // Round n lets n - 1 changes through and refuses from the nth on. Five files mean five
    // deletes, so the sixth round is the first without a refusal and ends the loop.
    for (int change = 1;; ++change) {
        SCOPED_TRACE("read-only at the change " + std::to_string(change));
        // Each round puts all five files back, because the previous one deleted them.
        for (const char* name : {"Done/StopTransaction_5_4711.xml", "Done/RouteTransaction_4711.xml",
                                 "Wearer_1_4711.xml", "StopData_5_4711.xml", "Route_4711.xml"})
            Put(name);
        std::vector<std::string> keys;
        FaultInjection::MakeReadOnlyAtChange(change);
        CleanUpUploadedRoutes("", {"RouteTransaction_4711.xml"}, keys, {4711});
        // The refusals are read before Reset() clears the injected fault. The reset has to come
        // before the second cleanup, which needs writable storage.
        const bool refused = !FaultInjection::RefusedChanges().empty();
        FaultInjection::Reset();
        const std::vector<std::string> untidied = UntidiedNames("");
        if (!refused) {
            EXPECT_EQ(untidied, std::vector<std::string>{});
            EXPECT_GT(change, 5) << "each delete was refused once";
            break;
        }
        EXPECT_EQ(untidied, std::vector<std::string>{"RouteTransaction_4711.xml"});
        // This fails only if the route file is gone while the wearer file remains. The route file
        // must go after the wearer file, or the leftovers would no longer belong to a route known
        // as ended.
        EXPECT_TRUE(Has("Route_4711.xml") || !Has("Wearer_1_4711.xml")) << "the route reads as ended";

        // An empty list models the restart: no remembered key survives, so the names found in Done
        // are all that leads back to the route.
        std::vector<std::string> afterRestart;
        CleanUpUploadedRoutes("", untidied, afterRestart, {4711});
        EXPECT_EQ(UntidiedNames(""), std::vector<std::string>{});
        for (const char* name : {"Done/StopTransaction_5_4711.xml", "Wearer_1_4711.xml", "StopData_5_4711.xml",
                                 "Route_4711.xml"})
            EXPECT_FALSE(Has(name)) << name;
        EXPECT_EQ(afterRestart, std::vector<std::string>{});
        // The loop has no upper bound of its own, so the first failure ends it rather than
        // repeating in round after round.
        if (HasFailure())
            break;
    }
}

TEST_F(UploadArchiveTest, ARouteStillRunningKeepsItsDataAndStaysRemembered)
{
    Put("Done/StopTransaction_5_4711.xml");
    Put("Wearer_1_4711.xml");
    std::vector<std::string> keys;
    // The only ended route is 12, so 4711 counts as still running: its files leave Done, its data
    // stays, and its key is kept for the next call. The name is passed twice to check for
    // duplicates in the list.
    CleanUpUploadedRoutes("", {"RouteTransaction_4711.xml", "RouteTransaction_4711.xml"}, keys, {12});
    EXPECT_FALSE(Has("Done/StopTransaction_5_4711.xml"));
    EXPECT_TRUE(Has("Wearer_1_4711.xml"));
    EXPECT_EQ(keys, std::vector<std::string>{"4711"}) << "remembered once";
}

TEST_F(UploadArchiveTest, AnUnsafeKeyDeletesNothing)
{
    Put("Done/a_b.xml");
    Put("x_y.xml");
    std::vector<std::string> keys;
    // Taken as a wildcard, the key "*" would fit both files, whose names end in an underscore, a
    // key and ".xml". The second name yields an empty key, which must not delete anything either.
    CleanUpUploadedRoutes("", {"RouteTransaction_*.xml", "RouteTransaction_.xml"}, keys, {0});
    EXPECT_TRUE(Has("Done/a_b.xml"));
    EXPECT_TRUE(Has("x_y.xml"));
}

}  // namespace
