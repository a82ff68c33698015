#pragma once
// A device root with a data folder, the messages the data classes show, and
// the log they write.
#include "foundation/AppContext.h"
#include "foundation/MessageBoxHook.h"
#include "support/DeviceRootFixture.h"

#include <string>
#include <vector>

class DataFolderFixture : public DeviceRootFixture {
protected:
    struct Shown {
        std::string text;
        std::string caption;
    };

    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        AppContext::SetStorageName("");
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
        MessageBoxHook::SetHandler([this](const std::string& text, const std::string& caption, MessageBoxIcon) {
            shown_.push_back({text, caption});
        });
    }
    void TearDown() override
    {
        MessageBoxHook::SetHandler({});
        DeviceRootFixture::TearDown();
    }

    // A file of the data folder, "KELXmlV2/" + name.
    void Put(const std::string& name, const std::string& bytes) const { PutFile("KELXmlV2/" + name, bytes); }
    std::string Bytes(const std::string& name) const { return FileBytes("KELXmlV2/" + name); }
    std::string LogText() const { return FileBytes("KELXmlV2/Log/trekmate.log"); }

    std::vector<Shown> shown_;
};
