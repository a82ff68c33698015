// The administrator's command that sets another settings password.
#include "app/frame/SettingsPasswordCommand.h"

#include "foundation/PasswordHash.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <sstream>

// Takes the command in two halves: HasSetSettingsPasswordOption looks for the option among the
// arguments, and RunSetSettingsPassword reads a line, stores it and answers 0, or answers 1 when
// there was nothing to store. String streams take the place of the console, so a test can also
// read the messages.
class SettingsPasswordCommandTest : public DeviceRootFixture {};

TEST_F(SettingsPasswordCommandTest, IsRecognisedAmongTheOtherArguments)
{
    const char* withOption[] = {"tmate", "--device-root", "/x", "--set-settings-password"};
    // The longer option must not count: a comparison of the beginning alone would accept it.
    const char* without[] = {"tmate", "--device-root", "--set-settings-password-x"};
    EXPECT_TRUE(HasSetSettingsPasswordOption(4, withOption));
    EXPECT_FALSE(HasSetSettingsPasswordOption(3, without));
}

TEST_F(SettingsPasswordCommandTest, StoresTheFirstLineOfTheInput)
{
    // The carriage return belongs to the line ending, so the stored password is the eight
    // characters before it.
    std::istringstream in("n3w Pass\r\nsecond line\n");
    std::ostringstream err;
    EXPECT_EQ(RunSetSettingsPassword(in, err), 0) << err.str();
    EXPECT_TRUE(CheckSettingsPassword("n3w Pass"));
    EXPECT_FALSE(CheckSettingsPassword("k507"));
    EXPECT_EQ(err.str().find("n3w"), std::string::npos) << "the password is never echoed";
}

TEST_F(SettingsPasswordCommandTest, AnEmptyLineChangesNothing)
{
    for (const char* input : {"", "\n", "\r\n"}) {
        std::istringstream in(input);
        std::ostringstream err;
        EXPECT_EQ(RunSetSettingsPassword(in, err), 1);
        EXPECT_NE(err.str().find("unchanged"), std::string::npos);
    }
    // Looked at once after all three inputs: a refused line must not leave even an empty password
    // file behind.
    EXPECT_FALSE(HostExists("Program Files/Trek Mate/TMate.password"));
}
