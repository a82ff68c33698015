// The count check that tells the driver itself: which box it shows, and when.
#include "foundation/InputCheck.h"
#include "foundation/LanguageMgr.h"
#include "foundation/MessageBoxHook.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One message box as the handler received it, kept so that tests can check its text, title and
// icon afterwards.
struct ShownBox {
    std::string text;
    std::string title;
    MessageBoxIcon icon;
};

class InputCheckNumberTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        PutFile("KELTM_English.txt",
                "msgEnterNr=Enter a number\nmsgEnterValidNr9999=Enter a number up to 9999\nmsgInvData=Invalid data\n");
        table_.SetFilePath("\\KELTM_English.txt");
        // Stops the test here if the texts can't be loaded, since the expected box texts come from
        // this table.
        ASSERT_EQ(table_.Load(), 1);
        MessageBoxHook::SetHandler([this](const std::string& text, const std::string& title, MessageBoxIcon icon) {
            shown_.push_back({text, title, icon});
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        MessageBoxHook::SetHandler(nullptr);
        DeviceRootFixture::TearDown();
    }

    CLanguageMgr table_;
    std::vector<ShownBox> shown_;
};

TEST_F(InputCheckNumberTest, AcceptsCountsUpToTheLimitSilently)
{
    // The value counts, not the length: "0009999" has seven digits and still passes. Empty text is
    // accepted as well.
    for (const std::string text : {"", "0", "1", "9999", "0009999"})
        EXPECT_TRUE(CheckNumberUpTo9999(text, table_)) << text;
    EXPECT_TRUE(shown_.empty());
}

TEST_F(InputCheckNumberTest, RefusesACharacterWithTheEnterNumberBox)
{
    EXPECT_FALSE(CheckNumberUpTo9999("x", table_));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "Enter a number");
    EXPECT_EQ(shown_[0].title, "Invalid data");
    EXPECT_EQ(shown_[0].icon, MessageBoxIcon::Exclamation);
}

TEST_F(InputCheckNumberTest, TakesDigitsOnly)
{
    for (const std::string text : {"-", "0-5", "1a", "5-", "+3", " 4"})
        EXPECT_FALSE(CheckNumberUpTo9999(text, table_)) << text;
    // One box for each refused input, so a single call never shows two.
    ASSERT_EQ(shown_.size(), 6u);
    for (const ShownBox& box : shown_)
        EXPECT_EQ(box.text, "Enter a number");
}

TEST_F(InputCheckNumberTest, RefusesAnOutOfRangeCountWithTheLimitBox)
{
    EXPECT_FALSE(CheckNumberUpTo9999("10000", table_));
    // A minus followed by digits is read as a number and fails the range, whereas a lone "-" or a
    // hyphen further in gets the enter-number box.
    EXPECT_FALSE(CheckNumberUpTo9999("-1", table_));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].text, "Enter a number up to 9999");
    EXPECT_EQ(shown_[1].text, "Enter a number up to 9999");
    EXPECT_EQ(shown_[0].title, "Invalid data");
}

TEST_F(InputCheckNumberTest, WithoutAHandlerTheResultStillTells)
{
    // The answer must not depend on a box being shown, so both outcomes are tried with no handler
    // set.
    MessageBoxHook::SetHandler(nullptr);
    EXPECT_FALSE(CheckNumberUpTo9999("12x", table_));
    EXPECT_TRUE(CheckNumberUpTo9999("12", table_));
}

}  // namespace
