/*
 * Checks how CConfig reads Config.xml from the data folder: which attributes end up in which
 * getter, and what stays behind when a file is absent, broken, partial or of another version.
 * Tests write a file under the device root, call SetDefaults and then Load, and compare the
 * getters. SetDefaults has two roles here: it resets some of the fields, and it lets Load read
 * again after an earlier success. Fields it does not reset keep their value from one load to the
 * next, and several tests use such leftovers to prove that a value was not read.
 */
#include "foundation/Config.h"

#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char kConfigFile[] = "KELXmlV2/Config.xml";

// Reads a stored sample file in binary, so its bytes reach the device root unchanged. If the
// sample cannot be opened the result is an empty string, which makes the Load in the test fail.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/config/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ConfigTest : public DeviceRootFixture {
protected:
    // Loads a Config.xml whose document element carries these attributes
    // (and optionally these children).
    int LoadWith(const std::string& attributes, const std::string& children = "")
    {
        // The attributes are pasted in as they are, so callers must pass well-formed XML with
        // quotes and any escapes in place.
        PutFile(kConfigFile, "<Config " + attributes + ">" + children + "</Config>");
        // Without this a second LoadWith in the same test would read nothing, since Load returns 0
        // once a file has been read.
        config_.SetDefaults();
        return config_.Load();
    }

    // One object serves all the loads of a test, so fields outside SetDefaults carry over from one
    // LoadWith to the next.
    CConfig config_;
};

// Builds the child element that lists the ID code lengths. For {"8", "12"} it gives an
// IDCodeLengths element with two L children, whose LID attributes are 8 and 12.
std::string Lengths(std::initializer_list<const char*> lids)
{
    std::string children = "<IDCodeLengths>";
    for (const char* lid : lids)
        children += std::string("<L LID=\"") + lid + "\"/>";
    return children + "</IDCodeLengths>";
}

}  // namespace

TEST_F(ConfigTest, ReadsEveryValueOfAFullFile)
{
    PutFile(kConfigFile, Fixture("Config.xml"));
    config_.SetDefaults();

    ASSERT_EQ(config_.Load(), 1);

    EXPECT_EQ(config_.GetFileVersion(), "25.31");
    EXPECT_EQ(config_.GetPlantName(), "Smith & Sons Laundry");
    EXPECT_EQ(config_.GetPlantAddress(), "12 Mill Road");
    EXPECT_EQ(config_.GetPlantCity(), "Leeds");
    EXPECT_EQ(config_.GetPlantState(), "WY");
    EXPECT_EQ(config_.GetPlantZip(), "LS1 4AB");
    EXPECT_EQ(config_.GetPriceDecimals(), 2);
    EXPECT_EQ(config_.GetStopOrderChange(), 1);
    // The plant number is kept as text, so its leading zeros survive.
    EXPECT_EQ(config_.GetPlantNumber(), "007");
    EXPECT_EQ(config_.GetAllowAdjustDelQty(), 'Y');
    EXPECT_EQ(config_.GetGarmentOrderingActive(), 'N');
    EXPECT_EQ(config_.GetWearerInventoryPrice(), 'Y');
    // Each length is written with a space before and a comma after it, in file order, so the list
    // ends in a comma.
    EXPECT_EQ(config_.GetIdCodeLengths(), " 8, 12, 10,");
    // The maximum is the largest number, 12, not the last one listed.
    EXPECT_EQ(config_.GetMaxIdCodeLength(), 12);
    EXPECT_EQ(config_.GetLaundryCode(), "XAF");
    EXPECT_EQ(config_.GetAllowInvoiceAdjust(), 'N');
    EXPECT_EQ(config_.GetVoiceRecording(), 'Y');
    EXPECT_EQ(config_.GetDefaultWearernr(), 100);
    EXPECT_EQ(config_.GetSettlementActive(), 'Y');
    EXPECT_EQ(config_.GetContractModule(), 'Y');
    EXPECT_EQ(config_.GetBillingMethod1(), 'Y');
    EXPECT_EQ(config_.GetBillingMethod2(), 'N');
    EXPECT_EQ(config_.GetBillingMethod3(), 'Y');
    EXPECT_EQ(config_.GetBillingMethod4(), 'N');
    EXPECT_EQ(config_.GetContactManagerModule(), 'Y');
    EXPECT_EQ(config_.GetVEQBasisModule(), 'N');
    EXPECT_EQ(config_.GetJUPModule(), 'Y');
    EXPECT_EQ(config_.GetEditDelQty(), 'Y');
    EXPECT_EQ(config_.GetAutoSyncRoute(), 'Y');
    EXPECT_EQ(config_.GetAutoSyncStop(), 'N');
    // Negative numbers are taken over as they are; the timer is not held at zero.
    EXPECT_EQ(config_.GetSyncTimer(), -5);
    EXPECT_EQ(config_.GetNavModule(), 'Y');
    EXPECT_EQ(config_.GetPDADelPickUp(), 'Y');
    EXPECT_EQ(config_.GetQuitContract(), 'Y');
    EXPECT_EQ(config_.GetTempStop(), 'Y');
    EXPECT_EQ(config_.GetProductSelect(), 2);
    EXPECT_EQ(config_.GetSoilCountLoss(), 'Y');
    EXPECT_DOUBLE_EQ(config_.GetSoilDeviationPercentage(), 12.5);
    EXPECT_EQ(config_.GetNoSignatureButton(), 'Y');
    EXPECT_EQ(config_.GetLockerNumberNumeric(), 1);
}

TEST_F(ConfigTest, BeforeAnyLoadSwitchesAreOffAndNumbersZero)
{
    // A new object holds 0 here, not 'N'; the 'N' appears once SetDefaults has run. Code that
    // tests a switch must cope with both values for off.
    EXPECT_EQ(config_.GetNavModule(), 0);
    EXPECT_EQ(config_.GetSettlementActive(), 0);
    EXPECT_EQ(config_.GetSyncTimer(), 0);
    EXPECT_EQ(config_.GetMaxIdCodeLength(), 0);
    EXPECT_EQ(config_.GetSoilDeviationPercentage(), 0.0);
}

TEST_F(ConfigTest, MissingSwitchesReadAsZeroExceptTheFourThatReadAsN)
{
    // LoadWith runs SetDefaults first, so these are the values after defaults plus a file that
    // names nothing but its version.
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31")"), 1);

    EXPECT_EQ(config_.GetNavModule(), 'N');
    EXPECT_EQ(config_.GetPDADelPickUp(), 'N');
    EXPECT_EQ(config_.GetQuitContract(), 'N');
    EXPECT_EQ(config_.GetTempStop(), 'N');
    EXPECT_EQ(config_.GetAllowInvoiceAdjust(), 0);
    EXPECT_EQ(config_.GetEditDelQty(), 0);
    EXPECT_EQ(config_.GetStopOrderChange(), 0);
    EXPECT_EQ(config_.GetIdCodeLengths(), "");
    EXPECT_EQ(config_.GetMaxIdCodeLength(), 0);
}

TEST_F(ConfigTest, ASecondLoadWithoutDefaultsReadsNothing)
{
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" PlantName="First")"), 1);
    PutFile(kConfigFile, R"(<Config FileVersion="25.31" PlantName="Second"/>)");

    // The return value 0 does not only mean a bad file: here the file is good, but the object has
    // already been loaded and SetDefaults has not been called since.
    EXPECT_EQ(config_.Load(), 0);
    EXPECT_EQ(config_.GetPlantName(), "First");

    config_.SetDefaults();
    EXPECT_EQ(config_.Load(), 1);
    EXPECT_EQ(config_.GetPlantName(), "Second");
}

TEST_F(ConfigTest, SetDefaultsResetsOnlyItsOwnFields)
{
    // The space before the closing bracket of the first raw string keeps the two joined literals
    // apart as separate attributes.
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" PlantName="P" PriceDecimals="2" NavModule="Y" )"
                       R"(SettlementActive="Y" SyncTimer="30" NoSignatureButton="Y" LockerNumberNumeric="1")"),
              1);

    config_.SetDefaults();

    EXPECT_EQ(config_.GetFileVersion(), "");
    EXPECT_EQ(config_.GetPlantName(), "");
    EXPECT_EQ(config_.GetPriceDecimals(), 0);
    EXPECT_EQ(config_.GetNavModule(), 'N');
    EXPECT_EQ(config_.GetNoSignatureButton(), 'N');
    EXPECT_EQ(config_.GetLockerNumberNumeric(), 0);
    // These two are outside the reset, so a later file that leaves them unread shows the values of
    // the earlier one.
    EXPECT_EQ(config_.GetSettlementActive(), 'Y');
    EXPECT_EQ(config_.GetSyncTimer(), 30);
}

TEST_F(ConfigTest, MissingEmptyOrMalformedFileIsAFailureThatChangesNothing)
{
    // SettlementActive is set to 'Y' here because SetDefaults leaves it alone; the truncated file
    // below carries 'N', so any value taken from it would be noticed.
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" PlantName="Kept" SettlementActive="Y")"), 1);
    const struct {
        const char* name;
        const char* text;  // nullptr: no file
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"truncated", R"(<Config FileVersion="25.31" PlantName="New" SettlementActive="N">)"},
        {"not xml", "FileVersion=25.31"},
    };
    for (const auto& c : cases) {
        // Removes the file of the previous case, so that the "missing" case really finds none.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(Host(kConfigFile));
        if (c.text)
            PutFile(kConfigFile, c.text);
        // The reset is needed so that the 0 below comes from the file and not from an object that
        // is already loaded. It also clears the plant name, which is why the name is set again
        // before Load.
        config_.SetDefaults();
        config_.SetPlantName("Kept");

        EXPECT_EQ(config_.Load(), 0) << c.name;
        EXPECT_EQ(config_.GetPlantName(), "Kept") << c.name;
        EXPECT_EQ(config_.GetSettlementActive(), 'Y') << c.name;
    }
}

TEST_F(ConfigTest, VersionOfAnotherMajorNumberStopsAfterThePlantValues)
{
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" SettlementActive="Y")"), 1);
    // Only the part before the dot decides: 25.40 and a bare 25 are read in full, 24.9, 26.0 and
    // an empty version are not.
    const struct {
        const char* version;
        bool readsAll;
    } cases[] = {{"25.40", true}, {"25", true}, {"24.9", false}, {"26.0", false}, {"", false}};
    for (const auto& c : cases) {
        // Load reports 1 for a foreign version too, so the return value does not tell whether the
        // later values were read.
        EXPECT_EQ(LoadWith(std::string("FileVersion=\"") + c.version +
                           R"(" PlantName="Plant" AllowAdjustDelQty="Y" SettlementActive="N")"),
                  1)
            << c.version;
        EXPECT_EQ(config_.GetPlantName(), "Plant") << c.version;
        EXPECT_EQ(config_.GetAllowAdjustDelQty(), 'Y') << c.version;
        EXPECT_EQ(config_.GetSettlementActive(), c.readsAll ? 'N' : 'Y') << c.version;
        // The cases that read everything leave 'N' behind and SetDefaults does not undo it.
        // Without this line the 24.9 case would start from 'N' and fail.
        config_.SetSettlementActive('Y');
    }
}

TEST_F(ConfigTest, IdCodeLengthsAndTheSevenOfTheZukLaundry)
{
    const struct {
        const char* laundry;
        // A std::string and not a pointer, because Lengths returns a temporary that would be gone
        // before the loop reads it.
        std::string children;
        const char* list;
        int largest;
    } cases[] = {
        {"XAF", Lengths({"8", "12", "10"}), " 8, 12, 10,", 12},
        {"ZUK", Lengths({"8", "10"}), " 8, 10, 7,", 10},
        {"ZUK", Lengths({"8", "17"}), " 8, 17,", 17},
        {"ZUK", "", " 7,", 0},
        {"zuk", Lengths({"8"}), " 8,", 8},
        {"XAF", Lengths({"x", "9"}), " x, 9,", 9},
    };
    // For ZUK with 8 and 10 a 7 is appended, yet the maximum stays 10; with no lengths at all the
    // list is " 7," and the maximum 0, so the appended 7 does not count. The laundry code is
    // compared with its case, as "zuk" gets no 7. An entry that is no number, such as "x", stays
    // in the list and leaves the maximum to the others.
    for (const auto& c : cases) {
        ASSERT_EQ(LoadWith(std::string(R"(FileVersion="25.31" LaundryCode=")") + c.laundry + "\"", c.children), 1);
        EXPECT_EQ(config_.GetIdCodeLengths(), c.list) << c.laundry << " " << c.children;
        EXPECT_EQ(config_.GetMaxIdCodeLength(), c.largest) << c.laundry << " " << c.children;
    }
}

TEST_F(ConfigTest, ConditionalValuesAreReadOnlyWhenTheFileNamesThem)
{
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" ContractModule="Y" BillingMethod1="Y" BillingMethod2="Y" )"
                       R"(ProductSelect="3" SoilCountLoss="Y" LockerNumberNumeric="1")"),
              1);

    // This file leaves out ContractModule, and its BillingMethod2 "N" does not replace the 'Y' of
    // the first load. ProductSelect occurs only as the plant's name, which is enough for the
    // attribute to be looked up.
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" BillingMethod2="N" PlantName="ProductSelect")"), 1);

    EXPECT_EQ(config_.GetContractModule(), 'Y');
    EXPECT_EQ(config_.GetBillingMethod1(), 'Y');
    EXPECT_EQ(config_.GetBillingMethod2(), 'Y');
    EXPECT_EQ(config_.GetProductSelect(), 0);  // named inside a value: read, and missing
    EXPECT_EQ(config_.GetSoilCountLoss(), 'Y');
    EXPECT_EQ(config_.GetLockerNumberNumeric(), 0);  // reset by the defaults
}

TEST_F(ConfigTest, FolderIsTheStorageNameWithALeadingBackslash)
{
    config_.SetFolder("");
    EXPECT_EQ(config_.GetFolder(), "");
    config_.SetFolder("Storage Card");
    EXPECT_EQ(config_.GetFolder(), "\\Storage Card");

    PutFile("Storage Card/KELXmlV2/Config.xml", R"(<Config FileVersion="25.31" PlantName="Card"/>)");
    // SetDefaults leaves the folder alone: the only Config.xml lies on the card, so Load would
    // fail had the folder been cleared.
    config_.SetDefaults();
    EXPECT_EQ(config_.Load(), 1);
    EXPECT_EQ(config_.GetPlantName(), "Card");
}

TEST_F(ConfigTest, NumbersAreCutToTheirWholePart)
{
    ASSERT_EQ(LoadWith(R"(FileVersion="25.31" PriceDecimals="2.9" DefaultWearernr="-3.7" SyncTimer="1e12" )"
                       R"(StopOrderChange="abc")"),
              1);

    // The fraction is dropped towards zero, so 2.9 gives 2 and -3.7 gives -3, not -4. A number too
    // large for an int stops at the largest int, and text that is no number gives 0.
    EXPECT_EQ(config_.GetPriceDecimals(), 2);
    EXPECT_EQ(config_.GetDefaultWearernr(), -3);
    EXPECT_EQ(config_.GetSyncTimer(), std::numeric_limits<int>::max());
    EXPECT_EQ(config_.GetStopOrderChange(), 0);
}
