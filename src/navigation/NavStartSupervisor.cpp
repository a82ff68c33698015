/*
 * Decides, one Tick at a time, how a start-navigation request is getting on. Begin clears the tick
 * count and the answered mark, which the ticks share, for each new hand-off. Tick first reaches
 * the running program, then reads setting.out and branches on its code; once navigation runs, it
 * also asks for a position and looks at the distance. Results other than Waiting are built by
 * Finish.
 */
#include "navigation/NavStartSupervisor.h"

#include "navigation/NavStartResult.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigationWait.h"

namespace {
constexpr int kPositionAnswerWaitMs = 1000;
constexpr double kNearTarget = 50.0;
}  // namespace

CNavStartSupervisor::CNavStartSupervisor(CNavigationRemote& link, std::string dataRoot, bool demo)
    : link_(link), dataRoot_(std::move(dataRoot)), demo_(demo)
{
}

void CNavStartSupervisor::Begin()
{
    ticks_ = 0;
    answered_ = false;
}

// Resets the tick count only; answered_ keeps its value until Begin.
CNavStartSupervisor::Step CNavStartSupervisor::Finish(Outcome outcome, std::string description)
{
    ticks_ = 0;
    Step step;
    step.outcome = outcome;
    step.description = std::move(description);
    return step;
}

void CNavStartSupervisor::SendStopNavigation()
{
    link_.RequestStopNavigation(NavLocalPath(dataRoot_, "StopNav.in"), NavExchangePath("StopNav.in"));
}

CNavStartSupervisor::Step CNavStartSupervisor::Tick(std::uint32_t& navigatorPid)
{
    // Comes before the result is read, so an answer left behind by a program that has ended is not
    // acted on.
    if (!link_.PostCurrentState()) {
        navigatorPid = 0;
        return Finish(Outcome::ProgramGone);
    }
    const auto start = link_.ReadStartResult(NavExchangePath("setting.out"), NavLocalPath(dataRoot_, "setting.out"));
    if (start->m_nResult != CNavStartResult::kNotAnswered)
        answered_ = true;
    // Stands before the switch, so in demo mode a refusal ends quietly too and sends no stop
    // request.
    if (demo_ && start->m_nResult != CNavStartResult::kNotAnswered) {
        link_.BringProgramToFront();
        return Finish(Outcome::DemoEnded);
    }
    switch (start->m_nResult) {
    case CNavStartResult::kNotAnswered:
        return OnNotAnswered(navigatorPid);
    // ReadStartResult has already raised the window for this code, unlike for the refusal below.
    case CNavStartResult::kStartFailed:
        return Finish(Outcome::StartFailed, start->m_strDescription);
    case CNavStartResult::kStarted:
        return OnNavigating();
    case CNavStartResult::kRefused:
        link_.BringProgramToFront();
        SendStopNavigation();
        return Finish(Outcome::StartRefused, start->m_strDescription);
    default:
        return {};
    }
}

CNavStartSupervisor::Step CNavStartSupervisor::OnNotAnswered(std::uint32_t& navigatorPid)
{
    // After an answer, an emptied result is no reason to give up.
    if (answered_)
        return {};
    if (navigatorPid == 0) {
        navigatorPid = link_.StartNavigator();
        return navigatorPid == 0 ? Finish(Outcome::NotStartable) : Step{};
    }
    // The first 79 unanswered ticks wait, the 80th gives up. A tick spent in StartNavigator is not
    // counted.
    if (++ticks_ < kMaxUnansweredTicks)
        return {};
    SendStopNavigation();
    link_.BringProgramToFront();
    return Finish(Outcome::TimedOut);
}

CNavStartSupervisor::Step CNavStartSupervisor::OnNavigating()
{
    // An identical gps.in still waiting counts as delivered, so each tick may repeat the request.
    if (!link_.RequestPosition(NavLocalPath(dataRoot_, "gps.in"), NavExchangePath("gps.in")))
        return {};
    NavSleep(kPositionAnswerWaitMs);
    auto position = link_.ReadGpsResult(NavExchangePath("gps.out"), NavLocalPath(dataRoot_, "gps.out"), false);
    // Without an answer the distance is -1.0 and the watch goes on; 0 and 50 themselves count as
    // arrived.
    if (position->m_dDistanceToTarget < 0.0 || position->m_dDistanceToTarget > kNearTarget)
        return {};
    Step step = Finish(Outcome::Arrived);
    step.position = std::move(position);
    return step;
}
