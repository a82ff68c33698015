/*
 * Loads, edits and saves the safety checks of a route through CSafetyCheckMgr and compares the
 * outcome with exact file bytes. Items come from the route's file in the data folder, or from the
 * Export folder if it is only there, and Save writes them to both places. The manager remembers
 * the last route asked for, so a repeated Load keeps the marks in memory and returns false. False
 * can also mean no file, broken XML or a refused id, so the tests look at the list as well.
 */
#include "route/RouteFolderFixture.h"
#include "route/SafetyCheckMgr.h"

#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Adds no declaration, line breaks or escaping, because the result is compared byte for byte with
// what Save writes.
std::string SafetyXml(const std::string& routeId, const std::string& items)
{
    return "<SafetyChecks RouteID=\"" + routeId + "\">" + items + "</SafetyChecks>";
}

// The two spaces after SafCk and the one before the closing slash belong to the saved format;
// tidying them would break the comparisons with Save and ToXml.
std::string Item(const std::string& code, const std::string& des, const std::string& ok, const std::string& nm)
{
    return "<SafCk  Code=\"" + code + "\" Des=\"" + des + "\" Ok=\"" + ok + "\" NM=\"" + nm + "\" />";
}

class SafetyCheckMgrTest : public RouteFolderFixture {
protected:
    void SetUp() override
    {
        RouteFolderFixture::SetUp();
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        checks.SetRoot("");
    }

    CSafetyCheckMgr checks;
};

TEST_F(SafetyCheckMgrTest, GoldenFileLoadsAndSavesByteForByte)
{
    PutGolden("Safety_1234.xml");
    ASSERT_TRUE(checks.Load("1234"));
    ASSERT_EQ(checks.GetCount(), 3);
    EXPECT_EQ(checks.GetAt(0)->GetCode(), "BRK");
    EXPECT_EQ(checks.GetAt(0)->GetDes(), "Brakes & tyres");
    EXPECT_EQ(checks.GetAt(0)->GetOk(), 'Y');
    EXPECT_EQ(checks.GetAt(0)->GetNM(), 'N');
    EXPECT_EQ(checks.GetAt(1)->GetNM(), 'Y');
    // Items 0 and 1 each carry a Y, so item 2 is the one still open. Later tests change that item
    // to make an edit that shows in the file.
    EXPECT_FALSE(checks.AllChecked());
    EXPECT_EQ(checks.GetLoadedRouteId(), "1234");

    // With the source file gone, the bytes compared below can only come from Save.
    std::filesystem::remove(Host("KELXmlV2/Safety_1234.xml"));
    ASSERT_TRUE(checks.Save("1234"));
    EXPECT_EQ(Bytes("Safety_1234.xml"), Golden("Safety_1234.xml"));
    EXPECT_EQ(Bytes("Export/Safety_1234.xml"), Golden("Safety_1234.xml"));
}

TEST_F(SafetyCheckMgrTest, FileOnlyInExportFolderLoadsFromThere)
{
    Put("Export/Safety_77.xml", SafetyXml("77", Item("A", "Horn", "Y", "N")));
    ASSERT_TRUE(checks.Load("77"));
    ASSERT_EQ(checks.GetCount(), 1);
    EXPECT_EQ(checks.GetAt(0)->GetDes(), "Horn");
}

TEST_F(SafetyCheckMgrTest, NoFileGivesAnEmptyListThatCountsAsChecked)
{
    EXPECT_FALSE(checks.Load("55"));
    EXPECT_TRUE(checks.IsEmpty());
    // No item is open in an empty list, so the answer is true; code that needs a list to exist has
    // to ask IsEmpty too.
    EXPECT_TRUE(checks.AllChecked());
    EXPECT_EQ(checks.GetLoadedRouteId(), "55");
}

TEST_F(SafetyCheckMgrTest, SameRouteAgainKeepsTheMarksTickedInMemory)
{
    PutGolden("Safety_1234.xml");
    ASSERT_TRUE(checks.Load("1234"));
    checks.GetAt(2)->SetOk('Y');
    // The file now holds a single other item, so a Load that read it again would show a count of 1
    // and lose the tick.
    Put("Safety_1234.xml", SafetyXml("1234", Item("X", "Other", "N", "N")));
    EXPECT_FALSE(checks.Load("1234"));
    ASSERT_EQ(checks.GetCount(), 3);
    EXPECT_EQ(checks.GetAt(2)->GetOk(), 'Y');

    // Another route replaces the list; coming back reads the file again.
    EXPECT_FALSE(checks.Load("9"));
    // Route 9 has no file, yet asking for it replaced the remembered id. Route 1234 therefore
    // counts as new and is read from disk, which gives code X.
    EXPECT_TRUE(checks.Load("1234"));
    EXPECT_EQ(checks.GetAt(0)->GetCode(), "X");
}

TEST_F(SafetyCheckMgrTest, EmptyRouteIdAlwaysReads)
{
    Put("Safety_.xml", SafetyXml("", Item("A", "Horn", "N", "N")));
    EXPECT_TRUE(checks.Load(""));
    checks.GetAt(0)->SetOk('Y');
    // An empty id is never taken as the same route: the file is read again and its N replaces the
    // Y set in memory.
    EXPECT_TRUE(checks.Load(""));
    EXPECT_EQ(checks.GetAt(0)->GetOk(), 'N');
}

TEST_F(SafetyCheckMgrTest, OnlyNeitherMarkCountsAsOpen)
{
    struct Case {
        char ok;
        char nm;
        bool checked;
    };
    // An item is open only when both marks are exactly 'N'. Another letter, or the 0 of an unset
    // mark, therefore counts as checked.
    const std::vector<Case> cases{
        {'Y', 'N', true}, {'N', 'Y', true}, {'Y', 'Y', true}, {'X', 'N', true}, {0, 0, true}, {'N', 'N', false},
    };
    for (const Case& c : cases) {
        CSafetyCheckMgr list;
        auto check = std::make_unique<CSafetyCheck>();
        check->SetOk(c.ok);
        check->SetNM(c.nm);
        list.Add(std::move(check));
        // The marks are printed as numbers because a 0 mark would not be visible as a character.
        EXPECT_EQ(list.AllChecked(), c.checked) << int(c.ok) << "/" << int(c.nm);
    }
}

TEST_F(SafetyCheckMgrTest, SpecialCharactersAreEscapedAndReadBackUnchanged)
{
    auto check = std::make_unique<CSafetyCheck>();
    check->SetCode("C<1>");
    check->SetDes("Oil & \"water\" 'level'");
    check->SetOk('Y');
    check->SetNM('N');
    // Add takes ownership, so check must not be used after this line.
    checks.Add(std::move(check));
    ASSERT_TRUE(checks.Save("31"));
    EXPECT_EQ(Bytes("Safety_31.xml"),
              SafetyXml("31", Item("C&lt;1&gt;", "Oil &amp; &quot;water&quot; &apos;level&apos;", "Y", "N")));

    // A second manager has no items in memory, so what it returns must come from the file.
    CSafetyCheckMgr reread;
    ASSERT_TRUE(reread.Load("31"));
    EXPECT_EQ(reread.GetAt(0)->GetCode(), "C<1>");
    EXPECT_EQ(reread.GetAt(0)->GetDes(), "Oil & \"water\" 'level'");
}

// The upload must carry the driver's last corrections.
TEST_F(SafetyCheckMgrTest, EverySaveReplacesTheExportCopy)
{
    PutGolden("Safety_1234.xml");
    ASSERT_TRUE(checks.Load("1234"));
    ASSERT_TRUE(checks.Save("1234"));
    checks.GetAt(2)->SetNM('Y');
    ASSERT_TRUE(checks.Save("1234"));
    const std::string second = Bytes("Safety_1234.xml");
    // Makes sure the edit reached the file; without it, two unchanged copies would also pass the
    // comparison below.
    EXPECT_NE(second, Golden("Safety_1234.xml"));
    EXPECT_EQ(Bytes("Export/Safety_1234.xml"), second);
}

TEST_F(SafetyCheckMgrTest, MissingExportFolderIsMadeForTheCopy)
{
    std::filesystem::remove_all(Host("KELXmlV2/Export"));
    PutGolden("Safety_1234.xml");
    ASSERT_TRUE(checks.Load("1234"));
    EXPECT_TRUE(checks.Save("1234"));
    EXPECT_EQ(Bytes("Export/Safety_1234.xml"), Golden("Safety_1234.xml"));
}

TEST_F(SafetyCheckMgrTest, OtherChildNodesBecomeEmptyItems)
{
    Put("Safety_8.xml", SafetyXml("8", "<!-- note -->" + Item("A", "Horn", "Y", "N")));
    ASSERT_TRUE(checks.Load("8"));
    ASSERT_EQ(checks.GetCount(), 2);
    EXPECT_EQ(checks.GetAt(0)->GetDes(), "");
    // A comment node counts as a child and becomes an item whose marks are 0, not 'N'. ToXml
    // writes such marks as empty attributes.
    EXPECT_EQ(checks.GetAt(0)->GetOk(), 0);
    EXPECT_EQ(checks.GetAt(0)->ToXml(), Item("", "", "", ""));
    EXPECT_EQ(checks.GetAt(1)->GetCode(), "A");
}

// Cut short, the file lost answers: the list is empty, the file is kept,
// and no save replaces it or its export copy.
TEST_F(SafetyCheckMgrTest, TextThatDoesNotParseReadsAsAnEmptyList)
{
    const std::string cutShort = "<SafetyChecks RouteID=\"8\"><SafCk ";
    Put("Safety_8.xml", cutShort);
    EXPECT_FALSE(checks.Load("8"));
    EXPECT_TRUE(checks.IsEmpty());
    EXPECT_NE(LogText().find("Safety_8.xml is not whole XML"), std::string::npos);
    // Cleared after Load, so the failure examined below can only have been recorded by Save.
    DeviceFile::ClearLastFailure();
    EXPECT_FALSE(checks.Save("8"));
    EXPECT_TRUE(DeviceFile::LastFailure().unreadable);
    EXPECT_EQ(DeviceFile::LastFailure().file, "\\KELXmlV2\\Safety_8.xml");
    EXPECT_EQ(Bytes("Safety_8.xml"), cutShort);
    EXPECT_FALSE(HostExists("KELXmlV2/Export/Safety_8.xml"));
}

TEST_F(SafetyCheckMgrTest, RouteIdThatCannotNameAFileIsRefused)
{
    Put("Safety_1.xml", SafetyXml("1", Item("A", "Horn", "N", "N")));
    ASSERT_TRUE(checks.Load("1"));
    EXPECT_FALSE(checks.Load("..\\..\\x"));
    // The refused id still drops the items of route 1, so they cannot be taken for those of the
    // route asked for.
    EXPECT_TRUE(checks.IsEmpty());
    EXPECT_FALSE(checks.Save("..\\x"));
    EXPECT_FALSE(HostExists("x.xml"));
    EXPECT_FALSE(HostExists("Safety_..\\x.xml"));
}

TEST_F(SafetyCheckMgrTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    PutGolden("Safety_1234.xml");
    ASSERT_TRUE(checks.Load("1234"));
    checks.GetAt(2)->SetOk('Y');
    FaultInjection::FailOperation(1);
    // EXPECT rather than ASSERT matters here: an ASSERT that failed would leave the test before
    // Reset and keep the fault armed.
    EXPECT_FALSE(checks.Save("1234"));
    FaultInjection::Reset();
    EXPECT_EQ(Bytes("Safety_1234.xml"), Golden("Safety_1234.xml"));
}

TEST_F(SafetyCheckMgrTest, RootTakesALeadingBackslash)
{
    checks.SetRoot("Storage Card");
    EXPECT_EQ(checks.GetRoot(), "\\Storage Card");
    // An empty root stays empty and does not become a lone backslash.
    checks.SetRoot("");
    EXPECT_EQ(checks.GetRoot(), "");
}

TEST_F(SafetyCheckMgrTest, FindersTakeTheFirstMatch)
{
    Put("Safety_5.xml", SafetyXml("5", Item("A", "Tyres", "N", "N") + Item("B", "Tyres", "Y", "N")));
    ASSERT_TRUE(checks.Load("5"));
    EXPECT_EQ(checks.FindByDescription("Tyres"), checks.GetAt(0));
    // The search is case sensitive.
    EXPECT_EQ(checks.FindByDescription("tyres"), nullptr);
    EXPECT_EQ(checks.FindByCode("B"), checks.GetAt(1));
    checks.DeleteAt(0);
    // Deleting item 0 moves B to the front, and the same search now finds B. Pointers to the
    // deleted item must not be used any more.
    EXPECT_EQ(checks.FindByDescription("Tyres"), checks.GetAt(0));
    EXPECT_EQ(checks.GetAt(0)->GetCode(), "B");
}

}  // namespace
