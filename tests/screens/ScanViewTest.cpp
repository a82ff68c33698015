// The garment scan on the route-day fixture: route 502, its stop 71
// (customer 7003), opened from the stop actions' Flag and Replace.
#include "RouteDayFixture.h"

#include "app/RealKeys.h"
#include "app/WindowInput.h"
#include "app/controls/FontEdit.h"
#include "app/controls/SoftKeyBar.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/FaultInjection.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/ScanView.h"
#include "support/NonRegularFiles.h"
#include "support/WriteFailureTold.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kFlagsFile = "KELXmlV2/Work/GarmentFlags_71_7003_502.xml";
const std::string kReplacesFile = "KELXmlV2/Work/GarmentsToReplace_71_7003_502.xml";
const std::string kFlags = "<Flags><F ID=\"1\" Des=\"Torn\"/><F ID=\"2\" Des=\"Stain\"/></Flags>";
// The undeliverable reason is not offered for a replacement.
const std::string kReasons =
    "<AdjRns><AR RC=\"R1\" RD=\"Customer closed\" UR=\"Y\" IAR=\"N\" LCR=\"N\" BAR=\"N\" OR=\"N\" UO=\"N\"/>"
    "<AR RC=\"30\" RD=\"Worn out\" UR=\"N\" IAR=\"N\" LCR=\"N\" BAR=\"N\" OR=\"N\" UO=\"N\"/>"
    "<AR RC=\"31\" RD=\"Wrong size\" UR=\"N\" IAR=\"N\" LCR=\"N\" BAR=\"N\" OR=\"N\" UO=\"N\"/></AdjRns>";

// A key; one that types nothing comes after a look at the screen.
void Key(QWidget& target, int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (text.isEmpty())
        Clock::Advance(1000);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
}

std::string FlagRecord(const std::string& id, int flag, const std::string& remark, long long wearer = 0)
{
    return "<Garment><ID>" + id + "</ID><WearerNumber>" + std::to_string(wearer) + "</WearerNumber><FlagID>" +
           std::to_string(flag) + "</FlagID><Remark>" + remark + "</Remark></Garment>";
}

std::string Flags(const std::vector<std::string>& records)
{
    std::string text = "<GarmentFlags>";
    for (const std::string& record : records)
        text += record;
    return text + "</GarmentFlags>";
}

}  // namespace

class ScanViewTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        LoadLanguage("lblYes=Yes\nlblNo=No\nmsgWarning=Warning\nmsgInvData=Invalid data\nlblFlag=Flag\n"
                     "lblReplace=Replace\nlblReason=Reason\nlblRemark=Remark\nlblReference=Reference\n"
                     "lblIDCode=ID Code\nlblWearer=Wearer\nmsgMaxLength=At most\nmsgInvalidIDLength=Invalid length\n"
                     "msgValidChar=Only 0-9 and A-F\nmsgInvalidID=Invalid ID\nmsgFillID=Fill in the ID\n"
                     "msgInvalidLengthID=Invalid ID length\nmsgIDLength=Lengths\nmsgValid=are valid\n"
                     "msgSelRC=Select a reason\nmsgSelFlag=Select a flag\nmsgFlagNotAllowed=Not allowed\n"
                     "msgCharAllow=Digits only\nmsg1File=The file \nmsg2File= could not be written.\n");
        doc->m_language.Load();
        UseScanConfig("WHT", "<L LID=\"8\"/><L LID=\"10\"/><L LID=\"12\"/>");
        PutFile("KELXmlV2/Flags_502.xml", kFlags);
        PutFile("KELXmlV2/AdjReason_502.xml", kReasons);
        doc->m_flags.Load("502");
        doc->m_adjReasons.Load("502");
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        Stop().SetStatus(0);
        Stop().SetArrivalTime("10:50");
    }
    void TearDown() override
    {
        FaultInjection::Reset();
        RouteDayFixture::TearDown();
    }

    void UseScanConfig(const std::string& laundryCode, const std::string& lengths)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" JUPModule=\"Y\" "
                                       "GarmentOrderingActive=\"Y\" LaundryCode=\"" +
                                           laundryCode + "\"><IDCodeLengths>" + lengths + "</IDCodeLengths></Config>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    CStop& Stop() { return *doc->GetCurrentStop(); }

    // The screen as the stop actions' Flag (flag mode) or Replace opens it.
    CScanView* Open(bool flagMode)
    {
        frame->SwitchView(cmd::kStopActions);
        Click(flagMode ? CStopActionsView::kFlag : CStopActionsView::kReplace);
        FlushDeletes();
        return View();
    }
    CScanView* View() const { return dynamic_cast<CScanView*>(frame->GetActiveView()); }
    QLineEdit* Edit(int id) const { return Find<QLineEdit>(id); }
    QComboBox* List() const { return Find<QComboBox>(CScanView::kListId); }
    void Type(int id, const std::string& text) { Edit(id)->setText(QString::fromStdString(text)); }
    std::string Text(int id) const { return Edit(id)->text().toStdString(); }
    bool Visible(int id) const { return !Find<QWidget>(id)->isHidden(); }
    // Types the ID and presses Ok; true when a garment was recorded.
    bool Record(const std::string& id)
    {
        Type(CScanView::kIdEditId, id);
        return View()->RecordGarment();
    }
    bool OkEnabled() const { return ActionEnabled(screen::kScan, 0) && Enabled(CScanView::kOkId); }
    std::string FlagsFile() const { return FileBytes(kFlagsFile); }
    std::string ReplacesFile() const { return FileBytes(kReplacesFile); }
};

TEST_F(ScanViewTest, EachGarmentIsAddedToItsStopsFileAndTheEntryIsReadyForTheNext)
{
    DialogScript dialogs(&doc->m_language);
    ASSERT_NE(Open(true), nullptr);
    EXPECT_TRUE(View()->IsFlagMode());
    EXPECT_EQ(TextOf(CScanView::kHeadingId), "Flag");
    EXPECT_EQ(List()->count(), 2);
    EXPECT_FALSE(OkEnabled());
    List()->setCurrentIndex(1);
    Type(CScanView::kRemarkId, "collar & <cuff>");
    Type(CScanView::kIdEditId, "0123456789");
    EXPECT_TRUE(OkEnabled());
    Click(CScanView::kOkId);
    const std::string first = FlagRecord("0123456789", 2, "collar &amp; &lt;cuff&gt;");
    EXPECT_EQ(FlagsFile(), Flags({first}));
    // Idle again: the ID empty and green until the timer's tick; the remark
    // and the flag stay for the next garment.
    EXPECT_EQ(Text(CScanView::kIdEditId), "");
    EXPECT_FALSE(OkEnabled());
    EXPECT_TRUE(Enabled(CScanView::kBackId));
    EXPECT_EQ(Find<CFontEdit>(CScanView::kIdEditId)->ColorRequest().background, QColor(0, 255, 0));
    EXPECT_EQ(View()->Timer().interval(), 3000);
    EXPECT_TRUE(View()->Timer().isActive());
    View()->OnTimer();
    EXPECT_EQ(Find<CFontEdit>(CScanView::kIdEditId)->ColorRequest().background, QColor(255, 255, 255));
    EXPECT_EQ(Text(CScanView::kRemarkId), "collar & <cuff>");
    EXPECT_EQ(List()->currentIndex(), 1);
    // Enter records the next one; both are in the file, in ID order.
    Type(CScanView::kIdEditId, "00AB12CD");
    Key(*Edit(CScanView::kIdEditId), Qt::Key_Return);
    EXPECT_EQ(FlagsFile(), Flags({FlagRecord("00AB12CD", 2, "collar &amp; &lt;cuff&gt;"), first}));

    // Replace mode from the soft key: the reasons that are no billing,
    // undeliverable or loss reasons, and the reference in the remark's place.
    ASSERT_TRUE(CommandEnabled(cmd::kReplaceMode));
    frame->SwitchView(cmd::kReplaceMode);
    EXPECT_FALSE(View()->IsFlagMode());
    EXPECT_EQ(TextOf(CScanView::kHeadingId), "Replace");
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->itemText(0).toStdString(), "Worn out");
    EXPECT_FALSE(Visible(CScanView::kRemarkId));
    EXPECT_TRUE(Visible(CScanView::kReferenceId));
    List()->setCurrentIndex(1);
    Type(CScanView::kReferenceId, "R-7");
    EXPECT_TRUE(Record("0123456789"));
    EXPECT_EQ(ReplacesFile(), "<GarmentToReplaces><Garment><ID>0123456789</ID><WearerNumber>0</WearerNumber>"
                              "<Reason>31</Reason><Ref>R-7</Ref></Garment></GarmentToReplaces>");
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}

// Each refusal: its message, and nothing written.
TEST_F(ScanViewTest, RefusedGarmentsAreNotRecorded)
{
    struct Case {
        const char* name;
        bool flagMode;
        bool noFlags;
        bool noReasons;
        std::string id;
        std::string dialog;
        std::string text;
    };
    const Case cases[] = {
        {"empty ID", true, false, false, "", "msgFillID", "Fill in the ID"},
        {"length not listed", true, false, false, "0123456789A", "msgIDLength", "Lengths 8, 10, 12 are valid"},
        {"a listed length's part", false, false, false, "1", "msgIDLength", "Lengths 8, 10, 12 are valid"},
        {"no flags", true, true, false, "0123456789", "msgSelFlag", "Select a flag"},
        {"no reasons", false, false, true, "0123456789", "msgSelRC", "Select a reason"},
        // Refused as typed; choosing another flag enables Ok again.
        {"not hexadecimal", true, false, false, "0123456G89", "msgValidChar", "Only 0-9 and A-F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_flags.Load("502");
        doc->m_adjReasons.Load("502");
        if (c.noFlags)
            doc->m_flags.DeleteAll();
        if (c.noReasons)
            doc->m_adjReasons.DeleteAll();
        ASSERT_NE(Open(c.flagMode), nullptr);
        DialogScript dialogs(&doc->m_language);
        if (c.dialog == "msgValidChar") {
            dialogs.Expect(c.dialog, DialogAnswer::Ok);
            Type(CScanView::kIdEditId, c.id);
            EXPECT_FALSE(OkEnabled());
            List()->setCurrentIndex(1);
            EXPECT_TRUE(OkEnabled());
        } else {
            Type(CScanView::kIdEditId, c.id);
        }
        dialogs.Expect(c.dialog, DialogAnswer::Ok);
        EXPECT_FALSE(View()->RecordGarment());
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        ASSERT_FALSE(dialogs.ShownDialogs().empty());
        EXPECT_NE(dialogs.ShownDialogs().back().text.find(c.text), std::string::npos)
            << dialogs.ShownDialogs().back().text;
        // The entry stays for a correction.
        EXPECT_EQ(Text(CScanView::kIdEditId), c.id);
        EXPECT_FALSE(HostExists(kFlagsFile));
        EXPECT_FALSE(HostExists(kReplacesFile));
        FlushDeletes();
    }
}

// The same garment with the same flag (or reason) is refused and the entry
// emptied; with another flag it is a second record.
TEST_F(ScanViewTest, ADuplicateIsRefusedAndClearsTheEntry)
{
    ASSERT_NE(Open(true), nullptr);
    Type(CScanView::kRemarkId, "torn");
    ASSERT_TRUE(Record("0123456789"));
    const std::string once = FlagsFile();
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgFlagNotAllowed", DialogAnswer::Ok);
    Type(CScanView::kRemarkId, "again");
    EXPECT_FALSE(Record("0123456789"));
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_EQ(FlagsFile(), once);
    EXPECT_EQ(Text(CScanView::kIdEditId), "");
    EXPECT_EQ(Text(CScanView::kRemarkId), "");
    List()->setCurrentIndex(1);
    EXPECT_TRUE(Record("0123456789"));
    EXPECT_EQ(FlagsFile(), Flags({FlagRecord("0123456789", 1, "torn"), FlagRecord("0123456789", 2, "")}));

    frame->SwitchView(cmd::kReplaceMode);
    Type(CScanView::kReferenceId, "x");
    ASSERT_TRUE(Record("0123456789"));
    dialogs.Expect("msgFlagNotAllowed", DialogAnswer::Ok);
    EXPECT_FALSE(Record("0123456789"));
    EXPECT_EQ(Text(CScanView::kReferenceId), "");
    EXPECT_EQ(ReplacesFile(), "<GarmentToReplaces><Garment><ID>0123456789</ID><WearerNumber>0</WearerNumber>"
                              "<Reason>30</Reason><Ref>x</Ref></Garment></GarmentToReplaces>");
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(ScanViewTest, TheIdIsCheckedAsItIsTyped)
{
    ASSERT_NE(Open(true), nullptr);
    DialogScript dialogs(&doc->m_language);
    // Letters arrive as capitals.
    Type(CScanView::kIdEditId, "ab12");
    EXPECT_EQ(Text(CScanView::kIdEditId), "AB12");
    EXPECT_TRUE(OkEnabled());
    // One character over the maximum: cut, with the maximum named.
    dialogs.Expect("msgMaxLength", DialogAnswer::Ok);
    Type(CScanView::kIdEditId, "0123456789ABC");
    EXPECT_EQ(Text(CScanView::kIdEditId), "0123456789AB");
    EXPECT_NE(dialogs.ShownDialogs().back().text.find("At most 12!"), std::string::npos);
    EXPECT_FALSE(OkEnabled());
    // A long paste is cut once, with one message.
    dialogs.Expect("msgMaxLength", DialogAnswer::Ok);
    Type(CScanView::kIdEditId, "0123456789ABCDEF0123");
    EXPECT_EQ(Text(CScanView::kIdEditId), "0123456789AB");
    EXPECT_EQ(dialogs.ShownDialogs().size(), 2u);
    // Enter does nothing while Ok is disabled.
    Key(*Edit(CScanView::kIdEditId), Qt::Key_Return);
    EXPECT_FALSE(HostExists(kFlagsFile));
    EXPECT_EQ(dialogs.ShownDialogs().size(), 2u);
    // Escape cancels: the ID goes, the remark stays.
    Type(CScanView::kRemarkId, "kept");
    Key(*Edit(CScanView::kIdEditId), Qt::Key_Escape);
    EXPECT_EQ(Text(CScanView::kIdEditId), "");
    EXPECT_EQ(Text(CScanView::kRemarkId), "kept");
    EXPECT_FALSE(Enabled(CScanView::kCancelId));
    // A "v" is a letter of the remark; only Ctrl+V pastes.
    Edit(CScanView::kRemarkId)->setFocus();
    Key(*Edit(CScanView::kRemarkId), Qt::Key_V, QStringLiteral("v"));
    EXPECT_EQ(Text(CScanView::kRemarkId), "keptv");
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
}

// A laundry with the wearer-number rule: a 7-character ID is valid whatever
// the lengths, and asks for the wearer's number.
TEST_F(ScanViewTest, ASevenCharacterIdTakesTheWearerNumber)
{
    UseScanConfig("ZUK", "<L LID=\"12\"/><L LID=\"17\"/>");
    ASSERT_NE(Open(true), nullptr);
    DialogScript dialogs(&doc->m_language);
    Type(CScanView::kIdEditId, "1234567");
    EXPECT_TRUE(Visible(CScanView::kWearerEditId));
    EXPECT_TRUE(Visible(CScanView::kWearerLabelId));
    EXPECT_FALSE(OkEnabled());
    dialogs.Expect("msgCharAllow", DialogAnswer::Ok);
    Type(CScanView::kWearerEditId, "4a");
    EXPECT_FALSE(OkEnabled());
    dialogs.Expect("msgMaxLength", DialogAnswer::Ok);
    Type(CScanView::kWearerEditId, "1234567890123");
    EXPECT_FALSE(OkEnabled());
    Type(CScanView::kWearerEditId, "987654321012");
    EXPECT_TRUE(OkEnabled());
    Click(CScanView::kOkId);
    EXPECT_EQ(FlagsFile(), Flags({FlagRecord("1234567", 1, "", 987654321012)}));
    EXPECT_FALSE(Visible(CScanView::kWearerEditId));

    // A number typed for a 7-character ID goes with the field when the ID
    // grows: the next garment carries none.
    Type(CScanView::kIdEditId, "ABCDEF1");
    Type(CScanView::kWearerEditId, "42");
    Type(CScanView::kIdEditId, "ABCDEF123456");
    EXPECT_FALSE(Visible(CScanView::kWearerEditId));
    EXPECT_EQ(Text(CScanView::kWearerEditId), "");
    Click(CScanView::kOkId);
    EXPECT_NE(FlagsFile().find(FlagRecord("ABCDEF123456", 1, "", 0)), std::string::npos);
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
}

TEST_F(ScanViewTest, WithoutTheRuleSevenCharactersAreAnyOtherLength)
{
    UseScanConfig("WHT", "<L LID=\"12\"/><L LID=\"17\"/>");
    ASSERT_NE(Open(true), nullptr);
    DialogScript dialogs(&doc->m_language);
    Type(CScanView::kIdEditId, "1234567");
    EXPECT_FALSE(Visible(CScanView::kWearerEditId));
    dialogs.Expect("msgIDLength", DialogAnswer::Ok);
    EXPECT_FALSE(View()->RecordGarment());
    EXPECT_NE(dialogs.ShownDialogs().back().text.find("Lengths 12, 17 are valid"), std::string::npos);
}

TEST_F(ScanViewTest, QuvLaundryRecordsFlagsWithoutRemark)
{
    UseScanConfig("QUV", "<L LID=\"10\"/>");
    ASSERT_NE(Open(true), nullptr);
    EXPECT_FALSE(Visible(CScanView::kRemarkId));
    EXPECT_FALSE(Visible(CScanView::kTextLabelId));
    EXPECT_TRUE(Record("0123456789"));
    EXPECT_EQ(FlagsFile(), Flags({FlagRecord("0123456789", 1, "")}));
    frame->SwitchView(cmd::kReplaceMode);
    EXPECT_TRUE(Visible(CScanView::kReferenceId));
    EXPECT_FALSE(Visible(CScanView::kTextLabelId));
}

// A list that cannot be written is reported at every step of its write;
// the list holds what its file holds, the entry stays, and Ok again
// records the garment once.
TEST_F(ScanViewTest, AFailedWriteIsReportedAndOkAgainRecordsTheGarmentOnce)
{
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(Record("0123456789"));
    const std::string before = FlagsFile();
    const std::string both = Flags({FlagRecord("0123456788", 1, "r"), FlagRecord("0123456789", 1, "")});
    FaultInjection::Reset();
    Type(CScanView::kRemarkId, "r");
    ASSERT_TRUE(Record("0123456788"));
    const int steps = FaultInjection::OperationCount();
    ASSERT_GT(steps, 0);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // Back to the one garment.
        doc->m_garmentFlags.DeleteAt(0);
        ASSERT_TRUE(doc->m_garmentFlags.Save(7003, "502", "71"));
        ASSERT_EQ(FlagsFile(), before);
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        Type(CScanView::kIdEditId, "0123456788");
        FaultInjection::FailOperation(step);
        EXPECT_FALSE(View()->RecordGarment());
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Unused().empty());
        ExpectWriteFailureTold(dialogs, "The data could not be written.", kFlagsFile, root_);
        EXPECT_EQ(doc->m_garmentFlags.ToXml(), FlagsFile());
        EXPECT_EQ(Text(CScanView::kIdEditId), "0123456788");
        EXPECT_TRUE(OkEnabled());
        EXPECT_TRUE(View()->RecordGarment());
        EXPECT_EQ(FlagsFile(), both);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

// The stop's list cut short, or no file in its place: the garment is not
// written over it, the driver is told which file cannot be read, and the
// entry stays for another try.
TEST_F(ScanViewTest, AListThatCannotBeTakenAsItIsIsToldAndNotWrittenOver)
{
    const std::string cutShort = "<GarmentFlags><GarmentFlag><ID>0123456789</ID><Fl";
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "cut short");
        std::filesystem::remove_all(Host(kFlagsFile));
        if (pipe)
            PlaceNonFile(NonFile::Pipe, Host(kFlagsFile));
        else
            PutFile(kFlagsFile, cutShort);
        doc->m_garmentFlags.ResetLoadedKey();
        ExpectReturnsDespitePipe(Host(kFlagsFile), [&] { ASSERT_NE(Open(true), nullptr); });
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        EXPECT_FALSE(Record("0123456788"));
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.", kFlagsFile,
                               root_);
        EXPECT_EQ(Text(CScanView::kIdEditId), "0123456788");
        EXPECT_TRUE(doc->m_garmentFlags.IsEmpty());
        if (pipe)
            EXPECT_TRUE(StillThere(NonFile::Pipe, Host(kFlagsFile)));
        else
            EXPECT_EQ(FlagsFile(), cutShort);
        frame->SwitchView(cmd::kStopActions);
    }
}

// Back is not offered while an entry is changed; the mode switch follows
// the mode; the soft keys offer only Ok and Cancel; the chosen flag and
// reason come back on the next visit.
TEST_F(ScanViewTest, BackModesAndTheRememberedChoice)
{
    ASSERT_NE(Open(true), nullptr);
    EXPECT_EQ(ActionCommands(), (std::vector<int>{cmd::kScanOk, cmd::kScanCancel}));
    EXPECT_TRUE(CommandEnabled(cmd::kBack));
    EXPECT_TRUE(CommandEnabled(cmd::kReplaceMode));
    EXPECT_FALSE(CommandEnabled(cmd::kFlagMode));
    EXPECT_FALSE(ActionEnabled(screen::kScan, 1));
    List()->setCurrentIndex(1);
    EXPECT_FALSE(CommandEnabled(cmd::kBack));
    EXPECT_FALSE(Enabled(CScanView::kBackId));
    EXPECT_FALSE(CommandEnabled(cmd::kReplaceMode));
    frame->SwitchView(cmd::kScanCancel);
    EXPECT_TRUE(CommandEnabled(cmd::kBack));
    EXPECT_EQ(doc->m_strLastScanFlag, "Stain");
    Type(CScanView::kReferenceId, "only Back");
    EXPECT_FALSE(CommandEnabled(cmd::kBack));
    frame->SwitchView(cmd::kScanCancel);
    Click(CScanView::kBackId);
    EXPECT_EQ(Shown(), "CStopActionsView");

    ASSERT_NE(Open(true), nullptr);
    EXPECT_EQ(List()->currentIndex(), 1);
    frame->SwitchView(cmd::kBack);
    ASSERT_NE(Open(false), nullptr);
    EXPECT_FALSE(View()->IsFlagMode());
    EXPECT_FALSE(CommandEnabled(cmd::kReplaceMode));
    EXPECT_TRUE(CommandEnabled(cmd::kFlagMode));
    List()->setCurrentIndex(1);
    frame->SwitchView(cmd::kScanCancel);
    frame->SwitchView(cmd::kBack);
    ASSERT_NE(Open(false), nullptr);
    EXPECT_EQ(List()->currentText().toStdString(), "Wrong size");
}

// The lists are read from the stop's files each time the screen opens: a
// garment that an upload has taken since is not written again.
TEST_F(ScanViewTest, TheStopsFilesAreReadAgainOnEachVisit)
{
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(Record("0123456789"));
    frame->SwitchView(cmd::kBack);
    std::filesystem::remove(Host(kFlagsFile));
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(Record("0123456788"));
    EXPECT_EQ(FlagsFile(), Flags({FlagRecord("0123456788", 1, "")}));
}

// The garment scan's keys, from the scanner or the keyboard: Enter is Ok
// while Ok is offered (two quick scans record two garments), Escape is
// Cancel; the frame gets neither.
TEST_F(ScanViewTest, EnterRecordsWhileOkIsOfferedAndEscapeCancels)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    ASSERT_NE(Open(true), nullptr);
    List()->setCurrentIndex(1);
    struct Step {
        KeyRow row;
        const char* id;  // typed into the ID field first
        std::size_t recorded;
        const char* idAfter;
    };
    const Step steps[] = {
        {{"Enter", Qt::Key_Return, CScanView::kIdEditId, 1000, "CScanView"}, "0123456789", 1, ""},
        {{"a quick Enter", Qt::Key_Return, CScanView::kIdEditId, 100, "CScanView"}, "00AB12CD", 2, ""},
        {{"a quick Escape", Qt::Key_Escape, CScanView::kIdEditId, 100, "CScanView"}, "00AB12CE", 2, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        Type(CScanView::kIdEditId, step.id);
        PressRow(*frame, step.row);
        EXPECT_EQ(ShownScreen(*frame), step.row.shownAfter);
        std::size_t recorded = 0;
        for (std::size_t at = FlagsFile().find("<ID>"); at != std::string::npos; at = FlagsFile().find("<ID>", at + 1))
            ++recorded;
        EXPECT_EQ(recorded, step.recorded) << FlagsFile();
        EXPECT_EQ(Text(CScanView::kIdEditId), step.idAfter);
    }
}

// An ID the driver types by hand after a tap on the field, then Enter: the
// typed garment is recorded once and the field is ready for the next.
TEST_F(ScanViewTest, AnIdTypedAfterATapIsRecordedByEnterKeys)
{
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    QApplication::setActiveWindow(frame.get());
    ASSERT_NE(Open(true), nullptr);
    List()->setCurrentIndex(1);
    DialogScript dialogs(&doc->m_language);
    TapField(*Edit(CScanView::kIdEditId));
    TypeIntoWindow(*frame, "0123456789");
    EXPECT_EQ(Text(CScanView::kIdEditId), "0123456789");
    KeyIntoWindow(*frame, Qt::Key_Return);
    EXPECT_EQ(ShownScreen(*frame), "CScanView");
    const std::string file = FlagsFile();
    EXPECT_NE(file.find("<ID>0123456789</ID>"), std::string::npos) << file;
    EXPECT_EQ(file.find("<ID>", file.find("<ID>") + 1), std::string::npos) << "recorded once: " << file;
    EXPECT_EQ(Text(CScanView::kIdEditId), "");
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}
