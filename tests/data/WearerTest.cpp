/*
 * Checks how a customer's wearer list is read from its XML file. The fixture gives each test its
 * own list and puts one file, for customer 1001 and key R17, into the data folder. The tests call
 * Load and read the wearers back by number or position, down to their garments. Load answers 1
 * when it has read a file and 0 when it has read none. The list remembers its last customer and
 * key, so the order of the Load calls within a test matters.
 */
#include "data/DataFolderFixture.h"

#include "data/WearerMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Read in binary, so the fixture's line ends reach the device folder unchanged. A file that cannot
// be opened gives an empty string, and the mistake first shows when Load fails.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Ids(const CWearerMgr& wearers)
{
    std::vector<std::string> out;
    for (const auto& wearer : wearers)
        out.push_back(wearer->GetId());
    return out;
}

}  // namespace

class WearerTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        wearers_.SetFolder("");
        Put("Wearer_1001_R17.xml", Fixture("Wearer_1001_R17.xml"));
    }
    CWearerMgr wearers_;
};

TEST_F(WearerTest, ReadsWearersInNumberOrderWithTheirGarments)
{
    ASSERT_EQ(wearers_.Load(1001, "R17"), 1);
    EXPECT_EQ(Ids(wearers_), (std::vector<std::string>{"W3", "W7", "W7b", "W&amp;12"}))
        << "ascending numbers, equal numbers in file order; the id is taken as the parser gives it";
    EXPECT_EQ(wearers_.GetHighestNr(), 12);

    const CWearer& smith = *wearers_.FindByNr(12);
    // A name that leaves the parser as "Smith &amp; Sons" is unescaped again to "Smith & Sons". Id
    // and administration number skip that second pass and keep their entity.
    EXPECT_EQ(smith.GetFamilyName(), "Smith & Sons") << "names are unescaped once more";
    EXPECT_EQ(smith.GetFirstName(), "Anna");
    EXPECT_EQ(smith.GetEmblemName(), "A. Smith");
    EXPECT_EQ(smith.GetAdmin(), "x&amp;y") << "the administration number is not";
    EXPECT_EQ(smith.GetDepartmentId(), 3);
    EXPECT_EQ(smith.GetFunctionId(), 4.5);
    EXPECT_EQ(smith.GetLockerId(), 77);
    EXPECT_EQ(smith.GetBank(), "B1");
    EXPECT_EQ(smith.GetLocker(), "L&9");
    EXPECT_EQ(smith.GetActive(), 'Y');

    const auto& garments = smith.GetGarments();
    ASSERT_EQ(garments.size(), 2u);
    EXPECT_EQ(garments[0]->GetI(), 500);
    EXPECT_EQ(garments[0]->GetS(), 2);
    EXPECT_EQ(garments[0]->GetSC(), "M&L");
    EXPECT_EQ(garments[0]->GetQ(), 3);
    EXPECT_EQ(garments[0]->GetC(), 2);
    EXPECT_EQ(garments[0]->GetT(), 9);
    EXPECT_EQ(garments[0]->GetF(), 8);
    EXPECT_EQ(garments[0]->GetR(), 1.25);
    EXPECT_EQ(garments[1]->GetQ(), 0) << "a missing attribute reads as 0";
    // Product and size must match on the same garment.
    EXPECT_TRUE(smith.HasGarment(501, 4));
    EXPECT_FALSE(smith.HasGarment(501, 2)) << "the product matches, the size does not";

    EXPECT_EQ(wearers_.FindByNr(3)->GetActive(), 'N');
    EXPECT_EQ(wearers_.GetAt(1)->GetActive(), '\0') << "no A attribute: the character 0, which is not 'N'";
    EXPECT_TRUE(wearers_.GetAt(2)->GetGarments().empty()) << "an element other than I holds no garments";
    // W7 and W7b are neighbours in the list; the lookup gives the earlier one.
    EXPECT_EQ(wearers_.FindByNr(7)->GetId(), "W7");
    EXPECT_EQ(wearers_.FindByNr(5), nullptr);
}

TEST_F(WearerTest, AddGarmentTakesThePriceBeforeTheFinishingMethod)
{
    CWearer wearer;
    // The last two arguments are both numbers, so a swapped pair would still compile; the
    // different values 9.5 and 7 reveal it.
    wearer.AddGarment(1, 2, "S", 3, 4, 5, 9.5, 7);
    EXPECT_EQ(wearer.GetGarments()[0]->GetR(), 9.5);
    EXPECT_EQ(wearer.GetGarments()[0]->GetF(), 7);
    wearer.ClearGarments();
    EXPECT_TRUE(wearer.GetGarments().empty());
}

TEST_F(WearerTest, EmptyListSkipsAndFileNames)
{
    // Before a load the highest number is 0, yet no wearer has number 0.
    EXPECT_EQ(wearers_.GetHighestNr(), 0);
    EXPECT_EQ(wearers_.FindByNr(0), nullptr);

    EXPECT_EQ(wearers_.Load(1001, "R17"), 1);
    EXPECT_EQ(wearers_.Load(1001, "R17"), 0) << "same customer and key";
    // A failed load for another customer also empties the list, so no wearers of customer 1001
    // remain.
    EXPECT_EQ(wearers_.Load(1002, "R17"), 0) << "another customer: no file";
    EXPECT_EQ(wearers_.GetCount(), 0);

    Put("Wearer_1002.xml", "<W><X Nr=\"-4\"/><X Nr=\"-2\"/></W>");
    EXPECT_EQ(wearers_.Load(1002, ""), 1);
    EXPECT_EQ(wearers_.GetHighestNr(), 0) << "no number above 0";
    EXPECT_EQ(wearers_.GetAt(0)->GetNr(), -4);

    // Customer -1 with no key must not pass for "already loaded" in a list that has loaded
    // nothing.
    CWearerMgr fresh;
    fresh.SetFolder("");
    EXPECT_EQ(fresh.Load(-1, ""), 0) << "a new list looks for its first file";
    Put("Wearer_-1.xml", "<W><X/></W>");
    EXPECT_EQ(fresh.Load(-1, ""), 1) << "and an empty list looks again";
}
