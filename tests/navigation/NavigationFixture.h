#pragma once
// A device root with the data folder's Navigation subfolder, a fixed clock
// whose waits advance it, and an owner window that records what is asked of
// it.
#include "navigation/NavigationOwner.h"
#include "navigation/NavigationWait.h"
#include "support/DeviceRootFixture.h"

#include <string>
#include <vector>

class RecordingOwner : public NavigationOwner {
public:
    void BringToFront() override { ++raised; }
    void ShowWaitNotice(const std::string& title, const std::string& text) override
    {
        notices.push_back(title + "|" + text);
    }
    int raised = 0;
    std::vector<std::string> notices;
};

class NavigationFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        Clock::SetFixed(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 1000);
        SetNavSleepFunction([](int ms) { Clock::Advance(ms); });
        std::filesystem::create_directories(Host("KELXmlV2/Navigation"));
    }
    void TearDown() override
    {
        SetNavSleepFunction({});
        DeviceRootFixture::TearDown();
    }

    static std::string Local(const std::string& name) { return "\\KELXmlV2\\Navigation\\" + name; }
    static std::string Exchange(const std::string& name) { return "\\My Documents\\tb-navi.remote\\" + name; }
    static std::string ExchangeHost(const std::string& name) { return "My Documents/tb-navi.remote/" + name; }

    RecordingOwner owner_;
};
