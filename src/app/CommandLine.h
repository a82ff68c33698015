#pragma once
// The program's command line: the device root, the administrator's password
// command and the help. Anything else is refused with the help, so that a
// mistyped option never starts the program on a device root it was not
// meant for.
#include <string>

class CommandLine {
public:
    enum class Action {
        Run,                  // start the program
        SetSettingsPassword,  // "--set-settings-password"
        Help,                 // "--help": print the help, change nothing
        Refuse,               // an unknown option or a missing value
    };

    static CommandLine Parse(int argc, const char* const* argv);

    Action GetAction() const { return action_; }
    // Why the command line was refused ("" otherwise).
    const std::string& Problem() const { return problem_; }

    static std::string HelpText();

private:
    void Refuse(std::string problem);

    Action action_ = Action::Run;
    bool help_ = false;
    std::string problem_;
};
