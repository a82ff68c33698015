/*
 * Checks password hashing in three layers: the key derivation against published answers, the
 * stored text of the form name$iterations$salt$hash, and the settings password kept in a file
 * under the device root. The upper layers build on the lower ones, so a wrong derivation would
 * also show in the later tests. For the settings password, a missing file means the built-in
 * default, while a file that is present but unusable matches no password tried here.
 */
#include "foundation/PasswordHash.h"

#include "foundation/Base64.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The loop variable must be unsigned: with a signed char a byte from 80 up would give a negative
// index into digits. Byte AE, for instance, gives digits 10 and 14, "ae".
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// A quick hash for the cases that do not test the iteration count.
std::string QuickHash(const std::string& password)
{
    // A fixed salt and 10 iterations instead of the default 100000 keep these tests fast. The
    // count is part of the stored text, so verification uses 10 as well.
    return MakePasswordHash(password, "0123456789abcdef", 10);
}

}  // namespace

// Known answers of PBKDF2-HMAC-SHA256 (RFC 7914 section 11 and the common
// RFC 6070-style vectors).
TEST(Pbkdf2Sha256, GivesTheKnownAnswers)
{
    // SHA-256 yields 32 bytes per block, so length 64 takes two blocks and length 40 takes one
    // block and 8 bytes of the second. The cases with 1 and 2 iterations separate a wrong first
    // round from a wrong chaining of rounds.
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        std::string hex;
    };
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(Pbkdf2Sha256(c.password, c.salt, c.iterations, c.length)), c.hex) << c.password;
    // An iteration count of 0 gives an empty result, which callers must not take for a key.
    EXPECT_EQ(Pbkdf2Sha256("password", "salt", 0, 32), "");
}

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const std::string stored = QuickHash("k507");
    EXPECT_TRUE(VerifyPasswordHash("k507", stored));
    // Differences in case, outer spaces and length all count, so the password must not be trimmed
    // or folded before hashing.
    for (const char* other : {"K507", " k507", "k507 ", "", "k5070", "k50"})
        EXPECT_FALSE(VerifyPasswordHash(other, stored)) << other;
}

TEST(PasswordHash, EachHashHasItsOwnSalt)
{
    // Without a salt argument the function picks a new one per call, so equal passwords cannot be
    // recognised by equal stored texts.
    const std::string first = MakePasswordHash("k507");
    const std::string second = MakePasswordHash("k507");
    EXPECT_NE(first, second);
    // rfind with position 0 tests whether the text starts with the prefix.
    EXPECT_EQ(first.rfind("pbkdf2-sha256$100000$", 0), 0U) << first;
    EXPECT_EQ(first.find("k507"), std::string::npos);
    EXPECT_TRUE(VerifyPasswordHash("k507", first));
}

TEST(PasswordHash, RefusesMalformedStoredTexts)
{
    // This hash has the right length of 32 bytes and the salt is valid, so most texts below are
    // wrong in just one part: the name, the count, the salt, the hash or the number of fields.
    // 99999999999 does not fit a 32-bit int, and "10x" must not be read as 10.
    const std::string hash = Base64Encode(std::string(32, 'x'));
    const std::string salt = Base64Encode("salt");
    for (const std::string& stored : {
             std::string(),
             std::string("k507"),
             "sha1$10$" + salt + "$" + hash,
             "pbkdf2-sha256$0$" + salt + "$" + hash,
             "pbkdf2-sha256$-5$" + salt + "$" + hash,
             "pbkdf2-sha256$99999999999$" + salt + "$" + hash,
             "pbkdf2-sha256$10x$" + salt + "$" + hash,
             "pbkdf2-sha256$10$$" + hash,
             "pbkdf2-sha256$10$" + salt + "$" + Base64Encode("short"),
             "pbkdf2-sha256$10$" + salt + "$not base64!",
             "pbkdf2-sha256$10$" + salt + "$" + hash + "$extra",
         }) {
        EXPECT_FALSE(IsWellFormedPasswordHash(stored)) << stored;
        EXPECT_FALSE(VerifyPasswordHash("", stored)) << stored;
    }
}

class SettingsPasswordTest : public DeviceRootFixture {};

TEST_F(SettingsPasswordTest, DefaultsToTheBuiltInPasswordWithoutAFile)
{
    // Checking against the default must not create the file.
    EXPECT_TRUE(CheckSettingsPassword("k507"));
    EXPECT_FALSE(CheckSettingsPassword("K507"));
    EXPECT_FALSE(HostExists("Program Files/Trek Mate/TMate.password"));
}

TEST_F(SettingsPasswordTest, ANewPasswordReplacesTheDefaultAndIsNotStoredInClear)
{
    ASSERT_TRUE(SetSettingsPassword("Z9x!long pass"));
    EXPECT_TRUE(CheckSettingsPassword("Z9x!long pass"));
    EXPECT_FALSE(CheckSettingsPassword("k507"));
    const std::string file = FileBytes("Program Files/Trek Mate/TMate.password");
    EXPECT_EQ(file.rfind("SettingsPassword=pbkdf2-sha256$", 0), 0U) << file;
    EXPECT_EQ(file.find("Z9x"), std::string::npos);
}

TEST_F(SettingsPasswordTest, RefusesEmptyAndMultiLinePasswords)
{
    EXPECT_FALSE(SetSettingsPassword(""));
    EXPECT_FALSE(SetSettingsPassword("ab\ncd"));
    // The explicit length 5 keeps the zero byte in the string; from a plain literal the password
    // would end after "ab".
    EXPECT_FALSE(SetSettingsPassword(std::string("ab\0cd", 5)));
    EXPECT_FALSE(HostExists("Program Files/Trek Mate/TMate.password"));
    EXPECT_TRUE(CheckSettingsPassword("k507"));
}

TEST_F(SettingsPasswordTest, AFailedWriteKeepsTheOldPassword)
{
    ASSERT_TRUE(SetSettingsPassword("first1"));
    // Lets the second file operation of the next save fail. The fault is cleared before the check,
    // so that the check reads the file undisturbed.
    FaultInjection::FailOperation(2);
    EXPECT_FALSE(SetSettingsPassword("second2"));
    FaultInjection::Reset();
    EXPECT_TRUE(CheckSettingsPassword("first1"));
}

TEST_F(SettingsPasswordTest, ADamagedFileMatchesNothing)
{
    // A damaged file must not bring the default back: "k507" fails even where the file holds it in
    // clear, because the value has to be a well-formed hash.
    for (const std::string& content : {std::string("SettingsPassword=k507\n"), std::string("garbage"),
                                       std::string(), std::string("SettingsPassword=\n")}) {
        PutFile("Program Files/Trek Mate/TMate.password", content);
        EXPECT_FALSE(CheckSettingsPassword("k507")) << content;
        EXPECT_FALSE(CheckSettingsPassword("")) << content;
    }
}

TEST_F(SettingsPasswordTest, ReadsAHashWrittenByHandWithWindowsLineEnds)
{
    // The carriage return has to go before the hash is decoded, as it is no Base64 character.
    PutFile("Program Files/Trek Mate/TMate.password", "SettingsPassword=" + QuickHash("abc") + "\r\n");
    EXPECT_TRUE(CheckSettingsPassword("abc"));
}
