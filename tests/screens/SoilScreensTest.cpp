// The soil scan and soil count screens on the route-day fixture: route 502,
// its stop 71, opened from the stop actions screen.
#include "RouteDayFixture.h"

#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "app/controls/CellEdit.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontListCtrl.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/SoilCountView.h"
#include "screens/wearer/SoilScanView.h"
#include "support/NonRegularFiles.h"
#include "support/WriteFailureTold.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kTransactions = "KELXmlV2/Work/StopTransaction_71_502.xml";
const std::string kTicket =
    "<SoilTicket InvNr=\"INV7\"> <SOIL_TICKET_LINES> "
    "<STL_ROW  ID=\"R1\" C=\"SHIRT\" DSC=\"Work shirt\" SC=\"L\" DQ=\"5\" INV=\"10\" CKP=\"-999\" CA=\"2\" "
    "CL=\"-999\" BM=\"0\" />"
    "<STL_ROW  ID=\"R2\" C=\"MAT\" DSC=\"Door mat\" SC=\"-\" DQ=\"1\" INV=\"2\" CKP=\"-999\" CA=\"-999\" CL=\"-999\" "
    "BM=\"4\" />"
    "</SOIL_TICKET_LINES>\r\n</SoilTicket>";

// A key; one that types nothing comes a second after the step before (a
// look at the screen, a scan aimed, a count typed).
void Key(QWidget& target, int key, const QString& text = QString())
{
    if (text.isEmpty())
        Clock::Advance(1000);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
}

}  // namespace

class SoilScreensTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        LoadLanguage("lblYes=Yes\nlblNo=No\nmsgWarning=Warning\nmsgMaxLength=At most\n"
                     "msgInvalidIDLength=Invalid length\nmsgValidChar=Only 0-9 and A-F\nmsgInvalidID=Invalid ID\n"
                     "msgDeleteScans=Delete the scans?\nmsgSoilCountInventory=More than the inventory\n"
                     "msgSoilCountDeviation=Deviates. Correct?\nmsgSoiltCountErased=Erase the count?\n"
                     "msg1File=The file \nmsg2File= could not be written.\nmiOk=Gut\nmiCancel=Abbrechen\n"
                     "miSoilScanAccept=Annehmen\n");
        doc->m_language.Load();
        Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(14, 5, 9)));
        PutFile("KELXmlV2/Config.xml",
                "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" JUPModule=\"Y\" SoilCountLoss=\"Y\" "
                "SoilDeviationPercentage=\"50\" AutoSyncStop=\"N\" SyncTimer=\"0\"><IDCodeLengths><L LID=\"6\"/>"
                "</IDCodeLengths></Config>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
        Stop().SetObligatedSoilScan('Y');
        PutFile("KELXmlV2/SoilTicket_T1_502.xml", kTicket);
        Stop().SetSoilTicketIDs({"T1"});
    }
    void TearDown() override
    {
        Clock::UseSystem();
        RouteDayFixture::TearDown();
    }

    CStop& Stop() { return *doc->GetCurrentStop(); }
    template <class View>
    View* OpenFromStopActions(int button)
    {
        frame->SwitchView(cmd::kStopActions);
        Click(button);
        return dynamic_cast<View*>(frame->GetActiveView());
    }
    CStopActionsView* StopActions() const { return dynamic_cast<CStopActionsView*>(frame->GetActiveView()); }
    void Scan(CSoilScanView& view, const std::string& code)
    {
        view.IdEdit()->setText(QString::fromStdString(code));
        Key(*view.IdEdit(), Qt::Key_Return);
    }
    std::string Transactions() const { return FileBytes(kTransactions); }

    // Types the text into the count cell and commits it with Enter.
    void Count(CSoilCountView& view, int row, int column, const std::string& text)
    {
        view.List()->setCurrentItem(view.List()->topLevelItem(row));
        CCellEdit* editor = view.List()->EditCell(row, column);
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromStdString(text));
        Key(*editor, Qt::Key_Return);
    }
    // A count of the second row that OK cannot save (on a full storage
    // when `full`): the driver is told `reason` for `file`, the screen
    // stays, and nothing is recorded.
    void ExpectCountNotSaved(const std::string& reason, const std::string& file, bool full)
    {
        auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->List()->topLevelItemCount(), 2);
        Count(*view, 1, 2, "1");
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        if (full)
            FaultInjection::FillDisk();
        Click(1608);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, reason, file, root_);
        EXPECT_EQ(frame->m_nCurrentScreen, screen::kSoilCount);
        EXPECT_EQ(Transactions().find("ID=\"14\""), std::string::npos);
        EXPECT_EQ(Stop().GetStatus(), 0);
    }

    std::string Cell(CSoilCountView& view, int row, int column) const
    {
        return view.List()->topLevelItem(row)->text(column).toStdString();
    }
};

TEST_F(SoilScreensTest, ScansCountOnceAndOnlyAcceptRecordsThem)
{
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgValidChar", DialogAnswer::Ok);
        auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
        ASSERT_NE(view, nullptr);
        Scan(*view, "12AB");
        Scan(*view, "12AB");  // a duplicate turns red and is not counted
        EXPECT_EQ(TextOf(CSoilScanView::kCountId), "1");
        EXPECT_EQ(view->IdEdit()->ColorRequest().background, QColor(255, 51, 51));
        Scan(*view, "12G4");  // refused by the check, counted all the same
        EXPECT_EQ(view->GetScanCount(), 2);
        EXPECT_FALSE(ActionEnabled(screen::kSoilScan, 0));
        Scan(*view, "FF01");
        EXPECT_EQ(TextOf(CSoilScanView::kCountId), "3");
        EXPECT_TRUE(ActionEnabled(screen::kSoilScan, 0));
        frame->SwitchView(cmd::kBack);  // leaves without recording
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_TRUE(StopActions()->GetObligations().soilScan);
    EXPECT_EQ(Transactions().find("ID=\"13\""), std::string::npos);
    EXPECT_EQ(Stop().GetStatus(), 0);

    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScanCount(), 0);
    Scan(*view, "12AB");
    Scan(*view, "FF01");
    Click(1269);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    // The scan's time: five scans, a second each, after the fixture's 14:05:09.
    EXPECT_NE(Transactions().find("<S  ID=\"12AB\" T=\"140514\" />"), std::string::npos) << Transactions();
    EXPECT_NE(Transactions().find("<S  ID=\"FF01\""), std::string::npos);
    EXPECT_EQ(Stop().GetStatus(), 3);
    EXPECT_FALSE(StopActions()->GetObligations().soilScan);

    // A program started again after the Accept finds the scans in the
    // stop's file: the scan is not owed again.
    doc->m_bSoilScanOpened = false;
    frame->SwitchView(cmd::kBack);
    frame->SwitchView(cmd::kStopActions);
    ASSERT_NE(StopActions(), nullptr);
    EXPECT_FALSE(StopActions()->GetObligations().soilScan);
}

// A code with a character other than 0-9 and A-F is refused with a message
// as it is typed, yet Enter records it: counted, the field green, Accept
// grayed until a valid code is scanned. Accept then records both.
TEST_F(SoilScreensTest, ACodeWithOtherCharactersIsCountedAndAcceptWaitsKeys)
{
    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    ASSERT_NE(view, nullptr);
    FlushDeletes();
    CFontEdit& field = *view->IdEdit();
    ASSERT_EQ(frame->focusWidget(), &field);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgValidChar", DialogAnswer::Ok);  // on "12G"
        dialogs.Expect("msgValidChar", DialogAnswer::Ok);  // on "12G4"
        TypeIntoWindow(field, "12g4");
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
    }
    ASSERT_EQ(field.text().toStdString(), "12G4");
    KeyIntoWindow(field, Qt::Key_Return);
    EXPECT_EQ(TextOf(CSoilScanView::kCountId), "1");
    EXPECT_EQ(field.ColorRequest().background, QColor(0, 255, 0));
    EXPECT_FALSE(Enabled(1269));
    EXPECT_FALSE(ActionEnabled(screen::kSoilScan, 0));

    TypeIntoWindow(field, "12AB");
    KeyIntoWindow(field, Qt::Key_Return);
    EXPECT_EQ(TextOf(CSoilScanView::kCountId), "2");
    EXPECT_TRUE(ActionEnabled(screen::kSoilScan, 0));
    TapInWindow(*Find<QWidget>(1269));
    FlushDeletes();
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_NE(Transactions().find("<S  ID=\"12G4\""), std::string::npos) << Transactions();
    EXPECT_NE(Transactions().find("<S  ID=\"12AB\""), std::string::npos) << Transactions();
}

// A scan's red or green fills the whole field, under the selected code too
// (the selection would hide all of it but a sliver).
TEST_F(SoilScreensTest, AScanColoursTheWholeField)
{
    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    ASSERT_NE(view, nullptr);
    const auto share = [&view](const QColor& colour) {
        const QImage field = view->IdEdit()->grab().toImage();
        int coloured = 0;
        for (int y = 0; y < field.height(); ++y) {
            for (int x = 0; x < field.width(); ++x)
                coloured += QColor(field.pixel(x, y)) == colour ? 1 : 0;
        }
        return static_cast<double>(coloured) / (field.width() * field.height());
    };
    Scan(*view, "12AB");
    EXPECT_GT(share(QColor(0, 255, 0)), 0.6);
    Scan(*view, "12AB");
    EXPECT_GT(share(QColor(255, 51, 51)), 0.6);
}

TEST_F(SoilScreensTest, TooLongCodesAreCutWithTheirMessage)
{
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgMaxLength", DialogAnswer::Ok).Expect("msgMaxLength", DialogAnswer::Ok);
    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    ASSERT_NE(view, nullptr);
    view->IdEdit()->setText(QStringLiteral("12345678"));
    EXPECT_EQ(view->IdEdit()->text().toStdString(), "123456");
    ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs.ShownDialogs()[0].text, "At most 6!");
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(SoilScreensTest, CancelAsksBeforeDeletingTheScans)
{
    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    Scan(*view, "A1");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgDeleteScans", DialogAnswer::No);  // No keeps them: as Accept
        Click(1270);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_NE(Transactions().find("ID=\"A1\""), std::string::npos);
    view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    EXPECT_EQ(view->GetScanCount(), 1);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgDeleteScans", DialogAnswer::Yes);
        Key(*view->IdEdit(), Qt::Key_Escape);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_EQ(Transactions().find("ID=\"A1\""), std::string::npos);
    EXPECT_TRUE(StopActions()->GetObligations().soilScan);
}

TEST_F(SoilScreensTest, AFailedAcceptIsReportedAndTheScreenStays)
{
    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    Scan(*view, "A1");
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
    FaultInjection::FillDisk();
    Click(1269);
    FaultInjection::Reset();
    EXPECT_TRUE(dialogs.Failures().empty());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    ExpectWriteFailureTold(dialogs, kStorageFull, kTransactions, root_);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kSoilScan);
    EXPECT_EQ(doc->m_stopTrans.Find("13", "502", "71", "", "", "", ""), nullptr);
    Click(1269);  // the retry records them
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_NE(Transactions().find("ID=\"A1\""), std::string::npos);
}

// The loss column shows the loss count under "Y", is not there under "N",
// and stays empty under any other switch; a typed loss shows in its cell.
TEST_F(SoilScreensTest, TheLossColumnFollowsTheSwitch)
{
    const struct {
        const char* loss;
        int columns;
        const char* cell;
    } cases[] = {{"Y", 5, "0"}, {"N", 4, ""}, {"X", 5, ""}};
    for (const auto& c : cases) {
        PutFile("KELXmlV2/Config.xml", std::string("<Config FileVersion=\"25.31\" SoilCountLoss=\"") + c.loss +
                                           "\" SoilDeviationPercentage=\"50\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
        auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
        ASSERT_NE(view, nullptr) << c.loss;
        EXPECT_EQ(view->List()->columnCount(), c.columns) << c.loss;
        EXPECT_EQ(Cell(*view, 1, 0), "MAT") << c.loss;
        EXPECT_EQ(Cell(*view, 1, 1), "-") << c.loss;
        EXPECT_EQ(Cell(*view, 1, 4), c.cell) << c.loss;
        if (std::string(c.loss) != "Y") {
            frame->SwitchView(cmd::kSoilCountCancel);
            continue;
        }
        Count(*view, 0, 4, "1");
        EXPECT_EQ(Cell(*view, 0, 4), "1");
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSoiltCountErased", DialogAnswer::Yes);
        frame->SwitchView(cmd::kSoilCountCancel);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

TEST_F(SoilScreensTest, CountsAreCheckedShownAndRecordedOnlyByOk)
{
    auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->List()->topLevelItemCount(), 2);
    EXPECT_EQ(Cell(*view, 0, 0), "SHIRT");
    EXPECT_EQ(Cell(*view, 0, 2), "0") << "no value shows as 0";
    EXPECT_EQ(Cell(*view, 0, 3), "2");
    EXPECT_EQ(TextOf(1066), "INV7");
    EXPECT_FALSE(ActionEnabled(screen::kSoilCount, 0));

    {
        // Inventory 10 with abuse 2: soil 9 makes 11.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSoilCountInventory", DialogAnswer::Ok);
        Count(*view, 0, 2, "9");
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(Cell(*view, 0, 2), "0");
    EXPECT_FALSE(ActionEnabled(screen::kSoilCount, 0));
    {
        // 2 + 4 = 6 of 10 is 60 %, above 50 %: No keeps the old value.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSoilCountDeviation", DialogAnswer::No);
        Count(*view, 0, 2, "4");
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(Cell(*view, 0, 2), "0");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSoilCountDeviation", DialogAnswer::Yes);
        Count(*view, 0, 2, "4");
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(Cell(*view, 0, 2), "4");
    EXPECT_TRUE(ActionEnabled(screen::kSoilCount, 0));
    Count(*view, 1, 2, "9");  // a row of code 4 takes any count
    EXPECT_EQ(Cell(*view, 1, 2), "9");

    {
        // Cancel asks; No stays.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSoiltCountErased", DialogAnswer::No);
        frame->SwitchView(cmd::kSoilCountCancel);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kSoilCount);
    EXPECT_EQ(Transactions().find("ID=\"14\""), std::string::npos);

    Click(1608);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_NE(Transactions().find("<S  STID=\"R1\" CKP=\"4\" CA=\"2\" CL=\"-999\" />"), std::string::npos)
        << Transactions();
    EXPECT_NE(Transactions().find("<S  STID=\"R2\" CKP=\"9\""), std::string::npos);
    EXPECT_NE(FileBytes("KELXmlV2/Work/SoilTicket_T1_502.xml").find("CKP=\"4\" CA=\"2\""), std::string::npos);
    EXPECT_EQ(Stop().GetStatus(), 3);
    EXPECT_FALSE(StopActions()->GetObligations().soilCount);
}

TEST_F(SoilScreensTest, AFailedCountIsToldAndRecordsNothing)
{
    ExpectCountNotSaved(kStorageFull, kTransactions, true);
    EXPECT_FALSE(HostExists("KELXmlV2/Work/SoilTicket_T1_502.xml"));
}

// A counted copy cut short may hold counts no other file has: the count
// shows none of the downloaded rows in its place and is not saved over it.
TEST_F(SoilScreensTest, ACountedCopyCutShortIsKeptAndTheCountRefused)
{
    const std::string cutShort = std::string(kTicket).substr(0, 60);
    PutFile("KELXmlV2/Work/SoilTicket_T1_502.xml", cutShort);
    PutFile("KELXmlV2/SoilTicket_T2_502.xml", kTicket);
    Stop().SetSoilTicketIDs({"T1", "T2"});
    ExpectCountNotSaved("A file of this step cannot be read. It is kept as it is.",
                        "KELXmlV2/Work/SoilTicket_T1_502.xml", false);
    EXPECT_EQ(FileBytes("KELXmlV2/Work/SoilTicket_T1_502.xml"), cutShort);
    EXPECT_FALSE(HostExists("KELXmlV2/Work/SoilTicket_T2_502.xml"));
}

// A named pipe in the counted copy's place: the count screen opens (a stop
// of a few tickets reads them one by one, a larger one in batches), shows
// none of the downloaded rows in its place, and the count is not saved over
// it; the driver is told which file cannot be read.
TEST_F(SoilScreensTest, ANamedPipeInACountedCopysPlaceIsKeptAndTheCountRefused)
{
    const std::string kEmptyTicket = "<SoilTicket> <SOIL_TICKET_LINES> </SOIL_TICKET_LINES>\r\n</SoilTicket>";
    const std::string pipe = "KELXmlV2/Work/SoilTicket_T1_502.xml";
    for (const std::size_t tickets : {2u, 9u}) {
        SCOPED_TRACE(std::to_string(tickets) + " tickets");
        std::filesystem::remove_all(Host("KELXmlV2/Work"));
        PlaceNonFile(NonFile::Pipe, Host(pipe));
        PutFile("KELXmlV2/SoilTicket_T1_502.xml", kTicket);
        PutFile("KELXmlV2/SoilTicket_T2_502.xml", kTicket);
        std::vector<std::string> ids = {"T1", "T2"};
        for (std::size_t i = 3; i <= tickets; ++i) {
            ids.push_back("T" + std::to_string(i));
            PutFile("KELXmlV2/SoilTicket_" + ids.back() + "_502.xml", kEmptyTicket);
        }
        Stop().SetSoilTicketIDs(ids);
        ExpectReturnsDespitePipe(Host(pipe), [&] {
            ExpectCountNotSaved("A file of this step cannot be read. It is kept as it is.", pipe, false);
        });
        EXPECT_TRUE(StillThere(NonFile::Pipe, Host(pipe)));
        EXPECT_FALSE(HostExists("KELXmlV2/Work/SoilTicket_T2_502.xml"));
        frame->SwitchView(cmd::kStopActions);
    }
}

TEST_F(SoilScreensTest, ACancelledCountRecordsNothing)
{
    auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
    ASSERT_NE(view, nullptr);
    Count(*view, 1, 2, "1");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSoiltCountErased", DialogAnswer::Yes);
        frame->SwitchView(cmd::kBack);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_EQ(doc->m_stopTrans.Find("14", "502", "71", "", "", "", ""), nullptr);
    EXPECT_FALSE(HostExists("KELXmlV2/Work/SoilTicket_T1_502.xml"));
    EXPECT_TRUE(StopActions()->GetObligations().soilCount);
    EXPECT_EQ(Stop().GetStatus(), 0);
}

// Left without any scan or count, by Back or Cancel: the stop actions again,
// no question, the command works again, and the step stays owed.
TEST_F(SoilScreensTest, LeavingWithoutWorkReturnsToTheStopActions)
{
    struct Case {
        const char* name;
        int button;
        int screenIndex;
        int leave;
    };
    const Case cases[] = {
        {"scan by Back", CStopActionsView::kSoilScan, screen::kSoilScan, cmd::kBack},
        {"scan by Cancel", CStopActionsView::kSoilScan, screen::kSoilScan, cmd::kSoilScanCancel},
        {"count by Back", CStopActionsView::kSoilCount, screen::kSoilCount, cmd::kBack},
        {"count by Cancel", CStopActionsView::kSoilCount, screen::kSoilCount, cmd::kSoilCountCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SwitchView(cmd::kStopActions);
        Click(c.button);
        ASSERT_EQ(frame->m_nCurrentScreen, c.screenIndex);
        frame->SwitchView(c.leave);
        EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
        EXPECT_TRUE(StopActions()->GetObligations().soilScan);
        EXPECT_TRUE(StopActions()->GetObligations().soilCount);
        Click(c.button);
        EXPECT_EQ(frame->m_nCurrentScreen, c.screenIndex);
        FlushDeletes();
    }
}

// The soil scan's keys: Enter in the ID field records its code however
// quick; Escape is Cancel, which asks before the scans go.
TEST_F(SoilScreensTest, EnterRecordsEachScanAndEscapeCancels)
{
    auto* view = OpenFromStopActions<CSoilScanView>(CStopActionsView::kSoilScan);
    ASSERT_NE(view, nullptr);
    struct Step {
        KeyRow row;
        const char* code;  // in the ID field first
        int count;         // scans counted afterwards
    };
    const Step steps[] = {
        {{"Enter", Qt::Key_Return, CSoilScanView::kIdEditId, 1000, "CSoilScanView"}, "A1", 1},
        {{"a quick Enter", Qt::Key_Return, CSoilScanView::kIdEditId, 100, "CSoilScanView"}, "B2", 2},
        {{"a quick Escape", Qt::Key_Escape, CSoilScanView::kIdEditId, 100, "CStopActionsView"}, "", 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        DialogScript dialogs(&doc->m_language);
        if (step.row.key == Qt::Key_Escape)
            dialogs.Expect("msgDeleteScans", DialogAnswer::Cancel);
        view->IdEdit()->setText(QString::fromLatin1(step.code));
        PressRow(*frame, step.row);
        EXPECT_EQ(ShownScreen(*frame), step.row.shownAfter);
        EXPECT_EQ(view->GetScanCount(), step.count);
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    }
}

// The cell editor takes Enter and Escape before the soil count screen:
// Enter commits the typed count, Escape closes without it; the screen's
// Enter is Ok only while Ok is offered, and used up either way.
TEST_F(SoilScreensTest, TheCellEditorTakesItsKeysBeforeTheScreen)
{
    auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
    ASSERT_NE(view, nullptr);
    struct Step {
        const char* what;
        Qt::Key key;
        const char* typed;  // into a cell editor over row 1's soil (nullptr: no editor)
        std::int64_t sinceMs;
        const char* cell;   // row 1's soil afterwards
        const char* shownAfter;
    };
    const Step steps[] = {
        {"Enter in the editor", Qt::Key_Return, "3", 1000, "3", "CSoilCountView"},
        {"Escape in the editor", Qt::Key_Escape, "7", 100, "3", "CSoilCountView"},
        {"a quick Enter on the list, Ok not offered", Qt::Key_Return, nullptr, 100, "3", "CSoilCountView"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        view->List()->setCurrentItem(view->List()->topLevelItem(1));
        view->List()->setFocus();
        if (step.typed) {
            CCellEdit* editor = view->List()->EditCell(1, 2);
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            editor->selectAll();
            QTest::keyClicks(editor, step.typed);
        }
        PressKey(*frame, step.key, step.sinceMs);
        EXPECT_EQ(Cell(*view, 1, 2), step.cell);
        EXPECT_EQ(ShownScreen(*frame), step.shownAfter);
    }
}

// The soil screens' Actions menus: Ok and Accept are grayed until there is
// something to record, and grayed they record nothing, however they are sent
// (the frame's command, a button's switch, the Enter key).
TEST_F(SoilScreensTest, OkAndAcceptAreOfferedOnlyWithSomethingToRecord)
{
    const MenuItem countCancel{cmd::kSoilCountCancel, "Abbrechen", true};
    const MenuItem scanCancel{cmd::kSoilScanCancel, "Abbrechen", true};
    const struct {
        const char* name;
        int button;  // on the stop actions
        const char* scanned;  // into the soil scan, or the count of the mat row (nullptr: none)
        std::vector<MenuItem> items;
        int refused;  // 0: none
    } cases[] = {
        {"count, nothing counted", CStopActionsView::kSoilCount, nullptr,
         {{cmd::kSoilCountOk, "Gut", false}, countCancel}, cmd::kSoilCountOk},
        {"count, a row counted", CStopActionsView::kSoilCount, "1", {{cmd::kSoilCountOk, "Gut", true}, countCancel}, 0},
        {"scan, nothing scanned", CStopActionsView::kSoilScan, nullptr,
         {{cmd::kSoilScanAccept, "Annehmen", false}, scanCancel}, cmd::kSoilScanAccept},
        {"scan, a code scanned", CStopActionsView::kSoilScan, "A1",
         {{cmd::kSoilScanAccept, "Annehmen", true}, scanCancel}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* view = OpenFromStopActions<QWidget>(c.button);
        ASSERT_NE(view, nullptr);
        if (c.scanned) {
            if (auto* count = dynamic_cast<CSoilCountView*>(view))
                Count(*count, 1, 2, c.scanned);
            else
                Scan(*dynamic_cast<CSoilScanView*>(view), c.scanned);
        }
        EXPECT_EQ(OpenedActionsMenu(*frame), c.items);
        if (c.refused != 0) {
            ExpectCommandRefused(*frame, root_, doc->m_language, c.refused);
            ExpectCommandRefused(*frame, root_, doc->m_language, c.refused, [&] {
                frame->CheckKeyInterval();
                PressKey(*frame, Qt::Key_Return);
            });
        }
        // Leaves without a question: what was counted or scanned is dropped.
        frame->SwitchView(cmd::kStopActions);
        FlushDeletes();
    }
}

// Up and Down on the count list move the row whose ticket line is shown,
// and stop at the ends; the keys stay with the list.
TEST_F(SoilScreensTest, UpAndDownMoveTheShownRow)
{
    auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
    ASSERT_NE(view, nullptr);
    struct Step {
        KeyRow row;
        const char* description;  // the row shown afterwards
    };
    const Step steps[] = {
        {{"Down", Qt::Key_Down, 1607, 1000, "CSoilCountView"}, "Door mat"},
        {{"a quick Down at the end", Qt::Key_Down, 1607, 100, "CSoilCountView"}, "Door mat"},
        {{"Up", Qt::Key_Up, 1607, 100, "CSoilCountView"}, "Work shirt"},
        {{"Up at the top", Qt::Key_Up, 1607, 1000, "CSoilCountView"}, "Work shirt"},
    };
    view->List()->setCurrentItem(view->List()->topLevelItem(0));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        PressRow(*frame, step.row);
        EXPECT_EQ(ShownScreen(*frame), step.row.shownAfter);
        EXPECT_EQ(TextOf(1610), step.description);
    }
}

// Ok of the count and Accept of the scan, tapped twice: the first tap
// records and returns to the stop actions, the second, on whatever button
// of the stop actions is now under the finger, does nothing there.
TEST_F(SoilScreensTest, ADoubleTapOnOkOrAcceptActsOnce)
{
    const struct {
        const char* name;
        int open;
        int button;
    } cases[] = {
        {"count's Ok", CStopActionsView::kSoilCount, 1608},
        {"scan's Accept", CStopActionsView::kSoilScan, 1269},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* view = OpenFromStopActions<QWidget>(c.open);
        ASSERT_NE(view, nullptr);
        if (auto* count = dynamic_cast<CSoilCountView*>(view))
            Count(*count, 1, 2, "1");
        else
            Scan(*dynamic_cast<CSoilScanView*>(view), "A1");
        DialogScript dialogs(&doc->m_language);
        EXPECT_NE(DoubleTap(*frame, *Find<QWidget>(c.button), 100), nullptr);
        FlushDeletes();
        EXPECT_EQ(ShownScreen(*frame), "CStopActionsView");
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
    }
    EXPECT_NE(Transactions().find("ID=\"14\""), std::string::npos);
}

// The count cell's editor opens with the cell's count, which the driver's
// digits replace however the editor was opened: by the README's taps, by a
// double tap whose second tap lands on the editor the first one opened
// (quick, or a little slower than a double click), or again by the screen
// after it refused a count. Real taps and keys; Enter commits.
TEST_F(SoilScreensTest, ACountCellOpenedByTapsOrADoubleTapIsTypedOver)
{
    auto* view = OpenFromStopActions<CSoilCountView>(CStopActionsView::kSoilCount);
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(frame.get());
    CEditListCtrl& list = *view->List();
    const auto cell = [&list](int row, int column) {
        return QPoint(list.header()->sectionViewportPosition(column) + 3,
                      list.visualItemRect(list.topLevelItem(row)).center().y());
    };
    const auto tapCell = [&](int row, int column, std::int64_t sinceMs) {
        TapAt(*list.viewport(), cell(row, column), sinceMs);
    };
    const struct {
        const char* how;
        int row;
        std::function<void()> open;
        const char* typed;
    } cases[] = {
        {"a tap on the row, then one on its count", 1,
         [&] {
             tapCell(1, 0, 1000);
             tapCell(1, 2, 1000);
         },
         "10"},
        {"a quick double tap on the count", 1, [&] { DoubleTapAt(*list.viewport(), cell(1, 2)); }, "11"},
        {"two taps on the count, slower than a double tap", 1,
         [&] {
             tapCell(1, 2, 1000);
             tapCell(1, 2, 700);
         },
         "12"},
        {"opened again after a refused count", 0,
         [&] {
             tapCell(0, 0, 1000);
             tapCell(0, 2, 1000);
             DialogScript dialogs(&doc->m_language);
             dialogs.Expect("msgSoilCountInventory", DialogAnswer::Ok);
             TypeIntoWindow(*frame, "9");
             KeyIntoWindow(*frame, Qt::Key_Return);
             EXPECT_TRUE(dialogs.Failures().empty());
             ASSERT_NE(list.GetCellEditor(), nullptr);
             // The window system gives the program's window back its
             // activation when the message closes.
             QApplication::setActiveWindow(frame.get());
             TapAt(*list.GetCellEditor(), LeftEdge(*list.GetCellEditor()));
         },
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.open();
        CCellEdit* editor = list.GetCellEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->hasFocus());
        TypeIntoWindow(*frame, c.typed);
        EXPECT_EQ(editor->text().toStdString(), c.typed);
        KeyIntoWindow(*frame, Qt::Key_Return);
        FlushDeletes();
        EXPECT_EQ(Cell(*view, c.row, 2), c.typed);
    }
}
