// The owning record lists: every removed record is freed exactly once, at
// the right moment, through its own destructor.
#include "foundation/ObjectList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Counts how often each record was destroyed.
std::map<int, int> g_destroyed;

// Counts its destructions by id, so a record freed twice shows as 2 and a leaked one is absent
// from the map.
class Record {
public:
    explicit Record(int id) : id_(id) {}
    virtual ~Record() { ++g_destroyed[id_]; }
    int Id() const { return id_; }
    virtual std::string Text() const { return std::to_string(id_); }

private:
    int id_;
};

// Destroyed through the base: its own destructor must run too.
class TaggedRecord : public Record {
public:
    TaggedRecord(int id, std::string tag) : Record(id), tag_(std::move(tag)) {}
    // The derived destructor counts under the negative id and the base destructor under the
    // positive one. Freeing record 7 properly thus leaves {7, 1} and {-7, 1}.
    ~TaggedRecord() override { ++g_destroyed[-Id()]; }
    std::string Text() const override { return tag_; }

private:
    std::string tag_;
};

class ObjectListTest : public ::testing::Test {
protected:
    // The counts are global, so without this a test would see the records of the tests before it.
    void SetUp() override { g_destroyed.clear(); }

    // Records 1..count.
    static ObjectList<Record> Numbered(int count)
    {
        // Returning the list moves the owning pointers, so building it destroys no record and the
        // counts start empty.
        ObjectList<Record> list;
        for (int id = 1; id <= count; ++id)
            list.push_back(std::make_unique<Record>(id));
        return list;
    }

    static std::string Ids(const ObjectList<Record>& list)
    {
        // The callback gets the record itself, not the pointer. The comma after each id keeps 1,2
        // apart from 12.
        return JoinListItemTexts(list, [](const Record& r) { return std::to_string(r.Id()) + ","; });
    }
};

TEST_F(ObjectListTest, DeleteAtFreesOnlyThatRecordOnce)
{
    auto list = Numbered(4);
    // Index 1 is the record with id 2, as ids start at 1.
    ASSERT_TRUE(DeleteListItemAt(list, 1));
    EXPECT_EQ(Ids(list), "1,3,4,");
    EXPECT_EQ(g_destroyed, (std::map<int, int>{{2, 1}}));
    // Freeing the rest must leave the count of record 2 at 1; a 2 would mean that the list still
    // held the deleted record.
    list.clear();
    EXPECT_EQ(g_destroyed, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST_F(ObjectListTest, DeleteAtOutsideTheListChangesNothing)
{
    auto list = Numbered(2);
    EXPECT_FALSE(DeleteListItemAt(list, 2));
    // This is the largest size_t. A bounds test written as index + 1 <= size would wrap to 0 and
    // let it through.
    EXPECT_FALSE(DeleteListItemAt(list, static_cast<std::size_t>(-1)));
    EXPECT_EQ(Ids(list), "1,2,");
    EXPECT_TRUE(g_destroyed.empty());

    ObjectList<Record> empty;
    EXPECT_FALSE(DeleteListItemAt(empty, 0));
}

TEST_F(ObjectListTest, DeleteAtAnEmptyEntryOnlyRemovesIt)
{
    auto list = Numbered(2);
    // A null entry is a legal position: deleting it returns true and shrinks the list from 3 to 2,
    // with no destructor run.
    list.insert(list.begin() + 1, nullptr);
    ASSERT_TRUE(DeleteListItemAt(list, 1));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(g_destroyed.empty());
}

TEST_F(ObjectListTest, DeleteAtRunsTheDerivedDestructor)
{
    ObjectList<Record> list;
    list.push_back(std::make_unique<TaggedRecord>(7, "seven"));
    ASSERT_TRUE(DeleteListItemAt(list, 0));
    EXPECT_EQ(g_destroyed, (std::map<int, int>{{7, 1}, {-7, 1}}));
}

TEST_F(ObjectListTest, DeleteAllFreesEveryRecordOnceAndLeavesTheListEmpty)
{
    auto list = Numbered(3);
    list.push_back(nullptr);
    list.push_back(std::make_unique<TaggedRecord>(9, "nine"));
    DeleteAllListItems(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(g_destroyed, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {9, 1}, {-9, 1}}));

    // Clearing an already empty list is allowed and frees nothing more; the five keys are 1, 2, 3,
    // 9 and -9.
    DeleteAllListItems(list);
    EXPECT_EQ(g_destroyed.size(), 5u);
}

TEST_F(ObjectListTest, DeleteAllFreesFromTheHead)
{
    std::string order;
    // Writes its letter when destroyed, so the string records the order of freeing. The string is
    // declared before the list and therefore outlives the records that write to it.
    struct Noting {
        std::string* order;
        char name;
        ~Noting() { *order += name; }
    };
    ObjectList<Noting> list;
    for (char name : std::string("abc"))
        list.push_back(std::unique_ptr<Noting>(new Noting{&order, name}));
    DeleteAllListItems(list);
    EXPECT_EQ(order, "abc");
}

TEST_F(ObjectListTest, InsertBeforeAPositionOrAppend)
{
    auto list = Numbered(3);
    // The result is the index the new record got. 10 goes before index 1, 11 is appended at index
    // 4, and 12 at the head shifts the others up by one.
    EXPECT_EQ(InsertListItem(1, list, std::make_unique<Record>(10)), 1u);
    EXPECT_EQ(InsertListItem(std::nullopt, list, std::make_unique<Record>(11)), 4u);
    EXPECT_EQ(InsertListItem(0, list, std::make_unique<Record>(12)), 0u);
    EXPECT_EQ(Ids(list), "12,1,10,2,3,11,");
    EXPECT_TRUE(g_destroyed.empty());
}

TEST_F(ObjectListTest, InsertPastTheEndAppendsAndKeepsTheRecord)
{
    auto list = Numbered(1);
    // Position 5 in a list of one is brought down to the end, so the record lands at index 1
    // instead of being dropped and freed.
    EXPECT_EQ(InsertListItem(5, list, std::make_unique<Record>(2)), 1u);
    EXPECT_EQ(Ids(list), "1,2,");
    EXPECT_TRUE(g_destroyed.empty());
}

TEST_F(ObjectListTest, JoinUsesTheRecordsOwnText)
{
    ObjectList<Record> list;
    list.push_back(std::make_unique<Record>(1));
    list.push_back(nullptr);
    list.push_back(std::make_unique<TaggedRecord>(2, "<b/>"));
    // The null entry adds nothing, and the call through the member pointer is still virtual, so
    // the tagged record gives "<b/>" and not "2".
    EXPECT_EQ(JoinListItemTexts(list, &Record::Text), "1<b/>");

    ObjectList<Record> empty;
    EXPECT_EQ(JoinListItemTexts(empty, &Record::Text), "");
}

}  // namespace
