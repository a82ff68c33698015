/*
 * Checks what leaving the program does: the frame hides and reports that it has exited, the log
 * file appears when debug mode is on and is absent otherwise, and stop requests go out when the
 * document holds a started navigation program. The app menu's command and the closing of the
 * window are both driven, to show that they end in the same exit.
 */
#include "app/ShellFixture.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class ExitTest : public ShellFixture {
protected:
    std::string Log() const { return FileBytes("KELXmlV2/Log/trekmate.log"); }
};

TEST_F(ExitTest, WithoutDebugModeNothingIsWritten)
{
    frame->show();
    frame->OnExit();
    EXPECT_TRUE(frame->HasExited());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(HostExists("KELXmlV2/Log/trekmate.log"));
    EXPECT_TRUE(script.navigatorRequests.empty());
}

TEST_F(ExitTest, DebugModeLogsTheExit)
{
    // The clock stands still before the exit, so the time expected in the log is exactly 17:30:05.
    Clock::SetFixed(QDateTime(QDate(2024, 5, 6), QTime(17, 30, 5)));
    doc->SetEnableDebugMode(1);
    frame->OnExit();
    const std::string log = Log();
    const auto first = log.find("\t\t\t\tEXIT APPLICATION!  date/time : ");
    const auto second = log.find("\nEXIT date/time : ");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    // Position 0 means that nothing was logged ahead of the exit line.
    EXPECT_EQ(first, 0U);
    EXPECT_LT(first, second);
    EXPECT_NE(log.find("17:30:05"), std::string::npos);
}

TEST_F(ExitTest, StopsTheNavigationProgramThatThisProgramStarted)
{
    doc->SetStorageLocation("\\Storage Card");
    // Any non-zero value counts as started here; only the first stop path follows the storage
    // location.
    doc->m_nNavigatorStarted = 4242;
    frame->OnExit();
    EXPECT_EQ(script.navigatorRequests, (std::vector<std::string>{"\\Storage Card\\KELXmlV2\\Navigation\\stop.in",
                                                                  "\\My Documents\\tb-navi.remote\\stop.in"}));
}

TEST_F(ExitTest, ExitFromTheAppMenu)
{
    doc->m_nNavigatorStarted = 1;
    frame->show();
    FindMenuCommand(frame->GetSoftKeyBar()->GetMenu(CSoftKeyBar::kApp), cmd::kExit)->trigger();
    EXPECT_TRUE(frame->HasExited());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(script.navigatorRequests.size(), 2U);  // once, although the window closed as well
}

TEST_F(ExitTest, ClosingTheWindowIsAnExit)
{
    doc->m_nNavigatorStarted = 1;
    frame->show();
    frame->close();
    EXPECT_TRUE(frame->HasExited());
    EXPECT_EQ(script.navigatorRequests.size(), 2U);
}

}  // namespace
