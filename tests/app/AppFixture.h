#pragma once
// A device root with a small translation table, for the dialogs and
// controls that show translated texts.
#include "foundation/LanguageMgr.h"
#include "support/DeviceRootFixture.h"

#include <string>

class AppFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        LoadLanguage("btnOK=Okay\n"
                     "lblYes=Yes\n"
                     "lblNo=No\n"
                     "msgConfirmDeparture=Do you want to leave the stop?\n"
                     "btnCancel=Abort\n"
                     "lblSelTruck=Select truck\n");
    }

    void LoadLanguage(const std::string& lines)
    {
        PutFile("lang.txt", lines);
        language.SetFilePath("\\lang.txt");
        ASSERT_EQ(language.Load(), 1);
    }

    CLanguageMgr language;
};
