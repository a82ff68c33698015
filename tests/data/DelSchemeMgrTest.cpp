/*
 * Checks how the delivery scheme catalogue is read from a file named after its key, when a
 * repeated Load goes back to the disk, and how the two finders match. The stored key links the
 * calls: Load with the same key skips the file while entries are present, and ResetLoadedKey makes
 * the next Load read again. The result of Load separates the outcomes: 1 for a file that was read,
 * 0 when nothing was read, and -1 for a refused key or a file that does not parse.
 */
#include "data/DataFolderFixture.h"

#include "data/DelSchemeMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The test framework makes a new fixture object for each test, so no key or entries carry over
// from one to the next.
class DelSchemeMgrTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        schemes_.SetFolder("");
    }
    CDelSchemeMgr schemes_;
};

TEST_F(DelSchemeMgrTest, ReadsEverySchemeElementInFileOrder)
{
    Put("DeliverySchemes_12.xml", Fixture("DeliverySchemes_12.xml"));
    ASSERT_EQ(schemes_.Load("12"), 1);
    ASSERT_EQ(schemes_.GetCount(), 5) << "the comment is no scheme; an element of another name is";

    EXPECT_EQ(schemes_.GetAt(0)->GetID(), 12) << "12.9 is truncated toward zero";
    EXPECT_EQ(schemes_.GetAt(0)->GetCode(), "W1");
    EXPECT_EQ(schemes_.GetAt(0)->GetDescription(), "Weekly");
    EXPECT_EQ(schemes_.GetAt(1)->GetID(), -3) << "-3.5 is truncated toward zero";
    EXPECT_EQ(schemes_.GetAt(1)->GetCode(), "B&W") << "the server's escaped text is unescaped once more";
    EXPECT_EQ(schemes_.GetAt(1)->GetDescription(), "Bi-weekly <even>");
    EXPECT_EQ(schemes_.GetAt(2)->GetID(), 0) << "a non-numeric id";
    EXPECT_EQ(schemes_.GetAt(2)->GetCode(), "M");
    EXPECT_EQ(schemes_.GetAt(3)->GetID(), 0) << "a missing id";
    EXPECT_EQ(schemes_.GetAt(3)->GetDescription(), "");
    // The catalogue file supplies id, code and description; FQ, OQ and the periods keep the
    // defaults of a new scheme.
    for (const auto& scheme : schemes_) {
        EXPECT_EQ(scheme->GetFQ(), 0);
        EXPECT_EQ(scheme->GetOQ(), 0);
        EXPECT_TRUE(scheme->GetPeriods().empty());
    }
    EXPECT_NE(LogText().find("START -load -2 pDelSchemeMgr "), std::string::npos);
}

TEST_F(DelSchemeMgrTest, FileNameHasTheKeyOnlyWhenThereIsOne)
{
    Put("DeliverySchemes_12.xml", Fixture("DeliverySchemes_12.xml"));
    Put("DeliverySchemes.xml", Fixture("DeliverySchemes.xml"));
    // A decoy: if an empty key still added the underscore, the load would succeed with the code
    // WRONG instead of ALL.
    Put("DeliverySchemes_.xml", "<D><DS I=\"99\" C=\"WRONG\" D=\"\"/></D>");
    const struct {
        std::string key;
        std::string firstCode;
    } cases[] = {{"12", "W1"}, {"", "ALL"}};
    for (const auto& c : cases) {
        // A new manager per case keeps the key of the case before from playing a part.
        CDelSchemeMgr schemes;
        schemes.SetFolder("");
        ASSERT_EQ(schemes.Load(c.key), 1) << "key \"" << c.key << "\"";
        EXPECT_EQ(schemes.GetAt(0)->GetCode(), c.firstCode) << "key \"" << c.key << "\"";
    }
    // Leaving out the argument must act like an empty key.
    CDelSchemeMgr noArgument;
    noArgument.SetFolder("");
    ASSERT_EQ(noArgument.Load(), 1);
    EXPECT_EQ(noArgument.GetAt(0)->GetCode(), "ALL");
}

TEST_F(DelSchemeMgrTest, StorageRootGoesBeforeTheDataFolder)
{
    PutFile("Storage Card/KELXmlV2/DeliverySchemes_12.xml", Fixture("DeliverySchemes_12.xml"));
    // The two places hold different contents under one name, so W1 proves that the copy below the
    // storage root was read; this one would give ALL.
    Put("DeliverySchemes_12.xml", Fixture("DeliverySchemes.xml"));
    CDelSchemeMgr schemes;
    schemes.SetFolder("Storage Card");
    // SetFolder puts the leading backslash in front itself.
    EXPECT_EQ(schemes.GetFolder(), "\\Storage Card");
    ASSERT_EQ(schemes.Load("12"), 1);
    EXPECT_EQ(schemes.GetAt(0)->GetCode(), "W1");
}

TEST_F(DelSchemeMgrTest, SameKeyReadsAgainOnlyWhileEmpty)
{
    // The key is stored even though no file was found. Skipping therefore needs entries as well as
    // an equal key, or a file that arrives later would never be read.
    EXPECT_EQ(schemes_.Load("12"), 0) << "no file";
    EXPECT_EQ(schemes_.GetLoadedKey(), "12") << "the key stays stored";
    Put("DeliverySchemes_12.xml", Fixture("DeliverySchemes_12.xml"));
    ASSERT_EQ(schemes_.Load("12"), 1) << "an empty catalogue reads the file again";
    // Kept to compare addresses: a second read would build new entries.
    CDelScheme* first = schemes_.GetAt(0);

    // The file now differs from the list, so the unchanged entries show that Load did not open it.
    Put("DeliverySchemes_12.xml", Fixture("DeliverySchemes.xml"));
    EXPECT_EQ(schemes_.Load("12"), 0);
    EXPECT_EQ(schemes_.GetAt(0), first) << "the entries stay as they are";

    schemes_.ResetLoadedKey();
    ASSERT_EQ(schemes_.Load("12"), 1);
    EXPECT_EQ(schemes_.GetAt(0)->GetCode(), "ALL");

    EXPECT_EQ(schemes_.Load("13"), 0) << "another key without a file";
    EXPECT_EQ(schemes_.GetCount(), 0) << "a load that finds no file empties the catalogue";
}

TEST_F(DelSchemeMgrTest, UnreadableFileGivesNoSchemes)
{
    Put("DeliverySchemes_12.xml", "<DeliverySchemes><DS I=\"1\" C=\"A\"");
    // The text breaks off inside its first element, and nothing of that element is kept.
    EXPECT_EQ(schemes_.Load("12"), -1);
    EXPECT_EQ(schemes_.GetCount(), 0);
    EXPECT_NE(LogText().find("DeliverySchemes_12.xml"), std::string::npos);
}

TEST_F(DelSchemeMgrTest, KeyThatCannotNameAFileIsRefused)
{
    Put("DeliverySchemes_12.xml", Fixture("DeliverySchemes_12.xml"));
    for (const std::string key : {"..\\..\\x", "../x", "a/b", "a\\b", "..", "1*", "1?"}) {
        // Filling the catalogue in every pass makes the 0 below meaningful: it shows that the
        // refusal emptied the list.
        ASSERT_EQ(schemes_.Load("12"), 1);
        EXPECT_EQ(schemes_.Load(key), -1) << key;
        EXPECT_EQ(schemes_.GetCount(), 0) << key;
        EXPECT_NE(LogText().find("\"" + key + "\""), std::string::npos) << key;
    }
}

TEST_F(DelSchemeMgrTest, FindersTestTheIdFirstThenTheText)
{
    Put("DeliverySchemes_12.xml", "<D>"
                                  "<DS I=\"5\" C=\"W1\" D=\"Weekly\"/>"
                                  "<DS I=\"-1\" C=\"NEG\" D=\"Negative\"/>"
                                  "<DS I=\"9\" C=\"w1\" D=\"weekly\"/>"
                                  "</D>");
    ASSERT_EQ(schemes_.Load("12"), 1);
    const CDelScheme* weekly = schemes_.GetAt(0);
    const CDelScheme* negative = schemes_.GetAt(1);
    const CDelScheme* lower = schemes_.GetAt(2);
    // Each row gives the text, the id and the entry expected from either finder. An id of -1 is
    // compared like any other and does not mean "no id", which is why it finds the entry NEG.
    const struct {
        std::string text;
        int id;
        const CDelScheme* byCode;
        const CDelScheme* byDescription;
    } cases[] = {
        {"", 0, nullptr, nullptr},            // nothing asked
        {"W1", -1, weekly, negative},         // by text, else the entry whose id is -1
        {"Weekly", -1, negative, weekly},
        {"W", -1, negative, negative},        // whole text only
        {"w1", 0, lower, nullptr},            // case-sensitive
        {"", -1, negative, negative},         // only the id -1 matches
        {"", 9, lower, lower},                // by id
        {"w1", 5, weekly, weekly},            // the first entry matches by id
        {"W1", 9, weekly, lower},             // the first entry matches by code, the third by id
        {"x", 4, nullptr, nullptr},
    };
    // The finders go through the entries once and stop at the first that matches by id or by text.
    // For "W1" and 9 the code finds entry 0 before the id can reach entry 2; no description is
    // "W1", so the other finder goes on to entry 2.
    for (const auto& c : cases) {
        EXPECT_EQ(schemes_.FindByIdOrCode(c.text, c.id), c.byCode) << c.text << " " << c.id;
        EXPECT_EQ(schemes_.FindByIdOrDescription(c.text, c.id), c.byDescription) << c.text << " " << c.id;
    }
}
