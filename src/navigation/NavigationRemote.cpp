/*
 * Runs the exchange with the outside navigation program: finds it running or starts it, posts it a
 * message, writes request files and turns result files into records. An object made with an owner
 * first empties the exchange folder, since leftovers would pass for answers. The request methods
 * only place a file; StartNavigator and PostCurrentState are what tell the program to look. The
 * read methods return a record even while no complete answer is there, with its default code.
 * m_nState follows the start answers, m_bStarted the last StartNavigator.
 */
#include "navigation/NavigationRemote.h"

#include "foundation/LanguageMgr.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "foundation/XmlFile.h"
#include "navigation/NavCoordinates.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationOwner.h"
#include "navigation/NavigationWait.h"
#include "navigation/NavigatorChannel.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>

#include <unistd.h>

namespace {

constexpr std::int64_t kStartWaitMs = 10000;
constexpr int kStartPollMs = 100;
// The same limit as in NavStartSupervisor.cpp. Keep both equal, or the window rises at another
// distance than the one that counts as arrival.
constexpr double kNearTarget = 50.0;

// Keeps the owner's busy state on for the length of a block, whichever return leaves it. A null
// owner is allowed and makes it do nothing.
class BusyScope {
public:
    explicit BusyScope(NavigationOwner* owner) : owner_(owner)
    {
        if (owner_)
            owner_->SetBusy(true);
    }
    ~BusyScope()
    {
        if (owner_)
            owner_->SetBusy(false);
    }
    // A copy would switch the busy state off a second time, and too early.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    NavigationOwner* owner_;
};

// Cuts toward zero, so "-3.7" gives -3. Values beyond the range are held at its ends, because
// casting such a double to an integer is undefined: "3000000000" gives 2147483647.
std::int32_t ToInt(const std::string& value)
{
    const double number = std::trunc(StringToDouble(value));
    if (number >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (number <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(number);
}

}  // namespace

CNavigationRemote::CNavigationRemote(NavigationOwner* owner) : m_pOwner(owner)
{
    BusyScope busy(m_pOwner);
    ClearExchangeFolder();
}

CNavigationRemote::CNavigationRemote(NavigationOwner* owner, const CLanguageMgr* language, bool getPosition,
                                     std::string caption)
    : m_pOwner(owner), m_strCaption(std::move(caption)), m_pLanguage(language), m_bGetPosition(getPosition)
{
    // The notice reads the caption, the language and the kind of request, so it may run only after
    // the initialisers above. Construction lasts until it returns.
    ShowWaitNotice();
}

std::string CNavigationRemote::Translate(const std::string& key) const
{
    // Without a language the key itself is shown.
    return m_pLanguage ? m_pLanguage->Translate(key) : key;
}

void CNavigationRemote::ShowWaitNotice()
{
    {
        // The inner block ends the busy state before the notice appears.
        BusyScope busy(m_pOwner);
        ClearExchangeFolder();
    }
    // Without an owner the exchange folder has still been emptied.
    if (!m_pOwner)
        return;
    // The caption belongs to the start-navigation text only, on a line of its own; a position
    // request shows none.
    const std::string text =
        m_bGetPosition ? Translate("msgGetPosition") : Translate("msgStartNavigation") + "\n" + m_strCaption;
    m_pOwner->ShowWaitNotice(Translate("lblUseGPS"), text);
}

std::uint32_t CNavigationRemote::StartNavigator()
{
    BusyScope busy(m_pOwner);
    const std::int32_t requestId = NextNavRequestId();
    // Cleared first, so the early return below leaves IsStarted false instead of an older result.
    m_bStarted = false;
    // A program that already runs is used again, and no second one is started.
    std::uint32_t pid = GetNavigatorWindow();
    if (pid == 0) {
        // The navigation program finds its exchange folder ready and private.
        EnsureExchangeFolder(kNavExchangeFolder);
        pid = DeviceFile::Exists(kNavigatorProgram) ? RunProgram(kNavigatorProgram) : 0;
        if (pid == 0)
            return 0;
        // Until it shows itself in the exchange folder, or ends at once.
        NavWaitUntil([pid] { return GetNavigatorWindow() != 0 || !IsProcessRunning(pid); }, kStartWaitMs, kStartPollMs);
    }
    // Asked again, because the wait also ends when the time is up or the process has gone. The
    // process id is returned in those cases too; only m_bStarted tells whether the message was
    // posted.
    if (GetNavigatorWindow() != 0)
        m_bStarted = PostNavigatorMessage(requestId, static_cast<std::uint32_t>(::getpid()));
    return pid;
}

bool CNavigationRemote::PostCurrentState()
{
    const std::int32_t requestId = NextNavRequestId();
    // No start is tried here. The caller has to deal with a program that is gone, as
    // CNavStartSupervisor does with ProgramGone.
    if (GetNavigatorWindow() == 0)
        return false;
    return PostNavigatorMessage(requestId, static_cast<std::uint32_t>(::getpid()));
}

std::uint32_t CNavigationRemote::BringProgramToFront()
{
    if (!m_pOwner)
        return 0;
    m_pOwner->BringToFront();
    // The read methods store this in m_nFrontProcessId, where 0 means that the read raised no
    // window.
    return static_cast<std::uint32_t>(::getpid());
}

std::uint32_t CNavigationRemote::RunProgram(const std::string& programPath)
{
    const std::filesystem::path program = DevicePath::ToHost(programPath);
    const std::filesystem::path exchange = DevicePath::ToHost(kNavExchangeFolder);
    if (program.empty() || exchange.empty())
        return 0;
    // An argument vector and no shell: no part of a path is ever read as a
    // command.
    const QStringList arguments{QStringLiteral("--exchange"), QString::fromStdString(exchange.string())};
    qint64 pid = 0;
    // Detached, so the navigation program can outlive this one. Its working directory is its own
    // folder, and a start that gives no usable process id counts as failed.
    if (!QProcess::startDetached(QString::fromStdString(program.string()), arguments,
                                 QString::fromStdString(program.parent_path().string()), &pid) ||
        pid <= 0) {
        WriteLog("", "Navigation program not started: " + program.string(), true);
        return 0;
    }
    return static_cast<std::uint32_t>(pid);
}

bool CNavigationRemote::RequestPosition(const std::string& localPath, const std::string& remotePath)
{
    return WriteRequestFile(PositionRequestText(), localPath, remotePath);
}

bool CNavigationRemote::RequestStartNavigation(const std::string& latitude, const std::string& longitude,
                                               const std::string& address, const std::string& caption,
                                               const std::string& localPath, const std::string& remotePath)
{
    // From here on ShowWaitNotice gives the start-navigation text.
    m_bGetPosition = false;
    return WriteRequestFile(StartNavigationRequestText(latitude, longitude, address, caption), localPath,
                            remotePath);
}

bool CNavigationRemote::RequestStopNavigation(const std::string& localPath, const std::string& remotePath)
{
    return WriteRequestFile(StopNavigationRequestText(), localPath, remotePath);
}

bool CNavigationRemote::RequestEndNavigator(const std::string& localPath, const std::string& remotePath)
{
    m_bGetPosition = false;
    return WriteRequestFile(EndRequestText(), localPath, remotePath);
}

bool CNavigationRemote::HasResultText(const std::string& path)
{
    return !ReadXmlFile(path).empty();
}

// m_nGPSResult must be set before the call, as it decides whether empty coordinates are accepted.
void CNavigationRemote::ReadCoordinates(const std::string& text, CNavGpsResult& result) const
{
    // A missing line and an empty value both become "", so the checks below treat them alike.
    result.m_strLongitude = FindResultValue(text, "Longitude=").value_or("");
    result.m_strLatitude = FindResultValue(text, "Latitude=").value_or("");
    const bool valid = IsValidCoordinate(result.m_strLatitude, kMaxLatitudeMillionths) &&
                       IsValidCoordinate(result.m_strLongitude, kMaxLongitudeMillionths);
    // A valid position needs both coordinates; an answer without a position
    // may leave them empty.
    const bool empty = result.m_strLatitude.empty() && result.m_strLongitude.empty();
    if (valid || (empty && result.m_nGPSResult != 1))
        return;
    WriteLog("", "Navigation position refused: Latitude=" + result.m_strLatitude +
                     " Longitude=" + result.m_strLongitude, true);
    // Refused texts are dropped whatever the code, but only code 1 is replaced: 1 with
    // Latitude=95000000 becomes -1000, while 2 or -1 keeps its value and description.
    result.m_strLatitude.clear();
    result.m_strLongitude.clear();
    if (result.m_nGPSResult == 1) {
        result.m_nGPSResult = CNavGpsResult::kRefusedPosition;
        result.m_strGPSResultDesc = "Position out of range";
    }
}

std::unique_ptr<CNavGpsResult> CNavigationRemote::ReadGpsResult(const std::string& resultPath,
                                                                const std::string& copyPath, bool raiseOnError)
{
    auto result = std::make_unique<CNavGpsResult>();
    const std::string text = ReadXmlFile(resultPath);
    const auto gpsResult = FindResultValue(text, "GPSResult=");
    if (!gpsResult)
        return result;  // not answered yet, or not written whole
    const std::int32_t code = ToInt(*gpsResult);
    // A valid position needs both coordinates.
    if (code == 1 && (!FindResultValue(text, "Latitude=") || !FindResultValue(text, "Longitude=")))
        return result;
    // Copied only once the answer has passed the checks above, because an existing copy stays and
    // an unfinished one would be kept.
    DeviceFile::Copy(resultPath, copyPath, false);
    result->m_nGPSResult = code;
    result->m_strGPSResultDesc = FindResultValue(text, "GPSResultDesc=").value_or("");
    ReadCoordinates(text, *result);
    const auto distance = FindResultValue(text, "DistanceToTarget=");
    result->m_dDistanceToTarget = distance ? StringToDouble(*distance) : -1.0;
    result->m_dTimeToTarget = StringToDouble(FindResultValue(text, "TimeToTarget=").value_or(""));

    // The code is taken as ReadCoordinates left it. A refused position is negative, so nearness
    // does not raise the window for it; raiseOnError does. A distance of -1.0 is not near.
    const bool nearTarget =
        result->m_dDistanceToTarget >= 0.0 && result->m_dDistanceToTarget <= kNearTarget;
    if ((result->m_nGPSResult > 0 && nearTarget) || (result->m_nGPSResult < 0 && raiseOnError))
        result->m_nFrontProcessId = BringProgramToFront();
    return result;
}

std::unique_ptr<CNavStartResult> CNavigationRemote::ReadStartResult(const std::string& resultPath,
                                                                    const std::string& copyPath)
{
    auto result = std::make_unique<CNavStartResult>();
    const std::string text = ReadXmlFile(resultPath);
    const auto raw = FindResultValue(text, "StartNavigationResult=");
    if (!raw)
        return result;  // not answered yet, or not written whole
    DeviceFile::Copy(resultPath, copyPath, false);
    result->m_strDescription = FindResultValue(text, "StartNavigationResultDesc=").value_or("");
    const std::int32_t value = ToInt(*raw);
    // Tested before the other negative values, which mean a failed start. A refusal changes
    // neither m_nState nor the window; CNavStartSupervisor raises the window and sends the stop
    // request itself.
    if (value == -3) {
        result->m_nResult = CNavStartResult::kRefused;
    } else if (value < 0) {
        result->m_nResult = CNavStartResult::kStartFailed;
        m_nState = kStateStartFailed;
        result->m_nFrontProcessId = BringProgramToFront();
    } else {
        result->m_nResult = CNavStartResult::kStarted;
        m_nState = kStateNavigating;
    }
    return result;
}
