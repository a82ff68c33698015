/*
 * Checks what a consumption point works out from its delivery notes: how far the lines are
 * counted, which are still unconfirmed, what accepting the planned quantities fills in, and where
 * an edited line goes. The trees come from the builder, so no file is involved. The consumption
 * point owns its notes and they own their lines; the calls under test hand out or change those
 * same objects, which is why some checks compare addresses.
 */
#include "route/ConsPoint.h"

#include "DelNoteTreeBuilder.h"

#include <gtest/gtest.h>

#include <string>

using tree::Cons;
using tree::Line;
using tree::Note;

namespace {

// A line with 1 to deliver and 1 to pick up. Confirmed stays empty, because the status goes by the
// two counts and not by the confirmation.
tree::LineValues Counted(const std::string& delivered, const std::string& pickedUp = "")
{
    return {"1", "1", delivered, pickedUp, ""};
}

}  // namespace

TEST(ConsPointTest, StatusTellsHowFarTheLinesAreCounted)
{
    const tree::LineValues open{"2", "1", "", "", ""};
    // 1 means there is no line at all, 2 that at least one line has neither count, and 3 that each
    // line has one of them. A count of "0" is a count; only empty text is open.
    const struct {
        const char* what;
        std::unique_ptr<CConsPoint> consPoint;
        int status;
    } cases[] = {
        {"no notes", Cons("C", ""), 1},
        {"notes without lines", Cons("C", "", Note("N1"), Note("N2")), 1},
        {"no line counted", Cons("C", "", Note("N1", Line("1", open), Line("2", open))), 2},
        {"first line open, others counted",
         Cons("C", "", Note("N1", Line("1", open)), Note("N2", Line("2", Counted("1")))), 2},
        {"last line open", Cons("C", "", Note("N1", Line("1", Counted("1")), Line("2", open))), 2},
        {"every line 0 delivered", Cons("C", "", Note("N1", Line("1", Counted("0")), Line("2", Counted("0")))), 3},
        {"only picked up counted", Cons("C", "", Note("N1", Line("1", Counted("", "4")))), 3},
        {"an empty note before counted lines", Cons("C", "", Note("N0"), Note("N1", Line("1", Counted("2")))), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.consPoint->GetStatus(), c.status) << c.what;
}

// No value means there are no notes, while an empty list means that nothing is left to confirm;
// callers have to tell the two apart.
TEST(ConsPointTest, UnconfirmedLinesInNoteAndLineOrder)
{
    EXPECT_FALSE(Cons("C", "")->GetUnconfirmedLines().has_value()) << "no notes: no list";

    // The fifth value is the confirmation. "02" and " 2" equal 2 as numbers but still count as
    // unconfirmed, so the text itself is compared.
    auto consPoint = Cons("C", "",
                          Note("N1", Line("a", {"", "", "", "", "2"}), Line("b", {"", "", "", "", "02"})),
                          Note("N2", Line("c", {"", "", "", "", " 2"}), Line("d", {"", "", "", "", ""}),
                               Line("e", {"", "", "", "", "1"})));
    const auto lines = consPoint->GetUnconfirmedLines();
    ASSERT_TRUE(lines.has_value());
    // Joining the one-letter ids checks the selection and its order in one comparison.
    std::string ids;
    for (const CDelNoteLine* line : *lines)
        ids += line->GetLineID();
    EXPECT_EQ(ids, "bcde") << "only \"2\" confirms";
    EXPECT_EQ((*lines)[0], consPoint->GetNotes()[0]->GetLines()[1].get()) << "the lines stay the tree's own";

    auto allConfirmed = Cons("C", "", Note("N1", Line("a", {"", "", "", "", "2"})));
    const auto none = allConfirmed->GetUnconfirmedLines();
    ASSERT_TRUE(none.has_value()) << "an empty list, not none";
    EXPECT_TRUE(none->empty());
}

TEST(ConsPointTest, AcceptAllQuantitiesFillsOnlyEmptyCounts)
{
    auto consPoint = Cons("C", "", Note("N1", Line("1", {"5", "2", "3", "", ""}), Line("2", {"4", "", "", "", ""})),
                          Note("N2", Line("3", {"", "7", "", "0", ""})));
    consPoint->AcceptAllQuantities();
    const auto& first = consPoint->GetNotes()[0]->GetLines();
    EXPECT_EQ(first[0]->GetDeliveredQty(), "3") << "a counted value stays";
    EXPECT_EQ(first[0]->GetPickedUpQty(), "2");
    EXPECT_EQ(first[1]->GetDeliveredQty(), "4");
    EXPECT_EQ(first[1]->GetPickedUpQty(), "") << "nothing to pick up stays empty";
    const auto& second = consPoint->GetNotes()[1]->GetLines();
    EXPECT_EQ(second[0]->GetDeliveredQty(), "");
    EXPECT_EQ(second[0]->GetPickedUpQty(), "0") << "an entered 0 stays";
    EXPECT_EQ(consPoint->GetStatus(), 3);
}

TEST(ConsPointTest, ReplaceLinePutsTheValuesIntoTheMatchingLine)
{
    // The last argument of Line is the note number the line itself carries. It selects the note,
    // and the line id then selects the line within it.
    auto consPoint = Cons("C", "", Note("N1", Line("1", {}, "N1")), Note("N2", Line("1", {}, "N2"), Line("2", {}, "N2")),
                          Note("N2", Line("3", {}, "N2")));
    CDelNoteLine* kept = consPoint->GetNotes()[1]->GetLines()[0].get();

    auto edited = Line("1", {"9", "8", "7", "6", ""}, "N2");
    EXPECT_TRUE(consPoint->ReplaceLine(*edited));
    EXPECT_EQ(consPoint->GetNotes()[1]->GetLines()[0].get(), kept) << "pointers into the tree stay valid";
    EXPECT_EQ(kept->GetDeliveredQty(), "7");
    EXPECT_EQ(kept->GetPickedUpQty(), "6");
    EXPECT_EQ(consPoint->GetNotes()[0]->GetLines()[0]->GetDeliveredQty(), "") << "same LI in another note";

    // The screen hands back the tree's own line after changing it.
    kept->SetDeliveredQty("1");
    // Source and target are one object here, so taking over the values must not clear the target
    // first.
    EXPECT_TRUE(consPoint->ReplaceLine(*kept));
    EXPECT_EQ(kept->GetDeliveredQty(), "1");

    // Only the first note with the number is searched.
    auto third = Line("3", {"1", "", "", "", ""}, "N2");
    EXPECT_FALSE(consPoint->ReplaceLine(*third));
    EXPECT_EQ(consPoint->GetNotes()[2]->GetLines()[0]->GetToDeliverQty(), "");

    auto stranger = Line("1", {"1", "", "", "", ""}, "N9");
    EXPECT_FALSE(consPoint->ReplaceLine(*stranger));
}
