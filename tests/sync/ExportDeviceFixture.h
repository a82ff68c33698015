#pragma once
// Devices whose Export folder holds files of the sync fixture, each device
// a folder of its own under the test's root, and the test web service on
// 127.0.0.1, which keeps every upload it receives: how often each file
// reached it, in the form an upload carries it.
#include "foundation/Base64.h"
#include "foundation/XmlEscape.h"
#include "peer/TestPeer.h"
#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "support/DeviceRootFixture.h"
#include "sync/SyncSettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

class ExportDeviceFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        ASSERT_TRUE(peer_.Start());
    }
    void TearDown() override
    {
        peer_.Stop();
        DeviceRootFixture::TearDown();
    }

    static std::filesystem::path ExportFixture()
    {
        return std::filesystem::path(TMATE_FIXTURES_DIR) / "sync" / "export";
    }

    static std::string ReadHost(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The fixture file goes on every new device.
    void Take(const std::string& name)
    {
        const std::filesystem::path path = ExportFixture() / name;
        const std::string bytes = ReadHost(path);
        fixture_[name] = bytes;
        sent_[name] = path.extension() != ".xml"
                          ? Base64Encode(bytes)
                          : codepage::Utf8ToLatin1(MaskXmlForUpload(codepage::AnsiToUtf8(bytes)));
    }

    // A device of its own with the files waiting in Export (and no Done yet).
    std::filesystem::path NewDevice(const std::string& name)
    {
        const std::filesystem::path device = root_ / name;
        std::filesystem::create_directories(device / "KELXmlV2" / "Export");
        std::filesystem::create_directories(device / "KELXmlV2" / "Log");
        for (const auto& [file, bytes] : fixture_)
            std::ofstream(device / "KELXmlV2" / "Export" / file, std::ios::binary) << bytes;
        DevicePath::SetRoot(device);
        return device;
    }

    SyncSettings Settings() const
    {
        SyncSettings settings;
        settings.host = "127.0.0.1";
        settings.port = peer_.Port();
        settings.plantCode = "12";
        settings.pdaCode = "PDA7";
        settings.timeOuts = {5000, 5000, 10000};
        return settings;
    }

    // How many uploads since `from` carried the file.
    int TimesSent(const std::string& name, std::size_t from) const
    {
        const auto uploads = peer_.Uploads();
        int times = 0;
        for (std::size_t i = from; i < uploads.size(); ++i)
            times += uploads[i].find(sent_.at(name)) != std::string::npos ? 1 : 0;
        return times;
    }

    peer::TestPeer peer_;
    std::map<std::string, std::string> fixture_;  // name -> bytes
    std::map<std::string, std::string> sent_;     // name -> as an upload carries it
};
