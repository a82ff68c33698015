// The route start screen: the mileage field's table of typed texts, what the
// screen shows, and what OK records (route file, route list, route-start
// transaction) or refuses.
#include "screens/route/RouteStartView.h"

#include "screens/RouteScreensFixture.h"
#include "support/NonRegularFiles.h"
#include "support/WriteFailureTold.h"

#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "app/dialogs/DialogScript.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int kOk = CRouteStartView::kOkButtonId;
constexpr int kMileage = CRouteStartView::kMileageEditId;

class RouteStartViewTest : public RouteScreensFixture {
protected:
    void Open()
    {
        ChooseRoute(kNewRoute);
        ShowScreen(ScreenClass::RouteStartView);
    }

    bool OkEnabled() const
    {
        const bool button = ButtonEnabled(kOk);
        EXPECT_EQ(button, ItemEnabled(screen::kRouteStart, 0));
        return button;
    }
};

struct StartCase {
    const char* typed;
    const char* field;
    bool ok;
    std::vector<std::string> messages;
};

TEST_F(RouteStartViewTest, TypedMileageGivesFieldOkStateAndMessages)
{
    const StartCase cases[] = {
        {"0", "0", false, {}},
        {"", "", false, {}},
        {"0.0", "0.0", false, {"msgMileagePozitive"}},
        {"1000000000", "1000000000", false, {"msgMaxStartMileage"}},
        {"999999999", "999999999", true, {}},
        {"123.", "123.", false, {}},
        {"123.4", "123.4", true, {}},
        {"12a", "12", true, {"msgInvalidStartMileage"}},
        {"12.34", "12.3", true, {"msgDecAllowed"}},
        {"0042", "42", true, {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        {
            DialogScript dialogs(&doc->m_language);
            for (const std::string& key : c.messages)
                dialogs.Expect(key, DialogAnswer::Ok);
            Type(c.typed);
            std::vector<std::string> shown;
            for (const DialogScript::Shown& dialog : dialogs.ShownDialogs())
                shown.push_back(dialog.key);
            EXPECT_EQ(shown, c.messages);
        }
        EXPECT_EQ(FieldText(), c.field);
        EXPECT_EQ(OkEnabled(), c.ok);
    }
}

TEST_F(RouteStartViewTest, OpensWithTheRouteTheTimeAndTheStoredMileage)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 5, 30)));
    Open();
    EXPECT_EQ(Text(1007), "Route 12, Monday, West & Harbour");
    EXPECT_EQ(Text(1498), "06:05");
    EXPECT_EQ(Text(1502), "Start mileage");
    EXPECT_EQ(FieldText(), "0");
    EXPECT_FALSE(OkEnabled());

    // A route that has its start mileage already opens with it, OK enabled.
    doc->m_routes.GetAt(kNewRoute)->SetStartMileage(45210.4);
    Open();
    EXPECT_EQ(FieldText(), "45210");
    EXPECT_TRUE(OkEnabled());
}

TEST_F(RouteStartViewTest, OkWithoutAnAcceptedMileageWritesNothing)
{
    Open();
    Type("123.");
    frame->SwitchView(cmd::kRouteStartOk);
    EXPECT_EQ(Shown(), "CRouteStartView");
    EXPECT_FALSE(HostExists(Work("RouteTransaction_4711.xml")));
    EXPECT_FALSE(HostExists(Export("RouteTransaction_4711.xml")));
    EXPECT_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartTime(), "00:00");
}

TEST_F(RouteStartViewTest, CancelWritesNothingAndReturnsToTheRouteSelection)
{
    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    Open();
    Type("500");
    frame->SwitchView(cmd::kRouteStartCancel);
    EXPECT_EQ(Shown(), "CRouteSelectView");
    EXPECT_EQ(FileBytes("KELXmlV2/Route_4711.xml"), routeFile);
    EXPECT_FALSE(HostExists(Export("RouteTransaction_4711.xml")));
}

TEST_F(RouteStartViewTest, OkRecordsTheStartTakenWhenTheScreenOpened)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 5)));
    Open();
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 15)));
    Type("45210.5");
    frame->SwitchView(cmd::kRouteStartOk);
    EXPECT_EQ(Shown(), "CStopSelectView");

    const CRouteHeader* entry = doc->m_routes.GetAt(kNewRoute);
    EXPECT_EQ(entry->GetStartTime(), "06:05");
    EXPECT_DOUBLE_EQ(entry->GetStartMileage(), 45210.5);
    EXPECT_EQ(doc->m_currentRoute.GetRouteStartTime(), "06:05");
    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    EXPECT_NE(routeFile.find("StartTime=\"06:05\""), std::string::npos) << routeFile;
    EXPECT_NE(routeFile.find("StartMileage=\"45210.5\""), std::string::npos) << routeFile;
}

// "00:00" means "not started" to every reader of the route: a start in the
// first minute after midnight is recorded a minute on, so that the route
// counts as started and is not offered for a second start.
TEST_F(RouteStartViewTest, AStartJustAfterMidnightCountsAsStarted)
{
    for (const QTime opened : {QTime(0, 0), QTime(0, 0, 59)}) {
        SCOPED_TRACE(opened.toString().toStdString());
        Clock::SetFixed(QDateTime(QDate(2024, 1, 8), opened));
        Open();
        EXPECT_EQ(Text(1498), "00:01");
        Type("45210");
        frame->SwitchView(cmd::kRouteStartOk);
        EXPECT_EQ(Shown(), "CStopSelectView");
        EXPECT_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartTime(), "00:01");
        EXPECT_TRUE(CRouteSelectView::TestRouteState(*doc, true));
        EXPECT_NE(FileBytes("KELXmlV2/Route_4711.xml").find("StartTime=\"00:01\""), std::string::npos);
        EXPECT_NE(FileBytes(Export("RouteTransaction_4711.xml")).find("StartTime=\"00:01\""), std::string::npos);
    }
}

TEST_F(RouteStartViewTest, WithoutASelectedRouteOkIsRefused)
{
    Open();
    Type("500");
    doc->m_nCurrentRoute = -1;
    frame->SwitchView(cmd::kRouteStartOk);
    EXPECT_EQ(Shown(), "CRouteStartView");
    EXPECT_FALSE(HostExists(Export("RouteTransaction_4711.xml")));
    EXPECT_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartTime(), "00:00");
}

// A full disk at the route start: the driver is told why and stays on the
// screen; neither the route file nor the start record changes, and OK once
// the storage takes it starts the route.
TEST_F(RouteStartViewTest, AFullDiskTellsTheDriverAndTheRouteIsNotStarted)
{
    Open();
    Type("45210");
    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        FaultInjection::FillDisk();
        frame->SwitchView(cmd::kRouteStartOk);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_NE(dialogs.ShownDialogs()[0].text.find("The storage is full."), std::string::npos);
    }
    EXPECT_EQ(Shown(), "CRouteStartView");
    EXPECT_EQ(FileBytes("KELXmlV2/Route_4711.xml"), routeFile);
    EXPECT_FALSE(HostExists(Work("RouteTransaction_4711.xml")));
    EXPECT_FALSE(HostExists(Export("RouteTransaction_4711.xml")));
    EXPECT_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartTime(), "00:00");

    frame->SwitchView(cmd::kRouteStartOk);
    EXPECT_EQ(Shown(), "CStopSelectView");
    EXPECT_NE(FileBytes(Export("RouteTransaction_4711.xml")).find("StartMileage=\"45210\""), std::string::npos);
}

// The route's transaction file cut short, or no file in its place: the
// start is not written over it, the driver is told which file cannot be
// read and stays on the screen, and the route is not started.
TEST_F(RouteStartViewTest, ARouteFileThatCannotBeTakenAsItIsIsToldAndTheRouteNotStarted)
{
    const std::string cutShort = "<Transactions><Transaction  ID=\"1\" RouteID=\"4711\" Sta";
    const struct {
        const char* name;
        std::string file;
        bool pipe;
    } cases[] = {
        {"cut short in Export", Export("RouteTransaction_4711.xml"), false},
        {"a named pipe in Work", Work("RouteTransaction_4711.xml"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& folder : {Work(""), Export("")}) {
            std::filesystem::remove_all(Host(folder));
            std::filesystem::create_directories(Host(folder));
        }
        if (c.pipe)
            PlaceNonFile(NonFile::Pipe, Host(c.file));
        else
            PutFile(c.file, cutShort);
        Open();
        Type("45210");
        const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
        {
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
            ExpectReturnsDespitePipe(Host(c.file), [&] { frame->SwitchView(cmd::kRouteStartOk); });
            EXPECT_TRUE(dialogs.Failures().empty());
            ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.", c.file,
                                   root_);
        }
        EXPECT_EQ(Shown(), "CRouteStartView");
        EXPECT_EQ(FileBytes("KELXmlV2/Route_4711.xml"), routeFile);
        EXPECT_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartTime(), "00:00");
        if (c.pipe)
            EXPECT_TRUE(StillThere(NonFile::Pipe, Host(c.file)));
        else
            EXPECT_EQ(FileBytes(c.file), cutShort);
        EXPECT_EQ(HostExists(Work("RouteTransaction_4711.xml")), c.pipe);
        EXPECT_EQ(HostExists(Export("RouteTransaction_4711.xml")), !c.pipe);
    }
}

TEST_F(RouteStartViewTest, OkWritesTheRouteStartTransactionIntoExport)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 5)));
    Open();
    Type("45210");
    frame->SwitchView(cmd::kRouteStartOk);

    EXPECT_FALSE(HostExists(Work("RouteTransaction_4711.xml")));
    const std::string transaction = FileBytes(Export("RouteTransaction_4711.xml"));
    EXPECT_NE(transaction.find("ID=\"1\" RouteID=\"4711\" StartTime=\"06:05\" StartMileage=\"45210\""),
              std::string::npos)
        << transaction;
    EXPECT_EQ(transaction.find("ID=\"2\""), std::string::npos) << transaction;
}

// The screen has no keys of its own: Enter is Next (OK, which starts the
// route only with an accepted mileage), Escape is Back (Cancel), each
// dropped within the key interval; in the mileage field Left and Right move
// the caret.
TEST_F(RouteStartViewTest, KeysAreOkAndCancel)
{
    struct Case {
        KeyRow row;
        const char* typed;
        bool started;
    };
    const Case cases[] = {
        {{"Enter", Qt::Key_Return, kMileage, 1000, "CStopSelectView"}, "45210", true},
        {{"Enter on the OK button", Qt::Key_Return, kOk, 1000, "CStopSelectView"}, "45210", true},
        {{"a quick Enter", Qt::Key_Return, kMileage, 100, "CRouteStartView"}, "45210", false},
        {{"Enter, mileage awaits its decimal", Qt::Key_Return, kMileage, 1000, "CRouteStartView"}, "123.", false},
        {{"Right in the field", Qt::Key_Right, kMileage, 1000, "CRouteStartView"}, "45210", false},
        {{"Left in the field", Qt::Key_Left, kMileage, 1000, "CRouteStartView"}, "45210", false},
        {{"Escape", Qt::Key_Escape, kMileage, 1000, "CRouteSelectView"}, "45210", false},
        {{"a quick Escape", Qt::Key_Escape, kMileage, 100, "CRouteStartView"}, "45210", false},
    };
    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        Open();
        Type(c.typed);
        PressAfterAKey(c.row);
        EXPECT_EQ(Shown(), c.row.shownAfter);
        EXPECT_EQ(HostExists(Export("RouteTransaction_4711.xml")), c.started);
        if (!c.started) {
            EXPECT_EQ(FileBytes("KELXmlV2/Route_4711.xml"), routeFile);
        }
        std::filesystem::remove(Host(Export("RouteTransaction_4711.xml")));
        PutFile("KELXmlV2/Route_4711.xml", routeFile);
        doc->m_routes.Load();
    }
}

// Enter while OK is grayed runs OK's check again, so the driver is told
// once more why the route does not start; a mileage that gets no message
// while typed gets none here either. Nothing is written.
TEST_F(RouteStartViewTest, EnterWithOkGrayedTellsWhyKeys)
{
    const struct {
        const char* typed;
        const char* message;  // nullptr: none
    } cases[] = {
        {"0.0", "msgMileagePozitive"},
        {"1000000000", "msgMaxStartMileage"},
        {"123.", nullptr},
        {"0", nullptr},
    };
    const std::string routeFile = FileBytes("KELXmlV2/Route_4711.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        {
            DialogScript typing(&doc->m_language);
            if (c.message)
                typing.Expect(c.message, DialogAnswer::Ok);
            Type(c.typed);
        }
        ASSERT_FALSE(OkEnabled());
        DialogScript dialogs(&doc->m_language);
        if (c.message)
            dialogs.Expect(c.message, DialogAnswer::Ok);
        KeyIntoWindow(*Edit(), Qt::Key_Return);
        FlushDeletes();
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(Shown(), "CRouteStartView");
        EXPECT_FALSE(HostExists(Export("RouteTransaction_4711.xml")));
        EXPECT_EQ(FileBytes("KELXmlV2/Route_4711.xml"), routeFile);
    }
}

// A key refused with a message never leaves a shorter mileage to be saved
// unseen: what is typed while the message shows goes to the message, and
// the field then has the focus with its whole text selected, so that the
// next key types the mileage anew.
TEST_F(RouteStartViewTest, KeysTypedDuringARefusalRetypeTheMileage)
{
    const struct {
        const char* typed;
        const char* message;
        const char* during;
        const char* field;
    } cases[] = {
        {"12a", "msgInvalidStartMileage", "3", "12"},
        {"12.34", "msgDecAllowed", "5", "12.3"},
    };
    frame->show();
    QApplication::setActiveWindow(frame.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        EXPECT_EQ(TypeThroughRefusal(*Edit(), doc->m_language, c.typed, c.message, c.during),
                  std::vector<std::string>{});
        EXPECT_EQ(FieldText(), c.field);
        EXPECT_EQ(frame->focusWidget(), Edit());
        EXPECT_TRUE(WholeTextSelected(*Edit()));
        QTest::keyClicks(Edit(), QStringLiteral("123"));
        EXPECT_EQ(FieldText(), "123");
    }
}

// A double tap on OK starts the route once and leaves the stop list shown:
// the second tap, on the stop list's button now under the finger, does not
// open the first stop's arrival.
TEST_F(RouteStartViewTest, ADoubleTapOnOkStartsTheRouteAndShowsTheStopList)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(6, 5)));
    frame->show();
    Open();
    Type("45210.5");
    EXPECT_NE(DoubleTap(*frame, *Find<CImageButton>(kOk), 100), nullptr);
    EXPECT_EQ(Shown(), "CStopSelectView");
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(kNewRoute)->GetStartMileage(), 45210.5);
}

}  // namespace
