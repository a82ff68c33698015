/*
 * Tests a delivery scheme by itself, without files: the values it starts with, and its period
 * list, which AddPeriod extends and SetPeriods replaces.
 */
#include "data/DelScheme.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DelSchemeTest, NewEntryAndCatalogueEntry)
{
    const CDelScheme fresh;
    // A new scheme has the id -1, whereas a catalogue element without an id reads as 0.
    EXPECT_EQ(fresh.GetID(), -1);
    EXPECT_EQ(fresh.GetCode(), "");
    EXPECT_EQ(fresh.GetDescription(), "");
    EXPECT_EQ(fresh.GetFQ(), 0);
    EXPECT_EQ(fresh.GetOQ(), 0);
    EXPECT_TRUE(fresh.GetPeriods().empty());

    const CDelScheme entry(4, "W1", "Weekly");
    EXPECT_EQ(entry.GetID(), 4);
    EXPECT_EQ(entry.GetCode(), "W1");
    EXPECT_EQ(entry.GetDescription(), "Weekly");
    EXPECT_EQ(entry.GetFQ(), 0);
    EXPECT_EQ(entry.GetOQ(), 0);
}

TEST(DelSchemeTest, PeriodsKeepTheirOrderAndAreReplacedWhole)
{
    CDelScheme scheme;
    scheme.AddPeriod("2024-01-01", "2024-01-31", "A");
    scheme.AddPeriod("2024-02-01", "", "B");
    ASSERT_EQ(scheme.GetPeriods().size(), 2u);
    EXPECT_EQ(scheme.GetPeriods()[0]->GetTSD(), "2024-01-01");
    EXPECT_EQ(scheme.GetPeriods()[0]->GetTED(), "2024-01-31");
    EXPECT_EQ(scheme.GetPeriods()[1]->GetTR(), "B");

    ObjectList<CDelSchemePeriod> other;
    other.push_back(std::make_unique<CDelSchemePeriod>("x", "y", "z"));
    other.push_back(nullptr);
    // The period objects change owner here. Both earlier periods go and the null entry is left
    // out, so one remains.
    scheme.SetPeriods(std::move(other));
    ASSERT_EQ(scheme.GetPeriods().size(), 1u) << "an empty entry is not taken over";
    EXPECT_EQ(scheme.GetPeriods()[0]->GetTSD(), "x");
}
