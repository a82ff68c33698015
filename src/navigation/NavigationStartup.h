#pragma once
// The check at program start, while UseNavigation is on and this run has
// not started the navigation program yet: start it, ask it for the position
// and wait about 6 s for any answer. The start screen shows the messages.
#include <cstdint>
#include <string>

class NavigationOwner;

enum class NavStartupOutcome {
    NotStarted,  // "msgNavigationNotStart"
    NoAnswer,    // "msgNavigationNotStart" + "\n" + "msgErrorTimeOutNavTo"
    Answered,
};

struct NavStartupResult {
    NavStartupOutcome outcome = NavStartupOutcome::NotStarted;
    std::uint32_t navigatorPid = 0;  // what the document keeps; 0 unless answered
};

NavStartupResult RunNavigationStartupCheck(NavigationOwner* owner, const std::string& dataRoot);
