// The driver's upload with the program's own upload body and response
// processing against the test web service: each answer of the service, in
// each spelling of its result document, and what the driver is shown, where
// the Export files go and whether the route's files are offered for deletion.
#include "app/SyncFixture.h"
#include "app/dialogs/DialogScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DataExchangeAnswersTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        // No stand-ins: the client sends and reads as the program does.
        SyncClientSetup::SetInstaller({});
        PutExport("StopTransaction_5_55.xml");
        PutFile("KELXmlV2/StopData_9_55.xml", "x");
        PutFile("KELXmlV2/Stop_55.xml", "x");
        PutFile("KELXmlV2/StopData_9_56.xml", "x");
        doc->m_currentRoute.SetRouteIDText("55");
        doc->m_currentRoute.SetRouteNumber(3);
        doc->m_currentRoute.SetDate("20240105");
    }
};

TEST_F(DataExchangeAnswersTest, EachAnswerInEachSpelling)
{
    const struct Case {
        peer::PeerMode mode;
        bool result;
        const char* shown;  // the dialog that follows the run's progress pop-ups
        bool filed;         // the Export file went to Done
    } cases[] = {
        {peer::PeerMode::Normal, true, "msgExportOK", true},
        {peer::PeerMode::BlankMessage, true, "msgExportOK", true},
        {peer::PeerMode::Message, false, "Plant code unknown.", false},
        {peer::PeerMode::Pda006, false, "msgPDA006", false},
        {peer::PeerMode::Pda007, false, "msgPDA007", false},
    };
    for (const Case& c : cases) {
        for (const peer::Spelling spelling : {peer::Spelling::Quotes, peer::Spelling::QuotEntities,
                                              peer::Spelling::Apostrophes, peer::Spelling::AposEntities,
                                              peer::Spelling::NoAttribute}) {
            SCOPED_TRACE(peer::PeerModeName(c.mode) + " " + peer::SpellingName(spelling));
            TearDown();
            SetUp();
            testPeer->SetMode(c.mode);
            testPeer->SetSpelling(spelling);
            const bool refused = c.mode == peer::PeerMode::Pda006 || c.mode == peer::PeerMode::Pda007;

            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
            for (int i = 0; i < 3; ++i)
                dialogs.Expect("msgIntExport", DialogAnswer::TimeOut);
            dialogs.Expect(c.shown, c.filed ? DialogAnswer::TimeOut : DialogAnswer::Ok);
            EXPECT_EQ(frame->OnDataExchange(doc.get(), true, false, true), c.result);

            EXPECT_EQ(Data("Done/StopTransaction_5_55.xml"), c.filed);
            EXPECT_EQ(Data("Export/StopTransaction_5_55.xml"), !c.filed);
            EXPECT_EQ(LastReplication().empty(), !c.result);
            // Agreeing to the offer deletes the refused route's files only.
            EXPECT_EQ(Data("StopData_9_55.xml"), !refused);
            EXPECT_EQ(Data("Stop_55.xml"), !refused);
            EXPECT_TRUE(Data("StopData_9_56.xml"));
            EXPECT_TRUE(dialogs.Failures().empty());
            EXPECT_TRUE(dialogs.Unused().empty());
            for (const DialogScript::Shown& shown : dialogs.ShownDialogs())
                EXPECT_TRUE(shown.expected) << shown.text;
        }
    }
}

}  // namespace
