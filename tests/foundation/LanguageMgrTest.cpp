/*
 * Checks the translation table from parsing to writing back. The parse cases feed text straight to
 * ParseEntries, while the fixture's tests put a file under the device root, point one table at it
 * and call Load, so a later load in the same test meets what an earlier one left. The lookups then
 * show the fallbacks: the key itself for an unknown key, and a marked caption for an English text
 * without translation.
 */
#include "foundation/LanguageMgr.h"

#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

namespace {

// Both constants name one file: kFile is relative to the host folder that plays the device root,
// kPath is the device path the table opens. They must change together, or Load looks for a file
// that was not put there.
const char kFile[] = "Program Files/Trek Mate/KELTM_Test.txt";
const char kPath[] = "\\Program Files\\Trek Mate\\KELTM_Test.txt";

class LanguageMgrTest : public DeviceRootFixture {
protected:
    // Writes the bytes unchanged, so a test controls line ends and encoding itself. The result is
    // that of Load: 1 when the table was replaced, 0 when the file was missing or damaged.
    int LoadText(const std::string& bytes)
    {
        PutFile(kFile, bytes);
        table_.SetFilePath(kPath);
        return table_.Load();
    }

    CLanguageMgr table_;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

// Turns the entries into plain pairs that EXPECT_EQ can compare and print. The entries found
// before a damaged place are returned too, with complete set to false.
Entries Parse(const std::string& text, bool& complete)
{
    std::vector<CLanguage> entries;
    complete = CLanguageMgr::ParseEntries(text, entries);
    Entries pairs;
    for (const CLanguage& entry : entries)
        pairs.emplace_back(entry.GetKey(), entry.GetText());
    return pairs;
}

}  // namespace

TEST(LanguageParse, LinesBecomeEntries)
{
    // A key runs up to the first "=", and a line feed inside it is dropped like other control
    // characters. So "# note\nmsgX=Y" gives the key "# notemsgX", while "lblA=x=y" keeps its
    // second "=" in the text.
    const struct {
        const char* name;
        std::string text;
        Entries entries;
        bool complete;
    } cases[] = {
        {"plain", "lblName=Name\n", {{"lblName", "Name"}}, true},
        {"equals in text", "lblA=x=y\n", {{"lblA", "x=y"}}, true},
        {"empty text", "lblE=\nlblF=f\n", {{"lblE", ""}, {"lblF", "f"}}, true},
        {"last line without line feed", "lblA=a\nlblB=b", {{"lblA", "a"}, {"lblB", "b"}}, true},
        {"tab dropped from key", "lbl\tA=x\n", {{"lblA", "x"}}, true},
        {"high characters dropped from key", "lbl\xC3\xA9X=\xC3\xA9t\xC3\xA9\n", {{"lblX", "\xC3\xA9t\xC3\xA9"}}, true},
        {"line without = joins the next key", "# note\nmsgX=Y\n", {{"# notemsgX", "Y"}}, true},
        {"empty lines skipped", "\n\nlblA=a\n\n\nlblB=b\n\n", {{"lblA", "a"}, {"lblB", "b"}}, true},
        {"empty file", "", {}, true},
        // Damage: the parse stops there, and the whole text counts as unreadable.
        {"line starting with =", "lblA=a\n=oops\nlblB=b\n", {{"lblA", "a"}}, false},
        {"= as the last character", "lblA=a\nlblB=", {{"lblA", "a"}}, false},
        {"trailing text without =", "lblA=a\nstray words", {{"lblA", "a"}}, false},
    };
    for (const auto& c : cases) {
        bool complete = false;
        EXPECT_EQ(Parse(c.text, complete), c.entries) << c.name;
        EXPECT_EQ(complete, c.complete) << c.name;
    }
}

TEST_F(LanguageMgrTest, TranslateGivesTheFirstTextOrTheKeyItself)
{
    // A table without entries answers with an empty text, not with the key as a loaded table does.
    CLanguageMgr empty;
    EXPECT_EQ(empty.Translate("lblName"), "");

    // The carriage returns must not end up in the texts: "lblEmpty=\r\n" has to read as empty. Of
    // the two lblName lines the first one counts.
    ASSERT_EQ(LoadText("lblName=Name\r\nlblName=Second\r\nlblEmpty=\r\n"), 1);

    EXPECT_EQ(table_.Translate("lblName"), "Name");
    EXPECT_EQ(table_.Translate("lblEmpty"), "");
    EXPECT_EQ(table_.Translate("lblname"), "lblname");
    EXPECT_EQ(table_.Translate("lblNam"), "lblNam");
    EXPECT_EQ(table_.Translate("msgMissing"), "msgMissing");
}

TEST_F(LanguageMgrTest, FileTextIsReadAsWindows1252)
{
    // Byte E9 becomes the UTF-8 pair C3 A9, and byte 80, the euro sign in Windows-1252, becomes E2
    // 82 AC.
    ASSERT_EQ(LoadText("lblCafe=Caf\xE9 \x80\n"), 1);

    EXPECT_EQ(table_.Translate("lblCafe"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(LanguageMgrTest, MissingOrDamagedFileFailsAndKeepsTheTable)
{
    ASSERT_EQ(LoadText("lblA=first\n"), 1);

    // The first line is good by itself, yet nothing of a damaged file may reach the table.
    EXPECT_EQ(LoadText("lblA=second\n=broken\n"), 0);
    EXPECT_EQ(table_.Translate("lblA"), "first");

    table_.SetFilePath("\\Program Files\\Trek Mate\\KELTM_Missing.txt");
    EXPECT_EQ(table_.Load(), 0);
    EXPECT_EQ(table_.Translate("lblA"), "first");

    // A successful load replaces the table instead of adding to it, so lblA is unknown again and
    // comes back as its own key.
    EXPECT_EQ(LoadText("lblB=b\n"), 1);
    EXPECT_EQ(table_.Translate("lblA"), "lblA");
    EXPECT_EQ(table_.GetCount(), 1U);
}

TEST_F(LanguageMgrTest, TranslateDefaultMapsEnglishCaptionsThroughTheirKeys)
{
    // The marker is joined to the caption without a space. Passing false to TranslateDefaultEx
    // gives the bare caption instead.
    CLanguageMgr empty;
    EXPECT_EQ(empty.TranslateDefault("Save"), "SaveNot translated!!");
    EXPECT_EQ(empty.TranslateDefaultEx("Save", false), "Save");

    ASSERT_EQ(LoadText("miSave=Speichern\nmiSoilCountAccept=Nie\nmiCancel=Abbrechen\nlblMainMemory=Speicher\n"), 1);

    const struct {
        const char* caption;
        const char* expected;
    } cases[] = {
        {"Save", "Speichern"},  // the first pair with this caption wins
        {"Cancel", "Abbrechen"},
        {"Main Memory", "Speicher"},
        {"Exit", "ExitNot translated!!"},  // a known caption whose key the file lacks
        {"Help", "HelpNot translated!!"},
        {"save", "saveNot translated!!"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table_.TranslateDefault(c.caption), c.expected) << c.caption;
    EXPECT_EQ(table_.TranslateDefaultEx("Help", false), "Help");
}

TEST_F(LanguageMgrTest, ToTextAndSaveWriteTheTableBack)
{
    // The second "=" belongs to the text and the empty text keeps its line, so the output equals
    // the input byte for byte.
    ASSERT_EQ(LoadText("lblA=a=1\nlblB=\n"), 1);

    EXPECT_EQ(table_.ToText(), "lblA=a=1\nlblB=\n");
    ASSERT_TRUE(table_.Save());
    EXPECT_EQ(FileBytes(kFile), "lblA=a=1\nlblB=\n");
}
