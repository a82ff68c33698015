// The settings screen: what it shows, when its buttons may be used, the
// checks of Ok, the settings file it writes, the storage move and the
// connection test.
#include "app/RealKeys.h"
#include "app/StartupFixture.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/frame/SettingView.h"
#include "peer/TestPeer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// Control ids of the five text entries, as passed to Edit and Type.
const int kPlantCode = 1354;
const int kPDACode = 1117;
const int kHost = 1118;
const int kPort = 1119;
const int kCustomPath = 1116;

// Keeps the order of the box, so comparing the result checks the order as well as the names.
std::vector<std::string> Items(const QComboBox* combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

}  // namespace

// Opens the settings screen of a started program. A test changes values first and then calls Open,
// which writes them to the settings file; a change to values after that has no effect on the
// running program. view is null until Open has found the screen.
class SettingViewTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // These four entries are what Ok insists on. With them filled, a test has to spoil only
        // the one it is about.
        values.plantCode = "P01";
        values.pdaCode = "D07";
        values.hostIP = "srv.example";
        values.port = 8081;
        values.lastDateReplication = "1.2.2024 10:00:00";
    }

    // Starts the program and opens the settings screen (past the password).
    void Open(const std::string& navModule = "Y")
    {
        // Both files have to be written before Start, because the running program takes its
        // settings and the navigation module switch from them.
        WriteSettings(values);
        WriteConfig("FileVersion=\"25.31\" NavModule=\"" + navModule + "\"");
        // ASSERT needs a function returning void and leaves only this helper; the calling test
        // runs on after a failure here.
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Frame().OpenScreen(ScreenClass::SettingView));
        view = dynamic_cast<CSettingView*>(Frame().GetActiveView());
        ASSERT_NE(view, nullptr);
    }

    QLineEdit* Edit(int id) const { return Find<QLineEdit>(id); }
    // setText emits textChanged but not textEdited, so a test that depends on textEdited has to
    // emit it itself.
    void Type(int id, const std::string& text) const { Edit(id)->setText(QString::fromStdString(text)); }
    QCheckBox* Check(int id) const { return Find<QCheckBox>(id); }
    // Also checks that the document's action item 0 agrees with the button. A mismatch is reported
    // without ending the test, and the state of the button is returned.
    bool OkEnabled() const
    {
        const bool button = Find<CImageButton>(1219)->isEnabled();
        EXPECT_EQ(button, Doc().m_pActionItems[screen::kSettings][0].enabled);
        return button;
    }
    // The same check for the connection test, which is action item 2; item 1 between them is
    // Cancel.
    bool TestEnabled() const
    {
        const bool button = Find<CImageButton>(1221)->isEnabled();
        EXPECT_EQ(button, Doc().m_pActionItems[screen::kSettings][2].enabled);
        return button;
    }
    void ShowSystemTab() const { Find<QTabBar>(1249)->setCurrentIndex(CSettingView::kSystemPage); }
    // A key the driver gives after looking at the screen.
    void SendKey(int id, int key) const
    {
        // Moves past the key interval, since an Enter too soon after the previous key is ignored.
        // Without this step, a test's Enter could be dropped.
        Clock::Advance(1000);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Find<QWidget>(id), &press);
    }

    // Ok expected to refuse with one message; its text.
    std::string RefusedWith(const std::string& match)
    {
        // The match may be a text key such as msgCustomPath or the English message itself. The
        // command goes straight to the frame, so a refusal can be tested while the Ok button is
        // grayed. The result is empty when no dialog came up, which makes the caller's comparison
        // fail.
        DialogScript dialogs(&Doc().m_language);
        dialogs.Expect(match, DialogAnswer::Ok);
        Frame().SwitchView(cmd::kSettingsOk);
        EXPECT_EQ(Shown(), "CSettingView");
        return dialogs.ShownDialogs().empty() ? "" : dialogs.ShownDialogs().front().text;
    }

    // Only for an Ok that is expected to succeed. Afterwards the start screen is active while view
    // still points at the screen that was left, so later checks go through Doc, SettingsText or
    // LabelText.
    void SaveAndReturn()
    {
        Frame().SwitchView(cmd::kSettingsOk);
        FlushDeletes();
        ASSERT_EQ(Shown(), "CTMateView");
    }

    Properties values;
    CSettingView* view = nullptr;
};

TEST_F(SettingViewTest, ShowsTheSettingsOfTheDocument)
{
    values.keyActive = true;
    values.automaticDeparture = true;
    values.useNavigation = true;
    values.enableDebugMode = true;
    values.customPath = "mysvc";
    {
        // With navigation switched on, opening brings up the message that the navigation program
        // could not be started. The script therefore has to exist before Open runs.
        DialogScript dialogs;
        dialogs.Expect("The navigation program could not be started.", DialogAnswer::Ok);
        Open();
    }
    EXPECT_EQ(LabelText(1007), "Settings");
    EXPECT_EQ(Edit(kPlantCode)->text().toStdString(), "P01");
    EXPECT_EQ(Edit(kPDACode)->text().toStdString(), "D07");
    EXPECT_EQ(Edit(kHost)->text().toStdString(), "srv.example");
    EXPECT_EQ(Edit(kPort)->text().toStdString(), "8081");
    EXPECT_EQ(Edit(kCustomPath)->text().toStdString(), "mysvc");
    // Button 1461 is the custom path option and 1460 the standard one. A stored custom path
    // selects the first.
    EXPECT_TRUE(Find<QRadioButton>(1461)->isChecked());
    EXPECT_TRUE(Doc().m_bCustomPathChosen);
    // These boxes show the four flags switched on above; 1222 is the one for navigation.
    for (int id : {1215, 1218, 1222, 1223})
        EXPECT_TRUE(Check(id)->isChecked()) << id;
    // Without a storage card, main memory is the only choice.
    EXPECT_EQ(Items(Find<QComboBox>(1216)), (std::vector<std::string>{"Main Memory"}));
    EXPECT_EQ(Find<QComboBox>(1217)->currentText().toStdString(), "English");
    // The user page shows, the system page does not.
    EXPECT_TRUE(Find<QComboBox>(1217)->isVisible());
    EXPECT_FALSE(Edit(kPlantCode)->isVisible());
    EXPECT_EQ(Find<QTabBar>(1249)->tabText(0).toStdString(), "User");
    EXPECT_EQ(Find<QTabBar>(1249)->tabText(1).toStdString(), "System");
    EXPECT_TRUE(Doc().m_pActionItems[screen::kSettings][1].enabled) << "Cancel";
    // childAt returns the topmost visible child at a point, so a widget lying over the middle of a
    // button would be returned in its place.
    for (int id : {1219, 1220, 1221}) {
        QWidget* button = Find<QWidget>(id);
        EXPECT_EQ(view->childAt(button->geometry().center()), button) << id << " is covered";
    }
}

TEST_F(SettingViewTest, ListsOnlyLanguagesWithPlainNames)
{
    // The name with a space must be left out of the list, while the one with a letter outside
    // ASCII stays in. English is expected although this test writes no file for it.
    WriteTranslation("Deutsch", "lblTSettings=Einstellungen\n");
    WriteTranslation("bad name", "x=y\n");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the a of "ais" would become part of the escape.
    WriteTranslation("Fran\xC3\xA7" "ais", "x=y\n");
    values.language = "Deutsch";
    Open();
    EXPECT_EQ(Items(Find<QComboBox>(1217)), (std::vector<std::string>{"Deutsch", "English", "Fran\xC3\xA7" "ais"}));
    EXPECT_EQ(Find<QComboBox>(1217)->currentText().toStdString(), "Deutsch");
}

TEST_F(SettingViewTest, APortOfZeroShowsAs8080)
{
    values.port = 0;
    Open();
    EXPECT_EQ(Edit(kPort)->text().toStdString(), "8080");
    // The document holds the replaced value as soon as the screen is open, before any Ok.
    EXPECT_EQ(Doc().m_nPort, 8080);
}

TEST_F(SettingViewTest, WithoutTheNavigationModuleTheBoxIsHiddenAndSavedOff)
{
    // The settings file asks for navigation, but the configuration without the module overrules
    // it. The document's flag is already off after opening, so Ok writes N without the driver
    // touching anything.
    values.useNavigation = true;
    Open("N");
    EXPECT_FALSE(Check(1222)->isVisible());
    EXPECT_FALSE(Check(1222)->isChecked());
    EXPECT_FALSE(Doc().m_bUseNavigation);
    SaveAndReturn();
    EXPECT_NE(SettingsText().find("UseNavigation=N\n"), std::string::npos);
}

// Ok needs both codes, a host and a port other than 0. Of the entries varied here, only an empty
// host grays Test: with port 0 typed, Ok is off and Test stays on.
TEST_F(SettingViewTest, OkAndTestAreEnabledByTheEntries)
{
    Open();
    ShowSystemTab();
    struct Case {
        const char* plant;
        const char* pda;
        const char* host;
        const char* port;
        bool ok;
        bool test;
    };
    // Test looks at the last port taken over (8081), not at the typed text.
    const Case cases[] = {
        {"P01", "D07", "srv", "8081", true, true}, {"", "D07", "srv", "8081", false, true},
        {"P01", "", "srv", "8081", false, true},   {"P01", "D07", "", "8081", false, false},
        {"P01", "D07", "srv", "", false, true},    {"P01", "D07", "srv", "0", false, true},
    };
    // The cases run on one open screen, so each sets all four entries and none is left over from
    // the case before.
    for (const Case& c : cases) {
        Type(kPlantCode, c.plant);
        Type(kPDACode, c.pda);
        Type(kHost, c.host);
        Type(kPort, c.port);
        EXPECT_EQ(OkEnabled(), c.ok) << c.plant << "|" << c.pda << "|" << c.host << "|" << c.port;
        EXPECT_EQ(TestEnabled(), c.test) << c.plant << "|" << c.pda << "|" << c.host << "|" << c.port;
    }
}

TEST_F(SettingViewTest, OkRefusesMissingEntries)
{
    Open();
    ShowSystemTab();
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {kPlantCode, "", "Please fill in the plant code."},
        {kPDACode, "", "Please fill in the PDA code."},
        {kHost, "", "Please fill in the host IP."},
        {kPort, "0", "Please fill in the port."},
    };
    for (const Case& c : cases) {
        // The old text is put back after the refusal. Otherwise the next case would have two
        // entries missing and could be answered with the wrong message.
        const std::string before = Edit(c.id)->text().toStdString();
        Type(c.id, c.text);
        EXPECT_EQ(RefusedWith(c.message), c.message);
        Type(c.id, before);
    }
    EXPECT_EQ(SettingsText().find("Port=8080"), std::string::npos) << "nothing was written";
}

// The settings' keys as pressed: Enter is Ok once per key interval, also
// while Ok is grayed, so that the driver is told what is missing; Escape
// is Cancel at once.
TEST_F(SettingViewTest, EnterNamesWhatIsMissingAndEscapeCancels)
{
    struct Case {
        KeyRow row;
        const char* plant;
        const char* message;  // "" for none
    };
    // The number in each row is the time since the previous key. Enter after 1000 is taken and
    // names the missing code; after 100 it is dropped without a message. Escape works even after
    // 100, and the ZZZ typed before it must not reach the settings file.
    const Case cases[] = {
        {{"Enter without a plant code", Qt::Key_Return, kPlantCode, 1000, "CSettingView"}, "",
         "Please fill in the plant code."},
        {{"a quick Enter without a plant code", Qt::Key_Return, kPlantCode, 100, "CSettingView"}, "", ""},
        {{"a quick Escape", Qt::Key_Escape, kHost, 100, "CTMateView"}, "ZZZ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        Open();
        ShowSystemTab();
        const std::string before = SettingsText();
        Type(kPlantCode, c.plant);
        // The previous key, just now.
        PassTime(1000);
        // Marks a key as given at this moment, which is the point the row's 1000 or 100 is
        // measured from. The clock is moved on first so that this key is not itself too early.
        Frame().CheckKeyInterval();
        DialogScript dialogs(&Doc().m_language);
        // With no message expected the script stays empty, and any dialog that does come up has to
        // show as a failure below.
        if (*c.message)
            dialogs.Expect(c.message, DialogAnswer::Ok);
        PressRow(Frame(), c.row);
        FlushDeletes();
        EXPECT_EQ(Shown(), c.row.shownAfter);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(SettingsText(), before);
    }
}

TEST_F(SettingViewTest, OkRefusesPortsOutsideTheirRange)
{
    Open();
    ShowSystemTab();
    // 70000 is a number above the 65535 limit, while 80a is no integer at all, and each has its
    // own message.
    Type(kPort, "70000");
    EXPECT_EQ(RefusedWith("Please enter an integer between 0 and 65535."),
              "Please enter an integer between 0 and 65535.");
    Type(kPort, "80a");
    EXPECT_EQ(RefusedWith("Please enter an integer."), "Please enter an integer.");
    // The port from SetUp still stands in the file, so neither refused entry was saved.
    EXPECT_NE(SettingsText().find("Port=8081\n"), std::string::npos);
}

TEST_F(SettingViewTest, CodesAreCappedAndUpperCase)
{
    Open();
    ShowSystemTab();
    Edit(kPlantCode)->clear();
    // Imitates typing eight letters: abcdefgh has to end as ABCDEF, cut to six and in upper case.
    Edit(kPlantCode)->insert(QStringLiteral("abcdefgh"));
    emit Edit(kPlantCode)->textEdited(Edit(kPlantCode)->text());
    EXPECT_EQ(Edit(kPlantCode)->text().toStdString(), "ABCDEF");
    EXPECT_EQ(Edit(kPDACode)->maxLength(), 6);
    EXPECT_EQ(Edit(kHost)->maxLength(), 80);
}

TEST_F(SettingViewTest, AnEmptyCustomPathIsRefusedWithTheFocusOnIt)
{
    Open();
    ShowSystemTab();
    // No custom path is stored, so this click chooses the option while its entry is empty. The
    // document notes the choice at once, and Ok then refuses it.
    Find<QRadioButton>(1461)->click();
    EXPECT_TRUE(Doc().m_bCustomPathChosen);
    EXPECT_EQ(RefusedWith("msgCustomPath"), "Please fill in the custom path.");
    EXPECT_EQ(Frame().focusWidget(), Edit(kCustomPath));
}

TEST_F(SettingViewTest, TheStandardPathOptionEmptiesTheCustomPath)
{
    values.customPath = "mysvc";
    Open();
    ShowSystemTab();
    // Typed before the option is clicked and not saved yet. If the click reloaded the entries from
    // the document, 8081 would come back here.
    Type(kPort, "9000");
    Find<QRadioButton>(1460)->click();
    EXPECT_EQ(Edit(kCustomPath)->text().toStdString(), "");
    EXPECT_FALSE(Edit(kCustomPath)->isEnabled());
    EXPECT_EQ(Edit(kPort)->text().toStdString(), "9000") << "other entries stay as typed";
    SaveAndReturn();
    EXPECT_NE(SettingsText().find("CustomPath=\n"), std::string::npos);
    EXPECT_NE(SettingsText().find("Port=9000\n"), std::string::npos);
}

TEST_F(SettingViewTest, TheStandardServicePathCountsAsNoCustomPath)
{
    // A stored path equal to the standard one is shown as the standard option with an empty entry.
    // Ok then saves an empty CustomPath in place of the stored text.
    values.customPath = CSettingView::kStandardServicePath;
    Open();
    ShowSystemTab();
    EXPECT_TRUE(Find<QRadioButton>(1460)->isChecked());
    EXPECT_EQ(Edit(kCustomPath)->text().toStdString(), "");
    SaveAndReturn();  // no "fill in the custom path"
    EXPECT_NE(SettingsText().find("CustomPath=\n"), std::string::npos);
}

TEST_F(SettingViewTest, OkWritesTheSettingsFileAndReturnsToTheStartScreen)
{
    WriteTranslation("Deutsch", "lblTStartScreen=Startbild\n");
    Open();
    ShowSystemTab();
    Type(kPlantCode, "PX9");
    Type(kPDACode, "DY8");
    Type(kHost, "10.0.0.7");
    Type(kPort, "9090");
    // The custom option comes before its path, because the entry is disabled while the standard
    // option is chosen.
    Find<QRadioButton>(1461)->click();
    Type(kCustomPath, "special");
    Find<QTabBar>(1249)->setCurrentIndex(CSettingView::kUserPage);
    Find<QComboBox>(1217)->setCurrentIndex(Find<QComboBox>(1217)->findText(QStringLiteral("Deutsch")));
    Check(1215)->setChecked(true);
    Check(1218)->setChecked(true);
    Check(1222)->setChecked(true);
    Check(1223)->setChecked(true);
    {
        // The start screen starts the navigation program it now may use.
        DialogScript dialogs;
        dialogs.Expect("msgNavigationNotStart", DialogAnswer::Ok);
        SaveAndReturn();
    }
    // Compares the whole file, so the order of the lines and the blank one after Language count
    // too, and a new setting has to be added here. LastDateReplication was not edited and must
    // come through with the value from SetUp.
    EXPECT_EQ(SettingsText(), "Storagelocation=\nLanguage=Deutsch\n\nPlantCode=PX9\nPDACode=DY8\nHostIP=10.0.0.7\n"
                              "Port=9090\nCustomPath=special\nKeyActive=Y\nLastDateReplication=1.2.2024 10:00:00\n"
                              "AutomaticDeparture=Y\nUseNavigation=Y\nDemoVersion=N\nShowMsgAutomSync=N\n"
                              "EnableDebugMode=Y\n");
    // The title comes from the German file written at the top of this test, so the new language is
    // in use without a restart.
    EXPECT_EQ(LabelText(1007), "Startbild") << "the start screen read the new settings";
    EXPECT_EQ(Doc().m_strPlantCode, "PX9");
    EXPECT_EQ(Doc().GetEnableDebugMode(), 1);
}

TEST_F(SettingViewTest, CancelLeavesTheSettingsFileAlone)
{
    Open();
    const std::string before = SettingsText();
    ShowSystemTab();
    // Left unsaved on purpose: after Escape it must be found neither in the file nor in the
    // document.
    Type(kPlantCode, "ZZZ");
    SendKey(kPlantCode, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(SettingsText(), before);
    EXPECT_EQ(Doc().m_strPlantCode, "P01");
}

TEST_F(SettingViewTest, EnterSavesLikeOk)
{
    Open();
    ShowSystemTab();
    Type(kHost, "enter.example");
    SendKey(kHost, Qt::Key_Return);
    FlushDeletes();
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_NE(SettingsText().find("HostIP=enter.example\n"), std::string::npos);
}

TEST_F(SettingViewTest, TheKeyboardSettingRaisesThePanelInTheEntries)
{
    values.keyActive = true;
    Open();
    ShowSystemTab();
    // Lowered first, so that the panel found up afterwards was raised by the FocusIn event. The
    // event is sent directly and does not depend on the window being active.
    InputPanel::Instance().Hide();
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(Edit(kHost), &focus);
    EXPECT_TRUE(InputPanel::Instance().IsShown());
    Find<QTabBar>(1249)->setCurrentIndex(CSettingView::kUserPage);
    EXPECT_FALSE(InputPanel::Instance().IsShown()) << "the user page lowers it";
}

// ---- Storage move -----------------------------------------------------------

class StorageMoveTest : public SettingViewTest {
protected:
    // Puts the data into main memory and the leftovers onto the card before a test calls Open. The
    // stored location stays empty, which stands for main memory.
    void SetUp() override
    {
        SettingViewTest::SetUp();
        card = MakeStorageCard("Storage Card");
        for (const auto& [name, bytes] : files)
            PutFile("KELXmlV2/" + name, bytes);
        // Left on the card from an earlier use: master data that the move
        // replaces, and unsent work of another name that stays.
        PutFile("Storage Card/KELXmlV2/Trucks.xml", "<Trucks old/>");
        PutFile("Storage Card/KELXmlV2/Export/StopTransaction_9_1.xml", "<earlier/>");
    }

    // Only selects the card. The move itself takes place on Ok.
    void ChooseCard() const
    {
        ShowSystemTab();
        QComboBox* storage = Find<QComboBox>(1216);
        storage->setCurrentIndex(storage->findText(QStringLiteral("Storage Card")));
    }

    // What the move has to carry: files directly in the data folder and in Work, Export, Done and
    // Log. The bitmap is given with its length of 5 because it contains a zero byte; without the
    // length, the string would end after BM.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Route_12.xml", "<Route ID=\"12\"/>"},
        {"Inv_5_12.bmp", std::string("BM\0\x01\x02", 5)},
        {"Work/StopTransaction_3_12.xml", "<StopTransaction arrival/>"},
        {"Work/Inv_7_12.xml", "<Invoice 7/>"},
        {"Export/DeliveryTransaction_2_12.xml", "<Delivery 2/>"},
        {"Export/StopTransaction_2_12.xml", "<StopTransaction departure/>"},
        {"Done/Route_11.xml", "<Route ID=\"11\"/>"},
        {"Log/trekmate.log", "line 1\n"},
    };
    std::filesystem::path card;
};

TEST_F(StorageMoveTest, MovesTheWholeDataFolderToTheCard)
{
    Open();
    // Read after Open, which writes this file, and before Ok, which moves it away.
    const std::string config = FileBytes("KELXmlV2/Config.xml");
    EXPECT_EQ(Items(Find<QComboBox>(1216)), (std::vector<std::string>{"Main Memory", "Storage Card"}));
    ChooseCard();
    SaveAndReturn();

    // The comparison is exact for the log as well, so a successful move must not have added a line
    // to it by now.
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/" + name), bytes) << name;
        EXPECT_FALSE(HostExists("KELXmlV2/" + name)) << name << " left in main memory";
    }
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Config.xml"), config);
    EXPECT_FALSE(HostExists("KELXmlV2/Config.xml"));
    // Main memory has no Trucks.xml to put in its place, so the card's old one has to be gone
    // altogether.
    EXPECT_FALSE(HostExists("Storage Card/KELXmlV2/Trucks.xml")) << "old master data of the card";
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Export/StopTransaction_9_1.xml"), "<earlier/>");
    EXPECT_NE(SettingsText().find("Storagelocation=Storage Card\n"), std::string::npos);
    EXPECT_EQ(Doc().GetStorageLocation(), "Storage Card");
}

TEST_F(StorageMoveTest, AFailingCopyLosesNothingAndChangesNothing)
{
    Open();
    const std::string settings = SettingsText();
    ChooseCard();
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgStorageMoveFailed", DialogAnswer::Ok);
    // A step in the middle of the copies.
    FaultInjection::FailOperation(12);
    Frame().SwitchView(cmd::kSettingsOk);
    FaultInjection::Reset();

    EXPECT_EQ(Shown(), "CSettingView");
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
    EXPECT_EQ(dialogs.ShownDialogs().front().caption, "Settings");
    // Every source file has to be intact, and copies made before the failure have to be gone from
    // the card. The log is compared only over its old length, since the failure is appended to it.
    for (const auto& [name, bytes] : files) {
        // The log has the failure added.
        EXPECT_EQ(FileBytes("KELXmlV2/" + name).substr(0, bytes.size()), bytes) << name;
        EXPECT_FALSE(HostExists("Storage Card/KELXmlV2/" + name)) << name << " copied half-way";
    }
    EXPECT_NE(FileBytes("KELXmlV2/Log/trekmate.log").find("Storage move failed: cannot copy"), std::string::npos);
    EXPECT_TRUE(HostExists("KELXmlV2/Config.xml"));
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Export/StopTransaction_9_1.xml"), "<earlier/>");
    // Neither the settings file nor the document may name the card after the failure, or the
    // program would look for its data there.
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_EQ(Doc().GetStorageLocation(), "");
}

TEST_F(StorageMoveTest, UnsentWorkOfTheSameNameOnTheCardStopsTheMove)
{
    // Has the name of a file waiting in main memory but other contents, so moving would lose one
    // of the two. The leftover StopTransaction_9_1.xml has no such counterpart and does not stop a
    // move.
    PutFile("Storage Card/KELXmlV2/Export/DeliveryTransaction_2_12.xml", "<other delivery/>");
    Open();
    ChooseCard();
    EXPECT_EQ(RefusedWith("msgStorageMoveFailed"), "The data could not be moved to the new storage. Nothing was changed.");
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Export/DeliveryTransaction_2_12.xml"), "<other delivery/>");
    EXPECT_EQ(FileBytes("KELXmlV2/Export/DeliveryTransaction_2_12.xml"), "<Delivery 2/>");
    // A file without any conflict must not be on the card either: the move is refused as a whole.
    EXPECT_FALSE(HostExists("Storage Card/KELXmlV2/Route_12.xml"));
}

TEST_F(StorageMoveTest, ACardNamedWithABackslashIsTheSameStorage)
{
    MakeStorageCard("Other Card");
    // The stored name differs from the listed one only by its leading backslash. Ok must not take
    // that for a change of storage: Route_99.xml stays on the card and Route_12.xml in main
    // memory. With a second card present, the right one has to be found by name.
    values.storageLocation = "\\Storage Card";
    PutFile("Storage Card/KELXmlV2/Route_99.xml", "<Route ID=\"99\"/>");
    Open();
    EXPECT_EQ(Find<QComboBox>(1216)->currentText().toStdString(), "Storage Card");
    SaveAndReturn();
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Route_99.xml"), "<Route ID=\"99\"/>") << "nothing moved onto itself";
    EXPECT_TRUE(HostExists("KELXmlV2/Route_12.xml"));
}

// ---- Connection test --------------------------------------------------------

class ConnectionTestTest : public SettingViewTest {
protected:
    void SetUp() override
    {
        SettingViewTest::SetUp();
        // The peer is started first, because its port goes into the settings that Open writes
        // later.
        ASSERT_TRUE(peer.Start());
        values.hostIP = "127.0.0.1";
        values.port = peer.Port();
    }
    void TearDown() override
    {
        // The test of the unreachable service has stopped the peer already, so there this is a
        // second Stop.
        peer.Stop();
        SettingViewTest::TearDown();
    }

    peer::TestPeer peer;
};

TEST_F(ConnectionTestTest, TestsWithTheTypedHostAndPort)
{
    // Port 1 is stored and the peer's port is typed, so the test can only succeed with the typed
    // one.
    values.port = 1;  // the stored port is not the one tested
    Open();
    ShowSystemTab();
    Type(kPort, std::to_string(peer.Port()));
    Type(kPDACode, "PDA9");
    DialogScript dialogs(&Doc().m_language);
    // The driver's Yes lets the test begin. The status messages after it are left to time out, in
    // the order of the connection's steps.
    dialogs.Expect("msgDeviceConnect", DialogAnswer::Yes)
        .Expect("lblConnect", DialogAnswer::TimeOut)
        .Expect("msgConnected", DialogAnswer::TimeOut)
        .Expect("msgTestVantorConnection", DialogAnswer::TimeOut)
        .Expect("msgVantorConnectionOK", DialogAnswer::TimeOut);
    EXPECT_TRUE(view->RunConnectionTest());
    EXPECT_EQ(Shown(), "CSettingView");
    // The typed values go into fields of their own in the document, and the stored port stays 1,
    // as the last check shows.
    EXPECT_EQ(Doc().m_strTestHost, "127.0.0.1");
    EXPECT_EQ(Doc().m_nTestPort, peer.Port());
    EXPECT_EQ(Doc().m_strTestPDACode, "PDA9");
    std::vector<peer::PeerRequest> calls;
    // Only requests of this kind are counted, so others that the client may send do not matter;
    // exactly one is expected per run.
    for (const auto& request : peer.Requests()) {
        if (request.kind == "PDATESTCONNECTION")
            calls.push_back(request);
    }
    ASSERT_EQ(calls.size(), 1U);
    // 25.31 is the file version that Open wrote into the configuration.
    EXPECT_NE(calls.front().header.find("ZODUZE25.31"), std::string::npos) << "the version as sent";
    EXPECT_NE(SettingsText().find("Port=1\n"), std::string::npos) << "testing saves nothing";
}

TEST_F(ConnectionTestTest, NoTestWithoutTheDriversYes)
{
    Open();
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgDeviceConnect", DialogAnswer::No);
    // Goes through the command this time, not through RunConnectionTest. After No, not a single
    // request may have reached the peer.
    Frame().SwitchView(cmd::kTestCommunication);
    EXPECT_EQ(Shown(), "CSettingView");
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(dialogs.ShownDialogs().front().caption, "Test Connection");
}

TEST_F(ConnectionTestTest, AnUnreachableServiceIsReportedByTheClient)
{
    // The settings keep the port of the stopped peer, so nothing answers there. The attempt gets
    // as far as the connecting message, then msgErrInt follows and the result is false.
    peer.Stop();
    Open();
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgDeviceConnect", DialogAnswer::Yes)
        .Expect("lblConnect", DialogAnswer::TimeOut)
        .Expect("msgErrInt", DialogAnswer::Ok);
    EXPECT_FALSE(view->RunConnectionTest());
    EXPECT_EQ(Shown(), "CSettingView");
}
