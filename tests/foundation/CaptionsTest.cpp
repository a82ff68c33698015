// Captions of work types, billing methods and stop types through a small
// translation table.
#include "foundation/Captions.h"
#include "foundation/LanguageMgr.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test framework builds a fresh fixture per test, so every test starts with a table_ that has
// loaded nothing and fills it from its own lines.
class CaptionsTest : public DeviceRootFixture {
protected:
    // Loads the table from translation lines, in the file's code page.
    void LoadTable(const std::string& lines)
    {
        // PutFile takes a path relative to the host folder, SetFilePath the device form with a
        // leading backslash. Both name the same file, which must exist before Load runs.
        PutFile("KELTM_Test.txt", lines);
        table_.SetFilePath("\\KELTM_Test.txt");
        // A failed ASSERT leaves only this helper, not the test that called it, so the
        // expectations after it still run.
        ASSERT_EQ(table_.Load(), 1);
    }

    CLanguageMgr table_;
};

TEST_F(CaptionsTest, WorkTypesAreTranslatedAndLowerCased)
{
    // "Träger HINZUFÜGEN" in Windows-1252.
    LoadTable("lblAddWearer=Tr\xE4ger HINZUF\xDCGEN\nlblQuitWearer=Quit Wearer\nlblAddProduct=Add Product\n"
              "lblQuitProduct=Quit Product\nlblExchangeProduct=Exchange Product\nlblAdjustQty=Adjust QTY\n");
    // The table's single bytes come back as UTF-8: E4 becomes C3 A4. The capital DC is also
    // lower-cased, to C3 BC, so lower-casing reaches beyond ASCII.
    EXPECT_EQ(GetWorkTypeCaption(1, table_), "tr\xC3\xA4ger hinzuf\xC3\xBCgen");
    EXPECT_EQ(GetWorkTypeCaption(2, table_), "quit wearer");
    EXPECT_EQ(GetWorkTypeCaption(3, table_), "add product");
    EXPECT_EQ(GetWorkTypeCaption(4, table_), "quit product");
    EXPECT_EQ(GetWorkTypeCaption(5, table_), "exchange product");
    EXPECT_EQ(GetWorkTypeCaption(6, table_), "adjust qty");
    // Code 7 has no entry of its own and shares the caption of code 6.
    EXPECT_EQ(GetWorkTypeCaption(7, table_), GetWorkTypeCaption(6, table_));
}

TEST_F(CaptionsTest, WorkTypeWithoutKeyIsEmptyAndAMissingEntryShowsTheKey)
{
    LoadTable("lblQuitWearer=Quit Wearer\n");
    for (int code : {0, 8, -1, 1000000})
        EXPECT_EQ(GetWorkTypeCaption(code, table_), "") << code;
    // The key lblAddWearer stands in for the missing entry and is lower-cased like a translation.
    EXPECT_EQ(GetWorkTypeCaption(1, table_), "lbladdwearer");
}

TEST_F(CaptionsTest, BillMethods)
{
    LoadTable("lblBillMethod1=Per item\nlblBillMethod2=Per week\nlblBillMethod3=Per wearer\n");
    EXPECT_EQ(GetBillMethodCaption(1, table_), "Per item");
    EXPECT_EQ(GetBillMethodCaption(3, table_), "Per wearer");
    // Unlike work types, billing methods keep their case, both in translations and in a key shown
    // for want of an entry.
    EXPECT_EQ(GetBillMethodCaption(4, table_), "lblBillMethod4");
    for (int code : {0, 5, -4})
        EXPECT_EQ(GetBillMethodCaption(code, table_), "") << code;
}

TEST_F(CaptionsTest, StopTypes)
{
    // The table holds an entry for NO STOP TYPE on purpose, so that a lookup of that text would
    // show up as "Kein Typ".
    LoadTable("lblStopType_1=Delivery\nlblStopType_2=Pick-up\nlblStopType_3=Both\nlblStopType_4=Service\n"
              "NO STOP TYPE=Kein Typ\n");
    EXPECT_EQ(GetStopTypeText(1, table_), "Delivery");
    EXPECT_EQ(GetStopTypeText(4, table_), "Service");
    // Never translated, whatever the table holds.
    for (int code : {0, 5, 7, -1})
        EXPECT_EQ(GetStopTypeText(code, table_), "NO STOP TYPE") << code;
}

TEST_F(CaptionsTest, AnEmptyTableGivesEmptyCaptions)
{
    // A table that was never loaded gives an empty caption, where a loaded one lacking the entry
    // gives the key. The fixed stop type text does not depend on the table.
    const CLanguageMgr empty;
    EXPECT_EQ(GetWorkTypeCaption(1, empty), "");
    EXPECT_EQ(GetBillMethodCaption(1, empty), "");
    EXPECT_EQ(GetStopTypeText(1, empty), "");
    EXPECT_EQ(GetStopTypeText(0, empty), "NO STOP TYPE");
}

}  // namespace
