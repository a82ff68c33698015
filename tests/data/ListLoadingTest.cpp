/*
 * Checks how the keyed lists find, read, skip and re-read their XML files, and what their records
 * hold afterwards. The first test and the sequence test are tables run through ListAdapter, so the
 * same steps apply to many list classes; the other tests use adapters or the classes directly. In
 * the tables a file is put in place or removed, a Load follows, and its result is checked together
 * with the record count, because a result of 0 can mean either "nothing found" or "skipped with
 * the old records kept".
 */
#include "DataFolderFixture.h"
#include "ListAdapters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ListLoadingTest : public DataFolderFixture {};

// File names are written out literally, so a changed prefix, separator or rounding shows up here.
// Each case loads once without the file and once with it, which proves that the records came from
// exactly that name.
TEST_F(ListLoadingTest, EachListReadsTheFileNamedByItsKey)
{
    struct Case {
        ListKind kind;
        double customer;
        std::string key;
        std::string file;
    };
    // An empty key is not handled alike by all lists: AdjReasons, Departments and EmblemTemplates
    // keep the underscore before it ("Department_1234_.xml"), while Functions, Lockers and others
    // drop it ("Function_1234.xml"). A fractional customer is rounded, not cut off: 1234.6 gives
    // "CleanCounts_1235.xml".
    const Case cases[] = {
        {ListKind::AdjReasons, 0, "1234", "AdjReason_1234.xml"},
        {ListKind::AdjReasons, 0, "", "AdjReason_.xml"},
        {ListKind::CleanCounts, 1234, "", "CleanCounts_1234.xml"},
        {ListKind::CleanCounts, 1234.6, "", "CleanCounts_1235.xml"},
        {ListKind::ContactCategories, 0, "R17", "ContactCategory_R17.xml"},
        {ListKind::ContactCategories, 0, "", "ContactCategory.xml"},
        {ListKind::Departments, 1234, "R17", "Department_1234_R17.xml"},
        {ListKind::Departments, 1234, "", "Department_1234_.xml"},
        {ListKind::EmblemTemplates, 1234, "R17", "EmblemTemplate_1234_R17.xml"},
        {ListKind::EmblemTemplates, 1234, "", "EmblemTemplate_1234_.xml"},
        {ListKind::Functions, 1234, "R17", "Function_1234_R17.xml"},
        {ListKind::Functions, 1234, "", "Function_1234.xml"},
        {ListKind::Lockers, 1234, "R17", "Locker_1234_R17.xml"},
        {ListKind::Lockers, 1234, "", "Locker_1234.xml"},
        {ListKind::FinishingMethods, 0, "R17", "FinishingMethods_R17.xml"},
        {ListKind::FinishingMethods, 0, "", "FinishingMethods.xml"},
        {ListKind::Flags, 0, "R17", "Flags_R17.xml"},
        {ListKind::Flags, 0, "", "Flags.xml"},
        {ListKind::Frequencies, 0, "", "Frequency.xml"},
        {ListKind::FlatGoods, 0, "", "Flatgoodproducts.xml"},
        {ListKind::Products, 0, "R17", "Products_R17.xml"},
        {ListKind::Products, 0, "", "Products.xml"},
        {ListKind::CustomerProducts, 1001, "R17", "CustomerProduct_1001_R17.xml"},
        {ListKind::CustomerProducts, 1001, "", "CustomerProduct_1001.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + c.file);
        ListAdapter list = MakeList(c.kind);
        list.setFolder("");
        EXPECT_EQ(list.load(c.customer, c.key), 0) << "no file yet";
        Put(c.file, kOneRecord);
        // Departments and Functions remember a customer and key even when no file was found, so
        // without this reset their second Load would be skipped and return 0.
        list.resetLoadedKey();
        EXPECT_EQ(list.load(c.customer, c.key), 1);
        EXPECT_EQ(list.count(), 1);
        // Leaves no file behind that a later case could pick up under a wrong name.
        std::filesystem::remove(Host("KELXmlV2/" + c.file));
    }
}

TEST_F(ListLoadingTest, TheFolderIsTheStorageNameWithALeadingBackslash)
{
    // The file lies below the storage folder, so the Load further down succeeds only if the folder
    // set on the list really goes into the path.
    PutFile("Storage Card/KELXmlV2/Products_7.xml", kOneRecord);
    CProductMgr products;
    products.SetFolder("Storage Card");
    EXPECT_EQ(products.GetFolder(), "\\Storage Card");
    EXPECT_EQ(products.Load("7"), 1);
    EXPECT_EQ(products.GetCount(), 1);

    // An empty storage name stays empty; a backslash is added only in front of a real name.
    products.SetFolder("");
    EXPECT_EQ(products.GetFolder(), "");
}

namespace {

enum class Step { Load, PutFile, RemoveFile, Reset };

// One step of a sequence. The defaults stand for customer 1 and key "K", so a bare {Step::PutFile}
// writes the file that {Step::Load, 1, "K", ...} looks for. The two expected values are ignored
// for steps other than Load.
struct Action {
    Step step;
    double customer = 1;
    std::string key = "K";
    int result = 0;  // of a Load
    int count = 0;   // records after a Load
};

// The actions are run from the start for each kind in the list, with a new adapter and an emptied
// folder, so a kind belongs here only if its skip rule fits all the expected values.
struct Sequence {
    const char* what;
    std::vector<ListKind> kinds;
    std::vector<Action> actions;
};

// Builds the name from the list class's own kFile, so the sequences follow a renamed file without
// being edited. Customer and key are handed over for every kind, including those whose Load takes
// only one of them or neither.
std::string FileOf(ListKind kind, double customer, const std::string& key)
{
    switch (kind) {
    case ListKind::AdjReasons: return ListFileName(CAdjReasonMgr::kFile, customer, key);
    case ListKind::CleanCounts: return ListFileName(CCleanCountMgr::kFile, customer, key);
    case ListKind::ContactCategories: return ListFileName(CContactCategoryMgr::kFile, customer, key);
    case ListKind::Departments: return ListFileName(CDepartmentMgr::kFile, customer, key);
    case ListKind::EmblemTemplates: return ListFileName(CEmblemTmpMgr::kFile, customer, key);
    case ListKind::Functions: return ListFileName(CFunctionMgr::kFile, customer, key);
    case ListKind::Lockers: return ListFileName(CLockerMgr::kFile, customer, key);
    case ListKind::FinishingMethods: return ListFileName(CFinishingMethodMgr::kFile, customer, key);
    case ListKind::Flags: return ListFileName(CFlagMgr::kFile, customer, key);
    case ListKind::Frequencies: return ListFileName(CFrequencyMgr::kFile, customer, key);
    case ListKind::FlatGoods: return ListFileName(CFlatProdGroupMgr::kFile, customer, key);
    case ListKind::Products: return ListFileName(CProductMgr::kFile, customer, key);
    case ListKind::CustomerProducts: return ListFileName(CProdPerCustMgr::kFile, customer, key);
    }
    return {};
}

// A repeated Load is skipped only while records are held; after an empty result the same key is
// tried again. EmblemTemplates, Lockers and CustomerProducts compare the customer as well as the
// key.
const std::vector<ListKind> kSkipWhileNotEmpty = {
    ListKind::AdjReasons,      ListKind::ContactCategories, ListKind::EmblemTemplates, ListKind::Lockers,
    ListKind::FinishingMethods, ListKind::Flags,            ListKind::Products,        ListKind::CustomerProducts};
// Here the remembered customer and key alone decide, so a file that turns up after an empty Load
// stays unread until another pair is loaded or the key is reset.
const std::vector<ListKind> kSkipEvenEmpty = {ListKind::Departments, ListKind::Functions};
// These have no skip: each Load goes back to the file and the old records do not pile up.
const std::vector<ListKind> kReadAlways = {ListKind::CleanCounts, ListKind::Frequencies, ListKind::FlatGoods};

// The kinds that can skip a Load, and for which resetting the key therefore makes a visible
// difference.
std::vector<ListKind> Keyed()
{
    std::vector<ListKind> all = kSkipWhileNotEmpty;
    all.insert(all.end(), kSkipEvenEmpty.begin(), kSkipEvenEmpty.end());
    return all;
}

}  // namespace

TEST_F(ListLoadingTest, LoadSequencesSkipOrReadAsEachListsRuleSays)
{
    // The numbers after the key are the Load's result and the record count. In the first sequence
    // K gives 1, 1; K again gives 0, 1 because it was skipped; L has no file and gives 0, 0, which
    // also empties the list; K then reads again. In the third, loading customer 2 replaces the
    // remembered pair, and only then is customer 1's file noticed. In the fourth, removing 1001's
    // file before its second Load shows that the list went back to the disk instead of keeping a
    // record.
    const Sequence sequences[] = {
        {"the same key read twice reads once; another key reads",
         kSkipWhileNotEmpty,
         {{Step::PutFile},
          {Step::Load, 1, "K", 1, 1},
          {Step::Load, 1, "K", 0, 1},
          {Step::Load, 1, "L", 0, 0},
          {Step::Load, 1, "K", 1, 1}}},
        {"a missing file is looked for again by the next Load of the same key",
         kSkipWhileNotEmpty,
         {{Step::Load, 1, "K", 0, 0}, {Step::PutFile}, {Step::Load, 1, "K", 1, 1}}},
        {"the same customer and key are not read again, even when nothing was found",
         kSkipEvenEmpty,
         {{Step::Load, 1, "K", 0, 0},
          {Step::PutFile},
          {Step::Load, 1, "K", 0, 0},
          {Step::Load, 2, "K", 0, 0},
          {Step::Load, 1, "K", 1, 1},
          {Step::Load, 1, "K", 0, 1}}},
        {"another customer with the same key reads that customer's file",
         {ListKind::Departments, ListKind::Functions, ListKind::EmblemTemplates, ListKind::Lockers,
          ListKind::CustomerProducts},
         {{Step::PutFile, 1001},
          {Step::PutFile, 1002},
          {Step::Load, 1001, "K", 1, 1},
          {Step::Load, 1002, "K", 1, 1},
          {Step::RemoveFile, 1001},
          {Step::Load, 1001, "K", 0, 0}}},
        {"a reset key reads the file again",
         Keyed(),
         {{Step::PutFile}, {Step::Load, 1, "K", 1, 1}, {Step::Reset}, {Step::Load, 1, "K", 1, 1}}},
        {"lists without a skip read at every Load and keep one copy of each record",
         kReadAlways,
         {{Step::PutFile},
          {Step::Load, 1, "K", 1, 1},
          {Step::Load, 1, "K", 1, 1},
          {Step::RemoveFile},
          {Step::Load, 1, "K", 0, 0}}},
    };
    for (const Sequence& sequence : sequences) {
        for (ListKind kind : sequence.kinds) {
            SCOPED_TRACE(std::string(sequence.what) + " - " + KindName(kind));
            // Files left by the previous kind or sequence would turn an expected 0 into a 1, so
            // the folder is emptied before each run. create_directories also brings back KELXmlV2
            // itself, as the parent of Log.
            std::filesystem::remove_all(Host("KELXmlV2"));
            std::filesystem::create_directories(Host("KELXmlV2/Log"));
            // A new list per run starts with no records and no remembered key, which the first
            // Load of each sequence relies on.
            ListAdapter list = MakeList(kind);
            list.setFolder("");
            int step = 0;
            for (const Action& action : sequence.actions) {
                // Steps are numbered from 0, so "step 2" in a failure message is the third action
                // of the sequence.
                SCOPED_TRACE("step " + std::to_string(step++));
                const std::string file = FileOf(kind, action.customer, action.key);
                switch (action.step) {
                case Step::PutFile: Put(file, kOneRecord); break;
                case Step::RemoveFile: std::filesystem::remove(Host("KELXmlV2/" + file)); break;
                case Step::Reset: list.resetLoadedKey(); break;
                case Step::Load:
                    // The load must come before the count, which describes the list as this Load
                    // left it.
                    EXPECT_EQ(list.load(action.customer, action.key), action.result);
                    EXPECT_EQ(list.count(), action.count);
                    break;
                }
            }
        }
    }
}

// Callers may hold record pointers across a repeated Load of the same key, so a skip must leave
// the very same objects in place. The addresses are only compared, not followed.
TEST_F(ListLoadingTest, ASkippedLoadKeepsTheRecordsAndPointersIntoThem)
{
    for (ListKind kind : kSkipWhileNotEmpty) {
        SCOPED_TRACE(KindName(kind));
        ListAdapter list = MakeList(kind);
        list.setFolder("");
        Put(FileOf(kind, 1, "K"), kOneRecord);
        ASSERT_EQ(list.load(1, "K"), 1);
        const void* before = list.first();
        // The file now has two records: had the second Load read it, the result would be 1 and the
        // count 2 instead of 0 and 1.
        Put(FileOf(kind, 1, "K"), "<R><E L=\"1\"/><E L=\"2\"/></R>");
        EXPECT_EQ(list.load(1, "K"), 0);
        EXPECT_EQ(list.first(), before);
        EXPECT_EQ(list.count(), 1);
    }
}

TEST_F(ListLoadingTest, AChildThatIsNotAnElementGivesAnEmptyRecord)
{
    Put("AdjReason_1.xml", "<AdjReasons><A RC=\"X\" UR=\"Y\"/><!-- note --><A/></AdjReasons>");
    CAdjReasonMgr reasons;
    ASSERT_EQ(reasons.Load("1"), 1);
    // The comment takes a place of its own: index 0 is the filled element, 1 the comment and 2 the
    // element without attributes.
    ASSERT_EQ(reasons.GetCount(), 3);
    // Missing attributes read as empty text or as '\0' for the one-character fields, the same for
    // both kinds of empty record.
    for (int i : {1, 2}) {
        const CAdjReason* empty = reasons.GetAt(i);
        EXPECT_EQ(empty->GetReasonCode(), "");
        EXPECT_EQ(empty->GetReasonDescription(), "");
        EXPECT_EQ(empty->GetUndeliverableReason(), '\0');
        EXPECT_EQ(empty->GetUndeliverableOption(), '\0');
        EXPECT_EQ(empty->GetBillingAdjReason(), '\0');
    }

    // A locker without a locker number is never kept, comment or not.
    Put("Locker_5.xml", "<L><K I=\"1\" B=\"A\" L=\"7\"/><!-- c --><K I=\"2\" B=\"A\"/><K I=\"3\" L=\"\"/>"
                        "<K I=\"4\" L=\"  \"/></L>");
    CLockerMgr lockers;
    // Of the five children only the first is kept: the comment and locker 2 have no number, locker
    // 3 has an empty one and locker 4 only blanks.
    ASSERT_EQ(lockers.Load(5, ""), 1);
    ASSERT_EQ(lockers.GetCount(), 1);
    EXPECT_EQ(lockers.GetAt(0)->GetId(), 1);
}

TEST_F(ListLoadingTest, FieldsAreReadFromTheirAttributes)
{
    // The description is unescaped twice: the XML parser turns "&amp;amp;" into "&amp;", and the
    // list turns that into "&".
    Put("AdjReason_9.xml", "<R><A RC=\"C1\" RD=\"Closed &amp;amp; locked\" UR=\"Y\" IAR=\"N\" LCR=\"Y\" BAR=\"N\" "
                           "OR=\"Y\" UO=\"4\"/></R>");
    CAdjReasonMgr reasons;
    ASSERT_EQ(reasons.Load("9"), 1);
    const CAdjReason* reason = reasons.GetAt(0);
    EXPECT_EQ(reason->GetReasonCode(), "C1");
    EXPECT_EQ(reason->GetReasonDescription(), "Closed & locked");
    EXPECT_EQ(reason->GetUndeliverableReason(), 'Y');
    EXPECT_EQ(reason->GetInventoryAdjReason(), 'N');
    EXPECT_EQ(reason->GetLossChargeReason(), 'Y');
    EXPECT_EQ(reason->GetBillingAdjReason(), 'N');
    EXPECT_EQ(reason->GetOrderingReason(), 'Y');
    EXPECT_EQ(reason->GetUndeliverableOption(), '4');

    // The flag description is kept as parsed; the other descriptions are
    // unescaped once more (and lose leading blanks).
    Put("Flags_9.xml", "<R><F ID=\"3\" Des=\"  Torn &amp;amp; dirty\"/></R>");
    Put("FinishingMethods_9.xml", "<R><F I=\"2\" D=\"  Fold &amp;amp; hang\"/></R>");
    // For frequencies the code gets the second unescaping too, not just the description:
    // "W&amp;amp;1" becomes "W&amp;1" and then "W&1".
    Put("Frequency.xml", "<R><F code=\"W&amp;amp;1\" desc=\"Weekly &amp;lt;1&amp;gt;\"/></R>");
    CFlagMgr flags;
    CFinishingMethodMgr methods;
    CFrequencyMgr frequencies;
    ASSERT_EQ(flags.Load("9"), 1);
    ASSERT_EQ(methods.Load("9"), 1);
    ASSERT_EQ(frequencies.Load(), 1);
    EXPECT_EQ(flags.GetAt(0)->GetDescription(), "  Torn &amp; dirty");
    EXPECT_EQ(flags.GetAt(0)->GetId(), 3);
    EXPECT_EQ(methods.GetAt(0)->GetDescription(), "Fold & hang");
    EXPECT_EQ(frequencies.GetAt(0)->GetCode(), "W&1");
    EXPECT_EQ(frequencies.GetAt(0)->GetDescription(), "Weekly <1>");

    Put("Department_4_K.xml", "<R><D A=\"Y\" D=\"Sales\" ID=\"12.0\"/></R>");
    Put("EmblemTemplate_4_K.xml", "<R><E A=\"N\" Des=\"Logo\" ID=\"5\"/></R>");
    Put("Function_4_K.xml", "<R><F D=\"Chef\" I=\"8\"/></R>");
    CDepartmentMgr departments;
    CEmblemTmpMgr emblems;
    CFunctionMgr functions;
    ASSERT_EQ(departments.Load(4, "K"), 1);
    ASSERT_EQ(emblems.Load(4, "K"), 1);
    ASSERT_EQ(functions.Load(4, "K"), 1);
    EXPECT_EQ(departments.GetAt(0)->GetActive(), 'Y');
    // Ids are compared as numbers, so the attribute text "12.0" is found by 12.
    EXPECT_EQ(departments.FindById(12), departments.GetAt(0));
    EXPECT_EQ(emblems.GetAt(0)->GetActive(), 'N');
    EXPECT_EQ(emblems.FindByDescription("Logo")->GetId(), 5);
    EXPECT_EQ(functions.FindByDescription("Chef")->GetId(), 8);
}
