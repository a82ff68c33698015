#pragma once
// The shell on a fresh device root with the test web service on 127.0.0.1
// and stand-ins for the upload body and the response processing: the body
// lists the Export files, an accepted upload moves exactly those files to
// Done, and an accepted download writes a route file and a fresh
// AdjReason.xml into the data folder.
#include "app/ShellFixture.h"
#include "app/frame/SyncClientSetup.h"
#include "foundation/FileSets.h"
#include "foundation/Settings.h"
#include "peer/TestPeer.h"
#include "platform/DeviceFile.h"
#include "sync/WebServiceClient.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

class SyncFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        peer::PeerOptions options;
        options.dataDir = std::string(TMATE_FIXTURES_DIR) + "/peer/routes";
        testPeer = std::make_unique<peer::TestPeer>(options);
        ASSERT_TRUE(testPeer->Start());
        doc->m_strHostIP = "127.0.0.1";
        doc->m_nPort = testPeer->Port();
        doc->m_strPlantCode = "007";
        doc->m_strPDACode = "PDA1";
        for (const char* folder : {"Done", "Work", "Export"})
            std::filesystem::create_directories(Host(std::string("KELXmlV2/") + folder));
        previousInstaller = SyncClientSetup::SetInstaller([this](CWebServiceClient& client) { Install(client); });
    }

    void TearDown() override
    {
        testPeer->ReleaseDelays();
        frame.reset();  // stops the background threads first
        testPeer->Stop();
        SyncClientSetup::SetInstaller(previousInstaller);
        ShellFixture::TearDown();
    }

    void Install(CWebServiceClient& client)
    {
        using Body = std::invoke_result_t<CWebServiceClient::UploadBodyBuilder, CWebServiceClient&,
                                          const CWebServiceClient::UploadInput&>;
        client.SetUploadBodyBuilder([this](CWebServiceClient&, const CWebServiceClient::UploadInput& input) {
            std::lock_guard lock(mutex);
            sent = ListFiles(input.exportFolder, "");
            std::string text = "<Upload>";
            for (const std::string& name : sent)
                text += "<File>" + name + "</File>";
            return MakeBody(std::type_identity<Body>{}, text + "</Upload>");
        });
        client.SetResponseProcessor([this](CWebServiceClient& c, const CWebServiceClient::Answer& answer) {
            if (answer.text.find("PDA006") != std::string::npos)
                return 6;
            if (answer.text.find("PDA007") != std::string::npos)
                return 7;
            if (answer.download) {
                PutFile("KELXmlV2/Route_1234.xml", RouteFile());
                PutFile("KELXmlV2/AdjReason.xml", "<AdjReasons/>");
            } else {
                std::lock_guard lock(mutex);
                const std::string data = answer.dataRoot + "\\KELXmlV2\\";
                for (const std::string& name : sent)
                    DeviceFile::Move(data + "Export\\" + name, data + "Done\\" + name, true);
            }
            c.SetSyncDone();
            return 0;
        });
    }

    // The builder's result: the text alone, or the text in a document that
    // also names the files (the files themselves are moved by the processing
    // stand-in below, so the document names none).
    template <typename Body>
    static Body MakeBody(std::type_identity<Body>, std::string text)
    {
        if constexpr (std::is_same_v<Body, std::string>) {
            return text;
        } else {
            Body body;
            body.text = std::move(text);
            return body;
        }
    }

    static std::string RouteFile()
    {
        return "<Route RouteID=\"1234\" Date=\"20240105\" RouteNumber=\"7\" StartMileage=\"10\" EndMileage=\"0\" "
               "TotalStops=\"3\" SettledStops=\"1\"/>";
    }

    void PutExport(const std::string& name) { PutFile("KELXmlV2/Export/" + name, "<T/>"); }
    bool Data(const std::string& relative) const { return HostExists("KELXmlV2/" + relative); }

    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const peer::PeerRequest& request : testPeer->Requests()) {
            if (request.kind.rfind("PDA", 0) == 0)
                kinds.push_back(request.kind == "PDAROUTEDATAUSUPLOAD" ? "up" : "down");
        }
        return kinds;
    }

    static std::string LastReplication()
    {
        if (!DeviceFile::Exists(GetPropertiesPath()))
            return "";
        return GetPropertyValue("", "LastDateReplication=");
    }

    std::unique_ptr<peer::TestPeer> testPeer;
    SyncClientSetup::Installer previousInstaller;
    std::mutex mutex;
    std::vector<std::string> sent;
};
