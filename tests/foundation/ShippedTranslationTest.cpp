/*
 * Checks the built-in English translation from three sides. Installing it writes the same bytes to
 * the device folder but leaves an existing file alone, the installed file loads through
 * CLanguageMgr without losing an entry, and its keys are unique, carry a known prefix and have a
 * text. The fixture tests work on files under the device root, the last test on the built-in text
 * alone.
 */
#include "foundation/ShippedTranslation.h"

#include "foundation/LanguageMgr.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const char kInstalled[] = "Program Files/Trek Mate/KELTM_English.txt";

class ShippedTranslationTest : public DeviceRootFixture {};

std::vector<CLanguage> ShippedEntries()
{
    std::vector<CLanguage> entries;
    EXPECT_TRUE(CLanguageMgr::ParseEntries(std::string(ShippedEnglishTranslation()), entries));
    return entries;
}

}  // namespace

TEST_F(ShippedTranslationTest, InstallsTheEnglishFileOnlyWhenMissing)
{
    ASSERT_TRUE(InstallShippedTranslation());
    EXPECT_EQ(FileBytes(kInstalled), std::string(ShippedEnglishTranslation()));

    PutFile(kInstalled, "lblVersion=Edited\n");
    ASSERT_TRUE(InstallShippedTranslation());
    EXPECT_EQ(FileBytes(kInstalled), "lblVersion=Edited\n");
}

TEST_F(ShippedTranslationTest, InstalledFileLoadsAsTheTranslationTable)
{
    ASSERT_TRUE(InstallShippedTranslation());
    CLanguageMgr table;
    table.SetFilePath(ShippedTranslationPath());

    ASSERT_EQ(table.Load(), 1);
    // ParseEntries supplies the number to compare with, so adding entries to the translation needs
    // no edit here.
    EXPECT_EQ(table.GetCount(), ShippedEntries().size());
    EXPECT_EQ(table.TranslateDefault("Main Memory"), "Main Memory");
    EXPECT_EQ(table.TranslateDefault("About Trek Mate..."), "About Trek Mate...");
}

TEST(ShippedTranslation, EveryKeyIsAMessageKeyWithAnEnglishTextAndOccursOnce)
{
    std::set<std::string> keys;
    for (const CLanguage& entry : ShippedEntries()) {
        const std::string key = entry.GetKey();
        EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
        EXPECT_FALSE(entry.GetText().empty()) << key;
        EXPECT_TRUE(key.starts_with("lbl") || key.starts_with("msg") || key.starts_with("mi") ||
                    key.starts_with("btn") || key.starts_with("title"))
            << key;
    }
}
