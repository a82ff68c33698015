/*
 * Runs start, request and wait as one blocking sequence, on a CNavigationRemote that lives only
 * for this call.
 */
#include "navigation/NavigationStartup.h"

#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigationWait.h"

namespace {
constexpr std::int64_t kAnswerWaitMs = 6000;
constexpr int kAnswerPollMs = 100;
}  // namespace

NavStartupResult RunNavigationStartupCheck(NavigationOwner* owner, const std::string& dataRoot)
{
    CNavigationRemote navigation(owner);
    NavStartupResult result;
    result.navigatorPid = navigation.StartNavigator();
    if (result.navigatorPid == 0)
        return result;
    const bool sent = navigation.RequestPosition(NavLocalPath(dataRoot, "gps.in"), NavExchangePath("gps.in"));
    // A request that was not sent skips the wait, so that case ends as NoAnswer at once.
    const bool answered =
        sent && NavWaitUntil([] { return CNavigationRemote::HasResultText(NavExchangePath("gps.out")); },
                             kAnswerWaitMs, kAnswerPollMs);
    if (answered) {
        result.outcome = NavStartupOutcome::Answered;
    } else {
        result.outcome = NavStartupOutcome::NoAnswer;
        result.navigatorPid = 0;
    }
    // Reached with and without an answer; only a failed start returns before it.
    navigation.BringProgramToFront();
    return result;
}
