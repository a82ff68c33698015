/*
 * Checks that copying one delivery-note line onto another takes over its texts but leaves the
 * target under its own note number.
 */
#include "route/DelNoteLine.h"

#include <gtest/gtest.h>

TEST(DelNoteLineTest, CopyFromTakesEveryFieldButTheNoteNumber)
{
    CDelNoteLine source("N1");
    // Each field gets a text of its own, so a copy that mixed up two fields would be noticed.
    source.SetLineID("LI");
    source.SetDescription("LD");
    source.SetCode("LC");
    source.SetSize("LS");
    source.SetLF("LF");
    source.SetOG("OG");
    source.SetToPickUpQty("PQ");
    source.SetToDeliverQty("DQ");
    source.SetTube("LT");
    source.SetFrequency("Fr");
    source.SetLP("LP");
    source.SetPickedUpQty("LPQ");
    source.SetDeliveredQty("LDQ");
    source.SetConfirmed("CNF");

    CDelNoteLine target("N2");
    target.CopyFrom(source);
    EXPECT_EQ(target.GetNoteNumber(), "N2");
    // Both arrays are compared position by position. A new field needs a setter call above and an
    // entry at the same place in each.
    const std::string values[] = {target.GetLineID(),     target.GetDescription(),   target.GetCode(),
                                  target.GetSize(),       target.GetLF(),            target.GetOG(),
                                  target.GetToPickUpQty(), target.GetToDeliverQty(), target.GetTube(),
                                  target.GetFrequency(),  target.GetLP(),            target.GetPickedUpQty(),
                                  target.GetDeliveredQty(), target.GetConfirmed()};
    const std::string expected[] = {"LI", "LD", "LC", "LS", "LF", "OG", "PQ", "DQ", "LT", "Fr", "LP", "LPQ", "LDQ", "CNF"};
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(values[i], expected[i]);

    CDelNoteLine blank;
    EXPECT_EQ(blank.GetNoteNumber(), "");
    // Empty fields are copied too and clear what the target held, while the note number stays even
    // though the source has none.
    target.CopyFrom(blank);
    EXPECT_EQ(target.GetNoteNumber(), "N2");
    EXPECT_EQ(target.GetLineID(), "");
}
