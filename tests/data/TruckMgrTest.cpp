/*
 * Loads truck lists through CTruckMgr and checks the ids, their order and the return value: 1 for
 * a file that was read, 0 for a missing one and -1 for one that does not parse.
 */
#include "DataFolderFixture.h"

#include "data/Truck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TruckMgrTest : public DataFolderFixture {
protected:
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& truck : trucks)
            ids.push_back(truck->GetId());
        return ids;
    }

    CTruckMgr trucks;
};

TEST_F(TruckMgrTest, ReadsTheTrucksInFileOrder)
{
    // Neither the comment nor the truck without an ID takes up a place, so T-2 is at index 2. The
    // second id is unescaped twice and comes out as A&B.
    Put("Trucks.xml", "<Trucks><Truck ID=\"T-7\"/><!-- spare --><Truck ID=\"A&amp;amp;B\"/>"
                      "<Truck/><Truck ID=\"T-2\"/></Trucks>");
    trucks.SetFolder("");
    EXPECT_EQ(trucks.Load(), 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"T-7", "A&B", "T-2"}));
    EXPECT_EQ(trucks.GetAt(2)->GetId(), "T-2");
}

TEST_F(TruckMgrTest, EveryLoadReadsTheFileAgain)
{
    Put("Trucks.xml", "<Trucks><Truck ID=\"T-1\"/></Trucks>");
    ASSERT_EQ(trucks.Load(), 1);
    Put("Trucks.xml", "<Trucks><Truck ID=\"T-1\"/><Truck ID=\"T-3\"/></Trucks>");
    EXPECT_EQ(trucks.Load(), 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"T-1", "T-3"}));
}

TEST_F(TruckMgrTest, MissingOrBrokenFileLeavesNoTrucks)
{
    // The truck added by hand shows that a load drops the old list even when it finds no file.
    trucks.AddTruck(std::make_unique<CTruck>("old"));
    EXPECT_EQ(trucks.Load(), 0);
    EXPECT_EQ(trucks.GetCount(), 0);

    Put("Trucks.xml", "<Trucks><Truck ID=\"T-1\"></Trucks>");
    EXPECT_EQ(trucks.Load(), -1);
    EXPECT_EQ(trucks.GetCount(), 0);
}

TEST_F(TruckMgrTest, StorageCardFolder)
{
    PutFile("Card/KELXmlV2/Trucks.xml", "<Trucks><Truck ID=\"C-9\"/></Trucks>");
    trucks.SetFolder("Card");
    EXPECT_EQ(trucks.Load(), 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"C-9"}));
}
