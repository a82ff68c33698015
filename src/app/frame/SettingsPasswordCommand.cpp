/*
 * Reads the new settings password as one line and hands it to SetSettingsPassword; on a terminal,
 * echo is off around that read and the saved mode is put back afterwards.
 */
#include "app/frame/SettingsPasswordCommand.h"

#include "foundation/PasswordHash.h"

#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

bool HasSetSettingsPasswordOption(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kSetSettingsPasswordOption) == 0)
            return true;
    }
    return false;
}

int RunSetSettingsPassword(std::istream& in, std::ostream& err)
{
    std::string password;
    std::getline(in, password);
    // getline drops the newline but keeps a carriage return: "abc\r\n" arrives as "abc\r" and is
    // stored as "abc", while a bare "\r" counts as empty.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.empty()) {
        err << "No password given: the settings password is unchanged." << std::endl;
        return 1;
    }
    if (!SetSettingsPassword(password)) {
        err << "The settings password could not be stored in " << SettingsPasswordPath() << "." << std::endl;
        return 1;
    }
    err << "The settings password is changed." << std::endl;
    return 0;
}

int RunSetSettingsPasswordFromStdin()
{
    // Piped input has no echo to switch off and gets no prompt.
    if (!::isatty(STDIN_FILENO))
        return RunSetSettingsPassword(std::cin, std::cerr);
    termios saved{};
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::cerr << "New settings password: " << std::flush;
    // The result is held so that echo returns before the function does.
    const int result = RunSetSettingsPassword(std::cin, std::cerr);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return result;
}
