/*
 * Checks the text InternetErrorMessage gives for an error code, with the translation passed in as
 * a function. Because Bracket puts each key in brackets, an expected text shows which part was
 * translated and which is fixed English or the number. A table covers single codes and the edges
 * of the ranges, loops cover the codes whose key ends in the code itself, and the last test covers
 * text supplied by the server.
 */
#include "sync/SyncMessages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {
// Marks translated text so a fixed English text cannot pass for a key.
std::string Bracket(const std::string& key)
{
    // The key "msgTimeOut" becomes "[msgTimeOut]", so "12002: [msgTimeOut]" proves that the number
    // and colon are added outside the translation.
    return "[" + key + "]";
}

struct MessageCase {
    int code;
    std::string expected;
};

// Only the code is printed, which is enough to find the failing row since no code occurs twice in
// the table.
void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.code;
}

class InternetErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(InternetErrorMessageTest, CodeGivesItsText)
{
    EXPECT_EQ(InternetErrorMessage(GetParam().code, Bracket), GetParam().expected);
}

// The rows 399 and 506 lie just outside the HTTP ranges and give the undefined text without a
// number, while 416 gives the same text with its number. Codes 106, 108 and 126 have keys of their
// own but no number either. Some rows break the pattern of key and code: 12009 shares the key of
// 12010, which adds fixed English straight after it, and 12027 uses a key ending in 12019. The
// line feeds and blanks inside 12024 to 12026 are part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Table, InternetErrorMessageTest,
    ::testing::Values(
        MessageCase{106, "[msgErrInt20]"}, MessageCase{108, "[msgErrInt60]"}, MessageCase{126, "[msgErrKELInt20]"},
        MessageCase{449, "449: [msgErrHTTPstatus449]"}, MessageCase{416, "416: [msgErrIntNotDefined]"},
        MessageCase{505, "505: [msgErrHTTPstatus505]"}, MessageCase{506, "[msgErrIntNotDefined]"},
        MessageCase{399, "[msgErrIntNotDefined]"}, MessageCase{12000, "12000: [msgErrIntNotDefined]"},
        MessageCase{12001, "12001: [msgIntError12001]"}, MessageCase{12002, "12002: [msgTimeOut]"},
        MessageCase{12003, "12003: [msgIntErr12003]"}, MessageCase{12004, "12004: [msgInternalErr]"},
        MessageCase{12005, "12005: [msgURLInvalid]"}, MessageCase{12006, "12006: [msgIntErr12006]"},
        MessageCase{12007, "12007: [msgServerNameInv]"}, MessageCase{12008, "12008: [msgIntErr12008]"},
        MessageCase{12009, "12009: [msgIntErr12010_1]"},
        MessageCase{12010, "12010: [msgIntErr12010_1]InternetSetOption is incorrect for the type of option specified."},
        MessageCase{12020, "12020: Request can not be made via a proxy."},
        MessageCase{12021, "12021: Required registry value could not be located."},
        MessageCase{12022,
                    "12022: Required registry value was located but is an incorrect type or has an invalid value."},
        MessageCase{12023, "12023: Direct network access cannot be made at this time."},
        MessageCase{12024,
                    "12024: Asynchronous request could not be made because a zero\n context value was supplied."},
        MessageCase{12025,
                    "12025: Asynchronous request could not be made because a \n callback function has not been set."},
        MessageCase{12026,
                    "12026: Required operation could not be completed because\n one or more requests are pending."},
        MessageCase{12027, "12027: [msgIntErr12019]"},
        MessageCase{12028, "12028: Requested item could not be located."},
        MessageCase{12029, "12029: [msgIntErr12029]"}, MessageCase{12030, "12030: [msgIntErrConectionEnd]"},
        MessageCase{12031, "12031: [msgIntErr12031]"},
        MessageCase{12036, "12036: Request failed because the handle already exists."},
        MessageCase{12037, "12037: SSL certificate date that was received from the server is bad. "
                           "The certificate is expired."},
        MessageCase{12152, "12152: The server response could not be parsed."},
        MessageCase{12156, "12156: The redirection failed because either the scheme changed (for example, HTTP to "
                           "FTP)or all attempts made to redirect failed (default is five attempts)."},
        MessageCase{12163, "12163: [msgIntErr12163]"}, MessageCase{12045, "12045: [msgErrIntNotDefined]"},
        MessageCase{13001, "13001: [msgErrIntNotDefined]"}));

TEST(SyncMessagesTest, RangesWhoseKeyEndsInTheCode)
{
    // Code 404, for example, gives "404: [msgErrHTTPstatus404]". The range ends at 415 because 416
    // has no key of its own.
    for (int code = 400; code <= 415; ++code)
        EXPECT_EQ(InternetErrorMessage(code, Bracket), std::to_string(code) + ": [msgErrHTTPstatus" + std::to_string(code) + "]");
    for (int code = 500; code <= 505; ++code)
        EXPECT_EQ(InternetErrorMessage(code, Bracket), std::to_string(code) + ": [msgErrHTTPstatus" + std::to_string(code) + "]");
    // Code 12015 gives "12015: [msgIntErr12015]". The neighbours are left to the table: 12010 has
    // a differently formed key and 12020 is fixed English.
    for (int code = 12011; code <= 12019; ++code)
        EXPECT_EQ(InternetErrorMessage(code, Bracket), std::to_string(code) + ": [msgIntErr" + std::to_string(code) + "]");
}

TEST(SyncMessagesTest, MissingTranslationShowsTheKeyItself)
{
    // Returning the key unchanged plays the part of a translation table without an entry, so the
    // bare key appears after the number.
    const auto keyItself = [](const std::string& key) { return key; };
    EXPECT_EQ(InternetErrorMessage(12031, keyItself), "12031: msgIntErr12031");
}

TEST(SyncMessagesTest, ExtendedErrorShowsTheServerTextCutAt1024)
{
    // With a server text, 12003 no longer uses its key msgIntErr12003: the fixed words "Extended
    // error" and the server's text take its place.
    EXPECT_EQ(InternetErrorMessage(12003, Bracket, "550 denied"), "12003: Extended error 550 denied");
    const std::string longText(2000, 'x');
    // The limit applies to the server text alone: of 2000 characters 1024 remain, and with the 22
    // characters before them the message has 1046.
    EXPECT_EQ(InternetErrorMessage(12003, Bracket, longText), "12003: Extended error " + std::string(1024, 'x'));
}
}  // namespace
