/*
 * Checks the action tables that BuildActionBarTables fills for each screen: the counts, the
 * commands in order, the captions and the enabled state. The fixture builds both tables before
 * each test, so a test may change them freely. Expected values are written out here and must
 * follow any intended change of the tables.
 */
#include "app/document/ActionBarTables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class ActionBarTablesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildActionBarTables(counts, items); }

    // Lists every stored command in order, including items beyond the screen's count.
    std::vector<int> Commands(int screenIndex) const
    {
        std::vector<int> ids;
        for (const ActionBarItem& item : items[static_cast<std::size_t>(screenIndex)])
            ids.push_back(item.command);
        return ids;
    }

    ActionCounts counts{};
    ActionItems items;
};

TEST_F(ActionBarTablesTest, EveryScreenHasItsCount)
{
    // The position in this list is the screen index, so a new screen needs its entry at the
    // matching place.
    const std::vector<int> expected = {2, 2, 3, 3, 2, 6, 2, 5, 3, 3, 1, 1, 1, 4, 5, 4, 1, 1, 1, 1, 1, 1,
                                       1, 2, 2, 2, 2, 2, 1, 4, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 1, 4, 2, 2};
    // Stops the test on a length mismatch, before the loop could read past the end of the list.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(screen::kCount));
    for (int s = 0; s < screen::kCount; ++s) {
        EXPECT_EQ(counts[static_cast<std::size_t>(s)], expected[static_cast<std::size_t>(s)]) << "screen " << s;
        // Route selection stores one item more than it counts; the next test covers it.
        if (s != screen::kRouteSelect) {
            EXPECT_EQ(items[static_cast<std::size_t>(s)].size(),
                      static_cast<std::size_t>(expected[static_cast<std::size_t>(s)]))
                << "screen " << s;
        }
    }
}

TEST_F(ActionBarTablesTest, RouteSelectionKeepsEndRouteBeyondItsCount)
{
    EXPECT_EQ(Commands(screen::kRouteSelect), (std::vector<int>{32805, 32921, 32802, 32806}));
    EXPECT_EQ(counts[screen::kRouteSelect], 3);
    EXPECT_EQ(items[screen::kRouteSelect][3].captionId, 156);
}

TEST_F(ActionBarTablesTest, ItemsInMenuOrder)
{
    struct Case {
        int screenIndex;
        std::vector<int> commands;
    };
    // A selection of screens; comparing whole vectors catches a missing, extra or swapped command.
    const Case cases[] = {
        {screen::kStart, {32801, 32800}},
        {screen::kInvDetails, {32819, 32768, 32821, 32860, 32871, 32873}},
        {screen::kContact, {32828, 32829, 32830, 32831, 32920}},
        {screen::kWearer, {32844, 32845, 32846, 32847, 32859}},
        {screen::kWearerSecondSet, {32848, 32849, 32850, 32859}},
        {screen::kContractsProduct, {32894, 32895, 32896, 32901}},
        {screen::kDelProducts, {32913, 32914, 32915}},
        {screen::kStopChangeOrder, {32922, 32923, 32924, 32919}},
        {screen::kSoilCount, {32930, 32931}},
        {screen::kOpenHours, {32826}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Commands(c.screenIndex), c.commands) << "screen " << c.screenIndex;
}

TEST_F(ActionBarTablesTest, EveryItemStartsEnabledWithAKnownCaption)
{
    for (int s = 0; s < screen::kCount; ++s) {
        for (const ActionBarItem& item : items[static_cast<std::size_t>(s)]) {
            EXPECT_TRUE(item.enabled) << s;
            // An unknown caption id gives an empty text, as id 1 does in the next test.
            EXPECT_FALSE(ActionCaptionText(item.captionId).empty()) << "caption " << item.captionId;
        }
    }
}

TEST_F(ActionBarTablesTest, CaptionTexts)
{
    EXPECT_EQ(ActionCaptionText(151), "Settings");
    EXPECT_EQ(ActionCaptionText(61209), "Ok");
    EXPECT_EQ(ActionCaptionText(61259), "Cancel");
    EXPECT_EQ(ActionCaptionText(61277), "Ok");
    EXPECT_EQ(ActionCaptionText(171), "Order(#)");
    EXPECT_EQ(ActionCaptionText(1), "");
}

TEST_F(ActionBarTablesTest, RebuildingRestoresTheTables)
{
    // Spoils one item and one count. A rebuild that appended to the old items would leave this one
    // disabled.
    items[3][1].enabled = false;
    counts[4] = 0;
    BuildActionBarTables(counts, items);
    EXPECT_TRUE(items[3][1].enabled);
    EXPECT_EQ(counts[4], 2);
}

}  // namespace
