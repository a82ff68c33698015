#pragma once
// The administrator's command "tmate --set-settings-password": the new
// settings password is read as one line from the input (so it never shows in
// the process list or the shell's history) and its hash is stored.
#include <iosfwd>

inline constexpr char kSetSettingsPasswordOption[] = "--set-settings-password";

bool HasSetSettingsPasswordOption(int argc, const char* const* argv);
// 0 when the password was stored; 1 with a message on err when the line is
// empty or the file could not be written (the old password then stays).
int RunSetSettingsPassword(std::istream& in, std::ostream& err);
// The same on the standard input; a terminal does not echo what is typed.
int RunSetSettingsPasswordFromStdin();
