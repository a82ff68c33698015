/*
 * Puts two questions of the synchronisation host to scripted message dialogs and checks that Ok
 * comes back as true and Cancel as false.
 */
#include "app/ShellFixture.h"
#include "app/dialogs/DialogScript.h"
#include "app/frame/AppSyncHost.h"

#include <gtest/gtest.h>

namespace {

class AppSyncHostAskTest : public ShellFixture {};

TEST_F(AppSyncHostAskTest, TheMessageDialogAnswersTheImportQuestions)
{
    CAppSyncHost host(*doc, nullptr);
    DialogScript dialogs;
    dialogs.Expect("msgOverwriteRoute", DialogAnswer::Ok).Expect("msgExportStops", DialogAnswer::Cancel);

    EXPECT_TRUE(host.Ask("msgOverwriteRoute", "msgImportRoute", "lblYes", "lblNo", 0));
    // The question has two lines, but the script's expectation names only the first.
    EXPECT_FALSE(host.Ask("msgExportStops\nmsgOverwriteRoute", "msgImportRoute", "lblYes", "lblNo", 1));
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(dialogs.Unused().empty());
}

}  // namespace
