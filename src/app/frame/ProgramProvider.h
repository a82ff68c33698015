#pragma once
// The program's own frame operations: the settings password, the About box
// and the navigation program's stop request at exit.
#include <string>

class ProgramProvider {
public:
    virtual ~ProgramProvider() = default;
    virtual bool AskSettingsPassword() { return false; }
    virtual void ShowAbout() {}
    // Writes the navigation program's stop request files.
    virtual void RequestEndNavigator(const std::string& /*localRequest*/, const std::string& /*remoteRequest*/) {}
};
