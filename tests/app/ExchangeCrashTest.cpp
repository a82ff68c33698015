// The driver's data exchange (upload with archiving, then download with
// route import) failed or cut off at every file step in turn, then run again
// after a restart from what lies on disk: no transaction file is lost, none
// reaches Done without the service having received it, none is sent twice
// (what the service acknowledged before the cut is filed by the next
// exchange, not sent again), and the data folder holds the old route or the
// new one, whole.
#include "app/AppFixture.h"
#include "app/FailureCollector.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/Base64.h"
#include "foundation/XmlEscape.h"
#include "peer/TestPeer.h"
#include "platform/CodePage.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"
#include "sync/DownloadSplitter.h"

#include <QCoreApplication>
#include <QEvent>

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

const fs::path kFixtures = fs::path(TMATE_FIXTURES_DIR);

enum class Fault { Fail, Crash };

using Files = std::map<std::string, std::string>;

std::string ReadHost(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteHost(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The route data lying directly in the data folder (the subfolders hold
// transactions, logs and the download's staging). A crash inside a safe
// write leaves its empty temporary file behind; it holds no data.
Files RouteFiles(const fs::path& device)
{
    Files files;
    for (const auto& entry : fs::directory_iterator(device / "KELXmlV2")) {
        if (entry.is_regular_file() && entry.path().filename().string().find(".tmate-tmp-") == std::string::npos)
            files[entry.path().filename().string()] = ReadHost(entry.path());
    }
    return files;
}

class ExchangeCrashTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A transaction, a binary file and the route transaction (whose
        // route's Done files the archiving removes): every step of the
        // exchange is cut, so the fixture stays small.
        for (const char* name :
             {"StopTransaction_1_4711.xml", "DeliveryStop_7_4711.bmp", "RouteTransaction_4711_1.xml"}) {
            const fs::path entry = kFixtures / "sync" / "export" / name;
            const std::string bytes = ReadHost(entry);
            fixture_[name] = bytes;
            const bool binary = entry.extension() != ".xml";
            sent_[name] = binary ? Base64Encode(bytes)
                                 : codepage::Utf8ToLatin1(MaskXmlForUpload(codepage::AnsiToUtf8(bytes)));
        }
        // The service sends a small route 17 once per exchange.
        payloadDir_ = root_ / "service";
        const fs::path route = payloadDir_ / "route-17";
        WriteHost(route / "Route_17.xml", "<Route RouteID=\"17\" Date=\"20261217\" RouteNumber=\"3\" "
                                          "StartMileage=\"0\" EndMileage=\"0\" TotalStops=\"1\" "
                                          "SettledStops=\"0\"></Route>");
        WriteHost(route / "Config.xml", "<Config FileVersion=\"25.31\"></Config>");
        WriteHost(route / "AdjReason_17.xml", "<AdjRns><AR RC=\"01\" RD=\"Closed\"/></AdjRns>");
        WriteHost(route / "Stop_17.xml",
                  "<StopHeaderData RouteID=\"17\"><Stop ID=\"5001\" StopNu=\"1\"></Stop></StopHeaderData>");
        WriteHost(route / "Department_12_17.xml", "<Departments><Dept ID=\"1\" D=\"Kitchen\"/></Departments>");

        // The route the device holds before, and after, a clean exchange.
        const fs::path reference = NewDevice("reference");
        oldRoute_ = RouteFiles(reference);
        Start();
        EXPECT_TRUE(Exchange());
        Stop();
        newRoute_ = RouteFiles(reference);
        EXPECT_NE(oldRoute_, newRoute_);
        EXPECT_EQ(newRoute_.count("Route_17.xml"), 1u);
    }

    void TearDown() override
    {
        Stop();
        AppFixture::TearDown();
    }

    // A device of its own for each attempt: the Export fixture and an older
    // version of route 17.
    fs::path NewDevice(const std::string& name)
    {
        const fs::path device = root_ / name;
        const fs::path data = device / "KELXmlV2";
        for (const char* folder : {"Export", "Done", "Work", "Log"})
            fs::create_directories(data / folder);
        for (const auto& [file, bytes] : fixture_)
            WriteHost(data / "Export" / file, bytes);
        WriteHost(data / "Route_17.xml", "<Route RouteID=\"17\" SettledStops=\"0\"></Route>");
        WriteHost(data / "Stop_17.xml", "<StopHeaderData RouteID=\"17\"></StopHeaderData>");
        WriteHost(data / "AdjReason_17.xml", "<AdjRns>old</AdjRns>");
        WriteHost(data / "Department_99_17.xml", "<Departments>old</Departments>");
        WriteHost(data / "Config.xml", "<Config>old</Config>");
        WriteHost(data / "ContractProduct.xml", "<CRP>old</CRP>");
        // The translation table: every key not in it shows as itself.
        WriteHost(device / "lang.txt", ReadHost(root_ / "lang.txt"));
        DevicePath::SetRoot(device);
        uploads_.clear();
        return device;
    }

    // The program starts on the device: an interrupted download is finished
    // or thrown away first, then the document and the frame are built.
    void Start()
    {
        EXPECT_TRUE(CDownloadSplitter::Recover("")) << "an interrupted download left unfinished";
        doc_ = std::make_unique<CTMateDoc>();
        doc_->m_language.SetFilePath(language.GetFilePath());
        doc_->m_language.Load();
        frame_ = std::make_unique<CMainFrame>(*doc_);
    }

    // Everything in memory goes; only the disk stays.
    void Stop()
    {
        frame_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        doc_.reset();
        // A cut-off exchange leaves its wait cursor on; a new program has none.
        while (WaitCursor::Level() > 0)
            WaitCursor::End();
    }

    // One data exchange, export and import, as the driver's command runs it
    // without the question; a fresh service each time, which sends route 17.
    bool Exchange()
    {
        peer::PeerOptions options;
        options.dataDir = payloadDir_;
        peer::TestPeer service(options);
        EXPECT_TRUE(service.Start());
        doc_->m_strHostIP = "127.0.0.1";
        doc_->m_nPort = service.Port();
        doc_->m_strPlantCode = "007";
        doc_->m_strPDACode = "PDA1";
        // Every pop-up and the question to replace route 17 are answered yes.
        FailureCollector unused;
        DialogScript dialogs;
        for (int i = 0; i < 40; ++i)
            dialogs.Expect("msg", DialogAnswer::Ok);
        try {
            const bool result = frame_->OnDataExchange(doc_.get(), true, true, false);
            Record(service);
            return result;
        } catch (const SimulatedCrash&) {
            Record(service);
            throw;
        }
    }

    void Record(const peer::TestPeer& service)
    {
        for (const std::string& upload : service.Uploads())
            uploads_.push_back(upload);
    }

    int TimesSent(const std::string& name) const
    {
        int times = 0;
        for (const std::string& upload : uploads_)
            times += upload.find(sent_.at(name)) != std::string::npos ? 1 : 0;
        return times;
    }

    // After an accepted upload the Done files of its route transaction's
    // route go ("*_4711_1.*"); such a file is gone by design once sent.
    static bool CleanedUpWithItsRoute(const std::string& name)
    {
        return name.find("_4711_1.") != std::string::npos;
    }

    // Every file lies whole in Export or Done (or was sent and cleaned up
    // with its route); a file in Done was received, and none was sent twice.
    // At the end no file lies in both.
    void CheckTransactions(const fs::path& device, const std::string& when, bool end) const
    {
        for (const auto& [name, bytes] : fixture_) {
            const fs::path exported = device / "KELXmlV2" / "Export" / name;
            const fs::path done = device / "KELXmlV2" / "Done" / name;
            const bool inExport = fs::exists(exported);
            const bool inDone = fs::exists(done);
            EXPECT_FALSE(end && inExport && inDone) << when << ": twice " << name;
            if (inExport) {
                EXPECT_EQ(ReadHost(exported), bytes) << when << ": " << name;
            }
            if (inDone) {
                EXPECT_EQ(ReadHost(done), bytes) << when << ": " << name;
            }
            if (inDone || (!inExport && CleanedUpWithItsRoute(name))) {
                EXPECT_GE(TimesSent(name), 1) << when << ": archived unsent " << name;
            } else {
                EXPECT_TRUE(inExport) << when << ": lost " << name;
            }
            EXPECT_LE(TimesSent(name), 1) << when << ": " << name;
        }
    }

    // Runs one attempt; false when step n was never reached.
    bool Attempt(Fault fault, int n)
    {
        const std::string label = std::string(fault == Fault::Fail ? "fail" : "crash") + std::to_string(n);
        const fs::path device = NewDevice(label);
        Start();
        if (fault == Fault::Fail)
            FaultInjection::FailOperation(n);
        else
            FaultInjection::CrashAfterOperation(n);
        bool crashed = false;
        try {
            Exchange();
        } catch (const SimulatedCrash&) {
            crashed = true;
        }
        const bool reached = crashed || FaultInjection::OperationCount() >= n;
        FaultInjection::Reset();
        Stop();
        if (!reached)
            return false;

        // The program starts again, and the driver exchanges once more.
        Start();
        CheckTransactions(device, label + " after the restart", false);
        const Files route = RouteFiles(device);
        EXPECT_TRUE(route == oldRoute_ || route == newRoute_) << label << ": route 17 mixed after the restart";
        ++(route == newRoute_ ? cutsAfterImport_ : cutsBeforeImport_);
        EXPECT_TRUE(Exchange()) << label;
        Stop();

        CheckTransactions(device, label + " after the second exchange", true);
        for (const auto& [name, bytes] : fixture_)
            EXPECT_FALSE(fs::exists(device / "KELXmlV2" / "Export" / name)) << label << ": still in Export " << name;
        EXPECT_EQ(RouteFiles(device), newRoute_) << label << ": route 17 after the second exchange";
        fs::remove_all(device);
        return true;
    }

    Files fixture_;
    std::map<std::string, std::string> sent_;
    fs::path payloadDir_;
    Files oldRoute_;
    Files newRoute_;
    std::vector<std::string> uploads_;
    int cutsBeforeImport_ = 0;  // attempts cut while route 17 was still the old one
    int cutsAfterImport_ = 0;
    std::unique_ptr<CTMateDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(ExchangeCrashTest, EveryFileStepFailedOrCutOffLosesAndDuplicatesNothing)
{
    ASSERT_FALSE(HasFailure());
    for (const Fault fault : {Fault::Fail, Fault::Crash}) {
        int n = 1;
        while (Attempt(fault, n) && !HasFailure())
            ++n;
        // The upload reads and moves three files, the download stages and
        // commits a route: far more than 50 steps.
        EXPECT_GT(n, 50) << (fault == Fault::Fail ? "fail" : "crash");
    }
    // Both halves of the exchange were cut.
    EXPECT_GT(cutsBeforeImport_, 0);
    EXPECT_GT(cutsAfterImport_, 0);
}
}  // namespace
