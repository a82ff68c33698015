// The background export and the ticker as the main frame runs them. The
// test web service holds each processRequest call on a latch the test opens,
// so no test waits on time.
#include "app/SyncFixture.h"
#include "app/dialogs/DialogScript.h"
#include "app/frame/BackgroundExport.h"
#include "sync/SyncRunLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace {

class BackgroundExportTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        // Every processRequest call waits until the test releases it.
        testPeer->SetDelayMs(600000);
    }

    // No other thread holds the run lock.
    static bool NoSynchronisationRuns()
    {
        bool free = false;
        std::thread([&] { free = SyncRunLock::TryLock().owns_lock(); }).join();
        return free;
    }

    void WaitForUpload() { ASSERT_TRUE(testPeer->WaitForCalls(1, 600000)); }

    // Lets the held upload answer and waits for the export thread.
    void FinishUpload()
    {
        testPeer->ReleaseDelays();
        frame->BackgroundExport().Worker().Join();
        QCoreApplication::sendPostedEvents();  // what the thread handed to the UI thread
    }
};

TEST_F(BackgroundExportTest, NothingIsDueOrNothingToExport)
{
    DialogScript dialogs;
    doc->m_bShowMsgAutomSync = true;
    EXPECT_EQ(frame->ExportIfDue(*doc), 0);
    EXPECT_FALSE(doc->m_bSyncDue) << "stays clear";

    doc->m_bSyncDue = true;
    EXPECT_EQ(frame->ExportIfDue(*doc), 0);
    EXPECT_FALSE(doc->m_bSyncDue) << "cleared even with an empty Export folder";
    EXPECT_FALSE(frame->BackgroundExport().Worker().IsRunning());
    EXPECT_TRUE(testPeer->Requests().empty());
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
}

TEST_F(BackgroundExportTest, AnUnwatchedExportRunsBesideTheUserInterface)
{
    PutExport("StopTransaction_5_1234.xml");
    DialogScript dialogs;
    doc->m_bSyncDue = true;
    EXPECT_EQ(frame->ExportIfDue(*doc), -1) << "returns at once";
    EXPECT_FALSE(doc->m_bSyncDue);
    WaitForUpload();
    EXPECT_EQ(doc->m_nExportResult, -1);
    EXPECT_TRUE(frame->BackgroundExport().Worker().IsRunning());

    PutExport("StopTransaction_6_1234.xml");  // recorded while the upload runs
    EXPECT_EQ(frame->StartDataExport(*doc), -1) << "no second export beside the first";
    EXPECT_FALSE(SyncRunLock::TryLock().owns_lock()) << "the export holds the one synchronisation";

    FinishUpload();
    EXPECT_EQ(doc->m_nExportResult, 0);
    EXPECT_TRUE(Data("Done/StopTransaction_5_1234.xml"));
    EXPECT_TRUE(Data("Export/StopTransaction_6_1234.xml")) << "only what went out moves";
    EXPECT_EQ(testPeer->Uploads().size(), 1u);
    EXPECT_FALSE(LastReplication().empty());
    EXPECT_TRUE(dialogs.ShownDialogs().empty()) << "the driver sees nothing";
}

TEST_F(BackgroundExportTest, AFailedUnwatchedExportLeavesItsResultAndItsFiles)
{
    PutExport("StopTransaction_5_1234.xml");
    testPeer->SetMode(peer::PeerMode::Fault);
    DialogScript dialogs;
    EXPECT_EQ(frame->StartDataExport(*doc), -1);
    FinishUpload();
    EXPECT_EQ(doc->m_nExportResult, 2);
    EXPECT_TRUE(Data("Export/StopTransaction_5_1234.xml"));
    EXPECT_EQ(LastReplication(), "");
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
}

TEST_F(BackgroundExportTest, TheDataExchangeWaitsForARunningExportAndNeverRunsBesideIt)
{
    PutExport("StopTransaction_5_1234.xml");
    EXPECT_EQ(frame->StartDataExport(*doc), -1);
    WaitForUpload();
    // The exchange, started now, must wait: the service lets the held upload
    // go only from this helper, after it saw the upload arrive first.
    std::thread release([this] { testPeer->ReleaseDelays(); });
    DialogScript dialogs;
    EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, false, false));
    release.join();
    EXPECT_EQ(testPeer->Uploads().size(), 1u) << "the exchange found Export emptied and sent nothing";
    EXPECT_TRUE(Data("Done/StopTransaction_5_1234.xml"));
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(BackgroundExportTest, AnExportDueDuringTheDataExchangeWaitsForTheNextCheck)
{
    PutExport("StopTransaction_5_1234.xml");
    const auto exchange = SyncRunLock::TryLock();  // the driver's exchange holds the synchronisation
    ASSERT_TRUE(exchange.owns_lock());
    // The thread gives up at once, yet the start says -1 however far the
    // thread got: its result is the document's, read after it ended.
    EXPECT_EQ(frame->StartDataExport(*doc), -1);
    frame->BackgroundExport().Worker().Join();
    EXPECT_EQ(doc->m_nExportResult, 3) << "busy";
    EXPECT_TRUE(testPeer->Requests().empty());
    EXPECT_TRUE(Data("Export/StopTransaction_5_1234.xml"));
}

TEST_F(BackgroundExportTest, AWatchedExportShowsItsPopupsAndReportsAFailure)
{
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failed" : "succeeded");
        TearDown();
        SetUp();
        PutExport("StopTransaction_5_1234.xml");
        testPeer->SetMode(fail ? peer::PeerMode::Fault : peer::PeerMode::Normal);
        testPeer->ReleaseDelays();  // answers at once: the UI thread waits for it
        doc->m_bShowMsgAutomSync = true;
        DialogScript dialogs;
        dialogs.Expect("msgAutomDataExport", DialogAnswer::TimeOut);
        dialogs.Expect("msgAutomDataExport", DialogAnswer::TimeOut);
        if (fail)
            dialogs.Expect("msgExportError", DialogAnswer::TimeOut);
        EXPECT_EQ(frame->StartDataExport(*doc), fail ? 2 : 0);
        EXPECT_EQ(Data("Done/StopTransaction_5_1234.xml"), !fail);
        for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
            EXPECT_EQ(shown.caption, "msgIntExport");
            EXPECT_EQ(shown.timeoutMs, 5000);
        }
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

TEST_F(BackgroundExportTest, AWatchedExportThatTimesOutAbortsItsTransfer)
{
    PutExport("StopTransaction_5_1234.xml");
    doc->m_bShowMsgAutomSync = true;
    // The held call never answers in time: the wait gives up at once.
    frame->BackgroundExport().SetWatchTime(std::chrono::milliseconds(0));
    DialogScript dialogs;
    dialogs.Expect("msgAutomDataExport", DialogAnswer::TimeOut);
    dialogs.Expect("msgAutomDataExport", DialogAnswer::TimeOut);
    dialogs.Expect("msgExportErrorTimeOut", DialogAnswer::TimeOut);
    EXPECT_EQ(frame->StartDataExport(*doc), 1);
    EXPECT_EQ(doc->m_nExportResult, 1);
    EXPECT_FALSE(frame->BackgroundExport().Worker().IsRunning()) << "the thread ended by itself";
    EXPECT_TRUE(NoSynchronisationRuns());
    EXPECT_TRUE(Data("Export/StopTransaction_5_1234.xml"));
    EXPECT_EQ(LastReplication(), "");
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(BackgroundExportTest, ClosingTheFrameStopsARunningExportAndTheTicker)
{
    PutExport("StopTransaction_5_1234.xml");
    doc->m_config.SetFolder("");
    EXPECT_EQ(frame->StartExportDueThread(*doc), 0);
    EXPECT_EQ(frame->StartDataExport(*doc), -1);
    WaitForUpload();
    frame.reset();  // the held upload is aborted, both threads are joined
    EXPECT_TRUE(NoSynchronisationRuns());
    EXPECT_TRUE(Data("Export/StopTransaction_5_1234.xml"));
    EXPECT_EQ(doc->m_nExportResult, 2);
}

TEST_F(BackgroundExportTest, TheTickerStartsOncePerRunAndTicksOnlyWithASyncTimer)
{
    // SyncTimer 0 (no Config.xml read): it never ticks, even once one is set.
    EXPECT_EQ(frame->StartExportDueThread(*doc), 0);
    EXPECT_TRUE(frame->BackgroundExport().Ticker().WasStarted());
    EXPECT_FALSE(frame->BackgroundExport().Ticker().Tick());
    EXPECT_EQ(frame->StartExportDueThread(*doc), 0);
    EXPECT_FALSE(doc->m_bTickerDue);

    TearDown();
    SetUp();
    PutFile("KELXmlV2/Config.xml", "<?xml version=\"1.0\"?><Config FileVersion=\"25.31\" SyncTimer=\"4\"/>");
    doc->m_config.SetFolder("");
    ASSERT_EQ(doc->m_config.Load(), 1);
    ASSERT_EQ(doc->m_config.GetSyncTimer(), 4);
    frame->BackgroundExport().Ticker().SetManualTicks(true);
    EXPECT_EQ(frame->StartExportDueThread(*doc), 0);
    EXPECT_EQ(frame->StartExportDueThread(*doc), 0) << "a second call starts nothing";
    ASSERT_TRUE(frame->BackgroundExport().Ticker().Tick());
    EXPECT_TRUE(doc->m_bTickerDue);
    EXPECT_EQ(frame->BackgroundExport().Ticker().Ticks(), 1u);
}

}  // namespace

namespace {

// The program's own upload body and response processing, not the stand-ins.
TEST_F(BackgroundExportTest, TheProgramsOwnUploadArchivesWhatItSent)
{
    SyncClientSetup::SetInstaller({});
    const std::string fixtures = std::string(TMATE_FIXTURES_DIR) + "/sync/export/";
    for (const char* name : {"StopTransaction_1_4711.xml", "RouteTransaction_4711_1.xml"})
        std::filesystem::copy_file(fixtures + name, Host(std::string("KELXmlV2/Export/") + name));
    testPeer->ReleaseDelays();
    EXPECT_EQ(frame->StartDataExport(*doc), -1);
    frame->BackgroundExport().Worker().Join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(doc->m_nExportResult, 0);
    ASSERT_EQ(testPeer->Uploads().size(), 1u);
    EXPECT_NE(testPeer->Uploads()[0].find("4711"), std::string::npos);
    EXPECT_FALSE(Data("Export/StopTransaction_1_4711.xml"));
    EXPECT_FALSE(Data("Export/RouteTransaction_4711_1.xml"));
    EXPECT_TRUE(Data("Done/StopTransaction_1_4711.xml"));
    EXPECT_FALSE(LastReplication().empty());
}

}  // namespace
