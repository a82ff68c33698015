// The driver's data exchange and the background export, with the program's
// own upload and response processing, against the test web service, with
// the storage refusing the upload before it is sent or refusing its filing
// after the service acknowledged it: what the driver is told, and that the
// next exchange, the storage whole again, files what was acknowledged
// without sending it again.
#include "app/RealKeys.h"
#include "app/SyncFixture.h"
#include "app/dialogs/DialogScript.h"
#include "app/frame/BackgroundExport.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kSent = {"StopTransaction_1_4711.xml", "RouteTransaction_4711_1.xml"};

// Presses the box's OK button as the driver does: a tap through the window system.
void TapOk(QDialog& open)
{
    auto* ok = open.findChild<QAbstractButton*>(QStringLiteral("c1"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(open.windowHandle(), nullptr);
    // The driver reads the box before tapping: a tap right as it opens
    // belongs to what opened it.
    PassTime(1000);
    QTest::mouseClick(open.windowHandle(), Qt::LeftButton, {}, ok->mapTo(&open, ok->rect().center()));
    EXPECT_FALSE(open.isVisible()) << "the tap closed the box";
}

enum class Who { Exchange, WatchedExport, UnwatchedExport };

enum class When { FullBefore, ReadOnlyBefore, ReadOnlyAfterAcknowledgement };

class ExchangeFilingTest : public SyncFixture {
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        SyncClientSetup::SetInstaller({});
        const fs::path fixtures = fs::path(TMATE_FIXTURES_DIR) / "sync" / "export";
        for (const std::string& name : kSent)
            fs::copy_file(fixtures / name, Host("KELXmlV2/Export/" + name));
    }

    void Arm(When when)
    {
        switch (when) {
        case When::FullBefore:
            FaultInjection::FillDisk();
            break;
        case When::ReadOnlyBefore:
            FaultInjection::MakeReadOnlyAtChange(1);
            break;
        case When::ReadOnlyAfterAcknowledgement:
            // The storage turns read-only as soon as the record of the
            // acknowledged upload is on disk.
            FaultInjection::WatchSteps([this] {
                if (HostExists("KELXmlV2/Done/UploadAcknowledged.txt"))
                    FaultInjection::MakeReadOnlyAtChange(1);
            });
            break;
        }
    }

    bool InExport(const std::string& name) const { return HostExists("KELXmlV2/Export/" + name); }
};

TEST_F(ExchangeFilingTest, TheDriverIsToldAndTheNextExchangeFilesWithoutSendingAgain)
{
    const struct Case {
        const char* name;
        Who who;
        When when;
        const char* told;    // the key of the box the driver answers; "" for none
        const char* reason;  // what went wrong, as the box says it
        const char* file;
        bool sent;
        int popups;  // the exchange's own: connecting, connected, exporting, exported
    } cases[] = {
        {"exchange, storage full", Who::Exchange, When::FullBefore, "msgStepNotSaved", "The storage is full.",
         "\\KELXmlV2\\Done\\UploadPending.txt", false, 3},
        {"exchange, read-only", Who::Exchange, When::ReadOnlyBefore, "msgStepNotSaved",
         "The data folder cannot be written.", "\\KELXmlV2\\Export\\", false, 0},
        {"exchange, read-only after the acknowledgement", Who::Exchange, When::ReadOnlyAfterAcknowledgement,
         "msgStepIncomplete", "The data folder cannot be written.", "\\KELXmlV2\\Done\\StopTransaction_1_4711.xml",
         true, 4},
        {"watched export, storage full", Who::WatchedExport, When::FullBefore, "msgStepNotSaved",
         "The storage is full.", "\\KELXmlV2\\Done\\UploadPending.txt", false, 0},
        {"watched export, read-only after the acknowledgement", Who::WatchedExport,
         When::ReadOnlyAfterAcknowledgement, "msgStepIncomplete", "The data folder cannot be written.",
         "\\KELXmlV2\\Done\\StopTransaction_1_4711.xml", true, 0},
        {"unwatched export, read-only after the acknowledgement", Who::UnwatchedExport,
         When::ReadOnlyAfterAcknowledgement, "", "", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        {
            DialogScript dialogs(&doc->m_language);
            if (c.who == Who::Exchange)
                dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
            if (c.who == Who::WatchedExport) {
                dialogs.Expect("msgAutomDataExport", DialogAnswer::TimeOut);
                dialogs.Expect("msgAutomDataExport", DialogAnswer::TimeOut);
            }
            for (int i = 0; i < c.popups; ++i)
                dialogs.Expect("msgIntExport", DialogAnswer::TimeOut);
            if (c.who == Who::WatchedExport && !c.sent)
                dialogs.Expect("msgExportError", DialogAnswer::TimeOut);
            if (*c.told)
                dialogs.Expect(c.told, DialogAnswer::Ok, TapOk);
            doc->m_bShowMsgAutomSync = c.who == Who::WatchedExport;
            Arm(c.when);
            if (c.who == Who::Exchange) {
                EXPECT_EQ(frame->OnDataExchange(doc.get(), true, false, true), c.sent);
            } else {
                frame->StartDataExport(*doc);
                frame->BackgroundExport().Worker().Join();
                QCoreApplication::sendPostedEvents();
            }
            FaultInjection::Reset();
            EXPECT_EQ(testPeer->Uploads().size(), c.sent ? 1u : 0u);
            for (const std::string& name : kSent)
                EXPECT_TRUE(InExport(name)) << name << ": filed though the storage refused";
            EXPECT_TRUE(dialogs.Failures().empty());
            for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
                if (shown.key != c.told)
                    continue;
                EXPECT_NE(shown.text.find(c.reason), std::string::npos) << shown.text;
                EXPECT_NE(shown.text.find(std::string("File: ") + c.file + "\n"), std::string::npos) << shown.text;
                EXPECT_EQ(shown.text.find(root_.string()), std::string::npos) << shown.text;
            }
        }
        // The storage is whole again; the driver exchanges.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
        if (!c.sent) {
            for (int i = 0; i < 4; ++i)
                dialogs.Expect("msgIntExport", DialogAnswer::TimeOut);
        }
        EXPECT_TRUE(frame->OnDataExchange(doc.get(), true, false, true));
        EXPECT_EQ(testPeer->Uploads().size(), 1u) << "sent once";
        for (const std::string& name : kSent) {
            EXPECT_FALSE(InExport(name)) << name;
        }
        EXPECT_TRUE(HostExists("KELXmlV2/Done/StopTransaction_1_4711.xml"));
        // The route transaction went: its route's files are tidied up.
        EXPECT_EQ(doc->m_astrUploadedRoutes, std::vector<std::string>{"4711_1"});
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

}  // namespace
