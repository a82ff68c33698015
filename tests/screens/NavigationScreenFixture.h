#pragma once
// The route-day fixture with route 501 chosen and its first stop current,
// a fixed clock whose navigation waits advance it, and the stand-in
// navigation program that a test may install on the device.
#include "navigation/NavigationWait.h"
#include "navigation/NavigatorChannel.h"
#include "platform/Clock.h"
#include "screens/RouteDayFixture.h"
#include "screens/route/RouteChoice.h"

#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

class NavigationScreenFixture : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        Clock::SetFixed(QDateTime(QDate(2026, 3, 2), QTime(9, 15)), 1000);
        // The stand-in answers in real time: a wait lasts a quarter of its length.
        SetNavSleepFunction([](int ms) {
            Clock::Advance(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms / 4));
        });
        std::filesystem::create_directories(Host("KELXmlV2/Navigation"));
        doc->m_nCurrentRoute = 0;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(0));
        doc->m_nCurrentStop = 0;
        doc->m_bUseNavigation = true;
    }
    void TearDown() override
    {
        const std::uint32_t pid = GetNavigatorWindow();
        if (pid != 0 && pid != static_cast<std::uint32_t>(::getpid()))
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        WaitReal([] { return GetNavigatorWindow() == 0 || GetNavigatorWindow() == static_cast<std::uint32_t>(::getpid()); });
        SetNavSleepFunction({});
        RouteDayFixture::TearDown();
    }

    CStop& Stop() const { return *doc->GetCurrentStop(); }

    void InstallNavigator(const std::string& settings)
    {
        const std::filesystem::path folder = Host("Program Files/fleet navigator 5");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(TMATE_FAKENAV_PATH, folder / "Navigator.exe");
        std::filesystem::permissions(folder / "Navigator.exe", std::filesystem::perms::owner_all);
        PutFile("Program Files/fleet navigator 5/fakenav.conf", settings + "\nLifetimeMs=60000\n");
    }

    static std::string ExchangeHost(const std::string& name) { return "My Documents/tb-navi.remote/" + name; }

    static bool WaitReal(const std::function<bool()>& ready)
    {
        for (int i = 0; i < 500 && !ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ready();
    }
};
