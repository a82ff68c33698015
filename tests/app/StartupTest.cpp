// The program's start-up to the start screen, the start screen's checks
// before the route manager, and the About box.
#include "app/StartupFixture.h"
#include "app/controls/SoftKeyBar.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/frame/TMateView.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The text is compared byte for byte with the file a first start writes, so the key order, the
// blank line after Language and the last line end all count. LastDateReplication has no line here
// although other settings files in these tests carry one: the defaults leave it out.
const char kDefaultSettings[] =
    "Storagelocation=\nLanguage=English\n\nPlantCode=\nPDACode=\nHostIP=\nPort=0\nCustomPath=\nKeyActive=N\n"
    "AutomaticDeparture=N\nUseNavigation=N\nDemoVersion=N\nShowMsgAutomSync=N\nEnableDebugMode=N\n";

// WriteConfig() puts these attributes into the Config element as raw XML, so the ampersand has to
// be written as &amp; and reads back as "Smith & Sons". City, state and zip are separate
// attributes that the start screen joins into one line.
const char kPlant[] =
    "PlantName=\"Smith &amp; Sons\" PlantAddress=\"12 Mill Road\" PlantCity=\"Leeds\" PlantState=\"WY\" "
    "PlantZip=\"LS1 4AB\"";

// Separators are left out, so the expected lists name only real entries, in menu order.
std::vector<std::string> MenuTexts(QMenu* menu)
{
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    }
    return texts;
}

}  // namespace

class StartupTest : public StartupFixture {
protected:
    // Call this only while the start screen is the active view. With another view the cast gives
    // null, and the result is dereferenced at once.
    CTMateView& StartView() const { return *dynamic_cast<CTMateView*>(Frame().GetActiveView()); }

    // Starts with a valid Config.xml of the given data version.
    void StartWithDataVersion(const std::string& version)
    {
        WriteConfig("FileVersion=\"" + version + "\" " + kPlant);
        // A failed ASSERT in a helper leaves the helper only, not the test that called it, so the
        // failure is recorded and the calling test still goes on to its next line.
        ASSERT_TRUE(Start());
    }
};

TEST_F(StartupTest, AFreshDeviceRootStartsToTheStartScreenInEnglish)
{
    // Start() is asserted, not just expected, because the lines below reach into the frame and the
    // document.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(LabelText(1007), "Trek Mate");
    EXPECT_EQ(LabelText(1371), "Version");
    EXPECT_EQ(LabelText(1372), "Licensed to");
    EXPECT_EQ(LabelText(1006), "Licensed by");
    EXPECT_EQ(LabelText(1004), "") << "no Config.xml yet";
    // The test puts neither the data folder nor the English translation file on the device root;
    // both have to be there once the start is done.
    EXPECT_TRUE(std::filesystem::is_directory(Host("KELXmlV2")));
    EXPECT_TRUE(HostExists("Program Files/Trek Mate/KELTM_English.txt"));
    EXPECT_EQ(SettingsText(), kDefaultSettings);

    CSoftKeyBar& keys = *Frame().GetSoftKeyBar();
    EXPECT_EQ(keys.GetKeyText(CSoftKeyBar::kApp).toStdString(), "App");
    EXPECT_EQ(keys.GetKeyText(CSoftKeyBar::kActions).toStdString(), "Actions");
    EXPECT_EQ(keys.GetKeyText(CSoftKeyBar::kHelp).toStdString(), "Help");
    EXPECT_EQ(MenuTexts(Frame().GetActionsMenu()), (std::vector<std::string>{"Settings", "Start"}));
    EXPECT_EQ(MenuTexts(keys.GetMenu(CSoftKeyBar::kApp)), (std::vector<std::string>{"Back", "Exit"}));
    EXPECT_FALSE(Frame().HasExited());
    // The buttons stand in the row at the bottom, above its background.
    for (int id : {CTMateView::kSettingsButtonId, CTMateView::kStartButtonId}) {
        QWidget* button = Find<QWidget>(id);
        EXPECT_EQ(button->geometry().top(), CMainFrame::kScreenHeight - CMainFrame::kButtonRowOffset) << id;
        // childAt() gives the topmost visible child at a point, so a background lying over the
        // button would be returned in its place. The point is in the view's coordinates while
        // geometry() is relative to the button's parent, so the check relies on the buttons being
        // direct children of the view.
        EXPECT_EQ(StartView().childAt(button->geometry().center()), button) << id;
    }
}

TEST_F(StartupTest, AMissingSettingsFileIsWrittenWithTheDefaults)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(SettingsText(), kDefaultSettings);
    const CTMateDoc& doc = Doc();
    // The document is checked as well as the file, since writing the defaults and running on them
    // are two separate results.
    EXPECT_EQ(doc.GetStorageLocation(), "");
    EXPECT_EQ(doc.m_strLanguage, "English");
    EXPECT_EQ(doc.m_strPlantCode, "");
    EXPECT_EQ(doc.m_nPort, 0);
    EXPECT_FALSE(doc.m_bKeyActive);
    EXPECT_EQ(doc.GetEnableDebugMode(), 0);
}

TEST_F(StartupTest, ReadsEverySettingIntoTheDocument)
{
    // Nearly every value differs from its default, so a key that is not read shows up as a failed
    // check. The two special ones are Storagelocation, which in the file is one backslash, and the
    // empty Language.
    WriteSettingsText("Storagelocation=\\\nLanguage=\n\nPlantCode=P01\nPDACode=D7\nHostIP=srv.example\nPort=8081\n"
                      "CustomPath=svc\nKeyActive=Y\nLastDateReplication=1.2.2024 10:00:00\nAutomaticDeparture=Y\n"
                      "UseNavigation=Y\nDemoVersion=Y\nShowMsgAutomSync=Y\nEnableDebugMode=Y\n");
    ASSERT_TRUE(Start());
    const CTMateDoc& doc = Doc();
    EXPECT_EQ(doc.GetStorageLocation(), "") << "a single backslash is the main memory";
    EXPECT_EQ(doc.m_strLanguage, "English") << "an empty Language is English";
    EXPECT_EQ(doc.m_strPlantCode, "P01");
    EXPECT_EQ(doc.m_strPDACode, "D7");
    EXPECT_EQ(doc.m_strHostIP, "srv.example");
    EXPECT_EQ(doc.m_nPort, 8081);
    EXPECT_EQ(doc.m_strCustomPath, "svc");
    EXPECT_TRUE(doc.m_bKeyActive);
    EXPECT_TRUE(doc.m_bAutoDeparture);
    EXPECT_FALSE(doc.m_bUseNavigation) << "no Config.xml: NavModule stays N";
    EXPECT_TRUE(doc.m_bIsDemoVersion);
    EXPECT_TRUE(doc.m_bShowMsgAutomSync);
    EXPECT_EQ(doc.GetEnableDebugMode(), 1);
    EXPECT_EQ(LabelText(1007), "Trek Mate");
}

TEST_F(StartupTest, SwitchesAreOnOnlyForACapitalY)
{
    // Each value comes close to a Y without being one: a small letter, a longer word, a leading
    // space, nothing at all. The value therefore has to be compared whole, without trimming and
    // with regard to case.
    WriteSettingsText("Storagelocation=\nLanguage=English\nKeyActive=y\nAutomaticDeparture=Yes\nDemoVersion=N\n"
                      "ShowMsgAutomSync= Y\nEnableDebugMode=\n");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Doc().m_bKeyActive);
    EXPECT_FALSE(Doc().m_bAutoDeparture);
    EXPECT_FALSE(Doc().m_bShowMsgAutomSync);
    EXPECT_EQ(Doc().GetEnableDebugMode(), 0);
}

TEST_F(StartupTest, LoadsTheTranslationOfTheLanguageSetting)
{
    Properties values;
    // The setting is also the middle part of the file name: "Deutsch" is looked up as
    // KELTM_Deutsch.txt, the name WriteTranslation() builds below.
    values.language = "Deutsch";
    WriteSettings(values);
    WriteTranslation("Deutsch", "lblTStartScreen=Startbild\nlblVersion=Fassung\nmiActions=Aktionen\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(LabelText(1007), "Startbild");
    EXPECT_EQ(LabelText(1371), "Fassung");
    // The soft key text is checked besides the labels because it belongs to the frame, not to the
    // start screen's view.
    EXPECT_EQ(Frame().GetSoftKeyBar()->GetKeyText(CSoftKeyBar::kActions).toStdString(), "Aktionen");
}

TEST_F(StartupTest, WithoutItsTranslationFileTheProgramEnds)
{
    Properties values;
    // No translation is written for this language, so the start has to stop and not fall back to
    // English.
    values.language = "German";
    WriteSettings(values);
    DialogScript dialogs;
    // The answer is set up before Start(), because the message box comes up while Start() is still
    // running.
    dialogs.Expect("Error Language", DialogAnswer::Ok);
    EXPECT_FALSE(Start());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
    const auto& shown = dialogs.ShownDialogs().front();
    EXPECT_EQ(shown.kind, DialogKind::MessageBox);
    EXPECT_EQ(shown.caption, "Error Language");
    EXPECT_EQ(shown.text, "Please add Translation File : German, application can not be started without this file!");
    // The main window has to exist even after a failed start, since Frame() dereferences it here.
    EXPECT_TRUE(Frame().HasExited());
    EXPECT_FALSE(Frame().isVisible());
}

// A device root that is a file, or a folder that cannot be written, once
// gave "Please add Translation File": the start-up now names the real problem,
// in the one failure wording, by the device's own name of the folder (never
// the host machine's path of the device root).
TEST_F(StartupTest, ADeviceRootThatCannotBeUsedIsNamedAndTheProgramEnds)
{
    // The two cases fail at different levels with the same message. In the first the device root
    // itself is a file; in the second the root is a folder, but its KELXmlV2 is a file.
    const struct Case {
        const char* file;  // a file where the folder belongs
        const char* root;
    } cases[] = {{"device", "device"}, {"other/KELXmlV2", "other"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PutFile(c.file, "a file, not a folder");
        DevicePath::SetRoot(Host(c.root));
        DialogScript dialogs;
        dialogs.Expect("Error Device", DialogAnswer::Ok);
        EXPECT_FALSE(Start());
        // The root is put back before the first ASSERT, which would leave the test at once and
        // skip a later reset.
        DevicePath::SetRoot(root_);
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
        const auto& shown = dialogs.ShownDialogs().front();
        EXPECT_EQ(shown.caption, "Error Device");
        EXPECT_EQ(shown.text, "The data could not be written.\nFile: \\KELXmlV2\n"
                              "The device folder cannot be used, application can not be started!");
        EXPECT_EQ(shown.text.find(root_.string()), std::string::npos) << shown.text;
        EXPECT_TRUE(Frame().HasExited());
        // The file that stands in the way must survive the start; it may not be replaced by a
        // folder.
        EXPECT_EQ(FileBytes(c.file), "a file, not a folder");
        // The program is torn down and its pending widget deletes are run here, so the next case
        // starts without leftovers of this one.
        app.reset();
        FlushDeletes();
    }
}

// A settings file that cannot be read is kept as it is, the driver is told,
// and the program runs on the defaults until it can be read.
TEST_F(StartupTest, ASettingsFileThatCannotBeReadIsKeptAndTheDriverIsTold)
{
    // The plant code, device code, host and port differ from the defaults, so the checks can tell
    // a start on the defaults from one that read the file after all.
    const std::string held = "Storagelocation=\nLanguage=English\n\nPlantCode=P01\nPDACode=D7\nHostIP=srv\n"
                             "Port=8081\nLastDateReplication=1.2.2024 10:00:00\n";
    WriteSettingsText(held);
    std::filesystem::create_directories(Host("KELXmlV2/Log"));
    // The fault is chosen by file name and is meant for the program's reads. SettingsText() below
    // must still get the real bytes, or the check that the file was kept would prove nothing.
    FaultInjection::FailReadsOf("TMate.properties");
    DialogScript dialogs;
    dialogs.Expect("msgSettingsUnreadable", DialogAnswer::Ok);
    ASSERT_TRUE(Start());
    // An empty Failures() and an empty Unused() together mean that the one expected message came
    // and no other.
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    // The file says P01, so an empty plant code shows that the defaults are in use.
    EXPECT_EQ(Doc().m_strPlantCode, "");
    EXPECT_EQ(Doc().m_strLanguage, "English");
    EXPECT_EQ(SettingsText(), held);
    EXPECT_NE(FileBytes("KELXmlV2/Log/trekmate.log").find("the settings file cannot be read"), std::string::npos);
}

TEST_F(StartupTest, ALanguageThatIsNoPlainNameNamesNoFile)
{
    // A file that such a setting would reach if it were taken as a path.
    PutFile("Program Files/KELTM_x.txt", "lblTStartScreen=Outside\n");
    // The list holds both kinds of slash, but also a space and a dot. "Eng lish" and "English.txt"
    // lead to no other folder and are refused all the same, with the same message as a language
    // whose file is missing.
    for (const std::string language : {"../x", "..\\x", "Eng lish", "x/y", "English.txt"}) {
        Properties values;
        values.language = language;
        WriteSettings(values);
        DialogScript dialogs;
        dialogs.Expect("Error Language", DialogAnswer::Ok);
        EXPECT_FALSE(Start()) << language;
        // Every round needs a new program object, because the language is read during the start.
        app.reset();
    }
}

TEST_F(StartupTest, AMissingStorageCardFallsBackToMainMemoryForThisRun)
{
    Properties values;
    values.storageLocation = "Storage Card";
    WriteSettings(values);
    ASSERT_TRUE(Start());
    // No folder or link named "Storage Card" was made, so the document falls back to the empty
    // location, which is the main memory.
    EXPECT_EQ(Doc().GetStorageLocation(), "");
    EXPECT_NE(SettingsText().find("Storagelocation=Storage Card\n"), std::string::npos)
        << "the file keeps the card until the settings are saved again";
}

TEST_F(StartupTest, APresentStorageCardIsTheDataRoot)
{
    // The link has to stand before the files are written, because WriteConfig() with the card's
    // name writes through it onto the card.
    MakeStorageCard("Storage Card");
    Properties values;
    values.storageLocation = "Storage Card";
    WriteSettings(values);
    // One side has to be a std::string: two character arrays cannot be joined with a plus sign.
    WriteConfig(std::string("FileVersion=\"25.31\" ") + kPlant, "Storage Card");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Doc().GetStorageLocation(), "Storage Card");
    // The main memory has no Config.xml in this test, so the plant name can only come from the
    // card.
    EXPECT_EQ(LabelText(1017), "Smith & Sons") << "Config.xml read from the card";
}

// A write cut off by a crash leaves a hidden temporary file; the next
// start removes it from the data folder of the storage in use, whole files
// stay.
TEST_F(StartupTest, TheStartRemovesTemporaryFilesOfWritesCutOffByACrash)
{
    // The card's real folder is kept, so that the checks below look at the card itself and not
    // through the link.
    const std::filesystem::path card = MakeStorageCard("Storage Card");
    Properties values;
    values.storageLocation = "Storage Card";
    WriteSettings(values);
    WriteConfig(std::string("FileVersion=\"25.31\" ") + kPlant, "Storage Card");
    // The names follow one pattern: a dot, the name of the file being written, ".tmate-tmp-" and
    // six characters. One lies in the data folder itself and one each in Export and Work, so the
    // clean-up has to go into subfolders too.
    const std::vector<std::string> leftovers = {"KELXmlV2/.Config.xml.tmate-tmp-a1B2c3",
                                                "KELXmlV2/Export/.Safety_501.xml.tmate-tmp-dgFYjd",
                                                "KELXmlV2/Work/.RouteTransaction_501.xml.tmate-tmp-fEKzKw"};
    for (const std::string& name : leftovers)
        PutFile("Storage Card/" + name, "<half");
    // This is the finished file that the third leftover was meant to replace. It has to stay,
    // although its name is part of the leftover's name.
    PutFile("Storage Card/KELXmlV2/Work/RouteTransaction_501.xml", "<Transactions/>");
    std::filesystem::create_directories(card / "KELXmlV2/Log");
    ASSERT_TRUE(Start());
    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(card / name)) << name;
    EXPECT_EQ(FileBytes("Storage Card/KELXmlV2/Work/RouteTransaction_501.xml"), "<Transactions/>");
    // The 3 in the log line is the number of leftovers above; a longer list needs a new number
    // here.
    EXPECT_NE(FileBytes("Storage Card/KELXmlV2/Log/trekmate.log").find("Removed 3 temporary file(s)"), std::string::npos);
}

// A route end cut off after its record was written, before the route file
// said ended: the start finishes it from the record, so the driver cannot
// end the route a second time and the service gets one end.
TEST_F(StartupTest, TheStartFinishesARouteEndCutOffByACrash)
{
    // copy_file() does not make missing folders, so this call, which creates KELXmlV2 along with
    // Export, has to come before the copy.
    std::filesystem::create_directories(Host("KELXmlV2/Export"));
    std::filesystem::copy_file(std::string(TMATE_FIXTURES_DIR) + "/routeday/Route_4711.xml",
                               Host("KELXmlV2/Route_4711.xml"));
    // The record holds the start and the end of route 4711. Its bytes are compared again after the
    // start, so the double blanks after "<Transaction" matter.
    const std::string record =
        "<Transactions><Transaction  ID=\"1\" RouteID=\"4711\" StartTime=\"07:40\" StartMileage=\"612\" />"
        "<Transaction  ID=\"2\" RouteID=\"4711\" EndTime=\"17:05\" EndMileage=\"748\" VoucherAmount=\"0.00\" "
        "SafetyRemarks=\"\" /></Transactions>";
    PutFile("KELXmlV2/Work/RouteTransaction_4711.xml", record);
    ASSERT_TRUE(Start());
    const std::string route = FileBytes("KELXmlV2/Route_4711.xml");
    EXPECT_NE(route.find("StartTime=\"07:40\""), std::string::npos) << route;
    EXPECT_NE(route.find("EndTime=\"17:05\""), std::string::npos) << route;
    // The mileage is formatted anew for the route file: 748 in the record becomes 748.0 there,
    // while the exported record keeps 748.
    EXPECT_NE(route.find("EndMileage=\"748.0\""), std::string::npos) << route;
    EXPECT_EQ(FileBytes("KELXmlV2/Export/RouteTransaction_4711.xml"), record) << "handed on, not written again";
    // The record must be gone from Work once it is in Export, so that it is not still waiting
    // there as unfinished work.
    EXPECT_FALSE(HostExists("KELXmlV2/Work/RouteTransaction_4711.xml"));
}

TEST_F(StartupTest, ShowsTheVersionAndThePlantFromConfig)
{
    struct Case {
        const char* settlement;
        const char* cityLine;
    };
    // SettlementActive decides whether the state is shown: Y gives "Leeds WY LS1 4AB", N leaves
    // out the WY and its blank.
    for (const Case& c : {Case{"Y", "Leeds WY LS1 4AB"}, Case{"N", "Leeds LS1 4AB"}}) {
        WriteConfig(std::string("FileVersion=\"25.31\" SettlementActive=\"") + c.settlement + "\" " + kPlant);
        ASSERT_TRUE(Start());
        EXPECT_EQ(LabelText(1004), "2.5.31");
        EXPECT_EQ(LabelText(1017), "Smith & Sons");
        EXPECT_EQ(LabelText(1018), "12 Mill Road");
        EXPECT_EQ(LabelText(1019), c.cityLine);
        app.reset();
    }
}

TEST_F(StartupTest, PlantTextsShowAsPlainText)
{
    // The XML parser turns &lt;b&gt; into a real tag text, so the label receives "<b>Bold</b>".
    WriteConfig("FileVersion=\"25.31\" PlantName=\"&lt;b&gt;Bold&lt;/b&gt;\"");
    ASSERT_TRUE(Start());
    // A QLabel left on its automatic format would draw this text as bold. text() returns the same
    // string either way, so the format has to be checked by itself.
    EXPECT_EQ(Find<QLabel>(1017)->textFormat(), Qt::PlainText);
    EXPECT_EQ(LabelText(1017), "<b>Bold</b>");
}

TEST_F(StartupTest, NavModuleNSwitchesNavigationOff)
{
    Properties values;
    values.useNavigation = true;
    WriteSettings(values);
    // The setting asks for navigation but Config.xml says N, and the N wins. No dialog is
    // scripted, because no navigation program should be tried.
    WriteConfig("FileVersion=\"25.31\" NavModule=\"N\"");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Doc().m_bUseNavigation);
    EXPECT_EQ(Doc().m_nNavigatorStarted, 0U);
}

TEST_F(StartupTest, ANavigationProgramThatDoesNotStartIsReported)
{
    Properties values;
    values.useNavigation = true;
    WriteSettings(values);
    // With the setting and NavModule both on, the start-up tries to launch the program. The test
    // supplies none, so the launch fails and the message follows.
    WriteConfig("FileVersion=\"25.31\" NavModule=\"Y\"");
    DialogScript dialogs;
    dialogs.Expect("msgNavigationNotStart", DialogAnswer::Ok);
    ASSERT_TRUE(Start());
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
    EXPECT_EQ(dialogs.ShownDialogs().front().caption, "Navigation Error");
    EXPECT_EQ(dialogs.ShownDialogs().front().text, "The navigation program could not be started.");
    // The value stays 0 after a failed launch; a later start-up would skip the launch if it were
    // anything else.
    EXPECT_EQ(Doc().m_nNavigatorStarted, 0U);
    EXPECT_TRUE(Doc().m_bUseNavigation) << "the program goes on; the setting stays";
    EXPECT_TRUE(Find<QLabel>(1007)->isVisible());
}

TEST_F(StartupTest, ReturningFromTheSettingsRunsTheStartUpAgain)
{
    // NavModule has to be Y here. Otherwise navigation would be switched off on the way back, and
    // the check that no second launch happens would pass for the wrong reason.
    WriteConfig("FileVersion=\"25.31\" NavModule=\"Y\"");
    ASSERT_TRUE(Start());
    // The recorder is installed after Start(), since it needs the frame that the start creates.
    RecordingFrameOperations& operations = RecordFrameOperations();
    operations.passwordAnswer = true;

    // The settings file changes behind the start screen's back.
    Properties values;
    values.language = "Deutsch";
    values.useNavigation = true;
    values.plantCode = "NEW";
    WriteSettings(values);
    WriteTranslation("Deutsch", "lblTStartScreen=Startbild\n");
    // A navigation program started before is not started again: no message.
    Doc().m_nNavigatorStarted = 4242;

    Frame().SwitchView(cmd::kSettings);
    ASSERT_EQ(Shown(), "CSettingView");
    // Even leaving the settings with Cancel reads the file again, so the values written above take
    // effect although the settings screen saved nothing.
    Frame().SwitchView(cmd::kSettingsCancel);
    // Views are deleted through the event queue. The pending deletes are run here, so the checks
    // below see the state after the old view is gone.
    FlushDeletes();
    ASSERT_EQ(Shown(), "CTMateView");
    EXPECT_EQ(LabelText(1007), "Startbild");
    EXPECT_EQ(Doc().m_strPlantCode, "NEW");
    EXPECT_EQ(Doc().m_nNavigatorStarted, 4242U);
    // The password is asked once, on the way into the settings, and not again on the way back.
    EXPECT_EQ(operations.passwordRequests, 1);
}

TEST_F(StartupTest, ARefusedPasswordKeepsTheStartScreen)
{
    ASSERT_TRUE(Start());
    RecordingFrameOperations& operations = RecordFrameOperations();
    // The recorder answers false unless told otherwise, so the click asks for the password and is
    // refused.
    Find<QPushButton>(CTMateView::kSettingsButtonId)->click();
    EXPECT_EQ(operations.passwordRequests, 1);
    EXPECT_EQ(Shown(), "CTMateView");
}

TEST_F(StartupTest, WithoutConfigTheStartGoesStraightToTheRouteManager)
{
    ASSERT_TRUE(Start());
    RecordingFrameOperations& operations = RecordFrameOperations();
    Find<QPushButton>(CTMateView::kStartButtonId)->click();
    EXPECT_EQ(Shown(), "CRoutemanView");
    // The data version is compared only when there is a Config.xml, so an empty device can still
    // reach the route manager.
    EXPECT_EQ(operations.reinits, 0) << "no version check and no re-initialisation";
}

TEST_F(StartupTest, AFittingDataVersionReinitialisesTheRouteData)
{
    StartWithDataVersion("25.31");
    RecordingFrameOperations& operations = RecordFrameOperations();
    Frame().SwitchView(cmd::kNext);
    EXPECT_EQ(Shown(), "CRoutemanView");
    // The route data has to be set up exactly once on the way to the route manager.
    EXPECT_EQ(operations.reinits, 1);
}

TEST_F(StartupTest, OnlyTheNumberBeforeTheFirstPointMustMatch)
{
    struct Case {
        const char* fileVersion;
        bool fits;
    };
    // Only the part before the first point counts, and it has to be 25: "25.99.1" and a bare "25"
    // fit. "2.5.31" does not, although it is how the program writes its own version, because its
    // first part is 2. Empty text and "abc" give no fitting number.
    const Case cases[] = {
        {"25.31", true}, {"25.30", true}, {"25.99.1", true}, {"25", true},     {"26.0", false},
        {"24.99", false}, {"", false},    {"2.5.31", false}, {"3.0.0", false}, {"abc", false},
    };
    for (const Case& c : cases) {
        StartWithDataVersion(c.fileVersion);
        // The script takes the document's language, so it can only be made after the start, when
        // the document exists.
        DialogScript dialogs(&Doc().m_language);
        // A dialog is expected only for versions that do not fit; a fitting one has to pass
        // without a question.
        if (!c.fits)
            dialogs.Expect("msgVersionErr", DialogAnswer::No);
        EXPECT_EQ(StartView().CheckStart(), c.fits) << c.fileVersion;
        app.reset();
    }
}

TEST_F(StartupTest, TheVersionMessageNamesBothVersions)
{
    StartWithDataVersion("3.0.0");
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgVersionErr", DialogAnswer::No);
    Frame().SwitchView(cmd::kStart);
    EXPECT_EQ(Shown(), "CTMateView");
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1U);
    EXPECT_EQ(dialogs.ShownDialogs().front().caption, "Version Error");
    EXPECT_EQ(dialogs.ShownDialogs().front().text,
              "Version Error\nThe version of the data is not correct.\nApplication version: 2.5.31\n"
              "Data version: 3.0.0\nDo you want to clear the data?");
    // After the No, the focus is on control 1006. focusWidget() also works when the test window is
    // not the active one, which hasFocus() would require.
    EXPECT_EQ(Frame().focusWidget(), Find<QWidget>(1006));
}

TEST_F(StartupTest, ClearingTheDataDeletesTheDataFilesButNoWork)
{
    StartWithDataVersion("3.0.0");
    // These lie directly in the data folder and cover the three file types that are cleared: xml,
    // bmp and wav.
    const std::vector<std::string> cleared = {"KELXmlV2/Config.xml", "KELXmlV2/Route_1.xml", "KELXmlV2/Inv_1_2.bmp",
                                              "KELXmlV2/memo.wav"};
    // A text file in the data folder stays, and so does everything in the subfolders. Inv_1_2.bmp
    // is in both lists, so the folder decides and not the name.
    const std::vector<std::string> kept = {"KELXmlV2/readme.txt", "KELXmlV2/Work/StopTransaction_1_2.xml",
                                           "KELXmlV2/Export/DeliveryTransaction_3_2.xml", "KELXmlV2/Done/Inv_1_2.bmp",
                                           "KELXmlV2/Log/trekmate.log"};
    // Config.xml is there already and is needed as it is, so only missing files are filled in.
    for (const auto& file : cleared)
        if (!HostExists(file))
            PutFile(file, "x");
    // The files are written after the start, so the log holds just "keep". The check below
    // therefore also fails if anything is logged during the clearing.
    for (const auto& file : kept)
        PutFile(file, "keep");

    DialogScript dialogs(&Doc().m_language);
    // Both questions need a Yes, in this order: first the version message, then the request to
    // confirm.
    dialogs.Expect("msgVersionErr", DialogAnswer::Yes).Expect("msgSureYN", DialogAnswer::Yes);
    Frame().SwitchView(cmd::kStart);
    EXPECT_EQ(Shown(), "CTMateView") << "the start screen stays after clearing";
    for (const auto& file : cleared)
        EXPECT_FALSE(HostExists(file)) << file;
    for (const auto& file : kept)
        EXPECT_EQ(FileBytes(file), "keep") << file;
    // The labels have to be filled again after the clearing, or they would go on showing the plant
    // of the deleted Config.xml.
    EXPECT_EQ(LabelText(1004), "");
    EXPECT_EQ(LabelText(1017), "");
    EXPECT_EQ(dialogs.ShownDialogs().at(1).caption, "Clear Data");
}

TEST_F(StartupTest, NoClearingWithoutTheSecondYes)
{
    StartWithDataVersion("3.0.0");
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgVersionErr", DialogAnswer::Yes).Expect("msgSureYN", DialogAnswer::No);
    // CheckStart() gives false here just as after a real clearing, so the file and the label are
    // needed to show that nothing was deleted.
    EXPECT_FALSE(StartView().CheckStart());
    EXPECT_TRUE(HostExists("KELXmlV2/Config.xml"));
    EXPECT_EQ(LabelText(1017), "Smith & Sons");
}

TEST_F(StartupTest, TheBoldFontIsCopiedOnlyWhenItsSourceExists)
{
    ASSERT_TRUE(Start());
    // Without the source not even the Windows folder may appear, so the check for the font comes
    // before any folder is made.
    EXPECT_FALSE(HostExists("Windows"));
    app.reset();

    PutFile("Program Files/Trek Mate/tahomabd.ttf", "font bytes");
    // The second start runs on the same device root, now with the font in place, and has to create
    // Windows/Fonts itself.
    ASSERT_TRUE(Start());
    EXPECT_EQ(FileBytes("Windows/Fonts/tahomabd.ttf"), "font bytes");
}

TEST_F(StartupTest, TheAboutBoxShowsNameAndVersion)
{
    ASSERT_TRUE(Start());
    DialogScript dialogs;
    std::string name;
    std::string caption;
    std::string version;
    // The texts are copied while the box is open, because the dialog and its labels need not exist
    // any more once the command returns.
    dialogs.Expect("CAboutDlg", DialogAnswer::Ok, [&](QDialog& dialog) {
        name = dialog.findChild<QLabel*>(QStringLiteral("c1416"))->text().toStdString();
        caption = dialog.findChild<QLabel*>(QStringLiteral("c1417"))->text().toStdString();
        version = dialog.findChild<QLabel*>(QStringLiteral("c1201"))->text().toStdString();
    });
    Frame().OnCommand(cmd::kAbout);
    EXPECT_EQ(name, "Trek Mate");
    EXPECT_EQ(caption, "Version");
    // There is no Config.xml in this test, so the version shown is the program's own and not that
    // of the data.
    EXPECT_EQ(version, "2.5.31");
}
