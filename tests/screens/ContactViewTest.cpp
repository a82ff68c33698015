// The contact calls screen on the route-day fixture: route 502 (20240106,
// route number 2), its stop 71 (stop number 1, customer 4713), opened from
// the stop actions screen, with a recorder that writes small WAV files.
#include "RouteDayFixture.h"
#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "support/FakeVoiceRecorder.h"

#include "app/MultimediaVoiceRecorder.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "data/Call.h"
#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "screens/account/ContactView.h"
#include "screens/account/SpeedWordsContactDlg.h"
#include "screens/account/VoiceRecorderCtl.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kPrefix = "2024010600020001000000004713";
const std::string kLanguage =
    "lblYes=Yes\nlblNo=No\nlblEnterText=<Enter text>\nlblVoiceMsg=<Voice message>\n"
    "lblStatusNew=New\nlblStatusNeeds=Needs Action\nlblStatusProgress=In Progress\n"
    "lblStatusClosed=Closed\nmsgInvCategory=Please choose a category.\nmsgInvData=Invalid data\n"
    "msgSaveChanges=Do you want to save the changes?\nmsgConfirmSave=Confirm Save\n"
    "msgWavFile=The voice file was not found.\nlblTitleErrFMsg=File Error\n"
    "lblSpeedWords=Common Phrases\nbtnSelect=Select\nbtnCancel=Cancel\nmsgWarning=Warning\n";
const std::string kTransactions = "KELXmlV2/Work/StopTransaction_71_502.xml";

std::string CallId(int number)
{
    return kPrefix + (number < 10 ? "0" : "") + std::to_string(number);
}

// A key after a look at the screen.
void Key(QWidget& target, int key)
{
    Clock::Advance(1000);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

void Type(QPlainTextEdit& edit, const std::string& text)
{
    edit.selectAll();
    edit.insertPlainText(QString::fromStdString(text));
}

// An empty text that shows "<Enter text>" as its hint.
bool ShowsPlaceholder(const QPlainTextEdit& edit)
{
    return edit.toPlainText().isEmpty() && edit.placeholderText() == QStringLiteral("<Enter text>");
}

}  // namespace

class ContactViewTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        LoadLanguage(kLanguage);
        doc->m_language.Load();
        UseVoice('Y');
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
        Stop().AddContactPerson(1, "Heike Albers", "", "", "");
        Stop().AddContactPerson(2, "Jan Berg", "", "", "");
        PutFile("KELXmlV2/ContactCategory_502.xml",
                "<ContactCategories><CCat C=\"BES\" Desc=\"Complaint\"/><CCat C=\"INF\" Desc=\"Information\"/>"
                "</ContactCategories>");
        doc->m_contactCategories.SetFolder("");
        doc->m_contactCategories.Load("502");
        PutFile("KELXmlV2/Words_502.xml", "<Words><W Wtxt=\"Ring twice\"/><W Wtxt=\"Back door\"/></Words>");
        previous = VoiceRecorder::Install(std::make_unique<FakeVoiceRecorder>());
    }
    void TearDown() override
    {
        FaultInjection::Reset();
        FlushDeletes();
        VoiceRecorder::Install(std::move(previous));
        RouteDayFixture::TearDown();
    }

    void UseVoice(char voice)
    {
        PutFile("KELXmlV2/Config.xml", std::string("<Config FileVersion=\"25.31\" ContactManagerModule=\"Y\" "
                                                   "VoiceRecording=\"") +
                                           voice + "\" AutoSyncStop=\"N\" SyncTimer=\"0\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }
    // A call from the laundry, or one made on the device, with its file.
    void PutCall(int number, bool fromDevice, const std::string& followUp = "")
    {
        Stop().AddCallRef(CallId(number), kPrefix, fromDevice ? "Y" : "N");
        PutFile("KELXmlV2/Call_" + CallId(number) + "_502.xml",
                "<Call ND=\"20240105\" P=\"2\" Cat=\"INF\" S=\"2\" N=\"Call " + std::to_string(number) +
                    "\" FN=\"" + followUp + "\"/>");
    }
    CStop& Stop() { return *doc->GetCurrentStop(); }
    FakeVoiceRecorder& Recorder() { return static_cast<FakeVoiceRecorder&>(VoiceRecorder::Instance()); }
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // As the stop actions load the stop's calls before the screen opens.
    CContactView* Open()
    {
        frame->SwitchView(cmd::kStopActions);
        doc->m_calls.SetFolder("");
        doc->m_calls.Load(Stop().GetCallReferences(), "502");
        Click(CStopActionsView::kMessages);
        return View();
    }
    CContactView* View() const { return dynamic_cast<CContactView*>(frame->GetActiveView()); }
    std::string Transactions() const { return FileBytes(kTransactions); }
    std::string CallFile(int number) const { return FileBytes("KELXmlV2/Call_" + CallId(number) + "_502.xml"); }
    std::string Memo(int number, const std::string& folder = "", const std::string& end = ".wav") const
    {
        return FileBytes("KELXmlV2/" + folder + "Call_" + CallId(number) + "_502" + end);
    }
    // Records once through the control and answers it with OK or Cancel.
    void RecordMemo(CContactView& view, bool ok)
    {
        Click(CContactView::kRecordId);
        ASSERT_NE(view.Recorder(), nullptr);
        view.Recorder()->RecordButton()->click();
        (ok ? view.Recorder()->OkButton() : view.Recorder()->CancelButton())->click();
    }

    std::unique_ptr<VoiceRecorder> previous;
};

TEST_F(ContactViewTest, AFollowUpIsSavedAndAnEmptiedOneIsWrittenEmpty)
{
    PutCall(1, false);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(doc->m_bContactOpened);
    EXPECT_FALSE(view->IsNewCall());
    EXPECT_EQ(view->CallList()->topLevelItemCount(), 1);
    EXPECT_TRUE(ShowsPlaceholder(*view->FollowUpEdit()));
    EXPECT_EQ(view->CategoryCombo()->currentText().toStdString(), "Information");
    EXPECT_EQ(view->PersonCombo()->currentText().toStdString(), "Jan Berg");
    EXPECT_FALSE(ActionEnabled(screen::kContact, 0));
    Type(*view->FollowUpEdit(), "Called back\nall fine");
    EXPECT_TRUE(ActionEnabled(screen::kContact, 0));
    Click(CContactView::kSaveId);
    EXPECT_NE(CallFile(1).find("FN=\"Called back&#13;&#10;all fine\""), std::string::npos) << CallFile(1);
    EXPECT_NE(Transactions().find("ID=\"8\""), std::string::npos) << Transactions();
    EXPECT_NE(Transactions().find("all fine"), std::string::npos) << Transactions();
    EXPECT_EQ(Stop().GetStatus(), 3);
    EXPECT_FALSE(FileBytes("KELXmlV2/StopData_71_502.xml").empty());

    Type(*view->FollowUpEdit(), "");
    Click(CContactView::kSaveId);
    EXPECT_NE(CallFile(1).find("FN=\"\""), std::string::npos) << CallFile(1);
    EXPECT_EQ(Transactions().find("all fine"), std::string::npos) << Transactions();
    EXPECT_NE(Transactions().find("ID=\"8\""), std::string::npos) << Transactions();
    EXPECT_TRUE(ShowsPlaceholder(*view->FollowUpEdit()));
}

// "<Enter text>" is a hint in an empty text, never its text: a driver who
// taps into the follow-up or into a new call's notes and types has only the
// typed words in the call's file and in the stop's transactions, which are
// uploaded. Real taps and keys; Enter saves.
TEST_F(ContactViewTest, TheHintIsNeverSavedWhenTheDriverTapsAndKeys)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    PutCall(1, false);
    QApplication::setActiveWindow(frame.get());
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* what;
        std::function<QPlainTextEdit*()> field;
        int call;
        const char* onFile;
        const char* recorded;
    } cases[] = {
        {"the laundry's call's follow-up", [this] { return View()->FollowUpEdit(); }, 1,
         "FN=\"Towels tomorrow\"", "FollowNotes=\"Towels tomorrow\""},
        {"a new call's notes",
         [this] {
             Click(CContactView::kNewCallId);
             return View()->NotesEdit();
         },
         2, "N=\"Towels tomorrow\"", "Notes=\"Towels tomorrow\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit* field = c.field();
        ASSERT_TRUE(ShowsPlaceholder(*field));
        TapAt(*field->viewport(), QPoint(field->viewport()->width() / 2, 4));
        ASSERT_TRUE(field->hasFocus());
        TypeIntoWindow(*field, "Towels tomorrow");
        KeyIntoWindow(*field, Qt::Key_Return);
        EXPECT_NE(CallFile(c.call).find(c.onFile), std::string::npos) << CallFile(c.call);
        EXPECT_NE(Transactions().find(c.recorded), std::string::npos) << Transactions();
        EXPECT_EQ(Transactions().find("Enter text"), std::string::npos) << Transactions();
    }
}

// A follow-up kept from before with the hint at its start (as the device
// once saved one) is saved without it.
TEST_F(ContactViewTest, AFollowUpThatBeganWithTheHintIsSavedWithoutIt)
{
    PutCall(1, false, "&lt;Enter text&gt;Towels tomorrow");
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->FollowUpEdit()->toPlainText().toStdString(), "<Enter text>Towels tomorrow");
    Type(*view->FollowUpEdit(), "<Enter text>Towels tomorrow, done");
    Click(CContactView::kSaveId);
    EXPECT_NE(CallFile(1).find("FN=\"Towels tomorrow, done\""), std::string::npos) << CallFile(1);
    EXPECT_NE(Transactions().find("FollowNotes=\"Towels tomorrow, done\""), std::string::npos) << Transactions();
    EXPECT_EQ(view->FollowUpEdit()->toPlainText().toStdString(), "Towels tomorrow, done");
}

// A new call takes the number after every call the stop names, loaded or
// not, and is recorded as kind 7 with its reference in the stop data.
TEST_F(ContactViewTest, ANewCallNeverTakesTheNumberOfACallOnFile)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int expected;
        // A reference that the stop gets after its calls were loaded: its
        // call is not in the list.
        int unloaded = 0;
    };
    const Case cases[] = {
        {"no calls", [] {}, 1},
        {"calls 1 and 3",
         [this] {
             PutCall(1, false);
             PutCall(3, true);
         },
         4},
        {"call 5 not loaded", [this] { PutCall(2, false); }, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop().DeleteCallRefs();
        doc->m_calls.DeleteAll();
        c.prepare();
        CContactView* view = Open();
        ASSERT_NE(view, nullptr);
        if (c.unloaded != 0)
            Stop().AddCallRef(CallId(c.unloaded), kPrefix, "Y");
        if (!view->IsNewCall())
            Click(CContactView::kNewCallId);
        ASSERT_TRUE(view->IsNewCall());
        Type(*view->NotesEdit(), "Wants more towels");
        Click(CContactView::kSaveId);
        const std::string id = CallId(c.expected);
        EXPECT_NE(CallFile(c.expected).find("N=\"Wants more towels\""), std::string::npos);
        EXPECT_NE(Transactions().find("ID=\"7\""), std::string::npos);
        EXPECT_NE(Transactions().find(id), std::string::npos) << Transactions();
        EXPECT_TRUE(Stop().HasCallRef(id));
        EXPECT_TRUE(Stop().IsCallFromPDA(c.expected));
        EXPECT_NE(FileBytes("KELXmlV2/StopData_71_502.xml").find("<C Nr = \"" + id + "\"  PDA = \"Y\""),
                  std::string::npos)
            << FileBytes("KELXmlV2/StopData_71_502.xml");
        EXPECT_FALSE(view->IsNewCall());
        EXPECT_TRUE(view->FollowUpEdit()->isHidden());
        std::optional<DialogScript> dialogs;
        if (c.unloaded != 0) {
            dialogs.emplace(&doc->m_language);
            dialogs->Expect("Error Opening call XML", DialogAnswer::Ok);
        }
        frame->SwitchView(cmd::kBack);
        FlushDeletes();
    }
}

// A new call saved without a text keeps the voice-message text; one from a
// stop without calls is dropped by Cancel, which goes back at once.
TEST_F(ContactViewTest, NewCallTextsAndCancelWithoutCalls)
{
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsNewCall());
    EXPECT_TRUE(ActionEnabled(screen::kContact, 1));
    Click(CContactView::kCancelId);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_FALSE(HostExists(kTransactions));
    FlushDeletes();

    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PersonCombo()->currentText().toStdString(), "Heike Albers");
    view->PersonCombo()->setEditText(QStringLiteral("Someone else"));
    RecordMemo(*view, true);
    EXPECT_TRUE(ActionEnabled(screen::kContact, 0));
    Click(CContactView::kSaveId);
    EXPECT_NE(CallFile(1).find("P=\"-1\""), std::string::npos) << CallFile(1);
    EXPECT_NE(CallFile(1).find("N=\"&lt;Voice message&gt;\""), std::string::npos) << CallFile(1);
    EXPECT_NE(Transactions().find("Person=\"-1\""), std::string::npos) << Transactions();
}

// The ways out of an entry with changes: each asks; Yes saves and goes on,
// a save that fails keeps the entry and the screen, No drops the changes.
TEST_F(ContactViewTest, LeavingUnsavedChangesAsksFirst)
{
    enum class Answer { SaveOk, NoCategory, DiskFull, Drop };
    struct Way {
        const char* name;
        std::function<void(CContactView&)> leave;
        bool leavesScreen;
    };
    const Way ways[] = {
        {"Back", [this](CContactView&) { frame->SwitchView(cmd::kBack); }, true},
        {"Down", [](CContactView& v) { Key(*v.CallList(), Qt::Key_Down); }, false},
        {"tap", [](CContactView& v) {
             // A tap of its own, not the second half of the tap that opened the screen.
             PassTime(1000);
             const QRect row = v.CallList()->visualItemRect(v.CallList()->topLevelItem(1));
             QCursor::setPos(v.CallList()->viewport()->mapToGlobal(row.center()));
             QMouseEvent press(QEvent::MouseButtonPress, row.center(),
                               v.CallList()->viewport()->mapToGlobal(row.center()), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(v.CallList()->viewport(), &press);
         },
         false},
    };
    for (const Way& way : ways) {
        for (Answer answer : {Answer::SaveOk, Answer::NoCategory, Answer::DiskFull, Answer::Drop}) {
            SCOPED_TRACE(std::string(way.name) + " " + std::to_string(static_cast<int>(answer)));
            Stop().DeleteCallRefs();
            doc->m_calls.DeleteAll();
            std::filesystem::remove(Host(kTransactions));
            PutCall(1, false);
            PutCall(2, false);
            CContactView* view = Open();
            ASSERT_NE(view, nullptr);
            Type(*view->FollowUpEdit(), "Noted");
            if (answer == Answer::NoCategory)
                view->CategoryCombo()->setCurrentIndex(-1);
            const bool saves = answer != Answer::Drop;
            const bool fails = answer == Answer::NoCategory || answer == Answer::DiskFull;
            {
                DialogScript dialogs(&doc->m_language);
                dialogs.Expect("msgSaveChanges", saves ? DialogAnswer::Ok : DialogAnswer::Cancel);
                if (answer == Answer::NoCategory)
                    dialogs.Expect("msgInvCategory", DialogAnswer::Ok);
                if (answer == Answer::DiskFull) {
                    dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
                    FaultInjection::FillDisk();
                }
                way.leave(*view);
                FaultInjection::Reset();
                EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
            }
            if (fails) {
                EXPECT_EQ(frame->m_nCurrentScreen, screen::kContact);
                ASSERT_EQ(View(), view);
                EXPECT_EQ(view->FollowUpEdit()->toPlainText().toStdString(), "Noted");
                EXPECT_TRUE(view->HasUnsavedChanges());
                EXPECT_EQ(view->CallList()->currentItem(), view->CallList()->topLevelItem(0));
                EXPECT_EQ(Transactions().find("Noted"), std::string::npos);
                EXPECT_EQ(CallFile(1).find("Noted"), std::string::npos);
            } else {
                EXPECT_EQ(Transactions().find("Noted") != std::string::npos, saves) << Transactions();
                EXPECT_EQ(CallFile(1).find("FN=\"Noted\"") != std::string::npos, saves) << CallFile(1);
                if (way.leavesScreen) {
                    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
                } else {
                    ASSERT_EQ(View(), view);
                    EXPECT_EQ(view->CallList()->currentItem(), view->CallList()->topLevelItem(1));
                    EXPECT_EQ(view->NotesEdit()->toPlainText().toStdString(), "Call 2");
                    EXPECT_FALSE(view->HasUnsavedChanges());
                }
            }
            frame->SwitchView(cmd::kStopActions);
            FlushDeletes();
        }
    }
}

// What becomes of the memo files: each confirmed recording replaces the
// memo and its Work copy, Cancel in the recorder goes back to the last
// confirmed one, a save makes it final, dropping the entry removes all.
TEST_F(ContactViewTest, VoiceMemoFilesFollowTheDriversAnswers)
{
    const std::string temp = "_T.wav";
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    RecordMemo(*view, true);
    EXPECT_EQ(Memo(1), FakeVoiceRecorder::Wav(1));
    EXPECT_EQ(Memo(1, "Work/"), FakeVoiceRecorder::Wav(1));
    RecordMemo(*view, true);
    EXPECT_EQ(Memo(1), FakeVoiceRecorder::Wav(2));
    EXPECT_EQ(Memo(1, "Work/"), FakeVoiceRecorder::Wav(2));
    RecordMemo(*view, false);
    EXPECT_EQ(Memo(1, "", temp), FakeVoiceRecorder::Wav(2));

    // Dropped: nothing of the memo is left.
    Click(CContactView::kCancelId);
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502" + temp));
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502.wav"));
    EXPECT_FALSE(HostExists("KELXmlV2/Work/Call_" + CallId(1) + "_502.wav"));
    FlushDeletes();

    // Saved: the memo stays, also after a later failed save and leaving.
    view = Open();
    ASSERT_NE(view, nullptr);
    RecordMemo(*view, true);
    Type(*view->NotesEdit(), "With memo");
    Click(CContactView::kSaveId);
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502" + temp));
    EXPECT_EQ(Memo(1), FakeVoiceRecorder::Wav(4));
    EXPECT_TRUE(ActionEnabled(screen::kContact, 3));
    Click(CContactView::kPlayId);
    ASSERT_EQ(Recorder().played.size(), 1u);
    view->Recorder()->CancelButton()->click();
    EXPECT_FALSE(view->HasUnsavedChanges());
    Click(CContactView::kNewCallId);
    Type(*view->NotesEdit(), "Second");
    view->CategoryCombo()->setCurrentIndex(-1);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgInvCategory", DialogAnswer::Ok);
        Click(CContactView::kSaveId);
    }
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgSaveChanges", DialogAnswer::Cancel);
        frame->SwitchView(cmd::kBack);
    }
    FlushDeletes();
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    EXPECT_EQ(Memo(1), FakeVoiceRecorder::Wav(4));
    EXPECT_EQ(Memo(1, "Work/"), FakeVoiceRecorder::Wav(4));
}

// Whichever way the entry goes while a recording runs, the recording ends
// unwritten: no recording file appears later for an entry that is gone,
// nor beside a call that was saved meanwhile.
TEST_F(ContactViewTest, ARecordingRunningWhenTheEntryGoesLeavesNoFile)
{
    struct Way {
        const char* name;
        std::function<void(CContactView&)> go;
        bool saves;
    };
    const Way ways[] = {
        {"Cancel", [this](CContactView&) { Click(CContactView::kCancelId); }, false},
        {"Back, changes dropped",
         [this](CContactView&) {
             DialogScript dialogs(&doc->m_language);
             dialogs.Expect("msgSaveChanges", DialogAnswer::Cancel);
             frame->SwitchView(cmd::kBack);
             EXPECT_TRUE(dialogs.Failures().empty());
         },
         false},
        {"Save",
         [this](CContactView& v) {
             Type(*v.NotesEdit(), "Saved while recording");
             Click(CContactView::kSaveId);
         },
         true},
    };
    const std::string temp = "KELXmlV2/Call_" + CallId(1) + "_502_T.wav";
    const std::string memo = "KELXmlV2/Call_" + CallId(1) + "_502.wav";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CContactView* view = Open();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->IsNewCall());
        RecordMemo(*view, true);
        view->Recorder()->RecordButton()->click();
        ASSERT_TRUE(Recorder().IsRecording());
        way.go(*view);
        frame->SwitchView(cmd::kStopActions);
        FlushDeletes();
        EXPECT_FALSE(Recorder().IsRecording());
        EXPECT_FALSE(HostExists(temp));
        EXPECT_EQ(HostExists(memo), way.saves);
        if (way.saves) {
            EXPECT_EQ(FileBytes(memo), FakeVoiceRecorder::Wav(Recorder().recordings));
            EXPECT_NE(CallFile(1).find("Saved while recording"), std::string::npos);
        }
    }
}

// A recording that breaks off by itself is told, writes nothing, and the
// strip can record again.
TEST_F(ContactViewTest, ARecorderThatBreaksOffIsToldAndCanRecordAgain)
{
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(CContactView::kRecordId);
    ASSERT_NE(view->Recorder(), nullptr);
    view->Recorder()->RecordButton()->click();
    EXPECT_EQ(view->Recorder()->RecordButton()->text().toStdString(), "Stop");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgVoiceFailed", DialogAnswer::Ok);
        Recorder().FailByItself("the microphone was unplugged");
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_NE(dialogs.ShownDialogs()[0].text.find("the microphone was unplugged"), std::string::npos);
    }
    EXPECT_EQ(view->Recorder()->RecordButton()->text().toStdString(), "Record");
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502_T.wav"));
    view->Recorder()->RecordButton()->click();
    view->Recorder()->OkButton()->click();
    EXPECT_EQ(Memo(1), FakeVoiceRecorder::Wav(1));
}

// A recording that the full storage does not take is told as every failed
// write is: the device's name of the file, never the host machine's path
// that the recorder's own text holds.
TEST_F(ContactViewTest, ARecordingTheStorageDoesNotTakeIsToldWithTheDevicesFileName)
{
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(CContactView::kRecordId);
    ASSERT_NE(view->Recorder(), nullptr);
    view->Recorder()->RecordButton()->click();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        FaultInjection::FillDisk();
        view->Recorder()->RecordButton()->click();
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        const std::string text = dialogs.ShownDialogs()[0].text;
        EXPECT_NE(text.find("The storage is full."), std::string::npos) << text;
        EXPECT_NE(text.find("\\KELXmlV2\\Call_" + CallId(1) + "_502_T.wav"), std::string::npos) << text;
        EXPECT_EQ(text.find(root_.string()), std::string::npos) << text;
    }
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502_T.wav"));
}

// The strip's captions come from the translation table; a table without
// them (an older installation's) shows the English words.
TEST_F(ContactViewTest, RecorderCaptionsAreTranslated)
{
    const auto captions = [](const CVoiceRecorderCtl& strip) {
        std::vector<std::string> texts;
        for (const QPushButton* button : strip.findChildren<QPushButton*>())
            texts.push_back(button->text().toStdString());
        return texts;
    };
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(CContactView::kRecordId);
    EXPECT_EQ(captions(*view->Recorder()), (std::vector<std::string>{"Record", "OK", "Cancel"}));
    view->Recorder()->CancelButton()->click();
    frame->SwitchView(cmd::kStopActions);
    FlushDeletes();

    LoadLanguage(kLanguage + "btnVoiceRecord=Aufnehmen\nbtnVoiceOK=Fertig\nbtnVoiceCancel=Abbrechen\n"
                             "btnVoiceStop=Halt\n");
    doc->m_language.Load();
    view = Open();
    ASSERT_NE(view, nullptr);
    Click(CContactView::kRecordId);
    EXPECT_EQ(captions(*view->Recorder()), (std::vector<std::string>{"Aufnehmen", "Fertig", "Abbrechen"}));
    view->Recorder()->RecordButton()->click();
    EXPECT_EQ(view->Recorder()->RecordButton()->text().toStdString(), "Halt");
    view->Recorder()->OkButton()->click();
    Type(*view->NotesEdit(), "With memo");
    Click(CContactView::kSaveId);
    Click(CContactView::kPlayId);
    EXPECT_EQ(captions(*view->Recorder()), (std::vector<std::string>{"Halt"}));
}

// A route number of 2^31 and above: the saved call and its memo carry the
// same call id, so the memo plays.
TEST_F(ContactViewTest, CallIdAndMemoAgreeForLargeRouteNumbers)
{
    doc->m_currentRoute.SetRouteNumber(3000000005u);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    RecordMemo(*view, true);
    Type(*view->NotesEdit(), "Large route");
    Click(CContactView::kSaveId);
    ASSERT_EQ(doc->m_calls.GetCount(), 1);
    const std::string id = doc->m_calls.GetAt(0)->GetCallId();
    EXPECT_EQ(id, "20240106" "-1294967291" "0001" "000000004713" "01");
    EXPECT_TRUE(Stop().HasCallRef(id));
    EXPECT_EQ(FileBytes("KELXmlV2/Call_" + id + "_502.wav"), FakeVoiceRecorder::Wav(1));
    EXPECT_EQ(FileBytes("KELXmlV2/Work/Call_" + id + "_502.wav"), FakeVoiceRecorder::Wav(1));
    EXPECT_TRUE(ActionEnabled(screen::kContact, 3));
}

// Without an audio device the driver is warned, before anything is saved
// and with no file gone wrong, that the call will be saved without a memo;
// Save then does so. Without voice recording there is nothing to record.
// The program's own recorder is used where the machine has no audio input
// (as on CI), the fake one elsewhere.
TEST_F(ContactViewTest, NoAudioDeviceSavesTheCallWithoutAMemo)
{
    auto real = std::make_unique<MultimediaVoiceRecorder>();
    if (real->HasDevice())
        VoiceRecorder::Install(std::make_unique<FakeVoiceRecorder>(false));
    else
        VoiceRecorder::Install(std::move(real));
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgNoAudioDevice", DialogAnswer::Ok);
        Click(CContactView::kRecordId);
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
        EXPECT_EQ(dialogs.ShownDialogs()[0].caption, "Warning");
    }
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502.xml")) << "nothing saved yet";
    EXPECT_EQ(view->Recorder(), nullptr);
    Type(*view->NotesEdit(), "No memo");
    Click(CContactView::kSaveId);
    EXPECT_NE(CallFile(1).find("N=\"No memo\""), std::string::npos);
    EXPECT_FALSE(HostExists("KELXmlV2/Call_" + CallId(1) + "_502.wav"));
    EXPECT_FALSE(ActionEnabled(screen::kContact, 3));
    frame->SwitchView(cmd::kBack);
    FlushDeletes();

    UseVoice('N');
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Find<QWidget>(CContactView::kRecordId)->isHidden());
    EXPECT_TRUE(Find<QWidget>(CContactView::kPlayId)->isHidden());
    EXPECT_FALSE(CommandEnabled(cmd::kVoiceRecorder));
}

// The chosen word replaces the selection or goes in at the caret; Cancel
// changes nothing.
TEST_F(ContactViewTest, SpeedWordsGoInAtTheCaretOrOverTheSelection)
{
    struct Case {
        const char* name;
        std::string text;
        int start;
        int end;
        int row;
        DialogAnswer answer;
        std::string expected;
        int caret;
        bool modified;
    };
    const Case cases[] = {
        {"an empty text, its hint shown", "", 0, 0, 0, DialogAnswer::Ok, "Ring twice", 10, true},
        {"at the caret", "Use the  please", 8, 8, 1, DialogAnswer::Ok, "Use the Back door please", 17, true},
        {"over a selection", "Use the front door", 8, 18, 1, DialogAnswer::Ok, "Use the Back door", 17, true},
        {"cancelled", "Use the front door", 8, 18, 1, DialogAnswer::Cancel, "Use the front door", 18, false},
    };
    PutCall(1, false);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Find<QWidget>(CContactView::kSpeedWordsId)->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit& edit = *view->FollowUpEdit();
        {
            const QSignalBlocker quiet(&edit);
            edit.setPlainText(QString::fromStdString(c.text));
        }
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        const bool before = view->HasUnsavedChanges();
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("lblSpeedWords", c.answer, [&](QDialog& dialog) {
            auto& words = dynamic_cast<CSpeedWordsContactDlg&>(dialog);
            EXPECT_EQ(words.List()->count(), 2);
            EXPECT_EQ(words.GetChosenWord(), "Ring twice");
            words.List()->setCurrentRow(c.row);
        });
        Click(CContactView::kSpeedWordsId);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(edit.toPlainText().toStdString(), c.expected);
        EXPECT_EQ(edit.textCursor().position(), c.caret);
        EXPECT_EQ(view->HasUnsavedChanges(), c.modified || before);
    }
}

// The speed words dialog's keys, to the widget with its focus: Up and Down
// move the choice and stop at the ends, Enter takes the chosen word, Escape
// takes none.
TEST_F(ContactViewTest, TheSpeedWordsDialogTakesItsOwnKeys)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        const char* text;  // the follow-up afterwards
    };
    const Case cases[] = {
        {"Enter takes the first word", {Qt::Key_Return}, "Ring twice"},
        {"Down then Enter", {Qt::Key_Down, Qt::Key_Enter}, "Back door"},
        {"Down stops at the last", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "Back door"},
        {"Up stops at the first", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, "Ring twice"},
        {"Escape takes none", {Qt::Key_Down, Qt::Key_Escape}, ""},
    };
    PutCall(1, false);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit& edit = *view->FollowUpEdit();
        {
            const QSignalBlocker quiet(&edit);
            edit.clear();
        }
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("lblSpeedWords", DialogAnswer::Cancel, [&c](QDialog& dialog) {
            Clock::Advance(1000);  // a look at the words first
            for (Qt::Key key : c.keys) {
                QWidget* focus = dialog.focusWidget();
                QTest::keyClick(focus ? focus : &dialog, key);
            }
        });
        Click(CContactView::kSpeedWordsId);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(edit.toPlainText().toStdString(), c.text);
    }
}

// The voice recorder item is there only with voice recording, Common
// Phrases only with the route's speed words; an item that is not there is
// refused however it is sent: no recorder, no dialog, no file.
TEST_F(ContactViewTest, TheMenuHasVoiceAndPhrasesOnlyWhereTheyExist)
{
    const struct {
        char voice;
        bool words;
        std::vector<int> commands;
        std::vector<int> refused;
    } cases[] = {
        {'Y',
         true,
         {cmd::kContactSave, cmd::kContactCancel, cmd::kContactAdd, cmd::kVoiceRecorder, cmd::kCommonPhrases},
         {}},
        {'N', true, {cmd::kContactSave, cmd::kContactCancel, cmd::kContactAdd, cmd::kCommonPhrases},
         {cmd::kVoiceRecorder}},
        {'Y', false, {cmd::kContactSave, cmd::kContactCancel, cmd::kContactAdd, cmd::kVoiceRecorder},
         {cmd::kCommonPhrases}},
        {'N', false, {cmd::kContactSave, cmd::kContactCancel, cmd::kContactAdd},
         {cmd::kVoiceRecorder, cmd::kCommonPhrases}},
    };
    PutCall(1, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("voice ") + c.voice + (c.words ? ", words" : ", no words"));
        UseVoice(c.voice);
        if (!c.words)
            std::filesystem::remove(Host("KELXmlV2/Words_502.xml"));
        else
            PutFile("KELXmlV2/Words_502.xml", "<Words><W Wtxt=\"Ring twice\"/></Words>");
        doc->m_words.ResetLoadedKey();
        CContactView* view = Open();
        ASSERT_NE(view, nullptr);
        std::vector<int> commands;
        for (const MenuItem& item : OpenedActionsMenu(*frame))
            commands.push_back(item.command);
        EXPECT_EQ(commands, c.commands);
        for (int command : c.refused) {
            ExpectCommandRefused(*frame, root_, doc->m_language, command);
            EXPECT_EQ(view->Recorder(), nullptr);
        }
        frame->SwitchView(cmd::kBack);
        FlushDeletes();
    }
}

// The Voice recorder item records on a new call and plays the memo of a
// shown call; on a shown call without a memo it is grayed and refused,
// however it is sent.
TEST_F(ContactViewTest, TheVoiceItemRecordsANewCallAndPlaysAKeptMemo)
{
    PutCall(1, false);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    const auto voiceItem = [this] {
        for (const MenuItem& item : OpenedActionsMenu(*frame))
            if (item.command == cmd::kVoiceRecorder)
                return item.enabled;
        ADD_FAILURE() << "no Voice recorder item";
        return false;
    };
    EXPECT_FALSE(voiceItem()) << "a call without a memo";
    ExpectCommandRefused(*frame, root_, doc->m_language, cmd::kVoiceRecorder);
    EXPECT_EQ(view->Recorder(), nullptr);

    Click(CContactView::kNewCallId);
    EXPECT_TRUE(voiceItem()) << "a new call";
    frame->OnCommand(cmd::kVoiceRecorder);
    ASSERT_NE(view->Recorder(), nullptr);
    view->Recorder()->RecordButton()->click();
    view->Recorder()->OkButton()->click();
    Type(*view->NotesEdit(), "With memo");
    Click(CContactView::kSaveId);

    EXPECT_TRUE(voiceItem()) << "the saved call with its memo";
    frame->OnCommand(cmd::kVoiceRecorder);
    ASSERT_NE(view->Recorder(), nullptr);
    EXPECT_EQ(Recorder().played.size(), 1u);
    view->Recorder()->CancelButton()->click();
}

// A route without speed words offers none.
TEST_F(ContactViewTest, NoSpeedWordsWithoutTheRoutesWords)
{
    std::filesystem::remove(Host("KELXmlV2/Words_502.xml"));
    doc->m_words.ResetLoadedKey();
    PutCall(1, false);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Find<QWidget>(CContactView::kSpeedWordsId)->isHidden());
    EXPECT_FALSE(CommandEnabled(cmd::kCommonPhrases));
}

// The screen's keys as the driver presses them: Enter saves at once, from a
// text field too (it breaks no line) and however quick; Escape drops the
// changes in place while Cancel is offered, and goes back otherwise.
TEST_F(ContactViewTest, EnterSavesAndEscapeDropsTheChangesInPlace)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    PutCall(1, false);
    CContactView* view = Open();
    ASSERT_NE(view, nullptr);
    struct Step {
        KeyRow row;
        const char* typed;     // into the follow-up first ("" types nothing)
        const char* onFile;    // the follow-up the call file holds afterwards
    };
    const Step steps[] = {
        {{"Enter after a pause saves", Qt::Key_Return, CContactView::kFollowUpId, 1000, "CContactView"}, "Noted",
         "Noted"},
        {{"a quick Enter saves too", Qt::Key_Return, CContactView::kFollowUpId, 100, "CContactView"}, "Again",
         "Again"},
        {{"Escape drops the change in place", Qt::Key_Escape, CContactView::kFollowUpId, 1000, "CContactView"},
         "Dropped", "Again"},
        {{"a quick Escape, nothing to drop, goes back", Qt::Key_Escape, CContactView::kFollowUpId, 100,
          "CStopActionsView"},
         "", "Again"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        DialogScript dialogs(&doc->m_language);
        if (*step.typed)
            Type(*View()->FollowUpEdit(), step.typed);
        PressRow(*frame, step.row);
        EXPECT_EQ(ShownScreen(*frame), step.row.shownAfter);
        EXPECT_NE(CallFile(1).find(std::string("FN=\"") + step.onFile + "\""), std::string::npos) << CallFile(1);
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        if (View()) {
            EXPECT_FALSE(View()->HasUnsavedChanges());
            EXPECT_EQ(View()->FollowUpEdit()->toPlainText().toStdString(), step.onFile);
        }
    }
}
