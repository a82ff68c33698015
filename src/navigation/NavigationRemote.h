#pragma once
// The link to the outside navigation program: starting it, telling it to
// look at the exchange folder, the request files sent to it and the results
// read back from it, and bringing the program's own window back to the front.
//
// One object lives as long as the screen that made it. The program's own
// window is reached through the screen's NavigationOwner; without an owner
// (the object made at exit) nothing is raised or shown.
#include "navigation/NavGpsResult.h"
#include "navigation/NavStartResult.h"

#include <cstdint>
#include <memory>
#include <string>

class CLanguageMgr;
class NavigationOwner;

class CNavigationRemote {
public:
    enum State : std::int32_t { kStateNone = 0, kStateStartFailed = 1, kStateNavigating = 2 };

    // Only for the end request at exit: no owner, nothing cleared.
    CNavigationRemote() = default;
    // Empties the exchange folder of earlier exchanges.
    explicit CNavigationRemote(NavigationOwner* owner);
    // Shows the wait notice (which empties the exchange folder first).
    CNavigationRemote(NavigationOwner* owner, const CLanguageMgr* language, bool getPosition, std::string caption);
    // Leaves the navigation program running.
    ~CNavigationRemote() = default;

    CNavigationRemote(const CNavigationRemote&) = delete;
    CNavigationRemote& operator=(const CNavigationRemote&) = delete;

    void SetCaption(const std::string& caption) { m_strCaption = caption; }
    void ShowWaitNotice();

    // Starts the navigation program unless it already runs, waits up to
    // 10000 ms for it to come up, and tells it to look at the exchange
    // folder. Its process id; 0 when its program file is missing or it
    // could not be started.
    std::uint32_t StartNavigator();
    // Tells the running navigation program to look at the exchange folder;
    // false when it does not run.
    bool PostCurrentState();
    // Raises the owner's window; the program's own process id, 0 when there
    // is no owner.
    std::uint32_t BringProgramToFront();
    // Starts the program file (a device path) without a shell; its process
    // id, 0 when it could not be started.
    static std::uint32_t RunProgram(const std::string& programPath);

    // Requests: true when the request was written and delivered.
    bool RequestPosition(const std::string& localPath, const std::string& remotePath);
    bool RequestStartNavigation(const std::string& latitude, const std::string& longitude, const std::string& address,
                                const std::string& caption, const std::string& localPath,
                                const std::string& remotePath);
    bool RequestStopNavigation(const std::string& localPath, const std::string& remotePath);
    bool RequestEndNavigator(const std::string& localPath, const std::string& remotePath);

    // Results. A result is taken only when it is complete; an answered one is
    // copied to copyPath (an existing copy stays).
    static bool HasResultText(const std::string& path);
    std::unique_ptr<CNavGpsResult> ReadGpsResult(const std::string& resultPath, const std::string& copyPath,
                                                 bool raiseOnError);
    std::unique_ptr<CNavStartResult> ReadStartResult(const std::string& resultPath, const std::string& copyPath);

    std::int32_t GetState() const { return m_nState; }
    bool IsStarted() const { return m_bStarted; }
    bool IsGetPosition() const { return m_bGetPosition; }

private:
    std::string Translate(const std::string& key) const;
    void ReadCoordinates(const std::string& text, CNavGpsResult& result) const;

    NavigationOwner* m_pOwner = nullptr;
    std::int32_t m_nState = kStateNone;
    bool m_bStarted = false;
    std::string m_strCaption;
    const CLanguageMgr* m_pLanguage = nullptr;
    bool m_bGetPosition = false;
};
