#pragma once
// The stop list's watch over a start-navigation request, one look per timer
// tick: is the navigation program still there, did it answer, and once it
// navigates, is the destination reached. The stop list runs the timer and
// shows the messages; this class decides.
#include "navigation/NavGpsResult.h"

#include <cstdint>
#include <memory>
#include <string>

class CNavigationRemote;

class CNavStartSupervisor {
public:
    static constexpr int kMaxUnansweredTicks = 80;

    enum class Outcome {
        Waiting,       // look again at the next tick
        ProgramGone,   // "msgNavStoped"; the navigator process id is now 0
        NotStartable,  // "msgNavigationNotStart"
        TimedOut,      // stop request sent, own window raised
        StartFailed,   // code 1: the description, ";" as line breaks
        StartRefused,  // code 3: stop request sent, own window raised
        Arrived,       // DistanceToTarget within 0 to 50
        DemoEnded,     // demo mode: any answer ends the watch quietly
    };

    struct Step {
        Outcome outcome = Outcome::Waiting;
        std::string description;                // of a start answer
        std::unique_ptr<CNavGpsResult> position;  // of the arrival
    };

    CNavStartSupervisor(CNavigationRemote& link, std::string dataRoot, bool demo);

    // A new hand-off: no tick counted, no answer yet.
    void Begin();
    // One look. navigatorPid is the document's value, set here when the
    // navigation program is gone or started again.
    Step Tick(std::uint32_t& navigatorPid);
    int UnansweredTicks() const { return ticks_; }

private:
    Step Finish(Outcome outcome, std::string description = {});
    Step OnNotAnswered(std::uint32_t& navigatorPid);
    Step OnNavigating();
    void SendStopNavigation();

    CNavigationRemote& link_;
    std::string dataRoot_;
    bool demo_ = false;
    int ticks_ = 0;
    bool answered_ = false;
};
