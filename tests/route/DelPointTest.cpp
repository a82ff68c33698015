/*
 * Checks what a delivery point derives from the departments and consumption points below it. Its
 * status and its need for proof of visit are questions put to the whole branch, so the deciding
 * consumption point is often placed last, where a walk that ended early would miss it. Consumption
 * points are also found by one running index across the departments, and that search leaves its
 * mark on the one it finds. The trees are built in memory.
 */
#include "route/DelPoint.h"

#include "DelNoteTreeBuilder.h"

#include <gtest/gtest.h>

using tree::Cons;
using tree::Dept;
using tree::Line;
using tree::Note;
using tree::Point;

namespace {

// Both lines have 2 to deliver and neither is confirmed; the delivered count alone makes the
// difference between open and counted.
const tree::LineValues kOpen{"2", "", "", "", ""};
const tree::LineValues kCounted{"2", "", "2", "", ""};

}  // namespace

// The status is 3 unless some consumption point has a status other than 3. A point without any
// consumption point is therefore done, while a consumption point without lines, itself at status
// 1, holds the whole point at 1.
TEST(DelPointTest, StatusIsOneWhileAConsumptionPointIsNotDone)
{
    const struct {
        const char* what;
        std::unique_ptr<CDelPoint> point;
        int status;
    } cases[] = {
        {"no departments", Point(""), 3},
        {"a department without consumption points", Point("", Dept("D1")), 3},
        {"a consumption point without lines", Point("", Dept("D1", Cons("C1", "", Note("N1")))), 1},
        {"a line not counted", Point("", Dept("D1", Cons("C1", "", Note("N1", Line("1", kOpen))))), 1},
        {"all counted", Point("", Dept("D1", Cons("C1", "", Note("N1", Line("1", kCounted))))), 3},
        {"the last department open",
         Point("", Dept("D1", Cons("C1", "", Note("N1", Line("1", kCounted)))),
               Dept("D2", Cons("C2", "", Note("N2", Line("2", kOpen))))),
         1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.point->GetStatus(), c.status) << c.what;
}

TEST(DelPointTest, ProofOfVisitWhenAnyConsumptionPointAsks)
{
    EXPECT_FALSE(Point("")->NeedsProofOfVisit());
    EXPECT_FALSE(Point("", Dept("D1"))->NeedsProofOfVisit());
    EXPECT_FALSE(Point("", Dept("D1", Cons("C1", "")), Dept("D2", Cons("C2", "")))->NeedsProofOfVisit());
    // The only one that asks is the second consumption point of the second department, so the
    // search must go through all of them.
    EXPECT_TRUE(Point("", Dept("D1", Cons("C1", "")), Dept("D2", Cons("C2", ""), Cons("C3", "LOC")))
                    ->NeedsProofOfVisit());
}

TEST(DelPointTest, ConsPointAtCountsOverTheDepartmentsAndStampsTheCode)
{
    // D2 is empty and uses up no index: A and B are 0 and 1, and C in D3 is 2.
    auto point = Point("", Dept("D1", Cons("A", ""), Cons("B", "")), Dept("D2"), Dept("D3", Cons("C", ""), Cons("D", "")));
    const struct {
        int index;
        const char* code;
        const char* dept;
    } cases[] = {{0, "A", "D1"}, {1, "B", "D1"}, {2, "C", "D3"}, {3, "D", "D3"}};
    for (const auto& c : cases) {
        CConsPoint* consPoint = point->GetConsPointAt(c.index);
        ASSERT_NE(consPoint, nullptr) << c.index;
        EXPECT_EQ(consPoint->GetCode(), c.code);
        // The builder sets no department code on a consumption point; the search by index writes
        // it there.
        EXPECT_EQ(consPoint->GetDeptCode(), c.dept);
    }
    // Four consumption points give the indexes 0 to 3; on either side of them the result is null.
    EXPECT_EQ(point->GetConsPointAt(4), nullptr);
    EXPECT_EQ(point->GetConsPointAt(-1), nullptr);
    EXPECT_EQ(Point("")->GetConsPointAt(0), nullptr);
}

TEST(DelPointTest, SetDeptsReplacesTheDepartments)
{
    auto point = Point("", Dept("D1"), Dept("D2"));
    // The list owns its departments through unique pointers, so it has to be moved into the point
    // and cannot be copied.
    ObjectList<CDelDept> depts;
    depts.push_back(Dept("D9", Cons("X", "")));
    point->SetDepts(std::move(depts));
    ASSERT_EQ(point->GetDepts().size(), 1u);
    EXPECT_EQ(point->GetDepts()[0]->GetCode(), "D9");
    point->DeleteDepts();
    EXPECT_TRUE(point->GetDepts().empty());
}
