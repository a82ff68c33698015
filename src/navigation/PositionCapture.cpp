/*
 * Carries one position request from the exchange files to a decided outcome. Run writes the
 * request, makes sure the navigation program runs, and then either reads answers or fills in the
 * demonstration position. EnsureNavigator records in startedHere_ whether this capture had to
 * start the program, and the later steps bring it to the front only in that case.
 */
#include "navigation/PositionCapture.h"

#include "foundation/LanguageMgr.h"
#include "navigation/NavCoordinates.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationOwner.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigationWait.h"
#include "navigation/NavigatorChannel.h"
#include "platform/DeviceFile.h"

namespace {

void RemoveIfThere(const std::string& path)
{
    // The result of the removal is dropped: a file that cannot be deleted does not stop the
    // capture.
    if (DeviceFile::Exists(path))
        DeviceFile::Remove(path);
}

bool IsValidPosition(const CNavGpsResult& answer)
{
    return IsValidCoordinate(answer.m_strLatitude, kMaxLatitudeMillionths) &&
           IsValidCoordinate(answer.m_strLongitude, kMaxLongitudeMillionths);
}

}  // namespace

CPositionCapture::CPositionCapture(CNavigationRemote& link, NavigationOwner* owner, const CLanguageMgr* language,
                                   std::string dataRoot, bool demo)
    : link_(link), owner_(owner), language_(language), dataRoot_(std::move(dataRoot)), demo_(demo)
{
}

std::string CPositionCapture::Translate(const std::string& key) const
{
    return language_ ? language_->Translate(key) : key;
}

CPositionCapture::Result CPositionCapture::Run(const std::string& localPath, const std::string& remotePath,
                                               std::uint32_t& navigatorPid)
{
    RemoveIfThere(NavExchangePath("setting.in.done"));
    RemoveIfThere(NavExchangePath("gps.done"));
    Result result;
    // The request is written before the program is started, so a program started here finds it
    // waiting. The demonstration mode sends it too.
    if (!link_.RequestPosition(localPath, remotePath)) {
        result.outcome = Outcome::RequestNotSent;
        return result;
    }
    if (!EnsureNavigator(navigatorPid)) {
        result.outcome = Outcome::NotStartable;
        return result;
    }
    if (!demo_)
        return ReadAnswers();
    // The demonstration mode reads no answer: it has a position of its own.
    result.outcome = Outcome::Position;
    result.answer = std::make_unique<CNavGpsResult>();
    result.answer->m_nGPSResult = 1;
    result.answer->m_strLatitude = kDemoLatitude;
    result.answer->m_strLongitude = kDemoLongitude;
    RaiseIfStartedHere();
    return result;
}

bool CPositionCapture::EnsureNavigator(std::uint32_t& navigatorPid)
{
    startedHere_ = false;
    if (GetNavigatorWindow() != 0)
        return true;
    // Set before the start is tried, so StartedHere() is true even when the start fails.
    // navigatorPid is then 0, whereas a program that was already running leaves it untouched.
    startedHere_ = true;
    if (owner_)
        owner_->ShowWaitNotice(Translate("lblUseGPS"), Translate("msgStartNavigationSoftware"));
    navigatorPid = link_.StartNavigator();
    return navigatorPid != 0;
}

CPositionCapture::Result CPositionCapture::ReadAnswers()
{
    Result result;
    // One counter serves silent and error reads alike. Six reads with code 0 end as NoAnswer after
    // five pauses, about 5 s; codes 0, 0 and then an error end as ErrorAnswer at read 3, although
    // it is the first error.
    for (int read = 1; read <= kMaxReads; ++read) {
        result.reads = read;
        result.answer =
            link_.ReadGpsResult(NavExchangePath("gps.out"), NavLocalPath(dataRoot_, "gps.out"), true);
        const std::int32_t code = result.answer->m_nGPSResult;
        if (code == 0) {
            if (read == kMaxReads) {
                RaiseIfStartedHere();
                result.outcome = Outcome::NoAnswer;
                return result;
            }
        } else if (code == 1 && IsValidPosition(*result.answer)) {
            // Code 1 with a coordinate out of range does not come here: it falls to the last
            // branch and counts as an error answer.
            RaiseIfStartedHere();
            result.outcome = Outcome::Position;
            return result;
        } else {
            AskAgain();
            if (read >= kErrorReads) {
                RaiseIfStartedHere();
                result.outcome = Outcome::ErrorAnswer;
                return result;
            }
        }
        NavSleep(kReadWaitMs);
    }
    return result;
}

void CPositionCapture::RaiseIfStartedHere()
{
    if (startedHere_)
        link_.BringProgramToFront();
}

// The navigation program takes up the same request once more.
void CPositionCapture::AskAgain()
{
    RemoveIfThere(NavExchangePath("gps.done"));
    DeviceFile::Move(NavExchangePath("gps.in.done"), NavExchangePath("gps.in"), true);
}
