// A download that the storage cannot take, through the program's own client
// against the test web service, which hands each route out once: the storage
// fills up, turns read-only, or one file cannot be written, at each write of
// the data exchange in turn. Nothing is told as imported that is not saved; a
// route that is not saved is told in the one failure wording; and the route
// the service sent is saved afterwards without being asked for again, by the
// next exchange once there is room or by the next start of the program.
#include "app/FailureCollector.h"
#include "app/StartupFixture.h"
#include "app/dialogs/DialogScript.h"
#include "peer/TestPeer.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

enum class Fault { Full, ReadOnly, ReadOnlyAtChange, FailedWrite };
enum class Then { NextExchange, Restart };

constexpr const char* kNotSavedKeys[] = {"msgRouteKeptInMemory", "msgRouteKeptOnDevice", "msgRouteNotSaved"};

// What the driver was shown in one exchange.
struct Told {
    bool result = false;  // the command's own result
    int imported = 0;     // "The data were imported."
    std::vector<DialogScript::Shown> notSaved;
    // The routes saved, the settings file that notes the exchange not.
    std::vector<DialogScript::Shown> timeNotNoted;
    std::vector<std::string> unexpected;
};

class DownloadNotSavedTest : public StartupFixture {
protected:
    // The service's two small routes 17 and 18, as the device keeps them.
    void SetUp() override
    {
        StartupFixture::SetUp();
        for (const std::string id : {"17", "18"}) {
            const std::string folder = "service/route-" + id + "/";
            PutFile(folder + "Route_" + id + ".xml",
                    "<Route RouteID=\"" + id + "\" Date=\"20261217\" RouteNumber=\"" + id +
                        "\" StartMileage=\"0\" EndMileage=\"0\" TotalStops=\"1\" SettledStops=\"0\"></Route>");
            PutFile(folder + "Config.xml", "<Config FileVersion=\"25.31\" PlantName=\"Route " + id + "\"></Config>");
            PutFile(folder + "AdjReason_" + id + ".xml", "<AdjRns><AR RC=\"01\" RD=\"Closed\"/></AdjRns>");
            PutFile(folder + "Stop_" + id + ".xml",
                    "<StopHeaderData RouteID=\"" + id + "\"><Stop ID=\"5001\" StopNu=\"1\"></Stop></StopHeaderData>");
            PutFile(folder + "Department_12_" + id + ".xml",
                    "<Departments><Dept ID=\"1\" D=\"Kitchen\"/></Departments>");
        }
    }

    void TearDown() override
    {
        FaultInjection::Reset();
        service_.reset();
        StartupFixture::TearDown();
    }

    // A device of its own, whose settings point at a fresh service with the
    // two routes; the program started on it.
    fs::path NewDevice(const std::string& label)
    {
        app.reset();
        FlushDeletes();
        service_.reset();
        peer::PeerOptions options;
        options.dataDir = root_ / "service";
        service_ = std::make_unique<peer::TestPeer>(options);
        EXPECT_TRUE(service_->Start());
        const fs::path device = root_ / label;
        fs::create_directories(device);
        DevicePath::SetRoot(device);
        Properties values;
        values.hostIP = "127.0.0.1";
        values.port = service_->Port();
        values.plantCode = "007";
        values.pdaCode = "PDA1";
        WriteSettings(values);
        EXPECT_TRUE(Start());
        return device;
    }

    // The driver's exchange, upload and download, with the question answered
    // yes and every pop-up left to run out.
    Told Exchange()
    {
        // More is expected than one exchange shows; only what was shown counts.
        FailureCollector neverShown;
        DialogScript dialogs(&Doc().m_language);
        dialogs.Expect("msgDeviceConnect", DialogAnswer::Ok);
        for (const char* status : {"lblConnect", "msgConnected", "msgImportData"})
            dialogs.Expect(status, DialogAnswer::TimeOut);
        for (int route = 0; route < 2; ++route) {
            dialogs.Expect("lblSaveData", DialogAnswer::TimeOut);
            dialogs.Expect("msgImportOK", DialogAnswer::TimeOut);
        }
        for (const char* key : kNotSavedKeys)
            dialogs.Expect(key, DialogAnswer::Ok);
        dialogs.Expect("msgStepIncomplete", DialogAnswer::Ok);
        Told told;
        told.result = Frame().OnDataExchange(&Doc(), true, true, true);
        const std::string imported = Doc().m_language.Translate("msgImportOK");
        for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
            if (!shown.expected)
                told.unexpected.push_back(shown.caption + ": " + shown.text);
            else if (shown.text == imported)
                ++told.imported;
            else if (shown.key.rfind("msgRoute", 0) == 0)
                told.notSaved.push_back(shown);
            else if (shown.key == "msgStepIncomplete")
                told.timeNotNoted.push_back(shown);
        }
        return told;
    }

    // The program ends as the driver ends it, and starts again.
    void Restart()
    {
        Frame().OnExit();
        app.reset();
        FlushDeletes();
        ASSERT_TRUE(Start());
    }

    int DownloadRequests() const
    {
        int count = 0;
        for (const peer::PeerRequest& request : service_->Requests())
            count += request.kind == "PDAROUTEDATAUSDOWNLOAD" ? 1 : 0;
        return count;
    }

    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The data files in the data folder itself (the subfolders hold logs,
    // staging and what is kept).
    static Files DataFiles(const fs::path& device)
    {
        Files files;
        if (!fs::exists(device / "KELXmlV2"))
            return files;
        for (const auto& entry : fs::directory_iterator(device / "KELXmlV2")) {
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = ReadText(entry.path());
        }
        return files;
    }

    static int Routes(const Files& files)
    {
        return static_cast<int>(files.count("Route_17.xml") + files.count("Route_18.xml"));
    }

    static void Arm(Fault fault, int n)
    {
        switch (fault) {
        case Fault::Full: FaultInjection::FillDiskAtWrite(n); break;
        case Fault::ReadOnly: FaultInjection::MakeReadOnlyAtWrite(n); break;
        case Fault::ReadOnlyAtChange: FaultInjection::MakeReadOnlyAtChange(n); break;
        case Fault::FailedWrite: FaultInjection::FailWriteAt(n); break;
        }
    }

    // Runs one attempt; false when the exchange never reached the n-th write.
    bool Attempt(Fault fault, Then then, int n)
    {
        static const char* const kFaultNames[] = {"full", "read-only", "read-only at a change", "failed write"};
        const std::string label = std::string(kFaultNames[static_cast<int>(fault)]) +
                                  (then == Then::Restart ? " restart " : " next ") + std::to_string(n);
        SCOPED_TRACE(label);
        const fs::path device = NewDevice(label);

        Arm(fault, n);
        const Told first = Exchange();
        const bool reached = !FaultInjection::RefusedWrites().empty() || !FaultInjection::RefusedChanges().empty();
        bool settingsRefused = false;
        for (const auto& refused : {FaultInjection::RefusedWrites(), FaultInjection::RefusedChanges()}) {
            for (const auto& path : refused)
                settingsRefused = settingsRefused || path.filename() == "TMate.properties";
        }
        FaultInjection::Reset();  // there is room again
        if (!reached)
            return false;

        // A route whose commit still has its journal (the storage refused a
        // rename or the journal's removal) is not saved until that is gone,
        // even where its files have been moved already.
        const fs::path journal = device / "KELXmlV2" / "Staging" / "commit.journal";
        const bool journalled = fs::exists(journal);
        // A route is held on the device as it arrives, before any of its
        // files is written; a storage refusing from that write on keeps it
        // in memory only.
        const fs::path received = device / "KELXmlV2" / "Received";
        const bool held = fs::exists(received) && !fs::is_empty(received);
        const std::string committing = journalled ? ReadText(journal) : "";
        int saved = 0;
        for (const auto& [name, bytes] : DataFiles(device))
            saved += (name == "Route_17.xml" || name == "Route_18.xml") && committing.find(name) == std::string::npos;
        EXPECT_TRUE(first.unexpected.empty()) << first.unexpected.front();
        EXPECT_EQ(first.imported, saved) << "told as imported: only what was saved";
        EXPECT_EQ(first.result, saved == 2) << "the route manager stays after a route not saved";
        if (saved < 2) {
            EXPECT_EQ(first.notSaved.size(), 1u) << "a route not saved is told";
            // The download stops at the route it could not save.
            EXPECT_EQ(DownloadRequests(), saved + 1);
        } else {
            EXPECT_TRUE(first.notSaved.empty());
            // The last write of the exchange notes its time in the settings.
            EXPECT_EQ(first.timeNotNoted.size(), settingsRefused ? 1u : 0u);
            for (const DialogScript::Shown& shown : first.timeNotNoted)
                EXPECT_NE(shown.text.find("\nFile: \\Program Files\\Trek Mate\\TMate.properties\n"),
                          std::string::npos)
                    << shown.text;
        }
        for (const DialogScript::Shown& shown : first.notSaved)
            CheckFailureWording(shown, fault, journalled || held);

        // A route not saved is saved later, without asking the service again.
        if (saved < 2 && then == Then::NextExchange) {
            const Told second = Exchange();
            EXPECT_TRUE(second.unexpected.empty()) << second.unexpected.front();
            EXPECT_TRUE(second.notSaved.empty());
            EXPECT_EQ(second.imported, 2 - saved);
            EXPECT_TRUE(second.result);
        } else if (saved < 2) {
            const int requests = DownloadRequests();
            Restart();
            EXPECT_EQ(DownloadRequests(), requests) << "the start asks the service nothing";
            EXPECT_EQ(Routes(DataFiles(device)), saved + 1) << "the kept route is saved at the start";
            if (saved == 0) {
                const Told second = Exchange();
                EXPECT_TRUE(second.unexpected.empty()) << second.unexpected.front();
                EXPECT_EQ(second.imported, 1);
                EXPECT_TRUE(second.result);
            }
        }
        // Both routes whole, each handed out by the service once, then its
        // "no more data" (not asked for when the start saved the last route).
        EXPECT_EQ(DataFiles(device), reference_);
        EXPECT_EQ(DownloadRequests(), then == Then::Restart && saved == 1 ? 2 : 3);
        const fs::path kept = device / "KELXmlV2" / "Received";
        EXPECT_TRUE(!fs::exists(kept) || fs::is_empty(kept));
        return true;
    }

    // The reason in the driver's words, the device's own name of the file
    // that was not written, and where the route is kept: on the device when
    // it was held there as it arrived, or its commit's journal holds it.
    void CheckFailureWording(const DialogScript::Shown& shown, Fault fault, bool onDevice) const
    {
        const std::string& text = shown.text;
        EXPECT_EQ(text.find(root_.string()), std::string::npos) << "a path of the host machine: " << text;
        EXPECT_NE(text.find("\nFile: \\KELXmlV2\\"), std::string::npos) << text;
        switch (fault) {
        case Fault::Full:
            EXPECT_EQ(text.rfind("The storage is full.\n", 0), 0u) << text;
            break;
        case Fault::ReadOnly:
        case Fault::ReadOnlyAtChange:
            EXPECT_EQ(text.rfind("The data folder cannot be written.\n", 0), 0u) << text;
            break;
        case Fault::FailedWrite:
            EXPECT_EQ(text.rfind("The data could not be written.\n", 0), 0u) << text;
            // The one file that could not be written left room to keep the
            // route on the device.
            EXPECT_TRUE(onDevice);
            break;
        }
        EXPECT_EQ(shown.key, onDevice ? "msgRouteKeptOnDevice" : "msgRouteKeptInMemory");
    }

    std::unique_ptr<peer::TestPeer> service_;
    Files reference_;
};

TEST_F(DownloadNotSavedTest, EveryWriteOfTheDownloadFailedIsToldKeptAndSavedLater)
{
    // The routes as a clean exchange leaves them.
    const fs::path clean = NewDevice("clean");
    const Told told = Exchange();
    EXPECT_EQ(told.imported, 2);
    reference_ = DataFiles(clean);
    ASSERT_EQ(Routes(reference_), 2);

    // A storage turning read-only takes the road of a full one, and at a
    // change it may refuse the commit's renames and the removal of its
    // journal too; their restarts are left out (a journalled commit is
    // finished by the start like any other).
    for (const Fault fault : {Fault::Full, Fault::ReadOnly, Fault::ReadOnlyAtChange, Fault::FailedWrite}) {
        for (const Then then : {Then::NextExchange, Then::Restart}) {
            if ((fault == Fault::ReadOnly || fault == Fault::ReadOnlyAtChange) && then == Then::Restart)
                continue;
            int n = 1;
            while (Attempt(fault, then, n) && !HasFailure())
                ++n;
            EXPECT_GT(n, 4) << "the download's writes were reached";
        }
    }
}

}  // namespace
