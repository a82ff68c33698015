#pragma once
// One capture of the current position through the navigation program, after
// the wait notices: the position request, the navigation program started
// when it does not run, and its answer read up to six times, one second
// apart, asking again after an error answer. The screen shows the messages
// and stores the position; this class decides.
#include "navigation/NavGpsResult.h"

#include <cstdint>
#include <memory>
#include <string>

class CLanguageMgr;
class CNavigationRemote;
class NavigationOwner;

class CPositionCapture {
public:
    static constexpr int kMaxReads = 6;
    // From this read on an error answer ends the capture.
    static constexpr int kErrorReads = 3;
    static constexpr int kReadWaitMs = 1000;
    // The position of the demonstration mode.
    static constexpr const char* kDemoLatitude = "50111855";
    static constexpr const char* kDemoLongitude = "8652527";

    enum class Outcome {
        RequestNotSent,  // "msg1File" + local path + "msg2File"
        NotStartable,    // "msgNavigationNotStart"; the link is to be forgotten
        NoAnswer,        // "msgErrorTimeOutNavTo" + "\n" + "msgTryAgain"
        ErrorAnswer,     // "msgErrGPS" with the code and description; the obligation is lifted
        Position,        // a valid position to show and store
    };

    struct Result {
        Outcome outcome = Outcome::NoAnswer;
        std::unique_ptr<CNavGpsResult> answer;  // the last answer read (the position for Position)
        int reads = 0;
    };

    // The owner shows the notice before the navigation program is started.
    CPositionCapture(CNavigationRemote& link, NavigationOwner* owner, const CLanguageMgr* language,
                     std::string dataRoot, bool demo);

    // Requests the position (local request path, exchange request path) and
    // reads the answer. navigatorPid is the document's value, set here when
    // the navigation program had to be started.
    Result Run(const std::string& localPath, const std::string& remotePath, std::uint32_t& navigatorPid);
    // True when this capture had to start the navigation program.
    bool StartedHere() const { return startedHere_; }

private:
    bool EnsureNavigator(std::uint32_t& navigatorPid);
    Result ReadAnswers();
    void RaiseIfStartedHere();
    static void AskAgain();
    std::string Translate(const std::string& key) const;

    CNavigationRemote& link_;
    NavigationOwner* owner_;
    const CLanguageMgr* language_;
    std::string dataRoot_;
    bool demo_ = false;
    bool startedHere_ = false;
};
