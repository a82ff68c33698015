/*
 * Runs the truck selection dialog under a dialog script and checks which entry it preselects, when
 * Ok can be used and what it writes back. A test sets up the truck list and the stored id, then
 * builds the dialog on both. The script's callback looks at the dialog and changes the selection
 * while DoModal is still running; the return code and the stored id are checked once it has
 * returned.
 */
#include "app/AppFixture.h"
#include "app/FailureCollector.h"
#include "app/dialogs/DialogScript.h"
#include "app/dialogs/SelectTruckDlg.h"
#include "data/Truck.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <initializer_list>
#include <string>

namespace {

// Stands for the safety check list, which keeps the chosen truck's id.
struct SafetyChecks {
    std::string GetTruckId() const { return truckId; }
    void SetTruckId(const std::string& id)
    {
        truckId = id;
        ++stores;
    }
    std::string truckId;
    // Counts writes, so that storing the same id again can be told from storing nothing.
    int stores = 0;
};

QComboBox* Trucks(QDialog& d)
{
    return d.findChild<QComboBox*>(QStringLiteral("c1216"));
}

QPushButton* Ok(QDialog& d)
{
    return d.findChild<QPushButton*>(QStringLiteral("c1"));
}

class SelectTruckDlgTest : public AppFixture {
protected:
    // The order given is the order the tests expect in the combo box, unsorted: B-1 added third is
    // looked for at index 2.
    void AddTrucks(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            trucks.AddTruck(std::make_unique<CTruck>(id));
    }

    CTruckMgr trucks;
    SafetyChecks checks;
};

TEST_F(SelectTruckDlgTest, ListsTheTrucksPreselectsTheStoredOneAndStoresTheChoice)
{
    AddTrucks({"T-7", "T-2", "B-1"});
    checks.truckId = "t-2";  // found by a prefix search that ignores case
    CSelectTruckDlg dialog(nullptr, trucks, checks, language);
    DialogScript script;
    script.Expect("Select truck", DialogAnswer::Ok, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select truck"));
        EXPECT_EQ(Ok(d)->text(), QStringLiteral("Okay"));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("c2"))->text(), QStringLiteral("Abort"));
        ASSERT_EQ(Trucks(d)->count(), 3);
        EXPECT_EQ(Trucks(d)->itemText(2), QStringLiteral("B-1"));
        EXPECT_EQ(Trucks(d)->currentIndex(), 1);
        EXPECT_TRUE(Ok(d)->isEnabled());
        Trucks(d)->setCurrentIndex(2);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(checks.truckId, "B-1");
    EXPECT_EQ(dialog.geometry(), QRect(25, 110, 200, 110));
}

TEST_F(SelectTruckDlgTest, TheSearchPrefersTheExactIdThenTheFirstPrefixAfterTheFirstEntry)
{
    struct Case {
        std::string stored;
        int selected;
    };
    AddTrucks({"T-1", "T-10", "X-5", "T-11"});
    // An exact id wins over a longer one: T-1 gives 0 although T-10 also starts with it. The
    // prefix T gives 1, not 0, because the prefix search begins after the first entry. A trailing
    // space or an empty id selects nothing.
    const Case cases[] = {{"t-1", 0}, {"T-10", 1}, {"T-1", 0}, {"T", 1}, {"X", 2}, {"T-1 ", -1}, {"", -1}};
    for (const Case& c : cases) {
        checks.truckId = c.stored;
        CSelectTruckDlg dialog(nullptr, trucks, checks, language);
        DialogScript script;
        script.Expect("Select truck", DialogAnswer::Cancel, [&c](QDialog& d) {
            EXPECT_EQ(Trucks(d)->currentIndex(), c.selected) << c.stored;
            EXPECT_EQ(Ok(d)->isEnabled(), c.selected >= 0) << c.stored;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The cases share this counter, so Cancel must not have written in an earlier pass either.
        EXPECT_EQ(checks.stores, 0);
    }
}

TEST_F(SelectTruckDlgTest, NoStoredMatchLeavesOkDisabledUntilTheDriverPicks)
{
    AddTrucks({"T-1", "T-2"});
    checks.truckId = "Z";
    CSelectTruckDlg dialog(nullptr, trucks, checks, language);
    DialogScript script;
    script.Expect("Select truck", DialogAnswer::Ok, [](QDialog& d) {
        EXPECT_FALSE(Ok(d)->isEnabled());
        Trucks(d)->setCurrentIndex(0);
        EXPECT_TRUE(Ok(d)->isEnabled());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(checks.truckId, "T-1");
}

TEST_F(SelectTruckDlgTest, ASingleTruckCannotBeConfirmed)
{
    AddTrucks({"T-1"});
    checks.truckId = "T-1";
    CSelectTruckDlg dialog(nullptr, trucks, checks, language);
    FailureCollector failures;
    DialogScript script;
    script.Expect("Select truck", DialogAnswer::Ok, [](QDialog& d) {
        EXPECT_EQ(Trucks(d)->currentIndex(), 0);
        EXPECT_FALSE(Ok(d)->isEnabled());
        // QComboBox reports a change only when the index differs, so the selection is cleared
        // before entry 0 is picked again.
        Trucks(d)->setCurrentIndex(-1);
        Trucks(d)->setCurrentIndex(0);
        EXPECT_TRUE(Ok(d)->isEnabled());
    });
    // The script answers Ok, but the dialog is expected to stay open. The script records that as
    // its one failure, and DoModal ends with IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(script.Failures().size(), 1u);
    EXPECT_NE(script.Failures()[0].find("stayed open"), std::string::npos);
    EXPECT_EQ(checks.stores, 0);
}

TEST_F(SelectTruckDlgTest, AnEmptyTruckListOffersNothing)
{
    CSelectTruckDlg dialog(nullptr, trucks, checks, language);
    DialogScript script;
    script.Expect("Select truck", DialogAnswer::Cancel, [](QDialog& d) {
        EXPECT_EQ(Trucks(d)->count(), 0);
        EXPECT_FALSE(Ok(d)->isEnabled());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
