/*
 * Checks how CWordList finds, parses and remembers the word file of a key. Load builds the file
 * name from the folder and the key, takes the Wtxt attributes in file order and returns 1, or
 * returns 0 and leaves the list empty. It keeps the last key asked for, so the order of PutFile,
 * Load and ResetLoadedKey calls matters.
 */
#include "foundation/WordList.h"

#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

namespace {

class WordListTest : public DeviceRootFixture {
protected:
    CWordList words_;
};

using Words = std::vector<std::string>;

}  // namespace

TEST_F(WordListTest, LoadsTheWordsOfTheRouteInFileOrder)
{
    PutFile("KELXmlV2/Words_4711.xml",
            R"(<Words><W Wtxt="Left at the back door"/><W Wtxt="Fish &amp; chips"/><W/></Words>)");

    ASSERT_EQ(words_.Load("4711"), 1);

    EXPECT_EQ(words_.GetWords(), (Words{"Left at the back door", "Fish & chips", ""}));
}

TEST_F(WordListTest, TheSameKeyIsNotLoadedTwiceEvenWhenNothingWasFound)
{
    // The miss is remembered as well, so the file added next stays unseen until ResetLoadedKey.
    ASSERT_EQ(words_.Load("1"), 0);
    PutFile("KELXmlV2/Words_1.xml", R"(<Words><W Wtxt="late"/></Words>)");

    EXPECT_EQ(words_.Load("1"), 0);
    EXPECT_TRUE(words_.IsEmpty());

    words_.ResetLoadedKey();
    EXPECT_EQ(words_.Load("1"), 1);
    EXPECT_EQ(words_.GetWords(), Words{"late"});
}

TEST_F(WordListTest, AnotherKeyDropsTheOldWords)
{
    PutFile("KELXmlV2/Words_1.xml", R"(<Words><W Wtxt="one"/></Words>)");
    PutFile("KELXmlV2/Words_3.xml", "<Words><W Wtxt=\"broken\"/>");
    ASSERT_EQ(words_.Load("1"), 1);

    EXPECT_EQ(words_.Load("2"), 0);  // no file
    EXPECT_TRUE(words_.IsEmpty());

    ASSERT_EQ(words_.Load("1"), 1);
    EXPECT_EQ(words_.Load("3"), 0);  // does not parse
    EXPECT_TRUE(words_.IsEmpty());
}

TEST_F(WordListTest, FileLiesInTheStorageFolderAndAlwaysHasTheUnderscore)
{
    PutFile("Storage Card/KELXmlV2/Words_.xml", R"(<Words><W Wtxt="card"/></Words>)");
    words_.SetFolder("Storage Card");
    EXPECT_EQ(words_.GetFolder(), "\\Storage Card");

    // Another key comes first so that the empty key is a change and really gets loaded.
    words_.Load("x");
    EXPECT_EQ(words_.Load(""), 1);
    EXPECT_EQ(words_.GetWords(), Words{"card"});
}
