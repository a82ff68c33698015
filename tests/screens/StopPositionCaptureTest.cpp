// Store GPS at a stop: the question, the capture through the navigation
// program, and what is stored: the stop's GW/GL in its data file and the
// route's stop file, and the GPS transaction ("12") in Work.
#include "screens/NavigationScreenFixture.h"

#include "app/FailureCollector.h"
#include "app/controls/WaitCursor.h"
#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "screens/route/StopPositionCapture.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the capture against a scripted navigation program and scripted dialogs, then compares the
// stop in memory with the files on disk. The stop used is number 61 in the data files, on route
// 501.
class StopPositionCaptureTest : public NavigationScreenFixture {
protected:
    void SetUp() override
    {
        NavigationScreenFixture::SetUp();
        capture_ = std::make_unique<CStopPositionCapture>(*doc, *frame, &screen_);
    }
    void TearDown() override
    {
        // The capture holds references to the document and the frame, so it is dropped before the
        // base fixture takes them down.
        capture_.reset();
        NavigationScreenFixture::TearDown();
    }

    // This process stands for the running navigation program, which answers
    // with `answer` when the capture first waits ("" never).
    void NavigatorAnswers(const std::string& answer)
    {
        // The pid of a live process makes the program count as running, so the capture does not
        // try to start one.
        PutFile(ExchangeHost("navigator.pid"), std::to_string(::getpid()) + "\n");
        // Replaces the real wait: the clock moves on by the requested time, so a timeout passes
        // without delay. The answer is written during the wait, after the request has gone out,
        // and again on each further wait.
        SetNavSleepFunction([this, answer](int ms) {
            Clock::Advance(ms);
            if (!answer.empty())
                PutFile(ExchangeHost("gps.out"), answer);
        });
    }

    // Takes the latitude before the longitude, the reverse of the order in the file. Code "1"
    // marks a valid position; the error case uses a negative code.
    static std::string Answer(const std::string& code, const std::string& latitude, const std::string& longitude)
    {
        return "Longitude=" + longitude + "\nLatitude=" + latitude + "\nGPSResult=" + code +
               "\nGPSResultDesc=Desc\nDistanceToTarget=3\n";
    }

    // The question answered OK and both notices run out.
    void ExpectCapture(DialogScript& dialogs)
    {
        // Scripts the part common to every capture that gets past the question. Tests add the
        // dialogs of their own outcome afterwards.
        dialogs.Expect("msgStoreGPS", DialogAnswer::Ok);
        dialogs.Expect("msgGetPosition", DialogAnswer::TimeOut);
        dialogs.Expect("msgGetPosition", DialogAnswer::TimeOut);
    }

    std::string Transactions() const { return FileBytes("KELXmlV2/Work/StopTransaction_61_501.xml"); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    QWidget screen_;
    std::unique_ptr<CStopPositionCapture> capture_;
};

TEST_F(StopPositionCaptureTest, DemonstrationPositionIsShownStoredAndRecorded)
{
    // The demonstration version supplies its own position, which is why the navigator may stay
    // silent here without causing a timeout.
    doc->m_bIsDemoVersion = true;
    NavigatorAnswers("");
    DialogScript dialogs(&doc->m_language);
    ExpectCapture(dialogs);
    dialogs.Expect("msgGPSLocation", DialogAnswer::Ok);
    EXPECT_TRUE(capture_->StoreGps(Stop()));
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());

    const auto& shown = dialogs.ShownDialogs().back();
    EXPECT_EQ(shown.caption, "lblGPS");
    // Fractions are cut off, not rounded: 0.111855 degrees is 6.7113 minutes, and 0.7113 minutes
    // is 42.68 seconds, shown as 42.
    EXPECT_EQ(shown.text, "msgGPSLocation\nBakery & Sons\nlblLatitude 50º 6' 42''\nlblLongitude 8º 39' 9''");
    EXPECT_EQ(Stop().GetGPSWidth(), "50111855");
    EXPECT_EQ(Stop().GetGPSLength(), "8652527");
    // Storing a position turns an open stop (0) into one with work recorded (3).
    EXPECT_EQ(Stop().GetStatus(), 3);
    EXPECT_NE(FileBytes("KELXmlV2/Stop_501.xml").find("GW=\"50111855\" GL=\"8652527\""), std::string::npos);
    EXPECT_NE(FileBytes("KELXmlV2/Stop_501.xml").find("Status=\"3\""), std::string::npos);
    // The stop's own data file is written too (it carries no position).
    EXPECT_TRUE(HostExists("KELXmlV2/StopData_61_501.xml"));
    // GPSWidth carries the latitude and GPSLength the longitude, as in the stop's GW and GL.
    EXPECT_NE(Transactions().find(R"(ID="12" StopID="61" GPSTime="09:15" GPSLength="8652527" GPSWidth="50111855")"),
              std::string::npos)
        << Transactions();
    EXPECT_EQ(WaitCursor::Level(), 0);
}

// A disk that fills at any step of storing the position: the stop holds in
// memory what its file holds, the driver is told what was not saved, and
// the obligation is lifted only for a position on file.
TEST_F(StopPositionCaptureTest, ADiskThatFillsWhileStoringTellsTheDriverAndKeepsTheStopAsOnFile)
{
    doc->m_bIsDemoVersion = true;
    const std::string stops = FileBytes("KELXmlV2/Stop_501.xml");
    const std::string record = R"(ID="12" StopID="61" GPSTime="09:15")";
    bool clean = false;
    // Each round lets one more step succeed before the disk is full, so the failure visits every
    // step of storing in turn. The loop ends with the first round that stores everything; 20 is
    // only an upper bound.
    for (int n = 0; n < 20 && !clean; ++n) {
        SCOPED_TRACE("full after step " + std::to_string(n));
        // Every round starts from the same state, on disk and in memory. Without this, a position
        // or transaction stored in one round would pass for a result of the next.
        PutFile("KELXmlV2/Stop_501.xml", stops);
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_61_501.xml"));
        doc->m_stopTrans.ResetLoadedKey();
        Stop().SetGPSWidth("");
        Stop().SetGPSLength("");
        Stop().SetStatus(0);
        NavigatorAnswers("");
        // Both failure notices are scripted in each round though not both appear, so the script
        // reports the unused ones as failures. They are collected here, and the check after the
        // block accepts no other kind of failure.
        FailureCollector failures;
        bool lifted = false;
        std::vector<std::string> told;
        {
            DialogScript dialogs(&doc->m_language);
            ExpectCapture(dialogs);
            // The disk fills while the driver reads the position.
            dialogs.Expect("msgGPSLocation", DialogAnswer::Ok, [n](QDialog&) { FaultInjection::FillDisk(n); });
            dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
            dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
            lifted = capture_->StoreGps(Stop());
            // Lifted before the next round, which has to write its files again.
            FaultInjection::Reset();
            for (const auto& shown : dialogs.ShownDialogs())
                told.push_back(shown.key);
        }
        for (const std::string& failure : failures.messages)
            EXPECT_NE(failure.find("never shown"), std::string::npos) << failure;

        // What the stop file holds decides the rest: the return value, the position and the status
        // in memory must all agree with it.
        const bool onFile = Has(FileBytes("KELXmlV2/Stop_501.xml"), "GW=\"50111855\"");
        const bool recorded = Has(Transactions(), record);
        EXPECT_EQ(lifted, onFile);
        EXPECT_EQ(Stop().GetGPSWidth(), onFile ? "50111855" : "");
        EXPECT_EQ(Stop().GetStatus(), onFile ? 3 : 0);
        // There are three outcomes. Without the position on file, the driver reads msgStepNotSaved
        // and no transaction may exist. With the position on file but a later step failed, it is
        // msgStepIncomplete. With neither notice, the position dialog was the last one and the
        // round is clean.
        if (!onFile) {
            EXPECT_EQ(told.back(), "msgStepNotSaved");
            EXPECT_FALSE(recorded);
            continue;
        }
        clean = told.back() == "msgGPSLocation";
        if (clean)
            continue;
        EXPECT_EQ(told.back(), "msgStepIncomplete");
        EXPECT_FALSE(recorded);
        // Nothing unsaved stays in the list for a later save to write.
        doc->m_stopTrans.Load("501", 61);
        // The list is loaded anew and searched for the GPS transaction, which must be absent there
        // just as it is in the file.
        EXPECT_EQ(doc->m_stopTrans.Find("12", "501", "61", "", "", "", ""), nullptr);
    }
    // Proves that the loop ended with a complete save and did not merely run out of rounds.
    EXPECT_TRUE(clean);
    EXPECT_TRUE(Has(Transactions(), record)) << Transactions();
}

TEST_F(StopPositionCaptureTest, AnsweredPositionIsStoredAsReceived)
{
    // A stop already visited keeps its status 1; only the open stop of the demonstration test
    // moves to 3.
    Stop().SetStatus(1);
    NavigatorAnswers(Answer("1", "-33868820", "-8652527"));
    DialogScript dialogs(&doc->m_language);
    ExpectCapture(dialogs);
    dialogs.Expect("msgGPSLocation", DialogAnswer::Ok);
    EXPECT_TRUE(capture_->StoreGps(Stop()));
    EXPECT_TRUE(dialogs.Failures().empty());
    // The minus sign is carried by degrees, minutes and seconds alike, and each part is cut
    // towards zero: -8.652527 gives -8, -39 and -9.
    EXPECT_NE(dialogs.ShownDialogs().back().text.find("lblLongitude -8º -39' -9''"), std::string::npos);
    EXPECT_EQ(Stop().GetGPSWidth(), "-33868820");
    EXPECT_EQ(Stop().GetGPSLength(), "-8652527");
    EXPECT_EQ(Stop().GetStatus(), 1);
    EXPECT_NE(Transactions().find(R"(GPSLength="-8652527" GPSWidth="-33868820")"), std::string::npos);
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/gps.out"), Answer("1", "-33868820", "-8652527"));
}

// The return value separates silence from a bad answer: a timeout returns false, while an error
// code or an impossible position returns true. In none of the cases is a position, status or
// transaction stored.
TEST_F(StopPositionCaptureTest, NothingIsStoredWithoutAValidPosition)
{
    struct Case {
        const char* name;
        std::string answer;
        const char* message;
        bool lifted;
    };
    const Case cases[] = {
        {"no answer", "", "msgErrorTimeOutNavTo\nmsgTryAgain", false},
        {"error answers", Answer("-2", "", ""), "msgErrGPS\nGPSResult=-2\nGPSResultDesc=Desc", true},
        {"latitude off the earth", Answer("1", "90000001", "8652527"), "msgErrGPS\nGPSResult=-1000", true},
        {"longitude off the earth", Answer("1", "50111855", "180000001"), "msgErrGPS\nGPSResult=-1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigatorAnswers(c.answer);
        DialogScript dialogs(&doc->m_language);
        ExpectCapture(dialogs);
        dialogs.Expect(c.message, DialogAnswer::Ok);
        EXPECT_EQ(capture_->StoreGps(Stop()), c.lifted);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        EXPECT_EQ(dialogs.ShownDialogs().back().caption, "lblNavigationErr");
        EXPECT_EQ(Stop().GetGPSWidth(), "");
        EXPECT_EQ(Stop().GetStatus(), 0);
        EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_61_501.xml"));
        EXPECT_EQ(WaitCursor::Level(), 0);
    }
}

TEST_F(StopPositionCaptureTest, CancelOnlyTakesBackTheRequest)
{
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* question;
    };
    // The question speaks of an update only when latitude and longitude are both present; a
    // latitude alone still counts as no position.
    const Case cases[] = {{"", "", "msgStoreGPS"}, {"50111855", "", "msgStoreGPS"}, {"50111855", "8652527", "msgUpdateGPS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Stop().SetGPSWidth(c.latitude);
        Stop().SetGPSLength(c.longitude);
        // A request left from before must be withdrawn on Cancel, from the exchange folder as well
        // as from the document's own Navigation folder.
        PutFile(ExchangeHost("gps.in"), "old request");
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(c.question, DialogAnswer::Cancel);
        EXPECT_FALSE(capture_->StoreGps(Stop()));
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_EQ(dialogs.ShownDialogs().front().text, std::string(c.question) + " Bakery & Sons\r\nmsgAdditionGPS");
        EXPECT_FALSE(HostExists(ExchangeHost("gps.in")));
        EXPECT_FALSE(HostExists("KELXmlV2/Navigation/gps.in"));
        EXPECT_FALSE(capture_->HasLink());
    }
}

TEST_F(StopPositionCaptureTest, RequestThatCannotBeSentIsReported)
{
    // A valid answer stands ready, so the only thing that can fail is sending the request.
    NavigatorAnswers(Answer("1", "50111855", "8652527"));
    // Something that is no request blocks the exchange name.
    PutFile(ExchangeHost("gps.in/blocked"), "x");
    DialogScript dialogs(&doc->m_language);
    ExpectCapture(dialogs);
    dialogs.Expect("msg1File", DialogAnswer::Ok);
    EXPECT_FALSE(capture_->StoreGps(Stop()));
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    // The path stands directly between the two message parts, without spaces; any spacing has to
    // come from the translated texts.
    EXPECT_EQ(dialogs.ShownDialogs().back().text, "msg1File\\KELXmlV2\\Navigation\\gps.inmsg2File");
    EXPECT_EQ(Stop().GetGPSWidth(), "");
    // A request that fails keeps the link, whereas a program that cannot be started drops it, as
    // the next test shows.
    EXPECT_TRUE(capture_->HasLink());
}

// Neither a pid file nor an installed program is provided, so the capture finds nothing running,
// tries to start the program and fails.
TEST_F(StopPositionCaptureTest, NavigationProgramThatCannotBeStartedDropsTheLink)
{
    DialogScript dialogs(&doc->m_language);
    ExpectCapture(dialogs);
    dialogs.Expect("msgStartNavigationSoftware", DialogAnswer::TimeOut);
    dialogs.Expect("msgNavigationNotStart", DialogAnswer::Ok);
    EXPECT_FALSE(capture_->StoreGps(Stop()));
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
    EXPECT_FALSE(capture_->HasLink());
    EXPECT_EQ(doc->m_nNavigatorStarted, 0u);
    EXPECT_EQ(WaitCursor::Level(), 0);
}

// Here a separate process answers rather than the replaced wait function, so starting the program,
// sending the request and reading the answer are covered together.
TEST_F(StopPositionCaptureTest, CaptureStartsTheStandInNavigationProgram)
{
    InstallNavigator("Latitude=48856614\nLongitude=2352222");
    DialogScript dialogs(&doc->m_language);
    ExpectCapture(dialogs);
    dialogs.Expect("msgStartNavigationSoftware", DialogAnswer::TimeOut);
    dialogs.Expect("msgGPSLocation", DialogAnswer::Ok);
    EXPECT_TRUE(capture_->StoreGps(Stop()));
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_NE(doc->m_nNavigatorStarted, 0u);
    EXPECT_EQ(Stop().GetGPSWidth(), "48856614");
    EXPECT_NE(Transactions().find(R"(GPSLength="2352222" GPSWidth="48856614")"), std::string::npos);
}

TEST_F(StopPositionCaptureTest, EachScreenKeepsOneCapture)
{
    // The capture built directly in SetUp is found through its screen, so no second one is made
    // for it. For a screen without one, the first call creates it and later calls return the same
    // object.
    EXPECT_EQ(&CStopPositionCapture::ForScreen(*doc, *frame, &screen_), capture_.get());
    QWidget other;
    CStopPositionCapture& made = CStopPositionCapture::ForScreen(*doc, *frame, &other);
    EXPECT_EQ(&CStopPositionCapture::ForScreen(*doc, *frame, &other), &made);
    EXPECT_NE(&made, capture_.get());
}

}  // namespace
