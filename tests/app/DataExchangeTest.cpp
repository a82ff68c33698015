// The driver's data exchange against the test web service: what is asked,
// which runs take place, which files and which screen follow; and the route
// data re-initialisation.
#include "app/SyncFixture.h"
#include "app/dialogs/DialogScript.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The data exchange as the program's frame operations run it.
class ExchangeOperations : public TestFrameOperations {
public:
    // Keeps references, so the frame and the document must outlive this object even though it is
    // handed over in a shared pointer. The operations not overridden here stay those of the
    // scripted base class.
    ExchangeOperations(ShellScript& script, CMainFrame& frame, CTMateDoc& doc)
        : TestFrameOperations(script), frame_(frame), doc_(doc)
    {
    }
    // Replaces the scripted answer by a real exchange with export, import and the question to the
    // driver all switched on; its result decides which screen the command opens.
    bool OnDataExchange() override { return frame_.OnDataExchange(&doc_, true, true, true); }

private:
    CMainFrame& frame_;
    CTMateDoc& doc_;
};

// Each test starts with the fixture's Config.xml in the data folder, so a re-initialisation has a
// configuration to read and ExpectReinitialised can recognise it by its version.
class DataExchangeTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        PutFile("KELXmlV2/Config.xml", ConfigText());
    }

    // Reads in binary mode so that line ends reach the data folder unchanged. A file that cannot
    // be opened gives an empty string here, and the tests that depend on its content fail later.
    static std::string ConfigText()
    {
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/config/Config.xml", std::ios::binary);
        // The stream buffer iterators take every byte, white space included; the empty braces are
        // the end iterator.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The client's status pop-ups of one interactive run.
    static void ExpectRunPopups(DialogScript& dialogs, const std::string& title)
    {
        // The three pop-ups of a run share one title and close by themselves. For an upload they
        // are the connecting, connected and exporting messages, which the test of the unnoted
        // exchange time lists one by one.
        for (int i = 0; i < 3; ++i)
            dialogs.Expect(title, DialogAnswer::TimeOut);
    }

    // A selection that the re-initialisation must clear.
    void SelectSomething()
    {
        // None of these values is -1, the cleared value, so a selection that was reset can be told
        // from one that was left alone.
        doc->m_nCurrentRoute = 2;
        doc->m_nCurrentStop = 3;
        doc->m_nPrevStop = 1;
        doc->m_dCurrentInvoice = 17.0;
    }

    // Makes the next processRequest call answer in `mode` and every later
    // one normally: the call blocks on the service's latch until the mode
    // is switched back.
    std::thread FirstCallIn(peer::PeerMode mode)
    {
        // Mode and delay are set before the thread starts, so they are in force when the caller
        // begins the exchange. The caller must join the returned thread before it is destroyed,
        // since destroying a joinable std::thread ends the program.
        testPeer->SetMode(mode);
        testPeer->SetDelayMs(600000);
        return std::thread([this] {
            testPeer->WaitForCalls(1, 600000);
            // The mode goes back before the delay is released: the released client may send its
            // next call at once, and that call must already find the normal mode.
            testPeer->SetMode(peer::PeerMode::Normal);
            testPeer->ReleaseDelays();
        });
    }

    // Checks the cleared selection, the configuration read from the fixture's file and the working
    // folders. A download need not have succeeded for this to hold.
    void ExpectReinitialised() const
    {
        EXPECT_EQ(doc->m_nCurrentRoute, -1);
        EXPECT_EQ(doc->m_nCurrentStop, -1);
        EXPECT_EQ(doc->m_nPrevStop, -1);
        EXPECT_EQ(doc->m_dCurrentInvoice, -1.0);
        EXPECT_EQ(doc->m_config.GetFileVersion(), "25.31") << "Config.xml read again";
        for (const char* folder : {"Done", "Work", "Export", "Navigation", "Log"})
            EXPECT_TRUE(Data(folder)) << folder;
    }
};

TEST_F(DataExchangeTest, NothingAskedForOrNoDocumentIsASuccessWithoutQuestion)
{
    // No dialog is expected, so a question put to the driver would be reported as a failure of the
    // script.
    DialogScript dialogs;
    EXPECT_TRUE(frame->OnDataExchange(doc.get(), false, false, true));
    EXPECT_TRUE(frame->OnDataExchange(nullptr, true, true, true));
    EXPECT_TRUE(testPeer->Requests().empty());
    EXPECT_TRUE(dialogs.Failures().empty());
}

// Declining gives false like a missing connection, but here the selection survives, even though an
// import was asked for.
TEST_F(DataExchangeTest, DecliningTheQuestionTouchesNothing)
{
    PutExport("StopTransaction_5_1234.xml");
    SelectSomething();
    DialogScript dialogs;
    dialogs.Expect("msgDeviceConnect", DialogAnswer::Cancel);
    EXPECT_FALSE(frame->OnDataExchange(doc.get(), true, true, true));
    EXPECT_TRUE(testPeer->Requests().empty());
    EXPECT_EQ(doc->m_nCurrentRoute, 2) << "no re-initialisation";
    EXPECT_TRUE(Data("Export/StopTransaction_5_1234.xml"));
    EXPECT_TRUE(dialogs.Failures().empty());
}

// The matrix: export and import flags, an Export folder with or without
// files, the upload's outcome; the runs made, the result, and the files.
TEST_F(DataExchangeTest, ExchangeMatrix)
{
    const struct Case {
        const char* name;
        bool exportData;
        bool importData;
        bool interactive;
        bool exportFiles;
        // Applies to the first call of the exchange, whichever kind it is. In "failed download"
        // nothing is uploaded, so the fault hits the download.
        peer::PeerMode uploadMode;
        // The runs in the order the service saw them. "empty export, import" asks for an export
        // but lists only "down", because an empty Export folder causes no upload.
        std::vector<std::string> runs;
        // With an import the download decides: a faulty upload followed by a good download is a
        // success. With an export alone the upload decides.
        bool result;
        bool uploaded;  // the Export file went to Done
        bool imported;  // the download's files arrived and were split per route
    } cases[] = {
        {"empty export, import", true, true, true, false, peer::PeerMode::Normal, {"down"}, true, false, true},
        {"upload and download", true, true, true, true, peer::PeerMode::Normal, {"up", "down"}, true, true, true},
        {"silent upload, download", true, true, false, true, peer::PeerMode::Normal, {"up", "down"}, true, true,
         true},
        {"export only", true, false, true, true, peer::PeerMode::Normal, {"up"}, true, true, false},
        {"import only", false, true, true, true, peer::PeerMode::Normal, {"down"}, true, false, true},
        {"request error in the upload, download runs", true, true, false, true, peer::PeerMode::Fault,
         {"up", "down"}, true, false, true},
        {"failed download", false, true, false, false, peer::PeerMode::Fault, {"down"}, false, false, false},
        {"failed export only", true, false, false, true, peer::PeerMode::Http500, {"up"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a fresh fixture. The test framework has already called SetUp once and
        // will call TearDown once at the end, so the calls stay paired: the first TearDown here
        // ends the framework's SetUp.
        TearDown();
        SetUp();
        if (c.exportFiles)
            PutExport("StopTransaction_5_1234.xml");
        SelectSomething();
        // Lives inside the loop body, so it is gone before the next TearDown and never outlasts
        // the document whose language it points to.
        DialogScript dialogs(&doc->m_language);
        if (c.interactive)
            dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
        // A silent upload shows no progress pop-ups.
        if (c.interactive && c.exportData && c.exportFiles)
            ExpectRunPopups(dialogs, "msgIntExport");
        // Unlike the upload's, these do not depend on the interactive flag: "silent upload,
        // download" still shows the import pop-ups.
        if (c.importData && c.result)
            ExpectRunPopups(dialogs, "msgIntImport");
        // A failed download shows its pop-ups and then an error that must be confirmed, even in a
        // silent exchange.
        if (c.importData && !c.result) {
            for (int i = 0; i < 3; ++i)
                dialogs.Expect("msgIntImport", DialogAnswer::TimeOut);
            dialogs.Expect("msgIntErrReq", DialogAnswer::Ok);
        }
        // Stays without a thread for the normal rows, which is why joinable is asked before the
        // join.
        std::thread switcher;
        // Must be running before the exchange starts, since the exchange blocks this thread until
        // the switcher releases the call.
        if (c.uploadMode != peer::PeerMode::Normal)
            switcher = FirstCallIn(c.uploadMode);

        const bool result = frame->OnDataExchange(doc.get(), c.exportData, c.importData, c.interactive);
        if (switcher.joinable())
            switcher.join();
        EXPECT_EQ(Kinds(), c.runs);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Data("Done/StopTransaction_5_1234.xml"), c.uploaded);
        // A file that was there and was not sent must stay: "import only" and the upload with a
        // request error both leave it in Export.
        EXPECT_EQ(Data("Export/StopTransaction_5_1234.xml"), c.exportFiles && !c.uploaded);
        EXPECT_EQ(Data("AdjReason_1234.xml"), c.imported);
        // Holds in every row: the file either never arrived or was split into its route copies and
        // removed.
        EXPECT_FALSE(Data("AdjReason.xml"));
        // The import flag decides, not the result: "failed download" clears the selection too,
        // while "export only" leaves route 2 selected.
        if (c.importData)
            ExpectReinitialised();
        else
            EXPECT_EQ(doc->m_nCurrentRoute, 2);
        EXPECT_EQ(LastReplication().empty(), !c.result) << "written after a successful run only";
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

// A request error in the upload lets the download run, as the matrix shows; a service that cannot
// be reached ends the exchange, and the result is false.
TEST_F(DataExchangeTest, NoConnectionForTheUploadSkipsTheDownloadButStillReinitialises)
{
    PutExport("StopTransaction_5_1234.xml");
    SelectSomething();
    testPeer->Stop();
    DialogScript dialogs;
    EXPECT_FALSE(frame->OnDataExchange(doc.get(), true, true, false));
    EXPECT_TRUE(testPeer->Requests().empty());
    EXPECT_TRUE(Data("Export/StopTransaction_5_1234.xml"));
    ExpectReinitialised();
    EXPECT_EQ(LastReplication(), "");
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(DataExchangeTest, RefusedUploadOffersToDeleteTheRouteAndTheDownloadStillRuns)
{
    // Two refusal codes, each with both answers of the driver. The upload fails in all four
    // passes, so the true result comes from the download that follows.
    for (const auto& [mode, key] : {std::pair{peer::PeerMode::Pda007, "msgPDA007"},
                                   std::pair{peer::PeerMode::Pda006, "msgPDA006"}}) {
        for (const bool agree : {true, false}) {
            SCOPED_TRACE(std::string(key) + (agree ? " agreed" : " declined"));
            TearDown();
            SetUp();
            PutExport("StopTransaction_5_55.xml");
            PutFile("KELXmlV2/StopData_9_55.xml", "x");
            PutFile("KELXmlV2/Stop_55.xml", "x");
            PutFile("KELXmlV2/Route_55.xml", "<Route RouteID=\"55\" Date=\"20240105\" RouteNumber=\"3\"/>");
            // A file of another route, which must survive whatever the driver answers.
            PutFile("KELXmlV2/StopData_9_56.xml", "x");
            // The offer concerns the document's current route: ID 55 selects the files to delete,
            // while number 3 appears in the text of the dialog.
            doc->m_currentRoute.SetRouteIDText("55");
            doc->m_currentRoute.SetRouteNumber(3);
            doc->m_currentRoute.SetDate("20240105");

            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
            ExpectRunPopups(dialogs, "msgIntExport");
            // The offer comes between the two runs, so the route's files are gone or kept before
            // the download starts.
            dialogs.Expect("msgDeleteRoute_ImportImpossible", agree ? DialogAnswer::Ok : DialogAnswer::Cancel);
            ExpectRunPopups(dialogs, "msgIntImport");
            std::thread switcher = FirstCallIn(mode);
            EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, true, true));
            switcher.join();

            EXPECT_EQ(Kinds(), (std::vector<std::string>{"up", "down"}));
            EXPECT_EQ(Data("StopData_9_55.xml"), !agree);
            EXPECT_EQ(Data("Stop_55.xml"), !agree);
            EXPECT_EQ(Data("Route_55.xml"), !agree) << "the route file is named by its ID";
            EXPECT_TRUE(Data("StopData_9_56.xml"));
            EXPECT_TRUE(Data("Export/StopTransaction_5_55.xml")) << "a refused upload moves nothing";
            ASSERT_FALSE(dialogs.ShownDialogs().empty());
            // The checks in the loop run only for the offer's dialog; without this flag they would
            // pass unnoticed if it never appeared.
            bool offered = false;
            for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
                if (shown.text.find("msgDeleteRoute_ImportImpossible") == std::string::npos)
                    continue;
                offered = true;
                EXPECT_EQ(shown.caption, "lblExportDate");
                // The labels appear as their keys, so the text can be checked without a
                // translation.
                EXPECT_NE(shown.text.find(std::string("lblRoute 3 lblAt ")), std::string::npos) << shown.text;
                EXPECT_NE(shown.text.find(key), std::string::npos) << shown.text;
            }
            EXPECT_TRUE(offered);
            EXPECT_TRUE(dialogs.Failures().empty());
        }
    }
}

TEST_F(DataExchangeTest, TheDeletionOfferShowsTheRouteNumberSigned)
{
    PutExport("StopTransaction_5_55.xml");
    doc->m_currentRoute.SetRouteIDText("55");
    // Stored as 4294967295 in 32 unsigned bits; the dialog must show it as -1.
    doc->m_currentRoute.SetRouteNumber(static_cast<std::uint32_t>(-1));
    doc->m_currentRoute.SetDate("20240105");

    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
    ExpectRunPopups(dialogs, "msgIntExport");
    dialogs.Expect("msgDeleteRoute_ImportImpossible", DialogAnswer::Cancel);
    ExpectRunPopups(dialogs, "msgIntImport");
    std::thread switcher = FirstCallIn(peer::PeerMode::Pda006);
    frame->OnDataExchange(doc.get(), true, true, true);
    switcher.join();

    bool offered = false;
    for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
        if (shown.text.find("msgDeleteRoute_ImportImpossible") == std::string::npos)
            continue;
        offered = true;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the route line.
        EXPECT_EQ(shown.text.rfind("lblRoute -1 lblAt ", 0), 0u) << shown.text;
    }
    EXPECT_TRUE(offered);
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(DataExchangeTest, TheCommandOpensTheRouteSelectionOnSuccessAndTheRouteManagerOnFailure)
{
    UseTestScreens();
    // Puts the real exchange behind the command in place of a scripted answer, so the screen
    // follows from what the driver and the service do.
    InstallTestProviders(*frame, std::make_shared<ExchangeOperations>(script, *frame, *doc));
    ShowScreen(screen::kRouteman);
    {
        // Each block has its own script, so the expectations of the declined attempt end before
        // the second attempt begins.
        DialogScript dialogs;
        dialogs.Expect("msgDeviceConnect", DialogAnswer::Cancel);
        frame->SwitchView(cmd::kDataExchange);
        EXPECT_EQ(Shown(), "CRoutemanView");
        EXPECT_TRUE(dialogs.Failures().empty());
    }
    {
        DialogScript dialogs;
        dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
        // Only import pop-ups are expected, because the Export folder is empty and no upload takes
        // place.
        ExpectRunPopups(dialogs, "msgIntImport");
        frame->SwitchView(cmd::kDataExchange);
        EXPECT_EQ(Shown(), "CRouteSelectView");
        EXPECT_EQ(doc->m_routes.GetCount(), 1) << "the downloaded route is in the list";
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

// The route's transactions in Done, its wearer file and its route file must go, but the contract
// product file in Done must stay.
TEST_F(DataExchangeTest, AfterAnUploadWithTheEndOfARouteItsFilesAreTidiedAway)
{
    PutFile("KELXmlV2/Route_4711.xml",
            "<Route RouteID=\"4711\" Date=\"20240105\" RouteNumber=\"8\" StartMileage=\"10\" EndMileage=\"90\"/>");
    PutFile("KELXmlV2/Wearer_1_4711.xml", "x");
    PutFile("KELXmlV2/Done/ContractProduct_4711.xml", "x");
    PutExport("RouteTransaction_4711.xml");
    PutExport("StopTransaction_5_4711.xml");
    doc->m_routes.SetFolder("");
    // The route is in the list beforehand, so the count of 0 at the end shows that the list was
    // really read again.
    ASSERT_EQ(doc->m_routes.Load(), 1);
    // An entry for another route: it must remain, and 4711 must not be left beside it.
    doc->m_astrUploadedRoutes = {"12"};

    DialogScript dialogs;
    EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, false, false));
    EXPECT_FALSE(Data("Done/RouteTransaction_4711.xml"));
    EXPECT_FALSE(Data("Done/StopTransaction_5_4711.xml"));
    EXPECT_TRUE(Data("Done/ContractProduct_4711.xml"));
    EXPECT_FALSE(Data("Wearer_1_4711.xml"));
    EXPECT_FALSE(Data("Route_4711.xml"));
    EXPECT_EQ(doc->m_astrUploadedRoutes, std::vector<std::string>{"12"});
    EXPECT_EQ(doc->m_routes.GetCount(), 0) << "the route list is read again";
    EXPECT_TRUE(dialogs.Failures().empty());
}

// The storage refuses the settings file that notes the time of the
// exchange, full, or turned read-only so that the tidying after the upload
// is refused too: the driver is told, in the one failure wording with the
// device's name of the file, and the next exchange, with nothing to send,
// tidies the ended route that is left.
TEST_F(DataExchangeTest, AnExchangeWhoseTimeCannotBeNotedIsToldAndWhatItLeftIsTidiedNextTime)
{
    const struct Case {
        const char* name;
        // A plain function pointer; the lambdas capture nothing and so convert to it.
        void (*arm)(int);
        const char* reason;
        // A full disk still allows files to be deleted, a read-only folder does not, so only the
        // first case is tidied in the same exchange.
        bool tidied;
    } cases[] = {
        {"full", [](int n) { FaultInjection::FillDiskAtWrite(n); }, "The storage is full.", true},
        {"read-only", [](int n) { FaultInjection::MakeReadOnlyAtWrite(n); }, "The data folder cannot be written.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PutFile("KELXmlV2/Route_4711.xml",
                "<Route RouteID=\"4711\" Date=\"20240105\" RouteNumber=\"8\" StartMileage=\"10\" EndMileage=\"90\"/>");
        PutFile("KELXmlV2/Wearer_1_4711.xml", "x");
        PutExport("RouteTransaction_4711.xml");
        doc->m_routes.SetFolder("");
        ASSERT_EQ(doc->m_routes.Load(), 1);
        {
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("msgInternetImportExport", "msgDeviceConnect", DialogAnswer::Ok);
            for (const char* status : {"lblConnect", "msgConnected", "msgExportData"})
                dialogs.Expect("msgIntExport", status, DialogAnswer::TimeOut);
            // Follows the upload's three pop-ups: what was sent has been sent, and only the note
            // of the time is missing.
            dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
            // The stand-in files what was sent without a write of data: the
            // settings are the exchange's first write.
            c.arm(1);
            // The result is still true, because the upload itself succeeded.
            EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, false, true));
            // Disarmed at once, so the second exchange below can write and delete normally.
            FaultInjection::Reset();
            EXPECT_TRUE(dialogs.Failures().empty());
            for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
                if (shown.key != "msgStepIncomplete")
                    continue;
                EXPECT_EQ(shown.text.rfind(c.reason, 0), 0u) << shown.text;
                EXPECT_NE(shown.text.find("File: \\Program Files\\Trek Mate\\TMate.properties\n"),
                          std::string::npos)
                    << shown.text;
            }
        }
        EXPECT_EQ(testPeer->Uploads().size(), 1u);
        EXPECT_EQ(Data("Route_4711.xml"), !c.tidied);
        // In the read-only case the sent file has already reached Done. It is what tells the next
        // exchange that the route was ended.
        EXPECT_EQ(Data("Done/RouteTransaction_4711.xml"), !c.tidied);

        // Nothing to send: the next exchange only tidies.
        doc->m_astrUploadedRoutes.clear();  // as after a restart
        // No progress pop-ups and no failure are expected this time: there is nothing to send and
        // the storage accepts writes again.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgInternetImportExport", "msgDeviceConnect", DialogAnswer::Ok);
        EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, false, true));
        // Still 1, the upload of the first exchange; the second made none.
        EXPECT_EQ(testPeer->Uploads().size(), 1u);
        EXPECT_FALSE(Data("Route_4711.xml"));
        EXPECT_FALSE(Data("Wearer_1_4711.xml"));
        EXPECT_FALSE(Data("Done/RouteTransaction_4711.xml"));
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

class ReinitRouteDataTest : public DataExchangeTest {};

// Calls the re-initialisation twice on the same routes: first with a wearer file alone, then with
// AdjReason.xml beside it, which also releases the wearer file that had been waiting.
TEST_F(ReinitRouteDataTest, MasterFilesAreSplitPerRouteOnlyWhenAFreshAdjReasonArrived)
{
    PutFile("KELXmlV2/Route_1.xml", "<Route RouteID=\"1\" Date=\"20240101\" RouteNumber=\"1\"/>");
    PutFile("KELXmlV2/Route_2.xml", "<Route RouteID=\"2\" Date=\"20240102\" RouteNumber=\"2\"/>");
    PutFile("KELXmlV2/Route_3.xml", "<Route RouteID=\"3\" Date=\"20240103\" RouteNumber=\"3\"/>");
    PutFile("KELXmlV2/Wearer_77.xml", "<W/>");
    frame->ReinitRouteData();
    EXPECT_TRUE(Data("Wearer_77.xml")) << "no AdjReason.xml: nothing split";
    EXPECT_FALSE(Data("Wearer_77_1.xml"));

    PutFile("KELXmlV2/AdjReason.xml", "<A/>");
    PutFile("KELXmlV2/Products.xml", "<P/>");
    SelectSomething();
    frame->ReinitRouteData();
    ExpectReinitialised();
    EXPECT_EQ(doc->m_routes.GetCount(), 3);
    // Three master files and three routes make nine copies, each with the route ID added at the
    // end: Wearer_77.xml becomes Wearer_77_1.xml for route 1.
    for (const char* id : {"1", "2", "3"}) {
        EXPECT_TRUE(Data(std::string("AdjReason_") + id + ".xml")) << id;
        EXPECT_TRUE(Data(std::string("Products_") + id + ".xml")) << id;
        EXPECT_TRUE(Data(std::string("Wearer_77_") + id + ".xml")) << id;
    }
    // The originals go once the copies exist, so a further call does not split them again.
    EXPECT_FALSE(Data("AdjReason.xml"));
    EXPECT_FALSE(Data("Products.xml"));
    EXPECT_FALSE(Data("Wearer_77.xml"));
}

TEST_F(ReinitRouteDataTest, ConfigIsReadAgainOverAnEarlierLoad)
{
    doc->m_config.SetFolder("");
    ASSERT_EQ(doc->m_config.Load(), 1);
    // Confirms the starting value, so the 9 at the end can only come from the changed file.
    ASSERT_EQ(doc->m_config.GetSyncTimer(), -5);
    std::string text = ConfigText();
    // 14 is the length of the text SyncTimer="-5" with its quotes. If the fixture no longer holds
    // that text, replace throws and the test fails instead of passing on an unchanged file.
    text.replace(text.find("SyncTimer=\"-5\""), 14, "SyncTimer=\"9\"");
    PutFile("KELXmlV2/Config.xml", text);
    frame->ReinitRouteData();
    EXPECT_EQ(doc->m_config.GetSyncTimer(), 9);
}

TEST_F(ReinitRouteDataTest, WithoutRoutesTheMasterFilesWaitForTheNextReinitialisation)
{
    PutFile("KELXmlV2/AdjReason.xml", "<A/>");
    frame->ReinitRouteData();
    EXPECT_TRUE(Data("AdjReason.xml")) << "no copy made, so the only copy stays";
    PutFile("KELXmlV2/Route_5.xml", "<Route RouteID=\"5\" Date=\"20240101\" RouteNumber=\"1\"/>");
    // With one route present the waiting file is copied for it and the original removed, without a
    // new download.
    frame->ReinitRouteData();
    EXPECT_TRUE(Data("AdjReason_5.xml"));
    EXPECT_FALSE(Data("AdjReason.xml"));
}

}  // namespace
